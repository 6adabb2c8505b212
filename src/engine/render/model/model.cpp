/*
 * Turns a content node into a checked part tree and the list of pieces found in it. The whole mesh
 * and the icon are made when first asked for, then kept. Meshes bake from `_root`, so the tree
 * must stay in place as long as they may.
 */
#include "engine/render/model/model.h"

#include <fmt/format.h>

#include "engine/assets/content_reader.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "engine/render/model/model_baker.h"
#include "engine/render/model/model_part.h"

namespace engine {
namespace {

constexpr int MIN_ICON_SIZE = 8;
constexpr int MAX_ICON_SIZE = 1024;

}  // namespace

ENGINE_REGISTER(Model);

Model::Model() = default;
Model::~Model() = default;

void Model::ReadContent(const ContentNode& node, ContentReader& reader) {
    // 'car#wheel' gives the file name 'car'; a name without '#' is passed whole.
    _root = std::make_unique<ModelPart>(ModelPart::Read(node, Name().substr(0, Name().find('#'))));
    _material = _root->material;
    _iconPose = reader.ReadOr(node["icon"], IconSettings());
    _iconPose.size = Clamp(_iconPose.size, MIN_ICON_SIZE, MAX_ICON_SIZE);

    _pieces = FindPieces(*_root);
    for (const ModelPiece& piece : _pieces) {
        if (piece.mesh) piece.mesh->SetName(piece.name.empty() ? Name() : fmt::format("{}:{}", Name(), piece.name));
    }
}

Mesh& Model::WholeMesh() const {
    // A lone piece already holds all there is, so its mesh serves for both.
    if (_pieces.size() == 1 && _pieces[0].mesh) return *_pieces[0].mesh;
    if (!_whole) {
        _whole = std::make_shared<Mesh>([this] { return BakeWhole(*_root); });
        _whole->SetName(Name() + " (whole)");
    }
    return *_whole;
}

Texture& Model::Icon() {
    if (!_icon) _icon = std::make_unique<Texture>(*this);
    return *_icon;
}

}  // namespace engine
