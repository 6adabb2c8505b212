/*
 * Runs the remote configuration against a local server and reads the results through
 * DynamicVariable and the DVR table. The settings with the server's address are written before the
 * engine starts, the answers arrive without a frame being stepped, and the server tests wait for
 * Config::initialized before they read. The last test needs no server and plays the arriving side
 * itself, with threads that fill the table and set the flag.
 */
#include "services/sdk/remote_config.h"

#include <thread>

#include "game/tuning/dvr.h"
#include "services/sdk/dynamic_variable.h"
#include "support/hooked_engine.h"
#include "support/loopback_server.h"

namespace {

using namespace NobraGames::Talvex;
using test::LoopbackServer;

void PointAt(const std::string& endpoint, float timeoutSeconds = 20) {
    test::WriteContent(
        "resources/RemoteConfigSettings",
        fmt::format("{{asset: RemoteConfigSettings, endpoint: '{}', timeoutSeconds: {}}}", endpoint, timeoutSeconds));
}

void ServeAll(LoopbackServer& server) {
    // F_SPEED is also served by the last path, whose 2.5 wins over this 1. I_HALF, I_HUGE (beyond
    // the range of int64_t) and B_ONE do not fit the type they are read as, so the getter must
    // return its default.
    server.Serve("/vqappbase", {.body = R"({"F_SPEED": 1, "I_PERSESSIONMAX": 7, "B_FAST": true, "S_NAME": "raft",
                                            "I_HALF": 0.5, "I_HUGE": 18446744073709551615, "B_ONE": 1})"});
    server.Serve("/vqappfirsttime", {.body = R"({"I_GIFT": 3})"});
    server.Serve("/vqappeverytime", {.body = R"({"F_SPEED": 2.5})"});
}

/// So that a busy machine cannot make the getter's own wait run out.
void AwaitConfig() {
    while (!Config::initialized) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST(RemoteConfig, ServedValuesReachTheGetterAndTheTuningTable) {
    for (const int gift : {3, -1}) {
        test::InNewProcess([gift] {
            LoopbackServer server;
            ServeAll(server);
            PointAt(server.Url());
            test::HookedEngine game;
            AwaitConfig();
            EXPECT_EQ(DynamicVariable<double>::Get("F_SPEED", 0), 2.5);
            EXPECT_TRUE(DynamicVariable<bool>::Get("B_FAST", false));
            EXPECT_EQ(DynamicVariable<std::string>::Get("S_NAME", ""), "raft");
            EXPECT_EQ(DVR::Get().PERSESSIONMAX, 7);
            EXPECT_EQ(DynamicVariable<int64_t>::Get("I_GIFT", -1), gift) << "only the first run asks for this";
            for (const char* key : {"I_HALF", "I_HUGE", "I_ABSENT"})
                EXPECT_EQ(DynamicVariable<int64_t>::Get(key, -1), -1);
            EXPECT_FALSE(DynamicVariable<bool>::Get("B_ONE", false));
            game.Step();
        });
    }
}

TEST(RemoteConfig, AMalformedLateOrMissingAnswerLeavesEveryDefault) {
    const LoopbackServer::Reply replies[] = {
        {.body = R"({"F_SPEED": )"},
        {.body = "[1, 2]"},
        {.body = std::string(100'000, '[')},
        {.status = 404, .body = "{}"},
        {.body = R"({"F_SPEED": 2.5})", .delivery = LoopbackServer::Delivery::CUT_OFF},
        {.delivery = LoopbackServer::Delivery::NEVER},
    };
    for (const LoopbackServer::Reply& reply : replies) {
        test::InNewProcess([&] {
            LoopbackServer server;
            ServeAll(server);
            // Replaces one good answer of three. The base values are lost with it, so F_SPEED does
            // not fall back to the served 1.
            server.Serve("/vqappeverytime", reply);
            // The short time-out is for the reply that never comes. Config::initialized must turn
            // true after a failure too, or AwaitConfig would not end.
            PointAt(server.Url(), 0.5f);
            test::HookedEngine game;
            AwaitConfig();
            EXPECT_EQ(DynamicVariable<double>::Get("F_SPEED", -1), -1);
            EXPECT_EQ(DVR::Get().PERSESSIONMAX, -1);
        });
    }
}

TEST(RemoteConfig, TheGetterWaitsOnlyWhileAnAnswerIsOnItsWay) {
    DynamicVariable<double>::Set("F_EARLY", 1);
    EXPECT_EQ(DynamicVariable<double>::Get("F_EARLY", -1), -1) << "nothing has been asked";

    // With this flag set the getter waits for Config::initialized, and when the wait runs out it
    // returns what the table holds.
    Config::advertisingIdFetched = true;
    // The keys wrap at 1000 to bound the table, and the jthread destructor asks the loop to stop
    // and joins it.
    const std::jthread writer([](std::stop_token stop) {
        for (int key = 0; !stop.stop_requested(); ++key) DynamicVariable<double>::Set(std::to_string(key % 1000), key);
    });
    EXPECT_EQ(DynamicVariable<double>::Get("F_EARLY", -1), 1) << "the wait runs out while the table is being filled";

    const std::jthread arrival([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Stored before the flag is set, so a getter that sees the flag also finds the value.
        DynamicVariable<double>::Set("F_LATE", 2);
        Config::initialized = true;
    });
    EXPECT_EQ(DynamicVariable<double>::Get("F_LATE", -1), 2);
}

}  // namespace
