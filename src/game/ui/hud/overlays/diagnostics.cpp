/*
 * Fills the HUD's diagnostic labels: frame rate, ping, counts of log messages and the room's
 * properties. The first two work by polling, gathering or waiting through frames and writing their
 * label once per refresh interval through a fixed buffer. The other two write when they are told
 * of a change. Services such as the session, the network and the connection controller may be
 * absent, so the code looks for them before use and otherwise leaves the label as it is.
 */
#include "game/ui/hud/overlays/diagnostics.h"

#include <fmt/format.h>

#include "game/app/api/session.h"
#include "game/app/api/settings.h"
#include "game/multiplayer/api/network_callbacks_events_handle.h"
#include "game/multiplayer/shortcuts.h"
#include "platform/rooms/room.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

Settings* FindSettings() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<Session>() ? &Game::CoreHandle().Session().Settings
                                                                      : nullptr;
}

// Writes the digits into the caller's buffer instead of building a string. `format_to_n` reports
// the length of the whole number even when it cut the output, so the view is limited to the
// buffer: of a 20-character value, the first 16 remain.
void SetNumber(Label& label, std::array<char, 16>& buffer, int64_t value) {
    const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{}", value);
    label.SetText(std::string_view(buffer.data(), std::min(written.size, buffer.size())));
}

bool HasConnection() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IConnectionController>();
}

} // namespace

void FPSDisplay::Describe(Fields& fields) {
    fields.Required("fpsLabel", m_fpsLabel);
    fields.Optional("refreshRate", m_refreshRate);
    fields.Optional("isInGameDisplay", m_isInGameDisplay);
}

std::string_view FPSDisplay::Text() const {
    return m_fpsLabel->Text();
}

void FPSDisplay::OnStart() {
    Settings* settings = m_isInGameDisplay ? FindSettings() : nullptr;
    if (!settings)
        return;
    m_isFollowingSetting = true;
    // Subscribed from start to destruction, not per enabling: turning the setting off deactivates
    // this object, and the handler must still be there to turn it on again.
    settings->DisplayFps.OnChangedEvent.Add(this, [this](const bool& on) { OnChangeDisplaying(on); });
    // The event reports only changes, so the present value is applied by hand.
    OnChangeDisplaying(settings->DisplayFps.Value());
}

void FPSDisplay::OnDestroy() {
    if (Settings* settings = m_isFollowingSetting ? FindSettings() : nullptr)
        settings->DisplayFps.OnChangedEvent.RemoveAll(this);
}

void FPSDisplay::OnChangeDisplaying(bool enable) {
    if (m_isInGameDisplay && Object().IsActiveSelf() != enable)
        Object().SetActive(enable);
}

void FPSDisplay::CountFrame(float unscaledDelta) {
    // A configured `minFPS` below 1 stops the counting, and the label keeps its last text. Without
    // a session the frames are counted.
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<Session>() &&
        Game::CoreHandle().Session().RemoteConfig().minFPS < 1)
        return;
    ++m_intervalFrameCount;
    m_elapsedIntervalTime += unscaledDelta;
    // An interval of no time at all has no rate.
    if (m_elapsedIntervalTime < m_refreshRate || m_elapsedIntervalTime <= 0)
        return;
    // Divides by the time that really passed, not by the nominal interval: 31 frames in 1.01
    // seconds give 30.7, shown as 31.
    const float rate = static_cast<float>(m_intervalFrameCount) / m_elapsedIntervalTime;
    // Halves go to the even neighbour.
    SetNumber(*m_fpsLabel, m_text, static_cast<int64_t>(std::nearbyint(rate)));
    m_elapsedIntervalTime = 0;
    m_intervalFrameCount = 0;
}

void PingDisplay::Describe(Fields& fields) {
    fields.Required("pingCount", m_pingCount);
    fields.Optional("refreshRate", m_refreshRate);
}

std::string_view PingDisplay::Text() const {
    return m_pingCount->Text();
}

