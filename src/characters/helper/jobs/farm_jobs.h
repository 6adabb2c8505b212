#pragma once

#include "characters/helper/jobs/helper_job.h"

class Farm;
class MetalFarm;
class RopeFarm;
class WoodFarm;

/// Work at a farm: three strokes, a fourth that makes one pickup, a rest with the dial filling, and again.
class FarmJob : public HelperJob {
protected:
    struct Style {
        const char* logPrefix;
        /// How the log names what it makes.
        const char* product;
        engine::Vec3 post;
        // Playback speeds: from the last stroke on, and through the rest.
        float rushSpeed;
        float restSpeed;
        float restSeconds;
    };

    explicit FarmJob(const Style& style) : HelperJob(style.post), _style(style) {}

    /// Finds the farm and picks up the tools for it.
    virtual Farm& TakeUpFarm() = 0;
    virtual void OnArrived() {}
    virtual void ToggleFarmWork() = 0;
    virtual void AnimateWork(bool isWorking) = 0;
    virtual float StrokeSeconds() const;
    virtual void Stroke(bool isProducing) = 0;

private:
    enum class EState { WALK_TO_TILE, WAIT_FOR_DROP, DROP, IDLE };

    void BeginJob() override;
    void OnUpdate(float deltaTime) override;
    void CleanUp() override;

    void SwitchState(EState state);
    std::string NameOf(EState state) const;
    void Arrive();
    void BeginRound();
    void UpdateRound(float deltaTime);
    void UpdateRest(float deltaTime);

    Style _style;
    engine::Ref<Farm> _farm;
    EState _state = EState::WALK_TO_TILE;
    /// Seconds into the round.
    float _chopTimer = 0;
    /// The length of a stroke.
    float _chopAnimTime = 0;
    /// Seconds until the next stroke lands.
    float _swingTimer = 0;
    int _chopCount = 0;
    float _waitIdleTimer = 0;
};

class BehaviourHelperWorkWoodFarm : public FarmJob {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWorkWoodFarm] ";

    BehaviourHelperWorkWoodFarm();
    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_WORK_WOOD_FARM; }

private:
    Farm& TakeUpFarm() override;
    void ToggleFarmWork() override;
    void AnimateWork(bool isWorking) override;
    void Stroke(bool isProducing) override;

    engine::Ref<WoodFarm> _woodFarm;
};

class BehaviourHelperWorkMetalFarm : public FarmJob {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWorkMetalFarm] ";

    BehaviourHelperWorkMetalFarm();
    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_WORK_METAL_FARM; }

private:
    Farm& TakeUpFarm() override;
    void ToggleFarmWork() override;
    void AnimateWork(bool isWorking) override;
    float StrokeSeconds() const override { return 2; }
    void Stroke(bool isProducing) override;

    engine::Ref<MetalFarm> _metalFarm;
};

class BehaviourHelperWorkRopeFarm : public FarmJob {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourHelperWorkRopeFarm] ";

    BehaviourHelperWorkRopeFarm();
    EBehaviour _pBehaviour() const override { return EBehaviour::HELPER_WORK_ROPE_FARM; }

private:
    Farm& TakeUpFarm() override;
    void OnArrived() override { AnimateWork(false); }
    void ToggleFarmWork() override;
    void AnimateWork(bool isWorking) override;
    void Stroke(bool isProducing) override;

    engine::Ref<RopeFarm> _ropeFarm;
};
