#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/event.h"
#include "framework/simple_integer_id_generator.h"

namespace VeltoEngine {

/// Runs actions in order, whenever its owner calls DoActions. A synchronous action is done when it returns; an
/// asynchronous one stays active until OnActionComplete. Actions and handlers may add and cancel actions.
class ActionQueue {
public:
    static constexpr const char* QUEUE_NAME_DEFAULT = "unnamed queue";
    static constexpr const char* ACTION_NAME_DEFAULT = "unnamed action";
    static constexpr int NO_ACTION = -1;

    enum class EActionState { NULL_, WAITING, ACTIVE, COMPLETE, CANCELLED };
    BOOST_DESCRIBE_NESTED_ENUM(EActionState, NULL_, WAITING, ACTIVE, COMPLETE, CANCELLED)

    /// Behind all that wait, ahead of them, or inside AddAction whatever the owner's limit.
    enum class EActionStart { LAST, NEXT, NOW };
    /// When ended actions leave the list. UNMANAGED leaves that to Reset.
    enum class EActionRemovePolicy { ON_ALL_ENDED, ON_ONE_ENDED, UNMANAGED };

    /// What actions are grouped under: a number, a text or an object. `{}` is no group.
    using GroupId = std::optional<std::variant<int, std::string, const engine::Object*>>;

    explicit ActionQueue(std::string name = QUEUE_NAME_DEFAULT) : _name(std::move(name)) {}

    /// Forgets every action, active ones too, and raises nothing.
    void Reset();
    void SetActionRemovePolicy(EActionRemovePolicy removePolicy) { _removePolicy = removePolicy; }

    /// Returns an id that is unique in the process, or NO_ACTION for an empty function. `onActionAdded` is given
    /// the id before the action can run.
    int AddAction(std::function<void()> action, const std::function<void(int)>& onActionAdded = {},
                  bool isAsyncAction = false, std::string name = {}, const GroupId& groupId = {},
                  EActionStart start = EActionStart::LAST);

    /// The predicate is asked before every step, even one that only skips a cancelled action.
    void DoActions(const std::function<bool()>& isNextActionAllowed = {});
    /// Actions that are active already count against the limit.
    void DoActions(int maxActions);
    void DoActions(float maxSeconds, const std::function<float()>& getSystemSeconds);

    void OnActionComplete(int actionId);
    void CancelAction(int actionId);
    void CancelActions(const GroupId& groupId);
    /// With no group, the answer is for the whole queue.
    bool IsAllActionsEnded(const GroupId& groupId) const;

    bool _pIsNextAction() const { return _nextNode < _pTotalCount(); }
    bool _pIsEmpty() const { return !_pIsNextAction(); }
    bool _pIsAllActionsEnded() const { return _pIsEmpty() && _numActive == 0; }
    int _pTotalCount() const { return static_cast<int>(_nodes.size()); }
    int _pActiveCount() const { return _numActive; }

    engine::Event<int> _pOnActionStarted;
    /// Completed or cancelled.
    engine::Event<int> _pOnActionEnded;
    engine::Event<> _pOnAllActionsEnded;

private:
    struct Node {
        int _actionId;
        std::function<void()> _action;
        bool _isAsync;
        std::string _name;
        EActionState _state = EActionState::NULL_;
    };
    /// Shared, so that a node outlasts its removal by a handler that runs on its behalf.
    using NodePtr = std::shared_ptr<Node>;

    std::string _pLogTag() const { return "[ActionQueue:" + _name + "] "; }
    void DoNextAction();
    bool IsStillActive(const Node& node) const;
    void SetActionState(Node& node, EActionState newState);
    void OnActionEnded(Node& node);
    void OnAllActionsEnded();
    void RemoveAction(const Node& node);
    void ReportUnexpectedState(const Node& node) const;
    NodePtr FindNode(int actionId) const;
    std::vector<int> FindActionGroup(const GroupId& groupId) const;

    static inline SimpleIntegerIdGenerator _sActionIdGenerator;

    std::string _name;
    EActionRemovePolicy _removePolicy = EActionRemovePolicy::ON_ALL_ENDED;
    std::vector<NodePtr> _nodes;
    std::map<GroupId, std::vector<int>> _actionGroups;
    /// Everything before this index has been run or skipped.
    int _nextNode = 0;
    int _numActive = 0;
};

}  // namespace VeltoEngine
