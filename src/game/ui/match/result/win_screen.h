#pragma once

#include "game/match/api/game_mode_enums.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/framework/widgets/number_text.h"
#include "game/ui/match/api/match_screens.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

struct CharacterData;
class GameObjectPool;
class StatisticsWinScreenDisplay;
class UITweenProgressBar;
class WinScreenCharacterDisplay;

/// How the player placed, and what the match counts for.
struct MatchOutcome {
    std::string resultKey;
    /// A place number goes into the text.
    int place = 0;
    bool counted = false;
    bool isWin = false;
};

/// 1 for the best. Those who stayed, then the living, then the later death, kills, assists, experience and damage;
/// ties keep the order of the registry.
int PlaceOf(const std::vector<CharacterData*>& characters, const CharacterData& local);

/// The text and the counting of a match's end, by the kind of match.
MatchOutcome JudgeOutcome(EGameModeResult result, bool isTeamMode, EGameModeModificator modificator, bool isPartyReady,
                          bool isLeftFromSpectating, int place);

/// The end of a match: the result, the rank's progress, the tasks that moved, and the way home or to the next match.
class WinScreen final : public ScreenBase, public IWinScreen {
public:
    /// Until the show has played out the screen takes no clicks and no back action.
    void OnAllAnimationsCompleted();
    void OnRankProgressShowed();
    void OnStatisticsShowed() {}

    BackScreenData GetBackScreenData() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void FrameStep() override;

    void ShowFullResult(CharacterData& local);
    void ShowLeftTheGame();
    void ShowRank();
    float RankProgress() const;
    void Count(const MatchOutcome& outcome, int score);
    void PostResult(int score, bool isVictory);
    void ShowStatistics(CharacterData& local, const std::vector<CharacterData*>& teammates);
    void OnBtnHome();
    void OnBtnTryAgain();
    bool ShowEndGameAd(bool playAgain);
    void LeaveToLobby(bool toMatchmaking);
    Sequence PlaySounds();
    Sequence ShowTasks();
    Sequence PlayShow();

    Ref<Label> m_txtResult;
    Ref<Button> m_btnHome;
    Ref<Button> m_btnPlayAgain;
    Ref<Label> m_txtXp;
    Ref<Label> m_txtCurrentRank;
    Ref<Label> m_txtCurrentRankName;
    Ref<Image> m_imageCurrentRankIcon;
    /// The rank's progress twice: a filled trail that leads, and the bar that slides after it to the same share.
    Ref<Image> m_barProgressCurrentRank;
    Ref<UITweenProgressBar> m_bpTweenBarProgressCurrentRank;
    Ref<GameObject> m_greenResultPlaceholder;
    Ref<GameObject> m_redResultPlaceholder;
    Ref<GameObject> m_yellowResultPlaceholder;
    Ref<GameObject> m_statisticsOnePlayerPlaceholder;
    Ref<GameObject> m_statisticsTwoPlayersPlaceholder;
    Ref<StatisticsWinScreenDisplay> m_statisticsYouDisplay;
    Ref<StatisticsWinScreenDisplay> m_statisticsFriendDisplay;
    Ref<StatisticsWinScreenDisplay> m_statisticsAloneDisplay;
    Ref<WinScreenCharacterDisplay> m_characterYouPreviewDisplay;
    Ref<WinScreenCharacterDisplay> m_characterFriendPreviewDisplay;
    Ref<WinScreenCharacterDisplay> m_characterAlonePreviewDisplay;
    Ref<GameObjectPool> m_poolTaskDisplays;
    Ref<GameObject> m_goTasks;
    float m_offsetDayTaskContainer = 900;
    /// Where a task row comes to rest, and the distance between rows, from the top of their container.
    float m_taskRowRestX = 0;
    float m_taskRowStep = 110;

    std::unique_ptr<NumberText> m_nTxtXp;
    std::vector<Ref<GameObject>> m_pooledTaskDisplays;
    EGameModeModificator m_gmMod = EGameModeModificator::PVP;
    bool m_isInteractable = false;
    int m_shownFrame = -1;
};

} // namespace game
