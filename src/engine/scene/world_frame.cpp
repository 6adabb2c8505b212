/*
 * Calls the running components phase by phase and keeps the lists that make this and the look-ups
 * quick. A component that Settle has queued gets its start in RunStarts, joins the phase lists
 * there and is then called by Run. Each component stores its own slot in these lists, so it can be
 * taken out without a search, and every move within a list must update that slot.
 */
#include <algorithm>

#include "engine/scene/world.h"

namespace engine::detail {

void World::RunStarts() {
    // By index: a start callback may enable more components, which start in the same pass.
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {
        // Copied, because a start callback may grow the vector and move its elements.
        const Ref<Component> component = _unstarted[i];
        // One that was disabled before its start is dropped with _hasStarted still false, so
        // enabling it queues it again.
        if (!component || !component->_isRunning || std::exchange(component->_hasStarted, true)) continue;
        // Joined before the callback, so that an OnStart that disables its own component also
        // takes it out of the phases.
        JoinPhases(*component);
        Guarded(component, [&] { component->OnStart(); });
    }
    _unstarted.clear();
}

void World::Run(Component::Phase phase, void (Component::*callback)()) {
    CloseHoles(phase);
    const std::vector<Component*>& list = _phases[phase].components;
    // The count is fixed at the start: a component that joins during the run is first called in
    // the next one.
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        Component* const component = list[i];
        if (!component) continue;
        try {
            (component->*callback)();
        } catch (...) {
            ReportException(component);
        }
    }
}

void World::JoinPhases(Component& component) {
    for (int phase = 0; phase < Component::PHASE_COUNT; ++phase) {
        // A slot left at some other negative value through LeavePhase is passed over too, which
        // keeps the component out of that phase when it is enabled again.
        if (component._phaseSlots[phase] != Component::NOT_LISTED) continue;
        component._phaseSlots[phase] = static_cast<int>(_phases[phase].components.size());
        _phases[phase].components.push_back(&component);
    }
}

void World::LeavePhases(Component& component) {
    for (int phase = 0; phase < Component::PHASE_COUNT; ++phase) LeavePhase(component, phase, Component::NOT_LISTED);
}

void World::LeavePhase(Component& component, int phase, int newSlot) {
    int& slot = component._phaseSlots[phase];
    if (slot < 0) return;
    // Erasing here would shift the later components while Run walks the list, and one would miss
    // its call.
    _phases[phase].components[slot] = nullptr;
    _phases[phase].hasHoles = true;
    slot = newSlot;
}

void World::CloseHoles(int phase) {
    PhaseList& list = _phases[phase];
    if (!std::exchange(list.hasHoles, false)) return;
    std::erase(list.components, nullptr);
    // Closing [a, hole, c] gives [a, c], so the slot of c goes from 2 to 1; the order of calls
    // stays.
    for (std::size_t i = 0; i < list.components.size(); ++i) {
        list.components[i]->_phaseSlots[phase] = static_cast<int>(i);
    }
}

template <class Callback>
void World::ReportToAll(Callback callback) {
    for (const Ref<Component> component : engine::FindAllInScene<Component>(Inactive::INCLUDE)) {
        if (component && component->_isCreated) Guarded(component, [&] { callback(*component); });
    }
}

void World::ReportPause(bool isPaused) {
    ReportToAll([=](Component& component) { component.OnPauseChanged(isPaused); });
}

void World::ReportFocus(bool hasFocus) {
    ReportToAll([=](Component& component) { component.OnFocusChanged(hasFocus); });
}

void World::ReportQuit() {
    ReportToAll([](Component& component) { component.OnQuit(); });
}

std::vector<Component*>& World::IndexFor(const Component& component) {
    // A new class gets the next row number. Rows are not removed, so the verdicts in FindAll,
    // which go by row, stay valid.
    const auto [row, isNew] = _indexRows.try_emplace(&component.Type(), _index.size());
    return isNew ? _index.emplace_back() : _index[row->second];
}

void World::AddToIndex(Component& component) {
    std::vector<Component*>& row = IndexFor(component);
    component._indexSlot = static_cast<int>(row.size());
    row.push_back(&component);
}

void World::RemoveFromIndex(Component& component) {
    if (component._indexSlot == Component::NOT_LISTED) return;
    std::vector<Component*>& row = IndexFor(component);
    // The last component fills the gap: removing a from [a, b, c] leaves [c, b] with c in slot 0.
    // When the component is itself the last, this changes nothing before the pop.
    row.back()->_indexSlot = component._indexSlot;
    row[component._indexSlot] = row.back();
    row.pop_back();
    component._indexSlot = Component::NOT_LISTED;
}

std::vector<Component*> World::FindAll(ComponentTest test, Inactive inactive) {
    std::vector<Verdict>& verdicts = _verdicts[test];
    // New rows start at zero, which is UNKNOWN.
    verdicts.resize(_index.size());

    std::vector<Component*> found;
    for (std::size_t i = 0; i < _index.size(); ++i) {
        if (verdicts[i] == Verdict::FAILS || _index[i].empty()) continue;
        // One component answers for its whole class and the answer is kept, so a test may depend
        // on the class alone. An empty row has nobody to ask and stays undecided.
        if (verdicts[i] == Verdict::UNKNOWN) verdicts[i] = test(*_index[i].front()) ? Verdict::PASSES : Verdict::FAILS;
        if (verdicts[i] == Verdict::FAILS) continue;
        std::ranges::copy_if(_index[i], std::back_inserter(found), [inactive](const Component* each) {
            return inactive == Inactive::INCLUDE || each->Owner().IsActive();
        });
    }
    // Rows are grouped by class and shuffled by removals, so sorting by Id gives callers a
    // repeatable order.
    std::ranges::sort(found, {}, &Component::Id);
    return found;
}

}  // namespace engine::detail
