/*
 * Keeps the player's settings and carries them over to the engine. Init applies the frame limit
 * and the graphics quality, detecting the latter from the device if the profile has not been
 * configured yet, and then subscribes the handlers so that later changes take the same path. A
 * quality level is turned into a preset from the config; its values go partly to the Graphics
 * service and partly into this object, and OnGraphicsUpdate tells listeners when both are done.
 */
#include "game/app/api/settings.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/backend/api/notification_manager.h"
#include "platform/device/system_info.h"
#include "platform/render/display.h"
#include "platform/render/graphics.h"

#include <algorithm>

namespace game {
namespace {

constexpr int k_fpsLimitStep = 30;
/// By `QualityType`.
constexpr std::array<float, 5> k_resolutionScales{1, 1, 1, 1, 1};

// Phones are matched from the start of the model name, so an entry without a comma covers each
// variant of that generation. Tablets and graphics chips are looked for anywhere in the text.
// DetectAndApplyConfig passes "PC" as the model, so for it only the graphics chip can decide.
bool IsUltraCapable(std::string_view model, std::string_view gpu) {
    using Names = std::initializer_list<std::string_view>;
    const auto holdsAny = [](std::string_view text, Names names) {
        return std::ranges::any_of(names, [&](std::string_view name) { return text.find(name) != text.npos; });
    };
    const Names phones{"iPhone16", "iPhone15", "iPhone14,2", "iPhone14,3", "iPhone13,2", "iPhone13,3"};
    return std::ranges::any_of(phones, [&](std::string_view phone) { return model.starts_with(phone); }) ||
           holdsAny(model, {"iPad14", "iPad15", "iPad16"}) ||
           holdsAny(gpu, {"Adreno 750", "Adreno 740", "Adreno 730", "Immortalis"});
}

void OnChangeMsaaPresset(MSAAPresset presset) {
    constexpr std::array samples{0, 2, 4, 8};
    // The clamp keeps the index inside the table: a preset value of 5 gives 8 samples, and a
    // negative one turns into a huge unsigned number and ends up there as well.
    Service<Graphics>().quality.msaaSamples = samples[Clamp<std::size_t>(static_cast<std::size_t>(presset), 0, 3)];
}

void ApplyToEngine(const GraphicsQualityPressetConfig& preset) {
    Graphics& graphics = Service<Graphics>();
    graphics.quality.pixelLights = preset.pixelLightCount;
    graphics.quality.textureReduction = static_cast<int>(preset.texturesQuality);
    graphics.quality.anisotropicFiltering = preset.texturesAnisotropicFiltering;
    graphics.quality.detailReduction = preset.maximumLodLevel;
    graphics.quality.simplerModels = preset.simplerModels;
    // Never below 1, whatever the preset says.
    graphics.quality.batchSquare = std::max(preset.staticBatchSquare, 1.0f);
    graphics.quality.shadows = preset.shadows;
    graphics.quality.shadowDistance = preset.shadowDistance;
    graphics.globals.SetKeyword("STOHASTIC_ON", preset.stohasticTextureSampling);
    OnChangeMsaaPresset(preset.antialiasingMSAA);
}

} // namespace

// The strings are the names in the stored data and need not follow the members: "StreamingActive"
// belongs to streamingActive. A member can be renamed freely, but a changed string no longer finds
// the values saved under the old one.
void Settings::Describe(Fields& fields) {
    fields.Optional("SoundOn", SoundOn);
    fields.Optional("MusicOn", MusicOn);
    fields.Optional("SoundVolume", SoundVolume);
    fields.Optional("MusicVolume", MusicVolume);
    fields.Optional("HipSensitivity", HipSensitivity);
    fields.Optional("DownSightSensitivity", DownSightSensitivity);
    fields.Optional("SniperSensitivity", SniperSensitivity);
    fields.Optional("AdditionalFireButton", AdditionalFireButton);
    fields.Optional("AutoFireWeapons", AutoFireWeapons);
    fields.Optional("AimAssist", AimAssist);
    fields.Optional("DisplayFps", DisplayFps);
    fields.Optional("PushNotifications", PushNotifications);
    fields.Optional("GyroscopeControl", GyroscopeControl);
    fields.Optional("GyroscopeSensitivity", GyroscopeSensitivity);
    fields.Optional("Vibration", Vibration);
    fields.Optional("FpsLimit", FpsLimit);
    fields.Optional("GraphicsQuality", GraphicsQuality);
    fields.Optional("RequiredToUseMsaaPresset", RequiredToUseMsaaPresset);
    fields.Optional("RequiredToUseManualMsaaPresset", RequiredToUseManualMsaaPresset);
    fields.Optional("StreamingActive", streamingActive);
    fields.Optional("FXAAEnabled", fxaaEnabled);
    fields.Optional("UseOptionCustomPlayersCountNeededForGameMode", useOptionCustomPlayersCountNeededForGameMode);
    fields.Optional("ToggleMobileHUD", ToggleMobileHUD);
    fields.Optional("ToggleSprintHold", ToggleSprintHold);
    fields.Optional("ToggleBuildingTypePro", ToggleBuildingTypePro);
    fields.Optional("GamepadCameraSensitivity", GamepadCameraSensitivity);
    fields.Optional("GamepadAimSensitivity", GamepadAimSensitivity);
    fields.Optional("GamepadSniperSensitivity", GamepadSniperSensitivity);
    fields.Optional("GamepadToggleGyroscope", GamepadToggleGyroscope);
    fields.Optional("GamepadToggleGyroscopeOnlyAim", GamepadToggleGyroscopeOnlyAim);
    fields.Optional("GamepadGyroscopeSensitivity", GamepadGyroscopeSensitivity);
    fields.Optional("ToggleGamepadVibration", ToggleGamepadVibration);
    fields.Optional("ToggleGamepadAimAssist", ToggleGamepadAimAssist);
}

void Settings::Init() {
    OnChangeFpsLimit(FpsLimit.Value());
    if (Game::CoreHandle().Session().UserProfile.InitialConfigComplete.Value())
        OnChangeGraphicsQuality(GraphicsQuality.Value());
    else
        DetectAndApplyConfig();
    // With vertical sync on, the refresh rate of the display could hold the game below frameCap.
    // There may be no display at all.
    if (Display* display = FindService<Display>())
        display->SetVerticalSync(false);

    // Subscribed last: the starting values were applied by direct calls above, and an earlier
    // subscription could apply a freshly detected quality twice.
    FpsLimit.OnChangedEvent.Add(this, &Settings::OnChangeFpsLimit);
    GraphicsQuality.OnChangedEvent.Add(this, &Settings::OnChangeGraphicsQuality);
    PushNotifications.OnChangedEvent.Add(this, &Settings::OnChangePushNotifications);
}

// Memory and processor count must both suffice: 16000 MB with 4 processors is still Low. With 5 or
// more processors, 3000 MB gives Low, 3001 to 5000 Medium, and from 5001 the model or graphics
// chip decides between High and Ultra. VeryLow is never detected; it is left to the player or to
// the automatic lowering.
QualityType Settings::DetectQuality(const DeviceDescription& device) {
    constexpr int mediumMegabytes = 3001;
    constexpr int highMegabytes = 5001;
    constexpr int mediumProcessors = 5;
    if (device.memoryMegabytes < mediumMegabytes || device.processorCount < mediumProcessors)
        return QualityType::Low;
    if (device.memoryMegabytes < highMegabytes)
        return QualityType::Medium;
    return IsUltraCapable(device.model, device.gpu) ? QualityType::Ultra : QualityType::High;
}

void Settings::DetectAndApplyConfig() {
    const Display* display = FindService<Display>();
    const DeviceDescription device{SystemMemoryMegabytes(), ProcessorCount(), "PC",
                                   display ? display->GraphicsCardName() : "none"};
    LogInfo("AutoConfig: RAM={}MB, Cores={}, GPU={}, Model={}", device.memoryMegabytes, device.processorCount,
            device.gpu, device.model);
    GraphicsQuality.Set(DetectQuality(device));
    // Called by hand because during Init the handler is not subscribed yet, so Set alone would not
    // reach the engine.
    OnChangeGraphicsQuality(GraphicsQuality.Value());
    // Marks the profile as configured, so that the next Init keeps the stored quality instead of
    // detecting it again.
    Game::CoreHandle().Session().UserProfile.InitialConfigComplete.Set(true);
}

// One above the nominal rate, so that a frame which is a little late still keeps it.
void Settings::OnChangeFpsLimit(FpsLimits limit) {
    // A limit with the value 0 gives a cap of 31, the value 1 gives 61.
    Service<Graphics>().frameCap = (static_cast<int>(limit) + 1) * k_fpsLimitStep + 1;
}

// Without a preset for this level the engine keeps its previous state and listeners are not told.
void Settings::OnChangeGraphicsQuality(QualityType quality) {
    const auto* preset = Game::Config().graphicsQualityConfig->TryGetQualityPressetOfQualityType(quality);
    if (!preset)
        return;
    // An index past the end makes at() throw. As each entry is 1, the factor is 1 for every valid
    // index.
    m_currentResolutionScaleFactor = k_resolutionScales.at(static_cast<std::size_t>(preset->resolutionScale));
    m_dynamicBufferSize = preset->dynamicBufferSize;
    // The preset replaces whatever fxaaEnabled was read from the stored settings.
    fxaaEnabled = preset->fxaaEnabled;
    ApplyToEngine(*preset);
    // Must come last: CameraResolutionScaler reads the new scale factor from within this event.
    OnGraphicsUpdate();
}

// The manual flag is set first, so a listener to the second value already finds it. The engine is
// updated by hand, since Init subscribes no handler to RequiredToUseMsaaPresset.
void Settings::SetMsaaPressetInternal(MSAAPresset presset) {
    RequiredToUseManualMsaaPresset.Set(true);
    RequiredToUseMsaaPresset.Set(presset);
    OnChangeMsaaPresset(presset);
}

// Only switching off has an effect here; switching on again does not bring back what was
// cancelled.
void Settings::OnChangePushNotifications(bool enabled) {
    if (!enabled)
        NotificationManager::Instance().CancelAllNotifications();
}

} // namespace game
