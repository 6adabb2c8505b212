/*
 * Passes the culling group's visibility changes on to the scene's static members. Initialising
 * collects the members and makes one sphere for each in the same order, so the index that the
 * group reports is also the member's index. Dynamic members are only kept in a set shared by all
 * managers.
 */
#include "audio/visuals/culling_group_manager.h"

#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/render/culling_group.h"
#include "engine/scene/scene.h"

ENGINE_REGISTER(CullingGroupManager);

CullingGroupManager::CullingGroupManager() = default;
CullingGroupManager::~CullingGroupManager() = default;

std::unordered_set<const CullingGroupManager::IDynamicMember*>& CullingGroupManager::_dynamicMembers() {
    // Never destroyed: members leave it from their destructors, and those of templates run as late as the exit.
    static auto& members = *new std::unordered_set<const IDynamicMember*>;
    return members;
}

void CullingGroupManager::RegisterDynamicCullingMember(IDynamicMember& member) {
    // Being a set, it ignores a second registration, and removing an unknown member does nothing.
    _dynamicMembers().insert(&member);
}

void CullingGroupManager::UnRegisterDynamicCullingMember(IDynamicMember& member) {
    _dynamicMembers().erase(&member);
}

void CullingGroupManager::startInitialising() {
    InitialisationObject::startInitialising();
    _currentState = InitialisationState::INITIALISING;

    _staticMembers = engine::FindAllInScene<IStaticMember>();
    std::vector<engine::CullingGroup::Sphere> spheres;
    for (const engine::Ref<IStaticMember>& member : _staticMembers) {
        spheres.push_back({member->_pCullingPosition(), member->_pCullingRadius()});
        // Members begin as invisible, whatever they showed before, until OnStateChanged says
        // otherwise.
        member->OnInvisible();
    }
    _group = std::make_unique<engine::CullingGroup>(engine::Camera::Main(), std::move(spheres));
    _group->OnVisibilityChanged.Subscribe(this, &CullingGroupManager::OnStateChanged);

    _currentState = InitialisationState::FINISHED;
}

void CullingGroupManager::OnDestroy() {
    InitialisationObject::OnDestroy();
    // The group goes before the list that its indexes refer to.
    _group.reset();
    _staticMembers.clear();
    _dynamicMembers().clear();
}

void CullingGroupManager::OnStateChanged(int index, bool isVisible) {
    if (index < 0 || index >= std::ssize(_staticMembers)) return;
    // A member that is gone keeps its empty slot, so the other indexes still fit.
    if (const engine::Ref<IStaticMember> member = _staticMembers[index]) {
        isVisible ? member->OnVisible() : member->OnInvisible();
    }
}
