#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, shows what it holds
# and what it depends on, checks the parts an installation needs and runs
# lintian on it (an error fails; the warnings kept are listed in the README).
#   scripts/package.sh [BUILD_DIR]     (default: build/, or ORDALIS_BUILD_DIR)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${ORDALIS_BUILD_DIR:-$root/build}}"

rm -f "$build"/package/ordalis_*.deb
cmake --build "$build" --target package
debs=("$build"/package/ordalis_*.deb)
deb="${debs[0]}"
echo "== $deb"
dpkg-deb --info "$deb"
contents="$(dpkg-deb --contents "$deb")"
echo "$contents"

missing=0
for path in ./usr/bin/ordalis ./usr/bin/ordalis-cli ./usr/libexec/ordalis/ordalis-xls-reader \
    ./usr/share/ordalis/resource/Autop/Image/PhoneConfig.xml \
    ./usr/share/applications/org.ordalis.Ordalis.desktop \
    ./usr/share/metainfo/org.ordalis.Ordalis.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.ordalis.Ordalis.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.ordalis.Ordalis.png \
    ./usr/share/man/man1/ordalis.1.gz ./usr/share/man/man1/ordalis-cli.1.gz \
    ./usr/share/bash-completion/completions/ordalis-cli \
    ./usr/share/doc/ordalis/copyright ./usr/share/doc/ordalis/changelog.gz; do
    if ! grep -q " $path\$" <<<"$contents"; then
        echo "missing from the package: $path" >&2
        missing=1
    fi
done
# The dependencies come from the libraries the programs link.
depends="$(dpkg-deb --field "$deb" Depends)"
for library in libqt6widgets6 libcurl4 libfreexl1 libssl3 qt6-qpa-plugins; do
    if ! grep -q "\b$library\b" <<<"$depends"; then
        echo "the package does not depend on $library: $depends" >&2
        missing=1
    fi
done
((missing == 0))

echo "== ordalis-cli of the unpacked package, run by a user with an empty home"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked/root"
mkdir "$unpacked/home"
as_user=(env -u ORDALIS_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$unpacked/home")
"${as_user[@]}" "$unpacked/root/usr/bin/ordalis-cli" --version
"${as_user[@]}" "$unpacked/root/usr/bin/ordalis-cli" models >"$unpacked/models"
echo "$(wc -l <"$unpacked/models") models"

echo "== lintian"
lintian --fail-on error --display-info "$deb"
