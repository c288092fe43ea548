/*
 * Hands the asset and component types of character motion to the registry it is given. A type goes
 * through `AddAssets` if it is configuration data and through `AddComponents` if it lives on an
 * object, so a new one has to be added under the matching call.
 */
#include "game/character/motion/module.h"

#include "game/character/motion/animation/animation_events_receiver.h"
#include "game/character/motion/animation/character_animator.h"
#include "game/character/motion/animation/override_transforms_from_to.h"
#include "game/character/motion/api/gamepad_configs.h"
#include "game/character/motion/body/foot_ik.h"
#include "game/character/motion/body/retargeting.h"
#include "game/character/motion/footsteps/foot_steps.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/character/motion/input/character_input_gamepad.h"
#include "game/character/motion/input/character_input_manager.h"
#include "game/character/motion/input/character_input_mobile.h"
#include "game/character/motion/input/character_input_standalone.h"
#include "game/character/motion/input/touch/mobile_input_ui.h"
#include "game/character/motion/skydiving/character_skydiving.h"

namespace game {

void RegisterCharacterMotion(Registry& registry) {
    registry.AddAssets<CharacterMovementConfig, CharacterSkydivingConfig, InputManagerConfig>();
    registry.AddAssets<CharacterAnimatorConfig, OverrideAnimatorConfig>();
    registry.AddComponents<CharacterAnimator, OverrideAnimatorController, AnimationEventsReceiver,
                           OverrideTransformsFromTo>();
    registry.AddAssets<GamepadConfigs, KeyBindConfig, PlayerActionConfig>();
    registry.AddComponents<CharacterMovement, CharacterInputManager, CharacterSkydiving>();
    // The interchangeable sources of input. `CharacterBotInput` and `CharacterInputDummy` have no
    // include named after them; they arrive through the headers above.
    registry.AddComponents<CharacterInputStandalone, CharacterInputMobile, CharacterInputGamepad, CharacterBotInput,
                           CharacterInputDummy>();
    // `MobileInputUI` refers to the other two in its fields, so the three belong together.
    registry.AddComponents<ButtonVirtual, Touchfield, MobileInputUI>();
    registry.AddAssets<CharacterFootStepsConfig>();
    registry.AddComponents<CharacterFootStepsListener, CharacterFootStepDetector, FootStepsManager>();
    // The spelling is that of the type itself.
    registry.AddAssets<RetargetingPresset>();
    registry.AddComponents<DifferentBonesFromTo, RetargetCharacterAnimation, FootIK>();
}

} // namespace game
