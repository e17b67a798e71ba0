#!/usr/bin/env bash
# Builds the core and command-line tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (no desktop program) in their own build folder
# and runs them; any sanitizer report fails the run:
#   scripts/sanitize.sh [ctest arguments...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORDALIS_SANITIZE_BUILD_DIR:-$root/build-asan}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DORDALIS_SANITIZE=ON -DORDALIS_BUILD_GUI=OFF -DORDALIS_BUILD_BENCH=OFF >/dev/null
# The test programs only (with the programs they run): not the build-time tools.
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\(test_[a-z_]*\): .*/\1/p' | sort -u)
cmake --build "$build" --target "${targets[@]}"

cd "$build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900 "$@"
