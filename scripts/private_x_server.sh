# Sourced, not run: an X server of the script's own. After
#   start_private_x_server DIR [Xvfb options...]
# an Xvfb runs on the first free display and takes connections, DISPLAY
# names it and xvfb_pid is its process; its log is DIR/xvfb.log. It fails,
# with the log, if the server does not come up within ten seconds.
start_private_x_server() {
    local dir=$1
    shift
    # Xvfb writes the display number to the descriptor once it takes connections.
    Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local tries
    for tries in $(seq 100); do
        [ -s "$dir/display" ] && break
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
            return 1
        fi
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb gave no display number after $tries tries" >&2
        kill "$xvfb_pid" 2>/dev/null || true
        return 1
    fi
    DISPLAY=":$(head -n 1 "$dir/display")"
    export DISPLAY
}
