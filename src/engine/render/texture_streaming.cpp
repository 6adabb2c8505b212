/*
 * Adds up the memory of all textures and gives the same sum for all three figures, since none is
 * streamed.
 */
#include "engine/render/texture_streaming.h"

#include "engine/render/assets/texture.h"

namespace engine {

TextureStreamingStatistics GetTextureStreamingStatistics() {
    std::uint64_t total = 0;
    for (const Ref<Texture>& texture : GraphicsAsset::All<Texture>()) total += texture->MemorySize();
    return {.totalTextureMemory = total, .desiredTextureMemory = total, .nonStreamingTextureMemory = total};
}

}  // namespace engine
