#pragma once

#include <functional>

#include "engine/core/object.h"

/// What a WebRequestQueue sends.
class IWebRequest : public engine::Object {
public:
    virtual void Send() = 0;
    /// Subscribes to the end of the request, good or bad, for as long as `owner` lives. There is no unsubscribing.
    virtual void _pOnResult(const engine::Object& owner, std::function<void()> handler) = 0;
};
