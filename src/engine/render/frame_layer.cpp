/*
 * Keeps the living layers in one list sorted by order, which the constructor joins and the
 * destructor leaves; a newcomer goes after those of equal order.
 */
#include "engine/render/frame_layer.h"

#include <algorithm>

#include "engine/core/lasting.h"

namespace engine {

FrameLayer::FrameLayer(int order) : _order(order) {
    auto& layers = Lasting<std::vector<FrameLayer*>>();
    layers.insert(std::ranges::upper_bound(layers, order, {}, &FrameLayer::_order), this);
}

FrameLayer::~FrameLayer() {
    std::erase(Lasting<std::vector<FrameLayer*>>(), this);
}

const std::vector<FrameLayer*>& FrameLayer::All() {
    return Lasting<std::vector<FrameLayer*>>();
}

}  // namespace engine
