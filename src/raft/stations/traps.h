#pragma once

#include <string>

#include "engine/navigation/nav_surface.h"
#include "engine/scene/scene_object.h"

class Tile;
class Zombie;

/// Base of the traps. A primed one lures the zombie that walks onto its tile to the middle, springs and kills it.
class Trap : public engine::Component {
public:
    /// Primed.
    bool _pPileTrapSet() const { return _trapPrimed; }
    const std::string& _pSaveKey() const { return _saveKey; }

    void PrimeTrap(bool doFX);
    virtual void SetTrapPrimed(bool primed) { _trapPrimed = primed; }

    void Load();
    void Save();
    /// At the end of a level: leaves it primed with no time run, so that the next trap on this cell starts fresh.
    void DeleteSaveData();

protected:
    explicit Trap(const char* logPrefix) : _logPrefix(logPrefix) {}

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    bool IsBuilt() const;
    /// Starts the zombie's fall, and gives the seconds until it dies.
    virtual float Swallow(engine::Transform& zombie) = 0;

    /// Seconds since it was sprung.
    float _trapTriggeredTimer = 0;

private:
    engine::Routine Catch(engine::Ref<Zombie> zombie);

    const char* _logPrefix;
    engine::Ref<engine::SceneObject> _trapResetFX;
    engine::Ref<Tile> _tile;
    bool _trapPrimed = true;
    std::string _saveKey;

    BOOST_DESCRIBE_CLASS(Trap, (engine::Component), (), (), (_trapResetFX))
};

/// The spike trap, which primes itself again after a while.
class HBDTrap : public Trap {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[HBDTrap] ";

    HBDTrap() : Trap(DEBUG_LOG_PREFIX) {}

    void SetTrapPrimed(bool primed) override;

private:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnFrame() override;
    float Swallow(engine::Transform& zombie) override;
    void SwingSpikes();

    /// Turned about x: 0 degrees primed, 90 sprung.
    engine::Ref<engine::Transform> _spikes;
    engine::Ref<engine::NavObstacle> _obstruction;
    /// The share of the swing still to run.
    float _trapAnimTime = 1;
    float _trapStartAngle = 0;
    /// Kept here, because angles cannot be read back from a rotation that is a quarter turn about x.
    engine::Vec3 _spikeAngles;

    BOOST_DESCRIBE_CLASS(HBDTrap, (Trap), (), (), (_spikes, _obstruction))
};

/// The leaf-covered pit, which stays open until a helper covers it again.
class LeafPile : public Trap {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[LeafPile] ";

    LeafPile() : Trap(DEBUG_LOG_PREFIX) {}

    void SetTrapPrimed(bool primed) override;

private:
    void OnFrame() override;
    float Swallow(engine::Transform& zombie) override;

    engine::Ref<engine::SceneObject> _leavesFX;
    engine::Ref<engine::SceneObject> _leaves;
    engine::Ref<engine::NavObstacle> _hole;

    BOOST_DESCRIBE_CLASS(LeafPile, (Trap), (), (), (_leavesFX, _leaves, _hole))
};
