#pragma once

#include <string>

#include "engine/core/ref.h"

namespace engine {

namespace detail {
class Library;
}

/// Data that scene objects share, such as a model, a clip or a table of settings. Describe its fields and register it
/// like a component. Loaded assets last for the run; one made by code belongs to whoever made it.
class Asset : public Object {
public:
    /// The name it was loaded by, such as "models/props#rock", or where it was written inline.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string ToString() const override;

protected:
    /// After the fields have been read. An exception from here is reported as a mistake in the file.
    virtual void OnLoaded() {}

private:
    friend class detail::Library;

    std::string _name;
};

}  // namespace engine
