#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/ref.h"

class ScreenBase;
class ScreenFlow;
namespace VeltoEngine {
class JobCounter;
}

/// How an exiting screen holds a transition's OUT stage open.
class IScreenTransitionManager {
public:
    virtual void BeginExitScreenJob() = 0;
    virtual void EndExitScreenJob() = 0;
    virtual void BeginBlockNextScreenJob() = 0;
    virtual void EndBlockNextScreenJob() = 0;

protected:
    ~IScreenTransitionManager() = default;
};

/// Moves a flow from one screen to the next: the old one exits with its layers, then the new one shows with its own.
/// Layers that both carry stay on. Either stage may end inside the call that began it.
class ScreenTransition : public engine::Object, public IScreenTransitionManager {
public:
    using Action = std::function<void()>;

    static constexpr const char* LOG_TAG = "[ScreenTransition] ";

    enum class EStage { NULL_, OUT, IN };
    BOOST_DESCRIBE_NESTED_ENUM(EStage, NULL_, OUT, IN)

    EStage _pCurrentStage() const { return _currStage; }
    /// The screen that the running stage is about.
    engine::Ref<ScreenBase> _pCurrentScreen() const;
    engine::Ref<ScreenBase> _pScreenOut() const { return _screenOut; }
    engine::Ref<ScreenBase> _pScreenIn() const { return _screenIn; }

    void Reset();
    void Init(engine::Ref<ScreenBase> screenOut, engine::Ref<ScreenBase> screenIn, Action onComplete);
    /// Skips the OUT stage.
    void Init(ScreenFlow& screenFlow, engine::Ref<ScreenBase> screenIn, Action onComplete);
    /// The incoming screen can be changed only in the OUT stage. A completion that is replaced never runs.
    void Modify(engine::Ref<ScreenBase> screenIn, Action onComplete);
    void Modify(engine::Ref<ScreenBase> screenIn);
    void Modify(Action onComplete) { ModifyOnComplete(std::move(onComplete)); }
    void ModifyOnComplete(Action onComplete) { _onComplete = std::move(onComplete); }
    /// Only in the IN stage. The incoming screen goes at once and the completion never runs.
    void Cancel();

    void BeginExitScreenJob() override {}
    void EndExitScreenJob() override {}
    void BeginBlockNextScreenJob() override;
    void EndBlockNextScreenJob() override;

private:
    void FindPersistentLayers();
    bool IsKept(const ScreenBase& layer) const;
    bool CheckCanModify() const;
    bool CheckIsStageOut() const;
    void EnterStage(EStage stage);
    void BeginStageOut();
    void EndStageOut();
    void BeginStageIn();
    void EndStageIn();
    void CancelStageIn();

    engine::Ref<ScreenFlow> _screenFlow;
    engine::Ref<ScreenBase> _screenOut;
    engine::Ref<ScreenBase> _screenIn;
    std::vector<engine::Ref<ScreenBase>> _keepLayers;
    Action _onComplete;
    EStage _currStage = EStage::NULL_;
    std::shared_ptr<VeltoEngine::JobCounter> _currJobs;
    /// Tells a stage that a screen's callback has cut it off.
    int _stageCount = 0;
};
