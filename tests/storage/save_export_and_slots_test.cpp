/*
 * Tests the text export of a save group and the numbered save slots. An export has one
 * key|TYPE|value line per entry, the key list among them, and importing must leave the group's
 * list and the store in agreement. Several tests check this by building a second SaveDataGroup of
 * the same name, which has to find everything through the store. The slot tests follow the current
 * slot and the list of slots through switches, restarts and damage.
 */
#include "engine/system/preferences.h"
#include "storage/save_data/save_data_facade.h"
#include "storage/save_data/save_data_group.h"
#include "storage/save_data/save_slot_facade.h"
#include "support/mutator.h"
#include "support/test_engine.h"

namespace {

using namespace VeltoEngine::SaveData;
namespace preferences = engine::preferences;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Spelled exactly as Serialize writes it, so whole texts can be compared. In "s|STRING|a|b" only
// the first two bars separate; the third belongs to the value.
const std::string EVERY_TYPE =
    "i|INT|-3\nf|FLOAT|0.1\ns|STRING|a|b\ne|STRING|\nb|BOOL|True\nl|LONG|-9000000000\n"
    "u|ULONG|18446744073709551615\nd|DOUBLE|1E+20\nt|DATE_TIME|02/03/2001 04:05:06\n";

// Cuts the key list's line, newline included. The text must contain that line, as erase throws
// when the search finds nothing.
std::string WithoutKeyList(std::string text) {
    const size_t start = text.find("SDGKLK|");
    return text.erase(start, text.find('\n', start) + 1 - start);
}

TEST(SaveExport, CarriesEveryTypeAndKeepsTheImportersOwnKeysListed) {
    test::TestEngine game;
    SaveDataGroup source("source", true);
    source.Deserialize(EVERY_TYPE);
    EXPECT_EQ(source.GetString("s", ""), "a|b");
    EXPECT_EQ(WithoutKeyList(source.Serialize()), EVERY_TYPE);

    SaveDataGroup target("target", true);
    target.SetInt("own", 1);
    // The imported text brings the source's key list, which does not name "own"; the target must
    // keep that key listed all the same. Importing twice must not double anything.
    target.Deserialize(source.Serialize());
    target.Deserialize(source.Serialize());
    EXPECT_EQ(WithoutKeyList(SaveDataGroup("target", true).Serialize()), "own|INT|1\n" + EVERY_TYPE);
}

TEST(SaveExport, LeavesOutWhatNoLineCanHold) {
    test::TestEngine game;
    SaveDataGroup group("g", true);
    group.SetInt("a", 3);
    // Written out as it is, the line break would turn this one value into a second entry giving
    // 999 coins.
    group.SetString("note", "x\ncoins|INT|999");
    // Stored past the group, so its type is UNKNOWN and no line can be written for it.
    preferences::SetInt("g_stray", 1);
    EXPECT_TRUE(group.HasKey("stray"));
    EXPECT_EQ(group.Serialize(), "a|INT|3\nSDGKLK|STRING|a:INT;SDGKLK:STRING;note:STRING;stray:UNKNOWN\n");
    // The numbers are places in the key list, counted from 0: a, SDGKLK, note, stray.
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("[SaveDataGroup(g)] Serialize: Failed to serialize entry: 2: note",
                            HasSubstr("GetValue: Unexpected value type: UNKNOWN"), HasSubstr("3: stray")));
}

TEST(SaveExport, ABadLineIsLoggedAndTheImportGoesOn) {
    test::TestEngine game;
    // Each bad line with a part of the error it must cause. The last key contains ';' and ':',
    // which would split into two entries in the key list.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Failed to find key string"},
        {"|INT|1", "Failed to find key string"},
        {"k|INT", "Failed to find value type string"},
        {"k||1", "Failed to find value type string"},
        {"k|WOOD|1", "Failed to find value type: 'WOOD'"},
        {"k|INT|1.5", "Failed to parse value as int: 1.5"},
        {"k|UNKNOWN|1", "Unexpected value type: UNKNOWN"},
        {"k;x:INT|INT|1", "Failed to deserialize entry"},
    };
    for (const auto& [line, error] : cases) {
        SaveDataGroup group("g", true);
        // The good line after the bad one must still load, despite the \r before it and the spaces
        // around its value.
        group.Deserialize(line + "\r\nok|BOOL| true ");
        EXPECT_THAT(game.TakeErrors(), Contains(HasSubstr(error)));
        EXPECT_EQ(WithoutKeyList(group.Serialize()), "ok|BOOL|True\n") << line;
        // The next case uses the same group name and must start with an empty one.
        group.DeleteAll();
    }
}

