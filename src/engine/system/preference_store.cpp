#include "engine/system/preference_store.h"

#include <bit>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

PreferenceStore* s_current = nullptr;

/// Floats compare by their bits: 0 is not -0, and a NaN is itself.
bool IsSame(const PreferenceValue& a, const PreferenceValue& b) {
    const float* floatA = std::get_if<float>(&a);
    const float* floatB = std::get_if<float>(&b);
    return floatA && floatB ? std::bit_cast<uint32_t>(*floatA) == std::bit_cast<uint32_t>(*floatB) : a == b;
}

/// Long enough to tell a value by; a text may be long.
constexpr std::size_t LONGEST_TEXT_SHOWN = 40;

std::string Described(const PreferenceValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, int>) return fmt::format("the integer {}", held);
            if constexpr (std::is_same_v<Held, float>) return fmt::format("the float {}", held);
            if constexpr (std::is_same_v<Held, std::int64_t>) return fmt::format("{}, a number past 32 bits", held);
            if constexpr (std::is_same_v<Held, std::string>) {
                if (held.size() <= LONGEST_TEXT_SHOWN) return fmt::format("the text \"{}\"", held);
                return fmt::format("a text of {} bytes, \"{}...\"", held.size(), held.substr(0, LONGEST_TEXT_SHOWN));
            }
        },
        value);
}

/// Erases a key, which a set before C++23 cannot find by a view alone.
void ForgetSaved(std::set<std::string, std::less<>>& keys, std::string_view key) {
    if (const auto found = keys.find(key); found != keys.end()) keys.erase(found);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder)
    : _folder(std::move(folder)),
      _main{PreferenceFile(_folder / FILE_NAME), SavedFile::STORE},
      _lastGood{PreferenceFile(_folder / LAST_GOOD_FILE_NAME), SavedFile::COPY} {
    for (const Copy* copy : {&_main, &_lastGood}) {
        CheckPathLength(_folder, copy->kind, copy->file.Path(), PreferenceFile::JOURNAL_SUFFIX,
                        PreferenceFile::LongestPath());
    }
    _dataFolder = std::make_unique<DataFolder>(_folder);
    // A save must be able to go through as well as the reading, or the player would play on and lose it all. Checked
    // before anything is written, since a start that stops must change nothing. The journals are written or removed
    // to roll back a save that a crash cut short.
    _dataFolder->CheckWritable({{SavedFile::STORE, _main.file.Path()}, {SavedFile::COPY, _lastGood.file.Path()}},
                               PreferenceFile::JOURNAL_SUFFIX);
    // A copy aside that a kill cut short holds nothing that its file does not.
    for (const Copy* copy : {&_main, &_lastGood}) copy->file.RemoveCopiesCutShort();
    _state.savedAt = _handedAt = DateTime::Now();
    Load();
    s_current = this;
}

PreferenceStore::~PreferenceStore() {
    if (s_current == this) s_current = nullptr;
}

PreferenceStore& PreferenceStore::Current() {
    if (!s_current) throw std::logic_error("The preference store is used while no engine is running");
    return *s_current;
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : &entry->second;
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    if (const PreferenceValue* old = Find(key); old && IsSame(*old, value)) return;
    _values.insert_or_assign(std::string(key), std::move(value));
    _hasChanges = true;
    ForgetSaved(_unchangedSinceLoad, key);
}

void PreferenceStore::Erase(std::string_view key) {
    if (_values.erase(std::string(key)) > 0) _hasChanges = true;
    ForgetSaved(_unchangedSinceLoad, key);
}

void PreferenceStore::Clear() {
    if (!_values.empty()) _hasChanges = true;
    _values.clear();
    _unchangedSinceLoad.clear();
}

void PreferenceStore::ReportWrongKind(std::string_view key, std::string_view asked,
                                      std::optional<PreferenceValue> used) {
    ReportUnusable(key, asked, "the default is used instead", std::move(used));
}

void PreferenceStore::ReportUnreadable(std::string_view key, std::string_view what, PreferenceValue used) {
    ReportUnusable(key, what, "the game plays without it", std::move(used));
}

