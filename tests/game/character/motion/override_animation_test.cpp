/*
 * Tests the layer that plays actions on a second skeleton and blends them over a character's own
 * pose. The fixture builds both skeletons from text, binds a small set of animations and
 * sequences, and gathers the names of completed ones in a string. Time moves in fixed steps of a
 * twentieth of a second, so blend weights and endings can be worked out by counting frames. A step
 * is a game frame followed by the controller's late update, in that order, as the blend is laid
 * over the pose of that frame. The last test covers a separate component that copies bones between
 * transforms.
 */
#include "game/character/motion/animation/override_animator_controller.h"
#include "game/character/motion/animation/override_transforms_from_to.h"
#include "game/support/game_test.h"
#include "platform/animation/animator.h"
#include "platform/base/yaml.h"

namespace game {
namespace {

// Twenty steps make a second, so a clip of 1 s is 20 steps and one of 0.4 s is 8.
constexpr float k_step = 0.05f;

/// A body and its second skeleton, with actions of known lengths: building_start 1 s, equip .4 s, reload 1.8 s.
class OverrideAnimation : public GameTest {
protected:
    OverrideAnimation() {
        m_root = &InstantiateYaml(R"({
            OverrideAnimatorController: {mainSkinnedMeshRenderer: Base/Body, skinOverrideAnimator: Over,
                                         originBoneInWorldSpaceRot: Base/Spine},
            children: {Base: {model: scout, Animator: {controller: character_skin}},
                       Over: {model: handling, Animator: {controller: character_override}}}})");
        m_actions = &m_root->Require<OverrideAnimatorController>();
        // The entries differ on purpose of the tests: building_start fades at both ends, equip may
        // replace a playing action and spares the lower body, and reload has neither. In the
        // sequences, shells leads to one that exists and stray to one that does not.
        m_actions->Bind(*ReadValue<const OverrideAnimatorConfig*>(ParseYaml(R"({
            controller: character_override,
            animations: [
                {animName: building_start, transitionStartDuration: .2, transitionEndDuration: .3},
                {animName: equip, forceReplayByRequest: true, ignoreBonesAvatarMask: lower_body},
                {animName: reload}],
            sequences: [
                {sequenceName: shells, nextSequenceNameIfThisPlayed: finish,
                 anims: [{animName: reload_shell_start}, {animName: reload_shell_insert}, {animName: reload_shell_end}]},
                {sequenceName: finish, anims: [{animName: reload_shell_end}]},
                {sequenceName: stray, nextSequenceNameIfThisPlayed: nowhere, anims: [{animName: melee_swing}]},
                {sequenceName: swing, anims: [{animName: melee_swing}]}]})"),
                                                                  ReadContext(GetAssets())));
        // Animations and sequences are appended to the same string, so an empty string means that
        // nothing of either kind has completed.
        m_actions->OnCompleteAnimationPlayingEvent.Add(
            this, [this](const AnimationData& animation) { m_completed += animation.animName; });
        m_actions->OnCompleteSequencePlayingEvent.Add(
            this, [this](const SequenceData& sequence) { m_completed += sequence.sequenceName; });
        RunFrame();
    }

    // Drops the entry that TryPlayAnim() hands back. Tests that check this entry call the
    // controller directly.
    bool Play(const std::string& name, uint8_t loops = 1, bool infinite = false, float maxWeight = 1) {
        const AnimationData* found = nullptr;
        return m_actions->TryPlayAnim(name, found, loops, infinite, maxWeight);
    }

    /// A frame of the game, then the late step that the character animator gives the controller.
    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            // The frame has to come first: it poses both skeletons, and the late update then
            // blends one over the other.
            RunFrame(k_step);
            m_actions->OnLateUpdate();
        }
    }

    Transform& Bone(std::string_view path) { return *m_root->FindChild(path); }
    Animator& OverrideAnimator() { return *m_actions->SkinAnimator(); }

    Ref<GameObject> m_root;
    Ref<OverrideAnimatorController> m_actions;
    std::string m_completed;
};

