# Shell helpers for driving the Kelvaro window under Wine from outside with
# xdotool and xclip; sourced by the end-to-end test and the screenshot script.

# Polls a command until it succeeds or the seconds are up.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "timed out: $*" >&2; return 1; }
        sleep 0.1
    done
}

# Sets window to the Kelvaro window's X id once it is there.
find_window() {
    window="$(xdotool search --name '^Kelvaro V1\.0' 2>/dev/null | head -1)" && [ -n "$window" ]
}

clipboard_text() { xclip -o -selection clipboard 2>/dev/null; }

# Clicks a point given in client-area pixels at 96 dpi; the X window may or
# may not include the frame that Wine draws.
click_at() {
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    local border=$(((WIDTH - 800) / 2))
    xdotool mousemove --window "$window" $(($1 + border)) $(($2 + HEIGHT - 257 - border)) click 1
}

# Types the two codes into the fields and clicks "Get the route".
query() {
    click_at 46 235
    xdotool type --delay 20 "$1"
    click_at 130 235
    xdotool type --delay 20 "$2"
    click_at 235 235
}
