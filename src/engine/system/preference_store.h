#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "engine/system/preference_file.h"

namespace engine {

/// Another process already keeps its data in the folder.
struct DataFolderInUse : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The folder, or a file of the store in it, could not be read, written or locked for another reason than damage to
/// what it holds. Nothing was written there.
struct DataFolderUnreadable : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The preferences of one data folder: a map in memory, its file, and a last good copy of that file.
/// The engine owns one; the game reaches it through engine/system/preferences.h.
class PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "preferences.db";
    static constexpr const char* LAST_GOOD_FILE_NAME = "preferences.last-good.db";

    /// Locks the folder, makes sure that it and every file of the store can be written, reads the values and becomes
    /// the current store. Only a store that does not exist is new, and a damaged one falls back on its last good copy.
    /// Throws DataFolderInUse or DataFolderUnreadable.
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

    /// False, after logging why, when the changes, or the last good copy of them, are still only in memory. Makes the
    /// folder anew, and locks it again, when it was deleted.
    bool Flush();
    /// Why the last flush did not go through, in words for the player that name the folder; empty once one has.
    const std::string& SaveFailure() const { return _saveFailure; }
    /// What the player is told once the game has started when the saved game could not be read and a new game began,
    /// naming where the old files were kept; empty otherwise.
    const std::string& StartNotice() const { return _startNotice; }

private:
    /// A file of the store, and whether it must be moved out of the way before it is written.
    struct Copy {
        PreferenceFile file;
        bool isDamaged = false;
        std::filesystem::path movedAside;  ///< Where the damaged file went, once it has been moved.

        std::optional<PreferenceMap> Read();
        void Write(const PreferenceMap& values, bool waitForDisk);
        void MoveAsideIfDamaged();
    };

    void CheckWritable() const;
    void Load();
    bool HoldFolder();
    bool Save(Copy& copy, bool waitForDisk);
    std::string NewGameNotice() const;

    std::filesystem::path _folder;
    Copy _main;
    Copy _lastGood;
    PreferenceMap _values;
    bool _hasChanges = false;
    bool _isLastGoodBehind = false;  ///< The main file holds values that the last good copy does not.
    std::string _saveFailure;
    std::string _startNotice;
    int _folderLock = -1;  ///< The locked folder's file descriptor.
};

}  // namespace engine
