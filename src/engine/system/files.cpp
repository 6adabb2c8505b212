/*
 * Does blocking file and folder work through C stdio and std::filesystem, and reports failure by
 * throwing filesystem_error, raised by the library or by Fail. Reads go through ReadBytes and
 * writes through WriteInMode, while the two moves share MoveEntry and the two listings share List.
 * Nothing is kept between calls.
 */
#include "engine/system/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "engine/text/string_helpers.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

[[noreturn]] void Fail(const char* what, const Path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

void WriteInMode(const Path& path, std::string_view content, const char* mode) {
    const File file(std::fopen(path.c_str(), mode));
    if (!file) Fail("cannot open", path, errno);
    // The open alone has already emptied or created the file in "wb" mode; fwrite returns 0 for a
    // size of 0, which the next test would take for a failure.
    if (content.empty()) return;
    // Flushed here because the deleter drops the result of fclose, so a full disk would otherwise
    // go unnoticed.
    if (std::fwrite(content.data(), content.size(), 1, file.get()) != 1 || std::fflush(file.get()) != 0) {
        Fail("cannot write", path, errno);
    }
}

void MoveEntry(const Path& from, const Path& to) {
    // A rename would silently replace an existing file. symlink_status does not follow links, so
    // even a dangling link counts as taken.
    if (fs::exists(fs::symlink_status(to))) Fail("cannot move", to, EEXIST);
    std::error_code error;
    fs::rename(from, to, error);
    // A rename cannot cross file systems, so the entry is copied; a failed copy throws before the
    // source is removed.
    if (error == std::errc::cross_device_link) {
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::remove_all(from);
    } else if (error) {
        Fail("cannot move", from, error.value());
    }
}

std::vector<Path> List(const Path& folder, bool (*isWanted)(const Path&)) {
    std::vector<Path> paths;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (isWanted(entry.path())) paths.push_back(entry.path());
    }
    // directory_iterator gives entries in no particular order.
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

bool FileExists(const Path& file) {
    // An entry that cannot be examined counts as absent instead of throwing.
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

bool FolderExists(const Path& folder) {
    std::error_code ignored;
    return fs::is_directory(folder, ignored);
}

std::string ReadBytes(const Path& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) Fail("cannot open", path, errno);
    std::string content;
    char buffer[BUFSIZ];
    while (const size_t count = std::fread(buffer, 1, sizeof buffer, file.get())) content.append(buffer, count);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(file.get())) Fail("cannot read", path, errno);
    return content;
}

std::string ReadText(const Path& file) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    std::string text = ReadBytes(file);
    if (text.starts_with(BYTE_ORDER_MARK)) text.erase(0, BYTE_ORDER_MARK.size());
    return text;
}

std::vector<std::string> ReadLines(const Path& file) {
    return SplitLines(ReadText(file));
}

void Write(const Path& file, std::string_view content) {
    WriteInMode(file, content, "wb");
}

void WriteLines(const Path& file, const std::vector<std::string>& lines) {
    // {"a", "b"} becomes "a\nb\n"; no lines give an empty file, but one empty line gives "\n".
    Write(file, lines.empty() ? "" : Join(lines, "\n") + "\n");
}

void Append(const Path& file, std::string_view content) {
    WriteInMode(file, content, "ab");
}

void Copy(const Path& from, const Path& to, bool overwrite) {
    fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

void Move(const Path& from, const Path& to) {
    if (!FileExists(from)) Fail("cannot move", from, ENOENT);
    MoveEntry(from, to);
}

void Delete(const Path& file) {
    // fs::remove would take an empty folder too.
    if (FolderExists(file)) Fail("cannot delete", file, EISDIR);
    fs::remove(file);
}

void CreateFolder(const Path& folder) {
    fs::create_directories(folder);
}

void MoveFolder(const Path& from, const Path& to) {
    if (!FolderExists(from)) Fail("cannot move", from, ENOENT);
    MoveEntry(from, to);
}

void DeleteFolder(const Path& folder, bool withContent) {
    // remove_all and remove accept a missing path without an error.
    if (!FolderExists(folder)) Fail("cannot delete", folder, ENOENT);
    if (withContent) {
        fs::remove_all(folder);
    } else {
        fs::remove(folder);
    }
}

std::vector<Path> ListFiles(const Path& folder) {
    return List(folder, FileExists);
}

std::vector<Path> ListFolders(const Path& folder) {
    return List(folder, FolderExists);
}

}  // namespace engine::files
