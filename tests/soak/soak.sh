#!/usr/bin/env bash
# Soak test: the real board under its own X server, in its own network namespace, against
# soakfeeder, a hostile stand-in server (thousands of documents of every type in random splits
# and line feeds, malformed documents, server restarts, announcement bursts). Checks that every
# well-formed document was taken in, in order, that every malformed one was dropped with its
# log line, that the board's memory settles, and that it still quits cleanly at the end.
#
# Usage: soak.sh BUILD_DIR FEEDER [MAX_DOCUMENTS [SECONDS]] (defaults 6000 and 100)
# Environment: SOAK_KEEP=folder keeps the logs there.
set -euo pipefail
# shellcheck source=tests/boardharness.sh
source "$(dirname "$0")/../boardharness.sh"
enter_own_netns "$@"

build=$1
feeder=$2
documents=${3:-6000}
seconds=${4:-100}
viewer=$build/orvena-viewer
# Every document taken in is counted by its "# rows:" line, up to 60 a second of the same
# text; the limit of repeated log lines is raised above that.
export ORVENA_LOG_REPEATS_PER_SECOND=100
# shellcheck source=tests/soak/soakstart.sh
source "$(dirname "$0")/soakstart.sh"
sleep 1

# Resident memory of the board and the number of documents it has dealt with so far (scroll
# decisions, and documents skipped for newer ones), once a second.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$board/status" 2>/dev/null || echo 0; }
dealt_with() {
    awk '/# rows: / { n++ } / documents skipped$/ { k = split($0, f, "|"); split(f[k], w, " "); n += w[1] }
        END { print n + 0 }' "$board_out"
}
(
    while kill -0 "$board" 2>/dev/null; do
        echo "$SECONDS $(rss_kb) $(dealt_with)"
        sleep 1
    done
) >"$work/rss.log" &
pids+=($!)

echo "feeding up to $documents documents for about $seconds s"
timeout 900 "$feeder" --documents "$documents" --duration "$seconds" --sessions 8 --board-log "$board_out" \
    --oversize --seed "${SOAK_SEED:-20261215}" --out "$work" >"$work/feeder.out" 2>"$work/feeder.err" ||
    fail_with_logs "soakfeeder failed"
declare -A summary
while read -r key value; do summary[$key]=$value; done <"$work/summary"
good=${summary[good]}

# Scroll decisions after the first read from the server: one per document taken in. Only the
# newest document waits for the board, so a document that a newer one overtook is skipped and
# counted in a "N documents skipped" line instead.
taken() { sed -n '/bytes are available in socket/,$p' "$board_out" | grep -o '# rows: [0-9]*' | cut -d' ' -f3; }
skipped() {
    sed -n '/bytes are available in socket/,$p' "$board_out" | grep -o '[0-9]* documents skipped' |
        awk '{ n += $1 } END { print n + 0 }'
}
caught_up() { [ "$(($(taken | wc -l) + $(skipped)))" -ge "$good" ]; }
wait_until 120 caught_up || fail_with_logs "the board took in $(taken | wc -l) and skipped $(skipped) of $good documents"
sleep 1
rss_end=$(rss_kb)
skipped_documents=$(skipped)

# Good documents in order: with nothing skipped, the expected row counts are a subsequence of
# the logged ones; in any case the last good document is the one on the board.
taken >"$work/taken-rows"
if [ "$skipped_documents" -eq 0 ]; then
    awk 'BEGIN { i = 0; n = 0 } NR == FNR { want[n++] = $1; next } i < n && $1 == want[i] { i++ } END { exit !(i == n) }' \
        "$work/expected-rows" "$work/taken-rows" || fail_with_logs "documents lost or out of order"
fi
[ "$(tail -n 1 "$work/expected-rows")" = "$(tail -n 1 "$work/taken-rows")" ] ||
    fail_with_logs "the board does not show the last document"
extra=$(($(wc -l <"$work/taken-rows") + skipped_documents - good))

# Lines whose text begins with the given one, written or counted in a "repeated lines left
# out" report of the log handler.
count_logged() {
    awk -v text="$1" '{
        message = $0; sub(/^[^|]*\|[^|]*\|[^|]*\|/, "", message)
        if (index(message, text) == 1) n++
        else if (match(message, /^[0-9]+ repeated lines left out: /) && index(substr(message, RLENGTH + 1), text) == 1)
            n += substr(message, 1, index(message, " ") - 1)
    } END { print n + 0 }'
}
after_first_read() { sed -n '/bytes are available in socket/,$p' "$board_out" | count_logged "$1"; }
parse_errors=$(after_first_read "Parsing error: ")
doc_errors=$(after_first_read "Error while parsing json doc: ")
unknown=$(after_first_read "unknown document type: ")
root_empty=$(after_first_read "Root object is empty")
overflows=$(count_logged "Receive buffer over" <"$board_out")
[ "$parse_errors" -eq "${summary[parse_errors]}" ] ||
    fail_with_logs "$parse_errors 'Parsing error' lines for ${summary[parse_errors]} malformed documents"
