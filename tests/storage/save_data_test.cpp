/*
 * Tests saved values at several levels: the facade and its groups, the typed preference helpers,
 * and the value wrappers that cache on top of them. Many checks read the preference store
 * directly, because the stored names and key list must fit what the groups believe. A group
 * prefixes its keys with its name, as in "G_a", whereas the global group uses them bare. The
 * restart tests write in one process and read in another, so only what truly reached the store
 * counts.
 */
#include <csignal>

#include "framework/safe_timer.h"
#include "storage/save_data/player_prefs_value.h"
#include "storage/save_data/save_data_backend_player_prefs.h"
#include "storage/save_data/save_data_value.h"
#include "support/hooked_engine.h"

namespace {

using namespace VeltoEngine;
using namespace VeltoEngine::SaveData;
namespace store = engine::preferences;
using Facade = SaveDataFacade;
using engine::DateTime;
using testing::ElementsAre;

const DateTime MOMENT(2031, 12, 24, 18, 30, 5);

// Called for the global group (null) with mark 1 and for "G" with mark 2, so a mix-up of the two
// would show in "int".
void WriteEveryType(ISaveDataGroup* group, int mark) {
    Facade::SetBool("bool", true, group);
    Facade::SetInt("int", mark, group);
    // The two extremes would not survive a detour through a narrower integer or a double.
    Facade::SetLong("long", INT64_MIN, group);
    Facade::SetULong("ulong", UINT64_MAX, group);
    Facade::SetFloat("float", 0.1f, group);
    Facade::SetDouble("double", 0.12345678901234567, group);
    // Contains the ':' and ';' that separate entries in the key list, plus a character outside
    // ASCII.
    Facade::SetString("string", "a:b;木", group);
    // The 0.9 s are expected to be lost: dates are kept in whole seconds.
    Facade::SetDateTime("date", MOMENT + engine::TimeSpan::FromSeconds(0.9), group);
}

void ExpectEveryType(ISaveDataGroup* group, int mark) {
    EXPECT_TRUE(Facade::GetBool("bool", false, group));
    EXPECT_EQ(Facade::GetInt("int", 0, group), mark);
    EXPECT_EQ(Facade::GetLong("long", 0, group), INT64_MIN);
    EXPECT_EQ(Facade::GetULong("ulong", 0, group), UINT64_MAX);
    EXPECT_EQ(Facade::GetFloat("float", 0, group), 0.1f);
    // Doubles come back with 15 significant digits, so the 17 written above are rounded.
    EXPECT_EQ(Facade::GetDouble("double", 0, group), 0.123456789012346);
    EXPECT_EQ(Facade::GetString("string", "", group), "a:b;木");
    EXPECT_EQ(Facade::GetDateTime("date", {}, group), MOMENT);
}

// The ways the first run can end. CLOSED quits by itself, the two signals must first become a quit
// request, and a kill leaves no chance to save afterwards.
enum class Ending { CLOSED, TERMINATED, HUNG_UP, KILLED_IN_BACKGROUND };
BOOST_DESCRIBE_ENUM(Ending, CLOSED, TERMINATED, HUNG_UP, KILLED_IN_BACKGROUND)

void PrintTo(Ending ending, std::ostream* stream) {
    *stream << engine::ToText(ending);
}

class SaveDataRestart : public testing::TestWithParam<Ending> {};

TEST_P(SaveDataRestart, KeepsEveryTypeAndARunningTimer) {
    const Ending ending = GetParam();
    const auto firstRun = [ending] {
        test::HookedEngine game;
        const SafeTimer timer("play time", false, false);
        WriteEveryType(nullptr, 1);
        WriteEveryType(Facade::CreateSaveDataGroup("G"), 2);
        // Nine frames of 0.25 s are 2.25 s of play, of which the second run finds 2.
        game.Step(9, 0.25f);

        if (ending == Ending::KILLED_IN_BACKGROUND) {
            // SIGKILL cannot be handled, so everything must already be saved when focus is lost.
            game->SetFocus(false);
            raise(SIGKILL);
        }
        if (ending == Ending::TERMINATED || ending == Ending::HUNG_UP) {
            raise(ending == Ending::TERMINATED ? SIGTERM : SIGHUP);
            ASSERT_TRUE(engine::IsQuitRequested());
        }
        game->Quit();
    };
    // The child must end in the expected way: by SIGKILL, or else normally. Only then does this
    // process open the store it left.
    test::InNewProcess(firstRun, ending == Ending::KILLED_IN_BACKGROUND ? SIGKILL : 0);

    test::HookedEngine game;
    ExpectEveryType(nullptr, 1);
    ExpectEveryType(Facade::CreateSaveDataGroup("G"), 2);
    const SafeTimer timer("play time", true, false);
    EXPECT_EQ(timer._pTimeSecs(), 2);
}

INSTANTIATE_TEST_SUITE_P(Endings, SaveDataRestart,
                         testing::Values(Ending::CLOSED, Ending::TERMINATED, Ending::HUNG_UP,
                                         Ending::KILLED_IN_BACKGROUND));

TEST(SaveDataGroup, KeepsItsKeyListInStepWithTheStore) {
    test::TestEngine game;
    ISaveDataGroup& group = *Facade::CreateSaveDataGroup("G");
    EXPECT_EQ(group.GetInt("absent", 4), 4);
    // Reading an absent key must not create a key list.
    EXPECT_FALSE(store::HasKey("G_SDGKLK"));

    group.SetInt("a", 1);
    EXPECT_EQ(store::GetInt("G_a"), 1);
    // The list holds key:TYPE pairs without the group's prefix and includes its own key.
    EXPECT_EQ(store::GetString("G_SDGKLK"), "a:INT;SDGKLK:STRING");

    // A change of type is logged but carried out: the list further down has a as FLOAT, now behind
    // SDGKLK.
    group.SetFloat("a", 2.5f);
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("[SaveDataGroup(G)] EnsureKeyData: Value type mismatch for key: a(INT != FLOAT)"));

