#pragma once

#include <SDL_events.h>

#include <span>
#include <vector>

namespace platform {

/// The events that wait for the next frame: those of the window, if there is one, and those injected.
class EventQueue {
public:
    /// Whether this process shows a window. Drawing off screen does not count, so tests never see a real device.
    static bool HasWindow();

    void Push(const SDL_Event& event) { m_waiting.push_back(event); }
    /// Valid until the next call.
    std::span<const SDL_Event> Take();

private:
    std::vector<SDL_Event> m_waiting;
    std::vector<SDL_Event> m_taken;
};

} // namespace platform
