#pragma once

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "framework/startup/initialisation_object.h"

/// The player's coins. A gain counts when its icon lands on the HUD; spending is immediate. The balance is held from 0
/// to MAX_SAVED_COINS, never wrapping; a saved one outside that is damaged, logged and held at the bound it passed.
class CurrencyManager : public InitialisationObject {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CurrencyManager] ";

    /// The signed change asked for, after the balance has changed; at a bound the balance changes by less.
    static inline engine::Event<int> _OnCoinValueChanged;

    static int _pCoins() { return _coins; }

    /// Flies a coin from a point in the world to the HUD, and credits `value` when it lands.
    static void AddCoin(engine::Vec3 fromPosition, int value);
    /// The same from a point on the screen.
    static void AddCoinUI(engine::Vec3 fromUIPosition, int value);
    /// Checks nothing: compare the balance with the price first. A deduction past the balance leaves 0.
    static void DeductCoins(int amount);

    void Load();
    void Save();

    void startInitialising() override;

private:
    static void OnCoinLanded(int value);

    static inline int _coins = 0;

    /// The balance of a player who has none saved.
    int _playerStartCoins = 0;

    BOOST_DESCRIBE_CLASS(CurrencyManager, (InitialisationObject), (), (), (_playerStartCoins))
};
