/*
 * Turns a quit request into an exception that cuts loads short.
 */
#include "engine/core/quit.h"

#include <csignal>

#include "engine/core/guarded.h"

namespace engine {
namespace {

// A signal handler may write this type.
volatile std::sig_atomic_t isQuitRequested = 0;
bool hasQuitBegun = false;

}  // namespace

void RequestQuit() {
    isQuitRequested = 1;
}

bool IsQuitRequested() {
    return isQuitRequested != 0;
}

void StopLoadOnQuit() {
    // Nothing clears the request, so hasQuitBegun lets later loads run.
    if (IsQuitRequested() && !hasQuitBegun) throw LoadStopped();
}

void detail::MarkQuitBegun() {
    hasQuitBegun = true;
}

}  // namespace engine
