/*
 * Plays the game with very large, damaged or unreadable saved values and checks both the live
 * numbers and what is written back. Helpers carry a game through a whole round, from home to a
 * level and back, so that each handover of the counts is crossed. Separate processes are used
 * where one start must write and a later one must read from the files alone. Errors a test expects
 * are taken from the log, and one left there fails it.
 */
#include "game/saved_numbers.h"

#include "characters/character_base.h"
#include "engine/reflection/enum_text.h"
#include "engine/system/preference_file.h"
#include "engine/system/preference_store.h"
#include "engine/system/preferences.h"
#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/home_raft.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/sos_beacon.h"
#include "raft/stations/town_hall.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "support/game_fixture.h"
#include "ui/popups/home/screen_overlay_leave_home_safe_area.h"
#include "ui/popups/voyage/screen_overlay_return_to_home_safe_area.h"
#include "ui/screen_checks.h"

namespace test {
namespace {

using namespace GlobalDefines;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using VeltoEngine::SaveData::SaveDataFacade;

/// About 150 levels in.
constexpr int LONG_TIME_SURVIVORS = 1005;

// Valid only while the home raft is the current raft; on a level's raft the cast has nothing to
// give.
HomeRaft& Home() {
    return *GameManager::_pRaft().As<HomeRaft>();
}

/// The helpers made at home, and those still waiting in the town hall to be made.
int ResidentsFound() {
    // The two groups must always add up to the saved survivors. Sending a resident out of the hall
    // moves one from the second group to the first and leaves the sum alone.
    return static_cast<int>(Home()._pHelpersOnRaft().size()) + Home()._pTownHall()->_pResidentsNotMade();
}

// Counts active helpers only, since the raft's list also holds ones that are switched off until
// they are sent out.
int OutOfTheHall() {
    return static_cast<int>(
        std::ranges::count_if(Home()._pHelpersOnRaft(), [](const auto& helper) { return helper->Owner().IsActive(); }));
}

// Being at home is not enough, as the game state reaches RESUME_SAFE_AREA only once play has
// resumed there.
bool IsHomeInControl() {
    return GameManager::IsAtHomeSafeArea() && GameManager::_pGameState() == GameManager::EGameState::RESUME_SAFE_AREA;
}

/// The level's end: the player pays for the beacon, and is flown home.
void FixTheBeaconAndFlyHome(Game& game) {
    // The beacon is looked up only after its tile is unlocked and a step has passed, so that it is
    // in the scene to be found. An ASSERT here ends just this helper, so callers check
    // HasFatalFailure before they go on.
    GameManager::GetTileById("RAFT_SOS")->Unlock(true);
    game.Step();
    const auto beacon = engine::FindInScene<SosBeacon>();
    // Standing on the circle is what starts the payment; it has 20 seconds to finish.
    game.PlacePlayer(beacon->_pActionCircle()->GetTransform().Position());
    ASSERT_TRUE(game.RunUntil([&] { return beacon->_pIsFixed(); }, 20));
    const auto popup = ScreenOverlayReturnToHomeSafeArea::_pInstance();
    ASSERT_TRUE(game.RunUntil([&] { return popup->_pIsShowing(); }, 5));
    // The popup counts as showing before it has settled, so the tap waits.
    game.Run(SETTLE_SECONDS);
    ASSERT_TRUE(game.finger.Tap(popup, "OnBtnContinue"));
    ASSERT_TRUE(game.RunUntil(IsHomeInControl, 90));
    game.Run(SETTLE_SECONDS);
}

/// The player sets out from home, and the next level loads.
void LeaveHome(Game& game) {
    // This spot on the home raft brings up the popup that is tapped below.
    game.PlacePlayer({7, 0, -21});
    game.Run(SETTLE_SECONDS);
    ASSERT_TRUE(game.finger.Tap(ScreenOverlayLeaveHomeSafeArea::_pInstance(), "OnBtnContinue"));
    // Both halves are needed: home is itself initialised when the wait begins, so the first alone
    // would end it at once.
    ASSERT_TRUE(game.RunUntil([] { return GameManager::_pIsInitialised() && !GameManager::IsAtHomeSafeArea(); }));
    game.RunUntilInControl();
}

// Reads one count out of the saved text, where entries are split by '|' and type from count by
// '-': in "0-12|1-3|2-5" type 1 gives 3. An ASSERT cannot be used in a function that returns a
// value, so a type that is not found adds a failure and returns -1, which no valid stock equals.
int SavedStock(EResourceType type) {
    for (const std::string& entry : engine::Split(SaveDataFacade::GetString(SK_RESOURCES, ""), '|')) {
        const std::vector<std::string> pieces = engine::Split(entry, '-');
        if (pieces.size() == 2 && pieces[0] == engine::ToText(static_cast<int>(type))) return std::stoi(pieces[1]);
    }
    ADD_FAILURE() << "no " << engine::ToText(type) << " in " << SaveDataFacade::GetString(SK_RESOURCES, "");
    return -1;
}

TEST(LongGame, ATownOfAThousandSurvivorsIsKeptThroughALevelAndGrowsByTheNextRescue) {
    Game game(
        {.atHome = true, .wood = 100, .metal = 100, .rope = 100, .coins = 100, .survivorsAtHome = LONG_TIME_SURVIVORS});
    game.RunUntilInControl();
    // Checked both as a plain number and as residents that can be accounted for, because the count
    // could be right while the hall had lost some.
    EXPECT_EQ(Home()._helpersAtHomeRaftCount, LONG_TIME_SURVIVORS);
    EXPECT_EQ(ResidentsFound(), LONG_TIME_SURVIVORS);
    EXPECT_TRUE(Home()._pTownHall()->AllLevelsUnlocked());

    // The farms take helpers from the deck, and the hall sends others out in their place.
    for (const auto& tile : GameManager::_pTiles()) {
        if (!tile->_pIsUnlocked()) tile->Unlock(false);
    }
    game.Run(10);
    // More helpers are out than may roam, because those at the farms are active too; the roaming
    // count itself must come back to exactly its limit.
    EXPECT_GT(OutOfTheHall(), static_cast<int>(HELPER_ROAM_HOME_RAFT_COUNT));
    EXPECT_EQ(Home()._helpersRoamingHomeRaftCount, static_cast<int>(HELPER_ROAM_HOME_RAFT_COUNT));
    EXPECT_TRUE(GameManager::_pInstance()->FindInactiveHelperOnRaft()) << "nobody is left to send out";
    // Moving helpers between hall, deck and farms must neither make nor lose one.
    EXPECT_EQ(ResidentsFound(), LONG_TIME_SURVIVORS);

    LeaveHome(game);
    // Without this the test would go on from a home it never left, after a failed ASSERT inside
    // the helper.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(SaveDataFacade::GetInt(SK_CURRENT_HOME_RAFT_HELPER_COUNT, 0), LONG_TIME_SURVIVORS);

    // One rescue on the level, so 1005 survivors must become 1006 at home.
    GameManager::_pInstance()->CheatAddHelperToRaft();
    FixTheBeaconAndFlyHome(game);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Home()._helpersAtHomeRaftCount, LONG_TIME_SURVIVORS + 1);
    EXPECT_EQ(ResidentsFound(), LONG_TIME_SURVIVORS + 1);
    SaveDataFacade::Save();
    EXPECT_EQ(SaveDataFacade::GetInt(SK_CURRENT_HOME_RAFT_HELPER_COUNT, 0), LONG_TIME_SURVIVORS + 1);
}

/// Each count one short of its bound or at it, then raised by play past it: held there, saved so, and read back at the
/// next scene without a word of damage (which would fail the test as an error).
TEST(LongGame, EveryCountAtItsBoundIsHeldThereThroughALevelItsEndAndTheNextAndSavedSo) {
    // Only 47 below the largest 32-bit int, 2,147,483,647, so the 100 coins added later would
    // overflow a plain sum.
    constexpr int FULL_PURSE = 2'147'483'600;
    Game game({.stage = MAX_SAVED_STAGE,
               .wood = MAX_SAVED_STOCK - 1,
               .metal = MAX_SAVED_STOCK,
               .rope = MAX_SAVED_STOCK,
               .coins = FULL_PURSE,
               .survivorsAtHome = MAX_SAVED_SURVIVORS,
               .rescued = MAX_SAVED_SURVIVORS - 1});
    game.RunUntilInControl();
    // The purse is below its bound, so loading must leave it as it is.
    EXPECT_EQ(CurrencyManager::_pCoins(), FULL_PURSE);

    CurrencyManager::AddCoin({}, 100);
    // Wood starts one short, so a gain of 5 would end 4 above the bound. Rope starts at the bound
    // and is offered as much again.
    ResourceManager::AddResource(EResourceType::WOOD, 5, {});
    ResourceManager::AddResource(EResourceType::ROPE, MAX_SAVED_STOCK, {});
    // Gains are credited only when they land, so the counts are read after two seconds.
    game.Run(2);
    EXPECT_EQ(CurrencyManager::_pCoins(), MAX_SAVED_COINS);
    EXPECT_EQ(ResourceManager::Count(EResourceType::WOOD), MAX_SAVED_STOCK);
    EXPECT_EQ(ResourceManager::Count(EResourceType::ROPE), MAX_SAVED_STOCK);
    // The first rescue reaches the bound and the second would pass it.
    for (int rescue = 0; rescue < 2; ++rescue) GameManager::_pInstance()->CheatAddHelperToRaft();
    EXPECT_EQ(Raft::_pHelpersSavedCount(), MAX_SAVED_SURVIVORS);
    SaveDataFacade::Save();
    EXPECT_EQ(SaveDataFacade::GetInt(SK_COINS, 0), MAX_SAVED_COINS);
    EXPECT_EQ(SavedStock(EResourceType::WOOD), MAX_SAVED_STOCK);
    EXPECT_EQ(SavedStock(EResourceType::ROPE), MAX_SAVED_STOCK);
    EXPECT_EQ(SaveDataFacade::GetInt(SK_NUM_HELPERS_SAVED_COUNT, 0), MAX_SAVED_SURVIVORS);

    // Fixed only if a full purse and full stocks add up to something to pay with.
    FixTheBeaconAndFlyHome(game);
    ASSERT_FALSE(HasFatalFailure());
    // Home was already full of survivors, so the ones flown in must add nothing.
    EXPECT_EQ(Home()._helpersAtHomeRaftCount, MAX_SAVED_SURVIVORS);
    EXPECT_EQ(Home()._helpersVisitedTownHallCount, MAX_SAVED_SURVIVORS);
    SaveDataFacade::Save();
    EXPECT_EQ(SaveDataFacade::GetInt(SK_CURRENT_HOME_RAFT_HELPER_COUNT, 0), MAX_SAVED_SURVIVORS);
    EXPECT_EQ(SaveDataFacade::GetInt(SK_CURRENT_HOME_RAFT_HELPER_VISITED_TOWNHALL_COUNT, 0), MAX_SAVED_SURVIVORS);

    LeaveHome(game);
    ASSERT_FALSE(HasFatalFailure());
    // The stage was at its bound from the start, and finishing a level must not carry it further.
    EXPECT_EQ(GameManager::GetStage(), MAX_SAVED_STAGE);
    SaveDataFacade::Save();
    EXPECT_EQ(SaveDataFacade::GetInt(SK_CURRENT_STAGE, 0), MAX_SAVED_STAGE);
    EXPECT_EQ(SavedStock(EResourceType::ROPE), MAX_SAVED_STOCK);
    // Compared with the live purse and not with the bound, since coins may have been spent on the
    // way. The default of -1 keeps an absent key from passing as an empty purse.
    EXPECT_EQ(SaveDataFacade::GetInt(SK_COINS, -1), CurrencyManager::_pCoins());
}

TEST(LongGame, ACrewPastWhatAStartMakesIsSavedAsThatManyAndReadBackWithoutAWordOfDamage) {
    // The first game runs in a process of its own, so the second has only the saved files to go
    // by.
    InNewProcess([] {
        Game game({.helpers = MAX_SAVED_CREW});
        game.RunUntilInControl();
        GameManager::_pInstance()->CheatAddHelperToRaft();
        // The crew in play may pass the bound by one; only the number saved is held, as the next
        // check shows.
        EXPECT_EQ(std::ssize(GameManager::_pHelpersOnRaft()), MAX_SAVED_CREW + 1);
        SaveDataFacade::Save();
        EXPECT_EQ(SaveDataFacade::GetInt(SK_NUM_HELPERS_WITH_PLAYER, 0), MAX_SAVED_CREW);
    });
    Game game = Game::AsSaved();
    game.RunUntilInControl();
    // The extra helper is not carried over. No errors are taken here, so a complaint about the
    // saved number would fail the test.
    EXPECT_EQ(std::ssize(GameManager::_pHelpersOnRaft()), MAX_SAVED_CREW);
}

TEST(LongGame, ADamagedCountStageOrLevelIsHeldAtItsGuardAndWrittenBackSo) {
    struct Guarded {
        // Which of the two starts, at home or on a level, reads this key.
        bool isAtHome;
        std::string_view key;
        int damaged;
        // The number that the log names, which can differ from the one in play, as with the home's
        // level.
        int held;
        // Called only after the level is built, since it reads the live game.
        std::function<int()> read;
        /// What play makes of it, and saves.
        int inPlay;
        /// Otherwise it is written only when it changes.
        bool isSavedWithTheGame = true;
    };
    // The table has one entry for each level of the home, so its size is the top level.
    const int topLevel = static_cast<int>(GameManager::ZephalMapping::Get().survivors_for_homebase_level.size());
    const std::vector<Guarded> cases = {
        {true, SK_CURRENT_HOME_RAFT_HELPER_COUNT, 2'000'000'000, MAX_SAVED_SURVIVORS,
         [] { return Home()._helpersAtHomeRaftCount; }, MAX_SAVED_SURVIVORS},
        {true, SK_CURRENT_HOME_RAFT_HELPER_VISITED_TOWNHALL_COUNT, 20'000'000, MAX_SAVED_SURVIVORS,
         [] { return Home()._helpersVisitedTownHallCount; }, MAX_SAVED_SURVIVORS},
        {true, SK_CURRENT_STAGE, 7'000'000, 1'000'000, [] { return GameManager::GetStage(); }, 1'000'000},
        // Every survivor past the top saves one level above it, which the home shows as the top.
        {true, SK_CURRENT_HOME_RAFT_LEVEL, 99, topLevel + 1, [] { return Home()._level; }, topLevel},
        {false, SK_NUM_HELPERS_WITH_PLAYER, 5000, MAX_SAVED_CREW,
         [] { return static_cast<int>(GameManager::_pHelpersOnRaft().size()); }, MAX_SAVED_CREW},
        {false, SK_NUM_HELPERS_SAVED_COUNT, 20'000'000, MAX_SAVED_SURVIVORS, [] { return Raft::_pHelpersSavedCount(); },
         MAX_SAVED_SURVIVORS, false},
        {false, SK_COINS, -1000, 0, [] { return CurrencyManager::_pCoins(); }, 0},
        {true, SK_COINS, INT32_MIN, 0, [] { return CurrencyManager::_pCoins(); }, 0},
    };
    // Each start gets its own process and only its own cases. That lets the coins appear twice
    // with different damage, -1000 on a level and the lowest int at home.
    for (const bool isAtHome : {true, false}) {
        InNewProcess([&cases, isAtHome] {
            engine::EngineConfig config = PreparedSave{.atHome = isAtHome, .survivorsAtHome = 100}.Config();
            // The hook puts the damage over the sound values of the prepared save, before the game
            // reads them.
            config.loadHooks.emplace_back([&cases, isAtHome] {
                for (const Guarded& each : cases) {
                    if (each.isAtHome == isAtHome) SaveDataFacade::SetInt(each.key, each.damaged);
                }
            });
            PoseAsDevice(false);
            TestEngine game(std::move(config));
            ASSERT_TRUE(game.RunUntil(GameManager::_pIsInitialised, 60));
            game.Run(1);

            // Taken before the saves, so these are the complaints from loading and the first
            // second of play.
            const std::vector<std::string> errors = game.TakeErrors();
            // The manager and the home raft each save their own numbers, and the raft's are there
            // only at home.
            GameManager::_pInstance()->Save();
            if (isAtHome) Home().Save();
            SaveDataFacade::Save();
            for (const Guarded& each : cases) {
                if (each.isAtHome != isAtHome) continue;
                EXPECT_THAT(
                    errors,
                    Contains(HasSubstr(fmt::format("\"{}\" is out of range; holding it at {}", each.key, each.held))));
                // Compared with inPlay and not with held: a level of 99 is held one above the top
                // but played at the top.
                EXPECT_EQ(each.read(), each.inPlay) << each.key;
                if (each.isSavedWithTheGame) {
                    EXPECT_EQ(SaveDataFacade::GetInt(each.key, 0), each.inPlay) << each.key;
                }
            }
        });
    }
}

/// A saved text of the kind that the game reads there, which its reader cannot make sense of.
struct UnreadableText {
    // Also used as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* key;
    const char* text;
    /// What the reader asks for, as the log names it.
    const char* asked;
};

// GoogleTest finds this by its name and the argument's type. Without it a failure would print the
// struct's raw bytes.
void PrintTo(const UnreadableText& each, std::ostream* stream) {
    *stream << each.name;
}

class UnreadableSavedText : public testing::TestWithParam<UnreadableText> {};

/// As a hand or another program may leave it, in both files: the game's own store after a level, with one text changed.
void WriteBothFilesWith(const UnreadableText& unreadable) {
    // The process has ended before the files are edited, so no running game can write over the
    // change.
    InNewProcess([] {
        Game game({.wood = 12, .metal = 3, .rope = 5, .coins = 22});
        game.RunUntilInControl();
    });
    // Both files get the same text, so neither still holds a sound one.
    for (const char* name : {engine::PreferenceStore::FILE_NAME, engine::PreferenceStore::LAST_GOOD_FILE_NAME}) {
        const engine::PreferenceFile file(DataFolder() / name);
        engine::PreferenceMap values = file.Read().value();
        // at() throws if the key is not there, so the text replaces one the game really wrote and
        // never adds a new entry.
        values.at(unreadable.key) = unreadable.text;
        file.Write(values, false);
    }
}

TEST_P(UnreadableSavedText, IsLoggedAndPlayedWithoutAndBothFilesAreKeptAsideBeforeASaveWritesOverIt) {
    const UnreadableText& unreadable = GetParam();
    WriteBothFilesWith(unreadable);
    InNewProcess([&unreadable] {
        Game game = Game::AsSaved();
        game.RunUntilInControl();
        EXPECT_THAT(
            game.TakeErrors(),
            ElementsAre(AllOf(HasSubstr(fmt::format("{} holds the text \"{}\"", unreadable.key, unreadable.text)),
                              HasSubstr(fmt::format("cannot be read as {}", unreadable.asked)))));
        // The 22 coins come from the same files, so one unreadable text must not cost the others.
        EXPECT_EQ(CurrencyManager::_pCoins(), 22) << "the rest is played";
        const std::optional<engine::DamagedGame>& damaged = engine::preferences::DamagedAtStart();
        ASSERT_TRUE(damaged);
        EXPECT_TRUE(damaged->isPartial);

        // A flush of the store alone, of another change, with no save of the game's own.
        engine::preferences::SetInt("another", 1);
        // The kept copies must exist by the time this flush replaces the files, even though the
        // change has nothing to do with the damaged key.
        engine::preferences::Flush();
        EXPECT_NE(SaveDataFacade::GetString(unreadable.key, ""), unreadable.text) << "what the game plays with";
        ASSERT_EQ(damaged->keptAside.size(), 2u);
        for (const std::filesystem::path& kept : damaged->keptAside) {
            // The copies hold the unreadable text exactly as it was found, not what the game
            // replaced it with.
            EXPECT_EQ(engine::PreferenceFile(kept).Read().value().at(unreadable.key),
                      engine::PreferenceValue(unreadable.text))
                << kept;
        }
    });
    // Kept once: the next start reads what the game played with, without a word.
    Game game = Game::AsSaved();
    game.RunUntilInControl();
    // The replaced text reads well, so this start reports no damage and logs nothing.
    EXPECT_FALSE(engine::preferences::DamagedAtStart());
    EXPECT_EQ(CurrencyManager::_pCoins(), 22);
}

// Each text fails differently: no entries at all, a count of -1000, a count of 12,345,678,901 that
// no 32-bit int holds, and a JSON record that breaks off after a key.
INSTANTIATE_TEST_SUITE_P(Such, UnreadableSavedText,
                         testing::Values(UnreadableText{"AStockOfWords", SK_RESOURCES, "hello", "a stock of resources"},
                                         // As the stock's own writer would put a negative count.
                                         UnreadableText{"AStockWithANegativeCount", SK_RESOURCES, "0--1000|1-3|2-5",
                                                        "a stock of resources"},
                                         UnreadableText{"AStockWithAnElevenDigitCount", SK_RESOURCES,
                                                        "0-12345678901|1-3|2-5", "a stock of resources"},
                                         UnreadableText{"ACutRecord", SaveData::SAVE_KEY,
                                                        R"({"_levelTileSaveData":[{"_saveKey":)", "the game's record"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
