#!/usr/bin/env bash
# Builds the .deb and checks its dependencies: derived from what the binaries link, plus the
# runtime packages of packaging/debian-packages, and never the package's own libraries.
# Usage: deb_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2

out=$(mktemp -d /tmp/quorvel-deb.XXXXXX)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" \
    || { cat "$out/cpack.log"; fail "cpack"; }
deb=$(ls "$out"/quorvel-office_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6sql6 libqt6printsupport6 \
    libsodium23 libfreexl libminizip libqt6sql6-sqlite libqt6sql6-psql \
    fonts-dejavu-core; do
    grep -qF ", $package" <<<", $depends" || fail "no dependency on $package"
done
! grep -qi quorvel <<<"$depends" || fail "depends on its own libraries"

contents=$(dpkg-deb -c "$deb")
libdir=./usr/lib/$(gcc -print-multiarch)/quorvel-office
for path in ./usr/bin/quorvel-office ./usr/bin/quorvel-office-cli "$libdir/libquorvel_core.so" \
    ./usr/share/applications/quorvel-office.desktop ./usr/share/man/man1/quorvel-office.1.gz \
    ./usr/share/man/man1/quorvel-office-cli.1.gz ./usr/share/doc/quorvel-office/copyright \
    ./usr/share/doc/quorvel-office/changelog.gz; do
    grep -q " $path\$" <<<"$contents" || fail "$path missing from the package"
done

# Private libraries need no ldconfig: no maintainer script or trigger runs it.
control=$out/control
dpkg-deb -e "$deb" "$control"
! grep -rqs ldconfig "$control" || fail "the package runs ldconfig"

# Where lintian is installed, the package has no errors.
if command -v lintian >/dev/null; then
    lintian --no-tag-display-limit "$deb" >"$out/lintian.log" 2>&1 || true
    cat "$out/lintian.log"
    ! grep -q "^E:" "$out/lintian.log" || fail "lintian reports errors"
else
    echo "lintian is not installed: the package's lint is not checked"
fi
