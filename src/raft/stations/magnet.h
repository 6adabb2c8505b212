/*
 * Splits a magnet's frame into timing the next pull and showing the field and rotator, all driven
 * by one working flag that OnFrame works out.
 */
#pragma once

#include "raft/stations/scrap_collector.h"

/// Pulls a piece of metal onto its tile every few seconds of travel.
class Magnet : public ScrapCollector {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Magnet] ";

    Magnet() : ScrapCollector("m_") {}

    // Starts a pull at once; the stock, the timer and a pull under way are checked by OnFrame, not
    // here.
    void AttractResource();

private:
    void OnCreate() override;
    void OnFrame() override;
    void UpdateField(bool isWorking);
    void UpdateRotator(bool isWorking);
    void PlayField(bool isPlaying) const;
    engine::Routine Attract();

    engine::Ref<engine::Transform> _metalAttractPoint;
    /// Spins, and carries the field effect.
    engine::Ref<engine::Transform> _rotatorBase;
    engine::Ref<engine::SceneObject> _metalAttractedFX;
    engine::Ref<engine::SceneObject> _fieldMagneticPreFab;

    float _interval = 0;
    engine::Ref<engine::SceneObject> _magneticFieldFX;
    bool _isAttractingResource = false;
    engine::Vec3 _baseMetalAttractPos;
    float _rotatorSpinSpeed = 0;
    // SmoothDamp's own state, kept between frames.
    float rotatorBaseVel = 0;
    // Holds the previous frame's working flag, so a new field is made only when work begins.
    bool _hasMagneticField = false;

    BOOST_DESCRIBE_CLASS(Magnet, (ScrapCollector), (), (),
                         (_metalAttractPoint, _rotatorBase, _metalAttractedFX, _fieldMagneticPreFab))
};
