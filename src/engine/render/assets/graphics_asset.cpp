#include "engine/render/assets/graphics_asset.h"

namespace engine {

GraphicsAsset::GraphicsAsset() {
    Listed().push_back(this);
}

GraphicsAsset::~GraphicsAsset() {
    std::erase(Listed(), this);
}

std::vector<GraphicsAsset*>& GraphicsAsset::Listed() {
    static auto& listed = *new std::vector<GraphicsAsset*>;  // Outlives assets held by other statics.
    return listed;
}

}  // namespace engine
