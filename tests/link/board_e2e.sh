#!/usr/bin/env bash
# The board against orvena-sim, end to end, in a network namespace and an X server of the
# test's own: the board finds the stand-in server by its announcements, takes in each
# sample document, survives the server going away, logs a failed attempt on standard error
# only, reconnects on the next announcement and quits with status 0 through the quit path.
#
# Usage: board_e2e.sh BUILD_DIR SOURCE_DIR CLOSE_WINDOW_HELPER
set -euo pipefail
# shellcheck source=tests/boardharness.sh
source "$(dirname "$0")/../boardharness.sh"
enter_own_netns "$@"

build=$1
src_dir=$2
samples=$src_dir/samples
closewindow=$3
viewer=$build/orvena-viewer
sim=$build/orvena-sim
[ -x "$viewer" ] && [ -x "$sim" ] && [ -x "$closewindow" ] || fail "missing program in $build"

# Rows the list model reports for each sample (content rows; the advert banner is off).
declare -A expected_rows=([ranking.json]=148 [position.json]=54 [matches.json]=32)
sim_port=7000

make_work_folder

# logged FILE OFFSET TEXT: TEXT appears in FILE after byte OFFSET.
logged() { tail -c +"$(($2 + 1))" "$1" | grep -qF -- "$3"; }
size() { stat -c %s "$1"; }

start_display
start_board board
wait_until 20 logged "$board_out" 0 "Hello Listener: Binding to socket" || fail_with_logs "the board did not start"
! logged "$board_out" 0 "Cannot init udp socket" || fail_with_logs "the board could not bind its discovery port"

# The list model's scroll decision line tells how many rows each document gave.
wait_until 10 logged "$board_out" 0 "# rows: " || fail_with_logs "the board took in no demonstration content"
# Only the newest document waits for the board: a document sent while the interface is still
# loading would be skipped by the next one. The list reports its height once it is loaded.
wait_until 30 logged "$board_out" 0 "setScrollAreaHeight=" || fail_with_logs "the board's interface did not load"

mark=$(size "$board_out")
"$sim" --port "$sim_port" --announce-every 500 --interval 1500 \
    "$samples/ranking.json" "$samples/position.json" "$samples/matches.json" >"$work/sim1.out" 2>&1 &
sim_pid=$!
pids+=($sim_pid)
wait_until 15 logged "$work/sim1.out" 0 "client connected" || fail_with_logs "the board did not connect to orvena-sim"
for sample in ranking.json position.json matches.json; do
    wait_until 15 logged "$work/sim1.out" 0 "sent $sample" || fail_with_logs "orvena-sim did not send $sample"
    wait_until 15 logged "$board_out" "$mark" "# rows: ${expected_rows[$sample]} " ||
        fail_with_logs "the board did not take in $sample (${expected_rows[$sample]} rows expected)"
done
wait_until 15 logged "$board_out" "$mark" "bytes are available in socket" || fail_with_logs "the board read nothing"
! logged "$board_out" "$mark" "Parsing error: " || fail_with_logs "a sample did not parse on the board"

# The server goes away.
mark=$(size "$board_out")
kill "$sim_pid"
wait "$sim_pid" 2>/dev/null || true
wait_until 15 logged "$board_out" "$mark" "Disconnecting from server" || fail_with_logs "the board did not see the server go"

# An announcement for a port where nothing listens: one failed attempt, on standard error only.
echo -n "ORVENA,2,Salle,127.0.0.1,orvena-sim,7999" >/dev/udp/127.0.0.1/5433
wait_until 15 logged "$board_err" 0 "Cannot connect to ORVENA !" || fail_with_logs "no failed attempt was logged"
grep -qE '^CRITICAL\|[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}\|.*\|Cannot connect to ORVENA !$' "$board_err" ||
    fail_with_logs "the failed attempt is not a CRITICAL line"
! grep -qF "Cannot connect" "$board_out" || fail_with_logs "the failed attempt reached standard output"

# The server comes back: the next announcement reconnects, documents flow again.
mark=$(size "$board_out")
"$sim" --port "$sim_port" --announce-every 500 --interval 1500 "$samples/ranking.json" >"$work/sim2.out" 2>&1 &
sim_pid=$!
pids+=($sim_pid)
wait_until 15 logged "$work/sim2.out" 0 "client connected" || fail_with_logs "the board did not reconnect"
wait_until 15 logged "$work/sim2.out" 0 "sent ranking.json" || fail_with_logs "orvena-sim did not send again"
wait_until 15 logged "$board_out" "$mark" "# rows: ${expected_rows[ranking.json]} " ||
    fail_with_logs "the board did not take in the document after reconnecting"

# quit_board HOW [SECONDS]: quits the running board as an operator would, by two presses of
# Escape or by a close request to its window, within SECONDS (15 by default), and checks that
# it went through the quit path.
quit_board() {
    local bound=${2:-15}
    local windows="" status=0 w
    wait_until 15 eval 'windows=$(xdotool search --onlyvisible --pid "$board" 2>/dev/null)' ||
        fail_with_logs "the board shows no window"
    if [ "$1" = escape ]; then
        for w in $windows; do xdotool windowfocus --sync "$w" 2>/dev/null || true; done
        xdotool key Escape && sleep 0.3 && xdotool key Escape || fail_with_logs "cannot press Escape"
    else
        # shellcheck disable=SC2086
        "$closewindow" $windows || fail_with_logs "cannot send the close request"
    fi
    wait_until "$bound" eval '! kill -0 "$board" 2>/dev/null' ||
        fail_with_logs "the board did not quit ($1) within $bound s"
    wait "$board" || status=$?
    [ "$status" -eq 0 ] || fail_with_logs "the board exited with status $status ($1)"
    logged "$board_out" 0 "Closing SocketAdapter" || fail_with_logs "the board did not quit through the socket adapter"
}

# forge_burst: 20 announcements of a host that never answers, an address routed into a veth
# whose other end is down.
forge_burst() {
    ip link add u0 type veth peer name u1 && ip addr add 10.66.0.1/24 dev u0 && ip link set u0 up &&
        ip neigh add 10.66.0.2 lladdr 02:00:00:00:00:02 dev u0 nud permanent ||
        fail_with_logs "cannot set up the unreachable host"
    local i
    for i in $(seq 7100 7119); do
        echo -n "ORVENA,2,Salle,10.66.0.2,faux,$i" >/dev/udp/127.0.0.1/5433
    done
}

# The application view quits on a second Escape; the first window only on a close request.
if grep -q "AppView" "$src_dir/src/qml/main.qml"; then
    # The connected board drops its server; forged announcements arrive; the operator quits.
    kill "$sim_pid"
    wait "$sim_pid" 2>/dev/null || true
    forge_burst
    quit_board escape 8
    # And once more for the close request, with a board of its own.
    start_board board2
    wait_until 20 logged "$board_out" 0 "# rows: " || fail_with_logs "the second board did not start"
fi
quit_board close
echo "PASS"
