// Registration and queries. The flows are in screen_facade_flows.cpp.
#include "ui/framework/screen_facade.h"

#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "ui/framework/back_button_handler.h"

using engine::Ref;

ENGINE_REGISTER(ScreenFacade);

// The flows are made here, so the main flow exists before OnStart registers the child screens.
void ScreenFacade::OnCreate() {
    Facades<ScreenFacade>::Register(this);
    ScreenBase::_pOnScreenDepthChanged.Subscribe(this, [this](ScreenBase&) { CheckRefreshScreenOrder(); });
    BackButtonHandler::_pOnDeviceBackButtonPressed.Subscribe(this, &ScreenFacade::OnDeviceBackButtonPressed);
    InitScreenFlows();
    Owner().KeepAcrossLoads();
}

void ScreenFacade::OnStart() {
    // This outer job spans the loop. Without it the job inside each RegisterScreen call would be
    // the only one, and the screens would be sorted and told again after every registration.
    BeginScreenRegistrationJob();
    for (const Ref<ScreenBase>& screen : GetComponentsInChildren<ScreenBase>(engine::Inactive::INCLUDE)) {
        RegisterScreen(*screen);
    }
    EndScreenRegistrationJob();
}

// Registering a screen again does not list it twice, but its own RegisterScreen and the event
// still run.
void ScreenFacade::RegisterScreen(ScreenBase& screen) {
    BeginScreenRegistrationJob();
    if (std::ranges::find(_screens, Ref(screen)) == _screens.end()) _screens.emplace_back(screen);
    // The key is the screen's run-time type, not ScreenBase. The first screen of a type keeps the
    // entry; a second one is logged, yet stays in _screens and can be found by name.
    Ref<ScreenBase>& singleton = _screenSingletons[typeid(screen)];
    if (!singleton) singleton = screen;
    if (singleton != &screen) {
        engine::LogError("[ScreenFacade] Different {} singleton already registered!",
                         engine::FullTypeName(typeid(screen)));
    }
    engine::Guarded(screen, [&] { screen.RegisterScreen(); });
    _pOnRegisterScreen.Raise(screen);
    EndScreenRegistrationJob();
}

void ScreenFacade::OnEndScreenRegistrationJobs() {
    CheckRefreshScreenOrder();
    // The loop runs over a copy, because a screen may register others from its callback and so
    // grow _screens.
    for (const Ref<ScreenBase>& screen : ScreenBase::ScreenList(_screens)) {
        if (screen) engine::Guarded(screen, [&] { screen->OnNewScreensRegistered(); });
    }
}

void ScreenFacade::CheckRefreshScreenOrder() {
    // While a batch is open the sort is skipped, since the end of the batch does it.
    if (!_screenRegistrationJobs._pHasJobs()) RefreshScreenOrder(_screens);
}

void ScreenFacade::RefreshScreenOrder(const ScreenBase::ScreenList& screens) {
    _sSortedScreens = screens;
    // Null entries must go first, as the sort and the loop below dereference every element.
    std::erase(_sSortedScreens, nullptr);
    // A stable sort keeps screens of equal depth in registration order. Depths 10, 0, 10 give the
    // sibling indices 1, 0, 2.
    std::ranges::stable_sort(_sSortedScreens, {}, [](const Ref<ScreenBase>& screen) { return screen->_pDepth(); });
    int index = 0;
    for (const Ref<ScreenBase>& screen : _sSortedScreens) screen->GetTransform().SetSiblingIndex(index++);
}

Ref<ScreenBase> ScreenFacade::LoadScreenPrefab(const ScreenBase& screenPrefab) {
    const Ref<ScreenBase> screen =
        engine::Instantiate(screenPrefab, {.parent = ParentFor(screenPrefab), .active = false});
    // The copy takes the template's name, so FindScreen finds it by that name; ScreenLoader relies
    // on this.
    screen->Owner().SetName(screenPrefab.Name());
    screen->GetTransform().SetLocalScale(engine::Vec3(1));
    RegisterScreen(*screen);
    // Registration runs the screen's own code and the subscribers, so the screen is set inactive
    // again whatever they did.
    screen->Owner().SetActive(false);
    return screen;
}

// Falls back from the secondary canvas to the main one, and from there to the facade's own
// transform, so there is a parent even with no canvas set.
engine::Transform& ScreenFacade::ParentFor(const ScreenBase& screenPrefab) const {
    if (screenPrefab._pIsUseSecondaryRootCanvas()) {
        if (_secondaryCanvas) return _secondaryCanvas->GetTransform();
        engine::LogError("[ScreenFacade] No secondary canvas");
    }
    return _mainCanvas ? _mainCanvas->GetTransform() : GetTransform();
}

Ref<ScreenBase> ScreenFacade::FindScreen(std::string_view screenName) const {
    for (const Ref<ScreenBase>& screen : _screens) {
        if (screen && screen->Name() == screenName) return screen;
    }
    return nullptr;
}

Ref<ScreenBase> ScreenFacade::FindActiveScreen(const ScreenBase::Predicate& pred) const {
    // An empty predicate finds nothing here, whereas in FindLayer it matches the first candidate.
    if (!pred) return nullptr;
    for (const Ref<ScreenFlow>& flow : std::vector(_activeScreenFlows)) {
        const Ref<ScreenBase> screen = flow->_pCurrentScreen();
        if (const Ref<ScreenBase> found = screen ? screen->FindLayer(true, pred) : nullptr) return found;
    }
    return nullptr;
}

void ScreenFacade::ForEachActiveScreen(const ScreenBase::ScreenAction& action) const {
    // The copy lets an action end a popup, which erases its flow from _activeScreenFlows.
    for (const Ref<ScreenFlow>& flow : std::vector(_activeScreenFlows)) {
        if (const Ref<ScreenBase> screen = flow->_pCurrentScreen()) screen->ForEachLayer(true, action);
    }
}

bool ScreenFacade::IsScreenOnTop(const ScreenBase& screen) const {
    // Flows are compared, not screens, so a layer shown with the last flow counts as well as the
    // screen that carries it.
    return !_activeScreenFlows.empty() && screen._pScreenFlow() == _activeScreenFlows.back();
}

bool ScreenFacade::ScreenToCanvasWorldPoint(engine::Vec2 screenPoint, engine::Vec3& worldPoint) const {
    return ScreenToCanvasWorldPoint(screenPoint, _mainCanvas, worldPoint);
}

bool ScreenFacade::ScreenToCanvasWorldPoint(engine::Vec2 screenPoint, Ref<engine::Canvas> screenCanvas,
                                            engine::Vec3& worldPoint) const {
    // The output is zeroed first, so it holds a defined value on every path that returns false.
    worldPoint = {};
    if (!screenCanvas || !_uiCamera) return false;
    const std::optional<engine::Vec3> point = screenCanvas->GetRect().ScreenToWorld(screenPoint, _uiCamera);
    worldPoint = point.value_or(worldPoint);
    return point.has_value();
}

void ScreenFacade::OnDeviceBackButtonPressed(bool& isHandled) {
    // Only the topmost screen that is not a layer is asked; it passes the key on to its own
    // showing layers.
    if (!isHandled && _currentScreen) _currentScreen->NotifyDeviceBackButtonPressed(isHandled);
}
