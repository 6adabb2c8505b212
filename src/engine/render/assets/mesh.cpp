/*
 * Holds triangles that are given at once or baked on first use. Readers go through Data(), which
 * runs a pending bake, and Take() stores the triangles together with their bounds.
 */
#include "engine/render/assets/mesh.h"

#include <utility>

namespace engine {

Mesh::Mesh(MeshData data) {
    std::vector<uint32_t> sound;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const uint32_t* triangle = &data.indices[i];
        // One bad index drops the whole triangle; the loop also drops an incomplete one at the
        // end, so 7 indices give at most 2 triangles.
        if (*std::max_element(triangle, triangle + 3) >= data.vertices.size()) continue;
        sound.insert(sound.end(), triangle, triangle + 3);
    }
    data.indices = std::move(sound);
    // The given sections describe the unfiltered indices, so one new section replaces them.
    data.sections.clear();
    data.casterIndices.clear();
    data.hasCasters = false;
    data.EndSection();
    Take(std::move(data));
}

const MeshData& Mesh::Data() const {
    // The exchange empties `_bake` before the call, so it runs only once.
    if (_bake) Take(std::exchange(_bake, nullptr)());
    return _data;
}

const Bounds& Mesh::LocalBounds() const {
    // Called for its effect: a pending bake also sets the bounds.
    Data();
    return _bounds;
}

std::int64_t Mesh::MemorySize() const {
    const MeshData& data = Data();
    return std::int64_t(data.vertices.size() * sizeof(Vertex) +
                        (data.indices.size() + data.casterIndices.size()) * sizeof(uint32_t));
}

void Mesh::Take(MeshData data) const {
    _data = std::move(data);
    if (_data.sections.empty()) return;
    _bounds = {_data.sections[0].center, _data.sections[0].extents};
    for (const MeshSection& section : _data.sections) _bounds.Encapsulate(Bounds{section.center, section.extents});
}

}  // namespace engine
