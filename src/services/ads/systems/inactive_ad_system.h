#pragma once

#include "engine/core/log.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/component.h"
#include "services/ads/systems/ad_system_base.h"

namespace VeltoEngine::Ads {

/// A back-end that needs no controllers.
class PlainAdSystem : public engine::Component, public IAdSystem {};

/// What the back-ends share that take no part in this build. `Base` is AdSystemBase or PlainAdSystem.
template <class Base>
class InactiveAdSystem : public Base {
public:
    bool _pWantActive() const override { return false; }
    bool Initialise(std::function<void()> /*onComplete*/) override { return false; }
    bool SupportsAdType(EAdType) const override { return false; }

    AdFacade::DOnAdRevenue& _pOnAdRevenue() override {
        engine::LogWarning("[{}] _pOnAdImpression not implemented", engine::TypeName(typeid(*this)));
        return this->_onAdRevenue;
    }
};

/// One on controllers, whose placements are as ready as their ad type is.
class InactiveControllerAdSystem : public InactiveAdSystem<AdSystemBase> {
public:
    using AdSystemBase::GetAdState;
    EAdState GetAdState(const AdPlacementDefinition& placementDef) override {
        return GetAdState(placementDef._pAdType());
    }
};

}  // namespace VeltoEngine::Ads
