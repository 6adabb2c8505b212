/*
 * Keeps the player's coin count in _coins, reading it at start-up and writing it whenever the save
 * facade raises its event. A gain first sends an icon flying to the counter on the HUD, and
 * OnCoinLanded changes the count when it arrives. Deductions take effect at once.
 */
#include "raft/economy/currency_manager.h"

#include "audio/sound/audio_helper.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"
#include "game/saved_numbers.h"
#include "raft/economy/icon_flights.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/hud/screen_game.h"
#include "utilities/math_helper.h"

using EMoverType = ScreenLayerEffects::EMoverType;
using VeltoEngine::SaveData::SaveDataFacade;

ENGINE_REGISTER(CurrencyManager);

void CurrencyManager::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    // Loaded before subscribing, so a save can't overwrite the stored coins with a count that
    // hasn't been read yet.
    Load();
    SaveDataFacade::_pOnSave().Subscribe(this, &CurrencyManager::Save);
    _currentState = InitialisationState::FINISHED;
}

void CurrencyManager::Load() {
    _coins = GetSavedIntHeldInRange(GlobalDefines::SK_COINS, _playerStartCoins, 0, MAX_SAVED_COINS);
}

void CurrencyManager::Save() {
    SaveDataFacade::SetInt(GlobalDefines::SK_COINS, _coins);
}

void CurrencyManager::AddCoin(engine::Vec3 fromPosition, int value) {
    IconFlights::Gain(EMoverType::COIN, fromPosition, ScreenGame::_pInstance()->_pCoinPosition(),
                      [value] { OnCoinLanded(value); });
}

void CurrencyManager::AddCoinUI(engine::Vec3 fromUIPosition, int value) {
    constexpr float UP_VELOCITY = 0.25f;
    // The spread lets icons that start together land one after another.
    const float seconds = engine::random::Range(0.4f, 0.55f);
    ScreenLayerEffects::_pInstance()->StartMover(
        fromUIPosition, ScreenGame::_pInstance()->_pCoinPosition(), UP_VELOCITY, 0, seconds, 0, EMoverType::COIN,
        ScreenLayerEffects::EMoverAction::UI_TO_UI, [value] { OnCoinLanded(value); });
}

void CurrencyManager::OnCoinLanded(int value) {
    ScreenGame::_pInstance()->PulseCoins();
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_COIN_GAIN);
    _coins = MathHelper::AddToCount(_coins, value, MAX_SAVED_COINS);
    // Listeners get the change and not the total, and by then _coins is up to date. DeductCoins
    // does the same with a minus sign, so spending 30 raises -30.
    _OnCoinValueChanged.Raise(value);
}

void CurrencyManager::DeductCoins(int amount) {
    _coins = MathHelper::AddToCount(_coins, -std::int64_t{amount}, MAX_SAVED_COINS);
    _OnCoinValueChanged.Raise(-amount);
}
