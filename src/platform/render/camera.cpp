/*
 * Turns a camera's settings and its object's pose into a pixel rectangle, a view and conversions
 * between world and screen. PixelRect feeds Aspect, Aspect feeds CurrentView, and the conversions
 * ask for these anew on each call, so a changed field or pose takes effect at once. Cameras are
 * listed with the graphics service while enabled.
 */
#include "platform/render/camera.h"

#include "platform/device/screen.h"
#include "platform/render/graphics.h"
#include "platform/scene/world.h"

namespace platform {

void Camera::Describe(Fields& fields) {
    fields.Optional("fieldOfView", fieldOfView);
    fields.Optional("orthographicSize", orthographicSize);
    fields.Optional("nearClip", nearClip);
    fields.Optional("farClip", farClip);
    fields.Optional("depth", depth);
    fields.Optional("cullingMask", cullingMask);
    fields.Optional("viewport", viewport);
    fields.Optional("renderScale", renderScale);
    fields.Optional("fxaa", fxaa);
    fields.Optional("background", background);
    fields.Optional("backgroundColor", backgroundColor);
}

Rect Camera::PixelRect() const {
    // A target is filled whole: the viewport applies to the screen alone.
    if (target)
        return {0, 0, float(target->Width()), float(target->Height())};
    const Vector2 screen = Service<Screen>().Size();
    return Rect::FromMinMax(Scale(viewport.Min(), screen), Scale(viewport.Max(), screen));
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // At least one pixel each way, so that an empty rectangle gives a usable ratio rather than a
    // division by zero.
    return std::max(pixels.width, 1.0f) / std::max(pixels.height, 1.0f);
}

View Camera::CurrentView() const {
    // A size of 5 on 1280 by 720 pixels shows 5 up and down and about 8.9 to each side.
    const float halfWidth = orthographicSize * Aspect();
    const Matrix4 projection = orthographicSize > 0 ? Matrix4::Orthographic(-halfWidth, halfWidth, -orthographicSize,
                                                                            orthographicSize, nearClip, farClip)
                                                    : Matrix4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
    return View::From(Object().Position(), Object().Rotation(), projection);
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const View view = CurrentView();
    const Vector4 clip = view.viewProjection * Vector4{point.x, point.y, point.z, 1};
    // No division is possible here, so such a point gives the zero vector.
    if (clip.w == 0)
        return {};
    // Clip space runs from -1 to 1: a quotient of 0.5 becomes 0.75. The depth is measured along
    // the view direction, not taken from the projection.
    return {(clip.x / clip.w + 1) / 2, (clip.y / clip.w + 1) / 2, Dot(point - view.eye, view.Forward())};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const Vector3 share = WorldToViewportPoint(point);
    const Rect pixels = PixelRect();
    return {pixels.x + share.x * pixels.width, pixels.y + share.y * pixels.height, share.z};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    const Rect pixels = PixelRect();
    const View view = CurrentView();
    // Both axes are divided by half the height, so the aspect ratio is already in x: the right
    // edge of 1280 by 720 gives 640 / 360, about 1.78.
    const Vector2 fromCentre = (point - pixels.Center()) / std::max(pixels.height / 2, 1.0f);
    const Vector3 sideways = view.Right() * fromCentre.x + view.Up() * fromCentre.y;
    // Orthographic rays are parallel, so the screen point shifts the origin and not the direction.
    if (orthographicSize > 0)
        return {view.eye + sideways * orthographicSize + view.Forward() * nearClip, view.Forward()};

    // Its part along the view direction is exactly 1, so scaling by nearClip lands on the near
    // plane even at the picture's edge. Normalizing first would fall short of it there.
    const Vector3 perMetre = view.Forward() + sideways * std::tan(fieldOfView / 2 * k_degreesToRadians);
    return {view.eye + perMetre * nearClip, perMetre.Normalized()};
}

void Camera::OnEnable() {
    Service<Graphics>().m_cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Service<Graphics>().m_cameras, this);
}

void ScreenEffectPreset::Describe(Fields& fields) {
    fields.Optional("tint", tint);
    fields.Optional("saturation", saturation);
    fields.Optional("vignette", vignette);
    fields.Optional("waviness", waviness);
}

void ScreenEffect::Describe(Fields& fields) {
    fields.Optional("preset", preset);
}

} // namespace platform
