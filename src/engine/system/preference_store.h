#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "engine/system/data_folder.h"
#include "engine/system/preference_file.h"
#include "engine/system/save_fault.h"

namespace engine {

/// The preferences of one data folder: a map in memory, its file, and a last good copy of that file.
/// The engine owns one; the game reaches it through engine/system/preferences.h.
class PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "preferences.db";
    static constexpr const char* LAST_GOOD_FILE_NAME = "preferences.last-good.db";
    /// While saves fail, how often, in seconds of play, they are tried again between the game's own saves, so that
    /// the player's notice goes soon after room is made.
    static constexpr float RETRY_SECONDS = 20;

    /// Locks the folder, makes sure that it and every file of the store can be written, reads the values and becomes
    /// the current store. Only a store that does not exist is new, and a damaged one falls back on its last good copy.
    /// Throws DataFolderFault.
    explicit PreferenceStore(std::filesystem::path folder);
    /// Does not flush.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Throws std::logic_error when no store is open.
    static PreferenceStore& Current();

    /// Null when the key is absent.
    const PreferenceValue* Find(std::string_view key) const;
    void Set(std::string_view key, PreferenceValue value);
    void Erase(std::string_view key);
    void Clear();
    /// Logs, once for each key, that a read asked `asked` of a key that holds a value of another kind, and got the
    /// default. When the value is the saved one, both files are copied aside before the next save writes over them,
    /// and Damaged says so. `used`, what the read gave instead, then takes the saved value's place, so that the store
    /// holds what the game used and the next start finds nothing more to keep aside.
    void ReportWrongKind(std::string_view key, std::string_view asked, std::optional<PreferenceValue> used = {});
    /// The same for a value of the right kind that its reader cannot make sense of as `what` (a text that is no
    /// stock, say), which the game plays without: `used` is what it plays with instead.
    void ReportUnreadable(std::string_view key, std::string_view what, PreferenceValue used);

    /// False when the changes, or the last good copy of them, are still only in memory. A failure is logged once
    /// until it changes, and so is the first flush that goes through after it. Makes the folder anew, and locks it
    /// again, when it was deleted.
    bool Flush();
    /// Counts play time, and flushes again every RETRY_SECONDS of it while saves fail.
    void RetryWhileFailing(float seconds);
    /// Where the saves stand after the last flush.
    const SaveState& State() const { return _state; }
    /// Set when the saved game could not be read at the start and a new game began.
    const std::optional<DamagedGame>& Damaged() const { return _damaged; }

private:
    /// A file of the store, and whether it must be moved out of the way before it is written.
    struct Copy {
        PreferenceFile file;
        SavedFile kind;
        bool isDamaged = false;
        std::filesystem::path movedAside;  ///< Where the damaged file went, once it has been moved.
        bool isCopiedAside = false;        ///< It was copied aside for a saved value that could not be read.

        std::optional<PreferenceMap> Read();
        void Write(const PreferenceMap& values, bool waitForDisk, PreferenceFile::LockWait lockWait);
        void MoveAsideIfDamaged();
    };

    void Load();
    void LoadValues();
    bool WriteAll();
    bool Save(Copy& copy, bool waitForDisk);
    void Fail(SaveFault fault);
    void ReportDamage();
    void ReportUnusable(std::string_view key, std::string_view readAs, std::string_view instead,
                        std::optional<PreferenceValue> used);
    void KeepAsideBeforeSaving(std::string_view key, std::optional<PreferenceValue> used);
    std::optional<SaveFault> KeepAside(Copy& copy);
    void UseWhatTheReadsGave();

    std::filesystem::path _folder;
    std::unique_ptr<DataFolder> _dataFolder;
    Copy _main;
    Copy _lastGood;
    PreferenceMap _values;
    std::set<std::string, std::less<>> _unchangedSinceLoad;  ///< The keys whose value is the saved one.
    std::set<std::string, std::less<>> _reported;            ///< The keys whose value could not be read, told once.
    /// What the reads of saved values that could not be read gave instead, to be written once the store is kept aside.
    PreferenceMap _usedInstead;
    /// A saved value could not be read: each file is copied aside, once, before a save writes over it.
    bool _mustKeepAside = false;
    bool _hasChanges = false;
    bool _isLastGoodBehind = false;  ///< The main file holds values that the last good copy does not.
    SaveState _state;
    /// Another program has held a file of the store locked past the brief wait, and no save has gone through since:
    /// the next tries fail at once rather than stop the game for the wait again, at each of a checkpoint's flushes and
    /// at each retry.
    bool _isLockHeldLong = false;
    /// When the values in memory were last handed over by a flush.
    DateTime _handedAt;
    float _secondsToRetry = RETRY_SECONDS;
    std::optional<DamagedGame> _damaged;
};

}  // namespace engine
