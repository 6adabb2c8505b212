#pragma once

#include <list>
#include <string>

#include "engine/scene/component.h"
#include "engine/system/date_time.h"
#include "storage/save_data/save_data_value.h"

namespace VeltoEngine {

/// Play time that survives restarts: unscaled seconds with the app open. It is stored at every save, and never saves
/// by itself. Ids that differ only in characters unfit for a save key share their storage.
class SafeTimer {
public:
    /// Advances every timer once a frame.
    class Updater : public engine::Component {
    public:
        static engine::Ref<Updater> _pInstance();

    private:
        void OnCreate() override;
        void OnFrame() override;
        void OnDestroy() override;

        BOOST_DESCRIBE_CLASS(Updater, (engine::Component), (), (), ())
    };

    static constexpr const char* LOG_TAG = "[SafeTimer] ";

    /// `paused` matters only while no flag is stored. Without `pauseForPopups`, time under a full-screen ad counts.
    SafeTimer(std::string timerID, bool paused, bool pauseForPopups);
    ~SafeTimer();
    SafeTimer(const SafeTimer&) = delete;
    SafeTimer& operator=(const SafeTimer&) = delete;

    /// The load-time hook.
    static void StaticInit();
    static void StaticUpdate(float dt) { IncrementTimers(dt); }

    float _pTimeSecs() const { return _pSavedTime() + _timeSinceSave; }
    engine::TimeSpan _pTimeSpan() const { return engine::TimeSpan::FromSeconds(_pTimeSecs()); }
    /// The stored total alone.
    float _pSavedTime() const { return _savedTime._pValue(); }
    void _pSavedTime(float value) { _savedTime._pValue(value); }
    bool _pIsPaused() const { return _isPaused._pValue(); }
    void _pIsPaused(bool value) { _isPaused._pValue(value); }
    bool _pIsRunning() const { return !_pIsPaused(); }
    std::string _pLogTag() const { return "[SafeTimer:" + _timerID + "] "; }

    void Pause() { _pIsPaused(true); }
    void Resume() { _pIsPaused(false); }
    void Reset(bool andPause);
    void ResetTime();
    /// Adds even while paused.
    void AddTime(float dt) { _timeSinceSave += dt; }
    /// Folds the time gathered in memory into the stored total.
    void SaveTime();

private:
    static void OnAppOpen();
    /// A closed app has no frames, and the save at app close stores the totals.
    static void OnAppClose() {}
    static void OnSave() { SaveTimers(); }
    static void SaveTimers();
    static void IncrementTimers(float dt);
    static void CheckAddClosedForPopupTime(float closedForPopupTime);

    std::string _timerID;
    bool _pauseForPopups;
    float _timeSinceSave = 0;
    SaveData::SaveDataValue<float> _savedTime;
    SaveData::SaveDataValue<bool> _isPaused;
    std::list<SafeTimer*>::iterator _listEntry;
};

}  // namespace VeltoEngine
