/*
 * Declares the contract between a character and its animation: the names shared with the animator
 * controllers, and the interface through which the character drives them. `Bind` ties an
 * implementation to one character and its config. From then on state flows in through the two
 * late-step calls, while single actions such as a shot, a reload or a kit arrive through calls of
 * their own.
 */
#pragma once

#include "game/character/motion/api/animation_events.h"
#include "game/character/motion/api/character_animator_config.h"
#include "game/character/motion/api/override_animator_controller.h"
#include "game/data/api/weapon_config.h"

namespace platform {
// The interface uses this type only by reference, so the declaration is enough here; code that
// calls into an animator must include its full header.
class Animator;
}

namespace game {

class ICharacterHandler;
struct KitUsingData;

/// The fixed names of the parameters and states that a character's animator controllers must use.
struct CharacterAnimatorConstants {
    // A plain string, while the rest are `AnimatorId` constants made from their names. The
    // compiler can't compare any of these texts with the controllers, so a rename has to be made
    // on both sides.
    static constexpr const char* BuildingStartAnim = "building_start";
    static constexpr AnimatorId BuilderStartAnimHash = "builder_start";
    // An ordinary name that happens to be spelled "null", not an empty id; "none" below is
    // likewise a name of its own.
    static constexpr AnimatorId NullAnimHash = "null";
    static constexpr AnimatorId NoneAnimHash = "none";
    static constexpr AnimatorId LoopID = "loop";
    static constexpr AnimatorId VelocityID = "velocity";
    static constexpr AnimatorId InputXPropertyID = "inputX";
    static constexpr AnimatorId InputYPropertyID = "inputY";
    static constexpr AnimatorId PrevInputXPropertyID = "prevInputX";
    static constexpr AnimatorId PrevInputYPropertyID = "prevInputY";
    static constexpr AnimatorId SkydivePropertyID = "skydive";
    static constexpr AnimatorId DivePropertyID = "dive";
    static constexpr AnimatorId GliderPropertyID = "glider";
    static constexpr AnimatorId GliderControlReadyPropertyID = "gliderControlReady";
    static constexpr AnimatorId SkydiveGadgetLocomotionPropertyID = "skydiveGadgetLocomotion";
    static constexpr AnimatorId GroundPropertyID = "ground";
    static constexpr AnimatorId JumpPropertyID = "jump";
    static constexpr AnimatorId CancelJumpPropertyID = "cancelJump";
    static constexpr AnimatorId AimYPropertyID = "aimY";
    static constexpr AnimatorId BodyPosePropertyID = "bodyPose";
    static constexpr AnimatorId WeaponLocomotionPropertyID = "weaponLocomotion";
    static constexpr AnimatorId WeaponLocomotionAdditivePropertyID = "weaponLocomotionAdditive";
    static constexpr AnimatorId AimOffsetIdPropertyID = "aimOffsetId";
    static constexpr AnimatorId WeaponPosePropertyID = "weaponPose";
    // Stopping has a separate parameter for each of the four directions, not one that holds a
    // direction.
    static constexpr AnimatorId StopForwardDirMovePropertyID = "stopForwardDirMove";
    static constexpr AnimatorId StopBackwardDirMovePropertyID = "stopBackwardDirMove";
    static constexpr AnimatorId StopRightDirMovePropertyID = "stopRightDirMove";
    static constexpr AnimatorId StopLeftDirMovePropertyID = "stopLeftDirMove";
    static constexpr AnimatorId JogSpeedMultiplierPropertyID = "jogSpeedMultiplier";
    static constexpr AnimatorId SprintWeightPropertyID = "sprintWeight";
};

/// Turns what a character does into the parameters of its animators, and starts its actions.
class ICharacterAnimator {
public:
    /// Null until it is bound.
    virtual ICharacterHandler* CharacterHandler() const = 0;
    virtual const CharacterAnimatorConfig* Config() const = 0;
    // Both animators come back as references, so there is no null to report a missing one: an
    // implementation must have them before anyone asks.
    virtual Animator& SkinAnimator() const = 0;
    virtual Animator& LogicAnimator() const = 0;
    virtual IOverrideAnimatorController& OverrideAnimatorController() const = 0;
    /// The skin animator's own object, which leans and tilts.
    virtual Transform& AnimatorTransform() const = 0;

    // Returns an animator reference, so a call can be chained onto the binding. The config's own
    // `overrideAnimatorConfig` is null unless its data sets it.
    virtual ICharacterAnimator& Bind(ICharacterHandler& character, const CharacterAnimatorConfig& config) = 0;
    // Both in the character's late step.
    virtual void OnUpdate() = 0;
    // The character's skydiving makes its own two late-step calls on either side of the
    // animator's, so moving these also changes their order against the flight.
    virtual void OnLateUpdate() = 0;

    virtual void OnMeleeWeaponFire(const MeleeWeaponConfig& weapon) = 0;
    virtual void OnRaycastWeaponFire(const RaycastWeaponConfig& weapon) = 0;
    virtual void OnRaycastWeaponStartClipReloading(const RaycastWeaponClipReloadConfig& reload) = 0;
    // The number of shells is passed beside the config, unlike in a clip reload, which needs only
    // its config.
    virtual void OnRaycastWeaponStartInsertReloading(const RaycastWeaponInsertReloadConfig& reload, int shells) = 0;
    virtual void EnableLoopInOverrideAnimator(bool loop) = 0;
    /// A rising jump has met a ceiling.
    virtual void CancelJump() = 0;
    /// The configured entry, also when it could not play; null for an unknown name.
    virtual const AnimationData* OnStartUsingKit(const std::string& useKitAnimName) = 0;
    virtual void OnCompletedUsingKit(const KitUsingData& use) = 0;

protected:
    // Protected and not virtual: nobody can delete an animator through this interface, so its
    // lifetime belongs to whoever holds the concrete type.
    ~ICharacterAnimator() = default;
};

} // namespace game
