/*
 * Ties a function name from content to a component, then calls it through the type descriptions.
 * ReadContent picks the target once, at load, and both forms of Invoke do nothing without one.
 */
#include "engine/scene/bound_call.h"

#include "engine/assets/content_reader.h"
#include "engine/core/log.h"

namespace engine {
namespace {

Ref<Component> FirstThatHas(const std::vector<Ref<Component>>& components, std::string_view method) {
    for (const Ref<Component> each : components) {
        // Either form of the function will do, with a parameter or without; Invoke sorts out which
        // to call.
        if (each->Type().FindMethod(method, false) || each->Type().FindMethod(method, true)) return each;
    }
    return nullptr;
}

}  // namespace

void BoundCall::Invoke() const {
    if (!_target) return;
    Guarded(_target, [this] {
        if (!CallByName(*_target, _call, _argument)) LogError("{} does not take the argument '{}'", _call, _argument);
    });
}

void BoundCall::Invoke(Object& argument) const {
    if (!_target) return;
    const ValueView self = ViewOf(*_target);
    const MethodInfo* method = self.type->FindMethod(_call, true);
    // A function that takes no reference gets the plain call, with the argument from content in
    // place of the object.
    if (!method || method->parameter().kind != TypeKind::REFERENCE) return Invoke();

    const std::shared_ptr<void> ref = method->parameter().create();
    // Binding fails when the object is not of the type that the parameter refers to; the function
    // is then not called.
    if (!method->parameter().bind(ref.get(), &argument)) {
        return LogError("{} does not take {}", _call, argument.ToString());
    }
    Guarded(_target, [&] { method->invoke(self.data, ref.get(), nullptr); });
}

// Starts from an empty call, so nothing from an earlier read remains when the node is absent.
void BoundCall::ReadContent(const ContentNode& node, ContentReader& reader) {
    *this = {};
    if (!node) return;
    if (!reader.Holder()) node.Fail("an asset cannot bind a call");

    Ref<SceneObject> target;
    if (node.IsScalar()) {
        _call = node.Text();
    } else {
        node.AllowKeys({"target", "call", "argument"});
        _call = node.Require("call").Text();
        _argument = reader.Read<std::string>(node["argument"]);
        target = reader.Read<Ref<SceneObject>>(node["target"]);
    }

    // A named target is searched alone. Without one the search climbs from the holder, inactive
    // objects included, and the first match wins.
    _target = FirstThatHas(target ? target->GetComponents<Component>()
                                  : reader.Holder()->GetComponentsInParents<Component>(Inactive::INCLUDE),
                           _call);
    if (!_target) node.Fail(fmt::format("no component there describes a function '{}'", _call));
}

}  // namespace engine
