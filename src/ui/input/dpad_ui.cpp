/*
 * Moves a single focus among the elements of the active screens. Screens report showing, exiting
 * and layout changes; these update the lists of screens and elements, then the blocking depth
 * where it may have changed, and end by making sure that the focus can still be targeted.
 * ChangeFocus instead picks a neighbour by angle and distance. The lists hold raw pointers, so
 * elements have to leave through an exit or layout call before they are destroyed.
 */
#include "ui/input/dpad_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/display/screen.h"

namespace VeltoEngine {
namespace {

using engine::Rect;
using engine::Vec2;

template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
    return std::ranges::find(list, item) != list.end();
}

/// From one span to another along a line; 0 where they overlap.
float Gap(float fromMin, float fromMax, float toMin, float toMax) {
    // The sign gives the direction: from 0..10 to 14..20 the gap is 4, and the other way round it
    // is -4.
    if (fromMax < toMin) return toMin - fromMax;
    return fromMin > toMax ? toMax - fromMin : 0;
}

}  // namespace

void DpadUI::ChangeFocus(Vec2 direction) {
    if (!_focusElem) return engine::LogWarning("{}Cannot change focus because no current focus", _pLogTag());
    IElement* best = GetBestLinkedElement(*_focusElem, direction, CLOSE_ANGLE_MAX_DEFAULT * engine::DEGREES_TO_RADIANS,
                                          ALLOW_ANGLE_MAX_DEFAULT * engine::DEGREES_TO_RADIANS);
    if (best) SetFocusElementInt(best);
}

// Ranks candidates in two tiers. An element within closeAngleMax of the wanted direction beats one
// that is merely within allowAngleMax, however far away it is, and inside a tier the nearest wins:
// a close-angle element at distance 300 beats a wider one at 50. Both angles are in radians.
// Returns null when nothing qualifies, and the focus then stays put.
DpadUI::IElement* DpadUI::GetBestLinkedElement(const IElement& fromElem, Vec2 inDir, float closeAngleMax,
                                               float allowAngleMax) const {
    const Vec2 wanted = engine::Normalized(inDir);
    IElement* best = nullptr;
    bool bestIsClose = false;
    float bestDist = 0;
    for (IElement* element : _activeElements) {
        if (element == &fromElem || !IsElementTargetable(element)) continue;
        Vec2 dir;
        float dist = 0;
        GetLinkVector(fromElem._pRect(), element->_pRect(), dir, dist);
        const float alignment = glm::dot(dir, wanted);
        if (alignment < std::cos(allowAngleMax)) continue;

        const bool isClose = alignment >= std::cos(closeAngleMax);
        // On equal distance in the same tier the element activated earlier is kept.
        const bool isBetter = !best || (isClose == bestIsClose ? dist < bestDist : isClose);
        if (!isBetter) continue;
        best = element;
        bestIsClose = isClose;
        bestDist = dist;
    }
    return best;
}

// Measures between facing edges, not centres, so a wide element directly below counts as straight
// down wherever its centre lies. A gap of (3, 4) gives a distance of 5 and a direction of (0.6,
// 0.8). Overlapping rects leave no gap to divide by, so the centres supply the direction.
void DpadUI::GetLinkVector(const Rect& fromRect, const Rect& toRect, Vec2& dir, float& dist) {
    const Vec2 gap{Gap(fromRect.x, fromRect.Max().x, toRect.x, toRect.Max().x),
                   Gap(fromRect.y, fromRect.Max().y, toRect.y, toRect.Max().y)};
    dist = glm::length(gap);
    dir = dist == 0 ? toRect.Center() - fromRect.Center() : gap / dist;
}

// The screen starts to block here, but its elements join only in OnShowScreenComplete. While it
// opens, the focus may therefore be null if everything behind it is blocked.
void DpadUI::OnShowScreen(IScreen* screen) {
    ActivateScreen(screen);
    RefreshBlockingDepth();
    EnsureValidFocusElement();
}

void DpadUI::OnShowScreenComplete(IScreen* screen) {
    if (!screen) return;
    ActivateElements(*screen);
    EnsureValidFocusElement(screen->_pInitialFocusElement());
}

// The mirror of showing: the elements leave at once, while the screen goes on blocking what lies
// behind it until OnExitScreenComplete.
void DpadUI::OnExitScreen(IScreen* screen) {
    DeactivateElements(screen);
    EnsureValidFocusElement();
}

void DpadUI::OnExitScreenComplete(IScreen* screen) {
    DeactivateScreen(screen);
    RefreshBlockingDepth();
    EnsureValidFocusElement();
}

void DpadUI::OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged, const std::vector<IElement*>* newElements) {
    if (!screen) return;
    if (hasContentChanged && newElements) {
        // A list of new elements is added to those already active. Without one the screen's whole
        // set is rebuilt, which also drops elements that it no longer has.
        for (IElement* element : *newElements) ActivateElement(element);
    } else if (hasContentChanged) {
        DeactivateElements(screen);
        ActivateElements(*screen);
    }
    // Rects come before the focus check, which compares them with the display.
    RefreshElementRects(*screen);
    RefreshBlockingDepth();
    EnsureValidFocusElement();
}