    // Written past the group, so its type is not known when the group comes across it.
    store::SetInt("G_c", 3);
    EXPECT_EQ(group.GetInt("c", 0), 3);
    group.SetInt("c", 4);
    // Still UNKNOWN although SetInt has run; the INT reaches the stored list when deleting "a"
    // rewrites it.
    EXPECT_EQ(store::GetString("G_SDGKLK"), "SDGKLK:STRING;a:FLOAT;c:UNKNOWN");
    group.DeleteKey("a");
    EXPECT_EQ(store::GetString("G_SDGKLK"), "SDGKLK:STRING;c:INT");
    EXPECT_FALSE(store::HasKey("G_a"));
}

TEST(SaveDataGroup, LoadingDropsStaleAndUnreadableEntries) {
    test::TestEngine game;
    // x has no stored value and z has no valid type, so both are dropped; y stays, as its value is
    // set next.
    store::SetString("SDGKLK", "x:INT;SDGKLK:STRING;z:WEIRD;y:FLOAT");
    store::SetFloat("y", 1);
    store::SetInt("outsider", 1);
    // This first access loads the list and writes the cleaned one back.
    EXPECT_TRUE(Facade::HasKey("y"));
    EXPECT_EQ(store::GetString("SDGKLK"), "SDGKLK:STRING;y:FLOAT");
    EXPECT_THAT(game.TakeErrors(), ElementsAre(testing::EndsWith("for deserialized value type: WEIRD")));

    Facade::DeleteAll();
    EXPECT_FALSE(store::HasKey("y") || store::HasKey("SDGKLK"));
    // DeleteAll goes by the key list, so a value that was never listed is left alone.
    EXPECT_TRUE(store::HasKey("outsider"));
}

TEST(SaveDataFacade, ADeletedGroupOnlyComplainsAndItsNameIsFreeAgain) {
    test::TestEngine game;
    // The global group cannot be found by name.
    EXPECT_FALSE(Facade::FindSaveDataGroup("global"));
    ISaveDataGroup* old = Facade::FindOrCreateSaveDataGroup("G");
    old->SetInt("a", 1);
    // Creating a group twice logs an error and hands back the existing one.
    EXPECT_EQ(Facade::CreateSaveDataGroup("G"), old);
    Facade::DeleteSaveDataGroup("G");

    ISaveDataGroup* fresh = Facade::FindOrCreateSaveDataGroup("G");
    EXPECT_FALSE(fresh->HasKey("a"));
    fresh->SetInt("a", 2);
    // The old pointer can still be called after the deletion, but it gives the default, not the 2
    // that the new group stored under the same name.
    EXPECT_EQ(old->GetInt("a", -1), -1);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[SaveDataFacade] CreateSaveDataGroup: Group already exists:G",
                                               "[SaveDataGroup(G)] Group has been deleted: G"));
}