TEST_F(OverrideAnimation, DataKnowsItsStatesAndLengths) {
    const AnimationData* reload = m_actions->GetAnimationData("reload");
    ASSERT_TRUE(reload);
    EXPECT_EQ(reload->hashCode, AnimatorId("reload"));
    EXPECT_NEAR(reload->durationAnim, 1.8f, 1e-4);
    // Two loops of 1.8 s. An unknown name gives 0 instead of failing, as the next line shows.
    EXPECT_NEAR(m_actions->GetAnimDuration("reload", 2), 3.6f, 1e-4);
    EXPECT_EQ(m_actions->GetAnimDuration("absent", 2), 0);
    const SequenceData* shells = m_actions->GetSequenceData("shells");
    ASSERT_TRUE(shells);
    EXPECT_EQ(shells->animsHashCodes.size(), 3u);
    EXPECT_NEAR(shells->anims[1].duration, 0.5f, 1e-4);
    // The sum over the three clips, with the insert clip's 0.5 s counted once.
    EXPECT_NEAR(shells->sequenceDuration, 1.3f, 1e-4);
}

TEST_F(OverrideAnimation, AnActionFadesInHoldsFadesOutAndCompletes) {
    ASSERT_TRUE(Play("building_start", 2));
    // Frames and expected weights for two loops of 1 s, 40 frames in all. The fade in takes 0.2 s,
    // so frame 2 is at half. Frames 20 and 30 show no dip between the loops. The fade out takes
    // the last 0.3 s, so frame 37, at 1.85 s, has 0.15 / 0.3 = 0.5 left.
    const std::pair<int, float> expected[] = {{2, 0.5f}, {4, 1}, {20, 1}, {30, 1}, {37, 0.5f}};
    for (int frame = 1, next = 0; frame <= 39; ++frame) {
        Step();
        if (next < std::ssize(expected) && frame == expected[next].first)
            EXPECT_NEAR(m_actions->LastBlendWeight(), expected[next++].second, 1e-3) << "frame " << frame;
    }
    EXPECT_EQ(m_completed, "");
    // Frame 40 reaches the full 2 s; the extra frame leaves room for rounding in the summed time.
    Step(2);
    EXPECT_EQ(m_completed, "building_start");
    EXPECT_FALSE(m_actions->CurrentPlayedAnim());
}

TEST_F(OverrideAnimation, TheMostWeightIsKeptBetweenAFifthAndOne) {
    // Asked and applied weight: 0.05 is raised to 0.2, 0.5 passes unchanged and 3 is cut to 1.
    for (const auto& [asked, applied] : {std::pair{0.05f, 0.2f}, {0.5f, 0.5f}, {3.0f, 1.0f}}) {
        // equip has no fades, so its full weight shows at once, and it may replace itself, so the
        // three rounds need no stop between them.
        ASSERT_TRUE(Play("equip", 1, false, asked));
        Step(2);
        EXPECT_NEAR(m_actions->LastBlendWeight(), applied, 1e-4) << asked;
    }
}

TEST_F(OverrideAnimation, AnActionOfNoLengthShowsForOneFrameAtFullWeight) {
    // Zero loops make a length of 0. The action completes in its first step, and its fade in of
    // 0.2 s is passed over.
    ASSERT_TRUE(Play("building_start", 0));
    Step();
    EXPECT_EQ(m_completed, "building_start");
    EXPECT_EQ(m_actions->LastBlendWeight(), 1);
}

TEST_F(OverrideAnimation, AnEndlessActionStaysAtItsEndWithTheWeightOfItsFadeOut) {
    for (const auto& [name, weight] : {std::pair{"building_start", 0.0f}, {"equip", 1.0f}}) {
        ASSERT_TRUE(Play(name, 1, true));
        // Forty steps are 2 s, well past the end of both clips. building_start has then faded out
        // to 0 but is still the current action, while equip, having no fade, stays at 1.
        Step(40);
        EXPECT_EQ(m_actions->CurrentPlayedAnim(), m_actions->GetAnimationData(name));
        EXPECT_NEAR(m_actions->LastBlendWeight(), weight, 1e-4) << name;
        // An endless action does not end by itself, so it is stopped before the next one is
        // played.
        EXPECT_TRUE(m_actions->TryStopCurrentAnim());
    }
    EXPECT_EQ(m_completed, "") << "stopping completes nothing";
}

TEST_F(OverrideAnimation, OnlyAForcedActionReplacesOneThatPlays) {
    ASSERT_TRUE(Play("reload"));
    const AnimationData* found = nullptr;
    EXPECT_FALSE(m_actions->TryPlayAnim("reload", found));
    EXPECT_EQ(found, m_actions->GetAnimationData("reload")) << "a refusal still hands back the entry";
    // equip is marked forceReplayByRequest, so it may push reload aside; reload lacks the mark and
    // was refused above.
    EXPECT_TRUE(m_actions->TryPlayAnim("equip", found));
    EXPECT_EQ(m_actions->CurrentPlayedAnim(), found);
    EXPECT_FALSE(m_actions->TryPlayAnim("absent", found));
    // An unknown name clears the pointer, unlike a refusal, so a caller can tell the two failures
    // apart.
    EXPECT_EQ(found, nullptr);
}

