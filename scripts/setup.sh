#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds Ordalis, then
#   scripts/setup.sh run    starts the desktop program
#   scripts/setup.sh test   checks the house style (clang-format), then runs every test;
#                           with CI=true also the core and CLI tests built with
#                           AddressSanitizer and UndefinedBehaviorSanitizer
#                           (scripts/sanitize.sh; ORDALIS_CI_SANITIZE=OFF leaves
#                           them out), every fuzz harness for a short time under
#                           the same sanitizers (scripts/fuzz.sh), and the Debian
#                           package built and checked by lintian (scripts/package.sh)
#   scripts/setup.sh build  only builds
set -euo pipefail

mode="${1:-build}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORDALIS_BUILD_DIR:-$root/build}"

packages=(
    build-essential cmake ninja-build pkg-config clang-format diffutils
    qt6-base-dev qt6-translations-l10n libgl-dev fonts-wqy-microhei
    libpugixml-dev libssl-dev openssl libcurl4-openssl-dev
    libfreexl-dev libzip-dev libcli11-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    python3 python3-pyftpdlib python3-openssl python3-xlwt
    xvfb xauth imagemagick
    desktop-file-utils appstream librsvg2-bin man-db groff-base dpkg-dev file lintian
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"

case "$mode" in
    run)
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            echo "No display: starting the program on a virtual one (xvfb-run)."
            exec xvfb-run -a "$build/bin/ordalis"
        fi
        exec "$build/bin/ordalis"
        ;;
    test)
        cmake --build "$build" --target format-check
        (
            cd "$build"
            export QT_QPA_PLATFORM=offscreen
            ctest --output-on-failure --parallel "$(nproc)" --timeout 600
        )
        if [ "${CI:-}" = true ]; then
            # Both share one sanitizer build (build-asan/, scripts/deepbuild.sh).
            if [ "${ORDALIS_CI_SANITIZE:-ON}" != OFF ]; then "$root/scripts/sanitize.sh"; fi
            "$root/scripts/fuzz.sh" "${ORDALIS_CI_FUZZ_SECONDS:-20}"
            "$root/scripts/package.sh" "$build"
        fi
        ;;
    build) ;;
    *)
        echo "usage: $0 [run|test|build]" >&2
        exit 2
        ;;
esac
