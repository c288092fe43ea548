#pragma once

#include <memory>

#include "game/data/api/item_enums.h"
#include "game/ui/framework/widgets/number_text.h"

namespace platform {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace platform

namespace game {

class AlertNotification;
struct RankConfig;

/// "950", "1K", "2.5K", "12.3K": at most one decimal, no trailing zero.
std::string ConvertBigIntValueToSmallFormat(int divider, int value);

/// The player's gold, rubies or experience. It counts up to a new balance, and a counter shown later goes on from what
/// the last one showed. Clicking it opens the shop at that currency.
class CurrencyAmountDisplay final : public Component {
public:
    /// While a reward window is open the counters stand still, and count up once it closes.
    static void SetLockListenEvents(bool lock);

    int ShownValue() const { return m_number ? m_number->Value : 0; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Attach(bool shown);
    void Detach(bool hidden);
    void CountTo(int value, bool fromEvent);
    void OnClick();

    EResourceType m_resourceType = EResourceType::Gold;
    Ref<Label> m_txtAmount;
    std::unique_ptr<NumberText> m_number;
    Ref<Button> m_btn;
};

/// The player's rank: its icon, its name, the experience within it and a badge for a reward that waits.
class CurrentRankDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnRank(const RankConfig* rank);
    void OnName();
    void OnExperience();
    void OnProgress(float progress);
    void OnRewards();

    Ref<Label> m_txtCurrentRankName;
    Ref<Image> m_imgCurrentRankIcon;
    float m_pbProgressRankOffsetKernel = 4;
    Ref<RectTransform> m_pbProgressRankFilledRT;
    Ref<Image> m_pbProgressRankFilled;
    Ref<Label> m_txtTargetXpForRank;
    Ref<Label> m_txtTargetXpForRankMask;
    Ref<AlertNotification> m_alertNotification;
    Ref<Button> m_btn;
};

/// Steps the current character through the whole catalog, owned or not.
class CharacterSwitcherDisplay final : public Component {
public:
    void Step(int direction);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Button> m_btnNextCharacter;
    Ref<Button> m_btnPrevCharacter;
};

} // namespace game
