#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/math/shapes.h"
#include "framework/startup/initialisation_object.h"

namespace engine {
class CullingGroup;
}

/// A start-up job that tells the scene's fixed decoration when it enters and leaves the main camera's view.
class CullingGroupManager : public InitialisationObject {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CullingGroupManager] ";

    /// A component that never moves. Only those active when the manager starts are culled.
    class IStaticMember {
    public:
        virtual ~IStaticMember() = default;
        virtual engine::Vec3 _pCullingPosition() const = 0;
        virtual float _pCullingRadius() const = 0;
        virtual void OnVisible() = 0;
        virtual void OnInvisible() = 0;
    };

    /// Something that moves. The manager keeps a set of these, but never culls or calls them.
    class IDynamicMember {
    public:
        virtual ~IDynamicMember() { UnRegisterDynamicCullingMember(*this); }
        virtual engine::Bounds _pBounds() const = 0;
        virtual bool _pIsVisible() const = 0;
        virtual void _pIsVisible(bool isVisible) = 0;
        virtual bool _pWasVisible() const = 0;
        virtual void _pWasVisible(bool wasVisible) = 0;
        virtual void RegisterCullingMember() = 0;
        virtual void UnRegisterCullingMember() = 0;
        virtual void OnVisible() = 0;
        virtual void OnInvisible() = 0;
    };

    static void RegisterDynamicCullingMember(IDynamicMember& member);
    static void UnRegisterDynamicCullingMember(IDynamicMember& member);

    CullingGroupManager();
    ~CullingGroupManager() override;

    void startInitialising() override;

private:
    void OnDestroy() override;
    void OnStateChanged(int index, bool isVisible);

    static std::unordered_set<const IDynamicMember*>& _dynamicMembers();
    static inline std::vector<engine::Ref<IStaticMember>> _staticMembers;

    std::unique_ptr<engine::CullingGroup> _group;

    BOOST_DESCRIBE_CLASS(CullingGroupManager, (InitialisationObject), (), (), ())
};
