/*
 * Reads a level's settings and checks its scene; previewName and sceneName must be given, the rest
 * may be left out.
 */
#include "game/app/api/level_settings.h"

#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/ui/graphics/sprite.h"

namespace game {

void LevelSettings::Describe(Fields& fields) {
    fields.Required("previewName", previewName);
    fields.Required("sceneName", sceneName);
    fields.Optional("lobbyBg", lobbyBg);
    fields.Optional("previewImg", previewImg);
    fields.Optional("buildSystemLevelConfig", buildSystemLevelConfig);
    fields.Optional("outsideBlueAreaPP", outsideBlueAreaPP);
}

void LevelSettings::Validate() const {
    // previewName, though required, is not looked up here.
    RequireAsset<SceneTemplate>(sceneName);
}

} // namespace game
