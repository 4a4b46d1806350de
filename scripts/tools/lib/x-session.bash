# Helpers for driving the kelvaro window on a private X server; sourced.

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds, false at the deadline.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# elapsed_ms SINCE: milliseconds from an $EPOCHREALTIME reading until now.
elapsed_ms() {
    local now=$EPOCHREALTIME
    echo $(((${now/./} - ${1/./}) / 1000))
}

# start_xvfb DIR: starts Xvfb on a free display, sets DISPLAY and xvfb_pid;
# the screen's pixels are in DIR/Xvfb_screen0 (an X window dump).
# Without -noreset the server resets when its last client leaves (the
# accessibility bus's launcher leaves early), and a program connecting then
# finds no server.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -fbdir "$1" -nolisten tcp -noreset \
        3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    wait_for 20 test -s "$1/display" || return 1
    export DISPLAY=":$(cat "$1/display")"
}

# start_window_manager DIR: starts openbox on DISPLAY, sets window_manager_pid
# and returns once it manages windows.
start_window_manager() {
    openbox >"$1/openbox.log" 2>&1 &
    window_manager_pid=$!
    wait_for 20 eval 'xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_REQUEST_FRAME_EXTENTS'
}

# find_kelvaro_window: sets window to the shown kelvaro window, if there is one.
find_kelvaro_window() {
    window=$(xdotool search --onlyvisible --name '^Kelvaro V1.0' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# click X Y: a left click at client coordinates of the window.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# query ORIGIN DESTINATION: types the codes into the fields and clicks "Get the route".
query() {
    click "${origin_at[@]}"
    xdotool type --delay 20 "$1"
    click "${destination_at[@]}"
    xdotool type --delay 20 "$2"
    click "${get_route_at[@]}"
}

clipboard_is() {
    # A selection owner that never answers would hold xclip, and the caller past its deadline.
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

# copied_elsewhere: another program takes the clipboard.
copied_elsewhere() {
    printf elsewhere | xclip -selection clipboard
    wait_for 10 clipboard_is elsewhere
}

expected_layout="$(dirname "${BASH_SOURCE[0]}")/../../../tests/support/expected-layout.tsv"

# layout_of ROW: left, top, width and height of a row of the layout table
# that the window tests read too: a control, or ClientArea.
layout_of() {
    awk -F '\t' -v row="$1" '$1 == row { print $2, $3, $4, $5 }' "$expected_layout"
}

# centre_of CONTROL: the centre of a control in client coordinates (96 dpi).
centre_of() {
    local left top width height
    read -r left top width height <<<"$(layout_of "$1")"
    echo $((left + width / 2)) $((top + height / 2))
}
read -r -a origin_at <<<"$(centre_of OriginField)"
read -r -a destination_at <<<"$(centre_of DestinationField)"
read -r -a get_route_at <<<"$(centre_of GetRouteButton)"
read -r -a end_program_at <<<"$(centre_of EndProgramButton)"

# start_accessibility_bus DIR: starts a private session bus and, on it, the
# accessibility bus that screen readers and Qt's bridge meet on; sets
# DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, session_bus_pid and a11y_launcher_pid.
start_accessibility_bus() {
    export XDG_RUNTIME_DIR="$1/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 \
        3>"$1/session-bus" 4>"$1/session-bus.pid" || return 1
    session_bus_pid=$(cat "$1/session-bus.pid")
    export DBUS_SESSION_BUS_ADDRESS=$(cat "$1/session-bus")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/a11y-bus.log" 2>&1 &
    a11y_launcher_pid=$!
}
