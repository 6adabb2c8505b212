#!/usr/bin/env bash
# Builds and runs the benchmarks. Arguments go to Google Benchmark, e.g. --benchmark_filter=Idle.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
build release driftdeck-bench
exec build/release/driftdeck-bench "$@"
