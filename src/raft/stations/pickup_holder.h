#pragma once

#include <vector>

#include "engine/scene/component.h"

class ResourcePickup;

/// Base of the stations that make pickups, which count those they have put down and nobody has collected yet.
class PickupHolder : public engine::Component {
public:
    bool _pHasPickups() const { return !_resourcePickupsCollected.empty(); }
    /// The pickups that are waiting, oldest first.
    const std::vector<engine::Ref<ResourcePickup>>& _pResourcePickupsCollected() const {
        return _resourcePickupsCollected;
    }

    void OnResourcePickupCollected(ResourcePickup& pickup);

protected:
    void Hold(ResourcePickup& pickup);
    int HeldCount() const { return static_cast<int>(_resourcePickupsCollected.size()); }

    int _capacity = 10;
    std::vector<engine::Ref<ResourcePickup>> _resourcePickupsCollected;

    BOOST_DESCRIBE_CLASS(PickupHolder, (engine::Component), (), (_capacity), ())
};
