#include "storage/save_words.h"

#include <cerrno>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/text/unicode.h"

namespace save_words {
namespace {

using engine::SaveCause;
using engine::SaveFault;
namespace fs = std::filesystem;

/// A path as the player can read it: a byte that is no part of UTF-8 text is shown escaped (h\xFF), where a window
/// would drop it or show a stand-in, and the player could not tell which folder is meant.
std::string Shown(const fs::path& path) {
    const std::string& bytes = path.native();
    std::string shown;
    for (std::size_t offset = 0; offset < bytes.size();) {
        const std::size_t start = offset;
        const bool isCharacter = engine::NextCharacter(bytes, offset) != engine::REPLACEMENT_CHARACTER;
        const std::string_view read(bytes.data() + start, offset - start);
        // The stand-in itself, written in the name, is text.
        if (isCharacter || read == "\xEF\xBF\xBD") {
            shown += read;
            continue;
        }
        for (const char byte : read) shown += fmt::format("\\x{:02X}", static_cast<unsigned char>(byte));
    }
    return shown;
}

/// An entry of the folder by its name alone, since the folder is named beside it.
std::string NameOf(const SaveFault& fault, const fs::path& entry) {
    return entry.parent_path() == fault.folder ? Shown(entry.filename()) : Shown(entry);
}

/// The system's words for the error, else the store's.
std::string Reason(const SaveFault& fault) {
    return fault.error ? std::error_code(fault.error, std::generic_category()).message() : fault.detail;
}

/// Who holds a file of the folder locked, by its name alone.
std::string HeldBy(const SaveFault& fault) {
    const std::string by = fault.holder.empty() ? "" : fmt::format(" ({})", fault.holder);
    return fmt::format("another program{} holds {}", by, NameOf(fault, fault.where));
}

/// What stands in the way, with the folder named, since it may not be where the player thinks.
std::string Why(const SaveFault& fault) {
    const std::string folder = Shown(fault.folder);
    const std::string entry = NameOf(fault, fault.where);
    const char* access = fault.isRead ? "read" : "written";
    switch (fault.cause) {
        case SaveCause::FULL:
            // A limit on the size of a file that the game was started with fails a write as a full disk does, but
            // room on the disk would not help.
            if (fault.error == EFBIG) return fmt::format("the saves in {} have reached the file-size limit", folder);
            return fmt::format("the disk holding {} is full", folder);
        case SaveCause::DENIED:
            return fault.where == fault.folder
                       ? fmt::format("{} cannot be {} ({})", folder, access, Reason(fault))
                       : fmt::format("{} in {} cannot be {} ({})", entry, folder, access, Reason(fault));
        case SaveCause::TOO_LONG: return fmt::format("the path of {} is too long for the saves", folder);
        case SaveCause::LOCKED:
            if (fault.file != engine::SavedFile::FOLDER) return HeldBy(fault) + " in " + folder + " locked";
            if (fault.isHolderThisGame) return fmt::format("another copy of the game uses {}", folder);
            if (!fault.holder.empty()) return fmt::format("another program ({}) holds {}", fault.holder, folder);
            return fmt::format("another program, or another copy of the game, holds {}", folder);
        case SaveCause::NO_LOCKS: return fmt::format("the disk holding {} does not support file locks", folder);
        case SaveCause::GONE:
            if (!fault.linkTarget.empty()) {
                return fmt::format("{} is a link to {}, which is not there", entry, Shown(fault.linkTarget));
            }
            return fmt::format("{} is not there", entry);
        case SaveCause::NOT_A_FOLDER: return fmt::format("{} is not a folder", entry);
        case SaveCause::NOT_A_FILE: return fmt::format("{} in {} is not a file", entry, folder);
        case SaveCause::OTHERS_HOME:
            return fmt::format("the game runs as root, and {} belongs to {}", Shown(fault.where), fault.owner);
        case SaveCause::GIVEN_AWAY:
            return fmt::format(
                "the game runs as root, and the disk holding {} gives the folders that root makes there "
                "to {}",
                Shown(fault.where), fault.owner);
        case SaveCause::OTHER: break;
    }
    return fmt::format("{} cannot be {} ({})", fault.where == fault.folder ? folder : entry + " in " + folder, access,
                       Reason(fault));
}

/// Some network disks keep no file locks, which the saves need so that nothing else writes over them.
constexpr const char* NO_LOCKS_REMEDY =
    "Start the game with a data folder on a local disk, such as by setting XDG_DATA_HOME to a folder there";

/// What was made as root's there would be root's alone: its owner could not use it.
std::string OthersHomeRemedy(const SaveFault& fault) {
    return fmt::format("Start the game as {}, or set XDG_DATA_HOME to a folder of root's", fault.owner);
}

/// On such a disk, no user's folder of root's can be made.
constexpr const char* GIVEN_AWAY_REMEDY =
    "Start the game as a user other than root, or set XDG_DATA_HOME to a folder of root's on another disk";

/// What the player can do about it.
std::string Remedy(const SaveFault& fault) {
    switch (fault.cause) {
        case SaveCause::FULL:
            return fault.error == EFBIG ? "Start the game without that limit (ulimit -f)"
                                        : "Free some room on that disk";
        case SaveCause::DENIED:
            return fault.isRead ? "Make sure that you may read and write there" : "Make sure that you may write there";
        case SaveCause::TOO_LONG: return "Start the game with a data folder of a shorter path";
        case SaveCause::NO_LOCKS: return NO_LOCKS_REMEDY;
        case SaveCause::LOCKED: return fault.isHolderThisGame ? "Close the other copy" : "Close that program";
        case SaveCause::GONE: return "Put back what is missing";
        case SaveCause::NOT_A_FOLDER:
        case SaveCause::NOT_A_FILE: return "Move it out of the way";
        case SaveCause::OTHERS_HOME: return OthersHomeRemedy(fault);
        case SaveCause::GIVEN_AWAY: return GIVEN_AWAY_REMEDY;
        default: return "Check that folder and its disk";
    }
}

/// A moment of today by its time, and of another day with its date.
std::string Moment(const engine::DateTime& moment) {
    const std::string time = fmt::format("{:02}:{:02}", moment.Hour(), moment.Minute());
    return moment.Date() == engine::DateTime::Today() ? time : moment.ToDateString() + " " + time;
}

/// That the game stopped, and what it left in the folder: what it made before it stopped, it took back, unless another
/// process put something in it or a folder in its place.
std::string Stopped(const SaveFault& fault) {
    if (!fault.left) return "The game has stopped and changed nothing there.";
    std::string why;
    switch (fault.left->error) {
        case ENOTEMPTY: why = "something has been put in it"; break;
        case EEXIST: why = "another folder has taken its place"; break;
        default:
            why =
                "it cannot be removed (" + std::error_code(fault.left->error, std::generic_category()).message() + ")";
    }
    return fmt::format("The game has stopped, but could not take back {}, which it made: {}.",
                       Shown(fault.left->folder), why);
}

}  // namespace

std::string Notice(const engine::SaveState& saves) {
    if (!saves.failure) return "";
    const SaveFault& fault = *saves.failure;
    if (saves.isProgressSaved) {
        return fmt::format("Progress is saved, but not its spare copy: {}. {}; the game keeps trying.", Why(fault),
                           Remedy(fault));
    }
    return fmt::format("Progress is not being saved: {}. {}; the game keeps trying.", Why(fault), Remedy(fault));
}

std::string NewGame(const engine::DamagedGame& damaged) {
    std::vector<std::string> kept;
    for (const fs::path& file : damaged.keptAside) kept.push_back(Shown(file.filename()));
    const std::string where = kept.empty()
                                  ? fmt::format("in {}", Shown(damaged.folder))
                                  : fmt::format("as {} in {}", fmt::join(kept, " and "), Shown(damaged.folder));
    if (damaged.isPartial) {
        return fmt::format(
            "Part of your saved game could not be read, and the game goes on without it. The old files "
            "are kept {}.",
            where);
    }
    return fmt::format("Your saved game could not be read, so a new game has begun. The old files are kept {}.", where);
}

std::string StartStopped(const SaveFault& fault) {
    const std::string folder = Shown(fault.folder);
    const std::string stopped = Stopped(fault);
    if (fault.cause == SaveCause::LOCKED && fault.isHolderThisGame) {
        return fmt::format("Another copy of the game is already running with the data folder {}. Close it first.",
                           folder);
    }
    if (fault.cause == SaveCause::LOCKED && fault.file != engine::SavedFile::FOLDER) {
        return fmt::format("The saved game in {} cannot be {}: {}.\n{} Close that program, then start the game again.",
                           folder, fault.isRead ? "read" : "written", HeldBy(fault) + " locked", stopped);
    }
    if (fault.cause == SaveCause::LOCKED) {
        const std::string by = fault.holder.empty() ? "another program, or by another copy of the game"
                                                    : fmt::format("another program ({})", fault.holder);
        return fmt::format(
            "The data folder {} is locked by {}, so the game cannot be sure that nothing else writes "
            "there.\n{} Close that program, then start the game again.",
            folder, by, stopped);
    }
    if (fault.cause == SaveCause::TOO_LONG) {
        return fmt::format(
            "The saved game cannot be kept in {}: its path is too long ({}).\n{} Start it with a data folder of a "
            "shorter path, such as by setting XDG_DATA_HOME.",
            folder, fault.detail, stopped);
    }
    if (fault.cause == SaveCause::OTHERS_HOME) {
        return fmt::format(
            "The saved game cannot be kept in {}: {}, so what the game made there would be root's alone, and {}'s own "
            "start of the game would be refused.\n{} {}, then start it again.",
            folder, Why(fault), fault.owner, stopped, OthersHomeRemedy(fault));
    }
    if (fault.cause == SaveCause::GIVEN_AWAY) {
        return fmt::format(
            "The saved game cannot be kept in {}: {}, so the game's folder there would not be root's own.\n{} {}, then "
            "start it again.",
            folder, Why(fault), stopped, GIVEN_AWAY_REMEDY);
    }
    if (fault.cause == SaveCause::NO_LOCKS) {
        return fmt::format(
            "The saved game cannot be kept in {}: its disk does not support file locks, which the game needs so that "
            "nothing else writes there (some network disks do not).\n{} {}, then start the game again.",
            folder, stopped, NO_LOCKS_REMEDY);
    }
    // The folder leads the sentence already.
    const std::string entry = fault.where == fault.folder ? "the folder itself" : NameOf(fault, fault.where);
    std::string why;
    switch (fault.cause) {
        case SaveCause::GONE:
        case SaveCause::NOT_A_FOLDER:
            why = Why(fault);
            if (why.starts_with(folder)) why = "it" + why.substr(folder.size());
            break;
        case SaveCause::NOT_A_FILE: why = entry + " is not a file"; break;
        case SaveCause::FULL: why = Why(fault); break;
        default: why = fmt::format("{}: {}", entry, Reason(fault));
    }
    return fmt::format(
        "The saved game in {} cannot be {}: {}.\n{} Make sure that you may read and write that folder and the files "
        "in it, then start the game again.",
        folder, fault.isRead ? "read" : "written", why, stopped);
}

std::string AtClose(const engine::SaveState& saves) {
    if (!saves.failure) return "";
    const SaveFault& fault = *saves.failure;
    if (saves.isProgressSaved) {
        return fmt::format(
            "Your progress is saved, but its spare copy could not be written: {}. The game writes it "
            "at its next save.",
            Why(fault));
    }
    const std::string since = saves.hasSavedSinceStart ? "its last save, at " + Moment(saves.savedAt)
                                                       : "it started, at " + Moment(saves.savedAt);
    return fmt::format(
        "The game ended without saving what was played since {}: {}. The saved game is as it was "
        "then. {}, and the next start goes on from there.",
        since, Why(fault), Remedy(fault));
}

}  // namespace save_words
