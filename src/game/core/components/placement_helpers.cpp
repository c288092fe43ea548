/*
 * Places and turns objects by random angles or by copying from others. The first three components
 * share Choose, which mixes two vectors axis by axis, so that axes not chosen keep their value or
 * get no turn. The bone copier instead matches objects by name and carries over whole local poses.
 */
#include "game/core/components/placement_helpers.h"

namespace game {
namespace {

/// The chosen axes of one vector, and the rest of another.
Vector3 Choose(bool x, bool y, bool z, Vector3 chosen, Vector3 rest) {
    return {x ? chosen.x : rest.x, y ? chosen.y : rest.y, z ? chosen.z : rest.z};
}

// Draws all three angles whichever axes are chosen, so the flags do not change how many random
// numbers are used.
Vector3 RandomAngles() {
    const auto angle = [] { return static_cast<float>(Rng().Range(0, 360)); };
    return {angle(), angle(), angle()};
}

GameObject& OnlyNamesake(GameObject& root, const std::string& name) {
    std::vector<GameObject*> namesakes;
    // Walks on after a match, because a second object of the same name must be noticed too.
    root.ForEachObject([&](GameObject& object) {
        if (object.Name() == name)
            namesakes.push_back(&object);
    });
    if (namesakes.size() != 1)
        throw std::logic_error(fmt::format("{} has {} bones named {}", root.Path(), namesakes.size(), name));
    return *namesakes.front();
}

} // namespace

void RandomRotateAngle::Describe(Fields& fields) {
    fields.Optional("rotateX", m_rotateX);
    fields.Optional("rotateY", m_rotateY);
    fields.Optional("rotateZ", m_rotateZ);
}

void RandomRotateAngle::OnEnable() {
    // Turns from the present rotation, with zero for the axes not chosen, so the turns of repeated
    // enabling add up.
    Object().Rotate(Choose(m_rotateX, m_rotateY, m_rotateZ, RandomAngles(), {}));
}

void PickRandomRotation::Describe(Fields& fields) {
    fields.Optional("applyRandRotTo", m_applyRandRotTo);
    fields.Optional("xAxis", m_xAxis);
    fields.Optional("yAxis", m_yAxis);
    fields.Optional("zAxis", m_zAxis);
}

void PickRandomRotation::ApplyRandRot() const {
    for (Transform* target : m_applyRandRotTo)
        if (target)
            target->SetEulerAngles(Choose(m_xAxis, m_yAxis, m_zAxis, RandomAngles(), target->EulerAngles()));
}

void CopyTransformPosition::Describe(Fields& fields) {
    fields.Required("from", m_from);
    fields.Optional("copyX", m_copyX);
    fields.Optional("copyY", m_copyY);
    fields.Optional("copyZ", m_copyZ);
}

void CopyTransformPosition::LateStep() {
    if (m_from)
        Object().SetPosition(Choose(m_copyX, m_copyY, m_copyZ, m_from->Position(), Object().Position()));
}

void CopyTransformBonesFromTo::Describe(Fields& fields) {
    fields.Required("from", m_from);
    fields.Required("rootTo", m_rootTo);
}

// Poses are local, so the two skeletons may stand in different places. The target is searched anew
// for each bone, and a throw midway leaves the earlier bones already copied.
void CopyTransformBonesFromTo::Copy() const {
    for (const Ref<GameObject>& bone : m_from)
        OnlyNamesake(*m_rootTo, bone->Name())
            .SetLocalPose(bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale());
}

} // namespace game