[ "$doc_errors" -eq 0 ] || fail_with_logs "$doc_errors documents parsed with an error"
# A refused document may have been skipped too.
[ "$unknown" -le "${summary[unknown_types]}" ] && [ "$unknown" -ge "$((summary[unknown_types] - skipped_documents))" ] ||
    fail_with_logs "$unknown 'unknown document type' lines for ${summary[unknown_types]}"
[ "$root_empty" -le "${summary[root_empty]}" ] && [ "$root_empty" -ge "$((summary[root_empty] - skipped_documents))" ] ||
    fail_with_logs "$root_empty 'Root object is empty' lines for ${summary[root_empty]}"
[ "$overflows" -eq "${summary[oversize]}" ] || fail_with_logs "$overflows overflow lines for ${summary[oversize]}"
! grep -q '^FATAL' "$board_out" "$board_err" || fail_with_logs "fatal log line"
if grep '^CRITICAL' "$board_err" | grep -vqF "Cannot connect to ORVENA !"; then
    fail_with_logs "unexpected critical log line"
fi

# A fast sender and repeated keys, each followed by a document that must be shown; then a
# stream of bare terminators, which must not write a log line per byte.
parse_lines() { grep -c '^DEBUG|[^|]*|[^|]*|Parsing error: ' "$board_out" || true; }
parse_lines_before=$(parse_lines)
rss_before_phases=$(rss_kb)
timeout 300 "$feeder" --phases fast,repeated-keys,terminators --phase-seconds 8 --board-log "$board_out" \
    --out "$work" >"$work/phases.out" 2>"$work/phases.err" || fail_with_logs "a phase went wrong: $(tail -n 3 "$work/phases.out")"
rss_after_phases=$(rss_kb)
parse_lines_written=$(($(parse_lines) - parse_lines_before))
[ "$parse_lines_written" -lt 20000 ] ||
    fail_with_logs "$parse_lines_written parse error lines written for 200000 bare terminators"

# Still responsive: the last document was taken in above; now the operator quits with two
# presses of Escape, which must end the program with status 0.
windows=""
wait_until 15 eval 'windows=$(xdotool search --onlyvisible --pid "$board" 2>/dev/null)' ||
    fail_with_logs "the board shows no window"
window=$(echo "$windows" | head -n1)
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --delay 150 Escape Escape
wait_until 20 eval '! kill -0 "$board" 2>/dev/null' || fail_with_logs "the board did not quit on two Escape presses"
status=0
wait "$board" || status=$?
[ "$status" -eq 0 ] || fail_with_logs "the board exited with status $status"

# Memory: start (first documents in), middle (half of them), end (all of them).
at_count() { awk -v c="$1" '$3 >= c && $2 > 0 { print $2; exit }' "$work/rss.log"; }
rss_idle=$(awk '$2 > 0 { print $2; exit }' "$work/rss.log")
rss_start=$(at_count "$((good / 20))")
rss_middle=$(at_count "$((good / 2))")
rss_peak=$(awk '$2 > m { m = $2 } END { print m }' "$work/rss.log")
echo "documents fed:              ${summary[documents]} (+1 oversize of 65 MiB, ${summary[sessions]} sessions," \
    "${summary[cuts]} cut mid-document, ${summary[with_line_feeds]} with stray line feeds)"
echo "well-formed, taken in:      $good of $good ($skipped_documents skipped for newer ones; $extra extra scroll decisions)"
echo "malformed, dropped:         $parse_errors 'Parsing error' lines, $overflows over the buffer limit"
echo "refused by the model:       $unknown unknown type, $root_empty empty root"
echo "announcements sent:         ${summary[announcements]}"
echo "fast sender, repeated keys: RSS $rss_before_phases -> $rss_after_phases KiB; 200000 bare terminators:" \
    "$parse_lines_written parse error lines written"
echo "RSS (KiB): before the first document $rss_idle; after 5 % $rss_start, half $rss_middle and all" \
    "$rss_end of the documents; peak $rss_peak"
# Settled: the second half of the documents adds less than 32 MiB or 15 % to the middle figure.
# The figure moves in steps (the QML engine's heap grows by whole blocks), so one step late in
# the run is allowed; memory that grows with each document is not.
# SOAK_MEMORY_CHECK=0 (the sanitizer build) leaves it out: there freed memory waits in the
# sanitizer's quarantine, so the resident size grows whatever the board does.
if [ "${SOAK_MEMORY_CHECK:-1}" = 0 ]; then
    echo "memory check left out (SOAK_MEMORY_CHECK=0)"
else
    allowed=$((rss_middle * 15 / 100 > 32768 ? rss_middle * 15 / 100 : 32768))
    [ $((rss_end - rss_middle)) -le "$allowed" ] ||
        fail_with_logs "memory grew from $rss_middle KiB to $rss_end KiB over the second half"
fi
echo "PASS"
