#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

/// A texture, mesh, material or shader. Each is listed for as long as it exists, whether loaded or made by code.
class GraphicsAsset : public Asset {
public:
    GraphicsAsset();
    ~GraphicsAsset() override;

    /// In bytes.
    virtual std::int64_t MemorySize() const = 0;

    /// Every one of that kind, oldest first.
    template <class T>
    static std::vector<Ref<T>> All() {
        std::vector<Ref<T>> found;
        for (GraphicsAsset* each : Listed()) {
            if (T* match = dynamic_cast<T*>(each)) found.emplace_back(match);
        }
        return found;
    }

private:
    static std::vector<GraphicsAsset*>& Listed();
};

}  // namespace engine