void PingDisplay::FrameStep() {
    const float now = Time::UnscaledNow();
    // Despite its name, `m_lastUpdateTime` holds the moment after which the next reading is due:
    // after a reading at 10 with a rate of 1, the next comes in the first frame past 11. Unscaled
    // time keeps the pace when the game's time is slowed.
    if (now <= m_lastUpdateTime)
        return;
    m_lastUpdateTime = now + m_refreshRate;
    if (!FindService<Network>())
        return;
    if (Net().IsConnected()) {
        m_lastConnectedState = true;
        SetNumber(*m_pingCount, m_text, Net().RoundTripMs());
    } else if (m_lastConnectedState) {
        // Clearing the flag writes the dash once per lost connection. Before the first connection
        // the label keeps the text it had.
        m_lastConnectedState = false;
        m_pingCount->SetText("-");
    }
}

void LogNotificationDisplay::Describe(Fields& fields) {
    fields.Required("root", m_root);
    fields.Required("warnignsRoot", m_warningsRoot);
    fields.Required("warningsCountLabel", m_warningsCountLabel);
    fields.Required("errorsRoot", m_errorsRoot);
    fields.Required("errorsCountLabel", m_errorsCountLabel);
}

void LogNotificationDisplay::OnWarningCountChange(int count) {
    m_warningsCountLabel->SetText(fmt::format("{}", count));
    // The count is written in either case, but the badge is revealed only by an active component.
    if (IsActiveAndEnabled())
        Start(ShowAfterAFrame(m_warningsRoot));
}

void LogNotificationDisplay::OnErrorsCountChange(int count) {
    m_errorsCountLabel->SetText(fmt::format("{}", count));
    if (IsActiveAndEnabled())
        Start(ShowAfterAFrame(m_errorsRoot));
}

// Takes the reference by value, so the sequence holds its own copy across the frame; the object is
// tested again after the wait.
Sequence LogNotificationDisplay::ShowAfterAFrame(Ref<GameObject> part) {
    co_await NextFrame();
    m_root->SetActive(true);
    if (part)
        part->SetActive(true);
}

void MatchDebugInfoDisplay::Describe(Fields& fields) {
    fields.Required("txtRoomPropertiesInfo", m_txtRoomPropertiesInfo);
}

void MatchDebugInfoDisplay::OnEnable() {
    if (!HasConnection())
        return;
    WhileEnabled(NetEvents().OnRoomPropertiesUpdateEvent, &MatchDebugInfoDisplay::OnRoomPropertiesUpdate);
    // Shows the properties that the room already has, since the event tells only of later updates.
    if (FindService<Network>() && Net().CurrentRoom())
        OnRoomPropertiesUpdate(Net().CurrentRoom()->Properties());
}

void MatchDebugInfoDisplay::OnRoomPropertiesUpdate(const NetworkProperties& properties) {
    m_txtRoomPropertiesInfo->SetPlainText(PropertiesText(properties));
}

// Yields text such as {map=3, open=true, name="A"}, and {} for no properties. A value is tried
// against one type after another, and one that fits none is shown as an ellipsis.
std::string MatchDebugInfoDisplay::PropertiesText(const NetworkProperties& properties) {
    std::string text = "{";
    for (const auto& [key, value] : properties) {
        // More than the opening brace means that an entry came before.
        if (text.size() > 1)
            text += ", ";
        text += key;
        text += '=';
        if (value.IsNull())
            text += "null";
        else if (const auto flag = value.As<bool>())
            text += *flag ? "true" : "false";
        else if (const auto byte = value.As<uint8_t>())
            text += fmt::format("{}", *byte);
        else if (const auto number = value.As<int32_t>())
            text += fmt::format("{}", *number);
        else if (const auto wide = value.As<int64_t>())
            text += fmt::format("{}", *wide);
        else if (const auto real = value.As<float>())
            text += fmt::format("{}", *real);
        else if (const std::string* words = value.Peek<std::string>())
            text += fmt::format("\"{}\"", *words);
        else
            text += "…";
    }
    return text + "}";
}

} // namespace game
