/*
 * Keeps the HUD in step with the game. Change events and each show of the screen lead to methods
 * that read the current totals again instead of adding up deltas. Resource counters come from a
 * pool and are held by type in _slotRefs, which decides whether a change refreshes, creates or
 * returns a slot. The arrows are worked out anew each frame: a helper's world point is projected
 * to the screen, clamped to its border and mapped into the indicator panel.
 */
#include "ui/hud/screen_game.h"

#include "characters/helper/helper.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/render/display/screen.h"
#include "game/game_manager.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "ui/hud/screen_layer_effects.h"
#include "ui/hud/screen_overlay_fade_to_black.h"
#include "ui/hud/screen_overlay_goals_progress_bar.h"

using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float PULSE_SCALE = 0.25f;
constexpr float PULSE_SECONDS = 0.25f;
/// Brings a point from behind the camera to just in front of it.
constexpr float PAST_CAMERA_PLANE = 1.01f;

// Stops a running punch and resets the scale before starting another. Otherwise a pulse that cuts
// in halfway would take the swollen scale as its base, and quick repeats would leave the counter
// at the wrong size.
void Pulse(Ref<engine::Component> counter) {
    if (!counter) return;
    engine::Transform& target = counter->GetTransform();
    engine::tween::Kill(target);
    target.SetLocalScale(Vec3(1));
    engine::tween::PunchScale(target, Vec3(PULSE_SCALE), PULSE_SECONDS);
}

void ToggleGoalsBar(bool isActive) {
    const auto goalsBar = ScreenOverlayGoalsProgressBar::_pInstance();
    if (!goalsBar) return;
    const bool isArrivingHome = GameManager::_pGameState() == GameManager::EGameState::HELICOPTER_ARRIVE_HOME_SAFE_AREA;
    // At home, or on the way in, the bar closes whichever state was asked for.
    if (GameManager::IsAtHomeSafeArea() || isArrivingHome) {
        goalsBar->Close();
    } else {
        goalsBar->ToggleContent(isActive);
    }
}

}  // namespace

ENGINE_REGISTER(ScreenGame);

void ScreenGame::OnNewScreensRegistered() {
    // Tried at each registration until the effects screen exists; the check for layers keeps it
    // from being added again.
    if (const auto effects = ScreenLayerEffects::_pInstance(); effects && !_pLayers()) AddLayer(effects);
    // Everything below runs once, however often screens register, so no event is subscribed to
    // twice.
    if (std::exchange(_isConnected, true)) return;
    ResourceManager::_OnResourceChanged.Subscribe(this, &ScreenGame::OnResourceChanged);
    CurrencyManager::_OnCoinValueChanged.Subscribe(this, &ScreenGame::OnCoinValueChanged);
    GameManager::_OnHelpersChanged.Subscribe(this, &ScreenGame::OnHelpersChanged);
    if (_resourceSlotPool) _resourceSlotPool->Initialize();
}

void ScreenGame::OnShowScreen() {
    ScreenBase::OnShowScreen();
    UpdateResourceSlots();
    // The argument is ignored: the handler reads the full balance, which may have changed before
    // this screen was shown.
    OnCoinValueChanged(0);
    OnHelpersChanged();
    if (const auto goalsBar = ScreenOverlayGoalsProgressBar::_pInstance()) goalsBar->ToggleContent(_pContentVisible());
}

void ScreenGame::OnFrame() {
    ScreenBase::OnFrame();
    UpdateHelperIndicators();
}

void ScreenGame::ToggleContent(bool isActive) {
    if (!_content) return;
    _content->SetActive(isActive);
    ToggleGoalsBar(isActive);
    if (!isActive) return;
    if (const auto fade = ScreenOverlayFadeToBlack::_pInstance()) fade->CreateFadeInIfNeeded();
    OnHelpersChanged();
}

Vec3 ScreenGame::_pCoinPosition() const {
    return _coinsRect ? _coinsRect->GetTransform().Position() : Vec3();
}

Ref<engine::Texture> ScreenGame::GetCurrencySprite() const {
    return _currencyIcon ? _currencyIcon->Sprite() : nullptr;
}

Ref<ResourceSlot> ScreenGame::CreateNewSlot(EResourceType resourceType, int initialAmount) {
    engine::Transform& row = _resourceSlotRoot->GetTransform();
    const auto object = _resourceSlotPool->AllocateFromPool(row.Position(), {}, row);
    const Ref<ResourceSlot> slot = object ? object->GetComponent<ResourceSlot>() : nullptr;
    if (slot) {
        slot->Setup(GameManager::_pInstance()->GetResourceIcon(resourceType), initialAmount);
        _slotRefs[resourceType] = slot;
    }
    // A slot comes back at the end of the row, so without this the counters swap places whenever one runs out.
    int index = 0;
    // The map is ordered by resource type, so numbering the slots in its order gives each type a
    // fixed place in the row.
    for (const auto& [type, each] : _slotRefs) each->Owner().GetTransform().SetSiblingIndex(index++);
    // Laid out now rather than later, so that the new slot's position can be read as soon as this
    // returns.
    _resourceSlotRoot->RebuildLayout();
    return slot;
}

Vec3 ScreenGame::GetSlotPosition(EResourceType resourceType) const {
    return HasResourceSlot(resourceType) ? _slotRefs.at(resourceType)->_pPosition() : Vec3();
}

