#include "engine/system/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <fstream>

#include <SDL.h>
#include <fmt/format.h>
#include <md5.h>

#include "engine/core/log.h"
#include "engine/text/string_helpers.h"

namespace engine::device {
namespace {

std::optional<bool> s_forcedReachability;
int s_screenSleepTimeout = SYSTEM_SLEEP_SETTING;
std::function<void(const std::string&)> s_urlOpener;

std::string FirstLineOf(const char* path) {
    std::string line;
    std::getline(std::ifstream(path), line);
    return std::string(Trim(line));
}

std::string ProcessorName() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.starts_with("model name")) return std::string(Trim(line.substr(line.find(':') + 1)));
    }
    return "";
}

/// A digest, because the machine's own identifier is not meant to be passed around.
std::string UniqueIdentifier() {
    const std::string machineId = FirstLineOf("/etc/machine-id");
    if (machineId.empty()) return "";
    const std::string salted = "device-identifier:" + machineId;
    char digest[MD5_DIGEST_STRING_LENGTH];
    return MD5Data(reinterpret_cast<const uint8_t*>(salted.data()), salted.size(), digest);
}

Facts ReadFacts() {
    utsname system{};
    uname(&system);
    const std::string product = FirstLineOf("/sys/class/dmi/id/product_name");
    const std::string processor = ProcessorName();
    return {.model = product.empty() ? "PC" : product,
            .name = system.nodename,
            .operatingSystem = fmt::format("{} {}", system.sysname, system.release),
            .uniqueIdentifier = UniqueIdentifier(),
            .processorName = processor.empty() ? system.machine : processor,
            .processorCount = SDL_GetCPUCount(),
            .memoryMegabytes = SDL_GetSystemRAM()};
}

bool LeadsOutside(const ifaddrs& network) {
    if (!network.ifa_addr || (network.ifa_flags & IFF_LOOPBACK) || !(network.ifa_flags & IFF_RUNNING)) return false;
    return network.ifa_addr->sa_family == AF_INET || network.ifa_addr->sa_family == AF_INET6;
}

bool HasWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && driver != std::string_view("offscreen");
}

}  // namespace

Facts& GetFacts() {
    static Facts facts = ReadFacts();
    return facts;
}

bool IsInternetReachable() {
    if (s_forcedReachability) return *s_forcedReachability;
    ifaddrs* networks = nullptr;
    if (getifaddrs(&networks) != 0) return false;
    const ifaddrs* network = networks;
    while (network && !LeadsOutside(*network)) network = network->ifa_next;
    const bool isReachable = network != nullptr;
    freeifaddrs(networks);
    return isReachable;
}

void SetInternetReachable(std::optional<bool> isReachable) {
    s_forcedReachability = isReachable;
}

int ScreenSleepTimeout() {
    return s_screenSleepTimeout;
}

void SetScreenSleepTimeout(int timeout) {
    s_screenSleepTimeout = timeout;
    if (timeout == NEVER_SLEEP) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void OpenUrl(const std::string& url) {
    if (s_urlOpener) {
        s_urlOpener(url);
    } else if (HasWindow() && SDL_OpenURL(url.c_str()) != 0) {
        LogWarning("[Device] Cannot open {}: {}", url, SDL_GetError());
    }
}

void SetUrlOpener(std::function<void(const std::string&)> opener) {
    s_urlOpener = std::move(opener);
}

}  // namespace engine::device
