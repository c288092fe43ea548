/*
 * Names the glider speeds, turning, gravity and ground check of skydiving to the Fields visitor,
 * each marked optional, so none has to be given; a key renamed here no longer matches data written
 * under the old name.
 */
#include "game/character/motion/api/character_skydiving_config.h"

namespace game {

void CharacterSkydivingConfig::Describe(Fields& fields) {
    fields.Optional("speedGliderForward", speedGliderForward);
    fields.Optional("speedGliderBackward", speedGliderBackward);
    fields.Optional("speedGliderHorizontal", speedGliderHorizontal);
    fields.Optional("speedChangeRate", speedChangeRate);
    fields.Optional("rotationSpeedY", rotationSpeedY);
    fields.Optional("rotationSmoothingY", rotationSmoothingY);
    fields.Optional("gravity", gravity);
    fields.Optional("groundCheckOffset", groundCheckOffset);
    fields.Optional("groundCheckRadius", groundCheckRadius);
    fields.Optional("groundLayers", groundLayers);
}

} // namespace game
