#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted per .clang-format; prints
# what differs. Run `clang-format -i FILE` to fix a file.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r -n 40 -P "$(nproc)" clang-format --dry-run --Werror
