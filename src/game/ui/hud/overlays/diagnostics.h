#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/types.h"

namespace platform {
class Label;
} // namespace platform

namespace game {

/// The frame rate, measured over an interval; in a match it shows while the player's setting asks for it.
class FPSDisplay final : public Component {
public:
    void OnChangeDisplaying(bool enable);
    /// Counts one frame that took that long; the label changes at the end of each interval.
    void CountFrame(float unscaledDelta);
    std::string_view Text() const;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void FrameStep() override { CountFrame(Time::UnscaledDelta()); }

    Ref<Label> m_fpsLabel;
    float m_refreshRate = 1;
    bool m_isInGameDisplay = false;
    float m_elapsedIntervalTime = 0;
    int32_t m_intervalFrameCount = 0;
    bool m_isFollowingSetting = false;
    std::array<char, 16> m_text{};
};

/// The round trip to the game's server in milliseconds, read once a second, or "-" once the connection is lost.
class PingDisplay final : public Component {
public:
    std::string_view Text() const;

    void Describe(Fields& fields) override;

private:
    void FrameStep() override;

    Ref<Label> m_pingCount;
    float m_refreshRate = 1;
    float m_lastUpdateTime = 0;
    bool m_lastConnectedState = false;
    std::array<char, 16> m_text{};
};

/// A badge that counts the warnings and errors of the log.
class LogNotificationDisplay final : public Component {
public:
    void OnWarningCountChange(int count);
    void OnErrorsCountChange(int count);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Object().SetActive(false); }
    void OnDisable() override { StopAllSequences(); }
    Sequence ShowAfterAFrame(Ref<GameObject> part);

    Ref<GameObject> m_root;
    Ref<GameObject> m_warningsRoot;
    Ref<Label> m_warningsCountLabel;
    Ref<GameObject> m_errorsRoot;
    Ref<Label> m_errorsCountLabel;
};

/// The current room's custom properties, as text.
class MatchDebugInfoDisplay final : public Component {
public:
    void OnRoomPropertiesUpdate(const NetworkProperties& properties);
    static std::string PropertiesText(const NetworkProperties& properties);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;

    Ref<Label> m_txtRoomPropertiesInfo;
};

} // namespace game
