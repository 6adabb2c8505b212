#pragma once

#include <string>

#include <boost/describe.hpp>

#include "engine/render/assets/texture.h"

namespace VeltoEngine {

/// Names a texture, either directly or by its path among the resources.
class ResourceLoadedTexture {
public:
    static constexpr const char* LOG_TAG = "[ResourceLoadedTexture] ";

    /// None when nothing is named, or the resource is absent.
    engine::Ref<engine::Texture> _pTexture() const;
    bool _pIsValid() const { return _preLoadedTexture || !_resourcePath.empty(); }
    std::string ToString() const { return _preLoadedTexture ? _preLoadedTexture->ToString() : _resourcePath; }

private:
    std::string _resourcePath;
    engine::Ref<engine::Texture> _preLoadedTexture;

    BOOST_DESCRIBE_CLASS(ResourceLoadedTexture, (), (), (), (_resourcePath, _preLoadedTexture))
};

}  // namespace VeltoEngine
