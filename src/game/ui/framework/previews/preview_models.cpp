/*
 * Takes a character id to a preview placed in the scene: find the config, load its model, then
 * instantiate it.
 */
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/ui/framework/api/entity_preview.h"

namespace game {

// Null for an empty id or when no library is configured.
const CharacterConfig* TryGetCharacterConfig(std::string_view characterId) {
    if (characterId.empty() || !Game::Config().entityLibary)
        return nullptr;
    return Game::Config().entityLibary->TryGetCharacterConfigById(characterId);
}

const Template* LoadPreviewModel(const CharacterConfig& character, std::string_view requester) {
    const Template* model =
        character.previewModelName.empty() ? nullptr : LoadAsset<Template>(character.previewModelName);
    if (!model)
        LogError("{}: not loaded prefabCharacterPreview for characterID [{}]", requester, character.entityId);
    return model;
}

EntityPreview* PlacePreviewModel(const Template& model, Transform& parent, Vector3 position, Vector3 eulerAngles) {
    GameObject& instance = Instantiate(model, {.parent = &parent});
    // Sets the whole local pose, so the template's own position, rotation and scale do not carry
    // over.
    instance.SetLocalPose(position, Quaternion::Euler(eulerAngles), Vector3::One());
    return instance.Find<EntityPreview>();
}

} // namespace game
