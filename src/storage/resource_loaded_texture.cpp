/*
 * Resolves the texture on each call: a directly held one wins, and the path is loaded only without
 * it.
 */
#include "storage/resource_loaded_texture.h"

#include "engine/assets/assets.h"

namespace VeltoEngine {

engine::Ref<engine::Texture> ResourceLoadedTexture::_pTexture() const {
    if (_preLoadedTexture || _resourcePath.empty()) return _preLoadedTexture;
    return engine::LoadResource<engine::Texture>(_resourcePath);
}

}  // namespace VeltoEngine
