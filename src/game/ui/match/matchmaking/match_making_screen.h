#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/match/matchmaking/players_wait.h"
#include "game/ui/match/matchmaking/room_search.h"

namespace platform {
class Button;
class Label;
} // namespace platform

namespace game {

/// Leads from the lobby to the launch of the selected mode, or of the tutorial while the profile needs that.
class MatchMakingScreen final : public ScreenBase, public IMatchMakingScreen {
public:
    void Bind(std::string roomName) override { SetLastFriendRoom(std::move(roomName), false); }
    void SetLastFriendRoom(std::string roomName, bool autojoin) override;

    void Describe(Fields& fields) override;

private:
    /// One search, from the showing of the screen to its hiding. Its subscriptions end with it.
    struct Search : Tracked {
        Search(IGameMode& mode, int modeIndex)
            : mode(mode), room(mode, modeIndex), players(mode, modeIndex, room.IsBotsOnly()) {}

        IGameMode& mode;
        RoomSearch room;
        PlayersWait players;
        float startTime = Time::Now();
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FrameStep() override;

    void BeginSearch();
    void Subscribe(Search& search);
    void EndSearch();
    static void LetThePodiumTurn(bool interactable);
    void ShowCount(int count);
    void Launch();
    void LogSearchCancellation() const;
    Sequence LeaveUnknownMode();

    void OnBtnCancel();
    void OnPauseEvent(bool isPaused);
    void OnDisconnected(DisconnectCause cause);
    void OnPartyMemberLeft(bool wasHost);
    void OnPartySearchCanceled();

    Ref<Button> m_btnCancel;
    Ref<Label> m_txtCountPlayersLabel;
    std::unique_ptr<Search> m_search;
    std::string m_lastFriendRoom;
};

} // namespace game
