#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The clipboard and the browser: `Service<Desktop>()`. Without a window neither is touched, and the clipboard
/// is the world's own.
class Desktop {
public:
    std::string Clipboard() const;
    void SetClipboard(std::string text);

    /// Opens an http, https or mailto address in the user's own program. Returns whether it was handed over.
    bool OpenLink(std::string_view url);
    /// The last address that was fit to open, whether or not there was a desktop to open it.
    const std::string& LastLink() const { return m_lastLink; }

private:
    std::string m_clipboard;
    std::string m_lastLink;
};

} // namespace platform
