#!/usr/bin/env bash
# The board with a server lock written into its settings before its first start, as an
# installer would: in a network namespace and an X server of the test's own, an impostor
# announces itself first and all along; the board connects only to the locked server once
# that one appears, and names the impostor in its log once.
#
# Usage: serverlock_e2e.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/boardharness.sh
source "$(dirname "$0")/../boardharness.sh"
enter_own_netns "$@"

build=$1
samples=$2/samples
viewer=$build/orvena-viewer
sim=$build/orvena-sim
[ -x "$viewer" ] && [ -x "$sim" ] || fail "missing program in $build"

make_work_folder
logged() { grep -qF -- "$2" "$1"; }

start_display
mkdir -p "$XDG_CONFIG_HOME/ORVENA"
printf '[General]\nserverLocked=true\nserverHost=127.0.0.1\nserverPort=7000\n' >"$XDG_CONFIG_HOME/ORVENA/ORVENAViewer.conf"

"$sim" --port 7001 --announce-every 200 --interval 1000 "$samples/position.json" >"$work/impostor.out" 2>&1 &
pids+=($!)
start_board board
wait_until 20 logged "$board_out" "Server lock: ignoring the announcement of 127.0.0.1:7001" ||
    fail_with_logs "the board did not ignore the impostor"
sleep 2
"$sim" --port 7000 --announce-every 500 --interval 1000 "$samples/ranking.json" >"$work/real.out" 2>&1 &
pids+=($!)
wait_until 15 logged "$work/real.out" "client connected" || fail_with_logs "the board did not connect to its server"
wait_until 15 logged "$board_out" "# rows: 148 " || fail_with_logs "the board did not take in the locked server's document"
! logged "$work/impostor.out" "client connected" || fail_with_logs "the board connected to the impostor"
[ "$(grep -cF "Server lock: ignoring the announcement of 127.0.0.1:7001" "$board_out")" -eq 1 ] ||
    fail_with_logs "the impostor was not named exactly once in the log"
grep -qx "serverLocked=true" "$XDG_CONFIG_HOME/ORVENA/ORVENAViewer.conf" || fail_with_logs "the lock was not kept"
echo "PASS"
