/*
 * Checks how AssetLogger counts live assets, compares them with a saved slot and prints the
 * result. The fixture tests load or build assets around SaveSnapshot, then read the slot back or
 * take a difference against it, checking both the records and the exact report text. A slot must
 * be saved before the assets that a difference is meant to show. Assets count while they are
 * alive, so textures built by hand are held in locals until the last snapshot. The two number
 * tests at the end need no engine and call the formatting directly.
 */
#include "debug/diagnostics/asset_logger.h"

#include <fstream>

#include "debug/diagnostics/asset_infos.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/model/model.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// The colour follows the sign of a difference: grey for zero, red for growth, white for a drop.
// Count and size are coloured separately, so one line can carry two colours.
constexpr const char* SAME = "<color=#7F7F7F>";
constexpr const char* RISE = "<color=#FF0000>";
constexpr const char* FALL = "<color=#FFFFFF>";
constexpr const char* END = "</color>";

/// The names of the records, in the order of the list.
template <class TAssetType>
std::vector<std::string> Names(const AssetLogger::AssetInfos<TAssetType>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) names.push_back(record->_name);
    return names;
}

// Memory follows from the side at four bytes a pixel: side 4 gives 64 bytes, 8 gives 256, 1 gives
// 4. The caller owns the texture, and dropping it takes it out of later snapshots.
std::unique_ptr<Texture> MakeTexture(const std::string& name, int side) {
    auto texture = std::make_unique<Texture>(Picture({side, side}, colors::WHITE));
    texture->SetName(name);
    return texture;
}

/// A clip of silence among this test's content, as the build would have rendered it.
void WriteClip(const std::string& entry, int channels, float seconds) {
    constexpr int RATE = 44100;
    // The folder is found through the probe's yaml, and the result is dereferenced unchecked, so
    // test::WriteContent has to run before the first WriteClip.
    const auto folder = FindContentFile("sounds/probe.yaml")->parent_path() / "probe";
    std::filesystem::create_directories(folder);
    // Two bytes a sample: 2.5 seconds in stereo is 110250 frames of 4 bytes, 441000 in all. The
    // cast drops any part of a frame.
    const auto dataBytes = static_cast<uint32_t>(seconds * RATE) * channels * 2;
    std::ofstream file(folder / (entry + ".wav"), std::ios::binary);
    // Writes the low bytes of the value in memory order, which matches WAV's little-endian fields
    // on a little-endian machine.
    const auto put = [&](uint32_t value, int bytes) { file.write(reinterpret_cast<const char*>(&value), bytes); };
    file << "RIFF";
    // The size excludes the first 8 bytes of the file: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make the 36.
    put(36 + dataBytes, 4);
    file << "WAVEfmt ";
    // The comma operator runs these left to right, so the fields land in file order. For stereo
    // the last two are 176400 bytes a second and 4 bytes a frame.
    put(16, 4), put(1, 2), put(channels, 2), put(RATE, 4), put(RATE * channels * 2, 4), put(channels * 2, 2);
    put(16, 2);
    file << "data";
    put(dataBytes, 4);
    file << std::string(dataBytes, '\0');
}

class AssetLoggerTest : public testing::Test {
protected:
    test::TestEngine game;
};

