#!/usr/bin/env bash
# Builds and runs every test. Arguments go to ctest; PRESET=asan runs them under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
preset=${PRESET:-release}
build "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
