#pragma once

#include "engine/reflection/type_of.h"

namespace engine {

class SceneObject;

/// Fills described values from content, throwing ContentError at the first mistake. docs/content.md has the forms.
///
/// A described class may take over with either of two public member functions:
/// - `void ReadContent(const ContentNode&, ContentReader&)` replaces the reading of its fields. It can call
///   ReadFields and then check or derive things.
/// - `void ExpandContent(const ContentNode&)`, on a component, runs while the objects are still being built and
///   before any field is read, so the children that it creates can be overridden and referred to by path.
class ContentReader {
public:
    /// For assets, where no reference can name a scene object.
    ContentReader() = default;
    /// Paths start at `holder`, or with a leading '/' at `fileRoot`.
    ContentReader(SceneObject& holder, SceneObject& fileRoot) : _holder(&holder), _fileRoot(&fileRoot) {}

    void Read(const ContentNode& node, ValueView value);
    /// Reads a record from a map of its fields, or from a list of them in order. Keys in `except` are passed over.
    void ReadFields(const ContentNode& node, ValueView record, std::initializer_list<std::string_view> except = {});

    template <class T>
    T Read(const ContentNode& node) {
        T value{};
        Read(node, ViewOf(value));
        return value;
    }

    /// `fallback` for an absent node.
    template <class T>
    T ReadOr(const ContentNode& node, T fallback) {
        return node ? Read<T>(node) : fallback;
    }

    /// The object whose component is being read; none in an asset.
    SceneObject* Holder() const { return _holder; }

private:
    void ReadRecord(const ContentNode& node, ValueView record);
    void ReadList(const ContentNode& node, ValueView list);
    void ReadReference(const ContentNode& node, ValueView ref);
    SceneObject& FindObject(const ContentNode& node, std::string_view path) const;

    SceneObject* _holder = nullptr;
    SceneObject* _fileRoot = nullptr;
};

}  // namespace engine
