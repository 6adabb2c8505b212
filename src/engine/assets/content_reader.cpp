/*
 * Fills values described by reflection from parsed YAML, recursing through records, lists, maps
 * and optionals until it reaches scalars or references. The kind of the value's type picks the
 * path, and that path then checks whether the node suits it. References go through the asset
 * library or follow a path from the object being read, so scene objects and components must exist
 * before their fields are read. A mistake throws at the offending node, and values read before it
 * stay changed.
 */
#include "engine/assets/content_reader.h"

#include "engine/assets/library.h"
#include "engine/assets/object_builder.h"
#include "engine/assets/palette.h"
#include "engine/core/quit.h"

namespace engine {
namespace {

using detail::Library;

// Null reads as empty text. For any other kind Text() fails on it, so a number cannot be left
// blank.
void ReadScalar(const ContentNode& node, ValueView value) {
    const TypeInfo& type = *value.type;
    const std::string_view text = !node && type.kind == TypeKind::TEXT ? std::string_view() : node.Text();
    if (!type.parse(value.data, text)) node.Fail(fmt::format("'{}' is not a valid {}", text, type.name));
}

Color ReadColorText(const ContentNode& node) {
    return ColorFromText(node.Text(), node);
}

bool IsVector(const TypeInfo& type) {
    return *type.id == typeid(Vec2) || *type.id == typeid(Vec3) || *type.id == typeid(Vec4);
}

// Tries the key as written and then with a leading underscore, so `decibels` in a file reaches a
// member called `_decibels`.
const FieldInfo& FieldFor(const ContentNode& entry, const TypeInfo& record) {
    const FieldInfo* field = record.FindField(entry.Key());
    if (!field) field = record.FindField('_' + entry.Key());
    if (!field) entry.Fail(fmt::format("{} has no such field", record.name));
    return *field;
}

/// Binds the object itself if it fits, else the first of its components that does.
bool BindFitting(ValueView ref, Object& target) {
    if (ref.type->bind(ref.data, &target)) return true;
    const auto* object = dynamic_cast<SceneObject*>(&target);
    for (int i = 0; object && i < object->ComponentCount(); ++i) {
        if (ref.type->bind(ref.data, &object->ComponentAt(i))) return true;
    }
    return false;
}

}  // namespace

void ContentReader::Read(const ContentNode& node, ValueView value) {
    StopLoadOnQuit();
    const TypeInfo& type = *value.type;
    switch (type.kind) {
        case TypeKind::RECORD: return ReadRecord(node, value);
        case TypeKind::LIST: return ReadList(node, value);
        case TypeKind::REFERENCE: return ReadReference(node, value);
        case TypeKind::CONTENT: return type.assign(value.data, &node);
        case TypeKind::MAP:
            // A list's items stand under no key. Unlike ReadList, this does not empty the value
            // first, so keys that the node leaves out stay in the map.
            if (node.IsList()) node.Fail("expected a map");
            for (const ContentNode& entry : node.Items()) {
                Read(entry, {&type.element(), type.insert(value.data, entry.Key())});
            }
            return;
        case TypeKind::OPTIONAL:
            type.resize(value.data, node ? 1 : 0);
            if (node) Read(node, type.ElementOf(value.data, 0));
            return;
        default: return ReadScalar(node, value);
    }
}

void ContentReader::ReadRecord(const ContentNode& node, ValueView record) {
    if (record.type->readContent) return record.type->readContent(record.data, node, *this);

    const std::size_t listSize = node.IsList() ? node.Items().size() : 0;
    // The short forms come first, and what they do not match falls through to ReadFields. A colour
    // may be text or [text, alpha]. A rotation list of three is Euler angles, while one of four is
    // the fields themselves.
    if (Color* color = record.As<Color>(); color && node.IsScalar()) {
        *color = ReadColorText(node);
    } else if (color && listSize == 2) {
        *color = ReadColorText(node.Items()[0]).WithAlpha(Read<float>(node.Items()[1]));
    } else if (Quat* rotation = record.As<Quat>(); rotation && node.IsList() && listSize != 4) {
        *rotation = Euler(Read<Vec3>(node));
    } else if (IsVector(*record.type) && node.IsScalar()) {
        for (const FieldInfo& axis : record.type->fields) Read(node, axis.In(record.data));
    } else if (IsVector(*record.type) && node.IsList() && listSize != record.type->fields.size()) {
        // ReadFields would accept a shorter list and leave the last axes as they were.
        node.Fail(fmt::format("expected {} numbers", record.type->fields.size()));
    } else {
        ReadFields(node, record);
    }
}

// Fields that the node does not mention keep their value, which lets an override change one field
// of a component that its template has filled.
void ContentReader::ReadFields(const ContentNode& node, ValueView record,
                               std::initializer_list<std::string_view> except) {
    const std::vector<FieldInfo>& fields = record.type->fields;
    const std::span<const ContentNode> items = node.Items();
    if (node.IsList()) {
        if (items.size() > fields.size()) node.Fail(fmt::format("too many values for a {}", record.type->name));
        for (std::size_t i = 0; i < items.size(); ++i) Read(items[i], fields[i].In(record.data));
        return;
    }
    for (const ContentNode& entry : items) {
        // `asset` names the class to create, as Library reads it, and is passed over here unless
        // the record has an `_asset` field to receive it.
        const bool namesClass =
            entry.Key() == "asset" && record.type->createObject && !record.type->FindField("_asset");
        if (namesClass || std::ranges::find(except, entry.Key()) != except.end()) continue;
        Read(entry, FieldFor(entry, *record.type).In(record.data));
    }
}

void ContentReader::ReadList(const ContentNode& node, ValueView list) {
    const TypeInfo& type = *list.type;
    if (node && !node.IsList()) node.Fail("expected a list");
    const std::span<const ContentNode> items = node.Items();
    // Emptied first so that new elements do not start from the values of old ones. A list that
    // cannot take the wanted size refuses the second resize, and the message gives the size it
    // has.
    type.resize(list.data, 0);
    if (!type.resize(list.data, items.size())) node.Fail(fmt::format("expected {} values", type.size(list.data)));
    for (std::size_t i = 0; i < items.size(); ++i) Read(items[i], type.ElementOf(list.data, i));
}

void ContentReader::ReadReference(const ContentNode& node, ValueView ref) {
    if (!node) {
        ref.type->bind(ref.data, nullptr);
        return;
    }

    Object* target = nullptr;
    if (ref.type->targetsAsset) {
        target = node.IsScalar() ? &Library::Get().NamedAsset(node.Text(), node)
                                 : &Library::Get().InlineAsset(node, *ref.type->targetId);
    } else {
        const std::string_view text = node.Text();
        // `Arm/Hand:Light#2` splits into the path `Arm/Hand` and the component label `Light#2`.
        // Without a colon the path is the whole text, and BindFitting picks the component.
        const std::string_view path = text.substr(0, text.find(':'));
        target =
            path.starts_with('$') ? &Library::Get().AssetOrTemplate(path.substr(1), node) : &FindObject(node, path);
        if (const auto* object = dynamic_cast<SceneObject*>(target); object && path != text) {
            target = detail::FindComponentByLabel(*object, text.substr(path.size() + 1));
        }
    }
    if (!target || !BindFitting(ref, *target)) {
        node.Fail(fmt::format("'{}' names no {}", node.IsScalar() ? node.Text() : "", TypeName(*ref.type->targetId)));
    }
}

SceneObject& ContentReader::FindObject(const ContentNode& node, std::string_view path) const {
    if (!_holder) node.Fail("an asset can refer only to assets and to $templates");
    const bool isFromRoot = path.starts_with('/');
    // The bool counts as 1, which cuts off the leading slash: `/Door/Lamp` looks for `Door/Lamp`
    // under the file's root.
    const Ref<Transform> found = (isFromRoot ? _fileRoot : _holder)->GetTransform().Find(path.substr(isFromRoot));
    if (!found) node.Fail(fmt::format("there is no object '{}' as seen from {}", path, _holder->Path()));
    return found->Owner();
}

}  // namespace engine
