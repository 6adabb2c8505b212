/*
 * Holds actions in one list, where `_nextNode` divides those already taken from those still to
 * come. DoActions moves that index forward through DoNextAction for as long as its predicate
 * agrees. State changes go through SetActionState, which keeps the active count and raises the
 * events; an ending continues to OnActionEnded, which may remove the node or empty the queue.
 * Actions and handlers can call back into the queue, so the code that follows such a call checks
 * the state or looks the node up again.
 */
#include "framework/action_queue.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"

namespace VeltoEngine {

void ActionQueue::Reset() {
    _nodes.clear();
    _actionGroups.clear();
    _nextNode = 0;
    _numActive = 0;
}

int ActionQueue::AddAction(std::function<void()> action, const std::function<void(int)>& onActionAdded,
                           bool isAsyncAction, std::string name, const GroupId& groupId, EActionStart start) {
    if (!action) return NO_ACTION;
    const int id = _sActionIdGenerator._pNew();
    if (name.empty()) name = ACTION_NAME_DEFAULT;
    const auto node = std::make_shared<Node>(Node{id, std::move(action), isAsyncAction, std::move(name)});
    if (groupId) _actionGroups[groupId].push_back(id);
    SetActionState(*node, EActionState::WAITING);
    // NEXT and NOW insert right at the index, so of two actions added with NEXT one after the
    // other, the second runs first.
    _nodes.insert(start == EActionStart::LAST ? _nodes.end() : _nodes.begin() + _nextNode, node);

    if (onActionAdded) onActionAdded(id);
    if (start == EActionStart::NOW) DoNextAction();
    return id;
}

void ActionQueue::DoActions(const std::function<bool()>& isNextActionAllowed) {
    while (_pIsNextAction() && (!isNextActionAllowed || isNextActionAllowed())) DoNextAction();
}

void ActionQueue::DoActions(int maxActions) {
    // With one action active and a limit of 3, two steps are taken. A step that only skips a
    // cancelled action uses up one of them.
    int taken = _numActive;
    DoActions([&] { return taken++ < maxActions; });
}

void ActionQueue::DoActions(float maxSeconds, const std::function<float()>& getSystemSeconds) {
    const float start = getSystemSeconds();
    // The clock is read between steps only, so a long action can overrun the limit.
    DoActions([&] { return getSystemSeconds() - start < maxSeconds; });
}

void ActionQueue::DoNextAction() {
    if (!_pIsNextAction()) return engine::LogError("{}Null node!", _pLogTag());
    // The index moves on before the action runs, so an action that calls DoActions continues with
    // the one after it instead of starting itself again.
    const NodePtr node = _nodes[_nextNode++];
    if (node->_state == EActionState::CANCELLED) return;
    if (node->_state != EActionState::WAITING) return ReportUnexpectedState(*node);

    // Held here, because an action that ends itself drops the node's function while it runs.
    const std::function<void()> action = node->_action;
    SetActionState(*node, EActionState::ACTIVE);
    // A handler of the started event may already have cancelled the action or reset the queue.
    if (IsStillActive(*node)) action();
    if (!node->_isAsync && IsStillActive(*node)) SetActionState(*node, EActionState::COMPLETE);
}

bool ActionQueue::IsStillActive(const Node& node) const {
    // The state alone is not enough, because Reset drops nodes without changing their state.
    return node._state == EActionState::ACTIVE && FindNode(node._actionId);
}

void ActionQueue::OnActionComplete(int actionId) {
    const NodePtr node = FindNode(actionId);
    if (!node) {
        engine::LogWarning("{}Failed to find action {}", _pLogTag(), actionId);
    } else if (node->_state == EActionState::ACTIVE) {
        SetActionState(*node, EActionState::COMPLETE);
    } else if (node->_state != EActionState::CANCELLED) {
        ReportUnexpectedState(*node);
    }
}

void ActionQueue::CancelAction(int actionId) {
    if (const NodePtr node = FindNode(actionId)) SetActionState(*node, EActionState::CANCELLED);
}

void ActionQueue::CancelActions(const GroupId& groupId) {
    // The group comes back as a copy, so handlers raised by a cancellation may add to the group or
    // reset the queue during the loop.
    for (const int id : FindActionGroup(groupId)) CancelAction(id);
}

bool ActionQueue::IsAllActionsEnded(const GroupId& groupId) const {
    if (!groupId) return _pIsAllActionsEnded();
    return std::ranges::all_of(FindActionGroup(groupId), [this](int id) {
        const NodePtr node = FindNode(id);
        // An id without a node belongs to an action that ended and was removed. A group that was
        // never used has no ids and also counts as ended.
        return !node || node->_state == EActionState::COMPLETE || node->_state == EActionState::CANCELLED;
    });
}

void ActionQueue::SetActionState(Node& node, EActionState newState) {
    if (node._state == newState) return;
    // The count is brought up to date before any event is raised, so handlers see the right
    // number.
    if (node._state == EActionState::ACTIVE) --_numActive;
    node._state = newState;
    if (newState == EActionState::ACTIVE) {
        ++_numActive;
        _pOnActionStarted.Raise(node._actionId);
    } else if (newState == EActionState::COMPLETE || newState == EActionState::CANCELLED) {
        OnActionEnded(node);
    }
}

void ActionQueue::OnActionEnded(Node& node) {
    // Frees what the function captured as soon as the action ends, even if the node stays in the
    // list.
    node._action = nullptr;
    _pOnActionEnded.Raise(node._actionId);
    if (_pIsAllActionsEnded()) OnAllActionsEnded();
    if (_removePolicy == EActionRemovePolicy::ON_ONE_ENDED) RemoveAction(node);
}

void ActionQueue::OnAllActionsEnded() {
    _pOnAllActionsEnded.Raise();
    // Asked again, because a handler may have added more.
    if (_removePolicy == EActionRemovePolicy::ON_ALL_ENDED && _pIsAllActionsEnded()) Reset();
}

void ActionQueue::RemoveAction(const Node& node) {
    const auto entry = std::ranges::find(_nodes, node._actionId, &Node::_actionId);
    if (entry == _nodes.end()) return;
    // Removing an entry before the index shifts the rest down: with the index at 3, removing entry
    // 1 makes it 2, and the same action is still next.
    if (entry - _nodes.begin() < _nextNode) --_nextNode;
    _nodes.erase(entry);
}

void ActionQueue::ReportUnexpectedState(const Node& node) const {
    engine::LogError("{}Unexpected action state: {}", _pLogTag(), engine::ToText(node._state));
}

ActionQueue::NodePtr ActionQueue::FindNode(int actionId) const {
    const auto entry = std::ranges::find(_nodes, actionId, &Node::_actionId);
    return entry == _nodes.end() ? nullptr : *entry;
}

std::vector<int> ActionQueue::FindActionGroup(const GroupId& groupId) const {
    const auto group = _actionGroups.find(groupId);
    return group == _actionGroups.end() ? std::vector<int>() : group->second;
}

}  // namespace VeltoEngine
