#include "tools/bench/figure.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_cluster.h"

namespace tools {
namespace {

using namespace platform;

struct Bone {
    std::string_view name;
    std::string_view parent;
    Vector3 offset;
    bool hasTrigger = true;
};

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

GameObject& AddSkeleton(GameObject& character) {
    GameObject& root = GameObject::Create("Skeleton", &character);
    for (const Bone& bone : k_bones) {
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

void AddFigure(GameObject& character) {
    GameObject& skeleton = AddSkeleton(character);
    skeleton.Add<TriggerCluster>();
    for (const Bone& bone : k_bones) {
        if (bone.hasTrigger)
            AddTrigger(*skeleton.FindChild(bone.name));
    }
}

} // namespace tools
