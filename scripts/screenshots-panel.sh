#!/usr/bin/env bash
# Screenshots of the configuration panel's four pages, each with a control in focus, taken
# from the board as the program shows it:
#   ./dev.sh screenshots-panel [output folder]      (default: build/screenshots/panel)
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
export ROOT
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

OUT=${1:-$BUILD/screenshots/panel}

install_packages "${BASE_PACKAGES[@]}"
configure_and_build
mkdir -p "$OUT"

# shot name keys [boardshot options...]: opens the panel with a key of no other use, then
# moves with the arrows.
shot() {
    local name=$1 keys=$2
    shift 2
    xvfb-run -a -s "-screen 0 1920x1080x24" \
        "$BUILD/boardshot" --out "$OUT/$name.png" --keys "$keys" --wait 1500 "$@"
    echo "$OUT/$name.png"
}

# Help page: the page itself has the focus.
shot panel-1-aide "X"
# Settings page: down the minus buttons to the font size, then across to its plus button.
shot panel-2-reglage "X,Down,Down,Down,Right"
# Settings page, its lower rows: down to the update-time check box.
shot panel-2-reglage-bas "X,Down,Down,Down,Down,Down,Down,Down"
# The same rows on a board locked on its server: the unlock button in focus, the status line
# naming the server.
for size in 1280x720 1920x1080; do
    shot "panel-2-reglage-verrou-$size" "X,Down,Down,Down,Down,Down,Down,Down,Right" --size "$size" \
        --locked 127.0.0.1:7000
done
# Message page: down through the settings page's rows, then into the text field.
shot panel-3-message "X,Down,Down,Down,Down,Down,Down,Down,Down,Down"
# Advert page: from the message field down to the page, then to the image button.
shot panel-4-annonce "X,Down,Down,Down,Down,Down,Down,Down,Down,Down,Down,Down,Down"
