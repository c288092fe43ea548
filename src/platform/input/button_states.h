#pragma once

#include <bitset>
#include <cstddef>

namespace platform {

/// Which buttons of an enumeration are down, and which went down or up in this frame.
/// A button that is pressed and released within one frame counts as held for that frame.
template <typename Button>
class ButtonStates {
public:
    bool IsHeld(Button button) const { return m_down[Index(button)] || WasPressed(button); }
    bool WasPressed(Button button) const { return m_pressed[Index(button)]; }
    bool WasReleased(Button button) const { return m_released[Index(button)]; }
    bool WasAnyPressed() const { return m_pressed.any(); }

    void BeginFrame() {
        m_pressed.reset();
        m_released.reset();
    }

    /// Returns whether that was a change.
    bool Set(Button button, bool down) {
        if (m_down[Index(button)] == down)
            return false;
        m_down[Index(button)] = down;
        (down ? m_pressed : m_released).set(Index(button));
        return true;
    }

    void ReleaseAll() {
        m_released |= m_down;
        m_down.reset();
    }

private:
    static constexpr std::size_t Index(Button button) { return static_cast<std::size_t>(button); }

    std::bitset<static_cast<std::size_t>(Button::Count)> m_down, m_pressed, m_released;
};

} // namespace platform
