/*
 * Builds the game's long-lived services in stages and owns them for as long as the hub's object
 * lives across scenes. The launcher drives the stages in order: OnStartLauncher, InitializeStore,
 * OnLoadUserProfileData, then the connection, the game processor and the utilities. Later stages
 * use what earlier ones provided, so moving a call can make it ask for a service that is not there
 * yet. The session is saved on suspend and on quit.
 */
#include "game/app/api/game_core_handle.h"

#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "game/app/api/session.h"
#include "game/app/audio/audio_manager.h"
#include "game/backend/api/backend_provider.h"
#include "game/backend/review_module.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/core/haptics/haptic.h"
#include "game/core/pools/pooled_buffers.h"
#include "game/core/time/ntp_date_time.h"
#include "game/core/time/time_provider.h"
#include "game/data/api/game_actions_listener.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/runner/game_processor.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/leagues_system.h"
#include "game/meta/module.h"
#include "game/meta/store/ads_module.h"
#include "game/meta/store/store.h"
#include "game/multiplayer/connection/connection_controller.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/layout/hud_manager.h"
#include "platform/base/type_name.h"
#include "platform/scene/scenes.h"

namespace game {

void GameCoreHandle::Describe(Fields& fields) {
    fields.Required("audioListener", m_audioListener);
    fields.Required("audioSourceForWarmup", m_audioSourceForWarmup);
}

void GameCoreHandle::OnCreate() {
    Game::SetGameCoreHandle(*this);
    // The launcher's scene is unloaded once the lobby is up, and the services provided here have
    // to outlive it.
    Scenes::KeepAcrossScenes(Object());
}

void GameCoreHandle::OnStartLauncher() {
    // The loop comes first because its events are subscribed to further down.
    Provide<game::Loop>().Initialize(Object());
    NTPDateTime::CreateStaticInstance();
    Provide<ITimeProvider, game::NtpTimeProvider>();
    Provide<IGameActionsListener, game::GameActionsListener>();

    // The loaded session must be in place before its settings and profile are initialised below.
    Adopt<game::Session>(GameData::LoadSession());
    Loop().SuspendEvent.Add(this, &GameCoreHandle::OnSuspendApplication);
    // A quit without the focus raises no suspend, and would lose whatever has changed since the focus went.
    Loop().QuitEvent.Add(this, &GameCoreHandle::OnSuspendApplication);
    Session().Settings.Init();
    Session().UserProfile.Init();
    Provide<game::HUDManager>();

    Provide<game::BackendProvider>();
    Provide<IAudioManager, game::AudioManager>();
    Provide<IAdsModule, AdsModule>().Initialize();
    Provide<IGoogleReviewModule, GoogleReviewModule>();
    Provide<game::GameplayData>();
    Provide<game::Haptic>();
}

Task<> GameCoreHandle::InitializeStore() {
    // Makes a repeated call harmless: a store that is already there is neither replaced nor
    // initialised again.
    if (!Has<IStore>())
        co_await Provide<IStore, game::Store>().AsyncInitialize();
}

void GameCoreHandle::OnLoadUserProfileData() {
    CreateMetaServices(*this);
    Provide<game::GamepadSystem>();
    Session().UserProfile.OnLoadCompleted();
}

void GameCoreHandle::InitializeConnection() {
    Provide<IConnectionController, ConnectionController>().Initialize(Object());
}

void GameCoreHandle::InitializeGameProcessor() {
    Provide<IGameProcessor, game::GameProcessor>();
    LeaguesSystem().Initialize();
}

void GameCoreHandle::InitializeUtils() {
    Provide<game::PooledBuffers>();
    // Set at the end of the last of the three stages that the launcher runs in a row, after the
    // connection and the game processor.
    m_isFullInitialized = true;
}

bool GameCoreHandle::SetUIManager(IUIManager& manager) {
    // The first manager wins. A later one gets false and has to deal with being turned away
    // itself.
    if (m_ui)
        return false;
    m_ui = &manager;
    return true;
}

Transform& GameCoreHandle::AudioListenerTransform() const {
    return m_audioListener->Object();
}

void GameCoreHandle::EnableMuteAudio(bool enable) {
    Service<AudioMixer>().isMuted = enable;
}

void GameCoreHandle::OnATTCompletedLauncher(bool trackingEnabled) {
    Ads().idfaTrackingEnabled = trackingEnabled;
    Ads().Initialize();
}

void GameCoreHandle::OnSuspendApplication() {
    // Serves both the suspend and the quit event, so one shutdown may save twice.
    RunLogged("GameCoreHandle:OnSuspendApplication", [this] { GameData::SaveSession(Session()); });
}

void GameCoreHandle::ThrowNotMade(const std::type_info& type) {
    throw std::logic_error("The hub has not made its " + TypeName(type) + " yet");
}

} // namespace game
