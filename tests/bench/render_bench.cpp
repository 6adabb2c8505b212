/*
 * Times whole frames, one engine step plus one draw, of the same crowded scene at a high and a low
 * quality setting. DrawFrame loads and warms up the scene before the timed loop, then keeps its
 * own list of frame times, because a mean alone hides the best and the median frame.
 */
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "engine/assets/assets.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model/model.h"
#include "engine/scene/scene.h"
#include "engine/system/quality.h"

namespace {

using namespace engine;

constexpr int WALKERS = 50;

// Built on the first call, which comes from a benchmark and so after main has made the engine, and
// then shared by both variants.
Display& SharedDisplay() {
    static Display display;
    return display;
}

void AddCrowd() {
    Model& walker = *LoadAsset<Model>("render/models#walker");
    for (int i = 0; i < WALKERS; ++i) {
        SceneObject& object = SceneObject::Create("Walker");
        // Ten walkers to a row, by integer division: number 23 is in column 3 of row 2, so x is 3
        // * 2.2 - 10 = -3.4 and z is 20 + 2 * 4 = 28.
        object.GetTransform().SetLocalPose({i % 10 * 2.2f - 10, -4.5f, 20 + i / 10 * 4}, Euler({0, 150 + i, 0}),
                                           Vec3(1));
        object.AddComponent<ModelRenderer>().Show(walker);
    }
}

/// The sample scene with a jointed crowd, clutter and a HUD: about 60,000 triangles in view at 540 x 960.
void DrawFrame(benchmark::State& state, bool isLow) {
    Engine& game = bench::EmptyEngine();
    Display& display = SharedDisplay();
    LoadScene("RenderSample");
    LoadScene("RenderClutter", LoadMode::ADDITIVE);
    Instantiate(*LoadTemplate("render/hud"));
    AddCrowd();
    quality::SetLevel(isLow ? 0 : 1);
    screen::SetRenderScale(isLow ? 0.625f : 1);
    FindInScene<Light>()->SetCastsShadows(!isLow);
    for (int warmUp = 0; warmUp < 60; ++warmUp) game.Step(bench::FRAME);
    display.Draw();

    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Step(bench::FRAME);
        display.Draw();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(milliseconds);
    state.counters["best_ms"] = milliseconds.front();
    // The upper median for an even count: of four sorted times it takes index 2, the third.
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["triangles"] = display.Stats().sceneTriangles;
    state.counters["draws"] = display.Stats().drawCalls;
    screen::SetRenderScale(1);
}
BENCHMARK_CAPTURE(DrawFrame, High, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(DrawFrame, Low, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
