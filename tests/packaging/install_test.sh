#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and runs the installed programs from there:
# they must find their libraries and built-in resources in the installation, not the build.
# Usage: install_test.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3

root=$(mktemp -d /tmp/quorvel-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null
bin=$root/usr/bin
share=$root/usr/share

for program in quorvel-office quorvel-office-cli; do
    [[ -x $bin/$program ]] || fail "$program not installed"
    outside=$(ldd "$bin/$program" | grep -F libquorvel_ | grep -vF "$root/" || true)
    [[ -z $outside ]] || fail "$program loads module libraries from outside the installation: $outside"
    # The desktop program answers before it needs a display.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$program" --version \
        | grep -qx "$program (Quorvel POS Office) $version" || fail "$program --version"
done

"$bin/quorvel-office-cli" --help | grep -q "^Usage: quorvel-office-cli COMMAND" || fail "--help"
# The desktop program prints its options without a display and makes no program folder.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$root/nohome" "$bin/quorvel-office" --help \
    | grep -q "^Usage: quorvel-office" || fail "quorvel-office --help"
[[ ! -e $root/nohome ]] || fail "quorvel-office --help made a folder"
home=$root/store
printf 'SECRET\n' | "$bin/quorvel-office-cli" init --home "$home" --demo --items 20 \
    --admin-password-stdin >"$root/init.log" || { cat "$root/init.log"; fail "init --demo"; }
[[ -f $home/Aliases.ini ]] || fail "init made no alias registry"
# A listing needs the built-in layouts.
"$bin/quorvel-office-cli" report "Stock" --format csv --out "$root/stock.csv" --home "$home" \
    >/dev/null || fail "report Stock"
(( $(wc -l <"$root/stock.csv") > 20 )) || fail "the stock listing lacks the 20 demo items"

desktop-file-validate "$share/applications/quorvel-office.desktop" || fail "desktop entry"
[[ -f $share/icons/hicolor/scalable/apps/quorvel-office.svg ]] || fail "scalable icon"
for size in 16 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/quorvel-office.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon $icon"
done

for page in quorvel-office quorvel-office-cli; do
    man_page=$share/man/man1/$page.1.gz
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >"$root/man.txt") \
        || fail "man -l $page: $warnings"
    [[ -z $warnings ]] || fail "man -l $page warns: $warnings"
    tr -s " " <"$root/man.txt" | grep -q "^ *$page - " || fail "man page $page"
    grep -q "Quorvel POS Office $version" "$root/man.txt" || fail "man page $page version"
done
tr -s " " <"$root/man.txt" | grep -q "quorvel-office-cli - set up a Quorvel POS Office store" \
    || fail "man page quorvel-office-cli"
[[ -f $share/doc/quorvel-office/copyright ]] || fail "copyright file"

bash -n "$share/bash-completion/completions/quorvel-office-cli" || fail "bash completion"
echo "installed and ran from $root"
