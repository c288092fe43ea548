/*
 * Follows a footstep from the animation event to its sound and dust. A step event makes that
 * foot's detector probe the ground, if the character lives and is near enough to the camera; the
 * hash of a ground's tag selects a preset in the level's manager, and the preset names the
 * effects. The tests raise the events themselves and count probes through the detector's own
 * event, or count playing sources and live particle systems before and after a step.
 */
#include "game/app/api/sfx_manager.h"
#include "game/character/core/api/character_settings_config.h"
#include "game/character/motion/footsteps/foot_steps.h"
#include "game/core/network/string_stable_hash.h"
#include "game/data/api/character_config.h"
#include "game/match/match_flow.h"
#include "game/world/api/hit_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/effects/particle_system.h"

namespace game {
namespace {

using StringStableHash::ComputeStableHash;

class FootSteps : public MatchFlow {
protected:
    FootSteps() {
        Play("practice");
        RunSeconds(1);
    }

    static CharacterHandler& Dummy() { return Body(*Gameplay().Characters().back()->CharacterData()); }
    // Searches the whole body for a detector on an object of that name. The bone must exist,
    // because the result is dereferenced; if several match, the last one visited is returned.
    static CharacterFootStepDetector& Foot(CharacterHandler& body, std::string_view bone) {
        CharacterFootStepDetector* found = nullptr;
        body.Object().ForEachObject([&](GameObject& object) {
            if (auto* detector = object.Find<CharacterFootStepDetector>(); detector && object.Name() == bone)
                found = detector;
        });
        return *found;
    }

    /// Puts the dummy on a slab of that tag, that far from the player's camera, and counts its left foot's probes.
    int ProbesAt(float distance, std::string_view tag = "Stone") {
        const Transform& eye = ILocalCamera::Current()->Camera().Object();
        Vector3 away = eye.Forward();
        // The view direction is flattened and the place set at eye height, so the distance to the
        // camera is the one asked for, and 39.9 and 40.1 fall on either side of 40.
        away.y = 0;
        Vector3 place = eye.Position() + away.Normalized() * distance;
        place.y = eye.Position().y;
        GameObject& slab = InstantiateYaml(fmt::format("{{tag: {}, BoxCollider: {{size: [3, .2, 3]}}}}", tag),
                                           {.position = place - Vector3{0, .1f, 0}});
        Dummy().Teleport(place, {});
        int probes = 0;
        Foot(Dummy(), "LFoot").OnFoostepDetectedEvent.Add(this, [&] { ++probes; });
        Dummy().BaseAnimationEventsReceiver().AnimEvent(AnimationEvents::FootStepL);
        // This event is no step; it would raise the count to 2 if the detector answered it.
        Dummy().BaseAnimationEventsReceiver().AnimEvent(AnimationEvents::Fire);
        // The handler refers to a local variable, and a slab left behind could be hit by a later
        // probe, so both are removed.
        Foot(Dummy(), "LFoot").OnFoostepDetectedEvent.RemoveAll(this);
        slab.Destroy();
        return probes;
    }
};

TEST_F(FootSteps, OnlyFeetNearTheCameraProbeTheGround) {
    EXPECT_EQ(ProbesAt(39.9f), 1);
    EXPECT_EQ(ProbesAt(40.1f), 0);
    EXPECT_EQ(ProbesAt(5), 1);
    Kill(*Dummy().CharacterData(), &Local());
    EXPECT_EQ(ProbesAt(5), 0) << "the dead make no footsteps";
}

// Counts the components below the manager's object that the given test calls busy. Callers compare
// two counts, as others may be busy already.
template <typename T>
int Busy(const Component& manager, auto isBusy) {
    int count = 0;
    for (const T* found : manager.Object().FindAllInDescendants<T>())
        count += isBusy(*found);
    return count;
}

TEST_F(FootSteps, AStepOnEachGroundThatTheCharacterKnowsPlaysItsSoundAndItsDust) {
    const CharacterFootStepsConfig& config = *Dummy().Config().settings->footStepsConfig;
    const Component& sounds = *SFXManager::Instance();
    const Component& effects = *VFXManager::Instance();
    const auto sounding = [](const AudioSource& source) { return source.IsPlaying(); };
    const auto dusting = [](const ParticleSystem& particles) {
        return particles.Object().IsActiveInHierarchy() && particles.IsAlive();
    };
    // With an empty list the loop would check nothing and its part of the test would pass.
    ASSERT_FALSE(config.tagsToAffected.empty());
    for (const std::string& tag : config.tagsToAffected) {
        SCOPED_TRACE(tag);
        EXPECT_NE(FootStepsManager::Instance()->FindPreset(ComputeStableHash(tag)), nullptr)
            << "a ground without steps";
        const int soundsBefore = Busy<AudioSource>(sounds, sounding);
        const int dustBefore = Busy<ParticleSystem>(effects, dusting);
        ASSERT_EQ(ProbesAt(5, tag), 1);
        EXPECT_GT(Busy<AudioSource>(sounds, sounding), soundsBefore) << "no sound";
        // The sound is expected at once, the dust only after a frame.
        RunFrame();
        EXPECT_GT(Busy<ParticleSystem>(effects, dusting), dustBefore) << "no dust";
        // Gives this tag's sound and dust time to end, so that they do not blur the next tag's
        // counts.
        RunSeconds(2);
    }
    EXPECT_FALSE(config.TagAffected(ComputeStableHash("Flesh"))) << "a body is no ground";
}

TEST_F(FootSteps, TheProbeFindsTheGroundUnderTheFoot) {
    Dummy().Teleport(Vector3{0, 30, 0}, {});
    Collider* found = nullptr;
    CharacterFootStepDetector& foot = Foot(Dummy(), "RFoot");
    foot.OnFoostepDetectedEvent.Add(this, [&](Collider& ground, Vector3) { found = &ground; });
    // Called directly, with no frame run since the teleport, so the dummy has not begun to fall.
    foot.CheckGround();
    EXPECT_EQ(found, nullptr) << "nothing under a foot in the air";
    // A centre at 29.9 and half a thickness of 0.1 put the top at 30, the height the dummy was
    // moved to.
    GameObject& slab =
        InstantiateYaml("{tag: Wood, BoxCollider: {size: [3, .2, 3]}}", {.position = Vector3{0, 29.9f, 0}});
    foot.CheckGround();
    EXPECT_EQ(found, &slab.Require<BoxCollider>());
}

TEST_F(FootSteps, EachGroundTagFindsItsPresetAndTheLaterOneWins) {
    FootStepsManager* manager = FootStepsManager::Instance();
    ASSERT_NE(manager, nullptr) << "every level has one";
    const FootStepPresset* grass = manager->FindPreset(ComputeStableHash("Grass"));
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->sfxTag, "step_grass");
    EXPECT_NE(manager->FindPreset(ComputeStableHash("Ground")), nullptr);
    EXPECT_EQ(manager->FindPreset(ComputeStableHash("Flesh")), nullptr);

