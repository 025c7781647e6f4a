#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, and plays the installed game from
# another folder; the desktop entry and the metainfo must pass their validators and every icon
# size must be there. Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
# A moved prefix still finds its content beside the program.
mv "$work/prefix" "$work/moved"
prefix=$work/moved
mkdir "$work/elsewhere"
cd "$work/elsewhere"

fail() { echo "check_install: $*" >&2; exit 1; }

"$prefix/bin/skyhop" --version | grep -q '^skyhop ' || fail "--version says nothing"
"$prefix/bin/skyhop" autoplay --level 2 --runs 1 --data-dir "$work/data" | grep -q '1 of 1 runs won' ||
  fail "the installed game cannot play level 2 headless"
"$prefix/bin/skyhop" validate "$prefix/share/skyhop/courses/level03.txt" >/dev/null || fail "the installed course does not validate"
[ -f "$prefix/share/skyhop/settings.toml" ] || fail "no settings.toml in share/skyhop"

desktop-file-validate "$prefix/share/applications/org.skyhop.skyhop.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.skyhop.skyhop.metainfo.xml"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.skyhop.skyhop.png
  [ -f "$icon" ] || fail "no icon of $size pixels"
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon $icon is ${width}x$height"
done

# The metainfo's screenshots are taken at install time when a display (or xvfb-run) is there.
if [ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null; then
  for shot in home level levels shop; do
    [ -s "$prefix/share/skyhop/screenshots/$shot.png" ] || fail "no screenshot $shot.png"
  done
fi
echo "check_install: the installed tree plays from $prefix"
