#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <optional>
#include <vector>

namespace VeltoEngine {

/// A set of reusable items, each free or handed out. T is a pointer of some kind: an empty one means no item.
/// The pool fills itself up front and never grows on its own. Allocating and freeing take no memory.
template <class T>
class ObjectPool {
public:
    using DInternalAlloc = std::function<T()>;
    using DInternalFree = std::function<void(T)>;
    using Node = typename std::list<T>::iterator;

    ObjectPool(int size, DInternalAlloc internalAllocFn, DInternalFree internalFreeFn = {})
        : _internalAlloc(std::move(internalAllocFn)), _internalFree(std::move(internalFreeFn)) {
        InternalAllocateObjects(size);
    }
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// The item that has been free the longest, or none.
    T Allocate() {
        if (_freeList.empty()) return T();
        const Node node = _freeList.begin();
        _activeList.splice(_activeList.end(), _freeList, node);
        InitListNode(*node, node);
        return *node;
    }

    /// Ignores an item that is not handed out.
    void Free(const T& item) {
        if (item == T()) return;
        if (const auto node = GetActiveListNode(item)) FreeNode(*node);
    }

    void FreeOldest(int count) {
        for (; count > 0 && !_activeList.empty(); --count) FreeNode(_activeList.begin());
    }

    void FreeSome(const std::function<bool(const T&)>& wantFreePred) {
        if (!wantFreePred) return;
        for (Node next = _activeList.begin(); next != _activeList.end();) {
            const Node node = next++;
            if (wantFreePred(*node)) FreeNode(node);
        }
    }

    void FreeAll() { FreeOldest(ActiveCount()); }

    /// The items handed out, oldest first: a snapshot, so they may be freed on the way.
    std::vector<T> ActiveObjects() const { return {_activeList.begin(), _activeList.end()}; }
    const std::list<T>& ActiveList() const { return _activeList; }
    int FreeCount() const { return static_cast<int>(_freeList.size()); }
    int ActiveCount() const { return static_cast<int>(_activeList.size()); }
    int Size() const { return FreeCount() + ActiveCount(); }

    /// Shrinking releases free items first, then the newest handed out, whose holders are not told.
    void Size(int newSize) {
        InternalAllocateObjects(newSize - Size());
        InternalFreeObjects(_freeList, Size() - newSize);
        InternalFreeObjects(_activeList, Size() - newSize);
    }

protected:
    /// Told an item's place in the active list, or that it has none any more.
    virtual void InitListNode(const T& /*item*/, std::optional<Node> /*node*/) {}

    virtual std::optional<Node> GetActiveListNode(const T& item) {
        const Node node = std::ranges::find(_activeList, item);
        return node == _activeList.end() ? std::nullopt : std::optional(node);
    }

private:
    void FreeNode(Node node) {
        InitListNode(*node, std::nullopt);
        _freeList.splice(_freeList.end(), _activeList, node);
    }

    void InternalAllocateObjects(int count) {
        for (; count > 0; --count) _freeList.push_back(_internalAlloc ? _internalAlloc() : T());
    }

    void InternalFreeObjects(std::list<T>& list, int count) {
        for (; count > 0 && !list.empty(); --count) {
            InitListNode(list.back(), std::nullopt);
            if (_internalFree) _internalFree(list.back());
            list.pop_back();
        }
    }

    std::list<T> _freeList;
    std::list<T> _activeList;
    DInternalAlloc _internalAlloc;
    DInternalFree _internalFree;
};

/// Base of what the items of an ObjectPoolFF<T> point at. It remembers the item's place while it is handed out.
template <class T>
class IObjectPoolFFItem {
public:
    std::optional<typename std::list<T>::iterator>& _pObjectPoolListNode() { return _node; }

private:
    std::optional<typename std::list<T>::iterator> _node;
};

/// An ObjectPool that frees an item without searching for it.
template <class T>
class ObjectPoolFF : public ObjectPool<T> {
public:
    using ObjectPool<T>::ObjectPool;

private:
    using Node = typename ObjectPool<T>::Node;

    void InitListNode(const T& item, std::optional<Node> node) override {
        if (item) item->_pObjectPoolListNode() = node;
    }

    std::optional<Node> GetActiveListNode(const T& item) override { return item->_pObjectPoolListNode(); }
};

}  // namespace VeltoEngine
