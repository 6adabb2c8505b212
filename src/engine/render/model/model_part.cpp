/*
 * Reads a content node into a tree of ModelPart, with the parts inside read by recursion. Looks
 * that a node does not set stay unset, so that the baker can let the outer ones through. Once a
 * part is complete, Count() sums up its subtree: the shape count stops a runaway file before
 * anything is baked, and `hasPieces` tells the baker which subtrees it may skip.
 */
#include "engine/render/model/model_part.h"

#include "engine/assets/content_reader.h"
#include "engine/assets/library.h"
#include "engine/assets/palette.h"
#include "engine/render/assets/material.h"
#include "engine/render/model/model.h"

namespace engine {
namespace {

/// More than this is a slip of the pen, and would take too long to bake.
constexpr double MAX_SHAPES = 50000;

// One list serves parts at any depth, so it also holds keys read elsewhere, such as 'icon', which
// Model reads from the root.
void CheckKeys(const ContentNode& node) {
    node.AllowKeys({"box",   "cylinder", "cone",   "sphere",  "dome",   "rock",   "capsule", "torus",     "lathe",
                    "tube",  "extrude",  "star",   "wedge",   "beam",   "plane",  "disc",    "patch",     "bevel",
                    "sides", "arc",      "depth",  "radius",  "size",   "smooth", "cells",   "symmetric", "detail",
                    "taper", "skew",     "bend",   "rough",   "level",  "flat",   "open",    "base",      "axis",
                    "parts", "pick",     "model",  "piece",   "active", "merge",  "once",    "material",  "at",
                    "rot",   "scale",    "jitter", "seed",    "mirror", "row",    "grid",    "ring",      "repeat",
                    "color", "colors",   "top",    "vary",    "mottle", "glow",   "shine",   "tint",      "shadow",
                    "icon",  "asset",    "places", "scatter", "recolor"});
}

PartFinish ReadFinish(const ContentNode& node, ContentReader& reader) {
    PartFinish finish;
    const auto read = [&]<class T>(const char* key, std::optional<T>& value) {
        if (node[key]) value = reader.Read<T>(node[key]);
    };
    if (node["color"]) finish.colors = {reader.Read<Color>(node["color"])};
    // 'colors' wins when both are given.
    finish.colors = reader.ReadOr(node["colors"], finish.colors);
    read("top", finish.top);
    read("vary", finish.vary);
    read("mottle", finish.mottle);
    read("glow", finish.glow);
    read("shine", finish.shine);
    read("tint", finish.tint);
    read("shadow", finish.shadow);
    for (const ContentNode& entry : node["recolor"].Items()) {
        const Color from = ColorFromText(entry.Key(), entry), to = reader.Read<Color>(entry);
        // Recoloring looks for exact matches, so each shade of the old colour is paired with the
        // same shade of the new. A limit of 2 steps would make 5 pairs.
        for (int steps = -MAX_SHADE_STEPS; steps <= MAX_SHADE_STEPS; ++steps) {
            finish.recolor.emplace_back(Shaded(from, steps), Shaded(to, steps));
        }
    }
    return finish;
}

/// A name that starts with '#' is that of another entry in the same file.
Ref<Model> ReadModel(const ContentNode& node, std::string_view file) {
    // In the file 'car', '#wheel' becomes 'car#wheel'.
    const std::string name = node.Text().starts_with('#') ? std::string(file) + node.Text() : node.Text();
    const Ref<Model> model = dynamic_cast<Model*>(&detail::Library::Get().NamedAsset(name, node));
    // Null means an asset of another kind. Pieces() fills at the end of a model's reading, so one
    // still being read is refused too.
    if (!model || model->Pieces().empty()) node.Fail("cannot use the model '" + name + "' here");
    return model;
}

void Count(ModelPart& part) {
    part.shapeCount = part.makeShape ? 1 : 0;
    const auto add = [&](const ModelPart& inner) {
        part.shapeCount += std::max(inner.shapeCount, 1.0);
        part.hasPieces |= inner.hasPieces && !part.merges;
    };
    std::ranges::for_each(part.parts, add);
    if (part.model) add(part.model->Root());
    // At least 1, so that copies of a bare piece count toward the limit too.
    part.shapeCount = std::max(part.shapeCount, 1.0);
    // Copies multiply: 3 shapes under lists of 4 and 5 poses make 60. A double holds a huge
    // product where an integer could wrap round.
    for (const std::vector<PartPose>& poses : part.copies) part.shapeCount *= double(poses.size());
    // A merging part hides the pieces inside it, but its own, added last, still counts.
    part.hasPieces |= !part.piece.empty();
}

}  // namespace

ModelPart ModelPart::Read(const ContentNode& node, std::string_view file) {
    CheckKeys(node);
    ContentReader reader;
    ModelPart part;
    part.seed = reader.ReadOr(node["seed"], 0u);
    part.pose = {reader.ReadOr(node["at"], Vec3()), reader.ReadOr(node["rot"], Quat()),
                 reader.ReadOr(node["scale"], Vec3(1))};
    part.jitter = reader.ReadOr(node["jitter"], PartJitter());
    part.finish = ReadFinish(node, reader);
    ReadPartShape(node, part);
    ReadPartCopies(node, part);

    part.picksOne = bool(node["pick"]);
    if (part.picksOne && node["parts"]) node.Fail("a part has either 'parts' or 'pick'");
    for (const ContentNode& inner : node[part.picksOne ? "pick" : "parts"].Items()) {
        part.parts.push_back(Read(inner, file));
    }
    if (node["model"]) part.model = ReadModel(node["model"], file);

    part.piece = reader.ReadOr(node["piece"], std::string());
    part.isActive = reader.ReadOr(node["active"], true);
    part.material = reader.ReadOr(node["material"], Ref<Material>());
    part.merges = reader.ReadOr(node["merge"], false);
    part.once = reader.ReadOr(node["once"], false);
    if (!part.makeShape && part.parts.empty() && !part.model && part.piece.empty()) {
        node.Fail("a part needs a shape, 'parts', 'pick', 'model' or 'piece'");
    }
    Count(part);
    // The parts inside have passed this by now, so the failure falls on the innermost part that
    // goes over.
    if (part.shapeCount > MAX_SHAPES) node.Fail("too many copies");
    return part;
}

const shapes::Shape& ModelPart::GetShape() const {
    // Made on first use and kept, as all copies of the part share one shape.
    if (!madeShape) madeShape = makeShape();
    return *madeShape;
}

}  // namespace engine
