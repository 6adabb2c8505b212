#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/game_manager.h"

namespace autoplay {

/// Watches a game without touching it: counts what happens, and reports what never should.
class Observer : public engine::Object {
public:
    /// Before the engine starts, so that no error is missed.
    Observer();

    void AfterFrame(double seconds);
    /// Notes something that the run has covered.
    void Saw(const std::string& what) { _seen.insert(what); }

    int Errors() const { return _errors; }
    int LevelsFinished() const { return _levelsFinished; }
    double SecondsWithoutProgress() const { return _now - _progressTime; }
    /// The state, the tutorial steps and the popups: what makes a moment worth a screenshot.
    static std::string Situation();
    /// Everything that helps to see why a run is stuck.
    static std::string Describe();
    /// All that the player owns, and would miss after a restart. Needs a level.
    static nlohmann::ordered_json Holdings();
    void Report(nlohmann::ordered_json& report) const;
    /// What was covered, and how long each level took.
    void ReportDetails(nlohmann::ordered_json& details) const;

private:
    void OnLog(engine::LogLevel level, std::string_view text);
    void OnState(GameManager::EGameState state);
    void NoteProgress();
    void NoteJobs();
    void CheckFooting(const CharacterBase& character);
    void CheckHavenStay();
    void Hash(float value);

    double _now = 0;
    int _errors = 0;
    int _tilesBought = 0;
    int _havens = 0;
    int _helpersSaved = 0;
    int _zombiesKilled = 0;
    int _worldResets = 0;
    int _levelsFinished = 0;
    std::size_t _crewSize = 0;
    std::uint64_t _hash = 14695981039346656037u;
    GameManager::EGameState _state{};

    std::array<int, 7> _progress{};
    double _progressTime = 0;
    double _levelStart = 0;
    std::vector<int> _levelSeconds;
    /// The raft each of those levels was played on.
    std::vector<std::string> _levelRafts;
    std::vector<int> _objectCounts;
    std::vector<int> _residentMegabytes;
    std::set<std::string> _seen;
    std::set<int> _jobs;
    /// Since when each character has been out of place.
    std::map<const CharacterBase*, double> _strays;
    /// Whether the player has set foot on the haven at which the raft lies.
    bool _hasBeenAshore = false;
    /// Since when the raft has stood at a haven that the player is done with, while something else could drive it.
    std::optional<double> _idleAtHavenSince;
};

}  // namespace autoplay
