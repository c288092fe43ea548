/*
 * Builds a test scene of colliders: one hilly mesh, boxes and spheres scattered over it, and a
 * trigger box around them. OnGround gives the height for both the mesh and the scattered objects.
 * The places are drawn from Rng, so the order of the calls shapes the layout.
 */
#include "tools/bench/arena.h"

#include "platform/model/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace tools {
namespace {

using namespace platform;

constexpr int k_pickups = 150;
constexpr std::uint32_t k_groundCells = 120;

Vector3 OnGround(float x, float z) {
    return {x, 3 * std::sin(x * 0.07f) * std::cos(z * 0.05f), z};
}

GameObject& Place(std::string_view layer, Vector3 position) {
    GameObject& object = GameObject::Create(std::string(layer));
    object.SetLayer(LayerNamed(layer));
    object.SetPosition(position);
    return object;
}

GameObject& Scatter(std::string_view layer) {
    // Drawn in its own statement, because C++ leaves the order of arguments open and the two draws
    // could swap.
    const float x = Rng().Range(-0.5f, 0.5f) * k_arenaSize;
    return Place(layer, OnGround(x, Rng().Range(-0.5f, 0.5f) * k_arenaSize));
}

void AddGround() {
    Mesh& mesh = World::Get().GetAssets().Add("arena_ground", std::make_unique<Mesh>());
    const auto along = [](std::uint32_t cell) {
        // Cell 0 gives -120, cell 60 gives 0 and cell 120 gives 120.
        return (static_cast<float>(cell) / k_groundCells - 0.5f) * k_arenaSize;
    };
    constexpr std::uint32_t k_row = k_groundCells + 1;
    for (std::uint32_t i = 0; i < k_row * k_row; ++i) {
        mesh.positions.push_back(OnGround(along(i % k_row), along(i / k_row)));
        // Vertices in the last column and row start no cell. The first cell gives the triangles 0,
        // 121, 1 and 1, 121, 122, wound the same way.
        if (i % k_row < k_groundCells && i / k_row < k_groundCells)
            mesh.indices.insert(mesh.indices.end(), {i, i + k_row, i + 1, i + 1, i + k_row, i + k_row + 1});
    }
    Place("Ground", {}).Add<MeshCollider>().SetMesh(&mesh);
}

void AddProp() {
    GameObject& prop = Scatter("Destructible");
    prop.SetEulerAngles({0, Rng().Range(0.0f, 360.0f), 0});
    // The added 0.2 keeps a side from shrinking to nothing.
    prop.Add<BoxCollider>().SetSize(Scale(Abs(InsideUnitSphere(Rng())), {3, 6, 3}) + Vector3::One() * 0.2f);
}

void MakeListeningTrigger(Collider& collider) {
    collider.SetTrigger(true);
    collider.Object().Add<Rigidbody>().SetKinematic(true);
    // The empty callback gives the event a listener that does no work.
    collider.OnTriggerEnterEvent.Add(&collider, [] {});
}

} // namespace

void BuildArena() {
    AddGround();
    for (int i = 0; i < k_arenaColliders; ++i)
        AddProp();
    for (int i = 0; i < k_pickups; ++i)
        MakeListeningTrigger(Scatter("Pickup").Add<SphereCollider>());
    auto& boundary = Place("Trigger", {}).Add<BoxCollider>();
    // 480 a side, well past the ground, which ends 120 from the origin.
    boundary.SetSize(Vector3::One() * 2 * k_arenaSize);
    MakeListeningTrigger(boundary);
}

} // namespace tools
