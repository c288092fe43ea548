/*
 * Takes the program from its first scene to the lobby, showing progress on a bar. StartUp runs the
 * network part in order: connection, backend, ban, version, profile and store. If none of these
 * ends it, StartLoading makes the remaining services, loads the lobby scene, warms up the shaders
 * and calls EnterLobby. Failures of the two backend stages are reported and passed over, so what
 * the session remembers from earlier runs still counts. A ban or an unsupported version ends
 * StartUp early with its dialog left open.
 */
#include "game/app/hub/launcher.h"

#include "game/app/api/application_state_context.h"
#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "game/app/api/session.h"
#include "game/backend/api/backend_provider.h"
#include "game/backend/api/notification_manager.h"
#include "game/backend/review_module.h"
#include "game/core/network/internet_checker.h"
#include "game/core/time/ntp_date_time.h"
#include "platform/device/launch_settings.h"
#include "platform/device/system_info.h"
#include "platform/input/desktop.h"
#include "platform/render/display.h"
#include "platform/scene/scenes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

/// Where the bar stands after each step.
namespace Progress {
// The values rise in the order in which the steps reach them, so the bar never runs backwards. A
// stage that fails halfway just makes it jump to the next value.
constexpr float k_started = 0.1f;
constexpr float k_online = 0.3f;
constexpr float k_banChecked = 0.35f;
constexpr float k_profileCreated = 0.375f;
constexpr float k_accountKnown = 0.45f;
constexpr float k_profileLoaded = 0.5f;
constexpr float k_lobbyLoaded = 0.8f;
} // namespace Progress

// A smaller slice keeps each frame shorter but adds pauses: ten pauses between slices already cost
// 1.5 seconds.
constexpr int k_shadersPerSlice = 10;
constexpr double k_pauseBeforeShaders = 0.1;
constexpr double k_pauseBetweenSlices = 0.15;
constexpr double k_pauseBeforePermission = 0.2;

/// The start-up goes on after a failure of the backend, with what the device knows.
Task<> ReportingErrors(Task<> steps) {
    try {
        // The task is taken by value, so it lives in this coroutine's frame for as long as it is
        // awaited.
        co_await steps;
    } catch (const TaskDropped&) {
        // Passed on, since a dropped start-up has to end here and not carry on with the next step.
        throw;
    } catch (const std::exception& error) {
        Service<Telemetry>().ReportError(fmt::format("Launcher:Start: backend operations: {}", error.what()));
    }
}

void OpenStorePageAndQuit() {
    // Without a link in the launch settings nothing is opened, but the program still quits.
    if (const auto link = Service<LaunchSettings>().Get<std::string>("storePage"); !link.empty())
        Service<Desktop>().OpenLink(link);
    World::Get().RequestQuit();
}

/// A new set of offers starts its count of launches over.
void CheckLaunchOffersStatus(Session& session) {
    const Node& offers = session.RemoteConfig().launchOffers;
    if (offers.IsNull())
        return;
    UserProfile& profile = session.UserProfile;
    // A missing or non-text version counts as the empty string, so it too is compared and stored
    // like any other.
    const std::string version = offers["offersVersion"].IsText() ? offers["offersVersion"].AsText() : "";
    // With "7" stored and "8" in the remote configuration, "8" is saved and the count restarts at
    // 0. With "8" already stored the count is kept.
    if (profile.OffersVersion.Value() != version) {
        profile.OffersVersion.Set(version);
        profile.LaunchCounterOffers.Set(0);
    }
    profile.CheckedOffers.Set(false);
}

Sequence CheckNotificationPermission() {
    co_await Seconds(k_pauseBeforePermission);
    co_await NotificationManager::Instance().RequestPermission();
}

} // namespace

void Launcher::Describe(Fields& fields) {
    fields.Required("ui", m_ui);
    fields.Required("imgProgressBar", m_imgProgressBar);
    fields.Required("goNoInternetConnectionDialog", m_goNoInternetConnectionDialog);
    fields.Required("goBannedDialog", m_goBannedDialog);
    fields.Required("goUpdateDialog", m_goUpdateDialog);
    fields.Required("btnUpdate", m_btnUpdate);
}

void Launcher::OnCreate() {
    Game::Config().Init();
    m_btnUpdate->OnClickEvent.Add(this, [] { OpenStorePageAndQuit(); });
}

Task<> Launcher::StartUp() {
    UpdateProgressBar(Progress::k_started);
    Game::CoreHandle().OnStartLauncher();
    co_await WaitForInternet();
    // The instance was made in OnStartLauncher, but the sync needs the network, so it waits until
    // a connection is confirmed.
    NTPDateTime::Instance().LaunchSyncTime();
    UpdateProgressBar(Progress::k_online);

    co_await ReportingErrors(InitializeBackend());
    // Reads the remembered ban, so a device banned in an earlier run is stopped even if the
    // backend failed just now.
    if (StopIfBanned())
        co_return;
    UpdateProgressBar(Progress::k_banChecked);

    RemoteConfigModule& remote = Game::CoreHandle().BackendProvider().RemoteConfig();
    co_await remote.AsyncFetchData();
    if (!remote.ActualGameVersions().CheckCurrentVersion()) {
        m_goUpdateDialog->SetActive(true);
        co_return;
    }

    co_await ReportingErrors(InitializeProfile());
    co_await Game::CoreHandle().InitializeStore();
    // Asked again because the profile stage has run since the first check and may have changed the
    // flag.
    if (StopIfBanned())
        co_return;
    UpdateProgressBar(Progress::k_profileLoaded);
    // Builds the meta services, which must come after the profile stage and before StartLoading,
    // whose game processor stage initialises the leagues.
    Game::CoreHandle().OnLoadUserProfileData();
    Start(StartLoading());
}

