#include "engine/system/paths.h"

#include <SDL.h>

#include <stdexcept>

namespace engine::paths {
namespace {

namespace fs = std::filesystem;

fs::path dataFolder;
std::vector<fs::path> contentFolders;

/// Takes over a path that SDL allocated.
fs::path Take(char* text) {
    fs::path path = text ? text : "";
    SDL_free(text);
    return path;
}

fs::path FindFolder(const fs::path& name, const fs::path& fallback) {
    const fs::path program = Take(SDL_GetBasePath());
    for (const fs::path& candidate : {program / name, program / INSTALLED_DATA_FROM_PROGRAM / name}) {
        std::error_code ignored;
        if (fs::is_directory(candidate, ignored)) return candidate.lexically_normal();
    }
    return fallback;
}

}  // namespace

const fs::path& Content() {
    static const fs::path folder = FindFolder("content", SOURCE_CONTENT_FOLDER);
    return folder;
}

const fs::path& Generated() {
    static const fs::path folder = FindFolder("generated", Content().parent_path() / "generated");
    return folder;
}

const std::vector<fs::path>& ContentFolders() {
    return contentFolders;
}

const fs::path& Data() {
    return dataFolder;
}

void Configure(fs::path data, std::vector<fs::path> extraContent) {
    dataFolder = std::move(data);
    std::error_code reportedByTheFirstWrite;
    fs::create_directories(dataFolder, reportedByTheFirstWrite);
    contentFolders = std::move(extraContent);
    contentFolders.push_back(Content());
    contentFolders.push_back(Generated());
}

fs::path UserData(const std::string& applicationName) {
    const fs::path folder = Take(SDL_GetPrefPath("", applicationName.c_str()));
    if (folder.empty()) throw std::runtime_error(std::string("There is no folder to save in: ") + SDL_GetError());
    return folder.parent_path();
}

}  // namespace engine::paths