TEST_F(AssetLoggerTest, ADifferenceListsWhatWasLoadedSinceTheSlotWasSaved) {
    LoadAsset<Model>("models/items#wood");
    LoadAsset<AudioClip>("sounds/interface#button_click");
    LoadAsset<AudioClip>("sounds/world#raft_move");
    AssetLogger::SaveSnapshot(0);
    const auto before = AssetLogger::GetSavedSnapshot(0);
    ASSERT_TRUE(before);

    // Longest clip first: the 8 second one leads although it was loaded last.
    EXPECT_THAT(Names(before->_audioInfos), ElementsAre("sounds/world#raft_move", "sounds/interface#button_click"));
    // Records are held through their base type; the reference cast throws if the logger made
    // another kind of record for a clip.
    const auto& rumble = dynamic_cast<const AssetLogger::AssetInfo_AudioClip&>(*before->_audioInfos[0]);
    EXPECT_EQ(rumble._memSize, 8 * 44100 * 2);
    EXPECT_EQ(rumble._channels, 1);
    const std::string report = before->ToString();
    EXPECT_THAT(report, HasSubstr("\n  1 x  689.1 KB length: 8      channels: 1 loadType: InMemory           "
                                  "name: sounds/world#raft_move\n"));
    // The summary line gives the total over the clips, while a record's line gives the size of a
    // single asset.
    const int64_t clipBytes = rumble._memSize + before->_audioInfos[1]->_memSize;
    EXPECT_THAT(report,
                HasSubstr(fmt::format("\nAudioClip:       2 ({:>9})\n", Utils::MemSizeToString(clipBytes, "0.0", 2))));
    EXPECT_THAT(Names(before->_meshInfos), testing::Contains("models/items#wood"));
    EXPECT_THAT(Names(before->_meshInfos), Not(testing::Contains("models/items#metal")));

    LoadAsset<Model>("models/items#metal");
    LoadAsset<AudioClip>("sounds/zombies#zombie_horde");
    // Loading a clip that is already in memory must add no second instance, so it stays out of the
    // difference below.
    LoadAsset<AudioClip>("sounds/world#raft_move");
    const std::optional<AssetLogger::Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(0);
    ASSERT_TRUE(diff);
    EXPECT_THAT(Names(diff->_audioInfos), ElementsAre("sounds/zombies#zombie_horde"));
    EXPECT_THAT(Names(diff->_meshInfos), ElementsAre("models/items#metal"));
    EXPECT_THAT(diff->_textureInfos, IsEmpty());
    EXPECT_GT(diff->_pTotalAssets(), 0);
    EXPECT_EQ(diff->_pTotalSceneObjects(), 0) << "loading an asset adds nothing to the scene";

    const std::string diffReport = diff->ToString(true);
    // Five seconds of mono are 441000 bytes, or 430.7 KB. The signed count column is one character
    // wider than the plain one, leaving room for the sign.
    EXPECT_THAT(diffReport, HasSubstr(fmt::format("\n{}  +1 x{}  430.7 KB length: 5      channels: 1", RISE, END)));
    EXPECT_THAT(diffReport,
                HasSubstr(fmt::format("\nAudioClip:   {}    +1{} ({}+430.7 KB{})\n", RISE, END, RISE, END)));
    EXPECT_THAT(diffReport, HasSubstr(fmt::format("\nSceneObject: {}    ±0{}\n", SAME, END)));
    EXPECT_THAT(diffReport, StartsWith(fmt::format("Texture:     {}    ±0{} ({}  ±0.0 B {})\n", SAME, END, SAME, END)));
}

TEST_F(AssetLoggerTest, AnUnchangedSetGivesEmptyListsAndGreyZeroes) {
    LoadAsset<Model>("models/items#rope");
    LoadAsset<AudioClip>("sounds/world#helicopter");
    AssetLogger::SaveSnapshot(1);
    const std::optional<AssetLogger::Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(1);
    ASSERT_TRUE(diff);

    const std::string zero = fmt::format("{}    ±0{} ({}  ±0.0 B {})", SAME, END, SAME, END);
    // SceneObject and All are counts without a memory size, so they take the colour and the number
    // but not the bracketed part.
    const std::string totals = fmt::format(
        "Texture:     {0}\nShader:      {0}\nAudioClip:   {0}\nMesh:        {0}\n"
        "Material:    {0}\nSceneObject: {1}    ±0{2}\nAll:         {1}    ±0{2}\n\n",
        zero, SAME, END);
    std::string lists;
    // A kind with no changes still prints its heading, followed by an empty list.
    for (const char* kind : {"Texture", "Shader", "AudioClip", "Mesh", "Material"}) {
        lists += fmt::format("---------------------------- {} ----------------------------\n\n\n\n", kind);
    }
    EXPECT_EQ(diff->ToString(true), totals + lists);
}

