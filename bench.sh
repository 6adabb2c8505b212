#!/usr/bin/env bash
# Builds the game and measures it: the simulation headless, frames drawn on the software rasteriser, and start-up.
# Each figure is printed beside its target. "--engine" measures the engine's pieces on fixture scenes instead; the
# arguments after it go to Google Benchmark, e.g. --engine --benchmark_filter=Idle.
set -euo pipefail
shopt -s lastpipe  # so that `... | record` fills the table of this shell
cd "$(dirname "$0")"
source scripts/setup.sh

if [[ ${1:-} == --engine ]]; then
    build release driftdeck-bench
    exec build/release/driftdeck-bench "${@:2}"
fi
for target in driftdeck-autoplay driftdeck-game-bench; do build release "$target" >/dev/null; done

# name, unit, target: each figure must come out at or below its target.
targets=(
    play_median_ms ms 0.3 play_p99_ms ms 2 play_peak_rss_mb MB 100
    sim_50_zombies_median_ms ms 1 sim_50_zombies_p99_ms ms - sim_100_zombies_median_ms ms - sim_100_zombies_p99_ms ms -
    sim_twice_the_zombies_ratio x 2.2 sim_peak_rss_mb MB 100
    drawn_high_median_ms ms 16.7 drawn_high_worst_ms ms 50 drawn_high_draw_calls "" 150 drawn_high_triangles "" -
    drawn_low_median_ms ms - drawn_low_worst_ms ms 50 drawn_low_draw_calls "" 150 drawn_low_triangles "" -
    drawn_low_to_high_ratio x 0.6
    startup_first_frame_s s 0.4 startup_game_scene_s s 1 startup_in_control_s s - level_change_s s 0.25
    home_start_s s - home_drawn_median_ms ms 16.7 home_drawn_worst_ms ms 50 home_peak_rss_mb MB -
)

log=build/release/bench.log
: >"$log"
declare -A figures
record() {
    local name value
    while read -r name value; do figures[$name]=$value; done
}

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# Ordinary play: the automatic player through its first two levels, from a new game.
build/release/driftdeck-autoplay --seed 1 --levels 2 2>>"$log" | tail -1 | python3 -c '
import json, sys
report = json.load(sys.stdin)
for figure, key in ("median_ms", "frame_ms_median"), ("p99_ms", "frame_ms_p99"), ("peak_rss_mb", "peak_rss_mb"):
    print("play_" + figure, report[key])' | record
build/release/driftdeck-game-bench sim 2>>"$log" | record
export SDL_VIDEODRIVER=offscreen GALLIUM_DRIVER=llvmpipe
build/release/driftdeck-game-bench drawn 2>>"$log" | record
build/release/driftdeck-game-bench drawn --low-fidelity 2>>"$log" | record
build/release/driftdeck-game-bench startup 2>>"$log" | record
# A long-time player's home: a thousand survivors, most of them in the town hall.
build/release/driftdeck-game-bench home 2>>"$log" | record
figures[drawn_low_to_high_ratio]=$(awk "BEGIN { print ${figures[drawn_low_median_ms]} / ${figures[drawn_high_median_ms]} }")
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

for ((i = 0; i < ${#targets[@]}; i += 3)); do
    name=${targets[i]} unit=${targets[i + 1]} target=${targets[i + 2]}
    value=${figures[$name]:-none}
    verdict=""
    if [[ $target != - ]]; then
        verdict=$(awk "BEGIN { print (\"$value\" != \"none\" && $value <= $target) ? \"ok\" : \"SHORT of $target\" }")
    fi
    printf '%-30s %10.3f %-3s %s\n' "$name" "${value/none/nan}" "$unit" "$verdict"
done
echo "The game's log: $log"
