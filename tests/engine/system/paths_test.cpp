/*
 * Checks where saves land for different values of XDG_DATA_HOME and HOME. Each case runs in a new
 * process, because the environment and the working directory belong to the whole process, and it
 * sets the environment before the engine or the path lookup reads it.
 */
#include "engine/system/paths.h"

#include <pwd.h>
#include <unistd.h>

#include "engine/system/files.h"
#include "engine/system/preference_store.h"
#include "engine/system/preferences.h"
#include "support/test_engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DataHome {
    const char* what;
    /// XDG_DATA_HOME, or none for unset; an absolute one is taken inside the case's own folder.
    std::optional<std::string> value;
    /// Where the saves go, in the case's own folder.
    const char* savedUnder;

    friend void PrintTo(const DataHome& home, std::ostream* stream) { *stream << home.what; }
};

class UserDataFolder : public testing::TestWithParam<DataHome> {};

TEST_P(UserDataFolder, IsUnderAnAbsoluteDataHomeOrElseTheHomeFolder) {
    const fs::path scratch = test::DataFolder() / GetParam().what;
    const fs::path startedFrom = scratch / "started-from";
    fs::create_directories(startedFrom);
    test::InNewProcess([&] {
        setenv("HOME", (scratch / "home").c_str(), 1);
        if (std::optional<std::string> value = GetParam().value) {
            // Joined as text, since joining paths with a slash operator would drop scratch before
            // an absolute value: /elsewhere becomes elsewhere inside scratch.
            if (fs::path(*value).is_absolute()) value = scratch.string() + *value;
            setenv("XDG_DATA_HOME", value->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        // A relative value taken literally would put the saves in this folder, which has to be
        // still empty at the end.
        ASSERT_EQ(chdir(startedFrom.c_str()), 0);
        // Only the name is set, so the folder has to come from the environment.
        EngineConfig config;
        config.name = "Saver";
        Engine game(std::move(config));
        preferences::SetInt("coins", 5);
    });
    EXPECT_TRUE(files::FileExists(scratch / GetParam().savedUnder / "Saver" / PreferenceStore::FILE_NAME));
    EXPECT_TRUE(fs::is_empty(startedFrom)) << "nothing is saved where the game was started from";
}

INSTANTIATE_TEST_SUITE_P(DataHomes, UserDataFolder,
                         testing::Values(DataHome{"unset", std::nullopt, "home/.local/share"},
                                         DataHome{"empty", "", "home/.local/share"},
                                         DataHome{"relative", "saves", "home/.local/share"},
                                         DataHome{"absolute", "/elsewhere", "elsewhere"}));

TEST(UserDataFolder, IsInThePlayersOwnHomeWhenHomeIsNotSetOrNotAnAbsolutePath) {
    // The cast gives the list one element type; a bare nullptr would keep it from being deduced.
    for (const char* home : {static_cast<const char*>(nullptr), "", "home", "./home"}) {
        test::InNewProcess([home] {
            home ? setenv("HOME", home, 1) : unsetenv("HOME");
            unsetenv("XDG_DATA_HOME");
            // The expected home comes from the user database, which does not depend on HOME.
            const passwd* user = getpwuid(getuid());
            ASSERT_NE(user, nullptr);
            EXPECT_EQ(paths::UserData("Saver"), fs::path(user->pw_dir) / ".local/share/Saver")
                << (home ? home : "unset");
        });
    }
}

}  // namespace
}  // namespace engine
