#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

class VeltoDebugMenu;

/// Decides one on/off value from the requests that different sources hold. The highest priority wins, and the
/// value's owner is told only when what it reports differs from the decision. A request whose source has been
/// destroyed is dropped at the next decision.
class BooleanStateRequests : public engine::Object {
public:
    using DSetState = std::function<void(bool)>;
    using DGetState = std::function<bool()>;
    using Source = engine::Ref<const engine::Object>;

    static constexpr int DEFAULT_PRIORITY = 0;

    /// The fields that make two requests the same request; combine them with |.
    enum ERequestField { NULL_ = 0, SOURCE = 1, PRIORITY = 2, STATE = 4, DEFAULT_ID_FIELDS = SOURCE };

    /// A source for code that has no object of its own.
    class Context : public engine::Object {
    public:
        explicit Context(std::string name = "Anon") : _name(std::move(name)) {}
        std::string ToString() const override { return _name; }

    private:
        std::string _name;
    };

    /// Brings the value to the default at once.
    BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState = false,
                         int requestIdFields = DEFAULT_ID_FIELDS);

    /// Takes or releases a request.
    void RequestState(bool wantRequest, Source source, int priority = DEFAULT_PRIORITY, bool wantState = true);
    void SetDefaultState(bool defaultState);
    void Clear() { ResetState(); }
    void ForEachStateRequest(const std::function<void(Source, int priority, bool state)>& action) const;
    /// A debug page that shows the value, the decision and every request as they are, with a "Reset State" button
    /// that drops every request. The caller registers it where it wants. It outlives the arbiter harmlessly.
    std::shared_ptr<VeltoDebugMenu> CreateDebugMenu(std::string menuName);

protected:
    /// Decides between requests that disagree at the winning priority.
    virtual bool ResolveConflict(int /*priority*/) { return _defaultState; }

private:
    struct Request {
        Source _source;
        int _priority;
        bool _state;

        bool operator==(const Request&) const = default;
    };

    void ResetState();
    void AddStateRequest(const Request& request);
    void RemoveStateRequest(const Request& request);
    std::vector<Request>::iterator FindRequest(const Request& wanted);
    bool GetDesiredState();
    void RefreshState();
    std::string GetDebugText();

    DSetState _setState;
    DGetState _getState;
    bool _defaultState;
    int _requestIdFields;
    std::vector<Request> _requests;
};
