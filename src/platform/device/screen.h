#pragma once

#include "platform/base/event.h"
#include "platform/math/geometry.h"

namespace platform {

/// The size of the picture in pixels, with or without a window. Reach it as `Service<Screen>()`.
class Screen {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vector2 Size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    float Aspect() const { return Size().x / Size().y; }
    void SetSize(int width, int height);

    /// The part that no notch or rounded corner covers, from the bottom left.
    Rect SafeArea() const;
    /// Pixels lost at the left, bottom, right and top.
    void SetSafeAreaInsets(Vector4 insets);

    Event<> OnChangedEvent;

private:
    int m_width = 1280;
    int m_height = 720;
    Vector4 m_insets;
};

} // namespace platform
