# Helpers for driving the Kelvaro window under Wine; sourced. Builds on
# x-session.bash and replaces its click: the X window of a Wine window may
# also hold the frame that Wine draws around the client area.
source "$(dirname "${BASH_SOURCE[0]}")/x-session.bash"

# click X Y: a left click at client coordinates (96 dpi) of the window.
read -r _ _ client_width client_height <<<"$(layout_of ClientArea)"
click() {
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    local border=$(((WIDTH - client_width) / 2))
    xdotool mousemove --window "$window" $(($1 + border)) \
        $(($2 + HEIGHT - client_height - border)) click 1
}
