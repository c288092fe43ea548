/*
 * Chooses the main camera and the current lighting from the lists of enabled objects.
 */
#include "platform/render/graphics.h"

#include "platform/render/camera.h"
#include "platform/render/lighting.h"

namespace platform {

Camera* Graphics::MainCamera() const {
    Camera* main = nullptr;
    // At equal depth the camera enabled later wins. Null means that none draws to the screen.
    for (Camera* camera : m_cameras)
        if (!camera->target && (!main || camera->depth >= main->depth))
            main = camera;
    return main;
}

const Lighting& Graphics::CurrentLighting() const {
    static constexpr Lighting k_sunnyDay;
    return m_environments.empty() ? k_sunnyDay : m_environments.back()->lighting;
}

} // namespace platform
