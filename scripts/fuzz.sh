#!/usr/bin/env bash
# ./dev.sh fuzz [--short] [seconds] [target...]
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time (60 s, 10 s with --short)
# from the seed corpus in tests/fuzz/corpus/. Fails on any crash, leak, time-out or
# sanitizer report; the input that caused it is kept in build-fuzz/artifacts/.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
FUZZ_BUILD=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}

seconds=60
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --short) seconds=10 ;;
    [0-9]*) seconds=$1 ;;
    *) targets+=("$1") ;;
    esac
    shift
done
# Each target with its corpus folder and dictionary, both named after what it reads.
declare -A CORPUS=([fuzz_intake]=intake [fuzz_stream]=stream [fuzz_announce]=announce)
declare -A MAX_LEN=([fuzz_intake]=16384 [fuzz_stream]=16384 [fuzz_announce]=2048)
((${#targets[@]})) || targets=(fuzz_intake fuzz_stream fuzz_announce)

install_packages "${BASE_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

# -O1 keeps the runs fast; a Debug configuration keeps Qt's own assertions (bounds of
# QList::at and the like) switched on in the inlined code.
cmake -S "$ROOT" -B "$FUZZ_BUILD" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DORVENA_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$FUZZ_BUILD" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$FUZZ_BUILD/artifacts" "$FUZZ_BUILD/logs"
for target in "${targets[@]}"; do rm -f "$FUZZ_BUILD/artifacts/$target-"*; done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Leaks inside Qt's own JSON parser; see the file for why and how far it reaches.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/tests/fuzz/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen

status=0
for target in "${targets[@]}"; do
    name=${CORPUS[$target]:?unknown fuzz target $target}
    seeds="$ROOT/tests/fuzz/corpus/$name"
    # New inputs go into the build tree; the seeds in the repository stay as they are.
    work="$FUZZ_BUILD/corpus/$name"
    mkdir -p "$work"
    log="$FUZZ_BUILD/logs/$target.log"
    echo "== $target: ${seconds}s"
    if "$FUZZ_BUILD/fuzz/$target" "$work" "$seeds" -dict="$ROOT/tests/fuzz/$name.dict" \
        -max_total_time="$seconds" -max_len="${MAX_LEN[$target]}" -timeout=10 -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD/artifacts/$target-" >"$log" 2>&1; then
        grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true
        grep -E 'stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
    else
        status=1
        echo "$target FAILED; last lines of $log:"
        tail -n 60 "$log"
    fi
done
exit $status
