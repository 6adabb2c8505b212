#pragma once

#include <filesystem>
#include <vector>

namespace engine::paths {

/// The game's content: beside the program, as in the build tree, or else where it was installed.
const std::filesystem::path& Content();
/// What the build made from the content, such as rendered sounds.
const std::filesystem::path& Generated();
/// Where content is looked for, first match first: the configured extra folders, Content and Generated.
const std::vector<std::filesystem::path>& ContentFolders();
/// The player's own folder, for saves and logs.
const std::filesystem::path& Data();

/// Called by the engine as it starts.
void Configure(std::filesystem::path data, std::vector<std::filesystem::path> extraContent);
/// The folder for an application of that name in the user's data folder: XDG_DATA_HOME when that is an absolute
/// path, else ~/.local/share, where ~ is HOME when that is an absolute path, else the home of the user's account.
std::filesystem::path UserData(const std::string& applicationName);

}  // namespace engine::paths
