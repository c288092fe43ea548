/*
 * Gathers the waiting events: with a window, SDL's own are queued behind those already pushed, and
 * a swap then hands out the batch and keeps both buffers' memory.
 */
#include "platform/input/internal/event_queue.h"

#include <SDL.h>

#include <string_view>

namespace platform {

bool EventQueue::HasWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && driver != std::string_view("offscreen") && driver != std::string_view("dummy");
}

std::span<const SDL_Event> EventQueue::Take() {
    if (HasWindow()) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            Push(event);
    }
    m_taken.swap(m_waiting);
    m_waiting.clear();
    return m_taken;
}

} // namespace platform
