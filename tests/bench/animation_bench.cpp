/*
 * Times whole engine frames under two loads: characters that blend animation clips, and objects on
 * endless jump tweens. Each benchmark fills an empty scene with as many objects as its argument
 * says, outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

/// Between walking and running, where two clips are mixed.
constexpr float BLENDED_SPEED = 2;

void AnimatedCharacters(benchmark::State& state) {
    Engine& game = bench::EmptyEngine();
    const Ref<SceneObject> model = LoadTemplate("templates/characters/helper_model");
    for (int i = 0; i < state.range(0); ++i) {
        Instantiate(*model)->GetComponent<Animator>()->SetFloat(ParameterHash("MoveSpeed"), BLENDED_SPEED);
    }
    for (auto _ : state) game.Step(bench::FRAME);
}
BENCHMARK(AnimatedCharacters)->Name("Frame/AnimatedCharacters")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void RunningTweens(benchmark::State& state) {
    Engine& game = bench::EmptyEngine();
    for (int i = 0; i < state.range(0); ++i) {
        // Looping forever keeps the load constant however many frames the library chooses to run;
        // tweens that ended would make the later ones cheaper.
        tween::Jump(SceneObject::Create("Coin").GetTransform(), FORWARD, 2, 1, 1).SetLoops(Tween::FOREVER);
    }
    for (auto _ : state) game.Step(bench::FRAME);
}
BENCHMARK(RunningTweens)->Name("Frame/Tweens")->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
