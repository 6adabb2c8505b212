/*
 * Walks the scene's object tree one level at a time by rebuilding the page's buttons for the
 * current object. With no current object the buttons are the roots; otherwise they are the active
 * switch, the way up, the children and the components. SetCurrentObject moves the walk and brings
 * name, buttons and layout along, while a component button fills one reused page and has the
 * manager push it.
 */
#include "debug/menu/velto_debug_menu_scene_hierarchy.h"

#include <algorithm>

#include "debug/menu/velto_debug_menu_button.h"
#include "debug/menu/velto_debug_menu_manager.h"
#include "debug/menu/velto_debug_menu_system_object.h"
#include "engine/scene/scene.h"
#include "engine/text/string_helpers.h"
#include "utilities/object_extensions.h"

using engine::Ref;
using engine::Transform;

// The base is initialised before the members, so it gets the name before _menuName moves it away.
VeltoDebugMenu_SceneHierarchy::VeltoDebugMenu_SceneHierarchy(std::string menuName)
    : VeltoDebugMenu(menuName, false),
      _menuName(std::move(menuName)),
      _componentMenu(std::make_shared<VeltoDebugMenu_SystemObject>("COMPONENT")) {}

VeltoDebugMenu_SceneHierarchy::~VeltoDebugMenu_SceneHierarchy() = default;

void VeltoDebugMenu_SceneHierarchy::OnPreShow() {
    // Must come first: with no current object, RefreshButtons builds its buttons from this list.
    RefreshRootObjects();
    RefreshButtons();
}

void VeltoDebugMenu_SceneHierarchy::RefreshRootObjects() {
    _rootObjects = engine::RootObjects();
    // A stable sort, so names that differ only in case, such as "Door" and "door", keep the order
    // in which the engine gave them.
    std::ranges::stable_sort(_rootObjects, [](const Ref<engine::SceneObject>& a, const Ref<engine::SceneObject>& b) {
        return engine::CompareIgnoreCase(a->Name(), b->Name()) < 0;
    });
}

void VeltoDebugMenu_SceneHierarchy::OnCurrentObjectChanged() {
    RefreshMenuName();
    RefreshButtons();
    // Comes last, as the number of buttons to lay out has just changed.
    RecalculateSizes();
}

void VeltoDebugMenu_SceneHierarchy::SetCurrentObject(Ref<Transform> obj) {
    if (obj == _pCurrObj()) return;
    _currObj = obj;
    OnCurrentObjectChanged();
}

void VeltoDebugMenu_SceneHierarchy::RefreshMenuName() {
    // Starts again from the plain name, or each step through the tree would add another path to
    // the last one.
    _debugMenuName = _menuName;
    if (const Ref<Transform> current = _pCurrObj()) _debugMenuName += ": " + Extensions::GetFullName(*current, '/');
}

void VeltoDebugMenu_SceneHierarchy::RefreshButtons() {
    RemoveMyButtons();
    const Ref<Transform> current = _pCurrObj();
    if (!current) {
        for (const Ref<engine::SceneObject>& root : _rootObjects) {
            // The list dates from the last refresh, so a root destroyed since then is passed over.
            if (root) AddObjectButton(root->GetTransform());
        }
        return;
    }

    // The functions below hold this object by value, so each button stays tied to it even when the
    // page has moved on.
    const auto activeLabel = [current] { return GetActiveStateButtonLabel(current); };
    const auto flipActive = [current] {
        // Reads the same switch as the label does, so the label refreshed after the press shows
        // the change.
        if (current) current->Owner().SetActive(!current->Owner().IsActiveSelf());
    };
    AddMyButton(std::make_shared<VeltoDebugMenuButton>(*this, activeLabel, flipActive));
    // At a root there is no parent, so this leads back to the list of roots, as it also does when
    // the object has gone.
    const auto toParent = [this, current] { SetCurrentObject(current ? current->Parent() : nullptr); };
    AddMyButton(std::make_shared<VeltoDebugMenuButton>(*this, PARENT_BUTTON_LABEL, toParent));
    for (const Ref<Transform>& child : current->Children()) AddObjectButton(child);
    for (int i = 0; i < current->Owner().ComponentCount(); ++i) AddComponentButton(current->Owner().ComponentAt(i));
}

void VeltoDebugMenu_SceneHierarchy::ViewComponent(Ref<engine::Component> comp) {
    if (!comp) return;
    const Ref<Transform> current = _pCurrObj();
    // If the current object has gone, the path is taken from the component's own transform.
    const std::string objectPath = Extensions::GetFullName(current ? *current : comp->GetTransform(), '/');
    // The same page serves every component, so it is reset before it takes the next target.
    _componentMenu->Reset();
    _componentMenu->SetTarget(objectPath + "/" + comp->Type().name, &comp->Type(), *comp);
    if (const Ref<VeltoDebugMenuManager> manager = VeltoDebugMenuManager::_pInstance()) {
        manager->NavigateTo(_componentMenu);
    }
}

std::string VeltoDebugMenu_SceneHierarchy::GetActiveStateButtonLabel(Ref<Transform> obj) {
    // An object that has gone reads as "[OFF]".
    return obj && obj->Owner().IsActiveSelf() ? BUTTON_LABEL_ON : BUTTON_LABEL_OFF;
}

void VeltoDebugMenu_SceneHierarchy::AddObjectButton(Ref<Transform> obj) {
    const auto choose = [this, obj] { SetCurrentObject(obj); };
    // The name is read at once, so `obj` must be there; the label keeps it until the buttons are
    // rebuilt.
    AddMyButton(std::make_shared<VeltoDebugMenuButton>(*this, obj->Name(), choose));
}

void VeltoDebugMenu_SceneHierarchy::AddComponentButton(Ref<engine::Component> comp) {
    const auto view = [this, comp] { ViewComponent(comp); };
    // The "# " tells components from child objects in the same grid, as in "# Camera" beside
    // "Camera".
    AddMyButton(std::make_shared<VeltoDebugMenuButton>(*this, "# " + comp->Type().name, view));
}
