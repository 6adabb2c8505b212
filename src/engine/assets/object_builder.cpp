/*
 * Turns parsed content into trees of scene objects, for templates and for whole scenes. The first
 * pass creates the objects, sets their names, tags, layers and poses, and queues each component
 * with the node that describes it; the second reads that queue in order. A nested template is
 * applied before the rest of the node that uses it, so the outer file's values come last and win.
 * An exception in either pass destroys the whole tree.
 */
#include "engine/assets/object_builder.h"

#include "engine/assets/content_reader.h"
#include "engine/assets/library.h"
#include "engine/core/quit.h"
#include "engine/scene/world.h"

namespace engine::detail {
namespace {

// `props/lamp` gives `lamp`. Without a slash, npos plus 1 wraps to 0 and the whole name remains.
std::string FileName(std::string_view name) {
    return std::string(name.substr(name.rfind('/') + 1));
}

std::string_view ClassOf(std::string_view label) {
    return label.substr(0, label.find('#'));
}

/// Builds in two passes: first every object and component, then their fields. So a reference can point anywhere,
/// and an override is simply a later reading of the same component.
class ObjectBuilder {
public:
    /// `build` makes the tree under `root`.
    template <class Build>
    void Run(SceneObject& root, Build build) {
        try {
            build();
            // Reading may make the library build other templates, but each of those has its own
            // builder, so `_unread` does not grow during this loop.
            for (const Fields& each : _unread) {
                ContentReader(each.component->Owner(), *each.fileRoot).Read(each.node, ViewOf(*each.component));
            }
        } catch (...) {
            World::Get().DestroyNow({root});
            throw;
        }
    }

    void ApplyTemplate(std::string_view name, const ContentNode& from, SceneObject& object) {
        // Only nesting through `template` is refused, as it would never end. A `$template`
        // reference goes through the library and may form a ring.
        if (std::ranges::find(_nesting, name) != _nesting.end()) {
            from.Fail(fmt::format("'{}' contains itself", name));
        }
        _nesting.push_back(name);
        // The object is also the file root, so inside the template a path with a leading '/'
        // starts at this instance.
        ApplyObject(Library::Get().File(name, from), object, object);
        _nesting.pop_back();
    }

    void AddChildren(const ContentNode& list, SceneObject& parent, SceneObject& fileRoot) {
        if (list.IsMap()) list.Fail("expected a list");
        for (const ContentNode& child : list.Items()) {
            ApplyObject(child, SceneObject::Create("Object", parent.GetTransform()), fileRoot);
        }
    }

private:
    struct Fields {
        Component* component;
        ContentNode node;
        SceneObject* fileRoot;
    };

    void ApplyObject(const ContentNode& node, SceneObject& object, SceneObject& fileRoot) {
        StopLoadOnQuit();
        node.AllowKeys({"name", "template", "tag", "layer", "active", "position", "rotation", "scale", "components",
                        "children", "overrides"});
        if (const ContentNode& nested = node["template"]) {
            // A variant is named after its own file, not after the one it varies.
            if (&object != &fileRoot) object.SetName(FileName(nested.Text()));
            ApplyTemplate(nested.Text(), nested, object);
        }
        // Comes after the template, so a name written here replaces both the file's name and one
        // that the template sets.
        if (node["name"]) object.SetName(node["name"].Text());
        ApplyChanges(node, object, fileRoot);
    }

    void ApplyOverride(const ContentNode& node, SceneObject& ancestor, SceneObject& fileRoot) {
        node.AllowKeys(
            {"tag", "layer", "active", "position", "rotation", "scale", "components", "children", "overrides"});
        const Ref<Transform> target = ancestor.GetTransform().Find(node.Key());
        if (!target) node.Fail("there is no such object to override");
        ApplyChanges(node, target->Owner(), fileRoot);
    }

    void ApplyChanges(const ContentNode& node, SceneObject& object, SceneObject& fileRoot) {
        ApplyProperties(node, object);
        if (node["components"].IsList()) node["components"].Fail("expected a map from class names to fields");
        // The order matters: components may expand into children, and overrides find objects by
        // path, so children from either source must exist before the overrides run.
        for (const ContentNode& fields : node["components"].Items()) ApplyComponent(fields, object, fileRoot);
        AddChildren(node["children"], object, fileRoot);
        for (const ContentNode& change : node["overrides"].Items()) ApplyOverride(change, object, fileRoot);
    }

    static void ApplyProperties(const ContentNode& node, SceneObject& object) {
        ContentReader reader;
        // An absent key falls back to the object's present value, so a template's settings survive
        // where the outer node is silent.
        const int layer = reader.ReadOr(node["layer"], object.Layer());
        if (layer < 0 || layer >= SceneObject::LAYER_COUNT) node["layer"].Fail("expected 0 to 31");
        object.SetLayer(layer);
        object.SetTag(reader.ReadOr(node["tag"], object.Tag()));
        object.SetActive(reader.ReadOr(node["active"], object.IsActiveSelf()));

        Transform& pose = object.GetTransform();
        pose.SetLocalPose(reader.ReadOr(node["position"], pose.LocalPosition()),
                          reader.ReadOr(node["rotation"], pose.LocalRotation()),
                          reader.ReadOr(node["scale"], pose.LocalScale()));
    }

    void ApplyComponent(const ContentNode& fields, SceneObject& object, SceneObject& fileRoot) {
        // A label that is found queues another reading of that component. On an object with one
        // Light, `Light` means that one again, while `Light#2` finds nothing and adds a second.
        Component* component = FindComponentByLabel(object, fields.Key());
        if (!component) component = &object.AddComponent(CreateComponent(fields));
        const ValueView view = ViewOf(*component);
        if (view.type->expandContent) view.type->expandContent(view.data, fields);
        _unread.push_back({component, fields, &fileRoot});
    }

    static std::unique_ptr<Component> CreateComponent(const ContentNode& fields) {
        const TypeInfo* type = FindType(ClassOf(fields.Key()));
        if (!type || !type->createObject || !type->IsA(TypeOf<Component>())) fields.Fail("unknown component");
        return std::unique_ptr<Component>(static_cast<Component*>(type->createObject().release()));
    }

    std::vector<Fields> _unread;
    /// The templates being applied, outermost first.
    std::vector<std::string_view> _nesting;
};

}  // namespace

// If the build fails, Run destroys the object and `root` goes empty, so the next request builds it
// again.
void BuildTemplate(std::string_view name, const ContentNode& from, Ref<SceneObject>& root) {
    root = World::Get().NewObject("", nullptr, true);
    ObjectBuilder builder;
    root->SetName(FileName(name));
    builder.Run(*root, [&] { builder.ApplyTemplate(name, from, *root); });
}

SceneObject& BuildScene(const ContentNode& file) {
    file.AllowKeys({"objects"});
    SceneObject& holder = World::Get().NewObject("Scene", nullptr, true);
    ObjectBuilder builder;
    // The holder is also the file root, so `/Door` finds a top-level object of the scene.
    builder.Run(holder, [&] { builder.AddChildren(file["objects"], holder, holder); });
    return holder;
}

Component* FindComponentByLabel(const SceneObject& object, std::string_view label) {
    const std::string_view className = ClassOf(label);
    // `Light` starts at 1 and `Light#2` at 2, and the component that brings the count to 0 is
    // returned. Text that is no number starts at 0, drops below it and matches nothing.
    int remaining = className == label ? 1 : Parse<int>(label.substr(className.size() + 1)).value_or(0);
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.Type().name == className && --remaining == 0) return &component;
    }
    return nullptr;
}

}  // namespace engine::detail
