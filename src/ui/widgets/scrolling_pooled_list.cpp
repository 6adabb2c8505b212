/*
 * Keeps a window of list elements alive around the scroll position and recycles their objects.
 * Setup finds the owner, builds the missing parts, readies the pool and measures the prefab; the
 * slot list comes last, and until it exists no elements are allocated. After that, scroll offset
 * and sizes give a first index and a target count, and a change in either leads to one allocation
 * pass. That pass frees what has left the window and fills what has entered it, with the owner
 * called for both.
 */
#include "ui/widgets/scrolling_pooled_list.h"

#include <algorithm>
#include <stdexcept>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/reflection/type_of.h"
#include "framework/pools/prefab_pool.h"

namespace VeltoEngine {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

const Vec2 VECTOR2_CENTRE{0.5f, 0.5f};
const Vec2 VECTOR2_BOTTOM_LEFT{0, 0};
const Vec2 VECTOR2_LEFT{0, 0.5f};
const Vec2 VECTOR2_TOP_LEFT{0, 1};
const Vec2 VECTOR2_TOP{0.5f, 1};
const Vec2 VECTOR2_TOP_RIGHT{1, 1};

UiRect& CreateRect(std::string name, engine::Transform& parent, Vec2 pivot, Vec2 anchorMin, Vec2 anchorMax) {
    UiRect& rect = SceneObject::Create(std::move(name), parent).AddComponent<UiRect>();
    rect.SetPivot(pivot);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsets({}, {});
    return rect;
}

/// An element with a canvas is shown and hidden by that alone, so its object stays on.
void ActivateIfItHasACanvas(SceneObject& elementUI) {
    if (elementUI.GetComponent<engine::Canvas>()) elementUI.SetActive(true);
}

// This has to choose as ActivateIfItHasACanvas does: with a canvas the object is left active and
// the canvas alone is switched, without one the object itself is.
void SetShown(SceneObject& elementUI, bool isShown) {
    const auto canvas = elementUI.GetComponent<engine::Canvas>();
    canvas ? canvas->SetEnabled(isShown) : elementUI.SetActive(isShown);
}

}  // namespace

ENGINE_REGISTER(HorizontalScrollingPooledList);
ENGINE_REGISTER(VerticalScrollingPooledList);

void ScrollingPooledListBase::OnCreate() {
    UiElement::OnCreate();
    FindOwner();
    CreateUIStructure();
    CreateListElementPool();
    InitialiseListElementPool();
    InitialiseListElementSize();
    InitialiseActiveElementUIs();
}

void ScrollingPooledListBase::OnFrame() {
    // Both are polled, but the setters compare with the last value, so a frame without a change
    // leads to no allocation pass.
    RefreshViewportSize();
    RefreshActiveFirst();
}

void ScrollingPooledListBase::FindOwner() {
    _ownerInt = _owner.As<SceneObject>() ? _owner->GetComponent<IOwner>() : _owner.As<IOwner>();
}

void ScrollingPooledListBase::CreateUIStructure() {
    if (!_scrollRectTrans) {
        _scrollRectTrans =
            CreateRect("ScrollRect", GetTransform(), VECTOR2_CENTRE, VECTOR2_BOTTOM_LEFT, VECTOR2_TOP_RIGHT);
    }
    if (!_contentTrans) CreateContent();
    if (!_scrollRect) {
        _scrollRect = _scrollRectTrans->Owner().AddComponent<engine::ScrollView>();
        // The axes are set just on a scroll view made here; one that content supplies keeps its
        // own.
        _scrollRect->SetScrolls(!IsVertical(), IsVertical());
    }
    _scrollRect->SetViewport(_scrollRectTrans);
    _scrollRect->SetContent(_contentTrans);
    EnsureMask();
}

void ScrollingPooledListBase::CreateContent() {
    engine::Transform& viewport = _scrollRectTrans->GetTransform();
    // The content is pinned to the edge where the list starts, so its anchored position tells how
    // far it has scrolled, which RefreshActiveFirst relies on.
    _contentTrans = IsVertical() ? CreateRect("Content", viewport, VECTOR2_TOP, VECTOR2_TOP_LEFT, VECTOR2_TOP_RIGHT)
                                 : CreateRect("Content", viewport, VECTOR2_LEFT, VECTOR2_BOTTOM_LEFT, VECTOR2_TOP_LEFT);
    // An invisible image that takes the pointer lets a drag begin in the gaps between elements
    // too.
    auto& dragArea = _contentTrans->Owner().AddComponent<engine::Image>();
    dragArea.SetAlpha(0);
    dragArea.SetTakesPointer(true);
}

void ScrollingPooledListBase::EnsureMask() {
    auto mask = _scrollRectTrans->GetComponent<engine::RectMask>();
    if (!mask) mask = _scrollRectTrans->Owner().AddComponent<engine::RectMask>();
    if (_maskSoftness <= 0) return;
    // The soft edge lies along the scrolling axis: a softness of 8 gives (8, 0) in a horizontal
    // list and (0, 8) in a vertical one.
    if (dynamic_cast<HorizontalScrollingPooledList*>(this)) mask->SetSoftness({_maskSoftness, 0});
    if (dynamic_cast<VerticalScrollingPooledList*>(this)) mask->SetSoftness({0, _maskSoftness});
}