TEST_F(AssetLoggerTest, IdenticalAssetsShareARecordAndRemovalsSortLast) {
    AssetLogger::SaveSnapshot(0);
    // Two textures alike in name and size merge into one record with a count of 2; the third
    // shares the name but differs in size and gets its own.
    const auto crate = MakeTexture("crate", 4);
    const auto crateCopy = MakeTexture("crate", 4);
    auto bigCrate = MakeTexture("crate", 8);

    const AssetLogger::Snapshot now = AssetLogger::CreateSnapshot();
    EXPECT_THAT(now.ToString(),
                HasSubstr("\n  2 x   64.0 B  Texture           4*4    format: RGBA32         name: crate\n"));
    EXPECT_THAT(now.ToString(),
                HasSubstr("\n  1 x  256.0 B  Texture           8*8    format: RGBA32         name: crate\n"));

    const auto added = AssetLogger::GetDiffWithSavedSnapshot(0);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->_textureInfos.size(), 2u);
    // Records are ordered by count times size: 1 x 256 comes before 2 x 64 = 128, and together
    // they make the +384 below.
    EXPECT_EQ(added->_textureInfos[0]->_memSize, 256) << "the larger total first";
    EXPECT_EQ(added->_textureInfos[1]->_count, 2);
    EXPECT_EQ(added->_pTotalAssets(), 3) << "the three textures are all the engine objects made since";
    EXPECT_THAT(added->ToString(true),
                StartsWith(fmt::format("Texture:     {}    +3{} ({}+384.0 B {})\n", RISE, END, RISE, END)));

    // The slot has to be saved while the big crate is alive, since its removal shows only against
    // a snapshot that holds it.
    AssetLogger::SaveSnapshot(2);
    bigCrate.reset();
    const auto speck = MakeTexture("speck", 1);
    const Material unnamed;
    const auto changed = AssetLogger::GetDiffWithSavedSnapshot(2);
    ASSERT_TRUE(changed);
    EXPECT_THAT(Names(changed->_textureInfos), ElementsAre("speck", "crate")) << "a removal sorts after any addition";
    EXPECT_EQ(changed->_textureInfos[1]->_count, -1);
    const std::string report = changed->ToString(true);
    EXPECT_THAT(report, HasSubstr(fmt::format("\n{}  -1 x{}  256.0 B  Texture           8*8", FALL, END)));
    // One texture came and one went, so the count is a grey zero, while the memory is 4 - 256 =
    // -252 bytes in white.
    EXPECT_THAT(report, StartsWith(fmt::format("Texture:     {}    ±0{} ({}-252.0 B {})\n", SAME, END, FALL, END)));
    EXPECT_THAT(report, HasSubstr(fmt::format("{}  +1 x{} {:>9} passCount: 1  name: [no name]{:35} shader: Lit\n", RISE,
                                              END, Utils::MemSizeToString(unnamed.MemorySize(), "0.0", 2), "")));
}

TEST_F(AssetLoggerTest, ClipsSortByLengthAndEqualLengthsByLoading) {
    test::WriteContent("sounds/probe", "asset: AudioClip\nentries: {long: {}, loud: {}, alike: {}}");
    WriteClip("long", 1, 3);
    WriteClip("loud", 2, 2.5f);
    WriteClip("alike", 2, 2.5f);
    // Loaded with the shortest first, so the order below can't come from loading alone. The two
    // equal clips keep their loading order, where sorting by name would put "alike" first.
    LoadAsset<AudioClip>("sounds/probe#loud");
    LoadAsset<AudioClip>("sounds/probe#alike");
    LoadAsset<AudioClip>("sounds/probe#long");

    const AssetLogger::Snapshot snapshot = AssetLogger::CreateSnapshot();
    EXPECT_THAT(Names(snapshot._audioInfos),
                ElementsAre("sounds/probe#long", "sounds/probe#loud", "sounds/probe#alike"))
        << "the stereo clips take more memory but are shorter";
    EXPECT_THAT(snapshot.ToString(), HasSubstr("  1 x  430.7 KB length: 2.5    channels: 2 loadType: InMemory"));
}