TEST_F(OverrideAnimation, AFailedPlayHasStillStoppedTheOtherKind) {
    ASSERT_TRUE(m_actions->TryPlaySequence("swing", 0));
    // The play fails, but the running sequence is stopped all the same. The same holds the other
    // way round below, so a failed call can leave nothing playing.
    EXPECT_FALSE(Play(""));
    EXPECT_FALSE(m_actions->CurrentPlayedSeq());
    ASSERT_TRUE(Play("equip"));
    EXPECT_FALSE(m_actions->TryPlaySequence("absent", 0));
    EXPECT_FALSE(m_actions->CurrentPlayedAnim());
    EXPECT_FALSE(m_actions->TryStopCurrentAnim());
}

TEST_F(OverrideAnimation, ASequenceWithAFollowUpTurnsAnyRequestIntoIt) {
    ASSERT_TRUE(m_actions->TryPlaySequence("shells", 2));
    Step();
    // While shells plays, the request for swing is answered with its follow-up. The call returns
    // true although swing itself does not start.
    EXPECT_TRUE(m_actions->TryPlaySequence("swing", 5));
    EXPECT_EQ(m_actions->CurrentPlayedSeq(), m_actions->GetSequenceData("finish"));
    EXPECT_EQ(OverrideAnimator().CurrentState(), AnimatorId("reload_shell_end"));
    // Within its own half second, without the five that were asked for.
    Step(8);
    // Eight steps are 0.4 s of the clip's 0.5 s; three more make 0.55 s and complete it.
    EXPECT_EQ(m_completed, "");
    Step(3);
    // The interrupted shells is missing from the string: a sequence that is replaced does not
    // count as completed.
    EXPECT_EQ(m_completed, "finish");

    ASSERT_TRUE(m_actions->TryPlaySequence("stray", 0));
    // The missing follow-up makes the request fail, and stray is stopped as well, leaving no
    // sequence.
    EXPECT_FALSE(m_actions->TryPlaySequence("swing", 0)) << "its follow-up does not exist";
    EXPECT_FALSE(m_actions->CurrentPlayedSeq());
}

TEST_F(OverrideAnimation, TheOverrideAnimatorsSleepInThe62ndIdleLateFrame) {
    ASSERT_TRUE(Play("equip"));
    Step(2);
    ASSERT_TRUE(m_actions->TryStopCurrentAnim());
    // Idle late updates are counted from the stop: after 61 the animator is still awake, and the
    // next one puts it to sleep.
    Step(61);
    EXPECT_TRUE(OverrideAnimator().IsEnabled());
    Step();
    EXPECT_FALSE(OverrideAnimator().IsEnabled());
    ASSERT_TRUE(Play("equip"));
    // Playing wakes the animator within the call itself, before any further step.
    EXPECT_TRUE(OverrideAnimator().IsEnabled());
}

TEST_F(OverrideAnimation, AnActionThatTheOverrideAnimatorLacksIsReportedAndRefused) {
    GameObject& other = InstantiateYaml(R"({
        OverrideAnimatorController: {mainSkinnedMeshRenderer: Base/Body, skinOverrideAnimator: Over},
        children: {Base: {model: scout}, Over: {model: handling, Animator: {controller: character_override}}}})");
    auto& actions = other.Require<OverrideAnimatorController>();
    // The data comes from character_skin but the second skeleton runs character_override, which
    // has no jump state. The entry is still found and handed back, though the play is refused with
    // an error.
    actions.Bind(*ReadValue<const OverrideAnimatorConfig*>(
        ParseYaml("{controller: character_skin, animations: [{animName: jump}]}"), ReadContext(GetAssets())));
    const AnimationData* found = nullptr;
    EXPECT_FALSE(actions.TryPlayAnim("jump", found));
    EXPECT_EQ(found, actions.GetAnimationData("jump"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("animName[jump] not found in animator")));
}

