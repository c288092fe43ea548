#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class Label;
} // namespace platform

namespace game {

class LoginData;

/// A ratio as the account shows it: one decimal, halves away from zero, with a decimal comma.
std::string AccountRatioText(float value);
/// Headshots per kill as a percentage, clamped to 100; 100 for headshots without kills, 0 for neither.
float HeadshotPercent(int headshots, int kills);
/// A ratio that is not clamped; 1 when only the divisor is 0, 0 when both are.
float WinOrKillRatio(int dividend, int divisor);

/// The player's id and lifetime statistics, with the logout of a signed-in player.
class AccountScreen final : public ScreenBase, public IAccountScreen {
public:
    static constexpr float k_referenceAspectRatio = 2.1666667f;

    float CalculateAspectRatioMultiplierForUIOffsets() const;
    void OnChangedLoginData(const LoginData& login);
    void UpdateProfileInfo();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;

    Ref<Button> m_btnBack;
    Ref<Button> m_btnUserId;
    Ref<Button> m_btnDeleteAccount;
    Ref<Button> m_btnLogout;
    Ref<Label> m_txtUserId;
    Ref<Label> m_txtTotalBattles;
    Ref<Label> m_txtBestScore;
    Ref<Label> m_txtWinStreak;
    Ref<Label> m_txtTotalVictories;
    Ref<Label> m_txtKills;
    Ref<Label> m_txtHeadShots;
    Ref<Label> m_txtAssists;
    Ref<Label> m_txtHeadShotsPercent;
    Ref<Label> m_txtKDPercent;
    Ref<Label> m_txtWLPercent;
    Vector3 m_characterPositionOffset{};
    Vector3 m_characterRotationOffset{};
    float m_backgroundRawImageAnchoredPositionXOffset = -820.1f;
    float m_characterPodiumPosition = -267.5f;

    bool m_leftTransparentPart = false;
    float m_savedBackgroundOffset = 0;
    Vector2 m_savedPodiumPosition{};
};

} // namespace game
