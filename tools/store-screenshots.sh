#!/usr/bin/env bash
# Renders the screenshots the metainfo names (level.png, result.png, 1280 × 720) into a folder, to be
# put at the web address the package metadata gives for them (DFR_SCREENSHOT_URL).
#
#   tools/store-screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:?usage: store-screenshots.sh BUILD_DIR OUT_DIR}
out=${2:?usage: store-screenshots.sh BUILD_DIR OUT_DIR}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
game="$build/dustfang-rally"
common=(--headless --window 1280x720 --seed 7 --autopilot --ads instant --data-dir "$data")
"$game" "${common[@]}" --scene lvl_1_1 --seconds 9 --screenshot "$out/level.png" >/dev/null
"$game" "${common[@]}" --scene lvl_1_1 --until-end --seconds 400 --screenshot "$out/result.png" >/dev/null
echo "wrote $out/level.png and $out/result.png"