void ScrollingPooledListBase::CreateListElementPool() {
    // A pool supplied by content is used as it is, without the show and hide handlers subscribed
    // below.
    if (_listElementUIPool) return;
    if (!_contentTrans) throw std::logic_error("Must create UI structure first");
    PrefabPool& pool = SceneObject::Create("ElementPool", GetTransform()).AddComponent<PrefabPool>();
    pool._prefabs = {{_listElementUIPrefab, _listElementUIPoolSize}};
    pool._instanceName = "Element";
    pool._instanceContainerOverride = _contentTrans->GetTransform();
    pool._isEnableDefaultInstanceStateSetting = false;
    pool._OnInstanceCreated.Subscribe(&ActivateIfItHasACanvas);
    pool._OnSetInstanceStateAllocated.Subscribe(&ShowElementUI);
    pool._OnSetInstanceStateFree.Subscribe(&HideElementUI);
    _listElementUIPool = pool;
}

void ScrollingPooledListBase::InitialiseListElementPool() {
    if (!_listElementUIPool->_pIsInitialised()) _listElementUIPool->Initialize();
}

void ScrollingPooledListBase::InitialiseListElementSize() {
    SetListElementSize(_listElementUIPrefab->GetComponent<UiRect>()->Size()[_pScrollAxis()]);
}

void ScrollingPooledListBase::FullReset() {
    DestroyAllActiveElementUIs();
    FullRefresh();
}

void ScrollingPooledListBase::OnElementCountChanged() {
    if (!_activeElementUIs) return;
    RefreshContentSize();
    RefreshActiveFirst();
    // Needed even though the setter may have made a pass already: if the first index stays the
    // same, the setter does nothing, and added or removed elements would go unnoticed. Elements
    // that stay live are not filled again.
    RefreshActiveAllocation();
}

void ScrollingPooledListBase::ForEachActiveElement(const std::function<void(SceneObject&, int)>& action) const {
    if (!_activeElementUIs) return;
    // The loop runs over a copy, so the action may change the list without upsetting the
    // iteration.
    for (const ActiveElementUI& slot : std::vector(*_activeElementUIs)) {
        if (slot._go) action(*slot._go, slot._idx);
    }
}

float ScrollingPooledListBase::GetElementPosition(int elementIdx) const {
    return IsVertical() ? -ElementInset(elementIdx) : ElementInset(elementIdx);
}

float ScrollingPooledListBase::ElementInset(int elementIdx) const {
    // With a top padding of 5, a size of 100 and a spacing of 10, element 2 starts at 5 + 110 * 2
    // = 225.
    return (IsVertical() ? _listPadding.top : _listPadding.left) + Pitch() * static_cast<float>(elementIdx);
}

void ScrollingPooledListBase::SetListElementSize(float newSize) {
    if (std::exchange(_listElementSize, newSize) == newSize) return;
    RefreshContentSize();
    RefreshActiveCountTarget();
}

void ScrollingPooledListBase::SetViewportSize(float newSize) {
    if (std::exchange(_viewportSize, newSize) != newSize) RefreshActiveCountTarget();
}

void ScrollingPooledListBase::SetActiveFirst(int newActiveFirst) {
    // An empty list gives -1 here, which the allocation pass copes with by starting its creation
    // loop at 0.
    const int first = std::min(std::max(newActiveFirst, 0), _ownerInt->_pElementCount() - 1);
    if (std::exchange(_activeElementFirst, first) != first) RefreshActiveAllocation();
}

void ScrollingPooledListBase::SetActiveCountTarget(int newActiveCount) {
    const int count = std::max(newActiveCount, 0);
    if (std::exchange(_activeElementCountTarget, count) != count) RefreshActiveAllocation();
}

void ScrollingPooledListBase::FullRefresh() {
    if (!_activeElementUIs) return;
    RefreshViewportSize();
    RefreshContentSize();
    RefreshActiveFirst();
    RefreshActiveCountTarget();
    // The setters above skip their pass when nothing has changed, so after FullReset this call is
    // what creates the elements again.
    RefreshActiveAllocation();
}

void ScrollingPooledListBase::RefreshViewportSize() {
    SetViewportSize(_scrollRectTrans->Size()[_pScrollAxis()]);
}

void ScrollingPooledListBase::RefreshContentSize() {
    if (!_ownerInt || _listElementSize <= 0) return;
    const float endInset = IsVertical() ? _listPadding.bottom : _listPadding.right;
    // The inset one past the last element includes a spacing that nothing follows, so it is taken
    // off. Three elements of 100 with a spacing of 10 and paddings of 5 give 335 - 10 + 5 = 330.
    _contentTrans->SetLength(_pScrollAxis(),
                             ElementInset(_ownerInt->_pElementCount()) - _listElementSpacing + endInset);
}

