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

# shot name keys: opens the panel with a key of no other use, then moves with the arrows.
shot() {
    xvfb-run -a -s "-screen 0 1920x1080x24" \
        "$BUILD/boardshot" --out "$OUT/$1.png" --keys "$2" --wait 1500
    echo "$OUT/$1.png"
}

# Help page: the page itself has the focus.
shot panel-1-aide "X"
# Settings page: down the minus buttons to the font size, then across to its plus button.
shot panel-2-reglage "X,Down,Down,Down,Right"
# Settings page, its lower rows: down to the update-time check box.
shot panel-2-reglage-bas "X,Down,Down,Down,Down,Down,Down,Down"
# Message page: down through the settings page's rows, then into the text field.
shot panel-3-message "X,Down,Down,Down,Down,Down,Down,Down,Down,Down"
# Advert page: from the message field down to the page, then to the image button.
shot panel-4-annonce "X,Down,Down,Down,Down,Down,Down,Down,Down,Down,Down,Down,Down"
