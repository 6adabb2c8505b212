#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/shapes.h"

namespace VeltoEngine {

/// Focus that moves between the elements of screens by direction. It owns neither: a screen and its elements must last
/// until OnExitScreenComplete.
class DpadUI {
public:
    class IElement;

    class IScreen {
    public:
        virtual ~IScreen() = default;

        virtual int _pElementCount() const = 0;
        virtual IElement* GetElement(int index) const = 0;
        virtual IElement* _pInitialFocusElement() const = 0;
        /// Higher is in front.
        virtual int _pDepth() const = 0;
        /// It blocks every screen below it.
        virtual bool _pIsBlocking() const = 0;
        virtual bool _pIsScrollingHorizontal() const = 0;
        virtual bool _pIsScrollingVertical() const = 0;
        /// True when it blocks its own elements below `depth`, as a modal panel does.
        virtual bool GetBlockingElementDepth(int& depth) const = 0;
        virtual void OnElementGainedFocus(IElement& element) = 0;
        virtual void OnElementLostFocus(IElement& element) = 0;
    };

    class IElement {
    public:
        virtual ~IElement() = default;

        /// May be null.
        virtual IScreen* _pScreen() const = 0;
        /// In screen pixels.
        virtual engine::Rect _pRect() const = 0;
        /// Within its screen.
        virtual int _pDepth() const = 0;
        virtual bool _pIsVisible() const = 0;
        virtual void RefreshRect() = 0;
        virtual void OnGainedFocus() = 0;
        virtual void OnLostFocus() = 0;
    };

    /// The old focus, then the new one. Either may be null.
    using DOnFocusElementChanged = engine::Event<IElement*, IElement*>;

    // In degrees. An element within the narrow cone beats any that is only within the wide one.
    static constexpr float CLOSE_ANGLE_MAX_DEFAULT = 10;
    static constexpr float ALLOW_ANGLE_MAX_DEFAULT = 60;

    explicit DpadUI(std::string name) : _instanceId(std::move(name)) {}

    IElement* _pFocusElement() const { return _focusElem; }
    void _pFocusElement(IElement* element) { SetFocusElementInt(element); }
    int _pActiveScreenCount() const { return static_cast<int>(_activeScreens.size()); }

    /// The focus stays when nothing lies that way.
    void ChangeFocus(engine::Vec2 direction);
    /// The angles are in radians.
    IElement* GetBestLinkedElement(const IElement& fromElem, engine::Vec2 inDir, float closeAngleMax,
                                   float allowAngleMax) const;
    /// The gap between two rectangles. Where they overlap, `dir` runs from centre to centre and is not normalised.
    static void GetLinkVector(const engine::Rect& fromRect, const engine::Rect& toRect, engine::Vec2& dir, float& dist);

    // A screen blocks from the first of these to the last, but its elements take focus only between the middle two.
    void OnShowScreen(IScreen* screen);
    void OnShowScreenComplete(IScreen* screen);
    void OnExitScreen(IScreen* screen);
    void OnExitScreenComplete(IScreen* screen);
    /// `newElements` join the screen's others. Without the list, changed content is read from the screen afresh.
    void OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged,
                               const std::vector<IElement*>* newElements = nullptr);

    DOnFocusElementChanged _pOnFocusElementChanged;

private:
    std::string _pLogTag() const { return "[DpadUI:" + _instanceId + "] "; }
    void SetFocusElementInt(IElement* newFocusElem);
    void EnsureValidFocusElement(IElement* initFocus = nullptr);
    bool IsElementTargetable(const IElement* elem, std::optional<engine::Rect> elemRect = {}) const;
    bool IsElementBlocked(const IElement& elem) const;
    void RefreshBlockingDepth();
    void TakeBlockingDepth(const IScreen& screen);
    static void RefreshElementRects(const IScreen& screen);
    void ActivateScreen(IScreen* screen);
    void DeactivateScreen(IScreen* screen) { std::erase(_activeScreens, screen); }
    void ActivateElements(const IScreen& screen);
    void ActivateElement(IElement* element);
    void DeactivateElements(const IScreen* screen);

    std::string _instanceId;
    std::vector<IScreen*> _activeScreens;
    std::vector<IElement*> _activeElements;
    IElement* _focusElem = nullptr;
    /// Screens below this depth are blocked.
    std::optional<int> _blockingScreenDepth;
    /// On the blocking screen depth, elements below this depth are blocked.
    std::optional<int> _blockingElementDepth;
};

}  // namespace VeltoEngine
