#pragma once

#include <functional>
#include <string>

#include <boost/describe.hpp>

#include "engine/core/event.h"

namespace engine {
class Texture;
}

namespace VeltoEngine {

/// Base of a platform's sign-in service. It remembers that the user was signed in, and signs them in again at start-up.
class SignInService : public engine::Object {
public:
    /// May be empty.
    using OnResult = std::function<void()>;

    enum class ESignInState { NULL_, SIGNED_IN, SIGNED_OUT, SIGNING_IN, SIGNING_OUT };
    BOOST_DESCRIBE_NESTED_ENUM(ESignInState, NULL_, SIGNED_IN, SIGNED_OUT, SIGNING_IN, SIGNING_OUT)
    /// Combine them with |.
    enum EFeatures { SIGN_OUT = 1, USER_NAME = 2, USER_IMAGE = 4 };

    engine::Event<> _OnSignInStateChanged;

    virtual std::string _pServiceName() const = 0;
    virtual std::string _pServiceShortName() const = 0;
    virtual int _pFeatures() const = 0;
    virtual bool _pIsSignedIn() const = 0;
    virtual std::string _pUserId() const = 0;
    virtual std::string _pUserName() const = 0;
    virtual void GetUserImage(std::function<void(engine::Ref<engine::Texture>)> onResult) = 0;
    std::string ToString() const override { return "SignInService( " + _pServiceShortName() + ")"; }

    bool SupportsFeature(EFeatures feature) const { return SupportsAnyFeatures(feature); }
    bool SupportsAnyFeatures(int features) const { return (_pFeatures() & features) != 0; }
    bool SupportsAllFeatures(int features) const { return (_pFeatures() & features) == features; }

    /// Asks _pIsSignedIn each time, so a service that wants the two passing states seen overrides SetSignedInOrOut.
    ESignInState _pSignInState();
    bool _pIsBusy();
    bool _pCanSignIn() { return _pSignInState() == ESignInState::SIGNED_OUT; }
    bool _pCanSignOut() { return _pSignInState() == ESignInState::SIGNED_IN && SupportsFeature(SIGN_OUT); }
    std::string _pSignedInStateSaveKey() const { return "SIGNED_IN_" + _pServiceShortName(); }
    /// At the last save.
    bool _pWasSignedIn() const;

    void Initialize(OnResult onResult);
    void SignIn(bool isAutoSignIn, OnResult onResult);
    void SignOut();

protected:
    virtual void _Initialize(OnResult onResult) = 0;
    virtual void _SignIn(bool isAutoSignIn, OnResult onResult) = 0;
    virtual void _SignOut() = 0;
    virtual void SetSignedInOrOut();
    std::string _pLogTag() const { return "[" + ToString() + "] "; }

private:
    void SetSignInState(ESignInState state);
    bool CheckState(ESignInState expected, std::string_view operation);
    void SaveSignedInState();

    ESignInState _signInState = ESignInState::NULL_;
};

}  // namespace VeltoEngine
