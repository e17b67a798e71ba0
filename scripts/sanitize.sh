#!/usr/bin/env bash
# Builds the core and command-line tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (no desktop program) in their own build folder,
# build-asan/ (scripts/deepbuild.sh), and runs them; any sanitizer report
# fails the run:
#   scripts/sanitize.sh [ctest arguments...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deepbuild.sh"
# The test programs only (with the programs they run): not the build-time tools.
mapfile -t targets < <(ninja -C "$deep_build" -t targets all | sed -n 's/^\(test_[a-z_]*\): .*/\1/p' | sort -u)
cmake --build "$deep_build" --target "${targets[@]}"

cd "$deep_build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900 "$@"