Task<> Launcher::WaitForInternet() {
    // There is no limit on the tries. After a failed check the dialog is up, and the next check
    // starts one frame later.
    while (!co_await InternetChecker::Instance().CheckInternetConnectionAsync()) {
        m_goNoInternetConnectionDialog->SetActive(true);
        co_await NextFrame();
    }
    m_goNoInternetConnectionDialog->SetActive(false);
}

Task<> Launcher::InitializeBackend() {
    co_await Game::CoreHandle().BackendProvider().AsyncInitialize();
    // If the provider fails to initialise, this is never reached and the ban from the last
    // answered read stays in force.
    co_await CheckMyDeviceIdIsBannedAsync();
}

/// Only a read that is answered changes the remembered ban.
Task<> Launcher::CheckMyDeviceIdIsBannedAsync() {
    BackendProvider& backend = Game::CoreHandle().BackendProvider();
    Session& session = Game::CoreHandle().Session();
    const bool isBanned = co_await backend.AsyncCheckMyDeviceIdIsBanned();
    // Stored before the second request, so a failure there cannot lose the answer.
    session.UserProfile.LastStateBanned.Set(isBanned);
    if (isBanned && session.LoginData.IsSignedIn())
        co_await backend.AsyncEnableBannedDeviceId(DeviceId(), true);
}

Task<> Launcher::InitializeProfile() {
    BackendProvider& backend = Game::CoreHandle().BackendProvider();
    UserProfile& profile = Game::CoreHandle().Session().UserProfile;
    // Comes before any request, so a profile exists on the device even when the account calls
    // below fail.
    profile.TryCreateLocallyUserProfileIfNeed();
    UpdateProgressBar(Progress::k_profileCreated);

    const AccountStatus status = co_await backend.AsyncInitializeAccountId();
    UpdateProgressBar(Progress::k_accountKnown);
    if (status == AccountStatus::New)
        profile.tutorialNeed = true;
    co_await backend.InitializeUserProfile(status);
}

Sequence Launcher::StartLoading() {
    GameCoreHandle& hub = Game::CoreHandle();
    hub.InitializeConnection();
    hub.InitializeGameProcessor();
    hub.InitializeUtils();
    co_await LoadLobby();
    if (!hub.Session().UserProfile.tutorialNeed) {
        hub.AudioManager().PlayMusicCrossFade(Audio::Music::MainMenu);
        hub.AudioManager().EnableMusicAudioMixerSfxEffects(true);
    }
    co_await ShadersCompilationProcess();
    EnterLobby();
}

Sequence Launcher::LoadLobby() {
    const SceneOperation load = Service<Scenes>().Load(Game::Config().lobbyScene);
    // Maps the load onto the bar's stretch from 0.5 to 0.8, so a scene that is half loaded shows
    // 0.65.
    for (; !load.IsDone(); co_await NextFrame())
        UpdateProgressBar(Lerp(Progress::k_profileLoaded, Progress::k_lobbyLoaded, load.Progress()));
    load.task.Result();
}

Sequence Launcher::ShadersCompilationProcess() {
    Display* display = FindService<Display>();
    if (!display)
        co_return;
    co_await Seconds(k_pauseBeforeShaders);
    // The pause after each slice lets frames be drawn, so the bar moves from 0.8 towards 1 while
    // the work goes on.
    while (!display->WarmUpShaders(k_shadersPerSlice)) {
        co_await Seconds(k_pauseBetweenSlices);
        UpdateProgressBar(Lerp(Progress::k_lobbyLoaded, 1, display->WarmUpProgress()));
    }
}

void Launcher::EnterLobby() {
    Service<Scenes>().Unload(Game::Config().launcherScene);
    Service<Scenes>().SetActive(Game::Config().lobbyScene);
    Game::State().TransitionToLobby();

    GameCoreHandle& hub = Game::CoreHandle();
    UserProfile& profile = hub.Session().UserProfile;
    // Runs before the profile's own launch counter is raised; the counter it may reset is a
    // separate one for offers.
    CheckLaunchOffersStatus(hub.Session());
    profile.LaunchCounter.Set(profile.LaunchCounter.Value() + 1);
    profile.TrySendLatestMatchDefeatResultData();
    hub.ReviewModule().CheckReviewAndShowDialogIfNeeded();
    // Started on the hub's loop because the launcher's scene is being unloaded, while the hub is
    // kept across scenes.
    hub.Loop().StartCoroutine(CheckNotificationPermission());
    m_ui->SetAlpha(0);
}

bool Launcher::StopIfBanned() {
    // Also hides the dialog when no ban is known, so the result is simply the flag that was just
    // applied.
    m_goBannedDialog->SetActive(Game::CoreHandle().Session().UserProfile.LastStateBanned.Value());
    return m_goBannedDialog->IsActiveSelf();
}

void Launcher::UpdateProgressBar(float progress) {
    m_imgProgressBar->SetFillAmount(progress);
}

} // namespace game
