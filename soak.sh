#!/usr/bin/env bash
# Plays the game for many hours, with interruptions, damaged saves and a monkey. --help lists the trials.
set -euo pipefail
cd "$(dirname "$0")"
if [[ " $* " == *" --help "* || " $* " == *" -h "* ]]; then
    exec python3 tests/soak/soak.py --player build/release/driftdeck-autoplay --sanitized build/asan/driftdeck-autoplay --help
fi
source scripts/setup.sh
build release driftdeck-autoplay
build asan driftdeck-autoplay
exec python3 tests/soak/soak.py --player build/release/driftdeck-autoplay --sanitized build/asan/driftdeck-autoplay "$@"
