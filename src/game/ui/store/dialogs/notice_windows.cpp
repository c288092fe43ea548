#include "game/ui/store/dialogs/notice_windows.h"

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

void MessageWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("txtMessage", m_txtMessage);
}

void MessageWindow::Bind(std::string_view text) {
    m_txtMessage->SetPlainText(text);
}

void MessageWindow::Bind(std::string_view text, float seconds, std::function<void()> onClosed) {
    m_onClosedEvent = std::move(onClosed);
    m_txtMessage->SetPlainText(text);
    StopCountdown();
    if (seconds <= 0) {
        UI().Hide<IMessageWindow>();
        return;
    }
    m_delayCloseProcessing = Start(CloseAfter(seconds));
}

void MessageWindow::OnDisable() {
    WindowBase::OnDisable();
    StopCountdown();
    if (auto onClosed = std::exchange(m_onClosedEvent, nullptr))
        onClosed();
}

void MessageWindow::StopCountdown() {
    m_delayCloseProcessing.Stop();
    m_delayCloseProcessing = {};
}

Sequence MessageWindow::CloseAfter(float seconds) {
    while (seconds > 0) {
        co_await NextFrame();
        seconds = std::max(0.0f, seconds - Time::Delta());
    }
    m_delayCloseProcessing = {};
    UI().Hide<IMessageWindow>();
}

} // namespace game
