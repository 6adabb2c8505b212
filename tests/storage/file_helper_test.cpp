/*
 * Exercises the file helpers on real files below test::DataFolder(), checking both what each call
 * returns and the tree it leaves behind. At places a relative name in that folder, MakeFiles
 * writes files whose content is the name they were made under, and Tree lists what is there now.
 * As the content tells the origin, "save2/only=save/only" shows in one string where a file is and
 * where it came from.
 */
#include "storage/file_helper.h"

#include "engine/system/files.h"
#include "support/test_engine.h"

namespace {

using namespace FileHelper;
using engine::files::ReadText;
using testing::ElementsAre;
using testing::StartsWith;

Path At(const std::string& relative) {
    return test::DataFolder() / relative;
}

/// Each file holds its own first name.
void MakeFiles(const std::vector<std::string>& names) {
    // Names such as "save/inner/b" rely on WriteTextFile to create the missing folders.
    for (const std::string& name : names) WriteTextFile(At(name), name);
}

/// Every file below the folder, as "path=content".
std::vector<std::string> Tree(const Path& folder = test::DataFolder()) {
    std::vector<std::string> found;
    ForEachFileInDirectory(folder, [&](const Path& file) {
        // Paths are relative to the data folder even when the listing starts lower, hence
        // "copy/a=a" for Tree(At("copy")).
        found.push_back(file.lexically_relative(test::DataFolder()).string() + "=" + ReadText(file));
    });
    // A folder's own files come before those of its subfolders, and the ordered expectations below
    // depend on that.
    ForEachSubDirectory(folder, [&](const Path& sub) { std::ranges::copy(Tree(sub), std::back_inserter(found)); });
    return found;
}

TEST(FileHelper, BuildsUrlsAndPaths) {
    EXPECT_EQ(AddLocalFileUrlScheme("/data/a.bin"), "file:///data/a.bin");
    EXPECT_EQ(AddLocalFileUrlScheme("C:/a.bin"), "file:///C:/a.bin");
    EXPECT_EQ(CombinePaths({"a/", "b", "c", ""}), "a/b/c");
}

TEST(FileHelper, CopiesAndMovesNeverOverwriteAFile) {
    MakeFiles({"a", "b"});
    EXPECT_FALSE(SafeCopyFile(At("a"), At("b")));
    EXPECT_FALSE(SafeMoveFile(At("a"), At("b")));
    EXPECT_TRUE(SafeCopyFile(At("a"), At("new/copy")));
    EXPECT_TRUE(SafeMoveFile(At("b"), At("new/deep/moved")));
    // A file that is already absent counts as deleted.
    EXPECT_TRUE(SafeDeleteFile(At("absent")));
    // Neither call may remove "new": it is a folder, not a file, and it still has content when
    // false is passed.
    EXPECT_FALSE(SafeDeleteFile(At("new")) || SafeDeleteDirectory(At("new"), false));
    EXPECT_THAT(Tree(), ElementsAre("a=a", "new/copy=a", "new/deep/moved=b"));
}

TEST(FileHelper, AFolderMoveThatCannotWorkTouchesNothing) {
    MakeFiles({"save/a", "save/inner/b"});
    const auto before = Tree();
    // In turn: a missing source, a folder onto itself, onto its parent, into its child, into a
    // child yet to be made, and onto itself again, as "save/inner/.." resolves to "save".
    const std::pair<const char*, const char*> moves[] = {{"absent", "save"},     {"save", "save/"},
                                                         {"save/inner", "save"}, {"save", "save/inner"},
                                                         {"save", "save/new/"},  {"save/", "save/inner/.."}};
    for (const auto& [from, to] : moves) EXPECT_FALSE(SafeMoveDirectory(At(from), At(to))) << from << " to " << to;
    // Through the link, "link/inner" is really "save/inner", so this is a move onto the parent
    // that comparing the path texts would not reveal.
    std::filesystem::create_directory_symlink(At("save"), At("link"));
    EXPECT_FALSE(SafeMoveDirectory(At("link/inner"), At("save")));
    std::filesystem::remove(At("link"));
    EXPECT_EQ(Tree(), before);
}

TEST(FileHelper, MovedFoldersReplaceTheirNamesakesButFilesDoNot) {
    MakeFiles({"save/both", "save/only", "save/sub/new", "save2/both", "save2/sub/old"});
    // "both" stays behind because save2 has a file of that name, while the folder "sub" replaces
    // its namesake whole, so "old" is gone.
    SafeMoveDirectoryContents(At("save"), At("save2"));
    EXPECT_THAT(Tree(), ElementsAre("save/both=save/both", "save2/both=save2/both", "save2/only=save/only",
                                    "save2/sub/new=save/sub/new"));
    EXPECT_TRUE(SafeMoveDirectory(At("save"), At("save2")));
    EXPECT_THAT(Tree(), ElementsAre("save2/both=save/both"));
}

TEST(FileHelper, DirectoryCopyFiltersOverwritesAndEndsInsideItsOwnSource) {
    MakeFiles({"a", "skip", "sub/b", "sub/skip", "copy/a"});
    // The target lies inside the source, so the copy must not descend into its own output. The
    // filter sees bare names, which drops "sub/skip" as well as "skip".
    DirectoryCopy(At(""), At("copy"), true, [](const std::string& name) { return name != "skip"; });
    EXPECT_THAT(Tree(At("copy")), ElementsAre("copy/a=a", "copy/sub/b=sub/b"));
}

TEST(FileHelper, ForEachLineLetsTheActionEditAndSkip) {
    WriteTextFile(At("in"), std::vector<std::string>{"drop", "drop", "skip next", "drop", "last"});
    // The returned number shifts the index: -1 after an erase revisits the line that slid into the
    // gap, 1 passes over the next line. Both leading drops go, but the one after "skip next"
    // survives.
    const auto edit = [](std::vector<std::string>& lines, int index) {
        if (lines[index] != "drop") return lines[index] == "skip next" ? 1 : 0;
        lines.erase(lines.begin() + index);
        return -1;
    };
    ForEachLine(At("in"), edit, At("out/file"));
    EXPECT_EQ(ReadText(At("out/file")), "skip next\ndrop\nlast\n");
}

TEST(FileHelper, ReportsWhatItCannotReadOrWrite) {
    test::TestEngine game;
    // "file" is a plain file, so no folder of that name can be made for "file/below"; the folder
    // step and the write each warn.
    MakeFiles({"file", "file/below"});
    EXPECT_THAT(game.TakeWarnings(), ElementsAre(StartsWith("[FileHelper] EnsureDirectoryExists: Failed to create"),
                                                 StartsWith("[FileHelper] WriteTextFile: Failed to write file:/")));
    EXPECT_TRUE(WriteTextFile(At("file"), "again"));
    EXPECT_FALSE(WriteTextFile(At("file/below"), "again"));
    EXPECT_THAT(game.TakeWarnings(), ElementsAre(StartsWith("[FileHelper] EnsureDirectoryExists: Failed to create"),
                                                 StartsWith("[FileHelper] WriteTextFile: Failed to write file:/")));
    // The empty action is never reached, since reading fails first.
    EXPECT_THROW(ForEachLine(At("absent"), {}), std::filesystem::filesystem_error);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("Failed to read file: " + At("absent").string()));
}

}  // namespace
