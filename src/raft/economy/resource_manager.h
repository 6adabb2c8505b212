#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "framework/startup/initialisation_object.h"
#include "game/global_defines.h"
#include "ui/hud/screen_layer_effects.h"

/// The player's stock of wood, metal and rope. A gain counts when its icon lands on the HUD; spending is immediate.
/// Each count is held from 0 to MAX_SAVED_STOCK, never wrapping.
class ResourceManager : public InitialisationObject {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ResourceManager] ";

    using EResourceType = GlobalDefines::EResourceType;
    /// Each type once, in the order in which it is saved.
    using Stock = std::vector<std::pair<EResourceType, int>>;

    /// The type and the signed change asked for, after the count has changed; at a bound the count changes by less.
    static inline engine::Event<EResourceType, int> _OnResourceChanged;

    static const Stock& _pResources() { return _resources; }
    /// 0 for a type that has no entry.
    static int Count(EResourceType resourceType);

    /// Takes up to `qty`, and is true if there was any at all. Compare Count first if it must be all or nothing.
    static bool TryGetResource(EResourceType resourceType, int qty);
    /// Flies an icon from a point in the world to the HUD, and adds `amount` when it lands.
    static void AddResource(EResourceType resourceType, int amount, engine::Vec3 fromPosition);
    static ScreenLayerEffects::EMoverType ResourceToMoverType(EResourceType resourceType);

    /// From its number or its name, as saves hold it. None for anything else.
    static std::optional<EResourceType> ParseResourceType(std::string_view text);

    /// A saved text that cannot be read (a count that is not a whole number from 0 to MAX_SAVED_STOCK, a type twice, no
    /// type at all) leaves the stock as it is, and is reported to the store, which logs it and keeps the files that
    /// hold it aside before a save writes over them.
    static void Load();
    static void Save();

    void startInitialising() override;

private:
    static std::optional<Stock> ParseStock(std::string_view text);
    static void Change(EResourceType resourceType, int change);

    static inline Stock _resources;

    BOOST_DESCRIBE_CLASS(ResourceManager, (InitialisationObject), (), (), ())
};
