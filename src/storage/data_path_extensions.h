#pragma once

#include "storage/data_path.h"
#include "utilities/reflection/reflected_value.h"

/// Following a path through described objects. One that leads nowhere reads as none and writes nothing, silently.
namespace VeltoEngine::DataPathExtensions {

std::optional<std::string> GetLastElement(const IDataPathReadOnly& dataPath);
std::optional<int> GetLastIndex(const IDataPathReadOnly& dataPath);

/// The declared type of what the path leads to, or null.
const engine::TypeInfo* GetType(const IDataPathReadOnly& dataPath, const engine::TypeInfo& rootType);
ReflectedValue GetValue(const IDataPathReadOnly& dataPath, const ReflectedValue& rootObject);
/// Throws as Extensions::SetFieldOrProperty does for a value of the wrong type. A property on the way that returns a
/// plain record gives a copy, and only that copy is changed.
void SetValue(const IDataPathReadOnly& dataPath, const ReflectedValue& rootObject, const ReflectedValue& newValue);

}  // namespace VeltoEngine::DataPathExtensions
