#!/usr/bin/env bash
# ./dev.sh test-sanitize [ctest args...]
# Builds the program and every test with AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/) and runs the whole test suite. Any sanitizer report fails the test
# that produced it. Suppressions, for findings inside Qt and system libraries only, are in
# tests/sanitize/ with the reason for each.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
export BUILD_DIR=${SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

install_packages "${BASE_PACKAGES[@]}"

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Every program keeps the libraries it loaded until it ends; see the file for why.
mkdir -p "$BUILD"
c++ -c -O1 -fPIC "$ROOT/tests/sanitize/keeplibraries.cpp" -o "$BUILD/keeplibraries.o"
# A Debug configuration keeps Q_ASSERT and Qt's inline bounds checks; -O1 keeps it quick.
BUILD_TYPE=Debug configure_and_build -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined $BUILD/keeplibraries.o -Wl,--export-dynamic-symbol=dlclose"

supp="$ROOT/tests/sanitize"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_init_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$supp/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp}
# Freed memory waits in AddressSanitizer's quarantine, so the soak's memory figures mean nothing
# here; its other checks stand.
export SOAK_MEMORY_CHECK=0
cd "$BUILD"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure "$@"
