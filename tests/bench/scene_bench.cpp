/*
 * Times scene work without drawing: frames over many objects whose components are idle or moving,
 * and the copying of a tree of fifty objects. Each benchmark starts from EmptyEngine and builds
 * its scene outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

// Has no OnFrame, so its frames show what objects cost by merely being there, against Drifter,
// which moves its object each frame.
class IdleMarker : public Component {
    Ref<Transform> _partner;
    std::vector<float> _weights{1, 2, 3};

    BOOST_DESCRIBE_CLASS(IdleMarker, (Component), (), (), (_partner, _weights))
};
ENGINE_REGISTER(IdleMarker);

class Drifter : public Component {
    void OnFrame() override { GetTransform().Translate(FORWARD * time::Delta()); }
};

template <class T>
void FrameOf(benchmark::State& state) {
    Engine& game = bench::EmptyEngine();
    SceneObject& group = SceneObject::Create("Group");
    for (int i = 0; i < state.range(0); ++i) SceneObject::Create("Object", group.GetTransform()).AddComponent<T>();
    for (int warmUp = 0; warmUp < 3; ++warmUp) game.Step(bench::FRAME);
    for (auto _ : state) game.Step(bench::FRAME);
}
BENCHMARK(FrameOf<IdleMarker>)->Name("Frame/IdleObjects")->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOf<Drifter>)->Name("Frame/UpdatingComponents")->Arg(1'000)->Unit(benchmark::kMicrosecond);

void InstantiateFiftyObjects(benchmark::State& state) {
    Engine& game = bench::EmptyEngine();
    SceneObject& source = SceneObject::Create("Source");
    source.SetActive(false);
    // Starts at 1 because the source counts too: 49 pieces and their parent make fifty.
    for (int i = 1; i < 50; ++i) SceneObject::Create("Piece", source.GetTransform()).AddComponent<IdleMarker>();
    for (auto _ : state) {
        Destroy(Instantiate(source, {.active = true}));
        // The step between two copies is kept out of the time.
        state.PauseTiming();
        game.Step(bench::FRAME);
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateFiftyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
