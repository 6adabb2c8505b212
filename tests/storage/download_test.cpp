/*
 * Tests download requests, their queue, the scene loader and the header and URL helpers, with a
 * loopback server wherever something is fetched. In the Downloads fixture, Make builds a request
 * that notes its end in outcomes, and Fetch runs it while WaitUntil steps frames. Expiry follows
 * the fixture's own clock, which a test moves by changing now, whereas time-outs follow the
 * stepped frames.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/time.h"
#include "engine/render/assets/texture.h"
#include "engine/system/files.h"
#include "engine/system/paths.h"
#include "engine/text/string_helpers.h"
#include "framework/scenes/scene_loader.h"
#include "storage/downloads/download_headers.h"
#include "storage/downloads/download_request.h"
#include "storage/downloads/global_download_queue.h"
#include "storage/downloads/url_builder.h"
#include "storage/file_helper.h"
#include "support/loopback_server.h"
#include "support/mutator.h"
#include "support/test_engine.h"

namespace {

namespace files = engine::files;
using engine::DateTime;
using engine::TimeSpan;
using test::LoopbackServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using VeltoEngine::UrlBuilder;
using Delivery = LoopbackServer::Delivery;
using Request = std::shared_ptr<DownloadRequest>;

class Downloads : public testing::Test {
protected:
    Downloads() {
        // The clock reads the member at each call, so a change to now takes effect at once.
        engine::SetWallClock([this] { return now; });
    }
    // Has to be undone before the members go, as the clock refers to this fixture.
    ~Downloads() override { engine::SetWallClock({}); }

    template <class Kind = DownloadRequest>
    Request Make(const std::string& path) {
        Request request = std::make_shared<Kind>();
        request->dataPath(cache);
        request->requestUrl(server.Url(path));
        request->_requestTimeout = 20;
        request->onSuccessCallBack.Subscribe(&game, [this](DownloadRequest&) { outcomes.push_back(true); });
        request->onFailCallback.Subscribe(&game, [this](DownloadRequest&) { outcomes.push_back(false); });
        return request;
    }

    /// Runs frames no faster than real time, as the server needs some.
    bool WaitUntil(const std::function<bool()>& condition) {
        // At a millisecond or more a frame, the limit of 20,000 gives up after at least 20
        // seconds.
        for (int frame = 0; frame < 20'000 && !condition(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            game.Step(1, 0.001f);
        }
        return condition();
    }

    /// Whether the request succeeds. It must end with exactly one callback.
    bool Fetch(const Request& request) {
        outcomes.clear();
        request->download();
        EXPECT_TRUE(WaitUntil([&] { return !outcomes.empty(); }));
        // A few more frames give an unwanted second callback time to arrive before the count is
        // checked.
        game.Step(5);
        EXPECT_EQ(outcomes.size(), 1u);
        return !outcomes.empty() && outcomes.front();
    }

    int Hits(const std::string& path) const {
        return static_cast<int>(std::ranges::count(server.Requests(), path, &LoopbackServer::Request::path));
    }

    std::string Png(int side) const {
        const std::string file = test::DataFolder() / "picture.png";
        EXPECT_TRUE(engine::Picture({side, side}, {}).SavePng(file));
        return files::ReadBytes(file);
    }

    DateTime now{2030, 5, 6};
    std::vector<bool> outcomes;
    const std::filesystem::path cache = test::DataFolder() / "cache";
    LoopbackServer server;
    // Declared after the server and the outcomes, so the engine is destroyed while they still
    // exist.
    test::TestEngine game;
};

TEST_F(Downloads, RetriesUntilTheServerAnswersAndThenServesTheCopy) {
    // Tries 1 to 3 get a 500 and the fourth the text, which numAttempts counts as 3. The counter
    // is shared because an atomic cannot be copied along with the handler.
    server.ServeWith("/a.txt", [tries = std::make_shared<std::atomic<int>>(0)](const auto&) {
        return LoopbackServer::Reply{.status = ++*tries < 4 ? 500 : 200, .body = "planks"};
    });
    const Request first = Make("/a.txt");
    ASSERT_TRUE(Fetch(first));
    EXPECT_EQ(first->_pResponseString(), "planks");
    EXPECT_EQ(first->numAttempts, 3);

    // The reply set no lifetime, so the copy still serves after 1000 days.
    now += TimeSpan::FromDays(1000);
    const Request second = Make<DownloadRequest_LocalOnly>("/a.txt");
    ASSERT_TRUE(Fetch(second));
    EXPECT_EQ(second->_pResponseString(), "planks");
    EXPECT_EQ(second->_pDownloadLocation(), DownloadLocation::LOCAL_PERSISTANT);
    EXPECT_FALSE(Fetch(Make<DownloadRequest_LocalOnly>("/other")));
    // These are the four tries of the first request; the local ones asked the server nothing, not
    // even for /other.
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(engine::ObjectCount(), 0);
}

TEST_F(Downloads, ARejectedResponseIsTriedFourTimesAndLeavesNoCopy) {
    // Status 206, a body that breaks off and a picture of 8 by 8 count as failures just like a
    // missing file.
    server.Serve("/partial", {.status = 206, .body = "pla"});
    server.Serve("/cut", {.body = std::string(4000, 'x'), .delivery = Delivery::CUT_OFF});
    server.Serve("/tiny", {.body = Png(8)});
    for (const std::string path : {"/missing", "/partial", "/cut", "/tiny"}) {
        SCOPED_TRACE(path);
        const Request request = Make(path);
        request->SetAssetType(EDownloadAssetType::TEXTURE);
        request->doFail8x8Textures = true;
        EXPECT_FALSE(Fetch(request));
        EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
        EXPECT_EQ(Hits(path), 4);
        // The folder itself must be absent, so a failure does not even leave an empty cache
        // behind.
        EXPECT_FALSE(files::FolderExists(cache));
    }

    // Without doFail8x8Textures the same picture is accepted, so the flag alone made it fail
    // above.
    const Request tolerant = Make("/tiny");
    tolerant->SetAssetType(EDownloadAssetType::TEXTURE);
    ASSERT_TRUE(Fetch(tolerant));
    EXPECT_EQ(tolerant->_pResponseTexture()->Width(), 8);
}

TEST_F(Downloads, AStallTimesOutButATrickleDoesNot) {
    server.Serve("/silent", {.delivery = Delivery::NEVER});
    const Request stalled = Make<DownloadRequest_RemoteOnly>("/silent");
    stalled->_requestTimeout = DownloadRequest::DEFAULT_TIMEOUT;
    // Scaled time stands still, so the time-out has to run on unscaled time.
    engine::time::SetScale(0);
    stalled->download();
    game.Run(9.9f);
    EXPECT_TRUE(outcomes.empty());
    // 9.9 s is just short of the default time-out and 10.2 s just over it. The request fails right
    // then, with no second try of the same length.
    game.Run(0.3f);
    EXPECT_THAT(outcomes, ElementsAre(false));
    EXPECT_EQ(stalled->_pErrorString(), "Download request timed out");

    // Each arrival costs a fifth of a second, so the whole takes far longer than the time-out.
    server.Serve("/slow", {.body = std::string(60, 'x'), .delivery = Delivery::TRICKLE});
    const Request slow = Make<DownloadRequest_RemoteOnly>("/slow");
    slow->_requestTimeout = 1;
    slow->maxAttempts = 0;
    slow->download();
    float seen = 0;
    ASSERT_TRUE(WaitUntil([&] {
        // Adds 0.2 s only when progress has grown. A handful of arrivals thus exceeds the limit of
        // 1 s in sum, and the request survives only if an arrival restarts the count.
        if (std::exchange(seen, slow->_pDecimalProgress()) < slow->_pDecimalProgress()) game.Step(2, 0.1f);
        return outcomes.size() == 2;
    }));
    EXPECT_TRUE(outcomes.back());
}

TEST_F(Downloads, ACopyExpiresByItsStoredHeaders) {
    const auto serve = [&](const std::string& body) {
        // The ma=1 in Alt-Svc must not be taken for a lifetime, and the lower-case name must still
        // be found, both after a trip through the header file.
        server.Serve("/a", {.headers = {{"Alt-Svc", "h3=\":443\"; ma=1"},
                                        {"cache-control", "public, max-age=60"},
                                        {"Date", now.ToHttpDate()}},
                            .body = body});
    };
    const auto fetch = [&] {
        const Request request = Make("/a");
        EXPECT_TRUE(Fetch(request));
        return request->_pResponseString();
    };
    serve("old");
    EXPECT_EQ(fetch(), "old");
    now += TimeSpan::FromSeconds(59);
    // At 59 s the copy is still valid, so the new text on the server goes unseen.
    serve("new");
    EXPECT_EQ(fetch(), "old");
    // At 60 s the copy has expired. The new one is dated 59 s, so it lasts until 119 s and also
    // serves the last fetch, which makes two hits.
    now += TimeSpan::FromSeconds(1);
    EXPECT_FALSE(Fetch(Make<DownloadRequest_LocalOnly>("/a")));
    EXPECT_EQ(fetch(), "new");
    EXPECT_EQ(fetch(), "new");
    EXPECT_EQ(Hits("/a"), 2);
}

TEST_F(Downloads, APackagedCopyComesBeforeTheServer) {
    const Request request = Make("/a");
    // Swaps the file name for that of a packaged file that exists, so the request finds a copy
    // under this path.
    request->streamingFilePath = engine::ReplaceAll(request->streamingFilePath, request->fileName, "palette.yaml");
    EXPECT_TRUE(request->hasLocalStreamingFile());
    ASSERT_TRUE(Fetch(request));
    EXPECT_EQ(request->_pDownloadLocation(), DownloadLocation::LOCAL_STREAMING);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Downloads, AFailedWriteEndsInErrorAndSparesTheOlderCopyAndItsHeaders) {
    server.Serve("/a", {.headers = {{"Cache-Control", "max-age=60"}}, .body = "new"});
    // Used only for its paths and never started.
    const Request probe = Make<DownloadRequest_RemoteWCaching>("/a");
    const std::string copy = probe->localFilePath, headers = DownloadRequest::makeLocalHeaderFilePath(copy);
    const std::pair<std::string, std::string> failures[] = {{copy, "Failed to write download ["},
                                                            {headers, "Failed to write header info to file! Error ["}};
    for (const auto& [unwritable, error] : failures) {
        SCOPED_TRACE(unwritable);
        FileHelper::WriteTextFile(copy, "old");
        FileHelper::WriteTextFile(headers, "{}");
        // Writes to /dev/full fail as on a full disk. Data goes to a .part file first, so the link
        // catches it there, and it must be gone afterwards or the count of 2 files fails.
        std::filesystem::create_symlink("/dev/full", unwritable + ".part");
        const Request request = Make<DownloadRequest_RemoteWCaching>("/a");
        EXPECT_FALSE(Fetch(request));
        EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::ERROR);
        EXPECT_TRUE(request->_pHasEncounteredFatalError());
        EXPECT_THAT(game.TakeErrors(), ElementsAre(StartsWith(error)));
        // In the second round only the headers cannot be written, yet the old text must stay too,
        // as a copy and its headers belong together.
        EXPECT_EQ(files::ReadBytes(copy), "old");
        EXPECT_EQ(files::ReadBytes(headers), "{}");
        EXPECT_THAT(files::ListFiles(cache), testing::SizeIs(2));
    }
    // One hit a round: a failed write is not retried, unlike a rejected response.
    EXPECT_EQ(Hits("/a"), 2);
}

TEST_F(Downloads, PostsAFormOrElseABodyWithTheHeaders) {
    server.Serve("/post", {});
    const Request request = Make<DownloadRequest_RemoteOnly>("/post");
    request->formHeaders["X-Raft"] = "7";
    request->_postData = "{}";
    EXPECT_TRUE(Fetch(request));
    // The form wins over _postData, which is still set when the same request is sent again.
    request->formData = {{"a", "1 &", false}, {"b", "2", false}};
    EXPECT_TRUE(Fetch(request));

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].body, "{}");
    EXPECT_EQ(received[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(received[1].body, "a=1%20%26&b=2");
    EXPECT_EQ(received[1].headers.at("x-raft"), "7");
    EXPECT_FALSE(files::FolderExists(cache));
}

TEST_F(Downloads, ADeadTransportFailsTheRequest) {
    const Request request = Make<DownloadRequest_RemoteOnly>("/a");
    request->_downloadLibrary = EDownloadLibrary::WEB_PACKAGE;
    EXPECT_FALSE(Fetch(request));
    // A single message, so the unsupported transport is not reported again by retries.
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("not supported")));
}

TEST_F(Downloads, TheQueueKeepsToItsLimitPausesAndCancels) {
    auto& queue = *game.Spawn("components: {GlobalDownloadQueue: {maxConcurrentDownloads: 2}}")
                       .GetComponent<GlobalDownloadQueue>();
    std::vector<int> started;
    int inFlight = 0, mostInFlight = 0, allEnded = 0;
    queue._pOnDownloadStarted.Subscribe(&game, [&](int id) {
        started.push_back(id);
        mostInFlight = std::max(mostInFlight, ++inFlight);
    });
    // A cancelled download ends without having started, so it counts 0 here and does not lower the
    // number in flight.
    queue._pOnDownloadEnded.Subscribe(&game,
                                      [&](int id) { inFlight -= static_cast<int>(std::ranges::count(started, id)); });
    queue._pOnAllDownloadsEnded.Subscribe(&game, [&] { ++allEnded; });
    server.Serve("/a", {.body = "a"});
    const auto make = [&] { return Make<DownloadRequest_RemoteOnly>("/a"); };

    // Two holders pause the queue, and it stays paused until both have let go.
    const BooleanStateRequests::Context one, other;
    queue.PauseDownloads(true, one);
    queue.PauseDownloads(true, other);
    const int first = queue.Download(make());
    queue.Download(make(), "dropped");
    const int failing = queue.Download(Make("/missing"));
    const int next = queue.DownloadNext(make());
    // DownloadNow starts in spite of the pause, and DownloadNext goes before those already
    // waiting, which gives the order atOnce, next, first, failing.
    const int atOnce = queue.DownloadNow(make());
    queue.CancelDownloads("dropped");
    queue.PauseDownloads(false, one);
    ASSERT_TRUE(WaitUntil([&] { return outcomes.size() == 1; }));
    game.Step(5);
    EXPECT_THAT(started, ElementsAre(atOnce));
    EXPECT_TRUE(queue.IsAllDownloadsEnded("dropped"));

    queue.PauseDownloads(false, other);
    ASSERT_TRUE(WaitUntil([&] { return queue.IsAllDownloadsEnded(); }));
    EXPECT_THAT(started, ElementsAre(atOnce, next, first, failing));
    EXPECT_EQ(mostInFlight, 2);
    // When atOnce ends, others are still waiting, so the event fires only after the last of them.
    EXPECT_EQ(allEnded, 1);
    EXPECT_EQ(Hits("/a"), 3);
}

TEST_F(Downloads, ASceneLoadsFromItsBundleFile) {
    auto& loader =
        *game.Spawn("components: {SceneLoader: {levelName: Cove, assetbundle: true, forceLoadIfAlreadyLoaded: true}}")
             .GetComponent<SceneLoader>();
    const auto attempt = [&] { return loader.AttemptLoadLevel([&](bool success) { outcomes.push_back(success); }); };
    const auto load = [&] {
        outcomes.clear();
        EXPECT_TRUE(attempt());
        game.Step(20);
        return outcomes;
    };
    // With no file in place the attempt is refused through its return value, and no callback has
    // come by then.
    EXPECT_FALSE(attempt());
    EXPECT_TRUE(outcomes.empty());

    FileHelper::WriteTextFile(loader.persistantFilePath(), "objects: [{name: Saved}]");
    // This load, which follows the refused attempt, reports twice; the later ones report once
    // each.
    EXPECT_THAT(load(), ElementsAre(false, true));
    EXPECT_TRUE(engine::FindByName("Saved"));
    EXPECT_EQ(engine::ActiveSceneName(), "Cove");

    // Cut short, empty or malformed, the file must be refused before the current scene is given
    // up, so Saved stays.
    for (const std::string damaged : {"objects: [{", "", "objects: [{components: {NoSuchThing: }}]"}) {
        FileHelper::WriteTextFile(loader.persistantFilePath(), damaged);
        EXPECT_THAT(load(), ElementsAre(false)) << damaged;
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Cove.assetbundle")));
        EXPECT_TRUE(engine::FindByName("Saved"));
    }

    // The saved file is still the last damaged one, so success shows that the packaged bundle
    // comes first.
    FileHelper::WriteTextFile(engine::paths::ContentFolders().front() / "Android/Cove.assetbundle",
                              "objects: [{name: Shipped}]");
    EXPECT_THAT(load(), ElementsAre(true));
    EXPECT_TRUE(engine::FindByName("Shipped"));
}

TEST(DownloadHeaders, TheLastDirectiveDecidesTheLifetime) {
    // A later directive that bears on the lifetime replaces an earlier one: no-store after
    // max-age=60 gives -1, while max-age=60 after no-cache gives 60. A following public changes
    // nothing, and a zero, missing or unreadable number gives -1.
    const std::pair<const char*, int> cases[] = {
        {"max-age=0", -1},
        {"max-age=60, no-store", -1},
        {"no-cache, max-age=60", 60},
        {"max-age=60, public", 60},
        {"max-age", -1},
        {"max-age=abc", -1},
        {"public", -1},
    };
    for (const auto& [policy, seconds] : cases) {
        EXPECT_EQ(DownloadHeaders::Lifetime({{"Cache-Control", policy}}), TimeSpan::FromSeconds(seconds)) << policy;
    }
    EXPECT_EQ(DownloadHeaders::Date({{"Date", "soon"}}), DateTime::Earliest());
    EXPECT_EQ(DownloadHeaders::ToFileText({{"A", "1"}, {"B", ""}}), "{\r\n\t\"A\":\"1\",\r\n\t\"B\":\"\"\r\n}");
}

TEST(DownloadHeaders, FuzzedFilesReadBackAsWritten) {
    // Quotes, braces and commas also give the file its structure, so those inside the values must
    // come back unchanged.
    const engine::HttpHeaders sample{{"Date", "Sun, 06 Nov 1994 08:49:37 GMT"},
                                     {"Alt-Svc", "h3=\":443\"; {ma}=1"},
                                     {"Cache-Control", "no-cache, max-age=2147483647"}};
    EXPECT_EQ(DownloadHeaders::FromFileText(DownloadHeaders::ToFileText(sample)), sample);
    test::Fuzz({DownloadHeaders::ToFileText(sample)}, [](const std::string& text) {
        const engine::HttpHeaders headers = DownloadHeaders::FromFileText(text);
        // Damaged text may lose headers, but what was read from it must survive another round.
        EXPECT_EQ(DownloadHeaders::FromFileText(DownloadHeaders::ToFileText(headers)), headers);
        // Even a very long lifetime must not carry the expiry past the last date that can be held.
        EXPECT_LE(DownloadHeaders::Date(headers) + DownloadHeaders::Lifetime(headers).value_or(TimeSpan()),
                  DateTime::Latest());
    });
}

TEST(UrlBuilder, BuildsInOrderAndRefusesTheRest) {
    UrlBuilder url;
    // Port 0 is written out like another port, and a single slash goes between p and /q. Only the
    // value flagged true is encoded, so the bare & stays.
    url.AppendScheme("s").AppendAuthority("h", "me", 0).AppendPath("p").AppendPath("/q");
    url.AppendQuery("k", "7 8", true).AppendQuery("m", "&", false);
    const std::string built = "s://me@h:0/p/q?k=7%208&m=&";
    EXPECT_EQ(url.ToString(), built);
    EXPECT_THAT([&] { url.AppendPath("late"); },
                testing::ThrowsMessage<std::logic_error>("Invalid call. _lastPart = QUERY"));
    EXPECT_THAT([&] { url.SetUrl("/x"); }, testing::ThrowsMessage<std::logic_error>("Invalid slash placement: 0"));
    // Both refusals left the builder as it was, so it goes on from the same text.
    EXPECT_EQ(url.AppendQuery("n", "", false).ToString(), built + "&n=");

    EXPECT_EQ(UrlBuilder("s:").AppendAuthority("h").ToString(), "s://h");
    // A query cannot follow the authority directly; with a path in between it can.
    EXPECT_THROW(UrlBuilder("s://h").AppendQuery("k", "v", false), std::logic_error);
    EXPECT_EQ(UrlBuilder("s://h/p").AppendQuery("k", "v", false).ToString(), "s://h/p?k=v");
}

TEST(UrlBuilder, FuzzedUrlsAreContinuedOrRefusedAndCachedInsideTheFolder) {
    test::TestEngine game;
    EXPECT_EQ(DownloadRequest::GenerateFileNameFromURL("file:///data/x.bundle?v=2"), "file__data_x_bundle_v_2");
    const auto request = std::make_shared<DownloadRequest>();
    request->dataPath("/cache");
    test::Fuzz({"https://me@host:80/a/b.png?x=1&y=%20", "file:///../../etc/passwd", "../.."},
               [&](const std::string& url) {
                   request->requestUrl(url);
                   // Normalising resolves any ".." in the path, so the file must lie directly in
                   // the folder whatever the URL holds.
                   EXPECT_EQ(std::filesystem::path(request->localFilePath).lexically_normal().parent_path(), "/cache");
                   EXPECT_EQ(engine::UnescapeUrl(UrlBuilder::UrlEncode(url)), url);
                   try {
                       // Either the text is kept as it is and continued, or it is refused with a
                       // logic_error that begins with "Invalid "; another type of exception fails
                       // the test.
                       EXPECT_EQ(UrlBuilder(url).AppendPath("end").ToString(), url + "/end");
                   } catch (const std::logic_error& refusal) {
                       EXPECT_THAT(refusal.what(), StartsWith("Invalid "));
                   }
               });
}

}  // namespace
