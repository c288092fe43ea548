#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
class Label;
} // namespace platform

namespace game {

/// A notice with a close button: one message, or a title and a message.
class DialogWindow final : public WindowBase, public IDialogWindow {
public:
    void Bind(std::string_view text) override;
    void Bind(std::string_view title, std::string_view text) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Button> m_btnClose;
    Ref<GameObject> m_goMessageFromTitleRoot;
    Ref<Label> m_txtTitle;
    Ref<Label> m_txtMessageFromTitle;
    Ref<Label> m_txtMessage;
};

/// A status line without buttons; the back action does not close it.
class MessageWindow final : public WindowBase, public IMessageWindow, public IReactive {
public:
    void Bind(std::string_view text) override;
    void Bind(std::string_view text, float seconds, std::function<void()> onClosed) override;
    bool Back() override { return false; }

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    void StopCountdown();
    Sequence CloseAfter(float seconds);

    Ref<Label> m_txtMessage;
    std::function<void()> m_onClosedEvent;
    SequenceHandle m_delayCloseProcessing;
};

} // namespace game
