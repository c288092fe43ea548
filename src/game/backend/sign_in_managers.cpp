/*
 * Runs sign-in attempts through SignInService and stores a successful result in the session's
 * LoginData, which tells its listeners. The components claim their singleton on creation and
 * destroy their object once the attempt or the sign-out is done.
 */
#include "game/backend/sign_in_managers.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/core/singleton.h"
#include "platform/cloud/stand_ins/sign_in_service.h"

namespace game {

void GoogleSignInManager::OnCreate() {
    ClaimSingleton(*this);
}

Task<> GoogleSignInManager::SignIn() {
    const SignInResult result = co_await Service<SignInService>().SignIn();
    // The object is removed before the result is checked, so success and failure both clean up.
    // From here on the code uses the local result and no members.
    Object().Destroy();
    if (!result.Succeeded()) {
        // Closing the dialog is no fault.
        Log(result.error == "cancelled" ? LogLevel::Info : LogLevel::Error, "Google Sign-In fauled: " + result.error);
        co_return;
    }
    LogInfo("Google Sign-In success: {}", result.userId);
    Game::CoreHandle().Session().LoginData.SetLoginData(LoginPlatform::Google, result.idToken, result.userId);
}

void GoogleSignInManager::SignOut() {
    Game::CoreHandle().Session().LoginData.ResetLoginData();
    Object().Destroy();
}

void AppleSignInManager::OnCreate() {
    ClaimSingleton(*this);
}

Sequence AppleSignInManager::SignInAfterDelay() {
    co_await Seconds(0.1);
    const SignInResult result = co_await Service<SignInService>().SignIn(SignInProvider::Outside);
    Object().Destroy();
    // Dots are taken out of the user id before it is stored, so "12.ab.9" becomes "12ab9". A
    // failed attempt leaves the login data as it was.
    if (result.Succeeded())
        Game::CoreHandle().Session().LoginData.SetLoginData(LoginPlatform::Apple, result.idToken,
                                                            ReplaceAll(result.userId, ".", ""));
}

} // namespace game
