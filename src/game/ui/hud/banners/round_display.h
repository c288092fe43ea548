#pragma once

#include "game/core/prelude.h"

namespace platform {
class CanvasGroup;
class Image;
class Label;
class Sprite;
} // namespace platform

namespace game {

class CountdownTimerNetwork;
class IGameMode;
enum class EGameModeResult;

/// The title and announcer of each round of a rounds mode, the banner of each round's result, and a row of check marks
/// for the rounds played, with a slot for each round that the mode can play. The mode waits for the result banner to
/// fade before it goes on.
class RoundDisplay final : public Component {
public:
    /// True from a round's result until its banner has faded out.
    static bool RoundDisplayIsDisplaying();
    static void SetRoundDisplayIsDisplaying(bool displaying);

    void OnBeginRound(int round);
    void OnUserRoundResult(int round, EGameModeResult result);
    void HideAndReset(bool full);
    std::string_view RoundTitle() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDetectedEndGameCase(bool detected);
    void OnTimerRemainingStart(CountdownTimerNetwork& timer);
    /// Shows the first `rounds` slots of the row and hides the rest.
    void ShowRoundSlots(int rounds);
    Sequence WaitForBanner();
    Sequence MarkRound(int round, EGameModeResult result);

    Ref<CanvasGroup> m_root;
    Ref<GameObject> m_tieRoot;
    Ref<Label> m_txtRoundCounter;
    const Sprite* m_spriteLoseCheck = nullptr;
    const Sprite* m_spriteWinCheck = nullptr;
    const Sprite* m_spriteTieCheck = nullptr;
    std::vector<Ref<Image>> m_imgRoundCheck;
    /// What each check mark stands in, an empty slot until its round is played; entry r - 1 belongs to round r.
    std::vector<Ref<GameObject>> m_roundSlots;

    SequenceHandle m_waitAnimProcessing;
    Ref<IGameMode> m_mode;
    Ref<CountdownTimerNetwork> m_timer;
};

} // namespace game
