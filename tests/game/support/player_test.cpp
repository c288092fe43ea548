/*
 * Plays the part of a person at a device: starting it, signing in, entering a match. `Play` comes
 * first, since it creates the hub and the scripted dialogs that `SignIn` relies on.
 */
#include "game/support/player_test.h"

#include "game/backend/api/backend_provider.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/game_processor.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/cloud/stand_ins/sign_in_service.h"

namespace game {

void PlayerTest::Play(std::string_view device) {
    RestartAs(device);
    Game::Config().Init();
    GameCoreHandle& hub = MakeBareHub();
    hub.OnStartLauncher();
    auto dialogs = std::make_unique<ScriptedPresenter>();
    // The service owns the presenter; this pointer is replaced on each start.
    m_dialogs = dialogs.get();
    Service<CloudDialogs>().presenter = std::move(dialogs);

    // A local profile must exist before the account is looked up, so that the start can go on when
    // the server fails.
    Profile().TryCreateLocallyUserProfileIfNeed();
    BackendProvider& backend = hub.BackendProvider();
    const AccountStatus status = Await(backend.AsyncInitializeAccountId(), 30);
    try {
        Await(backend.InitializeUserProfile(status), 30);
    } catch (const CloudError&) {
        // The launcher goes on too, with what the device knows.
    }
    Await(hub.InitializeStore());
    hub.OnLoadUserProfileData();
    Settle();
}

void PlayerTest::PlayMatch(const std::string& modeId) {
    if (!Game::HasCoreHandle())
        LaunchToLobby();
    RunSeconds(1);
    Profile().SelectedGameModeId.Set(modeId);
    UI().Show<IMatchMakingScreen>(true);
    const auto isOn = [] {
        const IGameMode* mode = Hub().GameProcessor().CurrentGameMode();
        return mode && mode->State() == EGameModeState::Processing;
    };
    if (!RunUntil(isOn, 60))
        throw std::runtime_error("the match did not begin");
}

void PlayerTest::SignIn(const std::string& account) {
    // `insert` reports true on the first use of a name, so the form asks for a new account once
    // and for an existing one afterwards.
    m_dialogs->signInForms = {{account, "a long password", m_accounts.insert(account).second}};
    const SignInResult result = Await(Service<SignInService>().SignIn());
    ASSERT_TRUE(result.Succeeded()) << result.error;
    Hub().Session().LoginData.SetLoginData(LoginPlatform::Google, result.idToken, result.userId);
    RunSeconds(0.5);
}

void PlayerTest::Pass(Ticks duration) {
    // One long frame moves the clock by the whole duration; short frames then let its effects
    // arrive.
    RunFrame(ToSeconds(duration));
    Settle();
}

} // namespace game
