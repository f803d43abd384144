#!/usr/bin/env bash
# ./dev.sh screenshots: builds, then writes pictures of the board to screenshots/ under a
# virtual display: the sample ranking, position and matches documents (ranking and position
# also with the club column), and the demonstration content with the advert banner, each at
# 1280x720 and 1920x1080, and the board with categories unticked.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

install_packages "${BASE_PACKAGES[@]}"
configure_and_build

OUT=${SCREENSHOTS_DIR:-$ROOT/screenshots}
SAMPLES=${SAMPLES_DIR:-$ROOT/samples}
mkdir -p "$OUT"

# shoot NAME SIZE boardshot-options...
shoot() {
    local name=$1 size=$2
    shift 2
    echo "screenshots/$name-$size.png"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD/boardshot" --out "$OUT/$name-$size.png" --size "$size" "$@"
}

# Sixty presses of + bring a step down to 100 ms; the banner, centred on row 42 after the
# 39 demonstration rows, is then waited for until it stands in the upper part of the
# screen, clear of the connection message in the middle.
FASTEST=$(printf 'Plus,%.0s' $(seq 60))

for size in 1280x720 1920x1080; do
    for doc in ranking position matches; do
        if [ -f "$SAMPLES/$doc.json" ]; then
            shoot "$doc" "$size" --document "$SAMPLES/$doc.json"
            [ "$doc" = matches ] || shoot "$doc-club" "$size" --document "$SAMPLES/$doc.json" --club
        else
            echo "skipped $doc: no $SAMPLES/$doc.json"
        fi
    done
done
shoot demo-advert 1280x720 --advert --keys "$FASTEST" --key-interval 5 --until-row 36 --wait 0
shoot demo-advert 1920x1080 --advert --keys "$FASTEST" --key-interval 5 --until-row 34 --wait 0
# A banner of 31 rows (rows 40 to 70 of the demonstration), entering the screen at the
# bottom and leaving it at the top: drawn up to the edge each time.
shoot demo-advert31-entering 1920x1080 --advert --advert-span 31 --keys "$FASTEST" --key-interval 5 --until-row 28 --wait 0
shoot demo-advert31-leaving 1920x1080 --advert --advert-span 31 --keys "$FASTEST" --key-interval 5 --until-row 62 --wait 0

# The configuration panel's four pages.
bash "$ROOT/scripts/screenshots-panel.sh" "$OUT"

# A board per category: the categories page (from the advert page's last button down to the
# page, then into the list, one category unticked), a ranking and a position list with
# categories unticked, and the board with every category of the document unticked.
TO_CATEGORIES=X$(printf ',Down%.0s' $(seq 11)),Right
for size in 1280x720 1920x1080; do
    if [ -f "$SAMPLES/ranking.json" ] && [ -f "$SAMPLES/position.json" ]; then
        shoot categories-page "$size" --document "$SAMPLES/ranking.json" --hide "Arc classique Hommes" \
            --keys "$TO_CATEGORIES"
        shoot categories-ranking "$size" --document "$SAMPLES/ranking.json" --hide "Arc classique Dames" \
            --hide "Équipes Dames"
        shoot categories-position "$size" --document "$SAMPLES/position.json" --hide CLD --hide CLH --hide BBS
        shoot categories-none "$size" --document "$SAMPLES/position.json" --hide CLD --hide CLH --hide BBS \
            --hide COD --hide COH
    else
        echo "skipped categories: no $SAMPLES/ranking.json or $SAMPLES/position.json"
    fi
done
