/*
 * Pairs the members of a character's sound and settings configs with the names they are described
 * by, and marks which of them may be left out.
 */
#include "game/character/combat/api/character_aiming_config.h"
#include "game/character/combat/api/character_camera_config.h"
#include "game/character/core/api/character_configs.h"
#include "game/character/core/damage/damage_configs.h"
#include "game/character/motion/api/character_animator_config.h"
#include "game/character/motion/api/character_foot_steps_config.h"
#include "game/character/motion/api/character_movement_config.h"
#include "game/character/motion/api/character_skydiving_config.h"

namespace game {

void CharacterSoundsConfig::Describe(Fields& fields) {
    // All the sounds are optional, so whoever plays one must expect an empty entry.
    fields.Optional("damageAudioClips", damageAudioClips);
    fields.Optional("damageZoneAudioClips", damageZoneAudioClips);
    fields.Optional("jumpAudioClips", jumpAudioClips);
    fields.Optional("damageFallingAudioClips", damageFallingAudioClips);
    fields.Optional("activateGliderClip", activateGliderClip);
}

void CharacterSettingsConfig::Describe(Fields& fields) {
    fields.Required("aiming", aiming);
    fields.Required("movement", movement);
    fields.Required("camera", camera);
    // Besides characterSounds this is the only setting that may be missing, so readers of these
    // two have to allow for that.
    fields.Optional("inventory", inventory);
    fields.Required("skydiving", skydiving);
    fields.Optional("characterSounds", characterSounds);
    fields.Required("animator", animator);
    fields.Required("footStepsConfig", footStepsConfig);
    // CharacterDamageListener::Bind uses this one and characterDamageEffect without a null test,
    // so both have to stay required.
    fields.Required("characterBodyPartsDamageMultiplier", characterBodyPartsDamageMultiplier);
    fields.Required("characterDamageEffect", characterDamageEffect);
}

} // namespace game
