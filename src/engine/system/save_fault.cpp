/*
 * Turns system error numbers into save causes and save faults into log text. CauseOf sorts an
 * error number into a SaveCause, and Describe later builds one sentence from a filled SaveFault,
 * taking its fixed words from FileName and CauseName. Optional facts are added only when their
 * fields are set.
 */
#include "engine/system/save_fault.h"

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

const char* FileName(SavedFile file) {
    switch (file) {
        case SavedFile::STORE: return "store";
        case SavedFile::COPY: return "last good copy";
        case SavedFile::JOURNAL: return "journal";
        case SavedFile::FOLDER: return "folder";
        case SavedFile::LOG: return "log";
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
    // about an enumerator that has no name here.
    return "file";
}

const char* CauseName(const SaveFault& fault) {
    switch (fault.cause) {
        // A write past the file-size limit fails as on a full disk, but room on the disk would not help.
        case SaveCause::FULL: return fault.error == EFBIG ? "past the file-size limit" : "full";
        case SaveCause::DENIED: return "denied";
        case SaveCause::TOO_LONG: return "path too long";
        case SaveCause::LOCKED: return "locked by another process";
        case SaveCause::NO_LOCKS: return "its disk does not support file locks";
        case SaveCause::GONE: return "gone";
        case SaveCause::NOT_A_FOLDER: return "not a folder";
        case SaveCause::NOT_A_FILE: return "not a file";
        case SaveCause::OTHERS_HOME: return "its files would be made as root's in another user's folder";
        case SaveCause::GIVEN_AWAY: return "its disk gives the folders that root makes to another user";
        case SaveCause::OTHER: return "failed";
    }
    return "failed";
}

}  // namespace

// A STORE fault with cause FULL, error ENOSPC and folder /saves reads: The store in /saves cannot
// be written: full. The later clauses are appended to that, so each brings its own leading comma,
// blank or semicolon.
std::string SaveFault::Describe() const {
    std::string text = fmt::format("The {} in {} cannot be {}: {}", FileName(file), folder.string(),
                                   isRead ? "read" : "written", CauseName(*this));
    if (!where.empty() && where != folder) text += fmt::format(" at {}", where.string());
    if (!linkTarget.empty()) text += fmt::format(", a link to {}, which is not there", linkTarget.string());
    if (!holder.empty()) text += fmt::format(", held by {}{}", holder, isHolderThisGame ? " (this game)" : "");
    // For GIVEN_AWAY the owner completes the cause's words "to another user"; for other causes it
    // says whose the entry at fault is.
    if (!owner.empty() && cause == SaveCause::GIVEN_AWAY) text += fmt::format(", namely {}", owner);
    if (!owner.empty() && cause != SaveCause::GIVEN_AWAY) text += fmt::format(", which is {}'s", owner);
    if (!detail.empty()) text += fmt::format(" ({})", detail);
    if (left) {
        text += fmt::format("; {}, which the start made, stays: {}", left->folder.string(),
                            std::error_code(left->error, std::generic_category()).message());
    }
    return text;
}

// Ignores the folder, link target, owner, detail, leftover folder and whether the holder is this
// game, so a change in those alone is still the same failure. The error number does count: EFBIG
// after ENOSPC is a new failure, though both are FULL.
bool SaveFault::IsSameAs(const SaveFault& other) const {
    return file == other.file && cause == other.cause && isRead == other.isRead && where == other.where &&
           error == other.error && holder == other.holder;
}

SaveCause CauseOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        // CauseName tells this one from a full disk by the error number, so a fault needs its
        // `error` kept beside its cause.
        case EFBIG: return SaveCause::FULL;
        case EACCES:
        case EPERM:
        case EROFS: return SaveCause::DENIED;
        case ENAMETOOLONG: return SaveCause::TOO_LONG;
        // On Linux EAGAIN has the same value, so a further case for it would not compile.
        case EWOULDBLOCK: return SaveCause::LOCKED;
        case ENOLCK: return SaveCause::NO_LOCKS;
        case ENOENT: return SaveCause::GONE;
        case ENOTDIR: return SaveCause::NOT_A_FOLDER;
        case EISDIR: return SaveCause::NOT_A_FILE;
        // OTHERS_HOME and GIVEN_AWAY are not results of this function: no error number maps to
        // them.
        default: return SaveCause::OTHER;
    }
}

}  // namespace engine
