// driftdeck-preview: draws content to a PNG file. Run it with no arguments for its options.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "engine/system/quality.h"
#include "tools/preview/photographer.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr float LOW_RENDER_SCALE = 0.625f;

bool hasFailed = false;

/// Runs one piece of the job, reporting a mistake and going on.
template <class Work>
void Attempt(Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        LogError(error.what());
        hasFailed = true;
    }
}

/// Adds the names that a file, an entry or a folder stands for.
void Expand(std::string name, std::vector<std::string>& names) {
    if (name.starts_with("content/")) name.erase(0, sizeof "content");
    if (const size_t extension = name.find(".yaml"); extension != name.npos) name.erase(extension, sizeof "yaml");
    if (name.find('#') != name.npos) return names.push_back(name);
    if (const auto files = ListContent(name); !FindContentFile(name + ".yaml") && !files.empty()) {
        for (const std::string& file : files) Attempt([&] { Expand(file, names); });
        return;
    }
    const ContentNode& entries = LoadContent(name)["entries"];
    for (const ContentNode& entry : entries.Items()) names.push_back(name + '#' + entry.Key());
    if (!entries) names.push_back(name);
}

void Run(const preview::Options& options, const fs::path& dataFolder) {
    Display display;
    Engine engine({.name = "Preview",
                   .dataFolder = dataFolder,
                   .extraContent = {options.contentFolders.begin(), options.contentFolders.end()}});
    if (options.low) {
        quality::SetLevel(0);
        screen::SetRenderScale(LOW_RENDER_SCALE);
    }
    std::vector<std::string> names;
    for (const std::string& name : options.names) Attempt([&] { Expand(name, names); });

    preview::Photographer photographer(options, engine, display, names.size());
    for (const std::string& name : names) Attempt([&] { photographer.Shoot(name); });
    if (photographer.Shots().empty()) throw std::runtime_error("there is nothing to draw");
    const int columns = options.columns > 0 ? options.columns : photographer.RowLength();
    if (!preview::ContactSheet(photographer.Shots(), columns).SavePng(options.output)) {
        throw std::runtime_error("cannot write " + options.output);
    }
}

}  // namespace

int main(int argc, char** argv) {
    SetConsoleLogLevel(LogLevel::WARNING);
    const fs::path dataFolder = fs::temp_directory_path() / fmt::format("driftdeck-preview-{}", getpid());
    Attempt([&] { Run(preview::Options::Parse({argv + 1, argv + argc}), dataFolder); });
    std::error_code ignored;
    fs::remove_all(dataFolder, ignored);
    return hasFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
