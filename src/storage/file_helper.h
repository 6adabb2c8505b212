#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

/// Blocking file operations. Those named Safe answer false on any error; the walkers and DirectoryCopy throw.
namespace FileHelper {

using Path = std::filesystem::path;
using PathAction = std::function<void(const Path&)>;
/// An empty one accepts everything.
using PathMatch = std::function<bool(const Path&)>;
/// May change the list. Answers how many further lines to step over; -1 stays on the same index.
using DForEachLineAction = std::function<int(std::vector<std::string>& lines, int lineIdx)>;
using DDirectoryCopyFilter = std::function<bool(const std::string& filename)>;

std::string AddLocalFileUrlScheme(const std::string& absolutePath);
/// An absolute part starts the path anew.
std::string CombinePaths(const std::vector<std::string>& paths);

// These three log a failure as a warning. The writers replace an existing file, and answer whether they wrote it.
void EnsureContainingDirectoryExists(const Path& filePath);
bool WriteTextFile(const Path& filePath, const std::string& fileContents);
bool WriteTextFile(const Path& filePath, const std::vector<std::string>& fileLines);

// A folder's direct entries are walked in order of name. A missing folder has none.
void ForEachFileInDirectory(const Path& dirPath, const PathAction& action, const PathMatch& match = {});
void ForEachFile(const std::vector<Path>& files, const PathAction& action, const PathMatch& match = {});
void ForEachSubDirectory(const Path& dirPath, const PathAction& action, const PathMatch& match = {});
void ForEachDirectory(const std::vector<Path>& folders, const PathAction& action, const PathMatch& match = {});

/// Walks the lines of a file, then writes them, as the action left them, to `saveFilePath` if one is given.
void ForEachLine(const Path& filePath, const DForEachLineAction& lineAction, const Path& saveFilePath = {});

bool SafeDeleteFile(const Path& file);
bool SafeDeleteDirectory(const Path& dir, bool recursive);
/// Both create the target's folder, and refuse an existing target.
bool SafeCopyFile(const Path& fromFile, const Path& toFile);
bool SafeMoveFile(const Path& fromFile, const Path& toFile);
/// Replaces an existing target. Touches nothing when the source is missing or one folder is or holds the other.
bool SafeMoveDirectory(const Path& fromDir, const Path& toDir);
/// Moves what it can. Sub-folders replace their namesakes; files do not.
void SafeMoveDirectoryContents(const Path& sourceDirName, const Path& destDirName);

/// Overwrites files of the same name.
void DirectoryCopy(const Path& sourceDirName, const Path& destDirName, bool copySubDirs,
                   const DDirectoryCopyFilter& filter = {});

}  // namespace FileHelper
