#pragma once

#include "game/core/prelude.h"

namespace platform {
class CanvasGroup;
class Image;
class Label;
} // namespace platform

namespace game {

class GameObjectPool;
struct CharacterData;
struct WeaponConfig;
enum class CharacterDamageTagDetector : uint8_t;

/// One line of the kill feed: who killed whom with what, or who is out or gone. It stays a while, fades, and then gives
/// itself back to its pool.
class KillInfoDisplay final : public Component {
public:
    enum class PlayerOutCase { LeftFromMatch, Die };

    KillInfoDisplay& Bind(const CharacterData& killed, const CharacterData& killer, bool killedPlayerHeadshot,
                          const WeaponConfig* killerWeaponConfig);
    KillInfoDisplay& Bind(const CharacterData& diedCharacterData, PlayerOutCase playerOutCase);
    Color GetColorNicknameOfCharacter(const CharacterData& character) const;
    void ShowMessage();
    void HideMessage();
    bool IsFading() const { return m_isFading; }
    /// Moves the fade on; the line steps itself each frame.
    void Advance(float seconds);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override { HideMessage(); }
    void OnDisable() override { HideMessage(); }
    void FrameStep() override { Advance(Time::Delta()); }

    Ref<GameObject> m_goParentIcons;
    Ref<GameObject> m_goKillIcon;
    Ref<GameObject> m_goHeadshotIcon;
    Ref<Image> m_weaponIcon;
    Ref<Label> m_txtKiller;
    Ref<Label> m_txtKilled;
    Ref<CanvasGroup> m_cgMessage;
    float m_fadeOutDelay = 4;
    float m_fadeOutDuration = 0.6f;
    Color m_selfColor{1, 0.85f, 0.2f, 1};
    Color m_teammateColor{0.45f, 0.95f, 0.6f, 1};
    Color m_enemyColor{1, 0.35f, 0.35f, 1};

    /// The fade: seconds since the line was shown, while it runs.
    bool m_isFading = false;
    float m_shownSeconds = 0;
};

/// The list of kills, deaths and departures in a corner of the HUD, newest first. Nothing is listed on the practice
/// range or in the tutorial.
class KillsInfoDisplay final : public Component {
public:
    /// The lines handed out, in the order in which they were first handed out.
    std::span<const Ref<KillInfoDisplay>> ActiveMessages() const { return m_activeMessages; }

    // What the runner and the registry report.
    void OnKilledActorByActor(CharacterData& killed, CharacterData& killer, CharacterDamageTagDetector tag,
                              const WeaponConfig* weapon);
    void OnDiedActor(CharacterData& died, CharacterDamageTagDetector tag);
    void OnLeftRoomCharacterHandler(CharacterData& character);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    KillInfoDisplay* GetAvailableMessage();
    static bool IsFeedSilent();

    Ref<GameObjectPool> m_pool;
    int m_maxSimultaneousMessages = 5;
    bool m_aggressiveReuse = true;
    std::vector<Ref<KillInfoDisplay>> m_activeMessages;
};

} // namespace game
