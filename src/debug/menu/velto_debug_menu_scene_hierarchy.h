#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/menu/velto_debug_menu.h"
#include "engine/scene/transform.h"

class VeltoDebugMenu_SystemObject;

/// "SCENE HIERARCHY": lists the scene's root objects, walks down through their children, switches an object's own
/// active state and opens its components in the "COMPONENT" page.
class VeltoDebugMenu_SceneHierarchy : public VeltoDebugMenu {
public:
    static constexpr const char* LOG_TAG = "[VeltoDebugMenu_SceneHierarchy] ";
    static constexpr const char* PARENT_BUTTON_LABEL = "^";
    static constexpr const char* BUTTON_LABEL_ON = "[ON]";
    static constexpr const char* BUTTON_LABEL_OFF = "[OFF]";

    explicit VeltoDebugMenu_SceneHierarchy(std::string menuName);
    ~VeltoDebugMenu_SceneHierarchy() override;

    /// None when no object is chosen, or when the chosen one has gone.
    engine::Ref<engine::Transform> _pCurrObj() const { return _currObj; }
    void _pCurrObj(engine::Ref<engine::Transform> value) { _currObj = value; }
    const std::shared_ptr<VeltoDebugMenu_SystemObject>& _pComponentMenu() const { return _componentMenu; }

    /// Takes the scene's root objects afresh, sorted by name regardless of case, for every hierarchy page.
    static void RefreshRootObjects();
    /// Makes `obj` current, none for the list of roots.
    void SetCurrentObject(engine::Ref<engine::Transform> obj);
    /// Opens the component page on `comp`.
    void ViewComponent(engine::Ref<engine::Component> comp);
    /// "[ON]" when the object is there and its own switch is on, whatever its parents'.
    static std::string GetActiveStateButtonLabel(engine::Ref<engine::Transform> obj);

protected:
    void OnPreShow() override;

private:
    void OnCurrentObjectChanged();
    void RefreshButtons();
    void RefreshMenuName();
    void AddObjectButton(engine::Ref<engine::Transform> obj);
    void AddComponentButton(engine::Ref<engine::Component> comp);

    static inline std::vector<engine::Ref<engine::SceneObject>> _rootObjects;

    std::string _menuName;
    engine::Ref<engine::Transform> _currObj;
    std::shared_ptr<VeltoDebugMenu_SystemObject> _componentMenu;
};
