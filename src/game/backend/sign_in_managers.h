#pragma once

#include "game/core/prelude.h"

// A sign-in component is made for one attempt, and removes its object when that ends.

namespace game {

/// On a desktop, this button signs in to an account on the game's own server.
class GoogleSignInManager final : public Component {
public:
    Task<> SignIn();
    void SignOut();

private:
    void OnCreate() override;
};

/// A desktop has no such sign-in, so every attempt ends as unsupported.
class AppleSignInManager final : public Component {
public:
    void SignInWithApple() { Start(SignInAfterDelay()); }

private:
    void OnCreate() override;
    Sequence SignInAfterDelay();
};

} // namespace game
