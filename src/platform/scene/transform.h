#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/event.h"
#include "platform/math/geometry.h"

namespace platform {

class GameObject;
class Transform;

/// Holds back a pose that it has worked out for some transforms until one of them is read or changed. It must then
/// write the pose of that transform and of those above it, with what the pose was made of when it was held back, and
/// stop holding once it has written the whole pose.
class PoseSource {
public:
    bool IsHolding() const { return m_isHolding; }

protected:
    ~PoseSource() = default;

    virtual void WriteHeldPose(const Transform& read) = 0;

    bool m_isHolding = false;

private:
    friend class Transform;
};

/// The pose of a scene object and its place in the hierarchy. Every transform is a `GameObject`.
class Transform : public Tracked {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// Raised when the world pose changes, but not again until it has been read. A handler must only take note.
    Event<> OnMovedEvent;

    GameObject& Object();
    const GameObject& Object() const;

    GameObject* Parent() const { return m_parent; }
    /// Copy it first if the loop may add or move children.
    std::span<GameObject* const> Children() const { return m_children; }

    Vector3 LocalPosition() const {
        ReleasePose();
        return m_localPosition;
    }
    Quaternion LocalRotation() const {
        ReleasePose();
        return m_localRotation;
    }
    Vector3 LocalScale() const {
        ReleasePose();
        return m_localScale;
    }
    Vector3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
    // A held pose is written before the rest of the local pose is read.
    void SetLocalPosition(Vector3 position) {
        ReleasePose();
        SetLocalPose(position, m_localRotation, m_localScale);
    }
    void SetLocalRotation(Quaternion rotation) {
        ReleasePose();
        SetLocalPose(m_localPosition, rotation, m_localScale);
    }
    void SetLocalScale(Vector3 scale) {
        ReleasePose();
        SetLocalPose(m_localPosition, m_localRotation, scale);
    }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 Position() const { return LocalToWorld().Translation(); }
    Quaternion Rotation() const { return WorldPose().rotation; }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// The product of the scales above; exact unless a stretched parent has a rotated child.
    Vector3 WorldScale() const { return WorldPose().scale; }
    /// The same as `Position()` and `Rotation()` to the bit, worked out from the parent's world pose when this one is
    /// stale, and without refreshing it: for a transform that is read once before it moves again.
    Vector3 PositionFromParent() const;
    Quaternion RotationFromParent() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPose(Vector3 position, Quaternion rotation);
    void LookAt(Vector3 point, Vector3 up = Vector3::Up());
    /// Turns about the object's own axes.
    void Rotate(Vector3 degrees) { SetLocalRotation((LocalRotation() * Quaternion::Euler(degrees)).Normalized()); }

    Vector3 Right() const { return TransformDirection(Vector3::Right()); }
    Vector3 Up() const { return TransformDirection(Vector3::Up()); }
    Vector3 Forward() const { return TransformDirection(Vector3::Forward()); }

    const Matrix4& LocalToWorld() const { return WorldPose().matrix; }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().TransformPoint(local); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    /// An axis scaled to zero gives zero.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    /// Differs from its last reading whenever the world pose may have changed since; never 0.
    std::uint32_t PoseVersion() const { return WorldPose().version; }

    /// From now on `source` writes this transform's local pose; null to end that. Before any reading or change of the
    /// pose here or below, a pose that the source holds back is written.
    void SetPoseSource(PoseSource* source, uint16_t index = 0) {
        m_poseSource = source;
        m_poseIndex = index;
        m_isPoseHeld = false;
    }
    PoseSource* PoseSourceOf() const { return m_poseSource; }
    /// What the source called this transform when it took it.
    uint16_t PoseIndex() const { return m_poseIndex; }
    /// The source has held back a new pose: what lies here and below must be read anew, and through it.
    void NoteHeldPose() {
        m_isPoseHeld = true;
        MarkStale();
    }
    /// The source has written the pose that it held back for this transform, which is read as it is from now on.
    void NotePoseWritten() { m_isPoseHeld = false; }

private:
    friend class GameObject;
    friend class World;

    struct CachedPose {
        Matrix4 matrix;
        Quaternion rotation;
        Vector3 scale;
        std::uint32_t version = 0;
    };

    Transform() = default;

    const CachedPose& WorldPose() const {
        if (m_isStale)
            RefreshWorldPose();
        return m_world;
    }

    void RefreshWorldPose() const;
    /// What is stale already has all below it stale as well.
    void MarkStale() {
        if (!m_isStale)
            MarkFreshStale();
    }
    void MarkFreshStale();
    void ReleasePose() const {
        if (m_isPoseHeld && m_poseSource && m_poseSource->m_isHolding)
            m_poseSource->WriteHeldPose(*this);
    }

    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    PoseSource* m_poseSource = nullptr;
    mutable CachedPose m_world;
    uint16_t m_poseIndex = 0;
    /// The source may still hold back a pose for it.
    bool m_isPoseHeld = false;
    /// All descendants of a stale transform are stale too.
    mutable bool m_isStale = true;
};

/// Divides axis by axis; a zero divisor gives zero.
Vector3 Unscale(Vector3 v, Vector3 scale);

} // namespace platform
