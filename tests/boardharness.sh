# Shared by the test scripts that drive the real board: sourced, not run. The sourcing
# script calls make_work_folder, sets `viewer` (the program), then calls start_display and
# start_board.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

fail_with_logs() {
    keep_logs=1
    fail "$@"
}

# make_work_folder [LOG_LINES]: makes `work` (a temporary folder) and `pids` (processes that
# end with the script). On exit the processes are ended and the folder removed; after a
# failure the last LOG_LINES lines (default 40) of each log are printed first, and with
# SOAK_KEEP=folder the logs are copied there.
make_work_folder() {
    work=$(mktemp -d)
    pids=()
    log_lines=${1:-40}
    trap 'keep_logs=1' ERR
    trap end_work_folder EXIT
}

end_work_folder() {
    local pid f
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ "${keep_logs:-}" = 1 ]; then
        for f in "$work"/*.out "$work"/*.err; do
            echo "----- $(basename "$f") (last lines)"
            tail -n "$log_lines" "$f"
        done
    fi
    if [ -n "${SOAK_KEEP:-}" ]; then
        mkdir -p "$SOAK_KEEP"
        cp -r "$work"/. "$SOAK_KEEP"/
    fi
    rm -rf "$work"
}

# enter_own_netns ARGS...: runs the calling script again through netns.sh, inside a network
# namespace of its own with loopback up (the announcement ports are fixed).
enter_own_netns() {
    [ -n "${ORVENA_TEST_NETNS:-}" ] ||
        exec sh "$(dirname "${BASH_SOURCE[0]}")/netns.sh" bash "$0" "$@" ||
        fail "cannot make the test's own network namespace"
}

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or time is up.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# start_display: isolated settings and runtime folders, and an X server of the test's own.
start_display() {
    export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$XDG_CONFIG_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Xvfb writes its display number once it is ready.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x720x24 3>"$work/display" >"$work/xvfb.out" 2>"$work/xvfb.err" &
    pids+=($!)
    wait_until 10 test -s "$work/display" || fail_with_logs "Xvfb did not start"
    export DISPLAY=:$(head -n1 "$work/display")
    export QT_QPA_PLATFORM=xcb
}

# start_board NAME: starts the board with its output in $work/NAME.out and NAME.err; sets
# board (its process), board_out and board_err.
start_board() {
    board_out=$work/$1.out
    board_err=$work/$1.err
    "$viewer" >"$board_out" 2>"$board_err" &
    board=$!
    pids+=($board)
}
