#!/usr/bin/env bash
# ./dev.sh soak [DOCUMENTS [SECONDS]]
# ./dev.sh soak --long [SECONDS_PER_PHASE]
# Builds, then runs the soak test alone: the real board against soakfeeder (a hostile stand-in
# for the scoring server) in its own network namespace and X server, 4000 documents over about
# 90 s by default, and prints its figures (documents fed, taken in and dropped; memory).
# With --long: ten minutes of phases in turn (tests/soak/longsoak.sh), with the memory trend.
# SOAK_KEEP=folder keeps the logs.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

install_packages "${BASE_PACKAGES[@]}"
configure_and_build
if [ "${1:-}" = --long ]; then
    shift
    exec bash "$ROOT/tests/soak/longsoak.sh" "$BUILD" "$BUILD/tests/soakfeeder" "$@"
fi
exec bash "$ROOT/tests/soak/soak.sh" "$BUILD" "$BUILD/tests/soakfeeder" "$@"
