/*
 * Sorts the end of a run into four cases by whether it failed and what AtClose says of the saves.
 */
#include "app/ending.h"

#include <cstdlib>

#include "storage/save_words.h"

Ending EndingOf(const std::string& failure, const engine::SaveState& saves) {
    const std::string unsaved = save_words::AtClose(saves);
    if (failure.empty() && unsaved.empty()) return {};
    // Progress itself was kept, so this is a warning and the exit still counts as a success.
    if (failure.empty() && saves.isProgressSaved) return {unsaved, engine::LogLevel::WARNING, false, EXIT_SUCCESS};
    if (failure.empty()) return {unsaved, engine::LogLevel::ERROR, false, EXIT_FAILURE};
    return {unsaved.empty() ? failure : failure + "\n\n" + unsaved, engine::LogLevel::ERROR, true, EXIT_FAILURE};
}
