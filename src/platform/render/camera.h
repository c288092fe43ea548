#pragma once

#include "platform/render/texture.h"
#include "platform/render/view.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace platform {

/// What a camera shows where there is nothing: the sky, its colour, or the cameras drawn before it.
enum class Background { Sky, Color, Keep };
ENUM_NAMES(Background, Sky, Color, Keep);

/// Shows the world along its object's +Z. Screen points are pixels from the bottom left, at any render scale.
class Camera final : public Component {
public:
    /// Vertical, in degrees.
    float fieldOfView = 55;
    /// Half the height shown, in metres; 0 gives perspective.
    float orthographicSize = 0;
    float nearClip = 0.22f;
    float farClip = 4000;
    /// Cameras are drawn from the lowest depth to the highest.
    int depth = 0;
    LayerMask cullingMask = LayerMask::All();
    /// Its part of the screen, from 0 to 1.
    Rect viewport{0, 0, 1, 1};
    /// Draws this share of its width and height and stretches the result; multiplies `Quality::renderScale`.
    float renderScale = 1;
    bool fxaa = false;
    Background background = Background::Sky;
    Color backgroundColor = Color::Black();
    /// Drawn into in place of the screen.
    Ref<const RenderTexture> target;

    void Describe(Fields& fields) override;

    Rect PixelRect() const;
    float Aspect() const;
    View CurrentView() const;

    /// z is the distance in front of the camera, and negative behind it.
    Vector3 WorldToScreenPoint(Vector3 point) const;
    /// The same with x and y from 0 to 1 across the viewport.
    Vector3 WorldToViewportPoint(Vector3 point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A grade over a camera's whole picture, from assets/screen_effects.
class ScreenEffectPreset final : public Asset {
public:
    static constexpr std::string_view k_folder = "screen_effects";

    Color tint;
    float saturation = 1;
    /// The colour of the picture's rim; its alpha is the strength.
    Color vignette = Color::Clear();
    /// How far the rim sways, as a share of the width.
    float waviness = 0;

    void Describe(Fields& fields) override;
};

/// While enabled, applies its preset to the camera on the same object.
class ScreenEffect final : public Component {
public:
    const ScreenEffectPreset* preset = nullptr;

    void Describe(Fields& fields) override;
};

} // namespace platform
