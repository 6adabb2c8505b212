/*
 * Keeps the list of waiting pickups by subscribing to each one held and dropping it once
 * collected.
 */
#include "raft/stations/pickup_holder.h"

#include "raft/economy/resource_pickup.h"

void PickupHolder::Hold(ResourcePickup& pickup) {
    pickup._OnCollected.Subscribe(this, &PickupHolder::OnResourcePickupCollected);
    _resourcePickupsCollected.push_back(pickup);
}

void PickupHolder::OnResourcePickupCollected(ResourcePickup& pickup) {
    // A pickup that is not in the list changes nothing.
    if (std::erase(_resourcePickupsCollected, &pickup) > 0) pickup._OnCollected.UnsubscribeAll(this);
}
