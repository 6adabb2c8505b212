#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "engine/system/preferences.h"

namespace {

using namespace engine::preferences;

/// A store far larger than a finished game's, with as many keys changed as the argument says.
void FlushPreferences(benchmark::State& state) {
    bench::EmptyEngine();
    for (int key = 0; key < 1000; ++key) SetString(std::to_string(key), std::string(40, 'v'));
    Flush();
    int value = 0;
    for (auto _ : state) {
        for (int key = 0; key < state.range(); ++key) SetInt(std::to_string(key), ++value);
        Flush();
    }
    DeleteAll();
}
BENCHMARK(FlushPreferences)->Arg(0)->Arg(10)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
