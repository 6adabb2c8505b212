#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "utilities/text_form.h"

// Helpers for lists and dictionaries. Where an empty list has no element to give, the answer is the element type's
// default: none, 0 or the zero vector. Pass a pointer for a list that may be absent.
namespace CollectionExtensions {

template <class List>
concept IndexedList = requires(const List& list) {
    typename List::value_type;
    list.size();
    list[0];
};

template <class List>
using Element = typename List::value_type;
template <class List>
using Match = std::function<bool(const Element<List>&)>;
using IndexAction = std::function<void(int)>;

namespace detail {

int CountOf(const auto& list) {
    return static_cast<int>(list.size());
}

template <class List>
List& Present(List* list) {
    if (!list) throw std::invalid_argument("list is null");
    return *list;
}

inline void RequireNonNegative(const char* parameter, int value) {
    if (value < 0) throw std::out_of_range(fmt::format("expected non-negative value ({} = {})", parameter, value));
}

}  // namespace detail

template <IndexedList List>
Element<List> First(const List& targ) {
    return targ.size() == 0 ? Element<List>{} : targ[0];
}

template <IndexedList List>
Element<List> Last(const List& targ) {
    return targ.size() == 0 ? Element<List>{} : targ[targ.size() - 1];
}

/// -1 when the item is not there.
template <IndexedList List>
int IndexOf(const List& targ, const Element<List>& item) {
    const auto found = std::find(targ.begin(), targ.end(), item);
    return found == targ.end() ? -1 : static_cast<int>(found - targ.begin());
}

template <IndexedList List>
bool Contains(const List& targ, const Element<List>& item) {
    return IndexOf(targ, item) != -1;
}

/// With no `elementMatch`, every element.
template <IndexedList List>
std::vector<Element<List>> FindAll(const List& thisList, const Match<List>& elementMatch = {}) {
    std::vector<Element<List>> found;
    for (const auto& element : thisList) {
        if (!elementMatch || elementMatch(element)) found.push_back(element);
    }
    return found;
}

/// The action may add and remove elements: it gets a copy of each, and the count is read again at every step.
template <IndexedList List>
void ForEach(const List& thisList, const std::function<void(const Element<List>&)>& elementAction) {
    if (!elementAction) return;
    for (int i = 0; i < detail::CountOf(thisList); ++i) elementAction(Element<List>(thisList[i]));
}

template <IndexedList List>
Element<List> GetRandom(const List& list) {
    return list.size() == 0 ? Element<List>{} : list[engine::random::Range(0, detail::CountOf(list))];
}

template <IndexedList List>
Element<List> GetRandom(List& list, std::same_as<bool> auto doRemove) {
    if (list.size() == 0) return {};
    const int index = engine::random::Range(0, detail::CountOf(list));
    Element<List> picked = list[index];
    if (doRemove) list.erase(list.begin() + index);
    return picked;
}

template <IndexedList List, std::predicate<const Element<List>&> Predicate>
Element<List> GetRandom(const List& targ, Predicate predicate) {
    return GetRandom(FindAll(targ, predicate));
}

/// Only the first occurrence of `excluding` is passed over.
template <IndexedList List>
Element<List> GetRandom(const List& list, const Element<List>& excluding) {
    const int excluded = IndexOf(list, excluding);
    if (excluded == -1) return GetRandom(list);
    const int count = detail::CountOf(list);
    if (count == 1) return {};
    return list[(excluded + engine::random::Range(0, count - 1) + 1) % count];
}

/// A new array: one list after the other.
template <IndexedList List, IndexedList Other>
[[nodiscard]] std::vector<Element<List>> Concat(const List& targ, const Other& other) {
    std::vector<Element<List>> joined(targ.begin(), targ.end());
    joined.insert(joined.end(), other.begin(), other.end());
    return joined;
}

/// A new array. To append in place, use Extensions::Add.
template <IndexedList List>
[[nodiscard]] std::vector<Element<List>> Add(const List& targ, const std::vector<Element<List>>& others) {
    return Concat(targ, others);
}

/// A new array, one longer.
template <IndexedList List>
[[nodiscard]] std::vector<Element<List>> Push(const List& targ, const Element<List>& item) {
    return Add(targ, {item});
}

/// Removes the first occurrence of each item.
template <IndexedList List>
void Remove(List& targ, std::vector<Element<List>> items) {
    for (const auto& item : items) {
        if (const int index = IndexOf(targ, item); index != -1) targ.erase(targ.begin() + index);
    }
}

template <IndexedList List>
void SafeClear(List* list) {
    if (list) list->clear();
}

/// Reuses the slots that `toList` already has.
template <IndexedList List, IndexedList Target>
void CloneTo(const List& thisList, Target& toList) {
    const size_t shared = std::min<size_t>(thisList.size(), toList.size());
    for (size_t i = 0; i < shared; ++i) toList[i] = thisList[i];
    while (toList.size() < thisList.size()) toList.push_back(thisList[toList.size()]);
    while (toList.size() > thisList.size()) toList.pop_back();
}

template <IndexedList List, IndexedList Target>
void CloneTo(const List& thisList, Target* toList) {
    if (toList) CloneTo(thisList, *toList);
}

/// New slots take `value`.
template <class T>
void SetLength(std::optional<std::vector<T>>& array, int length, const std::type_identity_t<T>& value,
               bool instantiateIfNull) {
    if (!array && !instantiateIfNull) return engine::LogError("array is null");
    detail::RequireNonNegative("length", length);
    if (!array) array.emplace();
    array->resize(length, value);
}

/// Both callbacks get the new element's index.
template <IndexedList List>
void SetCountAtLeast(List& list, int countAtLeast, Element<List> value = {}, const IndexAction& onPreAdd = {},
                     const IndexAction& onAdded = {}) {
    while (detail::CountOf(list) < countAtLeast) {
        if (onPreAdd) onPreAdd(detail::CountOf(list));
        list.push_back(value);
        if (onAdded) onAdded(detail::CountOf(list) - 1);
    }
}

/// Removes from the end; both callbacks get the index of the element that goes. A negative count throws.
template <IndexedList List>
void SetCountAtMost(List& list, int countAtMost, const IndexAction& onPreRemove = {},
                    const IndexAction& onRemoved = {}) {
    detail::RequireNonNegative("countAtMost", countAtMost);
    while (detail::CountOf(list) > countAtMost) {
        if (onPreRemove) onPreRemove(detail::CountOf(list) - 1);
        if (!list.empty()) list.pop_back();
        if (onRemoved) onRemoved(detail::CountOf(list));
    }
}

template <IndexedList List>
void SetCount(List& list, int count, Element<List> defaultValue = {}, const IndexAction& onPreAdd = {},
              const IndexAction& onAdded = {}, const IndexAction& onPreRemove = {}, const IndexAction& onRemoved = {}) {
    detail::RequireNonNegative("count", count);
    SetCountAtLeast(list, count, std::move(defaultValue), onPreAdd, onAdded);
    SetCountAtMost(list, count, onPreRemove, onRemoved);
}

// These three throw when there is no list.

template <IndexedList List>
void SetCountAtLeast(List* list, const auto&... arguments) {
    SetCountAtLeast(detail::Present(list), arguments...);
}

template <IndexedList List>
void SetCountAtMost(List* list, const auto&... arguments) {
    SetCountAtMost(detail::Present(list), arguments...);
}

template <IndexedList List>
void SetCount(List* list, const auto&... arguments) {
    SetCount(detail::Present(list), arguments...);
}

}  // namespace CollectionExtensions

