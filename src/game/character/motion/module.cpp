#include "game/character/motion/module.h"

#include "game/character/motion/animation/animation_events_receiver.h"
#include "game/character/motion/animation/character_animator.h"
#include "game/character/motion/animation/override_transforms_from_to.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/character/motion/input/character_input_manager.h"
#include "game/character/motion/skydiving/character_skydiving.h"

namespace game {

void RegisterCharacterMotion(Registry& registry) {
    registry.AddAssets<CharacterMovementConfig, CharacterSkydivingConfig, CharacterAnimatorConfig,
                       OverrideAnimatorConfig>();
    registry.AddComponents<CharacterMovement, CharacterInputManager, CharacterSkydiving, CharacterAnimator,
                           OverrideAnimatorController, AnimationEventsReceiver, OverrideTransformsFromTo>();
}

} // namespace game