/// Logs, once for a key that holds something, that it cannot be read as `readAs`, and what the game does instead.
void PreferenceStore::ReportUnusable(std::string_view key, std::string_view readAs, std::string_view instead,
                                     std::optional<PreferenceValue> used) {
    const PreferenceValue* held = Find(key);
    if (!held || !_reported.emplace(key).second) return;
    LogError("[Preferences] {} holds {}, which cannot be read as {}: {}.", key, Described(*held), readAs, instead);
    KeepAsideBeforeSaving(key, std::move(used));
}

/// Only a saved value is lost once a save writes over it.
void PreferenceStore::KeepAsideBeforeSaving(std::string_view key, std::optional<PreferenceValue> used) {
    if (!_unchangedSinceLoad.contains(key)) return;
    if (used) _usedInstead.insert_or_assign(std::string(key), std::move(*used));
    if (_mustKeepAside) return;
    _mustKeepAside = true;
    if (!_damaged) _damaged = DamagedGame{_folder, {}, true};
}

bool PreferenceStore::Flush() {
    if (_hasChanges) _handedAt = DateTime::Now();
    return WriteAll();
}

void PreferenceStore::RetryWhileFailing(float seconds) {
    if (!_state.failure) return;
    _secondsToRetry -= seconds;
    if (_secondsToRetry > 0) return;
    _secondsToRetry = RETRY_SECONDS;
    WriteAll();
}

bool PreferenceStore::WriteAll() {
    if (!_hasChanges && !_isLastGoodBehind) return true;
    if (std::optional<SaveFault> fault = _dataFolder->Hold()) {
        Fail(std::move(*fault));
        return false;
    }
    // Both files are copied before either is written, so that a save cut short leaves them as they were.
    if (std::optional<SaveFault> fault = KeepAside(_main)) {
        Fail(std::move(*fault));
        return false;
    }
    // The copy's own is not needed to keep the store's progress, which the store's copy aside holds: one that fails
    // keeps only the copy from being written over.
    std::optional<SaveFault> copyNotKept = KeepAside(_lastGood);
    UseWhatTheReadsGave();
    if (_hasChanges) {
        if (!Save(_main, true)) return false;
        _hasChanges = false;
        _isLastGoodBehind = true;
        _state.isProgressSaved = true;
        _state.savedAt = _handedAt;
        _state.hasSavedSinceStart = true;
    }
    if (copyNotKept) {
        Fail(std::move(*copyNotKept));
        return false;
    }
    // Written from memory, so damage to the main file never spreads to it.
    if (!Save(_lastGood, false)) return false;
    _isLastGoodBehind = false;
    if (_state.failure) LogMessage("[Preferences] Saves go through again in {}.", _folder.string());
    _state.failure.reset();
    _isLockHeldLong = false;
    return true;
}

void PreferenceStore::Load() {
    LoadValues();
    for (const auto& [key, value] : _values) _unchangedSinceLoad.insert(_unchangedSinceLoad.end(), key);
}

void PreferenceStore::LoadValues() {
    if (auto values = _main.Read()) {
        _values = std::move(*values);
    } else if (auto lastGood = _lastGood.Read()) {
        LogWarning("[Preferences] {} is damaged or missing; using the last good copy.", _main.file.Path().string());
        _values = std::move(*lastGood);
        _hasChanges = true;
        Flush();
    } else if (_main.isDamaged || _lastGood.isDamaged) {
        LogWarning("[Preferences] There is no good copy to fall back on; starting with no saved values.");
        _hasChanges = true;
        Flush();
        ReportDamage();
    }
}

bool PreferenceStore::Save(Copy& copy, bool waitForDisk) {
    try {
        copy.Write(_values, waitForDisk,
                   _isLockHeldLong ? PreferenceFile::LockWait::NONE : PreferenceFile::LockWait::BRIEF);
        return true;
    } catch (const PreferenceFile::Error& error) {
        const SavedFile which = error.isInJournal ? SavedFile::JOURNAL : copy.kind;
        fs::path where = copy.file.Path();
        if (error.isInJournal) where += PreferenceFile::JOURNAL_SUFFIX;
        Fail(Diagnose(which, error.access, _folder, where, error.cause, error.what()));
        return false;
    }
}

