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
cgroups=()
cleanup() {
    local group
    for group in "${cgroups[@]}"; do rmdir "$group" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# Default settings, and never the user's own.
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QUICK_BACKEND=software
rows="$work/rows"
: >"$rows"

# run_x11 timeout program args...: runs a program on a virtual 1920 x 1080 screen; the
# start-up clock starts once the screen is up, just before the program itself.
# With ORVENA_CGROUP_PROCS set, the program (not the X server, started before it) joins
# that control group first.
run_x11() {
    local limit=$1
    shift
    timeout "$limit" xvfb-run -a -s "-screen 0 1920x1080x24" \
        bash -c '[ -z "${ORVENA_CGROUP_PROCS:-}" ] || echo $$ >"$ORVENA_CGROUP_PROCS"
            ORVENA_BENCH_T0_NS=$(date +%s%N) exec "$0" "$@"' "$@"
}

# cpu_limit_group NAME QUOTA_US: makes a control group whose processes get QUOTA_US of
# every 5 ms of one core, and prints the file that takes a process into it; prints nothing
# and returns 1 with the reason on stderr where the machine does not allow it.
cpu_limit_group() {
    local name=$1 quota=$2 group
    if [ -f /sys/fs/cgroup/cgroup.controllers ]; then
        group=/sys/fs/cgroup/orvena-bench-$$-$name
        grep -qw cpu /sys/fs/cgroup/cgroup.subtree_control 2>/dev/null ||
            echo +cpu >/sys/fs/cgroup/cgroup.subtree_control 2>/dev/null || true
        if mkdir "$group" 2>/dev/null && echo "$quota 5000" >"$group/cpu.max" 2>/dev/null; then
            [ "$priority" = normal ] || echo 1000 >"$group/cpu.weight" 2>/dev/null || true
            cgroups+=("$group")
            echo "$group/cgroup.procs"
            return 0
        fi
        rmdir "$group" 2>/dev/null || true
        echo "cgroup v2: cannot make a group with cpu.max under /sys/fs/cgroup (not root, or no cpu controller)" >&2
    elif [ -f /sys/fs/cgroup/cpu/cpu.cfs_quota_us ]; then
        group=/sys/fs/cgroup/cpu/orvena-bench-$$-$name
        if mkdir "$group" 2>/dev/null && echo 5000 >"$group/cpu.cfs_period_us" 2>/dev/null &&
            echo "$quota" >"$group/cpu.cfs_quota_us" 2>/dev/null; then
            # A group of its own leaves the session's raised weight behind: give the group
            # the weight of nice -10 instead, so that the limit, not the neighbours, rules.
            [ "$priority" = normal ] || echo 9548 >"$group/cpu.shares" 2>/dev/null || true
            cgroups+=("$group")
            echo "$group/cgroup.procs"
            return 0
        fi
        rmdir "$group" 2>/dev/null || true
        echo "cgroup v1: cannot make a cpu group with cfs_quota_us under /sys/fs/cgroup/cpu (not root?)" >&2
    else
        echo "no cpu controller of cgroup v1 or v2 under /sys/fs/cgroup" >&2
    fi
    return 1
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

echo "== board with a layer per row, for comparison (2 x ${seconds} s)" >&2
run_x11 $((2 * seconds + 120)) "$BENCH/bench_frames" --seconds "$seconds" --documents "$documents" \
    --row-layers --reference-file "$work/reference" | grep '^ROW|' >>"$rows"

echo "== board with an advert banner of 31 rows, for comparison (2 x ${seconds} s)" >&2
run_x11 $((2 * seconds + 120)) "$BENCH/bench_frames" --seconds "$seconds" --documents "$documents" \
    --advert-span 31 --reference-file "$work/reference" | grep '^ROW|' >>"$rows"

# The board on a slower processor: its process limited to a share of one core, the X server
# outside the limit. The arrival target (33 ms) stays; the scrolling p99 target is 18 ms at
# half a core and 33 ms at a quarter.
for share in "half a core:2500:18" "a quarter of a core:1250:33"; do
    IFS=: read -r label quota target <<<"$share"
    if procs=$(cpu_limit_group "${quota}us" "$quota"); then
        echo "== board limited to $label (2 x ${seconds} s)" >&2
        ORVENA_CGROUP_PROCS=$procs run_x11 $((4 * seconds + 240)) "$BENCH/bench_frames" --seconds "$seconds" \
            --documents "$documents" --label "$label" --p99-target "$target" \
            --reference-file "$work/reference" | grep '^ROW|' >>"$rows"
    else
        echo "== board limited to $label: skipped (see the reason above)" >&2
        echo "ROW|Frame pacing ($label)|skipped: the machine does not allow a cpu limit|-|||||" >>"$rows"
    fi
done

# The OpenGL scene graph, the target's own path. Under Xvfb it is a software GL, whose
# drawing says nothing of the target's GPU: only the main thread's figures count.
echo "== main-thread intake and board with the OpenGL scene graph (2 x ${seconds} s)" >&2
QT_QUICK_BACKEND= run_x11 300 "$BENCH/bench_intake" | grep '^ROW|' | grep 'with board' |
    sed 's/^ROW|Main-thread intake|/ROW|Main-thread intake (OpenGL)|/' >>"$rows"
QT_QUICK_BACKEND= run_x11 $((2 * seconds + 120)) "$BENCH/bench_frames" --seconds "$seconds" \
    --documents "$documents" --label "OpenGL, software GL" | grep '^ROW|' |
    grep 'main thread\|largest interval around\|arrival to' >>"$rows"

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
# The rows as the programs printed them, for comparing runs.
cp "$rows" "${result%.txt}.rows"
echo "(saved in ${result#"$ROOT"/}, the raw rows beside it)" >&2