void DpadUI::SetFocusElementInt(IElement* newFocusElem) {
    if (newFocusElem == _focusElem) return;
    // The field changes before any callback runs, so a handler that reads the focus sees the new
    // one. The old element is still called below, even if it has just left the active list, so it
    // must be alive at this point.
    IElement* old = std::exchange(_focusElem, newFocusElem);
    if (old) {
        old->OnLostFocus();
        if (IScreen* screen = old->_pScreen()) screen->OnElementLostFocus(*old);
    }
    if (newFocusElem) {
        newFocusElem->OnGainedFocus();
        if (IScreen* screen = newFocusElem->_pScreen()) screen->OnElementGainedFocus(*newFocusElem);
    }
    _pOnFocusElementChanged.Raise(old, newFocusElem);
}

void DpadUI::EnsureValidFocusElement(IElement* initFocus) {
    const auto isTargetable = [this](const IElement* element) { return IsElementTargetable(element); };
    // The current focus comes first, so a screen's initial element takes over only when that focus
    // is gone, blocked or out of reach.
    for (IElement* preferred : {_focusElem, initFocus}) {
        // Membership is a plain pointer comparison and is tested first, so an element that has
        // left the list is not dereferenced here.
        if (Holds(_activeElements, preferred) && isTargetable(preferred)) return SetFocusElementInt(preferred);
    }
    const auto first = std::ranges::find_if(_activeElements, isTargetable);
    SetFocusElementInt(first == _activeElements.end() ? nullptr : *first);
}

bool DpadUI::IsElementTargetable(const IElement* elem, std::optional<Rect> elemRect) const {
    if (!elem || !elem->_pIsVisible() || IsElementBlocked(*elem)) return false;
    const Rect rect = elemRect ? *elemRect : elem->_pRect();
    const Vec2 display = engine::screen::Size();
    const IScreen* screen = elem->_pScreen();
    const bool isBeside = rect.Max().x < 0 || rect.x > display.x;
    const bool isAboveOrBelow = rect.Max().y < 0 || rect.y > display.y;
    // An element wholly off the display stays reachable only if its screen scrolls along that
    // axis. On a display 1920 wide, a rect from 1930 to 2000 is beside it, while one from 1900 to
    // 1970 still overlaps and passes.
    if (isBeside && !(screen && screen->_pIsScrollingHorizontal())) return false;
    return !isAboveOrBelow || (screen && screen->_pIsScrollingVertical());
}

bool DpadUI::IsElementBlocked(const IElement& elem) const {
    const IScreen* screen = elem._pScreen();
    if (!screen || !_blockingScreenDepth) return false;
    // Screens behind the block are shut off and those in front are free. Only at the same depth
    // does the element's own depth decide.
    if (screen->_pDepth() != *_blockingScreenDepth) return screen->_pDepth() < *_blockingScreenDepth;
    return _blockingElementDepth && elem._pDepth() < *_blockingElementDepth;
}

void DpadUI::RefreshBlockingDepth() {
    _blockingScreenDepth.reset();
    _blockingElementDepth.reset();
    for (const IScreen* screen : _activeScreens) {
        if (screen) {
            TakeBlockingDepth(*screen);
        } else {
            engine::LogError("{}Expected screen to have IScreen", _pLogTag());
        }
    }
}

void DpadUI::TakeBlockingDepth(const IScreen& screen) {
    std::optional<int> elementDepth;
    // A screen that blocks as a whole skips the emplace, so elementDepth stays empty and nothing
    // at its own depth is blocked. Otherwise the call fills in the depth of the blocking panel.
    if (!screen._pIsBlocking() && !screen.GetBlockingElementDepth(elementDepth.emplace())) return;
    // An empty depth sorts below every other, so the frontmost block wins, and on one screen depth the highest panel.
    const std::optional<int> screenDepth = screen._pDepth();
    // Of the blocks (2, 50), (3, none) and (3, 10), the last is kept, in whatever order the
    // screens come.
    if (std::tie(screenDepth, elementDepth) <= std::tie(_blockingScreenDepth, _blockingElementDepth)) return;
    _blockingScreenDepth = screenDepth;
    _blockingElementDepth = elementDepth;
}

void DpadUI::RefreshElementRects(const IScreen& screen) {
    for (int index = 0; index < screen._pElementCount(); ++index) {
        if (IElement* element = screen.GetElement(index)) element->RefreshRect();
    }
}

void DpadUI::ActivateScreen(IScreen* screen) {
    if (!Holds(_activeScreens, screen)) _activeScreens.push_back(screen);
}

void DpadUI::ActivateElements(const IScreen& screen) {
    for (int index = 0; index < screen._pElementCount(); ++index) ActivateElement(screen.GetElement(index));
}

void DpadUI::ActivateElement(IElement* element) {
    if (!element) return;
    if (!Holds(_activeElements, element)) _activeElements.push_back(element);
    // Runs for elements that were already active too, so activating one again updates its rect
    // without adding a duplicate.
    element->RefreshRect();
}

void DpadUI::DeactivateElements(const IScreen* screen) {
    // Matches on the screen that each element reports, so it also removes elements that the screen
    // itself has stopped listing.
    std::erase_if(_activeElements, [screen](const IElement* element) { return element->_pScreen() == screen; });
}

}  // namespace VeltoEngine
