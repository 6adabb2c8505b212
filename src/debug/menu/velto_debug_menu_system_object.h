#pragma once

#include <functional>
#include <string>
#include <vector>

#include "debug/menu/velto_debug_menu.h"
#include "storage/data_path.h"
#include "utilities/reflection/reflected_value.h"

/// "COMPONENT": one component, or a value inside it. Its buttons walk into fields and into the elements of arrays and
/// lists, with a back stack of its own, and its info area shows the value's text form.
///
/// A level never holds a value by pointer. It holds the object that owns the value, weakly, and the path from that
/// object to the value, and follows the path afresh at each use: a value whose owner has gone, or whose list has
/// shrunk below its index, reads as none.
class VeltoDebugMenu_SystemObject : public VeltoDebugMenu {
public:
    static constexpr const char* LOG_TAG = "[VeltoDebugMenu_SystemObject] ";

    /// A browsed value that implements this adds buttons of its own to the page.
    class ITarget {
    public:
        virtual ~ITarget() = default;
        virtual void OnRefreshButtons(const std::function<void(ButtonPtr)>& addButton, VeltoDebugMenu& menu) = 0;
    };

    /// Where a level's value lies: an object, and a path inside it that may be empty.
    struct Target {
        engine::Ref<engine::Object> _owner;
        VeltoEngine::DataPath _path;

        /// None once the owner has gone or the path leads nowhere. Use it at once: it views memory that the owner
        /// holds.
        VeltoEngine::ReflectedValue Resolve() const;
        /// Continues the path, or starts a new one at the object that the value is.
        Target Into(const std::string& fieldName) const;
        Target Into(int index) const;
    };

    explicit VeltoDebugMenu_SystemObject(std::string menuName);

    /// Empties the back stack.
    void Reset();
    /// Enters a level, unless `path` is the current one.
    void SetTarget(std::string path, const engine::TypeInfo* type, Target target);
    /// The same for an object itself.
    void SetTarget(std::string path, const engine::TypeInfo* type, engine::Object& target);
    /// Goes back one level.
    void SetTargetPrevious();

    /// Empty text with no level.
    std::string _pCurrentPath() const;
    /// The declared type of the current level's value; null with none.
    const engine::TypeInfo* _pCurrentType() const;
    /// The current value, or none when there is no level or the value has gone.
    VeltoEngine::ReflectedValue _pCurrentTarget() const;
    int _pLevelCount() const { return static_cast<int>(_pathStack.size()); }

    std::string GetInfoText();

private:
    void OnTargetChanged();
    void RefreshMenuName();
    void RefreshButtons();
    void AddElementButtons(const VeltoEngine::ReflectedValue& list);
    void AddFieldButtons(const engine::TypeInfo& type);

    std::vector<std::string> _pathStack;
    std::vector<const engine::TypeInfo*> _typeStack;
    std::vector<Target> _targetStack;
};
