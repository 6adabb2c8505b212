/*
 * Copies a tree of objects in two passes, then places the copy and sets it going. The first pass
 * makes every object and component and notes on each original, in `_copy`, which copy belongs to
 * it. The second copies the described fields and uses those notes to turn references within the
 * tree towards the copies. The notes live on the originals themselves, so they are cleared before
 * Copy returns.
 */
#include "engine/core/log.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/world.h"

namespace engine::detail {

/// Copies a tree of objects. The copy is built as a template, so that no callback sees it half made.
class Cloner {
public:
    // Always copies the whole object that `source` belongs to, then returns the counterpart of
    // `source` itself, or the root if that component could not be copied.
    SceneMember& Copy(const SceneMember& source) {
        SceneObject& root = CopyObject(source.Owner(), nullptr);
        // Waits until all pairs exist, since a field may refer to an object that comes later in
        // the tree.
        for (const SceneMember* original : _originals) CopyFields(*original);
        SceneMember& counterpart = source._copy ? *source._copy : root;
        // A note left behind would make a later copy redirect its references to this one.
        for (const SceneMember* original : _originals) original->_copy = nullptr;
        return counterpart;
    }

private:
    SceneObject& CopyObject(const SceneObject& original, Transform* parent) {
        SceneObject& copy = World::Get().NewObject(original._name, parent, true);
        copy._tag = original._tag;
        copy._layer = original._layer;
        copy._isActiveSelf = original._isActiveSelf;
        Pair(original, copy);

        const Transform& pose = *original._transform;
        copy._transform->_position = pose._position;
        copy._transform->_rotation = pose._rotation;
        copy._transform->_scale = pose._scale;
        Pair(pose, *copy._transform);

        // Starts at 1 because slot 0 holds the transform, which the new object already has.
        for (std::size_t i = 1; i < original._components.size(); ++i) CopyComponent(*original._components[i], copy);
        for (const Transform* child : pose._children) CopyObject(child->Owner(), copy._transform);
        return copy;
    }

    void CopyComponent(const Component& original, SceneObject& owner) {
        const auto create = original.Type().createObject;
        // The rest of the tree is still copied. Without a pair, references to this component go on
        // pointing at the original.
        if (!create) return LogError("{} cannot be copied: its class is not registered", original.ToString());
        Pair(original, owner.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(create().release()))));
    }

    void Pair(const SceneMember& original, SceneMember& copy) {
        original._copy = &copy;
        _originals.push_back(&original);
    }

    static void CopyFields(const SceneMember& original) {
        // Objects and transforms were copied by hand in CopyObject and are paired only so that
        // references to them can be redirected.
        if (&original == original._owner || &original == original._transform) return;
        const ValueView from = ViewOf(const_cast<SceneMember&>(original));
        // Casting to void* gives the address of the complete object, which is where its fields are
        // located from.
        void* const to = dynamic_cast<void*>(original._copy);
        for (const FieldInfo& field : from.type->fields) {
            const ValueView value = field.In(to);
            value.type->assign(value.data, field.locate(from.data));
            Separate(value);
        }
    }

    /// Cuts an assigned value's ties to the original: shared records are copied and references redirected.
    static void Separate(ValueView value) {
        const TypeInfo& type = *value.type;
        if (type.kind == TypeKind::REFERENCE) {
            const auto* target = type.targetsAsset ? nullptr : dynamic_cast<SceneMember*>(type.target(value.data));
            // A target outside the tree has no copy, so the reference keeps pointing to it. Assets
            // stay shared too.
            if (target && target->_copy) type.bind(value.data, target->_copy);
            return;
        }
        // Must come before the walk below, which would otherwise redirect references inside a
        // record that the original still uses.
        if (type.unshare) type.unshare(value.data);
        for (const FieldInfo& field : type.fields) Separate(field.In(value.data));
        if (!type.element) return;
        for (std::size_t i = 0; i < type.size(value.data); ++i) Separate(type.ElementOf(value.data, i));
    }

    std::vector<const SceneMember*> _originals;
};

SceneMember& Instantiate(const SceneMember& source, const Placement& placement) {
    SceneMember& copy = Cloner().Copy(source);
    Transform& pose = copy.GetTransform();
    const Transform* parent = placement.parent.Get();

    if (const auto& position = placement.position) {
        // The copy has no parent yet, so world values are turned into the parent's space now and
        // kept as they are on attachment. With an unturned, unscaled parent at x = 10, a position
        // of x = 12 becomes a local 2.
        pose.SetLocalPosition(parent ? parent->InverseTransformPoint(*position) : *position);
    }
    if (const auto& rotation = placement.rotation) {
        // For a unit quaternion the conjugate is the inverse, so this takes the parent's turn out
        // of the wanted one.
        pose.SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * *rotation : *rotation);
    }
    // Comes after `position`, so it wins if both are given.
    if (placement.localPosition) pose.SetLocalPosition(*placement.localPosition);
    // Set while the copy is still a template, ahead of Launch, so a copy meant to be inactive is
    // never launched as active.
    if (placement.active) copy.Owner().SetActive(*placement.active);

    // Under a template the copy remains part of that template and is not launched.
    if (parent && parent->Owner().IsTemplate()) {
        pose.SetParent(placement.parent, Keep::LOCAL_POSE);
    } else {
        World::Get().Launch({pose}, placement.parent.Get());
    }
    return copy;
}

}  // namespace engine::detail
