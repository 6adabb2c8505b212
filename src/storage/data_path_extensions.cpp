/*
 * Walks a path step by step from a root object or type, taking an index step into a list and a
 * name step into a field or property. Reading and writing share the walk: SetValue reads the
 * parent of the last step, then writes that step into it.
 */
#include "storage/data_path_extensions.h"

#include "utilities/reflection/member_access.h"

namespace VeltoEngine::DataPathExtensions {
namespace {

bool HasElement(const ReflectedValue& list, int index) {
    return index >= 0 && index < Extensions::GetArrayOrListSize(list);
}

ReflectedValue Step(const ReflectedValue& from, const std::string& name, std::optional<int> index) {
    if (!index) return Extensions::GetFieldOrProperty(from, name, false);
    return HasElement(from, *index) ? Extensions::GetArrayOrListElement(from, *index) : ReflectedValue();
}

}  // namespace

std::optional<std::string> GetLastElement(const IDataPathReadOnly& dataPath) {
    if (dataPath._pElements().empty()) return std::nullopt;
    return dataPath._pElements().back();
}

// None means either an empty path or a last step that is a member name.
std::optional<int> GetLastIndex(const IDataPathReadOnly& dataPath) {
    return dataPath._pIndices().empty() ? std::nullopt : dataPath._pIndices().back();
}

const engine::TypeInfo* GetType(const IDataPathReadOnly& dataPath, const engine::TypeInfo& rootType) {
    const engine::TypeInfo* type = &rootType;
    // There is no object here to measure, so an index is not checked against a size: "items[99]"
    // can have a type where GetValue finds nothing.
    for (std::size_t i = 0; type && i < dataPath._pElements().size(); ++i) {
        const engine::TypeInfo& held = HeldType(*type);
        type = dataPath._pIndices()[i] ? Extensions::GetArrayOrListElementType(held)
                                       : Extensions::GetFieldOrPropertyType(held, dataPath._pElements()[i], false);
    }
    return type;
}

ReflectedValue GetValue(const IDataPathReadOnly& dataPath, const ReflectedValue& rootObject) {
    ReflectedValue value = rootObject;
    for (std::size_t i = 0; value && i < dataPath._pElements().size(); ++i) {
        value = Step(value, dataPath._pElements()[i], dataPath._pIndices()[i]);
    }
    return value;
}

void SetValue(const IDataPathReadOnly& dataPath, const ReflectedValue& rootObject, const ReflectedValue& newValue) {
    const auto name = GetLastElement(dataPath);
    if (!name) return;
    // For "a.b[2].c" the parent is "a.b[2]" and the name is "c". An empty path has returned
    // already, so the root itself is never replaced.
    const ReflectedValue parent = GetValue(DataPath::GetParent(dataPath), rootObject);
    if (!parent) return;

    const auto index = GetLastIndex(dataPath);
    if (!index) return Extensions::SetFieldOrProperty(parent, *name, newValue, false);
    // An index outside the list is ignored, and the list does not grow.
    if (HasElement(parent, *index)) Extensions::SetArrayOrListElement(parent, *index, newValue);
}

}  // namespace VeltoEngine::DataPathExtensions
