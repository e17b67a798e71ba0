#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tests/fuzz) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time:
#   scripts/fuzz.sh [seconds per harness] [harness name...]
# They share the sanitizer build, build-asan/ (scripts/deepbuild.sh).
# Corpora grow in <build>/corpus/<harness> (seeded from tests/fixtures and the
# delivered data files), anything found lands in <build>/artifacts. Exits 1
# when a harness crashed, leaked, hit a sanitizer report or timed out.
# The random seed is fixed (ORDALIS_FUZZ_SEED, default 1) so a run that fails can be
# repeated; pick another seed to explore further by hand.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true

source "$root/scripts/deepbuild.sh"
build="$deep_build"
cmake --build "$build" --target ordalis_fuzzers

harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
    for program in "$build"/fuzz/fuzz_*; do harnesses+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

# Seeds: the files each reader is made for, from the fixtures and the data set.
seeds="$build/seeds"
rm -rf "$seeds"
/usr/bin/python3 "$root/tests/fuzz/makeseeds.py" "$root" "$seeds"

mkdir -p "$build/artifacts"
failed=()
summary=()
for name in "${harnesses[@]}"; do
    program="$build/fuzz/fuzz_$name"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    log="$build/artifacts/$name.log"
    echo "== fuzz_$name: ${seconds} s"
    status=0
    nice -n 10 "$program" -seed="${ORDALIS_FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
        "$corpus" "$seeds/$name" >"$log" 2>&1 || status=$?
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    summary+=("$(printf '%-24s %10s executions' "fuzz_$name" "$runs")")
    if ((status != 0)); then
        failed+=("$name")
        echo "fuzz_$name FAILED (status $status); log: $log" >&2
        grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -20 >&2 || true
    fi
done
printf '%s\n' "${summary[@]}"
if ((${#failed[@]})); then
    echo "Failed: ${failed[*]}" >&2
    exit 1
fi
