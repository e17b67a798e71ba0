# Sourced by scripts/sanitize.sh and scripts/fuzz.sh, which share one build:
# clang with AddressSanitizer and UndefinedBehaviorSanitizer, the core and CLI
# tests and the libFuzzer harnesses, no desktop program and no benchmarks.
# Sets deep_build to its folder (ORDALIS_DEEP_BUILD_DIR, default build-asan/).
deep_build="${ORDALIS_DEEP_BUILD_DIR:-$root/build-asan}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$deep_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DORDALIS_FUZZ=ON -DORDALIS_BUILD_TESTS=ON -DORDALIS_BUILD_GUI=OFF -DORDALIS_BUILD_BENCH=OFF >/dev/null
