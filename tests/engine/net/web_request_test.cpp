/*
 * Drives WebRequest against a loopback server, local files and packaged assets, then checks what
 * came back and what the server saw. A test registers its answers with Serve before it sends
 * anything. Fetch builds a GET and hands it to Complete, which sends it and polls until it is
 * done; tests that watch a request in flight call Send themselves.
 */
#include "engine/net/web_request.h"

#include <set>
#include <thread>

#include "engine/system/files.h"
#include "engine/system/paths.h"
#include "support/loopback_server.h"
#include "support/test_engine.h"

namespace engine {
namespace {

using test::LoopbackServer;
using testing::HasSubstr;
using testing::IsEmpty;
using Delivery = LoopbackServer::Delivery;

void Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Takes the request by value and gives it back, so a named request has to be moved in and then
// read from the result. The loop has no deadline: a request that never finishes hangs the test.
WebRequest Complete(WebRequest request) {
    request.Send();
    while (!request.IsDone()) Pause();
    return request;
}

WebRequest Fetch(const std::string& url) {
    return Complete(WebRequest::Get(url));
}

TEST(WebRequest, FollowsARedirectAndGivesOnlyTheLastAnswer) {
    LoopbackServer server;
    // The 300,003 bytes begin with zeros, so a body handled as a C string would come back empty.
    const std::string body = std::string(300'000, '\0') + "end";
    server.Serve("/old", {.status = 302, .headers = {{"Location", "/new"}, {"X-Hop", "1"}}, .body = "moved"});
    server.Serve("/new", {.headers = {{"Cache-Control", "max-age=5"}}, .body = body});

    WebRequest request = Fetch(server.Url("/old"));
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_TRUE(request.Body() == body);
    EXPECT_EQ(request.Progress(), 1);
    EXPECT_EQ(request.ResponseHeader("CACHE-CONTROL"), "max-age=5");
    // X-Hop came only with the 302; finding it here would mean that the headers of both answers
    // were mixed.
    EXPECT_FALSE(request.ResponseHeader("X-Hop"));
}

TEST(WebRequest, PostsFormsAndRawBodiesWithHeaders) {
    LoopbackServer server;
    server.Serve("/", {});
    Complete(WebRequest::PostForm(server.Url(), {{"a b", "1&2=木"}, {"empty", ""}}));
    WebRequest json = WebRequest::Post(server.Url(), "{}", "application/json");
    json.SetHeader("X-Token", "old");
    json.SetHeader("x-token", "new");
    Complete(std::move(json));

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].headers["content-type"], "application/x-www-form-urlencoded");
    // A space becomes %20, and the & and = inside the value become %26 and %3D, so only the bare
    // ones separate fields. An empty value keeps its equals sign.
    EXPECT_EQ(seen[0].body, "a%20b=1%262%3D%E6%9C%A8&empty=");
    EXPECT_EQ(seen[1].headers["content-type"], "application/json");
    EXPECT_EQ(seen[1].headers["x-token"], "new");
    EXPECT_EQ(seen[1].body, "{}");
    EXPECT_EQ(UnescapeUrl("a+b%2B%E6%9C%A8"), "a b+木");
}

TEST(WebRequest, EveryKindOfFailureEndsInAnError) {
    LoopbackServer server;
    // The file really exists, so its text would turn up in the body if the redirect from http to a
    // file were followed.
    const auto secret = test::DataFolder() / "secret";
    files::Write(secret, "secret");
    server.Serve("/bad", {.status = 400});
    server.Serve("/cut", {.body = "half of this", .delivery = Delivery::CUT_OFF});
    server.Serve("/loop", {.status = 302, .headers = {{"Location", "/loop"}}});
    server.Serve("/local", {.status = 302, .headers = {{"Location", "file://" + secret.string()}}});

    for (const std::string& url : {server.Url("/bad"), server.Url("/cut"), server.Url("/loop"), server.Url("/local"),
                                   LoopbackServer::RefusedUrl(), std::string(), std::string("ftp://127.0.0.1/"),
                                   std::string("http://"), "file://" + test::DataFolder().string()}) {
        const WebRequest request = Fetch(url);
        EXPECT_TRUE(request.HasError()) << url;
        EXPECT_NE(request.Body(), "secret");
    }
}

TEST(WebRequest, RefusesASelfSignedServer) {
    LoopbackServer server(LoopbackServer::Security::SELF_SIGNED_TLS);
    server.Serve("/", {});
    EXPECT_THAT(Fetch(server.Url()).Error(), HasSubstr("certificate"));
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST(WebRequest, RefusesLineBreaksInHeadersWithoutSending) {
    LoopbackServer server;
    // A line break would end the header early: the first pair would send B as a header of its own.
    for (const auto& [name, value] : HttpHeaders{{"A", "1\r\nB: 2"}, {"A", "1\n"}, {"A\r\nB", "1"}, {"", "1"}}) {
        WebRequest request = WebRequest::Get(server.Url());
        request.SetHeader(name, value);
        EXPECT_EQ(Complete(std::move(request)).Error(), "Invalid request header");
    }
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST(WebRequest, ASilentServerCanBePolledAbortedOrTimedOut) {
    LoopbackServer server;
    server.Serve("/", {.delivery = Delivery::NEVER});

    WebRequest waiting = WebRequest::Get(server.Url());
    waiting.Send();
    while (server.Requests().empty()) Pause();
    // By now the server has the request, so Abort acts on one that is in flight and not on one
    // still unsent.
    EXPECT_FALSE(waiting.IsDone());
    waiting.Abort();
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_TRUE(waiting.HasError());

    WebRequest limited = WebRequest::Get(server.Url());
    limited.SetTimeout(0.1f);
    // The server never answers, so only the timeout can end the polling in Complete.
    EXPECT_THAT(Complete(std::move(limited)).Error(), HasSubstr("timed out"));
}

TEST(WebRequest, ProgressKeepsRisingWhenTheLengthIsUnknown) {
    LoopbackServer server;
    server.Serve("/", {.body = std::string(40, 'x'), .delivery = Delivery::TRICKLE});
    WebRequest request = WebRequest::Get(server.Url());
    request.Send();
    std::vector<float> readings;
    for (; !request.IsDone(); Pause()) readings.push_back(request.Progress());

    EXPECT_EQ(request.Body().size(), 40u);
    EXPECT_TRUE(std::ranges::is_sorted(readings));
    // Equal readings would also count as sorted, so several distinct values are asked for.
    EXPECT_GT(std::set(readings.begin(), readings.end()).size(), 3u);
    EXPECT_LT(readings.back(), 1);
}

TEST(WebRequest, ReadsLiteralPathsAndPackagedAssets) {
    test::TestEngine game;
    // Decoding the path would turn %20 into a space, and parsing it as a URL would cut it at # or
    // ?, so the file is found only when its name is taken literally.
    const auto file = test::DataFolder() / "100%20 #1?.bin";
    const std::string large(2'500'000, 'x');
    files::Write(file, large);
    EXPECT_TRUE(Fetch("file://" + file.string()).Body() == large);
    EXPECT_TRUE(Fetch("file://" + file.string() + ".absent").HasError());

    // What follows assets/ is looked up in the content folder, and climbing out of it with .. ends
    // in an error.
    EXPECT_EQ(Fetch("jar:file:///app!/assets/palette.yaml").Body(),
              files::ReadBytes(paths::Content() / "palette.yaml"));
    EXPECT_TRUE(Fetch("jar:file:///app!/assets/../CMakeLists.txt").HasError());
}

}  // namespace
}  // namespace engine
