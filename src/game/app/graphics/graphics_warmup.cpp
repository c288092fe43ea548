/*
 * Draws everything a match may need once, ahead of time, so that the upload to the graphics card
 * does not cause a hitch later. WarmupProcessing first fills the scene with inert copies of pooled
 * objects, pickups and carried items, then switches on a camera that draws into a tiny picture and
 * moves it down through the level. At the end the whole object is switched off, and the copies
 * with it, since they are its children.
 */
#include "game/app/api/graphics_warmup.h"

#include "game/core/pools/game_object_pool.h"
#include "game/core/singleton.h"
#include "game/world/api/pickups_visual_pool.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr int k_framesBeforeSweep = 5;
constexpr int k_sweepStops = 10;
constexpr int k_framesAfterSweep = 5;
constexpr Vector3 k_finalCameraPosition{0, 5, 0};
/// Anything is uploaded to the graphics card when it is first drawn, however small the picture.
constexpr int k_pictureWidth = 160;
constexpr int k_pictureHeight = 90;

} // namespace

Ref<GraphicsWarmup>& GraphicsWarmup::Instance() {
    return Singleton<GraphicsWarmup>::Get();
}

void GraphicsWarmup::Describe(Fields& fields) {
    fields.Required("cameraTransform", m_cameraTransform);
    fields.Required("anchorForWarmupAllLevel", m_anchorForWarmupAllLevel);
    fields.Optional("pools", m_pools);
}

GraphicsWarmup::GraphicsWarmup() = default;
// Defined here, where RenderTexture is a complete type, as the unique_ptr in m_picture needs in
// order to destroy it.
GraphicsWarmup::~GraphicsWarmup() = default;

void GraphicsWarmup::OnCreate() {
    if (!ClaimSingleton(*this))
        return;
    if (Camera* camera = m_cameraTransform->Find<Camera>()) {
        m_picture = std::make_unique<RenderTexture>(k_pictureWidth, k_pictureHeight);
        // The camera holds a plain pointer, while m_picture owns the texture and must live as long
        // as the camera draws into it.
        camera->target = m_picture.get();
    }
}

// The list is taken by value because a coroutine can outlive the arguments of its call.
Sequence GraphicsWarmup::WarmupProcessing(std::vector<const GameObject*> carriedItems) {
    for (const GameObjectPool* pool : m_pools)
        if (pool && pool->Template())
            AddStillCopy(*pool->Template());
    if (const IPickupsVisualPool* pickups = IPickupsVisualPool::Instance())
        for (const GameObject* visual : pickups->Visuals())
            AddStillCopy(*visual);
    for (const GameObject* item : carriedItems)
        if (item)
            AddStillCopy(*item);
    // Switched on only after all copies are in place, so that the first pictures already include
    // them.
    m_cameraTransform->SetActive(true);
    co_await Frames(k_framesBeforeSweep);

    const Vector3 top = m_anchorForWarmupAllLevel->Position();
    // From a height of 30 each step is 30 / 10 - 0.5 = 2.5 down, and the tenth stop is at 7.5. The
    // anchor must be higher than 5, or the camera would not descend.
    const Vector3 step = Vector3::Down() * (top.y / k_sweepStops - 0.5f);
    for (int stop = 0; stop < k_sweepStops; ++stop) {
        m_cameraTransform->SetPose(top + step * static_cast<float>(stop), m_anchorForWarmupAllLevel->Rotation());
        co_await NextFrame();
    }
    m_cameraTransform->SetLocalPosition(k_finalCameraPosition);
    co_await Frames(k_framesAfterSweep);
    Object().SetActive(false);
}

/// A copy that does nothing but draw, for the warm-up camera alone.
void GraphicsWarmup::AddStillCopy(const GameObject& original) {
    // Created inactive so that its scripts can be disabled below before the copy is first switched
    // on.
    GameObject& copy = Instantiate(original, {.parent = &Object(), .active = false});
    copy.SetLocalPose({}, {}, Vector3::One());
    copy.SetLayerWithDescendants(m_cameraTransform->Layer());
    // Inactive descendants are included, or a script on one of them would stay enabled. Renderers
    // keep the state they had in the original.
    for (Component* component : copy.FindAllInDescendants<Component>(Inactive::Include))
        if (!dynamic_cast<Renderer*>(component))
            component->SetEnabled(false);
    copy.SetActive(true);
}

} // namespace game
