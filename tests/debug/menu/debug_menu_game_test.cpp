// The debug menu in the running game, worked through its launch key and taps.
#include <sstream>

#include "debug/diagnostics/debug_profiler_base.h"
#include "debug/menu/debug_menu_support.h"
#include "debug/menu/velto_debug_menu_two_info_columns.h"
#include "debug/menu/whole_word_label.h"
#include "engine/canvas/text.h"
#include "engine/reflection/enum_text.h"
#include "engine/render/display/screen.h"
#include "engine/system/quality.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/world/terrain_section.h"
#include "support/game_fixture.h"
#include "ui/hud/screen_overlay_goals_progress_bar.h"

namespace {

using test::MenuUser;
using testing::ElementsAre;
using testing::MatchesRegex;
using testing::StartsWith;

// Counts line breaks, not lines, so a text of one line without a final break gives 0.
int LineCount(const std::string& text) {
    int lines = 0;
    for (size_t at = text.find(VeltoDebugMenu::NEW_LINE); at != text.npos;
         at = text.find(VeltoDebugMenu::NEW_LINE, at + 1)) {
        ++lines;
    }
    return lines;
}

TEST(DebugMenuInGame, EveryBuiltInPageOpensAndItsButtonsWork) {
    test::Game game;
    MenuUser user(game);
    user.Open();
    // The order matters here, because later checks pick labels by their index.
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "PROFILER [ ]", "SYSTEM INFO", "BUILD INFO", "SCENE HIERARCHY",
                                                "SCENE LOADER", "ASSET REPORT", "Coins", "Helpers", "Resources", "ADS",
                                                "Colors", "Zombies", "Joystick", "FPS", "Levels"));

    // The button switches the profiler and shows the state in its own label, so the second tap has
    // to look for the changed text.
    ASSERT_TRUE(user.Tap("PROFILER [ ]"));
    EXPECT_TRUE(VeltoEngine::MainProfiler::_pInstance()->_pIsEnabled());
    EXPECT_EQ(MenuUser::Labels()[1], "PROFILER [X]");
    ASSERT_TRUE(user.Tap("PROFILER [X]"));
    EXPECT_FALSE(VeltoEngine::MainProfiler::_pInstance()->_pIsEnabled());

    ASSERT_TRUE(user.Tap("SYSTEM INFO"));
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "QUALITY", "DEVICE ANALYSER"));
    // The cast to a reference throws if the page on top is of another type.
    const auto& systemInfo = dynamic_cast<VeltoDebugMenu_TwoInfoColumns&>(MenuUser::Top());
    EXPECT_THAT(systemInfo._pDebugText(), StartsWith("DeviceModel: "));
    EXPECT_EQ(LineCount(systemInfo._pDebugText()), 14);
    EXPECT_THAT(systemInfo._pSecondColumnDebugInfo(), StartsWith("SupportsImageEffects: True\n\r"));
    EXPECT_EQ(LineCount(systemInfo._pSecondColumnDebugInfo()), 16);

    ASSERT_TRUE(user.Tap("QUALITY"));
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Refresh Info", "Low", "High"));
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "Level:\tHigh");
    // The quality level changes at once, but the page's text is rebuilt only by its refresh
    // button. Low is level 0 and High is level 1, which is set again before the page is left.
    ASSERT_TRUE(user.Tap("Low"));
    EXPECT_EQ(engine::quality::LevelIndex(), 0);
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "Level:\tHigh") << "until the page refreshes";
    ASSERT_TRUE(user.Tap("Refresh Info"));
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "Level:\tLow");
    ASSERT_TRUE(user.Tap("High"));
    EXPECT_EQ(engine::quality::LevelIndex(), 1);
    ASSERT_TRUE(user.Tap("..."));

    ASSERT_TRUE(user.Tap("DEVICE ANALYSER"));
    // The scores depend on the machine, so only their form is checked, and then that a refresh
    // gives the same text.
    const std::string scores = MenuUser::Top()._pDebugText();
    EXPECT_THAT(scores, MatchesRegex("OVERALL SCORE: [0-9]+\n\rProcessor Score: [0-9]+\n\rRAM Score: [0-9]+\n\r"
                                     "Graphics RAM Score: [0-9]+"));
    ASSERT_TRUE(user.Tap("Refresh Info"));
    EXPECT_EQ(MenuUser::Top()._pDebugText(), scores);
    // The first tap leads back from the analyser to the system page, the second to the root list.
    ASSERT_TRUE(user.Tap("..."));
    ASSERT_TRUE(user.Tap("..."));

    ASSERT_TRUE(user.Tap("BUILD INFO"));
    EXPECT_THAT(MenuUser::Top()._pDebugText(), StartsWith("AppName: Driftdeck\n\rBambooVersion: "));
    EXPECT_EQ(LineCount(MenuUser::Top()._pDebugText()), 15);
    ASSERT_TRUE(user.Tap("..."));

    ASSERT_TRUE(user.Tap("ASSET REPORT"));
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Show asset report", "Save asset report to file",
                                                "Save snapshot 1", "Diff with snapshot 1", "Save snapshot 2",
                                                "Diff with snapshot 2", "Save snapshot 3", "Diff with snapshot 3"));
    ASSERT_TRUE(user.Tap("Show asset report"));
    EXPECT_TRUE(MenuUser::Top()._pDebugText().starts_with("Texture: ")) << "a report of what is loaded";
    ASSERT_TRUE(user.Tap("Save asset report to file"));
    EXPECT_THAT(MenuUser::Top()._pDebugText(), MatchesRegex("File saved to \".*/asset_report_[0-9_.-]+\\.txt\""));
    // This has to come before the snapshot is saved, while the slot is still empty.
    ASSERT_TRUE(user.Tap("Diff with snapshot 2"));
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "") << "nothing saved in that slot";
    ASSERT_TRUE(user.Tap("Save snapshot 2"));
    // Saving adds a second line to the slot's own label. Index 5 is the save button of slot 2, and
    // index 3, that of slot 1, must stay as it was.
    EXPECT_THAT(MenuUser::Labels()[5], StartsWith("Save snapshot 2\n"));
    EXPECT_EQ(MenuUser::Labels()[3], "Save snapshot 1");
    ASSERT_TRUE(user.Tap("Diff with snapshot 2"));
    EXPECT_TRUE(MenuUser::Top()._pDebugText().starts_with("Texture: ")) << "a difference from the snapshot";
    ASSERT_TRUE(user.Tap("..."));

    ASSERT_TRUE(user.Tap("SCENE LOADER"));
    // Only these entries are required, so further scenes in the list do not matter.
    EXPECT_THAT(MenuUser::Labels(), testing::IsSupersetOf({"...", "Boot", "Empty", "Game"}));
    // The first tap returns to the root list, and the second, made there, closes the menu.
    ASSERT_TRUE(user.Tap("..."));
    ASSERT_TRUE(user.Tap("..."));
    EXPECT_FALSE(MenuUser::Manager()._pIsShowing());
}

