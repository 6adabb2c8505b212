// Saving the asset report to a file in the data folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "debug/menu/velto_debug_menu_asset_report.h"
#include "engine/system/paths.h"
#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Returns the whole file as text; a file that cannot be opened gives an empty string, which fails
// the comparison instead of throwing.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

TEST(AssetReportFile, IsNamedForTheLocalTimeAndReplacesItsNamesake) {
    test::TestEngine game;
    const engine::DateTime time(2026, 12, 18, 3, 7, 5);
    const std::filesystem::path path = asset_report_file::PathFor(time);
    // The day comes first, the year keeps its last two digits, and every part is padded to two, so
    // 2009 becomes 09.
    EXPECT_EQ(path, engine::paths::Data() / "asset_report_18-12-26_03.07.05.txt");
    EXPECT_EQ(asset_report_file::PathFor({2009, 1, 2, 23, 59, 0}).filename(), "asset_report_02-01-09_23.59.00.txt");

    EXPECT_EQ(asset_report_file::Save("first", time), "File saved to \"" + path.string() + "\"");
    // The same time gives the same path. The second save must replace the first text, not add to
    // it, which the read below shows.
    EXPECT_EQ(asset_report_file::Save("second", time), "File saved to \"" + path.string() + "\"");
    EXPECT_EQ(Read(path), "second");
    EXPECT_THAT(game.TakeWarnings(), IsEmpty());
}

TEST(AssetReportFile, SaysSoWhenTheFileCannotBeWritten) {
    test::TestEngine game;
    const engine::DateTime time(2026, 12, 18, 3, 7, 5);
    const std::filesystem::path path = asset_report_file::PathFor(time);
    // A folder in the file's place makes opening it for writing fail, whatever rights the user
    // running the test has.
    std::filesystem::create_directories(path);

    EXPECT_EQ(asset_report_file::Save("report", time), "Failed to save \"" + path.string() + "\"");
    EXPECT_THAT(game.TakeWarnings(), ElementsAre(StartsWith("[FileHelper] WriteTextFile: Failed to write file:")));
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "nothing was put in its place";
}

}  // namespace