namespace VeltoEngine::ReadOnlyListExtensions {

using CollectionExtensions::FindAll;
using CollectionExtensions::ForEach;

}  // namespace VeltoEngine::ReadOnlyListExtensions

namespace IListExtensions {

/// The fair shuffle: every order is equally likely.
template <CollectionExtensions::IndexedList List>
void PartialShuffle(List& ts) {
    const int count = static_cast<int>(ts.size());
    for (int i = 0; i < count - 1; ++i) std::iter_swap(ts.begin() + i, ts.begin() + engine::random::Range(i, count));
}

}  // namespace IListExtensions

namespace Extensions {

/// Moves every element out of its place, so two always swap. IListExtensions::PartialShuffle is the fair one.
template <CollectionExtensions::IndexedList List>
void Shuffle(List& list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        std::iter_swap(list.begin() + i, list.begin() + engine::random::Range(0, i));
    }
}

/// Appends in place.
template <CollectionExtensions::IndexedList List>
void Add(List& list, std::vector<typename List::value_type> elements) {
    list.insert(list.end(), elements.begin(), elements.end());
}

template <class Dictionary>
void EnumerateDictionary(
    const Dictionary* dict,
    const std::function<void(const typename Dictionary::key_type&, const typename Dictionary::mapped_type&)>& action) {
    if (!dict || !action) return;
    for (const auto& [key, value] : *dict) action(key, value);
}

template <CollectionExtensions::IndexedList List>
std::string StringJoin(const List& array, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) joined += separator;
        joined += TextForm(array[i]);
    }
    return joined;
}

template <CollectionExtensions::IndexedList List>
std::string StringJoin(const List* array, std::string_view separator) {
    return array ? StringJoin(*array, separator) : "NULL";
}

}  // namespace Extensions