void ScreenGame::RemoveSlot(EResourceType resourceType) {
    // Taking the entry out of the map and returning its object go together, so a slot is returned
    // once. A type without a slot yields an empty entry and nothing happens.
    if (const auto entry = _slotRefs.extract(resourceType)) _resourceSlotPool->ReturnToPool(entry.mapped()->Owner());
}

void ScreenGame::UpdateResourceSlots() {
    for (const auto& [type, amount] : ResourceManager::_pResources()) {
        if (amount <= 0) {
            RemoveSlot(type);
        } else if (HasResourceSlot(type)) {
            _slotRefs[type]->Refresh(amount);
        } else if (GameManager::_pExists()) {
            CreateNewSlot(type, amount);
        }
    }
}

void ScreenGame::PulseInventorySlot(EResourceType resourceType) {
    if (HasResourceSlot(resourceType)) Pulse(_slotRefs[resourceType]);
}

void ScreenGame::PulseCoins() {
    Pulse(_coinsRect);
}

void ScreenGame::PulseHelpers() {
    Pulse(_helpersRect);
}

void ScreenGame::OnResourceChanged(EResourceType /*resourceType*/, int /*delta*/) {
    UpdateResourceSlots();
}

void ScreenGame::OnCoinValueChanged(int /*delta*/) {
    layout::SetNumber(_coinAmount, CurrencyManager::_pCoins());
}

void ScreenGame::OnHelpersChanged() {
    layout::SetActive(_helperCountObj, !GameManager::IsAtHomeSafeArea());
    if (_helpersRect) layout::SetNumber(_helpersAmount, GameManager::GetNumFreeHelpers());
}

void ScreenGame::UpdateHelperIndicators() {
    if (!_indicatorPanel) return;
    // Arrows are handed out in order to the helpers who are calling, and the rest are hidden
    // below. With three arrows and one caller, the first is used and two are hidden; callers
    // beyond the last arrow get none. A caller who is on screen still uses one up, which PointAt
    // hides.
    auto arrow = _helperIndicators.begin();
    for (const Ref<CharacterBase>& character : GameManager::_pHelpersOnRaft()) {
        if (arrow == _helperIndicators.end()) break;
        const Ref<Helper> helper = character.As<Helper>();
        if (helper && helper->IsShowingHelp()) PointAt(**arrow++, helper->_pPosition());
    }
    for (; arrow != _helperIndicators.end(); ++arrow) layout::SetActive(*arrow, false);
}

void ScreenGame::PointAt(engine::UiRect& arrow, Vec3 worldPoint) const {
    float angle = 0;
    bool onScreen = false;
    const Vec2 screenPoint = WorldToScreenPointProjected(*GameManager::_pMainCamera(), worldPoint);
    const Vec2 edgePoint = ScreenPointEdgeClamp(screenPoint, 0, angle, onScreen);
    arrow.Owner().SetActive(!onScreen);
    if (onScreen) return;

    const engine::Rect panel = _indicatorPanel->LocalRect();
    // Turns pixels into panel units by taking the point as a fraction of the screen. On a screen
    // 1600 wide with a panel from -400 to 400, x = 1600 gives -400 + 800 * 1600 / 1600 = 400.
    arrow.SetAnchoredPosition(panel.Min() + panel.Size() * edgePoint / Vec2(engine::screen::Size()));
    // The angle runs clockwise from up, and rotation about z runs the other way, hence the minus.
    arrow.GetTransform().SetRotation(engine::Euler({0, 0, -angle}));
}

Vec2 ScreenGame::WorldToScreenPointProjected(const engine::Camera& camera, Vec3 worldPoint) {
    const Vec3 forward = camera.GetTransform().Forward();
    const float depth = glm::dot(forward, worldPoint - camera.GetTransform().Position());
    // Depth is negative behind the camera, so this moves the point forward and keeps its sideways
    // offset. At depth -2 it moves by 2.02 and ends 0.02 in front.
    if (depth <= 0) worldPoint -= forward * (PAST_CAMERA_PLANE * depth);
    return camera.WorldToScreen(worldPoint);
}

Vec3 ScreenGame::ScreenPointEdgeClamp(Vec2 screenPoint, float edgeBuffer, float& angleDeg, bool& onScreen) {
    const Vec2 size = engine::screen::Size();
    angleDeg = 0;
    // A point exactly on the border counts as off screen.
    onScreen = screenPoint.x > 0 && screenPoint.x < size.x && screenPoint.y > 0 && screenPoint.y < size.y;
    if (onScreen) return {screenPoint, 0};

    const Vec2 centre = size / 2.0f;
    const Vec2 direction = engine::Normalized(screenPoint - centre);
    // With x given before y, the angle is measured from up towards the right: (0, 1) gives 0 and
    // (1, 0) gives 90 degrees.
    const float angle = std::atan2(direction.x, direction.y);
    // These are the distances along the direction to the horizontal and the vertical borders, and
    // the nearer one is met first. On a 1600 by 900 screen with no buffer, the point (2400, 450)
    // has direction (1, 0): toSide is 800, toTopOrBottom is huge, and the result is (1600, 450).
    const float toTopOrBottom = std::abs((centre.y - edgeBuffer) / std::cos(angle));
    const float toSide = std::abs((centre.x - edgeBuffer) / std::cos(angle + engine::PI / 2));
    angleDeg = angle * engine::RADIANS_TO_DEGREES;
    return {centre + direction * std::min(toTopOrBottom, toSide), 0};
}
