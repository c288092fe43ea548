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

/// A status line without buttons that stays until it is hidden or its countdown ends; the back action does not close
/// it. Its close action runs once when it hides, whoever hides it.
class StatusWindow : public WindowBase, public IReactive {
public:
    bool Back() override { return false; }

    void Describe(Fields& fields) override;

protected:
    void SetText(std::string_view text);
    void SetTextAndCountdown(std::string_view text, float seconds, std::function<void()> onClosed);
    /// Hides the window through `HideSelf` once the countdown is over; no time at all hides it at once.
    virtual Sequence CloseAfter(float seconds) = 0;
    virtual void HideSelf() = 0;
    void OnCountdownEnded();

private:
    void OnDisable() override;
    void StopCountdown();

    Ref<Label> m_txtMessage;
    std::function<void()> m_onClosedEvent;
    SequenceHandle m_delayCloseProcessing;
};

/// The status of a store purchase. Its countdown steps frame by frame in game time.
class MessageWindow final : public StatusWindow, public IMessageWindow {
public:
    void Bind(std::string_view text) override { SetText(text); }
    void Bind(std::string_view text, float seconds, std::function<void()> onClosed) override {
        SetTextAndCountdown(text, seconds, std::move(onClosed));
    }

private:
    Sequence CloseAfter(float seconds) override;
    void HideSelf() override;
};

/// The busy line of a friends or party request. Its countdown is one wait.
class LoadingWindow final : public StatusWindow, public ILoadingWindow {
public:
    void Bind(std::string_view text) override;
    void Bind(std::string_view text, float seconds, std::function<void()> onClosed) override;

private:
    void OnEnable() override;
    Sequence CloseAfter(float seconds) override;
    void HideSelf() override;

    bool m_bound = false;
};

} // namespace game
