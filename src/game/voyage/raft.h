#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound/sound_handle.h"
#include "engine/math/vector.h"
#include "game/global_defines.h"
#include "game/world/world_reset_member.h"

namespace engine {
class NavAgent;
class NavSurface;
}  // namespace engine

class CharacterBase;
class RaftWheel;
class ReactBounce;
class Tile;

/// The root of a level's raft. It rolls along +z, carries whoever stands on it, decides when a zombie may board, and
/// runs the level's chain of goals.
class Raft : public WorldResetMember {
public:
    using Characters = std::vector<engine::Ref<CharacterBase>>;

    /// One task on the goals bar.
    class Goal {
    public:
        enum class EGoalType { COLLECT_RESOURCE, SAVE_SURVIVORS, EXPAND_RAFT, SOS_BEACON };
        BOOST_DESCRIBE_NESTED_ENUM(EGoalType, COLLECT_RESOURCE, SAVE_SURVIVORS, EXPAND_RAFT, SOS_BEACON)

        /// Starts counting. A goal that is met from the start completes at once.
        void Initialise(Raft& raft);
        /// Stops counting.
        void OnGoalComplete(Raft& raft) const;
        void OnResourceChanged(GlobalDefines::EResourceType resourceType, int delta);
        void OnAnyTileUnlocked();
        void OnSaveHelper();
        void OnRepairSOSBeacon(int cost);

        EGoalType _type = EGoalType::COLLECT_RESOURCE;
        int _targetValue = 0;
        /// In coins.
        int _rewardValue = 0;
        int _pID = 0;
        int _currentValue = 0;
        std::string _pDisplayText;
        GlobalDefines::EResourceType _targetResourceCollectionType = GlobalDefines::EResourceType::WOOD;

    private:
        void Advance(int amount);

        BOOST_DESCRIBE_CLASS(Goal, (), (_type, _targetValue, _rewardValue), (), ())
    };

    /// From `_numTiles` unlocked tiles on, at most `_cap` zombies are aboard.
    struct ZombieBoardingCap {
        int _numTiles = 0;
        int _cap = 0;
        BOOST_DESCRIBE_CLASS(ZombieBoardingCap, (), (_numTiles, _cap), (), ())
    };

    /// Once the tiles are ready.
    virtual void Initialise();
    void ToggleInitialResources(bool isActive);

    // Motion.
    static bool _pIsMovementBlocked() { return _isMovementBlocked; }
    static void _pIsMovementBlocked(bool isBlocked) { _isMovementBlocked = isBlocked; }
    bool _pIsMoving() const { return _isMoving; }
    float _pCurrentSpeed() const { return _currentSpeed; }
    float _pMaximumSpeed() const { return _potentialSpeed; }
    void Move();
    /// The raft glides on a little.
    void Stop();
    /// Despite its name the value is added to the speed.
    void ApplyJetSpeedMutliplier(float speedMultiplier) { _jetSpeedMultiplier += speedMultiplier; }
    /// How far the raft moves this frame.
    engine::Vec3 RelativeVelocity() const;

    // Zombies.
    static bool _pIsZombieBoardingBlocked() { return _isZombieBoardingBlocked; }
    static void _pIsZombieBoardingBlocked(bool isBlocked) { _isZombieBoardingBlocked = isBlocked; }
    const Characters& _pZombiesOnRaft() const { return _zombiesOnRaft; }
    int _pNumZombiesOnRaft() const { return static_cast<int>(_zombiesOnRaft.size()); }
    int _pNumZombieHoardeOnRaft() const { return _currentHoardeBoarded; }
    int _pSpikeCoinRewardZombieCount() const { return _spikeCoinRewardZombieCount; }
    bool CanZombieBoard() const;
    void OnZombieBoard(engine::Ref<CharacterBase> zombie);
    /// Frees its place aboard.
    void OnZombieDeath(engine::Ref<CharacterBase> zombie);
    void OnZombieHoardeStarted() { _currentHoardeBoarded = 0; }
    void OnZombieHoardeFinished() { _zombiesOnRaft.clear(); }
    /// Of those walking on the deck.
    bool TryGetClosestZombie(engine::Vec3 fromPosition, engine::Ref<CharacterBase>& zombie) const;

