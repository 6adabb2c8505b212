#pragma once

#include <set>

#include "autoplay/walker.h"

class HelperAssigner;
class ScreenBase;

namespace autoplay {

/// Plays as a keen player would. It reads the game's state, but only ever acts through the finger.
///
/// Each chore below does one short thing and says whether there was anything to do; the first that has, wins.
class Pilot {
public:
    explicit Pilot(Session& session) : _session(session), _finger(session.finger), _walker(session) {}

    [[noreturn]] void Play();

private:
    using Chore = bool (Pilot::*)();
    using Thing = engine::Ref<engine::SceneMember>;

    // What both places have in common: pilot.cpp
    bool DoSomething();
    bool DoFirstOf(std::initializer_list<Chore> chores);
    void NoticeNewPlace();
    bool TapIn(engine::Ref<ScreenBase> popup, std::string_view function);
    bool AnswerPopups();
    bool TakeOffers();
    bool FollowHint();
    /// The tutorial's arrow stands over a locked tile that the player cannot pay for, so it leads nowhere for now.
    static bool IsHintOutOfReach(const engine::SceneObject& arrow);
    bool CollectLoot();
    bool OpenChest();
    bool BuildSomething();
    bool Buy(Tile& tile);
    bool StandAtBeacon();
    static std::vector<engine::Ref<Tile>> TilesOnOffer();
    engine::Ref<Tile> NextTile();
    engine::Ref<engine::Transform> NextLoot();
    /// The player builds the whole raft before the beacon, unless that has taken too long.
    bool IsImpatient() const;
    /// Leaves a thing alone for a while, after it has led nowhere or been dealt with.
    void Shun(Thing thing, float seconds);
    bool IsShunned(Thing thing) const;
    double SecondsHere() const { return _session.Now() - _arrivalTime; }

    // On a voyage: pilot_voyage.cpp
    bool ChooseAtHaven();
    bool ChooseBlueprint();
    bool Fight();
    bool VisitHaven();
    bool LeaveHaven();
    bool AssignHelper();
    bool RepairBeacon();
    bool StartHooking();
    bool ThrowHook();
    bool EnterWheel();
    bool RunInWheel();
    bool WalkToBow();
    bool IsBeaconDue() const;
    bool IsWantedOnDeck();
    engine::Ref<HelperAssigner> NextPost() const;

    // At home: pilot_home.cpp
    bool TakeFirstSteps();
    bool UseWorkbench();
    bool BuyBlueprint();
    bool VisitShop();
    bool VisitArmory();
    bool LeaveHome();

    Session& _session;
    test::Finger& _finger;
    Walker _walker;

    engine::Ref<Raft> _place;
    double _arrivalTime = 0;
    double _stintEnd = 0;
    bool _hasCalledHorde = false;
    int _deliveriesLeft = 0;
    std::set<TileType> _builtTypes;
    std::vector<std::pair<Thing, double>> _shunned;
};

}  // namespace autoplay
