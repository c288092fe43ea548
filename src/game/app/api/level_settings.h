#pragma once

#include "game/core/prelude.h"

namespace platform {
class Sprite;
class Texture;
class ScreenEffectPreset;
} // namespace platform

namespace game {

/// One playable level.
struct LevelSettings final : DataAsset {
    std::string previewName;
    std::string sceneName;
    const Texture* lobbyBg = nullptr;
    const Sprite* previewImg = nullptr;
    /// The building grid.
    const DataAsset* buildSystemLevelConfig = nullptr;
    /// The look of the screen outside the safe zone.
    const ScreenEffectPreset* outsideBlueAreaPP = nullptr;

    void Describe(Fields& fields) override;
    void Validate() const override;
};

using ILevelSettings = const LevelSettings;

} // namespace game
