#pragma once

#include "platform/physics/geometry/shape.h"
#include "platform/scene/component.h"

namespace platform {

class Mesh;
class Rigidbody;
struct ColliderProxy;

/// A shape that queries find and, unless it is a trigger, that stops characters and bodies. It follows its object.
class Collider : public Component {
public:
    /// Raised on both colliders when one that belongs to a body or a character enters a trigger.
    /// There is no exit for a collider that is disabled or destroyed.
    Event<Collider&> OnTriggerEnterEvent;
    Event<Collider&> OnTriggerExitEvent;
    /// Raised on both colliders when a dynamic body starts to touch something solid.
    Event<Collider&> OnCollisionEnterEvent;

    Collider();
    ~Collider() override;

    void Describe(Fields& fields) override;

    bool IsTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);
    /// In the object's own space.
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) { Reshape(m_center, center); }

    /// The body of this object or of its nearest ancestor that has one.
    Rigidbody* AttachedBody() const;
    virtual Shape WorldShape() const = 0;
    Bounds WorldBounds() const { return BoundsOf(WorldShape()); }
    /// Whether `WorldShape` follows the object's position alone, and not its turn or scale.
    virtual bool FollowsPositionAlone() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    template <typename T>
    void Reshape(T& property, const T& value) {
        if (std::exchange(property, value) != value)
            NoteReshaped();
    }

    Vector3 WorldCenter() const;

private:
    friend struct ColliderProxy;

    void NoteMoved();
    void NoteReshaped();

    Vector3 m_center;
    bool m_trigger = false;
    std::unique_ptr<ColliderProxy> m_proxy;
};

class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size) { Reshape(m_size, size); }
    Shape WorldShape() const override;

private:
    Vector3 m_size = Vector3::One();
};

/// It stays round: the largest part of the object's scale counts.
class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Reshape(m_radius, radius); }
    Shape WorldShape() const override;

private:
    float m_radius = 0.5f;
};

enum class CapsuleAxis { X, Y, Z };
ENUM_NAMES(CapsuleAxis, X, Y, Z);

class CapsuleCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Reshape(m_radius, radius); }
    /// From tip to tip.
    float Height() const { return m_height; }
    void SetHeight(float height) { Reshape(m_height, height); }
    Shape WorldShape() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2;
    CapsuleAxis m_axis = CapsuleAxis::Y;
};

/// The triangles of a mesh: a surface with nothing inside. On a dynamic body it acts as its convex hull.
class MeshCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    const Mesh* GetMesh() const { return m_mesh; }
    /// The triangles are copied when the mesh is first used; later changes to it are not seen.
    void SetMesh(const Mesh* mesh);
    Shape WorldShape() const override;

private:
    const Mesh* m_mesh = nullptr;
    mutable std::shared_ptr<const MeshTree> m_tree;
};

} // namespace platform