TEST(SaveExport, FuzzedImportsLeaveASoundKeyList) {
    test::TestEngine game;
    test::Fuzz({EVERY_TYPE, "a|INT|3\nSDGKLK|STRING|a:INT;SDGKLK:STRING\n"}, [&](const std::string& text) {
        SaveDataGroup group("g", true);
        group.Deserialize(text);
        game.TakeErrors();
        // The new group knows only what is stored, so equal texts mean that the list in memory and
        // the stored one agree.
        EXPECT_EQ(SaveDataGroup("g", true).Serialize(), group.Serialize());
        group.DeleteAll();
    });
}

TEST(SaveSlots, WithoutACurrentSlotNothingIsStored) {
    test::TestEngine game;
    SaveSlotFacade::SetInt("a", 1);
    EXPECT_EQ(SaveSlotFacade::GetInt("a", 5), 5);
    // Neither the value nor the slot bookkeeping may leave a trace in the store.
    EXPECT_FALSE(SaveSlotFacade::HasKey("a") || preferences::HasKey("SDF_CSI") || preferences::HasKey("SDF_SIL"));
}

TEST(SaveSlots, ASwitchSavesAndLoadsOnlyWhereThereIsASlot) {
    test::TestEngine game;
    std::string story;
    SaveDataFacade::_pOnSave().Subscribe(&game, [&] { story += "save "; });
    SaveDataFacade::_pOnLoaded().Subscribe(&game, [&] { story += "load "; });
    SaveSlotFacade::_OnCurrentSlotChanged.Subscribe(&game, [&] { story += "changed"; });
    // -2 and -1 select no slot. Entering 0 saves and loads, choosing 0 again does nothing, and
    // leaving it saves but has nothing to load.
    const std::pair<int, const char*> steps[] = {
        {-2, "changed"}, {0, "save load changed"}, {0, ""}, {-1, "save changed"}};
    for (const auto& [slot, expected] : steps) {
        SaveSlotFacade::SetCurrentSlot(slot);
        EXPECT_EQ(std::exchange(story, ""), expected) << slot;
    }
}

TEST(SaveSlots, SurviveARestartAndStayDeletedThoughNeverOpened) {
    test::InNewProcess([] {
        test::TestEngine game;
        for (const int slot : {0, 1, 2}) {
            SaveSlotFacade::SetCurrentSlot(slot);
            SaveSlotFacade::SetInt("coins", 10 + slot);
        }
        SaveDataFacade::Save();
    });
    test::InNewProcess([] {
        test::TestEngine game;
        // Slot 2 was current when the first process ended and is so again, hence 10 + 2.
        EXPECT_EQ(SaveSlotFacade::GetInt("coins", 0), 12);
        // Slot 1 has not been opened in this process, yet its stored data must go.
        SaveSlotFacade::DeleteSlotData(1);
        EXPECT_EQ(preferences::GetString("SDF_SIL"), "0|2");
        SaveSlotFacade::SetCurrentSlot(1);
        EXPECT_EQ(SaveSlotFacade::GetInt("coins", 0), 0);
        // Selecting slot 1 again lists it anew, at the end.
        EXPECT_THAT(SaveSlotFacade::_pSlotIdxList(), ElementsAre(0, 2, 1));
    });
}

TEST(SaveSlots, ADamagedListKeepsItsGoodNumbers) {
    test::TestEngine game;
    // The word and the negative number are skipped with an error each, and the rest keeps its
    // order.
    preferences::SetString("SDF_SIL", "0|x|-3|2");
    EXPECT_THAT(SaveSlotFacade::_pSlotIdxList(), ElementsAre(0, 2));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Unexpected idxStr: x"), HasSubstr("Unexpected idx: -3")));
}

}  // namespace
