#!/usr/bin/env bash
# The Debian package: built by scripts/package, linted, and looked into without installing
# it (a developer's machine keeps its /usr and /etc).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
FAILURES=0
ok() { echo "ok - $*"; }
fail() { FAILURES=$((FAILURES + 1)); echo "FAIL - $*"; }
check() { local what=$1; shift; if "$@"; then ok "$what"; else fail "$what"; fi; }

deb=$("$root/scripts/package" | tail -n1)
check "the package is built as dnivo_<version>_<arch>.deb" \
  test "$(basename "$deb")" = "dnivo_$(sed -n 's/^project(dnivo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")_$(dpkg --print-architecture).deb"

lint=$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EW]: ')
check "lintian: no error or warning" test -z "$lint"
[ -z "$lint" ] || echo "$lint"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
entry="$tmp/usr/share/applications/cz.tesmar.Dnivo.desktop"
said=$(desktop-file-validate "$entry" 2>&1 | grep -vE ': hint: ')
check "the menu entry passes desktop-file-validate" test -z "$said"
[ -z "$said" ] || echo "$said"
check "the menu entry starts dnivo with its icon" grep -qx 'Exec=dnivo' "$entry"
check "the metainfo passes appstreamcli validate" \
  appstreamcli validate --no-net "$tmp/usr/share/metainfo/cz.tesmar.Dnivo.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  icon="$tmp/usr/share/icons/hicolor/${size}x${size}/apps/cz.tesmar.Dnivo.png"
  check "icon $size px drawn at its size" test "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}"
done
check "man page" test -s "$tmp/usr/share/man/man1/dnivo.1.gz"
check "copyright and changelog" test -s "$tmp/usr/share/doc/dnivo/copyright" -a -s "$tmp/usr/share/doc/dnivo/changelog.gz"
check "the program" test -x "$tmp/usr/bin/dnivo"

# The autostart entry is a conffile with the bytes the program writes for /usr/bin/dnivo
# (test_autostart holds the program to the same file).
mkdir "$tmp/control"
dpkg-deb -e "$deb" "$tmp/control"
check "the autostart entry is a conffile" grep -qx /etc/xdg/autostart/DNIVO.desktop "$tmp/control/conffiles"
check "the autostart entry is what the program writes" \
  cmp -s "$tmp/etc/xdg/autostart/DNIVO.desktop" "$root/packaging/DNIVO.desktop"

echo "$FAILURES failed"
[ "$FAILURES" -eq 0 ]
