#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks Velmora as a user's desktop gets it, from a finished build folder
# (default: build): `cmake --install` into a temporary prefix must give the
# programs on bin/ and a desktop entry, metainfo, icons, manual pages and
# shell completion that validate; `cpack -G DEB` must make a package that
# lintian finds no errors in and that runs from its unpacked tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

echo "== cmake --install into a temporary prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/velmora bin/velmora-cli share/applications/org.velmora.Velmora.desktop \
            share/metainfo/org.velmora.Velmora.metainfo.xml share/icons/hicolor/256x256/apps/velmora.png \
            share/man/man1/velmora.1.gz share/man/man1/velmora-cli.1.gz share/doc/velmora/copyright \
            lib/velmora/translations/velmora_de.qm lib/velmora/velmora-devil-helper; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
desktop-file-validate "$prefix/share/applications/org.velmora.Velmora.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.velmora.Velmora.metainfo.xml"
for page in velmora velmora-cli; do
  # Every warning of the manual page's formatting is an error here.
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
completion="$prefix/share/bash-completion/completions/velmora-cli"
if [ -e "$completion" ]; then bash -n "$completion"; else echo "(no bash completion of velmora-cli yet)"; fi
"$prefix/bin/velmora" --help | grep -q '^Usage: velmora' || fail "bin/velmora --help prints no usage"
"$prefix/bin/velmora-cli" list | grep -q Brightness || fail "bin/velmora-cli list has no Brightness"

echo "== cpack -G DEB and lintian"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb="$(ls "$work"/package/*.deb)"
dpkg-deb --field "$deb" Package Version Depends
lintian --fail-on error "$deb"

echo "== the package's programs, run from its unpacked tree"
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
cli="$unpacked/usr/bin/velmora-cli"
"$unpacked/usr/bin/velmora" --version | grep -q '^velmora ' || fail "the package's velmora has no --version"
"$cli" list | grep -q Brightness || fail "the package's velmora-cli lists no Brightness"
mkdir "$work/photos" "$work/out"
cp tests/data/chelsea.png tests/data/coffee.png "$work/photos/"
if "$cli" batch --help >/dev/null 2>&1; then
  "$cli" batch --step Brightness=40 --step turn:left --out "$work/out" "$work/photos"
  [ "$(ls "$work/out" | wc -l)" -eq 2 ] || fail "the package's batch run did not write both photos"
else
  # velmora-cli has no batch command yet: one photo through one plug-in.
  "$cli" apply Brightness "$work/photos/chelsea.png" "$work/out/chelsea.png" --amount 40
  [ -s "$work/out/chelsea.png" ] || fail "the package's velmora-cli apply wrote nothing"
fi
# A format only DevIL reads goes through the helper installed beside it.
"$cli" apply Invert "$work/photos/chelsea.png" "$work/out/chelsea.tga"
"$cli" apply Invert "$work/out/chelsea.tga" "$work/out/back.png"
[ -s "$work/out/back.png" ] || fail "the package's velmora-cli could not read a TGA through its DevIL helper"
echo "check-package: all good ($(basename "$deb"))"
