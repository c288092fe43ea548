/*
 * Holds the picture's size and insets, and raises the event after storing them, so handlers read
 * the new values.
 */
#include "platform/device/screen.h"

namespace platform {

void Screen::SetSize(int width, int height) {
    // Sizes below 1 are ignored, which keeps Aspect from dividing by zero.
    if (width < 1 || height < 1 || (width == m_width && height == m_height))
        return;
    m_width = width;
    m_height = height;
    OnChangedEvent();
}

Rect Screen::SafeArea() const {
    return Rect::FromMinMax({m_insets.x, m_insets.y}, Size() - Vector2{m_insets.z, m_insets.w});
}

void Screen::SetSafeAreaInsets(Vector4 insets) {
    m_insets = insets;
    OnChangedEvent();
}

} // namespace platform
