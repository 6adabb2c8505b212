/*
 * Asks for the remote configuration at load time and files the answers in the DynamicVariable
 * tables. StaticInit builds and sends the requests on the calling thread, then hands them to a
 * background thread that polls until all are done, checks the answers as a set and stores them.
 * Two atomic flags on Config tell readers how far this has come.
 */
#include "services/sdk/remote_config.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/net/web_request.h"
#include "engine/reflection/type_of.h"
#include "engine/system/phone_bridge.h"
#include "engine/system/preferences.h"
#include "services/app/tromel_build_info.h"
#include "services/sdk/dynamic_variable.h"

ENGINE_REGISTER(NobraGames::Talvex::RemoteConfigSettings);

namespace NobraGames::Talvex {
namespace {

using Json = nlohmann::json;
using Requests = std::vector<engine::WebRequest>;

constexpr const char* SAVE_KEY_HAS_ASKED = "TVX_HA";
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(5);

/// In rising order of precedence.
std::vector<std::string> RequestPaths() {
    if (engine::preferences::HasKey(SAVE_KEY_HAS_ASKED)) return {"vqappbase?", "vqappeverytime?"};
    return {"vqappbase?", "vqappfirsttime?", "vqappeverytime?"};
}

Requests SendRequests(const RemoteConfigSettings& settings) {
    const std::string root = settings.endpoint + (settings.endpoint.ends_with('/') ? "" : "/");
    const std::string query = engine::EncodeForm({{"app", TromelBuildInfo::_pAppName()},
                                                  {"version", TromelBuildInfo::_pBundleVersion()},
                                                  {"id", engine::PhoneBridge::Current().AdvertisingId()}});
    Requests requests;
    for (const std::string& path : RequestPaths()) {
        std::string url = root + path;
        url += query;
        engine::WebRequest& request = requests.emplace_back(engine::WebRequest::Get(url));
        request.SetTimeout(settings.timeoutSeconds);
        request.Send();
    }
    return requests;
}

// The parser keeps non-negative integers as unsigned, so 9223372036854775808 is an integer but one
// too large, and is refused. Other values take the first return: -5 passes, and 3.0 is refused as
// a float.
bool FitsInt64(const Json& value) {
    if (!value.is_number_unsigned()) return value.is_number_integer();
    return value.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max();
}

/// A value of another type than its key's prefix names is left out.
void Store(const std::string& key, const Json& value) {
    // Whole numbers are accepted here too, so 3 is stored as 3.0.
    if (key.starts_with("F_") && value.is_number()) DynamicVariable<double>::Set(key, value);
    if (key.starts_with("I_") && FitsInt64(value)) DynamicVariable<std::int64_t>::Set(key, value);
    if (key.starts_with("B_") && value.is_boolean()) DynamicVariable<bool>::Set(key, value);
    if (key.starts_with("S_") && value.is_string()) DynamicVariable<std::string>::Set(key, value);
}

/// All the answers or none, because tuning values are chosen to go together.
void StoreAnswers(const Requests& requests) {
    std::vector<Json> answers;
    for (const engine::WebRequest& request : requests) {
        // With exceptions turned off, a malformed body gives a discarded value. That is not an
        // object, so the function returns before anything is stored.
        answers.push_back(Json::parse(request.Body(), nullptr, false));
        if (request.HasError() || !answers.back().is_object()) return;
    }
    for (const Json& answer : answers) {
        for (const auto& [key, value] : answer.items()) Store(key, value);
    }
}

void Receive(std::stop_token stop, Requests requests) {
    while (!std::ranges::all_of(requests, &engine::WebRequest::IsDone)) {
        // The static jthread asks for a stop and joins when it is destroyed at exit. Without this
        // check, exit would wait for the requests to finish.
        if (stop.stop_requested()) return;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    StoreAnswers(requests);
    // Set last, so a reader that sees true finds the tables final. Failed answers lead here as
    // well.
    Config::initialized = true;
}

}  // namespace

void Config::StaticInit() {
    const auto settings = engine::LoadResource<RemoteConfigSettings>("RemoteConfigSettings");
    if (!settings || settings->endpoint.empty()) return;
    // Being static, this starts only once. The requests are built before the key is written below,
    // so a first run still asks for the first-time path.
    static const std::jthread receiver(Receive, SendRequests(*settings));
    advertisingIdFetched = true;
    engine::preferences::SetInt(SAVE_KEY_HAS_ASKED, 1);
}

}  // namespace NobraGames::Talvex
