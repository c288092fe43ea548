/*
 * Holds the player's options as observable values that start from defaults, so that a reader such
 * as the audio manager can follow a change through `OnChangedEvent` instead of polling. The object
 * is a member of `Session` and so part of what is kept on the device between runs. Private
 * handlers take the new value of the frame limit, the graphics quality and the push notifications.
 */
#pragma once

#include "game/app/api/graphics_quality_config.h"
#include "game/core/values/observable_value.h"

namespace game {

// The enumerators count from 0, so the value of `_60` is 1 and not 60; a cast does not give the
// frame rate.
enum class FpsLimits { _30, _60, _90, _120 };

/// What the first run's choice of quality goes by.
struct DeviceDescription {
    int memoryMegabytes = 0;
    int processorCount = 0;
    std::string model;
    std::string gpu;
};

/// The player's options. Those that drive the engine are applied here; the others are followed by their readers.
class Settings : public Tracked {
public:
    // The switch and the volume are separate, so muting keeps the chosen volume: the audio manager
    // takes 0 while the switch is off and reads the stored share again when it is back on.
    ObservableValue<bool> SoundOn{true};
    ObservableValue<bool> MusicOn{true};
    ObservableValue<float> SoundVolume{1.0f};
    ObservableValue<float> MusicVolume{0.4f};

    ObservableValue<float> HipSensitivity{0.65f};
    ObservableValue<float> DownSightSensitivity{0.55f};
    ObservableValue<float> SniperSensitivity{0.45f};

    ObservableValue<bool> AdditionalFireButton{false};
    ObservableValue<bool> AutoFireWeapons{false};
    ObservableValue<bool> AimAssist{true};
    ObservableValue<bool> DisplayFps{true};
    ObservableValue<bool> PushNotifications{true};
    ObservableValue<bool> GyroscopeControl{false};
    ObservableValue<float> GyroscopeSensitivity{0.333f};
    ObservableValue<bool> Vibration{true};

    ObservableValue<FpsLimits> FpsLimit{FpsLimits::_60};
    ObservableValue<QualityType> GraphicsQuality{QualityType::Medium};
    ObservableValue<MSAAPresset> RequiredToUseMsaaPresset{MSAAPresset::Off};
    ObservableValue<bool> RequiredToUseManualMsaaPresset{true};
    // These three are plain flags without an event, so a reader has to look at them when it needs
    // them.
    bool streamingActive = false;
    bool fxaaEnabled = false;
    bool useOptionCustomPlayersCountNeededForGameMode = false;

    ObservableValue<bool> ToggleMobileHUD{true};
    ObservableValue<bool> ToggleSprintHold{false};
    ObservableValue<bool> ToggleBuildingTypePro{false};
    ObservableValue<float> GamepadCameraSensitivity{0.65f};
    ObservableValue<float> GamepadAimSensitivity{0.55f};
    ObservableValue<float> GamepadSniperSensitivity{0.45f};
    ObservableValue<bool> GamepadToggleGyroscope{false};
    ObservableValue<bool> GamepadToggleGyroscopeOnlyAim{true};
    ObservableValue<float> GamepadGyroscopeSensitivity{0.333f};
    ObservableValue<bool> ToggleGamepadVibration{true};
    ObservableValue<bool> ToggleGamepadAimAssist{true};

    /// Raised once a quality preset has been applied.
    Event<> OnGraphicsUpdate;

    void Init();
    /// Lowers the imposed multisampling level, for the automatic downgrade.
    void SetMsaaPressetInternal(MSAAPresset presset);

    float DynamicBufferSize() const { return m_dynamicBufferSize; }
    float CurrentResolutionScaleFactor() const { return m_currentResolutionScaleFactor; }

    static QualityType DetectQuality(const DeviceDescription& device);

    void Describe(Fields& fields);

private:
    void DetectAndApplyConfig();
    void OnChangeFpsLimit(FpsLimits limit);
    void OnChangeGraphicsQuality(QualityType quality);
    void OnChangePushNotifications(bool enabled);

    // Zero until a member function sets them; from outside they can only be read.
    float m_dynamicBufferSize = 0;
    float m_currentResolutionScaleFactor = 0;
};

} // namespace game
