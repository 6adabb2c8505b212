#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy) over src/ and tests/. Arguments go to run-clang-tidy.
# Clang cannot read GCC's precompiled headers, so this configures a tree of its own without them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_missing_packages
cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
run-clang-tidy -p build/tidy -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -quiet "$@" "$(pwd)/(src|tests)/"
