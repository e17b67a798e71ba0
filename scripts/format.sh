#!/usr/bin/env bash
# House style over every C++ file of the project (the files git tracks):
#   scripts/format.sh         rewrites them with clang-format
#   scripts/format.sh check   changes nothing; status 1 and the differences when a file is off
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
clang_format="${CLANG_FORMAT:-clang-format}"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
    # An unpacked source tree without git: the same folders by hand.
    mapfile -d '' files < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi
if ((${#files[@]} == 0)); then
    echo "format: no C++ files found" >&2
    exit 1
fi

case "${1:-fix}" in
    fix) exec "$clang_format" -i -- "${files[@]}" ;;
    check)
        "$clang_format" --dry-run --Werror -- "${files[@]}"
        echo "format: ${#files[@]} files follow .clang-format"
        ;;
    *)
        echo "usage: $0 [check]" >&2
        exit 2
        ;;
esac
