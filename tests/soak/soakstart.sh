# Shared by soak.sh and longsoak.sh: sourced, not run, after boardharness.sh and with `viewer`
# and `feeder` set. Makes the work folder and its cleanup (SOAK_KEEP=folder keeps the logs),
# then starts the board on an X server of its own and waits until it has drawn its first list.
[ -x "$viewer" ] && [ -x "$feeder" ] || fail "missing program: $viewer or $feeder"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ "${keep_logs:-}" = 1 ]; then
        for f in "$work"/*.out "$work"/*.err; do
            echo "----- $(basename "$f") (last lines)"
            tail -n 25 "$f"
        done
    fi
    if [ -n "${SOAK_KEEP:-}" ]; then
        mkdir -p "$SOAK_KEEP"
        cp -r "$work"/. "$SOAK_KEEP"/
    fi
    rm -rf "$work"
}
trap 'keep_logs=1' ERR
trap cleanup EXIT
logged() { grep -qF -- "$2" "$1"; }

start_display
start_board board
wait_until 20 logged "$board_out" "Hello Listener: Binding to socket" || fail_with_logs "the board did not start"
wait_until 20 logged "$board_out" "# rows: " || fail_with_logs "the board logged no scroll decision"
# Only the newest document waits for the board: documents sent while its interface is still
# loading would be skipped. The list reports its height once it is loaded.
wait_until 60 logged "$board_out" "setScrollAreaHeight=" || fail_with_logs "the board's interface did not load"
