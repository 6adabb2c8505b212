#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/ref.h"
#include "engine/render/assets/texture.h"
#include "game/global_defines.h"

// What tiles, blueprints and the save record have in common. Saves hold the enumerations as numbers.

/// The kinds of blueprint.
enum class SpawnType { None, Movement, Defence, Collection, All };
BOOST_DESCRIBE_ENUM(SpawnType, None, Movement, Defence, Collection, All)

/// What a blueprint builds.
enum class TileType { Blank, Wheel, Armory, Claw, JetEngine, HPDTrap, LeafPile, Magnet, Treadmill, Tree };
BOOST_DESCRIBE_ENUM(TileType, Blank, Wheel, Armory, Claw, JetEngine, HPDTrap, LeafPile, Magnet, Treadmill, Tree)

/// One line of a price.
struct ResourceRequirement {
    GlobalDefines::EResourceType _resourceType = GlobalDefines::EResourceType::WOOD;
    int _amount = 0;
};
BOOST_DESCRIBE_STRUCT(ResourceRequirement, (), (_resourceType, _amount))

using ResourceRequirements = std::vector<ResourceRequirement>;
/// What is still owed for a tile: one list, which the tile and its saved entry share. May be null.
using SharedRequirements = std::shared_ptr<ResourceRequirements>;

/// How a blueprint appears at the workbench.
struct BlueprintAttributes {
    std::string _workbenchName;
    /// In coins. -1 is given free, and 0 is always available.
    int _workbenchCost = 0;
    engine::Ref<engine::Texture> _workbenchIcon;
};
BOOST_DESCRIBE_STRUCT(BlueprintAttributes, (), (_workbenchName, _workbenchCost, _workbenchIcon))