// Both conditions are needed: the level must have finished its setup and the game must be in its
// raft-moving state.
bool IsInLevel() {
    return GameManager::_pIsInitialised() && GameManager::_pGameState() == GameManager::EGameState::MOVE_RAFT;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    // The text goes through KeepBracketsWhole before it is split at white space, so a bracketed
    // part is measured as the label keeps it. An empty text gives no words, and its widest word is
    // then 0.
    std::istringstream stream(WholeWordLabel::KeepBracketsWhole(text));
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

/// The widest word of a text at a size, or of the labels of every button on view at the size each is drawn.
float WidestWord(const std::string& text, engine::GuiStyle style, int fontSize) {
    // The style is a copy, so the caller's stays unchanged. Wrapping is turned off so that a word
    // is measured on one line, at its full width.
    style.fontSize = fontSize;
    style.wraps = false;
    float widest = 0;
    for (const std::string& word : Words(text)) widest = std::max(widest, engine::gui::MeasureText(word, style).x);
    return widest;
}

/// Sees that no word of the page on view is wider than the room it is drawn in, so that none is broken.
void ExpectWordsWhole(const std::string& where) {
    const VeltoDebugMenuManager& manager = MenuUser::Manager();
    VeltoDebugMenu& page = MenuUser::Top();
    const std::string on = where + ", " + page._pDebugMenuName();
    const engine::Rect title = manager._pMenuTitleArea();
    // The title is measured at the font size fitted to its area, not at the size its style names.
    const int titleSize = WholeWordLabel::FitFontSize(page._pDebugMenuName(), manager._pTitleTextStyle(), title.Size());
    EXPECT_LE(WidestWord(page._pDebugMenuName(), manager._pTitleTextStyle(), titleSize), title.width) << on;

    const auto& buttons = page._pDebugMenuButtons();
    for (int index = 0; index < static_cast<int>(buttons.size()); ++index) {
        // Takes the smaller of the size that fits this label and the size of the page's labels. If
        // 20 fits but the page uses 16, the words are measured at 16.
        const int size = std::min(buttons[index]->FittingLabelFontSize(index), page._pButtonLabelFontSize());
        EXPECT_GE(size, WholeWordLabel::SMALLEST_FONT_SIZE) << on;
        const engine::Rect cell = manager.GetButtonPosition(index, &page);
        EXPECT_LE(WidestWord(buttons[index]->_pButtonText(), manager._pButtonTextStyle(), size), cell.width - 4)
            << on << ": " << buttons[index]->_pButtonText();
        if (page._pIsGridScrolling()) {
            // Cells are measured from the left edge of the button area, so the room ends at its
            // width less the bar. In an area 500 wide with a bar of 20, no cell may reach beyond
            // 480.
            EXPECT_LE(cell.Max().x, manager._pMenuButtonArea().width - manager._pScrollBarWidth())
                << on << ": beside the scroll bar";
        }
    }
    // The cast gives null for a page of any other type, which then has no columns to check.
    if (const auto* columns = dynamic_cast<const VeltoDebugMenu_TwoInfoColumns*>(&page)) {
        const engine::GuiStyle& style = columns->_pColumnStyle();
        for (const std::string& text : {columns->_pDebugText(), columns->_pSecondColumnDebugInfo()}) {
            EXPECT_LE(WidestWord(text, style, style.fontSize), columns->_pLeftTextContentRect().width) << on;
        }
    }
}

TEST(DebugMenuInGame, NoPageBreaksAWordAtAnyWindowSize) {
    test::Game game;
    ASSERT_TRUE(game.RunUntil(IsInLevel, 10));
    MenuUser user(game);
    // The window changes size while the game runs. The menu is opened afresh for each size and
    // closed again at the end of the round.
    for (const glm::ivec2& size : {glm::ivec2{540, 960}, {540, 1260}, {1080, 1920}, {400, 1300}, {900, 640}}) {
        engine::screen::SetSize(size);
        const std::string where = fmt::format("{}x{}", size.x, size.y);
        user.Open();
        game.Step();
        ExpectWordsWhole(where);
        // The labels are copied first, because after a tap Labels() describes the page that was
        // opened.
        const std::vector<std::string> roots = MenuUser::Labels();
        // Starts at 2 to pass over "...", which would close the menu, and the profiler button,
        // which opens no page.
        for (std::size_t root = 2; root < roots.size(); ++root) {
            ASSERT_TRUE(user.Tap(roots[root]));
            game.Step();
            ExpectWordsWhole(where);
            const std::string name = MenuUser::Top()._pDebugMenuName();
            // Two of the pages have a further view worth measuring, reached by one more tap. For
            // the others the pointer stays null.
            const char* inner = name == "SYSTEM INFO" ? "QUALITY" : name == "SCENE HIERARCHY" ? "GameManager" : nullptr;
            if (inner) {
                ASSERT_TRUE(user.Tap(inner));
                game.Step();
                ExpectWordsWhole(where);
                // QUALITY is a page of its own and needs its own way back. After the tap in the
                // hierarchy, the single "..." below is enough to reach the root list.
                if (name == "SYSTEM INFO") {
                    ASSERT_TRUE(user.Tap("..."));
                }
            }
            ASSERT_TRUE(user.Tap("..."));
        }
        MenuUser::Manager().ExitAllMenus();
        game.Step();
    }
}

/// What a player sees of the level, and what it is built from.
std::string LevelAsSeen() {
    // Puts all that is compared into one string, so a single equality check covers it and a
    // failure shows both levels in full.
    const auto sections = engine::FindAllInScene<TerrainSection>();
    const auto bar = ScreenOverlayGoalsProgressBar::_pInstance();
    // The raft's position is rounded to one decimal, so smaller differences between two loads do
    // not count. Land sections are counted only while active.
    std::string seen =
        fmt::format("state {} stage {} biome {} raft {} at z {:.1f}, {} tiles unlocked, {} land sections, goal bar {}:",
                    engine::ToText(GameManager::_pGameState()), GameManager::GetStage(), GameManager::GetBiomeIndex(),
                    GameManager::_p_CurrentRaftIndex(), GameManager::_pRaft()->GetTransform().Position().z,
                    GameManager::NumTilesUnlocked(),
                    std::ranges::count_if(sections, [](const auto& section) { return section->Owner().IsActive(); }),
                    bar->_pIsShowing() ? "shown" : "hidden");
    for (const auto& text : bar->GetComponentsInChildren<engine::Text>()) {
        // Hidden texts of the goal bar are left out, as the player does not see them.
        if (text->Owner().IsActive()) seen += " \"" + text->GetText() + "\"";
    }
    return seen;
}

TEST(DebugMenuInGame, TheEmptySceneGivesBackTheLevelAsALevelLoadDoes) {
    test::Game game({.stage = 3, .biome = 2, .raft = 2, .wood = 40});
    ASSERT_TRUE(game.RunUntil(IsInLevel, 10));
    game.Run(2);
    MenuUser user(game);
    // Runs one way of loading and describes the level that results. The wait ends only when the
    // old manager is gone and a level is running, since the old level alone would already satisfy
    // IsInLevel. Both ways then run for the same two seconds, so that their descriptions can be
    // compared.
    const auto reloaded = [&](const std::function<void()>& load) {
        const engine::Ref<GameManager> before = GameManager::_pInstance();
        load();
        EXPECT_TRUE(game.RunUntil([&] { return !before && IsInLevel(); }, 20));
        game.Run(2);
        return LevelAsSeen();
    };

    // The plain level load gives the description that the way through the empty scene must match.
    const std::string afterLevelLoad = reloaded(GameManager::ReloadCurrentLevel);
    const std::string afterEmptyScene = reloaded([&] {
        user.Open();
        ASSERT_TRUE(user.Tap("SCENE LOADER"));
        ASSERT_TRUE(user.Tap("Empty"));
        // Nothing in this block asks for the level again. It closes the menu, and the wait in the
        // helper then expects a new manager to appear.
        game.Run(1);
        EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "SCENE LOADER") << "the menu stays open across the load";
        ASSERT_TRUE(user.Tap("..."));
        ASSERT_TRUE(user.Tap("..."));
    });
    // Guards the comparison below, which two levels equally lacking in land would pass as well.
    EXPECT_THAT(afterEmptyScene, testing::HasSubstr("3 land sections"));
    EXPECT_EQ(afterEmptyScene, afterLevelLoad);
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());

    // Each game scene lists its own level page, once.
    user.Open();
    // A page left behind by one of the scenes loaded before would show up here as a second entry.
    EXPECT_EQ(std::ranges::count(MenuUser::Labels(), "Levels"), 1);
    ASSERT_TRUE(user.Tap("Levels"));
    ASSERT_TRUE(user.Tap("SPOOKY (3)"));
    ASSERT_TRUE(game.RunUntil(IsInLevel, 20));
    // Checks the list once more, now after a load that was started from the level page itself.
    user.Open();
    EXPECT_EQ(std::ranges::count(MenuUser::Labels(), "Levels"), 1);
}

}  // namespace
