#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltoEngine {

class DataPath;

class IDataPathReadOnly {
public:
    virtual ~IDataPathReadOnly() = default;
    virtual const std::vector<std::string>& _pElements() const = 0;
    /// One for each element: set for an index step, and none for a member name.
    virtual const std::vector<std::optional<int>>& _pIndices() const = 0;
    virtual const std::string& _pFullPath() const = 0;
    /// A negative length runs to the end, and a long one is clipped.
    virtual DataPath Subpath(int startIndex, int length) const = 0;
};

/// Names one value inside an object graph or a JSON tree, as in "a.b[2].c". It refers to no object itself.
class DataPath : public IDataPathReadOnly {
public:
    static constexpr const char* LOG_TAG = "[DataPath] ";

    DataPath() = default;
    explicit DataPath(std::string_view pathStr) { ParsePathStr(pathStr); }
    explicit DataPath(int idx) { Add(idx); }
    explicit DataPath(const IDataPathReadOnly& srcPath) { Add(srcPath); }

    static DataPath Combine(const IDataPathReadOnly& path, std::string_view newElements);
    static DataPath Combine(const IDataPathReadOnly& path, int newIndex);
    static DataPath Combine(const IDataPathReadOnly& path, const IDataPathReadOnly& otherPath);
    static DataPath GetParent(const IDataPathReadOnly& path);

    const std::vector<std::string>& _pElements() const override { return _elements; }
    const std::vector<std::optional<int>>& _pIndices() const override { return _indices; }
    const std::string& _pFullPath() const override { return _fullPath; }
    DataPath Subpath(int startIndex, int length) const override;
    bool _pIsEmpty() const { return _elements.empty(); }
    std::string ToString() const { return _fullPath; }

    void Reset() { *this = DataPath(); }
    void Copy(const IDataPathReadOnly& srcPath) { *this = DataPath(srcPath); }
    /// Any text is some path: blanks are dropped, and "a.2" is the same as "a[2]".
    void ParsePathStr(std::string_view pathStr);

    void Add(int index) { Add(std::to_string(index), index); }
    /// A whole number becomes an index step.
    void Add(const std::string& elem);
    void Add(std::string elem, std::optional<int> index);
    void Add(const IDataPathReadOnly& otherPath);
    void RemoveLast();

private:
    std::vector<std::string> _elements;
    std::vector<std::optional<int>> _indices;
    std::string _fullPath;
};

}  // namespace VeltoEngine
