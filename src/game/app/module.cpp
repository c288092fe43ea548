/*
 * Hands the registry this layer's types: settings and translations as assets, and launcher, audio,
 * graphics and localization behaviours as components. RegisterApp holds no state and only passes
 * type lists, so a type added to one of these areas gets its entry here.
 */
#include "game/app/module.h"

#include "game/app/api/game.h"
#include "game/app/api/graphics_quality_config.h"
#include "game/app/api/graphics_warmup.h"
#include "game/app/api/level_settings.h"
#include "game/app/api/localization.h"
#include "game/app/api/sfx_manager.h"
#include "game/app/audio/audio_components.h"
#include "game/app/audio/audio_config.h"
#include "game/app/graphics/automatic_graphics_settings_changer.h"
#include "game/app/graphics/quality_components.h"
#include "game/app/hub/launcher.h"
#include "game/app/localization/localizer.h"

namespace game {

void RegisterApp(Registry& registry) {
    registry.AddAssets<Config, GraphicsQualityConfig, LevelSettings, AudioConfig>();
    registry.AddAssets<DataLocalization, DataTranslation, TranslationTable>();
    registry.AddComponents<GameCoreHandle, Launcher, GraphicsWarmup, SFXManager, PooledAudioSource>();
    registry.AddComponents<ButtonSound, SliderSound, WhileNumberSliderSound>();
    registry.AddComponents<AudioPlayerLoopWithDelay, AudioAmbient, AudioSourceSpaceRestrictor>();
    registry.AddComponents<AutomaticGraphicsSettingsChanger, CameraResolutionScaler, SkinnedMeshQuality>();
    // Localizer, their base, is not listed: its OnLocalize is pure virtual, so it cannot be
    // instantiated.
    registry.AddComponents<LocalizerText, LocalizerTextWithFormat, LocalizerTextWithPfix>();
}

} // namespace game
