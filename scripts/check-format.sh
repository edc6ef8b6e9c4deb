#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format; lists the files that
# differ and fails when there is one. Run `clang-format -i FILE` to mend one.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
