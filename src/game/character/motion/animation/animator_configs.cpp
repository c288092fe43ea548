/*
 * Describes the fields of the animation configs and prepares them for use. Describe names each
 * field and, when reading, checks that the named states exist in the controller. OnLoaded then
 * fills in the ids and durations, which are derived and so are not described as fields.
 */
#include "game/character/motion/api/character_animator_config.h"
#include "game/character/motion/api/override_animator_controller.h"
#include "platform/animation/controller/animator_controller.h"

namespace game {

void OverrideBlend::Describe(Fields& fields) {
    fields.Optional("transitionStartDuration", transitionStartDuration);
    fields.Optional("transitionEndDuration", transitionEndDuration);
    fields.Optional("animLayer", animLayer);
    fields.Optional("ignoreBonesAvatarMask", ignoreBonesAvatarMask);
    fields.Optional("invertBonesMask", invertBonesMask);
}

void AnimationData::Describe(Fields& fields) {
    fields.Required("animName", animName);
    fields.Optional("forceReplayByRequest", forceReplayByRequest);
    OverrideBlend::Describe(fields);
}

void SequenceData::Describe(Fields& fields) {
    fields.Required("sequenceName", sequenceName);
    fields.Required("anims", anims);
    fields.Optional("nextSequenceNameIfThisPlayed", nextSequenceNameIfThisPlayed);
    OverrideBlend::Describe(fields);
}

void OverrideAnimatorConfig::Describe(Fields& fields) {
    fields.Required("controller", controller);
    fields.Optional("animations", animations);
    fields.Optional("sequences", sequences);
    // The checks need the controller and the lists already filled, so they come after the fields
    // and are skipped when not reading.
    if (!fields.IsReading())
        return;
    // A state of zero length is refused like a missing one, because timing is built on these
    // lengths.
    const auto hasState = [&](const std::string& name, int layer) { return controller->StateLength(name, layer) > 0; };
    for (const AnimationData& animation : animations)
        fields.Check(hasState(animation.animName, animation.animLayer),
                     fmt::format("the controller has no state '{}' of some length", animation.animName));
    for (const SequenceData& sequence : sequences)
        for (const SequenceData::Part& part : sequence.anims)
            fields.Check(hasState(part.animName, sequence.animLayer),
                         fmt::format("the controller has no state '{}' of some length", part.animName));
}

// Callers ask for actions by name, while the animators know states by id and the timing needs their lengths.
void OverrideAnimatorConfig::OnLoaded() {
    for (AnimationData& animation : animations) {
        animation.hashCode = animation.animName;
        animation.durationAnim = controller->StateLength(animation.hashCode, animation.animLayer);
    }
    for (SequenceData& sequence : sequences) {
        // Both are reset first because the loop appends and adds up; a second load would otherwise
        // double them.
        sequence.animsHashCodes.clear();
        sequence.sequenceDuration = 0;
        // The parts share the sequence's layer. Parts of 0.5, 1 and 0.5 seconds give a
        // sequenceDuration of 2; each part keeps its own length, which the shell reload uses to
        // stretch its loop.
        for (SequenceData::Part& part : sequence.anims) {
            sequence.animsHashCodes.emplace_back(part.animName);
            part.duration = controller->StateLength(part.animName, sequence.animLayer);
            sequence.sequenceDuration += part.duration;
        }
    }
}

void CharacterAnimatorConfig::Describe(Fields& fields) {
    // Required because CharacterAnimator::Bind dereferences it.
    fields.Required("overrideAnimatorConfig", overrideAnimatorConfig);
    // The inputVector damps and crouchToggleDamp are smoothing times for SmoothDamp: larger is
    // slower.
    fields.Optional("inputVectorDamp", inputVectorDamp);
    fields.Optional("inputVectorDampSprint", inputVectorDampSprint);
    fields.Optional("inputVectorDampSkydive", inputVectorDampSkydive);
    fields.Optional("crouchToggleDamp", crouchToggleDamp);
    // The two aim pose damps are durations of a blend in seconds.
    fields.Optional("aimPoseDamp", aimPoseDamp);
    fields.Optional("exitRelaxedAimPoseDamp", exitRelaxedAimPoseDamp);
    // These two are rates multiplied by the frame time, so here larger is faster.
    fields.Optional("jogToSprintDamp", jogToSprintDamp);
    fields.Optional("sprintToJogDamp", sprintToJogDamp);
    // UpdateAimPose divides by this weight to find how far into the sprint the character is, so it
    // has to be nonzero.
    fields.Optional("sprintWeight", sprintWeight);
    fields.Optional("sprintDirectionWeight", sprintDirectionWeight);
    fields.Optional("jogSpeedMultiplier", jogSpeedMultiplier);
    fields.Optional("sprintSpeedMultiplier", sprintSpeedMultiplier);
}

} // namespace game