TEST_F(AssetLoggerTest, SlotsAreNullUntilSavedAndANegativeSlotIsRefused) {
    SetWallClock([] { return DateTime(2026, 12, 18, 3, 7, 5); });
    // Other tests here save slot 0 too, so this also expects that nothing carries over from them.
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(0), nullptr);
    AssetLogger::SaveSnapshot(3);
    // Covers a negative index, the gaps below the saved slot and the index just past it. Reading
    // them logs no error: the list checked further down holds just the one from SaveSnapshot.
    for (int empty : {-1, 0, 1, 2, 4}) {
        EXPECT_EQ(AssetLogger::GetSavedSnapshot(empty), nullptr) << empty;
        EXPECT_FALSE(AssetLogger::GetDiffWithSavedSnapshot(empty)) << empty;
    }
    ASSERT_TRUE(AssetLogger::GetSavedSnapshot(3));
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(3)->_timeStamp, DateTime(2026, 12, 18, 3, 7, 5));

    AssetLogger::SaveSnapshot(-1);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[AssetLogger] SaveSnapshot: there is no slot -1"));
    // Puts an empty function back in place of the fixed clock, so the frozen time doesn't outlast
    // the test.
    SetWallClock({});
}

TEST(AssetLoggerNumbers, SignedColouredAndSizedTexts) {
    const auto bytes = [](int64_t number) { return Utils::MemSizeToString(number, "0.0", 2); };
    const auto wide = [](const std::string& text) { return PadLeft(text, 6); };
    // The number is formatted first, then signed and padded, and the colour tags go outermost so
    // they don't use up width. Padding counts characters, not bytes: "±0" is three bytes in UTF-8
    // but gets four spaces to reach six. An empty function leaves its step out. The largest unit
    // is TB, so 5000 TB stays as it is, and the casts before the shifts keep them in 64 bits.
    const std::tuple<int64_t, AssetLogger::DFormatNumber, AssetLogger::DFormatString, bool, std::string> cases[] = {
        {7, {}, {}, false, "7"},
        {-7, {}, {}, false, "-7"},
        {123456, {}, wide, false, "123456"},
        {0, {}, wide, true, "<color=#7F7F7F>    ±0</color>"},
        {12, {}, wide, true, "<color=#FF0000>   +12</color>"},
        {-12, {}, wide, true, "<color=#FFFFFF>   -12</color>"},
        {1536, bytes, {}, false, "1.5 KB"},
        {-2048, bytes, {}, true, "<color=#FFFFFF>-2.0 KB</color>"},
        {int64_t(3) << 40, bytes, {}, true, "<color=#FF0000>+3.0 TB</color>"},
        {int64_t(5000) << 40, bytes, {}, false, "5000.0 TB"},
        {1023, bytes, {}, false, "1023.0 B "},
    };
    for (const auto& [number, formatNumber, formatString, asDiff, expected] : cases) {
        EXPECT_EQ(AssetLogger::GetNumberString(number, formatNumber, formatString, asDiff), expected) << number;
    }
}

TEST(AssetLoggerNumbers, RecordLinesKeepTheirColumnsAndOverflowThemWhole) {
    AssetLogger::AssetInfo_Mesh mesh;
    mesh._name = "models/raft#deck";
    mesh._memSize = 1536;
    // Too wide for its column, so it pushes the rest of the line to the right instead of being
    // cut. The size remains that of one mesh, 1.5 KB.
    mesh._count = 123456;
    mesh._vertexCount = 1234567;
    mesh._subMeshCount = 1;
    EXPECT_EQ(mesh.ToString(), "123456 x    1.5 KB vertexCount: 1234567 subMeshCount: 1    name: models/raft#deck");
    mesh._count = -3;
    mesh._name.clear();
    EXPECT_EQ(mesh.ToString(true),
              "<color=#FFFFFF>  -3 x</color>    1.5 KB vertexCount: 1234567 subMeshCount: 1    name: [no name]");
    EXPECT_EQ(AssetLogger::GetTextureFormat(nullptr), "");
}

}  // namespace
