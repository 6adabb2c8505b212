/*
 * Builds and edits paths held in three forms: the element texts, an optional index for each, and
 * the full text. Parsing, combining and cutting all end in the two-argument Add, which extends the
 * three together and so keeps them in step.
 */
#include "storage/data_path.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"

namespace VeltoEngine {

DataPath DataPath::Combine(const IDataPathReadOnly& path, std::string_view newElements) {
    return Combine(path, DataPath(newElements));
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, int newIndex) {
    return Combine(path, DataPath(newIndex));
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, const IDataPathReadOnly& otherPath) {
    DataPath combined(path);
    combined.Add(otherPath);
    return combined;
}

DataPath DataPath::GetParent(const IDataPathReadOnly& path) {
    DataPath parent(path);
    parent.RemoveLast();
    return parent;
}

DataPath DataPath::Subpath(int startIndex, int length) const {
    DataPath part;
    // The length is compared with what has been taken so far, so -1 never matches and the loop
    // runs to the end. On "a.b[2].c", start 1 and length 2 give "b[2]".
    for (int i = std::max(startIndex, 0); i < std::ssize(_elements) && length != std::ssize(part._elements); ++i) {
        part.Add(_elements[i], _indices[i]);
    }
    return part;
}

void DataPath::ParsePathStr(std::string_view pathStr) {
    // "a.b[2].c" becomes "a.b.2].c", and the loop drops the bracket left on "2]". This copy is
    // made before Reset, because pathStr may view this path's own text.
    const std::string dotted = engine::ReplaceAll(engine::ReplaceAll(pathStr, " ", ""), "[", ".");
    Reset();
    for (std::string& piece : engine::SplitNonEmpty(dotted, '.')) {
        if (piece.ends_with(']')) piece.pop_back();
        Add(piece);
    }
}

void DataPath::Add(const std::string& elem) {
    // Text with blanks around it, such as " 2", stays a member name.
    const bool isBare = engine::Trim(elem).size() == elem.size();
    Add(elem, isBare ? engine::Parse<int>(elem) : std::nullopt);
}

void DataPath::Add(std::string elem, std::optional<int> index) {
    if (index) {
        _fullPath += fmt::format("[{}]", *index);
    } else {
        _fullPath += _fullPath.empty() ? elem : "." + elem;
    }
    _elements.push_back(std::move(elem));
    _indices.push_back(index);
}

void DataPath::Add(const IDataPathReadOnly& otherPath) {
    // Counted first, because the other path may be this one.
    const std::size_t count = otherPath._pElements().size();
    for (std::size_t i = 0; i < count; ++i) Add(otherPath._pElements()[i], otherPath._pIndices()[i]);
}

void DataPath::RemoveLast() {
    // Rebuilt and not cut, because a member name may itself hold a dot or a bracket.
    if (!_pIsEmpty()) *this = Subpath(0, static_cast<int>(_elements.size()) - 1);
}

}  // namespace VeltoEngine
