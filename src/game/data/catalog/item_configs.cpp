/*
 * Reads the fields of gadgets, kits, ammunition, ammunition boxes, emotions and stickers, and the
 * default sets of the last two. Each item type first lets its base read the common fields and then
 * adds its own. Emotions and stickers also check the prefix of their id, and the default sets drop
 * entries that are null.
 */
#include "game/data/api/item_configs.h"

#include "game/match/api/weapons_ammunition_config.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/texture.h"

namespace game {

// The base is `SkinnedItemConfig`, as for weapons, because a gadget can have skins.
void SkydiveGadgetConfig::Describe(Fields& fields) {
    SkinnedItemConfig::Describe(fields);
    fields.Optional("gameplayPrefabName", gameplayPrefabName);
    fields.Optional("skydiveGadgetLocomotionAnimId", skydiveGadgetLocomotionAnimId);
    fields.Optional("animationActivationGadgetItemName", animationActivationGadgetItemName);
}

void KitConfig::Describe(Fields& fields) {
    ItemConfig::Describe(fields);
    // Has to be above zero, whereas the duration below may be zero for a kit that works at once.
    fields.Optional("kitPoints", kitPoints, k_positive);
    fields.Optional("durationOfUse", durationOfUse, k_notNegative);
    fields.Optional("useKitAnimName", useKitAnimName);
    fields.Optional("equipPrefabName", equipPrefabName);
    fields.Optional("slotCategory", slotCategory);
}

void AmmoConfig::Describe(Fields& fields) {
    ItemConfig::Describe(fields);
    fields.Optional("damageMultiplier", damageMultiplier, k_positive);
    fields.Optional("forceOfImpuls", forceOfImpuls, k_notNegative);
}

void UniversalBoxAmmoConfig::Describe(Fields& fields) {
    ItemConfig::Describe(fields);
    fields.Optional("ammunitionConfig", ammunitionConfig);
}

// A version for the character's gender wins if there is one. With no such version, or with the
// gender `None`, the shared sound is used, so an emotion needs only one clip to be heard by all.
const AudioClip* EmotionConfig::GetAnimationSound(CharacterGender gender) const {
    if (gender == CharacterGender::Male && animationSoundMaleVersion)
        return animationSoundMaleVersion;
    if (gender == CharacterGender::Female && animationSoundFemaleVersion)
        return animationSoundFemaleVersion;
    return animationSound;
}

void EmotionConfig::Describe(Fields& fields) {
    ItemConfig::Describe(fields);
    // Stands after the base call because that is where `entityId` is read. An emotion without an
    // explicit id is judged by its asset name.
    fields.Check(entityId.starts_with(k_idPrefix), "the id of an emotion starts with \"e_\"");
    fields.Optional("animationClipName", animationClipName);
    fields.Optional("animationSound", animationSound);
    fields.Optional("animationSoundMaleVersion", animationSoundMaleVersion);
    fields.Optional("animationSoundFemaleVersion", animationSoundFemaleVersion);
}

void StickerConfig::Describe(Fields& fields) {
    ItemConfig::Describe(fields);
    // The id must be read first here too, so the base call stays above.
    fields.Check(entityId.starts_with(k_idPrefix), "the id of a sticker starts with \"sticker_\"");
    fields.Optional("stickerTexture", stickerTexture);
}

void DefaultEmotionConfig::Describe(Fields& fields) {
    fields.Required("defaultEmotions", defaultEmotions);
    // The list itself must be present, but its null entries are removed, so its length can be
    // smaller than in the data.
    std::erase(defaultEmotions, nullptr);
}

void DefaultStickerConfig::Describe(Fields& fields) {
    fields.Required("defaultStickers", defaultStickers);
    std::erase(defaultStickers, nullptr);
}

} // namespace game
