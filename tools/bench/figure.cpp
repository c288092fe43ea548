/*
 * Equips a character with animated skeletons and trigger capsules, built from one table of bones.
 * DefineFigureAssets goes first, since the animators that AddFigure makes refer to its controller
 * by name. Bone names tie the parts together: clip tracks, layer masks, parents and triggers use
 * them. A figure gets two skeletons of 19 bones, four animators and 13 triggers.
 */
#include "tools/bench/figure.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_cluster.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace tools {
namespace {

using namespace platform;

struct Bone {
    std::string_view name;
    std::string_view parent;
    Vector3 offset;
    bool hasTrigger = true;
};

// A parent has to stand before its children, because AddSkeleton looks it up among the bones
// already made. Offsets add up along the chain: the head ends at 0.95 + 0.12 + 0.15 + 0.2 + 0.12 =
// 1.54 above the root, the feet at 0.95 - 0.05 - 0.42 - 0.42 = 0.06.
constexpr Bone k_bones[] = {
    {"Pelvis", "", {0, 0.95f, 0}},
    {"Spine", "Pelvis", {0, 0.12f, 0}, false},
    {"Chest", "Spine", {0, 0.15f, 0}},
    {"Neck", "Chest", {0, 0.2f, 0}, false},
    {"Head", "Neck", {0, 0.12f, 0}},
    {"ShoulderL", "Chest", {-0.08f, 0.15f, 0}, false},
    {"ArmL", "ShoulderL", {-0.12f, 0, 0}},
    {"ForearmL", "ArmL", {0, -0.28f, 0}},
    {"HandL", "ForearmL", {0, -0.25f, 0}, false},
    {"ShoulderR", "Chest", {0.08f, 0.15f, 0}, false},
    {"ArmR", "ShoulderR", {0.12f, 0, 0}},
    {"ForearmR", "ArmR", {0, -0.28f, 0}},
    {"HandR", "ForearmR", {0, -0.25f, 0}, false},
    {"ThighL", "Pelvis", {-0.1f, -0.05f, 0}},
    {"ShinL", "ThighL", {0, -0.42f, 0}},
    {"FootL", "ShinL", {0, -0.42f, 0}},
    {"ThighR", "Pelvis", {0.1f, -0.05f, 0}},
    {"ShinR", "ThighR", {0, -0.42f, 0}},
    {"FootR", "ShinR", {0, -0.42f, 0}},
};

// The motions are clips that DefineFigureAssets adds, and the masks name bones of the table, so a
// renaming has to reach both. With x 0.4 and y 0.8 the first layer sits between its motions, not
// on one of them.
constexpr std::string_view k_controller = R"(
figure:
  parameters: {x: 0.4, y: 0.8, pitch: 0.3}
  layers:
    - states:
        move:
          blend: [x, y]
          motions: {"0 0": idle, "0 1": forward, "0 -1": back, "-1 0": left, "1 0": right}
    - additive: true
      mask: {include: [Spine]}
      states:
        aim: {blend: pitch, motions: {"-1": back, "1": forward}}
    - mask: {include: [ShoulderL, ShoulderR]}
      states: {hold: idle}
)";

/// Swings every bone to and fro, with a footstep at each turn.
ClipData MakeClip(float degrees) {
    constexpr float k_length = 0.8f;
    const auto swing = [](float angle) {
        const Quaternion q = Quaternion::Euler(angle, 0, 0);
        return Vector4{q.x, q.y, q.z, q.w};
    };
    ClipData clip{.length = k_length, .loop = true, .events = {{0, "FootStepL"}, {k_length / 2, "FootStepR"}}};
    for (const Bone& bone : k_bones) {
        // The first and last keys are equal, so the loop closes without a jump. With 20 degrees a
        // bone stands at 20, -20 and 20 at the times 0, 0.4 and 0.8, and the footsteps fall on
        // these turns.
        clip.tracks.push_back({std::string(bone.name),
                               ClipTrack::Kind::Rotation,
                               {0, k_length / 2, k_length},
                               {swing(degrees), swing(-degrees), swing(degrees)}});
    }
    return clip;
}

GameObject& AddAnimator(GameObject& parent, Sampling sampling) {
    // Doubled braces print as single ones, which gives `Animator: {controller: figure, sampling:
    // ...}`.
    const std::string yaml = fmt::format("Animator: {{controller: figure, sampling: {}}}", EnumName(sampling));
    return InstantiateYaml(yaml, {.parent = &parent});
}

GameObject& AddSkeleton(GameObject& character, Sampling sampling) {
    GameObject& root = AddAnimator(character, sampling);
    for (const Bone& bone : k_bones) {
        // The search starts at this root, so the bones of the same name in the character's other
        // skeleton stay out of it.
        GameObject* parent = bone.parent.empty() ? &root : root.FindChild(bone.parent);
        GameObject::Create(std::string(bone.name), parent).SetLocalPosition(bone.offset);
    }
    return root;
}

void AddTrigger(GameObject& bone) {
    bone.SetLayer(LayerNamed("PlayerCollider"));
    bone.Add<Rigidbody>().SetKinematic(true);
    auto& capsule = bone.Add<CapsuleCollider>();
    capsule.SetRadius(0.12f);
    capsule.SetHeight(0.4f);
    capsule.SetTrigger(true);
}

} // namespace

void DefineFigureAssets() {
    Assets& assets = World::Get().GetAssets();
    // The first entry spells out its type, from which the list's element type is deduced; the bare
    // braces after it convert to that pair.
    for (const auto& [name, degrees] :
         {std::pair{"idle", 2.0f}, {"forward", 20}, {"back", -15}, {"left", 10}, {"right", -10}})
        assets.Add(name, std::make_unique<AnimationClip>(MakeClip(degrees)));
    assets.Define<AnimatorController>(k_controller);
}

void AddFigure(GameObject& character, Sampling sampling) {
    GameObject& skeleton = AddSkeleton(character, sampling);
    // The cluster's event is tied to the animator of this same skeleton, which answers it with
    // EnsurePose.
    skeleton.Add<TriggerCluster>().OnPoseNeededEvent.Add(&skeleton.Require<Animator>(), &Animator::EnsurePose);
    for (const Bone& bone : k_bones) {
        if (bone.hasTrigger)
            AddTrigger(*skeleton.FindChild(bone.name));
    }

    // The skeleton that override clips play on, and for each skeleton an animator that only carries events.
    AddSkeleton(character, Sampling::WhenRead);
    AddAnimator(GameObject::Create("Logic", &character), Sampling::WhenRead);
    AddAnimator(GameObject::Create("OverrideLogic", &character), Sampling::WhenRead);
}

} // namespace tools
