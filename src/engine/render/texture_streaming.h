#pragma once

#include <cstdint>

namespace engine {

/// What the texture streamer reports. This engine keeps every texture whole whatever the camera sees, so it reports
/// that it cannot stream, and the memory that the textures take.
struct TextureStreamingStatistics {
    /// The name of the setting behind `discardsUnusedLevels`, for advice to developers.
    static constexpr const char* DISCARD_UNUSED_LEVELS_SETTING = "dropUnusedDetailLevels";

    bool isSupported = false;
    /// Switched on in the quality settings.
    bool isActive = false;
    float budgetMegabytes = 0;
    /// In bytes, like the other memory figures: what every loaded texture takes at full resolution.
    std::uint64_t totalTextureMemory = 0;
    /// What the levels of detail that the cameras want take.
    std::uint64_t desiredTextureMemory = 0;
    /// What the textures that are never streamed take.
    std::uint64_t nonStreamingTextureMemory = 0;
    /// Unwanted levels of detail are dropped instead of cached.
    bool discardsUnusedLevels = false;
};

TextureStreamingStatistics GetTextureStreamingStatistics();

}  // namespace engine