TEST(SaveDataFacade, AGroupUsesItsOwnBackendOrNoneAtAll) {
    test::TestEngine game;
    ISaveDataGroup* own = Facade::CreateSaveDataGroup("Own", std::make_shared<SaveDataBackend_PlayerPrefs>());
    // Asking with another backend logs an error and still returns the existing group.
    EXPECT_EQ(Facade::FindOrCreateSaveDataGroup("Own", Facade::_pDefaultBackend()), own);
    // From here the global group has no backend: writing logs an error, reading quietly gives the
    // default, and "Own" works on.
    Facade::SetDefaultBackend(nullptr);
    Facade::SetInt("a", 1);
    Facade::SetInt("a", 2, own);
    Facade::Save();
    EXPECT_EQ(Facade::GetInt("a", -1), -1);
    EXPECT_EQ(Facade::GetInt("a", -1, own), 2);
    EXPECT_THAT(game.TakeErrors(), ElementsAre(testing::EndsWith("Found group with wrong back-end"),
                                               "[SaveDataGroup(global)] SetInt( a ): No backend"));
}

TEST(PlayerPrefsUtils, TextThatDoesNotParseGivesTheDefault) {
    test::TestEngine game;
    // "12x" has a tail that is no number, and 1e99999 is too large even for a long double.
    for (const char* junk : {"", "12x", "1e99999"}) {
        store::SetString("k", junk);
        EXPECT_EQ(PlayerPrefsUtils::GetLong("k", 7), 7);
        EXPECT_EQ(PlayerPrefsUtils::GetDouble("k", 7), 7);
        EXPECT_EQ(PlayerPrefsUtils::GetDecimal("k", 7), 7);
        EXPECT_EQ(PlayerPrefsUtils::GetDateTime("k", MOMENT), MOMENT);
        EXPECT_THAT(game.TakeWarnings(),
                    testing::Each(
                        fmt::format("[PlayerPrefsUtils] The value saved under 'k' does not read as one: '{}'", junk)));
    }
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("absent", MOMENT), MOMENT);
    EXPECT_EQ(Facade::GetDateTime("absent", MOMENT), MOMENT);
    EXPECT_THAT(game.TakeWarnings(), testing::IsEmpty()) << "an absent value is no fault";
    // Spaces around the number and commas between thousands are accepted.
    store::SetString("k", " -1,234.5 ");
    EXPECT_EQ(PlayerPrefsUtils::GetDouble("k", 7), -1234.5);
    // These 18 digits are more than a double can hold, so the value must not pass through one.
    PlayerPrefsUtils::SetDecimal("k", 1234567890.12345678L);
    EXPECT_EQ(PlayerPrefsUtils::GetDecimal("k", 7), 1234567890.12345678L);
    PlayerPrefsUtils::SetDate("k", MOMENT);
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("k", {}), MOMENT.Date());
}

TEST(SaveDataValue, WritesAndSavesOnlyRealChanges) {
    test::TestEngine game;
    int saves = 0;
    Facade::_pOnSave().Subscribe(&game, [&] { ++saves; });
    SaveDataValue<int> value("v", Facade::GetInt, Facade::SetInt, 5, "G", true);
    EXPECT_EQ(value._pValue(), 5);
    // Setting the value it already has, here the default, neither writes nor saves.
    value._pValue(5);
    EXPECT_FALSE(store::HasKey("G_v"));

    value._pValue(6);
    EXPECT_EQ(std::pair(store::GetInt("G_v"), saves), std::pair(6, 1));
    value.Delete();
    // Deleting counts as a change: it saves a second time and brings back the default.
    EXPECT_EQ(std::pair(value._pValue(), saves), std::pair(5, 2));
}

TEST(PlayerPrefsValue, EachCopyCachesForItselfAndAsksForTheDefaultAfresh) {
    test::TestEngine game;
    int asked = 0;
    PlayerPrefsValue<int> value(
        "v", store::GetInt, store::SetInt, [&] { return ++asked; }, false);
    EXPECT_EQ(value._pValue(), 1);
    PlayerPrefsValue<int> copy = value;
    // The store now holds 9, but value still answers 1 from its own cache. Only its Delete clears
    // that, and the default is then asked for a second time, giving 2.
    copy._pValue(9);
    EXPECT_EQ(std::pair(value._pValue(), store::GetInt("v")), std::pair(1, 9));
    value.Delete();
    EXPECT_EQ(value._pValue(), 2);
}

}  // namespace
