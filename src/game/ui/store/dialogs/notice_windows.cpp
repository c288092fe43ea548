/*
 * Shows short notices: one that the player closes and two status lines that the game or a
 * countdown takes down. A timed Bind stores the close action and starts CloseAfter, which ends in
 * OnCountdownEnded and HideSelf. Hiding reaches OnDisable, and there the close action runs, so a
 * countdown and a Hide from elsewhere share one path.
 */
#include "game/ui/store/dialogs/notice_windows.h"

#include "game/app/api/localization.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {

void DialogWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnClose", m_btnClose);
    fields.Required("goMessageFromTitleRoot", m_goMessageFromTitleRoot);
    fields.Required("txtTitle", m_txtTitle);
    fields.Required("txtMessageFromTitle", m_txtMessageFromTitle);
    fields.Required("txtMessage", m_txtMessage);
}

void DialogWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnClose->OnClickEvent.Add(this, [] { UI().Hide<IDialogWindow>(); });
}

// Each Bind switches the other layout off, since an earlier call may have left the window in it.
void DialogWindow::Bind(std::string_view text) {
    m_goMessageFromTitleRoot->SetActive(false);
    m_txtMessage->Object().SetActive(true);
    m_txtMessage->SetPlainText(text);
}

void DialogWindow::Bind(std::string_view title, std::string_view text) {
    m_txtMessage->Object().SetActive(false);
    m_goMessageFromTitleRoot->SetActive(true);
    m_txtTitle->SetPlainText(title);
    m_txtMessageFromTitle->SetPlainText(text);
}

void StatusWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("txtMessage", m_txtMessage);
}

void StatusWindow::SetText(std::string_view text) {
    m_txtMessage->SetPlainText(text);
}

void StatusWindow::SetTextAndCountdown(std::string_view text, float seconds, std::function<void()> onClosed) {
    // Replaces the close action of an earlier Bind without running it. It must be stored before
    // the zero-time hide below, which runs it through OnDisable.
    m_onClosedEvent = std::move(onClosed);
    m_txtMessage->SetPlainText(text);
    StopCountdown();
    if (seconds <= 0) {
        HideSelf();
        return;
    }
    m_delayCloseProcessing = Start(CloseAfter(seconds));
}

// Drops the handle before hiding: OnDisable stops whatever the handle holds, and here that would
// be the sequence that is making this call.
void StatusWindow::OnCountdownEnded() {
    m_delayCloseProcessing = {};
    HideSelf();
}

void StatusWindow::OnDisable() {
    WindowBase::OnDisable();
    StopCountdown();
    // Empties the member before the call, so the action may bind a new one and a second disable
    // finds nothing to run.
    if (auto onClosed = std::exchange(m_onClosedEvent, nullptr))
        onClosed();
}

void StatusWindow::StopCountdown() {
    m_delayCloseProcessing.Stop();
    m_delayCloseProcessing = {};
}

Sequence MessageWindow::CloseAfter(float seconds) {
    // With 0.05 seconds and frames of 0.02 the rest goes 0.03, 0.01, 0, and the third frame hides
    // the window.
    while (seconds > 0) {
        co_await NextFrame();
        seconds = std::max(0.0f, seconds - Time::Delta());
    }
    OnCountdownEnded();
}

void MessageWindow::HideSelf() {
    UI().Hide<IMessageWindow>();
}

void LoadingWindow::Bind(std::string_view text) {
    m_bound = true;
    SetText(text);
}

void LoadingWindow::Bind(std::string_view text, float seconds, std::function<void()> onClosed) {
    m_bound = true;
    SetTextAndCountdown(text, seconds, std::move(onClosed));
}

void LoadingWindow::OnEnable() {
    StatusWindow::OnEnable();
    // Callers show it without a text: until one is given it asks the player to wait, in the language of the moment.
    if (!m_bound)
        SetText(Translate("please_wait"));
}

Sequence LoadingWindow::CloseAfter(float seconds) {
    co_await Seconds(seconds);
    OnCountdownEnded();
}

void LoadingWindow::HideSelf() {
    UI().Hide<ILoadingWindow>();
}

} // namespace game
