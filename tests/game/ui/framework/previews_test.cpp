/*
 * Builds small objects from YAML on a bare hub and checks how a model preview behaves: its
 * animators and attachments, its materials and layers, repeated emotions, and turning by drag.
 * Each test calls Make first, which stores the root that the path lookups start from. Timed
 * behaviour is checked by running the game for less and then for more than the expected time.
 */
#include "game/data/api/item_configs.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/entity_preview.h"
#include "platform/animation/animator.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

class Previews : public GameTest {
protected:
    Previews() { MakeBareHub(); }

    GameObject& Make(std::string_view yaml) {
        m_root = &InstantiateYaml(yaml);
        // One frame runs so that the new components can start before a test uses them.
        RunFrame();
        return *m_root;
    }
    // Paths are relative to the root that the last Make stored, so this must not be called before
    // Make.
    GameObject& Object(std::string_view path) const { return *m_root->FindChild(path); }
    static AnimatorId State(const GameObject& object) { return object.Require<Animator>().CurrentState(0); }

    Ref<GameObject> m_root;
};

// A model with a bare animator, one that follows it, a weapon that shows only when presented, and a badge.
constexpr std::string_view k_rig = R"(
Animator: {controller: {states: {rest: null, idle: null, presentation: null}}}
EntityPreview:
  selfAnimator: .
  additiveAnimators: [Cape, Hidden]
  attachmentsAnimators: [Weapon]
  additiveObjects: [Badge]
children:
  Cape: {Animator: {controller: {states: {rest: null, idle: null, presentation: null}}}}
  Hidden: {active: false, Animator: {controller: {states: {rest: null, idle: null, presentation: null}}}}
  Weapon: {active: false, Animator: {controller: {states: {rest: null, presentation: null}}}}
  Badge: {active: false}
)";

TEST_F(Previews, PresentationShowsAttachmentsAndExtrasAndIdleTakesThemAway) {
    EntityPreview& preview = Make(k_rig).Require<EntityPreview>();
    preview.PlayPresentationAnim(false);
    EXPECT_TRUE(Object("Weapon").IsActiveSelf());
    EXPECT_TRUE(Object("Badge").IsActiveSelf());
    EXPECT_EQ(State(*m_root), AnimatorId("presentation"));
    EXPECT_EQ(State(Object("Cape")), AnimatorId("presentation"));
    EXPECT_EQ(State(Object("Weapon")), AnimatorId("presentation"));
    // An animator whose object is switched off is left as it was.
    Object("Hidden").SetActive(true);
    EXPECT_EQ(State(Object("Hidden")), AnimatorId("rest"));

    preview.PlayIdleAnim(true);
    // The weapon's controller has no idle state; going idle shows only in its object being
    // switched off again.
    EXPECT_FALSE(Object("Weapon").IsActiveSelf());
    EXPECT_FALSE(Object("Badge").IsActiveSelf());
    EXPECT_EQ(State(*m_root), AnimatorId("idle"));
    EXPECT_EQ(State(Object("Hidden")), AnimatorId("idle"));
}

TEST_F(Previews, AModelWhoseAnimatorIsOffIsLeftAlone) {
    EntityPreview& preview = Make(k_rig).Require<EntityPreview>();
    // Only the root's own animator is disabled. The cape's animator still works, yet it has to
    // stay at rest: the whole presentation is skipped, not just the root's part.
    m_root->Require<Animator>().SetEnabled(false);
    preview.PlayPresentationAnim(false);
    EXPECT_FALSE(Object("Weapon").IsActiveSelf());
    EXPECT_FALSE(Object("Badge").IsActiveSelf());
    EXPECT_EQ(State(Object("Cape")), AnimatorId("rest"));
}

TEST_F(Previews, RuntimeCopiesFadeToTheirEndAndLayersMoveTheDrawnParts) {
    Make(R"(
EntityPreview: {meshesPreview: [{meshRenderer: Box}, {meshRenderer: Plain, uiMaterial: blob_shadow}], fakeShadow: Shadow,
                uiLayer: 5, worldSpaceUILayer: 19}
children:
  Box: {MeshRenderer: {mesh: "builtin#cube"}, children: {Inside: {}}}
  Plain: {MeshRenderer: {mesh: "builtin#cube"}}
  Shadow: {MeshRenderer: {mesh: "builtin#quad"}}
)");
    EntityPreview& preview = m_root->Require<EntityPreview>();
    // Kept by reference before any copy is made, so that the later checks can tell the copy from
    // the authored material and see that its alpha stays put.
    const Material& authored = Object("Box").Require<MeshRenderer>().SharedMaterial();
    const float authoredAlpha = authored.GetFloat("_Alpha");
    preview.SetRuntimeRewardMaterial();
    const Material& copy = Object("Box").Require<MeshRenderer>().SharedMaterial();
    ASSERT_NE(&copy, &authored);
    // A second call keeps the copies that a running fade writes to.
    preview.SetRuntimeRewardMaterial();
    EXPECT_EQ(&Object("Box").Require<MeshRenderer>().SharedMaterial(), &copy);

    const SequenceHandle fade = preview.Start(preview.TweenAlphaForRuntimeMatsProcess(0, 1, 0.5f));
    // Half of the 0.5 s fade, so alpha should be near 0.5; the range from 0.3 to 0.7 leaves room
    // for frame steps. Another 0.5 s brings the total to 0.75 s, past the end, where alpha must be
    // exactly 1.
    RunSeconds(0.25);
    const float halfway = copy.GetFloat("_Alpha");
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    RunSeconds(0.5);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(copy.GetFloat("_Alpha"), 1);
    EXPECT_EQ(authored.GetFloat("_Alpha"), authoredAlpha) << "the asset itself is never faded";

    preview.SetMaskedUIMaterial();
    // Plain is the entry that names a uiMaterial, so it is the one whose material changes to that
    // name.
    EXPECT_EQ(Object("Plain").Require<MeshRenderer>().SharedMaterial().Name(), "blob_shadow");

    preview.SetWorldSpaceUILayer();
    EXPECT_EQ(Object("Box").Layer(), 19);
    EXPECT_EQ(Object("Inside").Layer(), 0) << "children keep their layer";
    // The shadow's tilt depends on the mode: -80 degrees in world space, -90 in the plain UI. The
    // angle is reported as its positive equivalent, hence 280 and 270.
    EXPECT_NEAR(Object("Shadow").LocalEulerAngles().x, 360 - 80, 0.01);
    preview.SetUILayer();
    EXPECT_EQ(Object("Shadow").Layer(), 5);
    EXPECT_NEAR(Object("Shadow").LocalEulerAngles().x, 360 - 90, 0.01);
}

