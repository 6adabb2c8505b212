#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/canvas/controls/scroll_view.h"

class PrefabPool;

namespace VeltoEngine {

/// A long list of equal elements in a scroll view. Only those in view, and a margin, have objects, which cycle through
/// a pool. The list makes whatever part of the scroll view and the pool its content leaves out.
class ScrollingPooledListBase : public engine::UiElement {
public:
    /// Says how many elements there are, and fills and clears their objects.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual int _pElementCount() const = 0;
        virtual void InitialiseElementUI(engine::SceneObject& elementUI, int elementIdx) = 0;
        virtual void UninitialiseElementUI(engine::SceneObject& elementUI, int elementIdx) = 0;
    };

    static constexpr const char* LOG_TAG = "[ScrollingPooledListBase] ";

    engine::Ref<engine::ScrollView> _pScrollRect() const { return _scrollRect; }
    float _pListElementSize() const { return _listElementSize; }

    void ManualRefresh() { FullRefresh(); }
    /// Has the owner fill every live element again.
    void FullReset();
    /// The owner calls this after its count has changed.
    void OnElementCountChanged();
    void ForEachActiveElement(const std::function<void(engine::SceneObject&, int elementIdx)>& action) const;
    /// Where the element starts in the content; negative in a vertical list.
    float GetElementPosition(int elementIdx) const;

    void SetListElementSize(float newSize);
    void SetViewportSize(float newSize);
    void SetActiveFirst(int newActiveFirst);
    void SetActiveCountTarget(int newActiveCount);

protected:
    virtual engine::Axis2D _pScrollAxis() const = 0;

    void OnCreate() override;
    void OnEnable() override { FullRefresh(); }

private:
    struct ActiveElementUI {
        engine::Ref<engine::SceneObject> _go;
        int _idx;

        bool operator==(const ActiveElementUI&) const = default;
    };

    /// Marks a free slot.
    static constexpr ActiveElementUI NULL_ACTIVE_ELEMENT_UI{nullptr, -1};

    void OnFrame() override;

    bool IsVertical() const { return _pScrollAxis() == engine::VERTICAL; }
    float Pitch() const { return _listElementSize + _listElementSpacing; }
    float ElementInset(int elementIdx) const;

    void FindOwner();
    void CreateUIStructure();
    void CreateContent();
    void EnsureMask();
    void CreateListElementPool();
    void InitialiseListElementPool();
    void InitialiseListElementSize();
    void InitialiseActiveElementUIs() { _activeElementUIs.emplace(); }

    void FullRefresh();
    void RefreshViewportSize();
    void RefreshContentSize();
    void RefreshActiveFirst();
    void RefreshActiveCountTarget();
    void RefreshActiveAllocation();

    void DestroyAllActiveElementUIs();
    void CreateActiveElementUI(int elementIdx);
    void DestroyActiveElementUI(int activeIdx);
    void AddActiveElementUI(engine::SceneObject& elementUI, int elementIdx);
    void RemoveActiveElementUI(int activeIdx) { _activeElementUIs->at(activeIdx) = NULL_ACTIVE_ELEMENT_UI; }
    void CleanActiveElementUIs() { std::erase(*_activeElementUIs, NULL_ACTIVE_ELEMENT_UI); }
    void SetActiveElementUITransform(engine::SceneObject& elementUI, int elementIdx) const;
    engine::Ref<engine::SceneObject> AllocateElementUI();
    void FreeElementUI(engine::Ref<engine::SceneObject> elementUI);
    static void ShowElementUI(engine::SceneObject& elementUI);
    static void HideElementUI(engine::SceneObject& elementUI);

    /// An IOwner, or an object that has one.
    engine::Ref<engine::SceneMember> _owner;
    /// Its length along the axis is that of every element.
    engine::Ref<engine::SceneObject> _listElementUIPrefab;
    /// The pool never grows: an element beyond it goes without an object.
    int _listElementUIPoolSize = 0;
    engine::Insets _listPadding;
    float _listElementSpacing = 0;
    /// Elements kept live beyond each end of the view. With 0, one that has begun to leave at the start vanishes.
    int _listElementAllocPadding = 0;
    int _maskSoftness = 0;
    /// Stretches each element across the list.
    bool _setElementAnchoring = true;
    engine::Ref<engine::UiRect> _scrollRectTrans;
    engine::Ref<engine::UiRect> _contentTrans;
    engine::Ref<engine::ScrollView> _scrollRect;
    engine::Ref<PrefabPool> _listElementUIPool;

    engine::Ref<IOwner> _ownerInt;
    /// None until the list has been set up.
    std::optional<std::vector<ActiveElementUI>> _activeElementUIs;
    float _viewportSize = 0;
    float _listElementSize = 0;
    int _activeElementFirst = 0;
    int _activeElementCountTarget = 0;

    BOOST_DESCRIBE_CLASS(ScrollingPooledListBase, (engine::UiElement), (), (),
                         (_owner, _listElementUIPrefab, _listElementUIPoolSize, _listPadding, _listElementSpacing,
                          _listElementAllocPadding, _maskSoftness, _setElementAnchoring, _scrollRectTrans,
                          _contentTrans, _scrollRect, _listElementUIPool))
};

class HorizontalScrollingPooledList : public ScrollingPooledListBase {
public:
    static constexpr const char* LOG_TAG = "[HorizontalScrollingPooledList] ";

private:
    engine::Axis2D _pScrollAxis() const override { return engine::HORIZONTAL; }

    BOOST_DESCRIBE_CLASS(HorizontalScrollingPooledList, (ScrollingPooledListBase), (), (), ())
};

class VerticalScrollingPooledList : public ScrollingPooledListBase {
public:
    static constexpr const char* LOG_TAG = "[VerticalScrollingPooledList] ";

private:
    engine::Axis2D _pScrollAxis() const override { return engine::VERTICAL; }

    BOOST_DESCRIBE_CLASS(VerticalScrollingPooledList, (ScrollingPooledListBase), (), (), ())
};

}  // namespace VeltoEngine
