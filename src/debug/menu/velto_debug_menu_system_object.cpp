/*
 * Lets a debug page browse an object by pushing and popping levels on three stacks that move in
 * step: the shown path, the declared type and the target. Presses on element and field buttons
 * push a level, and the back button pops one. Each change of level ends in OnTargetChanged, which
 * renames the page and rebuilds its buttons from the value that the new top level resolves to.
 */
#include "debug/menu/velto_debug_menu_system_object.h"

#include "debug/menu/velto_debug_menu_button.h"
#include "storage/data_path_extensions.h"
#include "utilities/reflection/member_access.h"

using engine::TypeInfo;
using engine::TypeKind;
using VeltoEngine::DataPath;
using VeltoEngine::ReflectedValue;

namespace {

bool IsPrimitive(const TypeInfo& type) {
    return type.kind == TypeKind::BOOL || type.kind == TypeKind::INTEGER || type.kind == TypeKind::REAL;
}

/// An object is held by itself, so that it stays the same object whatever the field that led to it holds later.
VeltoDebugMenu_SystemObject::Target Rooted(const engine::Ref<engine::Object>& owner, DataPath path) {
    if (!owner) return {};
    // If object A has a field that holds object B, stepping into it gives B with an empty path. A
    // plain struct field stays at A with a path to the field, and a further step lengthens that
    // path.
    const ReflectedValue value = VeltoEngine::DataPathExtensions::GetValue(path, ReflectedValue(*owner));
    // An empty path already leads to the owner itself, so there is nothing to root anew.
    if (engine::Object* object = value._pObject(); object && !path._pIsEmpty()) return {object, {}};
    return {owner, std::move(path)};
}

}  // namespace

ReflectedValue VeltoDebugMenu_SystemObject::Target::Resolve() const {
    if (!_owner) return {};
    return VeltoEngine::DataPathExtensions::GetValue(_path, ReflectedValue(*_owner));
}

VeltoDebugMenu_SystemObject::Target VeltoDebugMenu_SystemObject::Target::Into(const std::string& fieldName) const {
    return Rooted(_owner, DataPath::Combine(_path, fieldName));
}

VeltoDebugMenu_SystemObject::Target VeltoDebugMenu_SystemObject::Target::Into(int index) const {
    return Rooted(_owner, DataPath::Combine(_path, index));
}

VeltoDebugMenu_SystemObject::VeltoDebugMenu_SystemObject(std::string menuName)
    : VeltoDebugMenu(std::move(menuName), false) {
    AddInfoTextFunction([this] { return GetInfoText(); }, true);
}

void VeltoDebugMenu_SystemObject::Reset() {
    _pathStack.clear();
    _typeStack.clear();
    _targetStack.clear();
    OnTargetChanged();
}

void VeltoDebugMenu_SystemObject::SetTarget(std::string path, const TypeInfo* type, Target target) {
    // With no level the current path is empty text, so an empty path is never entered as the first
    // level. The comparison is by path alone: another target under the same path is not taken up
    // until Reset or a step back.
    if (path == _pCurrentPath()) return;
    _pathStack.push_back(std::move(path));
    _typeStack.push_back(type);
    _targetStack.push_back(std::move(target));
    OnTargetChanged();
}

void VeltoDebugMenu_SystemObject::SetTarget(std::string path, const TypeInfo* type, engine::Object& target) {
    SetTarget(std::move(path), type, Target{target, {}});
}

void VeltoDebugMenu_SystemObject::SetTargetPrevious() {
    if (_pathStack.empty()) return;
    _pathStack.pop_back();
    _typeStack.pop_back();
    _targetStack.pop_back();
    OnTargetChanged();
}

std::string VeltoDebugMenu_SystemObject::_pCurrentPath() const {
    return _pathStack.empty() ? std::string() : _pathStack.back();
}

const TypeInfo* VeltoDebugMenu_SystemObject::_pCurrentType() const {
    return _typeStack.empty() ? nullptr : _typeStack.back();
}

ReflectedValue VeltoDebugMenu_SystemObject::_pCurrentTarget() const {
    return _targetStack.empty() ? ReflectedValue() : _targetStack.back().Resolve();
}

std::string VeltoDebugMenu_SystemObject::GetInfoText() {
    const ReflectedValue target = _pCurrentTarget();
    return target ? target.ToString() : "null";
}

void VeltoDebugMenu_SystemObject::OnTargetChanged() {
    RefreshMenuName();
    RefreshButtons();
    // Also takes the info text afresh.
    RecalculateSizes();
}

void VeltoDebugMenu_SystemObject::RefreshMenuName() {
    // A level at "Root.size" with a type named "Vec" is titled "Root.size (Vec)"; without a type
    // only the path is shown.
    _debugMenuName = _pCurrentPath();
    if (_debugMenuName.empty()) return;
    if (const TypeInfo* type = _pCurrentType()) _debugMenuName += " (" + type->name + ")";
}

void VeltoDebugMenu_SystemObject::RefreshButtons() {
    RemoveMyButtons();
    // The first level has no way back. The button is added before the value is looked at, so a
    // level whose value has gone can still be left.
    if (_pathStack.size() > 1) {
        AddMyButton(std::make_shared<VeltoDebugMenuButton>(*this, "<--", [this] { SetTargetPrevious(); }));
    }
    const ReflectedValue target = _pCurrentTarget();
    if (!target) return;
    // Lists are told by the value itself, so they get element buttons even where the declared type
    // is null. Field buttons need a type, and primitives have none to offer.
    if (Extensions::IsArrayOrList(target)) {
        AddElementButtons(target);
    } else if (const TypeInfo* type = _pCurrentType(); type && !IsPrimitive(*type)) {
        AddFieldButtons(VeltoEngine::HeldType(*type));
    }
    // Comes on top of the buttons above, and only where the value is an object.
    if (engine::Object* object = target._pObject()) {
        if (auto* browsable = dynamic_cast<ITarget*>(object)) {
            browsable->OnRefreshButtons([this](ButtonPtr button) { AddMyButton(std::move(button)); }, *this);
        }
    }
}

void VeltoDebugMenu_SystemObject::AddElementButtons(const ReflectedValue& list) {
    const TypeInfo* listType = _pCurrentType();
    const TypeInfo* elementType = listType ? Extensions::GetArrayOrListElementType(*listType) : nullptr;
    const int count = Extensions::GetArrayOrListSize(list);
    for (int i = 0; i < count; ++i) {
        // The list may have shrunk by the time of the press; the level then holds no value.
        const auto enter = [this, i, elementType] {
            // The stack is not empty here, as these buttons are built only for a level that has a
            // value and are rebuilt whenever the stacks change. Path and target are both worked
            // out from the old level before the push: element 2 of "Root.items" is entered as
            // "Root.items[2]".
            SetTarget(_pCurrentPath() + "[" + std::to_string(i) + "]", elementType, _targetStack.back().Into(i));
        };
        AddMyButton(std::make_shared<VeltoDebugMenuButton>(*this, "Element " + std::to_string(i), enter));
    }
}

void VeltoDebugMenu_SystemObject::AddFieldButtons(const TypeInfo& type) {
    for (const engine::FieldInfo& field : type.fields) {
        // The press comes long after this loop, so the function keeps its own copy of the name.
        const std::string name(field.name);
        const TypeInfo* fieldType = &field.type();
        const auto enter = [this, name, fieldType] {
            SetTarget(_pCurrentPath() + "." + name, fieldType, _targetStack.back().Into(name));
        };
        AddMyButton(std::make_shared<VeltoDebugMenuButton>(*this, name, enter));
    }
}