    // The reference turns false once its object is destroyed, which is how the test sees that the
    // second manager did not stay.
    const Ref<GameObject> level = &InstantiateYaml(R"({FootStepsManager: {footStepsPressets: [
        {tags: [Moss, Mud], sfxTag: first}, {tags: [Mud], sfxTag: second, vfxTag: dust}]}})");
    RunFrames(1);
    EXPECT_FALSE(level) << "the level's first manager stays in charge";
    EXPECT_EQ(FootStepsManager::Instance(), manager);
}

TEST(FootStepPresets, ACrouchedStepFallsBackToTheNormalOneWhereTheGroundHasNone) {
    FootStepPresset soft{.tags = {"Grass"},
                         .vfxTag = "dust",
                         .sfxTag = "step",
                         .supportCrouhState = true,
                         .vfxTagCrouch = "",
                         .sfxTagCrouch = "soft"};
    // The copy keeps the crouched tags, so only the cleared flag can account for its different
    // result.
    FootStepPresset hard = soft;
    hard.supportCrouhState = false;
    // The effect tags are returned as hashes, so these have to be computed before they are asked
    // for.
    soft.InitHashes();
    hard.InitHashes();
    EXPECT_EQ(FootStepsManager::EffectTagsOf(soft, true), std::pair(0, ComputeStableHash("soft")));
    EXPECT_EQ(FootStepsManager::EffectTagsOf(soft, false),
              std::pair(ComputeStableHash("dust"), ComputeStableHash("step")));
    EXPECT_EQ(FootStepsManager::EffectTagsOf(hard, true),
              std::pair(ComputeStableHash("dust"), ComputeStableHash("step")));
}

} // namespace
} // namespace game