TEST_F(OverrideAnimation, AtFullWeightTheActionTakesEveryBoneButThoseMaskedOut) {
    ASSERT_TRUE(Play("equip"));
    // Runs the frame without the late update, so the thigh's own pose can be noted before the
    // blend is applied to it.
    RunFrame(k_step);
    const Quaternion thigh = Bone("Base/RThigh").LocalRotation();
    m_actions->OnLateUpdate();
    EXPECT_EQ(Bone("Base/RThigh").LocalRotation(), thigh);
    EXPECT_LT(Angle(Bone("Base/RArm").LocalRotation(), Bone("Over/RArm").LocalRotation()), 0.01f);
    // The spine is named as originBoneInWorldSpaceRot, so it is compared in world space, while the
    // arm is compared by its local rotation.
    EXPECT_LT(Angle(Bone("Base/Spine").Rotation(), Bone("Over/Spine").Rotation()), 0.01f);
}

TEST_F(OverrideAnimation, MasksAreResolvedByBoneNameWhenBoundAndAnInvertedOneKeepsTheOtherSide) {
    GameObject& other = InstantiateYaml(R"({
        OverrideAnimatorController: {mainSkinnedMeshRenderer: Base/Body, skinOverrideAnimator: Over},
        children: {Base: {model: scout, Animator: {controller: character_skin}},
                   Over: {model: handling, Animator: {controller: character_override}}}})");
    auto& actions = other.Require<OverrideAnimatorController>();
    actions.Bind(*ReadValue<const OverrideAnimatorConfig*>(ParseYaml(R"({controller: character_override, animations: [
        {animName: equip, ignoreBonesAvatarMask: lower_body, invertBonesMask: true},
        {animName: reload, ignoreBonesAvatarMask: {include: [Tail, Hips], exclude: [Spine]}}]})"),
                                                           ReadContext(GetAssets())));
    // The unknown bone is reported by binding alone, before anything has played.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("names Tail, which is no bone")));

    const AnimationData* found = nullptr;
    ASSERT_TRUE(actions.TryPlayAnim("equip", found));
    RunFrame(k_step);
    const Quaternion arm = other.FindChild("Base/RArm")->LocalRotation();
    // Inverting the mask swaps the sides: the arm now keeps its own pose and the thigh follows the
    // action.
    actions.OnLateUpdate();
    EXPECT_EQ(other.FindChild("Base/RArm")->LocalRotation(), arm) << "the upper body is left alone";
    EXPECT_LT(Angle(other.FindChild("Base/RThigh")->LocalRotation(), other.FindChild("Over/RThigh")->LocalRotation()),
              0.01f);
}

TEST_F(OverrideAnimation, APartsBonesTakeTheWorldPoseOfTheirSourcesAndTheirOwnOffsets) {
    GameObject& part = InstantiateYaml(R"({
        OverrideTransformsFromTo: {fromTransforms: [A, B], toTransforms: [C, D], useLocalOffsets: true,
                                   offsetLocalPositions: [[0, 1, 0]], offsetLocalRotations: [[0, 0, 0], [0, 90, 0]]},
        children: {A: {position: [1, 2, 3], rotation: [0, 30, 0]}, B: {position: [4, 5, 6]},
                   Holder: {position: [10, 0, 0], children: {C: {}, D: {}}}}})");
    RunFrame();
    const auto bone = [&](std::string_view name) -> Transform& { return *part.FindChild(name); };
    // A is at (1, 2, 3) and the offset adds 1 upwards, which A's turn about the vertical leaves as
    // it is. Holder stands at x = 10, so copying local instead of world positions would put C at x
    // = 11.
    EXPECT_LT(Distance(bone("C").Position(), Vector3{1, 3, 3}), 1e-4f);
    EXPECT_LT(Angle(bone("C").Rotation(), bone("A").Rotation()), 0.01f);
    // The position list has one entry, so D, the second bone, gets no position offset, while its
    // rotation offset of 90 degrees still applies.
    EXPECT_LT(Distance(bone("D").Position(), Vector3{4, 5, 6}), 1e-4f);
    EXPECT_LT(Angle(bone("D").Rotation(), Quaternion::Euler({0, 90, 0})), 0.01f);

    const auto& copier = part.Require<OverrideTransformsFromTo>();
    // Starts with a value that is no offset, so the check below shows that a failed lookup
    // overwrites it with zero.
    Vector3 offset{9, 9, 9};
    EXPECT_FALSE(copier.TryGetLocalPositionOffset(1, offset));
    EXPECT_EQ(offset, Vector3::Zero());
    EXPECT_TRUE(copier.TryGetLocalRotationOffset(1, offset));
    EXPECT_EQ(offset, (Vector3{0, 90, 0}));
}

} // namespace
} // namespace game
