# Shared by soak.sh and longsoak.sh: sourced, not run, after boardharness.sh and with `viewer`
# and `feeder` set. Makes the work folder and its cleanup (SOAK_KEEP=folder keeps the logs),
# then starts the board on an X server of its own and waits until it has drawn its first list.
[ -x "$viewer" ] && [ -x "$feeder" ] || fail "missing program: $viewer or $feeder"

make_work_folder 25
logged() { grep -qF -- "$2" "$1"; }

start_display
start_board board
wait_until 20 logged "$board_out" "Hello Listener: Binding to socket" || fail_with_logs "the board did not start"
wait_until 20 logged "$board_out" "# rows: " || fail_with_logs "the board logged no scroll decision"
# Only the newest document waits for the board: documents sent while its interface is still
# loading would be skipped. The list reports its height once it is loaded.
wait_until 60 logged "$board_out" "setScrollAreaHeight=" || fail_with_logs "the board's interface did not load"