    // Passengers. An agent's destination is kept relative to the deck, so it travels along by itself.
    std::uint32_t GetNavMeshLayerMask();
    /// `persistent` says that a helper moves in at home for good.
    void AddAgent(engine::Ref<engine::NavAgent> agent, bool persistent);
    /// Also unparents it, listed or not.
    void RemoveAgent(engine::Ref<engine::NavAgent> agent);
    engine::Ref<engine::NavAgent> GetFirstHelperAgent() const;
    /// One that is inside the town hall.
    engine::Ref<engine::NavAgent> GetFirstHelperAgentInactive() const;
    /// Filled at home only.
    const Characters& _pHelpersOnRaft() const { return _helpersOnRaft; }
    static int _pHelpersSavedCount() { return _helpersSavedCount; }
    void OnSaveHelper(engine::Ref<CharacterBase> helper);

    // What the home raft makes of them.
    virtual void OnAddHelperToHomeRaft() {}
    virtual void OnRemoveHelperFromHomeRaft() {}
    virtual int HelpersRequiredForNextLevel() const { return 0; }
    virtual int HelpersRequiredForPrevLevel() const { return 0; }

    // Goals: raft_goals.cpp
    /// Null before SetupGoals and at home. After the last goal, a placeholder that points to the beacon.
    const Goal* _pCurrentRaftGoal() const { return _currentRaftGoal; }
    void SetupGoals();
    void OnCompleteGoal();
    void OnSOSBeaconRepair(int cost);
    void UpdateGoalUI() const;
    void ClearCurrentGoal();
    static void ResetSavedHelperCount();
    static void ResetGoals();

    engine::Ref<ReactBounce> _pGoalCompleteReact;
    /// The home level.
    int _level = 0;
    int _helpersAtHomeRaftCount = 0;
    /// Those of them who are not in the town hall.
    int _helpersRoamingHomeRaftCount = 0;
    int _helpersVisitedTownHallCount = 0;
    int _helpersTakenToNextLevelCount = 0;

protected:
    void OnCreate() override;
    void FindParts();

private:
    void OnFrame() override;
    void UpdateLocomotion();
    void UpdateMoveSound(bool isAtFullSpeed);
    void PlayMoveSound();
    void UpdateBoardingTimer();
    float BoardingInterval() const;
    int BoardingCap() const;
    void WelcomeResident();
    engine::Ref<engine::NavAgent> FindHelperAgent(bool isActive) const;

    void StartCurrentGoal();
    engine::Routine GoalCompleteSequence();
    engine::Routine CelebrateGoal();
    engine::Routine PayGoalReward(int coins);
    void UpdateDisplayText();
    static GlobalDefines::EResourceType MostNeededResource();

    std::vector<Goal> _raftGoals;
    /// In units a second; also how quickly the speed changes.
    float _baseSpeed = 4;
    /// Added by each spinning wheel.
    float _wheelSpeedEffector = 1;
    float _ftueSpeed = 10;
    /// The pickups that lie on deck after the opening cut scene.
    engine::Ref<engine::SceneObject> _initialResources;
    // Seconds between two boardings.
    float _intervalStationary = 10;
    float _intervalMoving = 30;
    float _intervalFtue = 15;
    int _spikeCoinRewardZombieCount = 10;
    /// In rising order.
    std::vector<ZombieBoardingCap> _boardingCap;

    bool _isMoving = false;
    float _potentialSpeed = 0;
    float _currentSpeed = 0;
    float _jetSpeedMultiplier = 0;
    float _deltaTime = 0;
    SoundHandle _raftMoveAS;
    float _raftMoveNoiseCountdown = 0;
    std::vector<engine::Ref<RaftWheel>> _raftWheels;

    float _zombieBoardIntervalTimer = 0;
    bool _zombieBoardIntervalReached = false;
    int _currentHoardeBoarded = 0;
    Characters _zombiesOnRaft;

    engine::Ref<engine::NavSurface> _navMeshSurface;
    std::vector<engine::Ref<engine::NavAgent>> _agentsOnRaft;
    Characters _helpersOnRaft;

    int _currentGoalIndex = 0;
    Goal* _currentRaftGoal = nullptr;
    Goal _beaconPlaceholder;
    bool _goalSequenceInProgress = false;

    static inline int _helpersSavedCount = 0;
    static inline bool _isMovementBlocked = false;
    static inline bool _isZombieBoardingBlocked = false;

    BOOST_DESCRIBE_CLASS(Raft, (WorldResetMember), (_pGoalCompleteReact), (),
                         (_raftGoals, _baseSpeed, _wheelSpeedEffector, _ftueSpeed, _initialResources,
                          _intervalStationary, _intervalMoving, _intervalFtue, _spikeCoinRewardZombieCount,
                          _boardingCap))
};
