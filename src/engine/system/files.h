#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Blocking file operations. All but the two existence tests throw std::filesystem::filesystem_error on failure.
namespace engine::files {

using Path = std::filesystem::path;

bool FileExists(const Path& file);
bool FolderExists(const Path& folder);

std::string ReadBytes(const Path& file);
/// The content without a leading byte-order mark.
std::string ReadText(const Path& file);
std::vector<std::string> ReadLines(const Path& file);

/// Replaces the file. Its folder must exist.
void Write(const Path& file, std::string_view content);
/// Replaces the file, ending every line with a line feed.
void WriteLines(const Path& file, const std::vector<std::string>& lines);
void Append(const Path& file, std::string_view content);

/// Fails on an existing target unless `overwrite` is set.
void Copy(const Path& from, const Path& to, bool overwrite = false);
/// Fails on an existing target.
void Move(const Path& from, const Path& to);
/// A missing file counts as deleted; a folder is refused.
void Delete(const Path& file);

/// Creates every missing level.
void CreateFolder(const Path& folder);
/// Fails on an existing target.
void MoveFolder(const Path& from, const Path& to);
/// Fails on a missing folder, and on one with content unless `withContent` is set.
void DeleteFolder(const Path& folder, bool withContent);

/// The direct entries of a folder, sorted by name.
std::vector<Path> ListFiles(const Path& folder);
std::vector<Path> ListFolders(const Path& folder);

}  // namespace engine::files
