#include "engine/system/paths.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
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

/// Beside the program, as in the build tree, whose content folder leads to the source tree's; else where it was
/// installed. An install reads only what was installed: its folder, found or not, is what a missing file is looked
/// for in, so that a damaged install says so.
fs::path FindFolder(const fs::path& name) {
    const fs::path program = Take(SDL_GetBasePath());
    std::error_code ignored;
    if (fs::is_directory(program / name, ignored)) return (program / name).lexically_normal();
    return (program / INSTALLED_DATA_FROM_PROGRAM / name).lexically_normal();
}

}  // namespace

const fs::path& Content() {
    static const fs::path folder = FindFolder("content");
    return folder;
}

const fs::path& Generated() {
    static const fs::path folder = FindFolder("generated");
    return folder;
}

const std::vector<fs::path>& ContentFolders() {
    return contentFolders;
}

const fs::path& Data() {
    return dataFolder;
}

void Configure(fs::path data, std::vector<fs::path> extraContent) {
    // The preference store makes it, private to the player, or says why it cannot.
    dataFolder = std::move(data);
    contentFolders = std::move(extraContent);
    contentFolders.push_back(Content());
    contentFolders.push_back(Generated());
}

fs::path UserData(const std::string& applicationName) {
    // An empty or relative XDG_DATA_HOME is to be ignored, or the saves would land in whatever folder the game was
    // started from.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / applicationName;
    }
    // The same holds for HOME. A game started with no HOME, as by a service, still saves in the player's own home,
    // which is looked up only then: the lookup may ask a directory server, and wait on it.
    const char* home = std::getenv("HOME");
    if (!home || !fs::path(home).is_absolute()) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir && fs::path(user->pw_dir).is_absolute() ? user->pw_dir : nullptr;
    }
    if (!home) throw std::runtime_error("There is no folder to save in: HOME is not set to an absolute path.");
    return fs::path(home) / ".local/share" / applicationName;
}

}  // namespace engine::paths
