/*
 * Gives physics tests a world with the physics types registered, plus helpers that place objects
 * and hang colliders on them. The helpers build on each other: ramps and ground go through the box
 * helper, terrain through the mesh helper, and all of them start from Place. Each returns a
 * reference to the component or object it made, so a test can go on to configure it.
 */
#pragma once

#include <deque>

#include "platform/model/mesh.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/module.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/world_test.h"

namespace platform {

/// A world and the means to furnish it with colliders.
class PhysicsTest : public WorldTest {
protected:
    static constexpr float k_frameTime = 1.0f / 60;

    // Members are initialized before this body runs, so `physics` is already bound when the types
    // are registered.
    PhysicsTest() { RegisterPhysics(Types()); }

    Physics& physics = Service<Physics>();

    GameObject& Place(Vector3 position, GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create("Object", parent);
        object.SetLocalPosition(position);
        return object;
    }

    BoxCollider& AddBox(Vector3 center, Vector3 size, Vector3 euler = {}) {
        GameObject& object = Place(center);
        object.SetRotation(Quaternion::Euler(euler));
        auto& box = object.Add<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// Its top is at height 0.
    BoxCollider& AddGround(float size = 200) { return AddBox({0, -0.5f, 0}, {size, 1, size}); }

    /// A slab whose top starts at `foot` and rises towards +z.
    BoxCollider& AddRamp(Vector3 foot, float degrees, float length, float width = 4) {
        constexpr float k_thickness = 0.2f;
        // The centre lies half a thickness under the surface and half a length along it, both
        // turned with the slab, which puts the top edge at `foot`. With 0 degrees and length 10
        // the offset is (0, -0.1, 5).
        const Vector3 toCenter = Quaternion::Euler(-degrees, 0, 0) * Vector3{0, -k_thickness / 2, length / 2};
        return AddBox(foot + toCenter, {width, k_thickness, length}, {-degrees, 0, 0});
    }

    MeshCollider& AddMesh(Mesh mesh, Vector3 position = {}) {
        auto& collider = Place(position).Add<MeshCollider>();
        // A deque leaves its elements in place when it grows at the end, so pointers given to
        // earlier colliders stay valid.
        collider.SetMesh(&m_meshes.emplace_back(std::move(mesh)));
        return collider;
    }

    /// A grid of one-metre squares around the origin.
    MeshCollider& AddTerrain(int halfSize, const std::function<float(float, float)>& heightAt) {
        Mesh mesh;
        const std::uint32_t row = 2 * halfSize + 1;
        for (int z = -halfSize; z <= halfSize; ++z) {
            for (int x = -halfSize; x <= halfSize; ++x) {
                const auto i = static_cast<std::uint32_t>(mesh.positions.size());
                const Vector3 point{static_cast<float>(x), 0, static_cast<float>(z)};
                mesh.positions.push_back(point.WithY(heightAt(point.x, point.z)));
                // The last row and column have no neighbour to form a square with. A halfSize of 4
                // gives 9 x 9 points but 8 x 8 squares.
                if (x < halfSize && z < halfSize)
                    mesh.indices.insert(mesh.indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
            }
        }
        return AddMesh(std::move(mesh));
    }

    CharacterController& AddCharacter(Vector3 feet) { return Place(feet).Add<CharacterController>(); }

private:
    std::deque<Mesh> m_meshes;
};

} // namespace platform
