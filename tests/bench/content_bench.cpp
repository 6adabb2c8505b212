#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "bench/bench_engine.h"
#include "engine/assets/assets.h"
#include "engine/assets/content_text.h"
#include "engine/math/color.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

/// A file of one map of so many keys, read and each key looked up: the time grows with the keys, not with their
/// square, as it did while each was looked for among all the others.
void MapOfKeys(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < count; ++i) text += fmt::format("key{}: {}\n", i, i);
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(fmt::format("key{}", i));
    for (auto _ : state) {
        const ContentNode map = ParseContentText(text, "keys.yaml");
        for (const std::string& key : keys) benchmark::DoNotOptimize(&map[key]);
    }
    state.SetComplexityN(count);
}
BENCHMARK(MapOfKeys)
    ->Name("Load/MapOfKeys")
    ->Arg(20'000)
    ->Arg(160'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

struct BenchPaint : Asset {
    Color color;
};
BOOST_DESCRIBE_STRUCT(BenchPaint, (), (color))
ENGINE_REGISTER(BenchPaint);

struct BenchPaintBox : Component {
    std::vector<Ref<BenchPaint>> _paints;
    BOOST_DESCRIBE_CLASS(BenchPaintBox, (Component), (), (), (_paints))
};
ENGINE_REGISTER(BenchPaintBox);

/// An object whose component holds so many paints, each written in place on a line of its own, built from a file read
/// anew: each is found among those written at the same place, not among all the others.
void AssetsWrittenInPlace(benchmark::State& state) {
    bench::EmptyEngine();
    const auto count = static_cast<int>(state.range(0));
    std::string text = "components:\n  BenchPaintBox:\n    paints:\n";
    for (int i = 0; i < count; ++i) text += fmt::format("      - {{color: ['#ff0000', {}]}}\n", i % 2);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string name = fmt::format("paints{}_{}", count, run++);
        bench::WriteContent(name, text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadTemplate(name));
    }
    state.SetComplexityN(count);
}
BENCHMARK(AssetsWrittenInPlace)
    ->Name("Load/AssetsWrittenInPlace")
    ->Arg(5'000)
    ->Arg(40'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