/// Said once until it changes: a failing checkpoint flushes once for each save group, and the retries come every few
/// seconds.
void PreferenceStore::Fail(SaveFault fault) {
    _secondsToRetry = RETRY_SECONDS;
    _isLockHeldLong = fault.cause == SaveCause::LOCKED;
    _state.isProgressSaved = !_hasChanges;
    const bool isNew = !_state.failure || !_state.failure->IsSameAs(fault);
    _state.failure = std::move(fault);
    if (!isNew) return;
    const std::string text = _state.failure->Describe();
    if (_state.isProgressSaved) {
        return LogWarning(
            "[Preferences] Cannot save the last good copy: {}. The progress is in the store; the copy is "
            "tried again until it is written.",
            text);
    }
    LogError("[Preferences] Cannot save: {}. Saves are tried again until one goes through.", text);
}

/// A saved value that could not be read is gone from the game once a save writes over it, so the file is copied aside
/// first, and left in place until the save has gone through. None once it is, or when nothing is to be kept aside.
std::optional<SaveFault> PreferenceStore::KeepAside(Copy& copy) {
    if (!_mustKeepAside || copy.isCopiedAside) return std::nullopt;
    std::optional<fs::path> kept;
    try {
        kept = copy.file.CopyAside();
    } catch (const PreferenceFile::Error& error) {
        // Named by what failed: the file, or the copy of it being written.
        const fs::path& where = error.entry.empty() ? copy.file.Path() : error.entry;
        return Diagnose(copy.kind, error.access, _folder, where, error.cause, error.what());
    }
    copy.isCopiedAside = true;
    if (!kept) return std::nullopt;
    LogWarning("[Preferences] {} holds a value that could not be read; it is kept aside as {}",
               copy.file.Path().string(), kept->string());
    if (_damaged->isPartial) _damaged->keptAside.push_back(std::move(*kept));
    return std::nullopt;
}

/// Once the store is kept aside, what the reads gave takes the place of each value that is only in the files.
void PreferenceStore::UseWhatTheReadsGave() {
    if (!_main.isCopiedAside) return;
    for (auto& [key, used] : _usedInstead) {
        if (_unchangedSinceLoad.contains(key)) Set(key, std::move(used));
    }
    _usedInstead.clear();
}

/// Names the damaged files where they went; none while they have not been moved yet.
void PreferenceStore::ReportDamage() {
    _damaged.emplace().folder = _folder;
    for (const Copy* copy : {&_main, &_lastGood}) {
        if (!copy->movedAside.empty()) _damaged->keptAside.push_back(copy->movedAside);
    }
}

std::optional<PreferenceMap> PreferenceStore::Copy::Read() {
    try {
        return file.Read();
    } catch (const PreferenceFile::Error& error) {
        // A folder or a disk at fault may still hold the player's progress, which a new game would be saved over.
        const fs::path& path = file.Path();
        if (!error.isDamage) {
            fs::path where = path;
            if (error.isInJournal) where += PreferenceFile::JOURNAL_SUFFIX;
            throw DataFolderFault(Diagnose(error.isInJournal ? SavedFile::JOURNAL : kind, SaveAccess::READ,
                                           path.parent_path(), where, error.cause, error.what()));
        }
        // What we could not read must not be written over.
        LogWarning("[Preferences] Cannot read {}: {}", path.string(), error.what());
        isDamaged = true;
        return std::nullopt;
    }
}

void PreferenceStore::Copy::Write(const PreferenceMap& values, bool waitForDisk, PreferenceFile::LockWait lockWait) {
    MoveAsideIfDamaged();
    try {
        file.Write(values, waitForDisk, lockWait);
    } catch (const PreferenceFile::Error& error) {
        if (!error.isDamage) throw;
        isDamaged = true;
        MoveAsideIfDamaged();
        file.Write(values, waitForDisk, lockWait);
    }
}

void PreferenceStore::Copy::MoveAsideIfDamaged() {
    if (!isDamaged) return;
    std::optional<fs::path> moved = file.MoveAside();
    isDamaged = false;
    if (!moved) return;
    movedAside = std::move(*moved);
    LogWarning("[Preferences] The damaged file was moved aside to {}", movedAside.string());
}

}  // namespace engine
