/*
 * Runs the registered benchmarks against one engine, which main builds and EmptyEngine lends out
 * after clearing its scene. That engine lives only in main's inner block, so EmptyEngine must be
 * called from a running benchmark. The same holds for WriteContent, whose folder is chosen in
 * main.
 */
#include <unistd.h>

#include <fstream>

#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/system/paths.h"

namespace {

engine::Engine* sharedEngine = nullptr;
/// Where WriteContent puts its files.
std::filesystem::path writtenContent;

}  // namespace

engine::Engine& bench::EmptyEngine() {
    for (const auto root : engine::RootObjects()) engine::Destroy(root);
    sharedEngine->Step(FRAME);
    return *sharedEngine;
}

void bench::WriteContent(const std::string& name, const std::string& yaml) {
    const std::filesystem::path file = writtenContent / (name + ".yaml");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << yaml;
}

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // Takes the flags it knows out of argv, so whatever is left can be reported as unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;

    // The process id keeps two runs at once out of each other's files.
    const fs::path data = fs::temp_directory_path() / fmt::format("driftdeck-bench-{}", getpid());
    writtenContent = data / "content";
    fs::create_directories(writtenContent);
    engine::SetConsoleLogLevel(engine::LogLevel::WARNING);
    {
        // Ends with the inner block, before remove_all deletes the folder it was given.
        engine::Engine shared(
            {.name = "Bench",
             .dataFolder = data,
             .extraContent = {fs::canonical(engine::paths::Content()).parent_path() / "tests/fixtures",
                              writtenContent}});
        sharedEngine = &shared;
        benchmark::RunSpecifiedBenchmarks();
    }
    fs::remove_all(data);
}
