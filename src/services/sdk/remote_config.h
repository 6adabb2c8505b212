#pragma once

#include <atomic>
#include <string>

#include <boost/describe.hpp>

#include "engine/assets/asset.h"

namespace NobraGames::Talvex {

/// The resource "RemoteConfigSettings".
class RemoteConfigSettings : public engine::Asset {
public:
    /// What the request paths are appended to. With none, nothing is asked.
    std::string endpoint;
    /// Above a second, the first values read may miss an answer that later ones get.
    float timeoutSeconds = 0.9f;

    BOOST_DESCRIBE_CLASS(RemoteConfigSettings, (engine::Asset), (endpoint, timeoutSeconds), (), ())
};

/// The client that fills the DynamicVariable tables, once a run and on a thread of its own. See docs/services.md.
class Config {
public:
    /// The request is on its way.
    static inline std::atomic<bool> advertisingIdFetched = false;
    /// The tables are final: filled, or left empty by an answer that was malformed, late or missing.
    static inline std::atomic<bool> initialized = false;

    /// The load-time hook.
    static void StaticInit();
};

}  // namespace NobraGames::Talvex
