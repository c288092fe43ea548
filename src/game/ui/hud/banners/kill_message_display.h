#pragma once

#include <deque>

#include "game/core/prelude.h"

namespace platform {
class ClipPlayer;
class Sprite;
class Image;
class Label;
} // namespace platform

namespace game {

class ICharacterHandler;
class IGameMode;
struct CharacterData;
struct TaskConfig;
struct WeaponConfig;
enum class CharacterDamageTagDetector : uint8_t;

enum class MessageType : uint8_t { QuestCompleted, Headshot, ComboKill };

/// One banner waiting for its turn.
struct KillMessageDisplayData {
    const Sprite* messageImg = nullptr;
    std::vector<std::string> sfxEffectQueue;
    std::string messageText;
    float messageShowTime = 0;
    std::string_view messageAnimName;
    MessageType messageType = MessageType::ComboKill;
};

/// The large banner that rewards the local player: a title for each kill of a streak, a head shot, a completed task.
/// Banners wait their turn, one at a time, and the end of the match waits for the last of them.
class MessageOfKillDisplay final : public Component {
public:
    static constexpr int k_comboLevels = 7;
    static constexpr std::string_view k_MessageAnim_comboKill = "CloseAndShow_Combo";
    static constexpr std::string_view k_MessageAnim_headshot = "CloseAndShow_Headshot";
    static constexpr std::string_view k_MessageAnim_questCompleted = "CloseAndShow_QuestCompleted";

    struct MessageComboSettings {
        std::string msgText;
        const Sprite* sprite = nullptr;
        std::string sfxName;
    };

    /// Whether a banner is up or waiting. The match's end waits while it is.
    static bool IsDisplayingMessage();
    static void SetIsDisplayingMessage(bool displaying);
    /// Within the last moments of a timed match, or after it: nothing more is announced.
    static bool IsEndTimeOfGameMode(const IGameMode* mode);

    int KillsCounterCombo() const { return m_killsCounterCombo; }
    std::size_t QueuedCount() const { return m_messageQueue.size(); }
    bool IsBannerShown() const;
    std::string_view Title() const;
    std::string_view HeadshotsLine() const;

    void OnKilledActorByActor(CharacterData& killed, CharacterData& killer, CharacterDamageTagDetector tag,
                              const WeaponConfig* weapon);
    void OnCompletedDailyTask(const TaskConfig& task);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnGameLaunched();
    void OnDeathUserCharacter(ICharacterHandler* killer, CharacterDamageTagDetector tag, const WeaponConfig* weapon);
    void ReadyNextMessage();
    bool TakeNextMessage();
    void ThinQueue(MessageType type);
    void Reset();
    void HideBanner();
    Sequence ShowMessageRoutine();
    Sequence PlaySounds(std::vector<std::string> sounds);

    Ref<GameObject> m_bannerMessage;
    Ref<ClipPlayer> m_animBannerMessage;
    Ref<Label> m_txtTitleMessage;
    Ref<Label> m_txtHeadshots;
    Ref<Image> m_imageKillCombo;
    std::vector<const Sprite*> m_imagesCombo;
    const Sprite* m_imgHeadshot = nullptr;
    const Sprite* m_imgQuestCompleted = nullptr;
    std::vector<std::string> m_sfxCombo;
    std::string m_sfxHeadshot;
    std::string m_sfxQuestCompleted;
    std::string m_sfxQuestCompletedVoice;

    std::array<MessageComboSettings, k_comboLevels> m_messageComboSettings;
    std::deque<KillMessageDisplayData> m_messageQueue;
    KillMessageDisplayData m_current;
    SequenceHandle m_messageRoutine;
    SequenceHandle m_soundRoutine;
    int m_killsCounterCombo = 0;
    int m_headshotsCombo = 0;
    float m_messageShowTime = 0;
    float m_messageShowTimeQuestCompleted = 3.8f;
    float m_messageShowTimeComboKill = 2.8f;
    float m_messageShowTimeHeadshot = 2.3f;
    std::string_view m_messageAnim;
    std::array<char, 16> m_headshotsText{};
    Ref<CharacterData> m_boundCharacter;
};

} // namespace game
