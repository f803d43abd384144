#!/usr/bin/env bash
# A day at the venue, compressed: the real board for about ten minutes against soakfeeder
# playing in turn a steady sender, a fast sender, repeated keys, megabyte texts, a slow drip,
# server restarts and silent peers, garbage, and floods of announcements. Samples the board's
# memory once a second and fails when its trend over the last 8 minutes exceeds 1 MiB per
# minute, when the document sent after a phase is not shown, or when the board ends.
#
# Usage: longsoak.sh BUILD_DIR FEEDER [SECONDS_PER_PHASE] (default 75)
# Environment: SOAK_KEEP=folder keeps the logs there.
set -euo pipefail
# shellcheck source=tests/boardharness.sh
source "$(dirname "$0")/../boardharness.sh"
enter_own_netns "$@"

build=$1
feeder=$2
phase_seconds=${3:-75}
phases=steady,fast,repeated-keys,long-texts,drip,restarts,garbage,announcements
viewer=$build/orvena-viewer
# shellcheck source=tests/soak/soakstart.sh
source "$(dirname "$0")/soakstart.sh"

# Seconds since the epoch and resident memory in KiB, once a second.
(
    while kill -0 "$board" 2>/dev/null; do
        echo "$(date +%s) $(awk '/^VmRSS:/ { print $2 }' "/proc/$board/status" 2>/dev/null || echo 0)"
        sleep 1
    done
) >"$work/rss.log" &
pids+=($!)

echo "playing $phases, $phase_seconds s each"
feeder_status=0
timeout $((phase_seconds * 8 + 900)) "$feeder" --phases "$phases" --phase-seconds "$phase_seconds" \
    --board-log "$board_out" --seed "${SOAK_SEED:-20261215}" --out "$work" >"$work/feeder.out" 2>"$work/feeder.err" ||
    feeder_status=$?
alive=yes
kill -0 "$board" 2>/dev/null || alive=no
sleep 2

# Figures: memory at the start, its peak, its trend (least squares) over the last 8 minutes,
# and what each phase added.
rss_at() { awk -v t="$1" '$1 >= t && $2 > 0 { print $2; exit }' "$work/rss.log"; }
rss_start=$(awk '$2 > 0 { print $2; exit }' "$work/rss.log")
rss_peak=$(awk '$2 > m { m = $2 } END { print m }' "$work/rss.log")
rss_end=$(awk '$2 > 0 { v = $2 } END { print v }' "$work/rss.log")
last=$(awk 'END { print $1 }' "$work/rss.log")
slope=$(awk -v from=$((last - 480)) '$1 >= from && $2 > 0 { n++; x = $1 / 60; y = $2 / 1024; sx += x; sy += y; sxx += x * x; sxy += x * y }
    END { d = n * sxx - sx * sx; if (n < 2 || d == 0) print "0.00"; else printf "%.2f", (n * sxy - sx * sy) / d }' "$work/rss.log")
echo "RSS (MiB): start $((rss_start / 1024)), peak $((rss_peak / 1024)), end $((rss_end / 1024));" \
    "trend over the last 8 minutes $slope MiB/min"
echo "phase            RSS at start -> end (MiB)   marker"
missed=0
while read -r name start end shown; do
    from=$(rss_at "$start")
    to=$(rss_at "$end")
    [ -n "$to" ] || to=$rss_end
    printf '%-16s %6d -> %6d (%+d)          %s\n' "$name" $((from / 1024)) $((to / 1024)) $(((to - from) / 1024)) "$shown"
    [ "$shown" = shown ] || missed=$((missed + 1))
done <"$work/phases"
grep -F "reached again" "$work/feeder.out" | sed 's/^soakfeeder: /announcement flood: /' || true

[ "$alive" = yes ] || fail_with_logs "the board ended during the run"
[ "$feeder_status" -eq 0 ] || fail_with_logs "soakfeeder failed with status $feeder_status ($missed markers missed)"
[ "$(wc -l <"$work/phases")" -eq 8 ] || fail_with_logs "only $(wc -l <"$work/phases") of 8 phases played"
awk -v s="$slope" 'BEGIN { exit !(s <= 1.0) }' || fail_with_logs "memory trend $slope MiB/min over the last 8 minutes"

# The board still quits in order.
kill -TERM "$board"
status=0
wait "$board" || status=$?
[ "$status" -eq 0 ] || fail_with_logs "the board exited with status $status"
echo "PASS"
