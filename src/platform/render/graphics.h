#pragma once

#include <span>
#include <vector>

#include "platform/base/event.h"
#include "platform/render/material.h"
#include "platform/render/quality.h"

namespace platform {

class Camera;
class DrawList;
class Environment;
class PointLight;
class Renderer;
struct Lighting;

/// The world service that knows what there is to draw, and how well. It exists with or without a `Display`.
class Graphics final : public Tracked {
public:
    /// Asks for what lies over the cameras' pictures. Raised only for a frame that is really drawn.
    Event<DrawList&> OnDrawOverlay;

    Quality quality;
    /// The most frames a second that the frame loop should run; 0 for no limit.
    int frameCap = 0;
    /// Keywords and textures that every material sees besides its own.
    ShaderInputs globals;

    /// The enabled camera that is drawn last on the screen.
    Camera* MainCamera() const;
    /// That of the `Environment` enabled last, or a sunny day.
    const Lighting& CurrentLighting() const;

    // The enabled ones. Cameras are in the order of their enabling, renderers in none.
    std::span<Camera* const> Cameras() const { return m_cameras; }
    std::span<Renderer* const> Renderers() const { return m_renderers; }
    std::span<PointLight* const> Lights() const { return m_lights; }

private:
    friend class Camera;
    friend class Environment;
    friend class PointLight;
    friend class Renderer;

    std::vector<Camera*> m_cameras;
    std::vector<Renderer*> m_renderers;
    std::vector<PointLight*> m_lights;
    std::vector<Environment*> m_environments;
};

} // namespace platform
