#!/usr/bin/env bash
# Development entry point for the results board.
#   ./dev.sh run          install what is missing, build, start the board
#   ./dev.sh test         install what is missing, build, run every test
#   ./dev.sh <command>    any other command runs scripts/<command>.sh (screenshots, bench, ...)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
export ROOT
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

command=${1:-}
[ $# -gt 0 ] && shift

case "$command" in
run)
    install_packages "${BASE_PACKAGES[@]}"
    configure_and_build
    exec "$BUILD/orvena-viewer" "$@"
    ;;
test)
    install_packages "${BASE_PACKAGES[@]}"
    configure_and_build
    cd "$BUILD"
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure "$@"
    ;;
"" | help | -h | --help)
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
    ;;
*)
    script="$ROOT/scripts/$command.sh"
    if [ ! -f "$script" ]; then
        echo "unknown command: $command" >&2
        exit 2
    fi
    exec bash "$script" "$@"
    ;;
esac
