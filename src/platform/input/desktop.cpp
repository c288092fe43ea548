#include "platform/input/desktop.h"

#include <SDL.h>

#include <memory>

#include "platform/base/log.h"
#include "platform/input/internal/event_queue.h"

namespace platform {

std::string Desktop::Clipboard() const {
    if (!EventQueue::HasWindow())
        return m_clipboard;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Desktop::SetClipboard(std::string text) {
    m_clipboard = std::move(text);
    if (EventQueue::HasWindow())
        SDL_SetClipboardText(m_clipboard.c_str());
}

bool Desktop::OpenLink(std::string_view url) {
    // Addresses can come from a server, and the system would as readily open a local file or run a program.
    if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:")) {
        LogWarning("Not a web or mail address, so not opened: {}", url);
        return false;
    }
    m_lastLink = url;
    return EventQueue::HasWindow() && SDL_OpenURL(m_lastLink.c_str()) == 0;
}

} // namespace platform