void ScrollingPooledListBase::RefreshActiveFirst() {
    const Vec2 offset = _contentTrans->AnchoredPosition();
    const float scrolled = IsVertical() ? offset.y : -offset.x;
    // At a scroll of 250 with a pitch of 100 this is 3, less the margin: with a margin of 1 the
    // window starts at element 2, which is still partly in view.
    SetActiveFirst(engine::ToInt(std::ceil(double{scrolled / Pitch()}) - _listElementAllocPadding));
}

void ScrollingPooledListBase::RefreshActiveCountTarget() {
    if (_listElementSize <= 0 || _viewportSize <= 0) return;
    // A view of 400 with a pitch of 100 and a margin of 1 gives 4 + 2 + 1 = 7 elements.
    SetActiveCountTarget(engine::ToInt(std::ceil(_viewportSize / Pitch()) + 2.0 * _listElementAllocPadding + 1));
}

void ScrollingPooledListBase::RefreshActiveAllocation() {
    if (!_ownerInt || !_activeElementUIs) return;
    const int first = _activeElementFirst;
    // The count is cut at the end of the list: of 10 elements with a target of 7, a first of 2
    // gives a last of 8, and a first of 6 gives 9.
    const int last = first + std::min(_activeElementCountTarget, _ownerInt->_pElementCount() - first) - 1;
    // Freeing comes before creating, so that a pool of fixed size can hand the same objects out
    // again. Freed slots are marked, not erased, which keeps the slot numbers valid during this
    // loop.
    for (int slot = 0; slot < std::ssize(*_activeElementUIs); ++slot) {
        const int index = (*_activeElementUIs)[slot]._idx;
        if (index < first || index > last) DestroyActiveElementUI(slot);
    }
    for (int index = std::max(first, 0); index <= last; ++index) {
        const bool isLive = std::ranges::count(*_activeElementUIs, index, &ActiveElementUI::_idx) > 0;
        if (!isLive) CreateActiveElementUI(index);
    }
    CleanActiveElementUIs();
}

void ScrollingPooledListBase::DestroyAllActiveElementUIs() {
    if (!_activeElementUIs) return;
    for (int slot = 0; slot < std::ssize(*_activeElementUIs); ++slot) DestroyActiveElementUI(slot);
    CleanActiveElementUIs();
}

void ScrollingPooledListBase::CreateActiveElementUI(int elementIdx) {
    const Ref<SceneObject> elementUI = AllocateElementUI();
    // An element that got no object is not recorded, so a later pass tries it again.
    if (!elementUI) return;
    SetActiveElementUITransform(*elementUI, elementIdx);
    _ownerInt->InitialiseElementUI(*elementUI, elementIdx);
    AddActiveElementUI(*elementUI, elementIdx);
}

void ScrollingPooledListBase::DestroyActiveElementUI(int activeIdx) {
    // A copy, because removal overwrites the slot before the object goes back to the pool. After
    // the count has dropped, the owner can be called here with an index beyond its new count.
    const ActiveElementUI slot = _activeElementUIs->at(activeIdx);
    if (slot._go) _ownerInt->UninitialiseElementUI(*slot._go, slot._idx);
    RemoveActiveElementUI(activeIdx);
    if (slot._go) FreeElementUI(slot._go);
}

void ScrollingPooledListBase::AddActiveElementUI(SceneObject& elementUI, int elementIdx) {
    const auto free = std::ranges::find(*_activeElementUIs, NULL_ACTIVE_ELEMENT_UI);
    (free == _activeElementUIs->end() ? _activeElementUIs->emplace_back() : *free) = {elementUI, elementIdx};
}

void ScrollingPooledListBase::SetActiveElementUITransform(SceneObject& elementUI, int elementIdx) const {
    UiRect& rect = *elementUI.GetComponent<UiRect>();
    // The far inset is added as it stands, so it takes a negative one to keep an element clear of that side.
    if (_setElementAnchoring && IsVertical()) {
        rect.SetAnchors(VECTOR2_TOP_LEFT, VECTOR2_TOP_RIGHT);
        rect.SetOffsets({_listPadding.left, 0}, {_listPadding.right, 0});
    } else if (_setElementAnchoring) {
        rect.SetAnchors(VECTOR2_BOTTOM_LEFT, VECTOR2_TOP_LEFT);
        rect.SetOffsets({0, _listPadding.bottom}, {0, _listPadding.top});
    }
    // This comes last because the offsets above also write zeros along the scrolling axis.
    rect.PlaceFromEdge(IsVertical() ? engine::Edge::TOP : engine::Edge::LEFT, ElementInset(elementIdx),
                       _listElementSize);
}

Ref<SceneObject> ScrollingPooledListBase::AllocateElementUI() {
    return _listElementUIPool->AllocateFromPool();
}

void ScrollingPooledListBase::FreeElementUI(Ref<SceneObject> elementUI) {
    _listElementUIPool->ReturnToPool(elementUI);
}

void ScrollingPooledListBase::ShowElementUI(SceneObject& elementUI) {
    SetShown(elementUI, true);
}

void ScrollingPooledListBase::HideElementUI(SceneObject& elementUI) {
    SetShown(elementUI, false);
}

}  // namespace VeltoEngine
