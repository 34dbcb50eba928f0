#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) and checks what a distribution would ship:
# the installed program runs headless from there on its installed content (with the source tree's
# content hidden where a mount namespace can be had), the desktop entry and the metainfo validate,
# the manual page renders and lists every option --help prints, and every icon size is there.
#
#   staged_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# A fresh install's first start, with a cache of its own: never the user's ~/.cache.
export XDG_CACHE_HOME="$stage/cache"
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
# Moved away from the prefix it was installed for: the program must find its content beside itself.
mv "$stage/root/usr" "$stage/prefix"
prefix="$stage/prefix"
program="$prefix/bin/dustfang-rally"
[ -x "$program" ] || fail "no program in bin/"
[ -f "$prefix/share/dustfang-rally/config/build.json" ] || fail "no content in share/dustfang-rally/"

run_game() {
    "$program" --headless --scene lvl_1_1 --seed 7 --autopilot --seconds 3 --report json --ads instant \
        --data-dir "$stage/data" --verbose
}
# The source tree's content, hidden under an empty folder: a program that fell back to it finds nothing.
hidden=no
if unshare --mount --map-root-user true 2>/dev/null; then
    mkdir -p "$stage/empty"
    export -f run_game
    export program stage
    unshare --mount --map-root-user bash -c \
        'mount --bind "$stage/empty" "$1" && run_game' _ "$source/content" >"$stage/report.json" 2>"$stage/log" \
        || { cat "$stage/log" >&2; fail "the installed program did not run with the source content hidden"; }
    hidden=yes
else
    run_game >"$stage/report.json" 2>"$stage/log" || { cat "$stage/log" >&2; fail "the installed program did not run"; }
fi
grep -q "Content folder: $prefix/share/dustfang-rally\$" "$stage/log" ||
    { grep "Content folder" "$stage/log" >&2 || true; fail "the installed program did not use its installed content"; }
grep -q '"lvl_1_1"' "$stage/report.json" || { cat "$stage/report.json" >&2; fail "no run report"; }
"$program" content check >/dev/null || fail "the installed content does not pass the content check"

desktop="$prefix/share/applications/com.dustfang.rally.desktop"
desktop-file-validate "$desktop" || fail "desktop entry"
grep -q '^Categories=Game;ArcadeGame;$' "$desktop" || fail "desktop entry categories"
appstreamcli validate --no-net "$prefix/share/metainfo/com.dustfang.rally.metainfo.xml" >/dev/null ||
    fail "metainfo"

page=$(MANWIDTH=100 man -P cat -l "$prefix/share/man/man6/dustfang-rally.6.gz" 2>/dev/null) || fail "man -l"
for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || fail "the manual page lacks $option"
done

for size in 16 22 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/com.dustfang.rally.png"
    [ -f "$icon" ] || fail "no ${size} px icon"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size} px icon is ${w} x ${h}"
done
# The reminders' user units; systemd looks the program up in /usr/bin and /usr/local/bin.
units="$prefix/lib/systemd/user"
[ -f "$units/dustfang-rally-notifications.timer" ] || fail "no reminder timer in lib/systemd/user"
grep -q '^ExecStart=dustfang-rally notifications deliver$' "$units/dustfang-rally-notifications.service" ||
    fail "the reminder service does not start the program"
echo "staged install ok (source content hidden: $hidden)"
