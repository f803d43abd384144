#!/usr/bin/env bash
# ./dev.sh bench [--seconds N]: builds the benchmarks in release mode (build-release/), runs
# them all and prints one table. Each figure stands next to its reference, measured in the
# same run, and the ratio of the two. The frame pacing runs N seconds per phase (30).
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

seconds=30
measure=0
args=("$@")
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --measure) measure=1; shift ;;
    *) echo "usage: ./dev.sh bench [--seconds N]" >&2; exit 2 ;;
    esac
done
BENCH="$ROOT/build-release/bench"

if [ "$measure" = 0 ]; then
    install_packages "${BASE_PACKAGES[@]}"
    BUILD="$ROOT/build-release" BUILD_TYPE=Release configure_and_build \
        -DORVENA_BUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
    # On the target the board has the processor to itself; a shared development machine
    # runs other jobs, and the kernel shares the processor between sessions, whatever their
    # nice value. The measurements run in a session of their own whose weight is raised when
    # that is allowed (root); ORVENA_BENCH_PRIORITY=0 leaves the weight alone.
    if [ "${ORVENA_BENCH_PRIORITY:-1}" = 1 ] && command -v setsid >/dev/null; then
        exec setsid -w bash "$0" --measure "${args[@]}"
    fi
    exec bash "$0" --measure "${args[@]}"
fi
priority="normal"
if [ "${ORVENA_BENCH_PRIORITY:-1}" = 1 ] && { echo -10 >/proc/self/autogroup; } 2>/dev/null; then
    priority="raised (session group nice -10)"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Default settings, and never the user's own.
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QUICK_BACKEND=software
rows="$work/rows"
: >"$rows"

# run_x11 timeout program args...: runs a program on a virtual 1920 x 1080 screen; the
# start-up clock starts once the screen is up, just before the program itself.
run_x11() {
    local limit=$1
    shift
    timeout "$limit" xvfb-run -a -s "-screen 0 1920x1080x24" \
        bash -c 'ORVENA_BENCH_T0_NS=$(date +%s%N) exec "$0" "$@"' "$@"
}

echo "== stream intake" >&2
timeout 300 "$BENCH/bench_stream" | grep '^ROW|' >>"$rows"
echo "== main-thread intake" >&2
run_x11 300 "$BENCH/bench_intake" | grep '^ROW|' >>"$rows"
echo "== category filter" >&2
timeout 300 "$BENCH/bench_categories" | grep '^ROW|' >>"$rows"
echo "== reference window (${seconds} s)" >&2
run_x11 $((seconds + 60)) "$BENCH/bench_frames" --reference --seconds "$seconds" >"$work/reference"
documents=""
for seed in 1 2 3; do
    "$BENCH/orvena-docgen" ranking 1000 "$seed" --stream >"$work/ranking-1000-$seed"
    documents="$documents${documents:+,}$work/ranking-1000-$seed"
done
echo "== board (2 x ${seconds} s)" >&2
load=$(cut -d' ' -f1-3 /proc/loadavg)
run_x11 $((2 * seconds + 120)) "$BENCH/bench_frames" --seconds "$seconds" --documents "$documents" \
    --reference-file "$work/reference" | grep '^ROW|' >>"$rows"
echo "== board with the cache buffer of 10000 px, for comparison (2 x ${seconds} s)" >&2
run_x11 $((2 * seconds + 120)) "$BENCH/bench_frames" --seconds "$seconds" --documents "$documents" \
    --cache-buffer 10000 --reference-file "$work/reference" | grep '^ROW|' >>"$rows"

loop=${QSG_RENDER_LOOP:-"threaded, the program's choice"}
stamp=$(date -u +%Y%m%dT%H%M%SZ)
result="$BENCH/results-$stamp.txt"
{
    echo "ORVENA board benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//') x $(nproc);" \
        "load average before the board run: $load; priority: $priority"
    echo "Qt $(qmake -query QT_VERSION 2>/dev/null || echo '?'), QT_QUICK_BACKEND=software," \
        "render loop $loop, 1920 x 1080 (Xvfb)"
    echo
    awk -F'|' '
        { for (i = 2; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } n = NR }
        END {
            split("|section|measure|value|unit|reference|ratio|target|verdict", head, "|")
            for (i = 2; i <= 9; i++) if (length(head[i]) > w[i]) w[i] = length(head[i])
            line = ""
            for (i = 2; i <= 9; i++) line = line sprintf(i == 4 || i == 6 || i == 7 ? "%*s  " : "%-*s  ", w[i], head[i])
            print line
            for (r = 1; r <= n; r++) {
                line = ""
                for (i = 2; i <= 9; i++) line = line sprintf(i == 4 || i == 6 || i == 7 ? "%*s  " : "%-*s  ", w[i], cell[r, i])
                print line
            }
        }' "$rows"
    echo
    echo "reference: stream intake = bulk read of the same bytes on a plain socket; model alone ="
    echo "QJsonDocument::fromJson of the same document; with board = the model alone; frame pacing,"
    echo "start-up and memory = a bare 1920 x 1080 window whose whole surface changes every frame."
} | tee "$result"
echo "(saved in ${result#"$ROOT"/})" >&2
