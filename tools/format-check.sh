#!/bin/sh
# Fails when a tracked C++ file differs from what .clang-format makes of it.
# tools/format-check.sh --fix formats them in place instead. Either way it then
# fails when a file call is made outside platform/.
set -e
cd "$(dirname "$0")/.."
if [ "$1" = "--fix" ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
else
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
fi
tools/file-calls-check.sh
