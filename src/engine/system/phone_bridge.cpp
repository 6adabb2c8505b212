/*
 * Keeps one process-wide bridge that Install replaces, with Current falling back to a static base
 * instance when none is set.
 */
#include "engine/system/phone_bridge.h"

namespace engine {
namespace {

std::shared_ptr<PhoneBridge> s_installed;

}  // namespace

PhoneBridge& PhoneBridge::Current() {
    static PhoneBridge desktop;
    return s_installed ? *s_installed : desktop;
}

void PhoneBridge::Install(std::shared_ptr<PhoneBridge> bridge) {
    s_installed = std::move(bridge);
}

}  // namespace engine
