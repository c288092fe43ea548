#pragma once

#include "game/core/maths/gradient_noise_generator.h"
#include "game/core/prelude.h"

namespace platform {
class AudioListener;
class AudioSource;
} // namespace platform

namespace game {

class BackendProvider;
class CardsSystem;
class DailyRewardSystem;
class GamepadSystem;
class GameplayData;
class HUDManager;
class Haptic;
class IAdsModule;
class IAudioManager;
class ICharacterGacha;
class IConnectionController;
class IDailyTasksSystem;
class IFreeChestsSystem;
class IFriendsSystem;
class IGameActionsListener;
class IGameProcessor;
class IGoogleReviewModule;
class ILeaguesSystem;
class ILuckyWheelManager;
class IMonetizationManager;
class IStore;
class ITimeProvider;
class IUIManager;
class Loop;
class OffersSystem;
class PooledBuffers;
class Session;

/// The owner of every long-lived service. The launcher has it make them in batches, in the order of the accessors here;
/// an accessor throws before its service is made, and `Has` tells.
class GameCoreHandle final : public Component {
public:
    game::Loop& Loop() const { return Get<game::Loop>(); }
    ITimeProvider& NtpTimeProvider() const { return Get<ITimeProvider>(); }
    IGameActionsListener& GameActionsListener() const { return Get<IGameActionsListener>(); }
    game::Session& Session() const { return Get<game::Session>(); }
    game::HUDManager& HUDManager() const { return Get<game::HUDManager>(); }
    game::BackendProvider& BackendProvider() const { return Get<game::BackendProvider>(); }
    IAudioManager& AudioManager() const { return Get<IAudioManager>(); }
    IAdsModule& Ads() const { return Get<IAdsModule>(); }
    IGoogleReviewModule& ReviewModule() const { return Get<IGoogleReviewModule>(); }
    IConnectionController& Connection() const { return Get<IConnectionController>(); }
    game::GameplayData& GameplayData() const { return Get<game::GameplayData>(); }
    game::Haptic& Haptic() const { return Get<game::Haptic>(); }

    IStore& Store() const { return Get<IStore>(); }
    ILeaguesSystem& LeaguesSystem() const { return Get<ILeaguesSystem>(); }
    IDailyTasksSystem& DailyTasksSystem() const { return Get<IDailyTasksSystem>(); }
    game::DailyRewardSystem& DailyRewardSystem() const { return Get<game::DailyRewardSystem>(); }
    ICharacterGacha& CharacterGacha() const { return Get<ICharacterGacha>(); }
    ILuckyWheelManager& LuckyWheel() const { return Get<ILuckyWheelManager>(); }
    IFriendsSystem& FriendsSystem() const { return Get<IFriendsSystem>(); }
    IMonetizationManager& MonetizationManager() const { return Get<IMonetizationManager>(); }
    game::GamepadSystem& GamepadSystem() const { return Get<game::GamepadSystem>(); }
    game::CardsSystem& CardsSystem() const { return Get<game::CardsSystem>(); }
    IFreeChestsSystem& FreeChestsSystem() const { return Get<IFreeChestsSystem>(); }
    game::OffersSystem& OffersSystem() const { return Get<game::OffersSystem>(); }

    IGameProcessor& GameProcessor() const { return Get<IGameProcessor>(); }
    game::PooledBuffers& PooledBuffers() const { return Get<game::PooledBuffers>(); }

    /// The UI manager registers itself from the lobby scene; only the first is accepted.
    bool SetUIManager(IUIManager& manager);
    bool HasUI() const { return m_ui != nullptr; }
    IUIManager& UI() const { return *m_ui; }

    platform::AudioListener& AudioListener() const { return *m_audioListener; }
    AudioSource& AudioSourceForWarmup() const { return *m_audioSourceForWarmup; }
    Transform& AudioListenerTransform() const;
    const GradientNoiseGenerator& ShakeNoise() const { return k_shakeNoise; }
    const GradientNoiseGenerator& SprintShakeNoise() const { return k_sprintShakeNoise; }
    bool IsFullInitialized() const { return m_isFullInitialized; }

    /// `T` is the type that the service's accessor answers.
    template <typename T>
    bool Has() const {
        return m_services.Find<T>() != nullptr;
    }

    /// The service answered for `T`, or null before it is made: one look-up where `Has` and an accessor take two.
    template <typename T>
    T* Find() const {
        return m_services.Find<T>();
    }

    /// Makes `Service` the hub's `T`, in place of any that it has. Tests put in their doubles this way.
    template <typename T, typename Service = T, typename... Args>
    Service& Provide(Args&&... arguments) {
        return Adopt<T>(std::make_unique<Service>(std::forward<Args>(arguments)...));
    }

    template <typename T, typename Service>
    Service& Adopt(std::unique_ptr<Service> service) {
        m_services.Remove<T>();
        return static_cast<Service&>(m_services.Install(std::unique_ptr<T>(std::move(service))));
    }

    void OnStartLauncher();
    Task<> InitializeStore();
    void OnLoadUserProfileData();
    void InitializeConnection();
    void InitializeGameProcessor();
    void InitializeUtils();

    void EnableMuteAudio(bool enable);
    void OnATTCompletedLauncher(bool trackingEnabled);

    void Describe(Fields& fields) override;

private:
    template <typename T>
    T& Get() const {
        T* service = m_services.Find<T>();
        if (!service)
            ThrowNotMade(typeid(T*));
        return *service;
    }

    [[noreturn]] static void ThrowNotMade(const std::type_info& type);

    void OnCreate() override;
    void OnSuspendApplication();

    Ref<platform::AudioListener> m_audioListener;
    Ref<AudioSource> m_audioSourceForWarmup;
    Ref<IUIManager> m_ui;
    bool m_isFullInitialized = false;
    Services m_services;
};

} // namespace game
