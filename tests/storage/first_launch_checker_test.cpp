/*
 * Checks that the first launch stays one until its process ends, and that a key from elsewhere can
 * rule it out.
 */
#include "storage/first_launch_checker.h"

#include "engine/system/preferences.h"
#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using VeltoEngine::FirstLaunchChecker;

constexpr const char* CHECKER = "components: {FirstLaunchChecker: {_altCheckPlayerPrefsKey: older}}";

TEST(FirstLaunchChecker, AnswersTrueForTheWholeOfTheFirstRunOnly) {
    // Preferences written in this process outlive it, its statics do not.
    test::InNewProcess([] {
        test::TestEngine game;
        game.Spawn(CHECKER);
        // The marker is stored at once, yet the answer below stays true, even after a second
        // checker is rejected.
        EXPECT_EQ(engine::preferences::GetInt("FLC_HDFL"), 1);
        game.Spawn(CHECKER);
        game.Step();
        EXPECT_THAT(game.TakeErrors(), ElementsAre("[FirstLaunchChecker] Instance already exists"));
        EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
    });

    test::TestEngine game;
    // No checker is spawned in this process, so the answer is false and comes with an error.
    EXPECT_FALSE(FirstLaunchChecker::_pIsFirstLaunch());
    EXPECT_THAT(game.TakeErrors(), ElementsAre(testing::HasSubstr("Missing singleton instance.  Please")));
}

TEST(FirstLaunchChecker, TheAlternateKeyCountsAsAnEarlierLaunch) {
    test::TestEngine game;
    engine::preferences::SetString("older", "");
    game.Spawn(CHECKER);
    EXPECT_FALSE(FirstLaunchChecker::_pIsFirstLaunch());
}

}  // namespace
