#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "utilities/collection_extensions.h"

namespace VeltoEngine {

/// Names a list that someone else owns: a fixed one, or whichever a function returns at each access.
template <class ElementT>
class ReadOnlyListWrapperBase {
public:
    using List = std::vector<ElementT>;

    ReadOnlyListWrapperBase() = default;
    explicit ReadOnlyListWrapperBase(const List& list) : _wrappedList(&list) {}
    explicit ReadOnlyListWrapperBase(List&&) = delete;
    explicit ReadOnlyListWrapperBase(std::function<const List*()> getList) : _getWrappedList(std::move(getList)) {}

    /// Null when there is none.
    const List* _pWrappedList() const {
        if (_wrappedList) return _wrappedList;
        return _getWrappedList ? _getWrappedList() : nullptr;
    }

private:
    const List* _wrappedList = nullptr;
    std::function<const List*()> _getWrappedList;
};

/// A live view of a list, whose writing operations throw std::logic_error. Reading throws when there is no list.
template <class ElementT>
class ReadOnlyListWrapper : public ReadOnlyListWrapperBase<ElementT> {
public:
    using value_type = ElementT;
    using ReadOnlyListWrapperBase<ElementT>::ReadOnlyListWrapperBase;

    decltype(auto) operator[](size_t index) const { return Wrapped().at(index); }
    size_t size() const { return Wrapped().size(); }
    auto begin() const { return Wrapped().begin(); }
    auto end() const { return Wrapped().end(); }

    bool IsReadOnly() const { return true; }
    int IndexOf(const ElementT& item) const { return CollectionExtensions::IndexOf(Wrapped(), item); }
    bool Contains(const ElementT& item) const { return IndexOf(item) != -1; }

    void CopyTo(std::span<ElementT> array, size_t offset) const {
        const auto& list = Wrapped();
        if (offset > array.size() || list.size() > array.size() - offset) throw std::out_of_range("array is too short");
        std::ranges::copy(list, array.begin() + offset);
    }

    void Set(int, const ElementT&) { throw std::logic_error("Cannot set item in readonly list"); }
    void Add(const ElementT&) { throw std::logic_error("Cannot add item in readonly list"); }
    void Clear() { throw std::logic_error("Cannot clear items in readonly list"); }
    void Insert(int, const ElementT&) { throw std::logic_error("Cannot insert item in readonly list"); }
    void Remove(const ElementT&) { RemoveAt(0); }
    void RemoveAt(int) { throw std::logic_error("Cannot remove item in readonly list"); }

private:
    const std::vector<ElementT>& Wrapped() const {
        return CollectionExtensions::detail::Present(this->_pWrappedList());
    }
};

}  // namespace VeltoEngine
