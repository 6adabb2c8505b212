/*
 * Wraps the engine's file calls with one policy for errors. Succeeds turns a filesystem error into
 * false for the Safe functions and the writers, while the walkers, ForEachLine and DirectoryCopy
 * let it through. Functions that write to a target create its folder first. Moving and copying
 * folders compare resolved paths, so that a folder is not moved or copied into itself without end.
 */
#include "storage/file_helper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/system/files.h"

namespace FileHelper {
namespace {

namespace files = engine::files;

// Catches filesystem errors only; other exceptions, such as one for lack of memory, still reach
// the caller.
template <class Operation>
bool Succeeds(const Operation& operation) {
    try {
        operation();
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

void CreateFolderOf(const Path& path) {
    // A bare file name has no parent, and there is then no folder to create.
    if (path.has_parent_path()) files::CreateFolder(path.parent_path());
}

template <class Write>
bool WriteOrWarn(const Path& filePath, const Write& write) {
    // A failure here only logs a warning. The write is tried all the same, and it alone decides
    // the answer.
    EnsureContainingDirectoryExists(filePath);
    if (Succeeds(write)) return true;
    engine::LogWarning("[FileHelper] WriteTextFile: Failed to write file:{}", filePath.string());
    return false;
}

std::vector<std::string> ReadLinesOrLog(const Path& filePath) {
    try {
        return files::ReadLines(filePath);
    } catch (const std::filesystem::filesystem_error&) {
        engine::LogError("Failed to read file: {}", filePath.string());
        // Rethrows the same exception, so the log entry does not hide the failure from the caller.
        throw;
    }
}

/// Absolute, with links and dots resolved and no separator at the end.
Path Resolved(const Path& folder) {
    // The weak form accepts a path whose last parts do not exist yet, as with the target of a move
    // or copy.
    const Path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(folder));
    // A separator at the end leaves an empty file name, so "/a/b/" becomes "/a/b" and compares
    // equal to it.
    return resolved.has_filename() ? resolved : resolved.parent_path();
}

// Compares part by part, not as text: "/a/b" holds "/a/b/c" but not "/a/bc". Equal folders count
// as holding each other.
bool IsOrHolds(const Path& outer, const Path& inner) {
    const Path outerPath = Resolved(outer);
    const Path innerPath = Resolved(inner);
    return std::mismatch(outerPath.begin(), outerPath.end(), innerPath.begin(), innerPath.end()).first ==
           outerPath.end();
}

/// `copyRoot` is never copied itself, or a copy made inside its source would go on for ever.
void CopyTree(const Path& source, const Path& dest, const Path& copyRoot, bool copySubDirs,
              const DDirectoryCopyFilter& filter) {
    // Created before any filtering, so a folder appears in the copy even if none of its files
    // pass.
    files::CreateFolder(dest);
    for (const Path& file : files::ListFiles(source)) {
        // The filter sees file names without their folder, and is not asked about sub-folders.
        if (!filter || filter(file.filename().string())) files::Copy(file, dest / file.filename(), true);
    }
    if (!copySubDirs) return;
    for (const Path& folder : files::ListFolders(source)) {
        // When "/a" is copied to "/a/b", the new "b" shows up among the folders of "/a", and this
        // check skips it. Both sides must be resolved for that to work.
        if (Resolved(folder) != copyRoot) CopyTree(folder, dest / folder.filename(), copyRoot, true, filter);
    }
}

}  // namespace

std::string AddLocalFileUrlScheme(const std::string& absolutePath) {
    // The URL needs three slashes before the path: "/x/y.txt" brings one of them itself,
    // "C:/y.txt" brings none. Nothing is escaped.
    return (absolutePath.starts_with('/') ? "file://" : "file:///") + absolutePath;
}

std::string CombinePaths(const std::vector<std::string>& paths) {
    Path combined;
    for (const std::string& part : paths) {
        // Appending an empty part would add a separator at the end, so "a" and "" would give "a/"
        // instead of "a".
        if (!part.empty()) combined /= part;
    }
    return combined.string();
}

void EnsureContainingDirectoryExists(const Path& filePath) {
    if (Succeeds([&] { CreateFolderOf(filePath); })) return;
    engine::LogWarning("[FileHelper] EnsureDirectoryExists: Failed to create directory: {}",
                       filePath.parent_path().string());
}

bool WriteTextFile(const Path& filePath, const std::string& fileContents) {
    return WriteOrWarn(filePath, [&] { files::Write(filePath, fileContents); });
}

bool WriteTextFile(const Path& filePath, const std::vector<std::string>& fileLines) {
    return WriteOrWarn(filePath, [&] { files::WriteLines(filePath, fileLines); });
}

void ForEachFileInDirectory(const Path& dirPath, const PathAction& action, const PathMatch& match) {
    // The list is complete before the first action runs, so an action may delete or add files
    // without disturbing the walk.
    if (files::FolderExists(dirPath)) ForEachFile(files::ListFiles(dirPath), action, match);
}

void ForEachFile(const std::vector<Path>& files, const PathAction& action, const PathMatch& match) {
    for (const Path& file : files) {
        if (!match || match(file)) action(file);
    }
}

void ForEachSubDirectory(const Path& dirPath, const PathAction& action, const PathMatch& match) {
    if (files::FolderExists(dirPath)) ForEachDirectory(files::ListFolders(dirPath), action, match);
}

void ForEachDirectory(const std::vector<Path>& folders, const PathAction& action, const PathMatch& match) {
    ForEachFile(folders, action, match);
}

void ForEachLine(const Path& filePath, const DForEachLineAction& lineAction, const Path& saveFilePath) {
    std::vector<std::string> lines = ReadLinesOrLog(filePath);
    // The size is read again on each round, because the action may add or remove lines. From index
    // 3, an answer of 0 goes to 4 and 2 goes to 6; -1 stays at 3, which suits an action that has
    // just removed that line. An action that keeps answering -1 without removing lines never ends
    // the loop. With no action the lines pass unchanged.
    for (int index = 0; lineAction && index < std::ssize(lines);) index += lineAction(lines, index) + 1;
    if (saveFilePath.empty()) return;
    // Throws on failure, unlike EnsureContainingDirectoryExists. The lines are all in memory by
    // now, so the save path may be the file that was read.
    CreateFolderOf(saveFilePath);
    files::WriteLines(saveFilePath, lines);
}

bool SafeDeleteFile(const Path& file) {
    return Succeeds([&] { files::Delete(file); });
}

bool SafeDeleteDirectory(const Path& dir, bool recursive) {
    return Succeeds([&] { files::DeleteFolder(dir, recursive); });
}

bool SafeCopyFile(const Path& fromFile, const Path& toFile) {
    return Succeeds([&] {
        // A folder made here stays even if the copy then fails.
        CreateFolderOf(toFile);
        files::Copy(fromFile, toFile);
    });
}

bool SafeMoveFile(const Path& fromFile, const Path& toFile) {
    return Succeeds([&] {
        CreateFolderOf(toFile);
        files::Move(fromFile, toFile);
    });
}

bool SafeMoveDirectory(const Path& fromDir, const Path& toDir) {
    try {
        // The target is deleted first, so be sure that this neither takes the source with it nor is for nothing.
        if (!files::FolderExists(fromDir) || IsOrHolds(fromDir, toDir) || IsOrHolds(toDir, fromDir)) return false;
        // Creating and then deleting the target leaves its parent folders in place and its own
        // name free for the move.
        files::CreateFolder(toDir);
        files::DeleteFolder(toDir, true);
        files::MoveFolder(fromDir, toDir);
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

void SafeMoveDirectoryContents(const Path& sourceDirName, const Path& destDirName) {
    if (!files::FolderExists(sourceDirName)) return;
    Succeeds([&] {
        files::CreateFolder(destDirName);
        // Results are ignored on purpose of the loop: one entry that cannot be moved does not stop
        // the rest. If the target lies inside the source, SafeMoveDirectory refuses to move that
        // folder into itself, and it stays.
        for (const Path& file : files::ListFiles(sourceDirName)) SafeMoveFile(file, destDirName / file.filename());
        for (const Path& folder : files::ListFolders(sourceDirName)) {
            SafeMoveDirectory(folder, destDirName / folder.filename());
        }
    });
}

void DirectoryCopy(const Path& sourceDirName, const Path& destDirName, bool copySubDirs,
                   const DDirectoryCopyFilter& filter) {
    if (!files::FolderExists(sourceDirName)) return;
    // The target is resolved once here and handed down unchanged through the recursion.
    CopyTree(sourceDirName, destDirName, Resolved(destDirName), copySubDirs, filter);
}

}  // namespace FileHelper