TEST_F(Previews, AnEmotionPlaysToItsEndRestsTwoSecondsAndPlaysAgainUntilStopped) {
    Make("template: ScoutPreview");
    EntityPreview& preview = m_root->Require<EntityPreview>();
    auto& emotions = m_root->Require<CharacterEmotionPreview>();
    const auto& wave = RequireAsset<EmotionConfig>("e_wave");

    preview.PlayEmotion(wave, CharacterGender::Male);
    EXPECT_EQ(State(*m_root), AnimatorId("e_wave"));
    RunSeconds(1);
    const float progress = m_root->Require<Animator>().Progress(0);
    preview.PlayEmotion(wave, CharacterGender::Male);
    // No frame runs between the two reads, so an exact comparison is fair: a restart would have
    // put the progress back to the beginning.
    EXPECT_EQ(m_root->Require<Animator>().Progress(0), progress) << "the same emotion does not start again";

    // The wait begins once the emotion has played to its end. During it the model is idle and no
    // emotion counts as playing.
    ASSERT_TRUE(RunUntil([&] { return emotions.IsWaitingToReplay(); }, 3));
    EXPECT_EQ(State(*m_root), AnimatorId("idle"));
    EXPECT_EQ(emotions.PlayingEmotion(), nullptr);
    RunSeconds(1.5);
    EXPECT_EQ(State(*m_root), AnimatorId("idle"));
    // Together with the 1.5 s above this makes 2.2 s, just past the two second rest, so the wave
    // must be playing again.
    RunSeconds(0.7);
    EXPECT_EQ(State(*m_root), AnimatorId("e_wave"));
    EXPECT_EQ(emotions.PlayingEmotion(), &wave);

    ASSERT_TRUE(RunUntil([&] { return emotions.IsWaitingToReplay(); }, 3));
    // Stopped during the rest, while a replay is pending. The three seconds that follow are longer
    // than the rest, so a replay that was not cancelled would be seen.
    preview.StopEmotion();
    RunSeconds(3);
    EXPECT_EQ(State(*m_root), AnimatorId("idle"));
    EXPECT_EQ(emotions.PlayingEmotion(), nullptr);
}

TEST_F(Previews, ADragSpinsAboutTheWorldsUpAxisAndCoastsToAStop) {
    Make(R"(
rotation: [0, 0, 20]
DragRotation: {rotatedTransform: Model, rotationSpeed: 3, inertia: 0.9}
children: {Model: {}}
)");
    auto& drag = m_root->Require<DragRotation>();
    GameObject& model = Object("Model");
    // The world's up axis as seen from the model's own frame. A spin about that axis leaves this
    // vector unchanged, while a spin about the model's tilted axis would move it; the root's 20
    // degree tilt makes the two differ.
    const Vector3 up = model.Rotation().Inverse() * Vector3::Up();
    drag.OnDrag({.delta = {-100, 0}});
    RunFrames(60);
    const Quaternion turned = model.Rotation();
    EXPECT_GT(std::abs(model.LocalEulerAngles().y), 1);
    EXPECT_NEAR((model.Rotation().Inverse() * Vector3::Up() - up).Length(), 0, 1e-3) << "its up stays the world's";
    RunFrames(60);
    // Undoing the current rotation after the earlier one has to give forward again, which means
    // that the model hardly moved in these 60 frames: the coasting had already ended.
    EXPECT_NEAR((model.Rotation().Inverse() * turned * Vector3::Forward() - Vector3::Forward()).Length(), 0, 0.01);

    // The same drag is ignored now, so the model still matches the rotation stored before.
    drag.Interactable = false;
    drag.OnDrag({.delta = {-100, 0}});
    RunFrames(10);
    EXPECT_NEAR((model.Rotation().Inverse() * turned * Vector3::Forward() - Vector3::Forward()).Length(), 0, 0.01);
    // Switching the root off and on resets the turn; no frame runs in between, so the reset has to
    // happen on the switch itself.
    m_root->SetActive(false);
    m_root->SetActive(true);
    EXPECT_NEAR(model.LocalEulerAngles().y, 0, 1e-3) << "upright again when shown";
}

} // namespace
} // namespace game
