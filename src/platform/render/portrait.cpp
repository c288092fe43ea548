/*
 * Reads what a portrait shows, makes the object to be drawn and places the camera before it.
 * `OnLoaded` has to run before `ViewOf`, which takes the aspect from the size of the texture.
 * `Stage` makes an inactive copy and sets its bones to one moment of a clip; `ViewOf` derives the
 * eye, clip planes and projection from the bounds it is given.
 */
#include "platform/render/portrait.h"

namespace platform {
namespace {

constexpr int k_largestSide = 2048;
constexpr float k_margin = 1.04f;
constexpr float k_nearShareOfDistance = 0.02f;
constexpr float k_farClip = 4000;

} // namespace

void Portrait::Describe(Fields& fields) {
    fields.Optional("of", m_subject);
    fields.Optional("scene", m_scene);
    fields.Optional("pose", m_pose);
    fields.Optional("size", m_size);
    fields.Optional("angles", m_angles);
    fields.Optional("fieldOfView", m_fieldOfView);
    fields.Optional("eye", m_eye);
    fields.Optional("focus", m_focus);
    fields.Optional("zoom", m_zoom);
    // Each negation makes a boolean of a pointer, so the two differ only when exactly one is set.
    fields.Check(!m_subject != !m_scene, "a portrait needs either 'of' or 'scene'");
    fields.Check(std::ranges::min(m_size) > 0 && std::ranges::max(m_size) <= k_largestSide,
                 "a side is from 1 to 2048 pixels");
}

void Portrait::OnLoaded() {
    SetSize(m_size[0], m_size[1]);
}

GameObject& Portrait::Stage() const {
    GameObject& root = Instantiate(m_scene ? *m_scene : *m_subject, {.active = false});
    if (m_pose.model)
        m_pose.ApplyTo(root);
    return root;
}

View Portrait::ViewOf(const Bounds& subject) const {
    const Quaternion rotation = Quaternion::Euler(m_angles);
    const float aspect = float(Width()) / float(Height());
    const float slope = std::tan(m_fieldOfView / 2 * k_degreesToRadians);
    // The half sizes along the camera's own axes, found by turning the box with the inverse
    // rotation about the origin.
    const Vector3 seen = Bounds{{}, subject.extents}.Transformed(Matrix4::FromPose({}, rotation.Inverse())).extents;
    // The taller of height and width over aspect decides. With half sizes of 0.5, 1 and 0.4, an
    // aspect of 1 and 24 degrees, the slope is 0.2126 and the distance 1.04 / 0.2126 + 0.2 = 5.09;
    // a zoom of 2 halves it.
    const float distance = (std::max(seen.y, seen.x / aspect) * k_margin / slope + seen.z / 2) / m_zoom;

    // A share of 0 is the low side of the box and 1 the high side, on each axis.
    const Vector3 focus = subject.Min() + Scale(subject.Size(), m_focus);
    // An authored eye replaces the position only; the direction still comes from the angles.
    const Vector3 eye = m_eye.value_or(focus - rotation * Vector3::Forward() * distance);
    // From 5 away the near plane is at 0.1; within a distance of 1 it stays at 0.02 and so never
    // reaches zero.
    const float nearClip = std::max(Distance(eye, focus), 1.0f) * k_nearShareOfDistance;
    return View::From(eye, rotation, Matrix4::Perspective(m_fieldOfView, aspect, nearClip, k_farClip));
}

void Portrait::Pose::Describe(Fields& fields) {
    fields.Required("model", model);
    fields.Required("clip", clip);
    fields.Optional("time", time);
    fields.Check(FindClip() != nullptr, "the model has no such clip");
}

const ClipData* Portrait::Pose::FindClip() const {
    if (!model)
        return nullptr;
    const auto found = std::ranges::find(model->clips, clip, &ClipData::name);
    return found == model->clips.end() ? nullptr : &*found;
}

void Portrait::Pose::ApplyTo(GameObject& root) const {
    // `FindClip` must not give null here, which rests on the check in `Describe`.
    for (const ClipTrack& track : FindClip()->tracks) {
        GameObject* bone = root.FindChild(track.target);
        if (!bone)
            continue;
        const Vector4 value = track.Evaluate(time);
        switch (track.kind) {
        case ClipTrack::Kind::Position: bone->SetLocalPosition(value.XYZ()); break;
        case ClipTrack::Kind::Rotation:
            bone->SetLocalRotation(Quaternion{value.x, value.y, value.z, value.w}.Normalized());
            break;
        case ClipTrack::Kind::Scale: bone->SetLocalScale(value.XYZ()); break;
        case ClipTrack::Kind::Parameter: break;
        }
    }
}

} // namespace platform
