/*
 * Queues banners for the local player's kills, headshots and completed daily tasks, and shows them
 * one after another. An event adds its messages and starts the show only if none is on; otherwise
 * the running routine reaches them by itself. `TakeNextMessage` thins the queue and fills the
 * banner, and `ShowMessageRoutine` times it and plays its sounds. The displaying flag lives in the
 * shared `HudBanners` and stays set between two queued banners. `Reset` drops the whole state when
 * the object is disabled, or when the followed character dies.
 */
#include "game/ui/hud/banners/kill_message_display.h"

#include <fmt/format.h>

#include "game/app/api/audio_manager.h"
#include "game/app/api/localization.h"
#include "game/app/api/translation_keys.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/daily_tasks_system.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/ui/hud/api/hud_banners.h"
#include "platform/animation/clip_player.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

constexpr float k_leadInSeconds = 0.3f;
constexpr float k_soundGapSeconds = 0.35f;
constexpr float k_lastAnnouncedSeconds = 1.25f;

} // namespace

bool MessageOfKillDisplay::IsDisplayingMessage() {
    return Service<HudBanners>().isKillMessageDisplaying;
}

void MessageOfKillDisplay::SetIsDisplayingMessage(bool displaying) {
    Service<HudBanners>().isKillMessageDisplaying = displaying;
}

// True in the last 1.25 seconds or once the timer is off: 1.2 seconds left gives true, 2 seconds
// on a running timer gives false. Without a mode or a timer there is no end to reach, so the
// answer is false.
bool MessageOfKillDisplay::IsEndTimeOfGameMode(const IGameMode* mode) {
    const CountdownTimerNetwork* timer = mode ? mode->TryGetGameModeTimer() : nullptr;
    if (!timer)
        return false;
    return timer->TotalSeconds() <= k_lastAnnouncedSeconds || !timer->IsOn();
}

void MessageOfKillDisplay::Describe(Fields& fields) {
    fields.Required("banner_Message", m_bannerMessage);
    fields.Required("anim_bannerMessage", m_animBannerMessage);
    fields.Required("txtKillInfo_titleMessage", m_txtTitleMessage);
    fields.Required("txtKillInfo_headshots", m_txtHeadshots);
    fields.Required("image_KillCombo", m_imageKillCombo);
    fields.Required("imagesCombo", m_imagesCombo);
    fields.Optional("img_headshot", m_imgHeadshot);
    fields.Optional("img_questCompleted", m_imgQuestCompleted);
    fields.Required("sfxCombo", m_sfxCombo);
    fields.Optional("sfxHeadshot", m_sfxHeadshot);
    fields.Optional("sfxQuestCompleted", m_sfxQuestCompleted);
    fields.Optional("sfxQuestCompletedVoice", m_sfxQuestCompletedVoice);
    fields.Optional("messageShowTimeQuestCompleted", m_messageShowTimeQuestCompleted);
    fields.Optional("messageShowTimeComboKill", m_messageShowTimeComboKill);
    fields.Optional("messageShowTimeHeadshot", m_messageShowTimeHeadshot);
    // `OnCreate` indexes both lists for every level with no bounds test of its own.
    fields.Check(m_imagesCombo.size() == k_comboLevels, "'imagesCombo' needs a picture for each of the 7 levels");
    fields.Check(m_sfxCombo.size() == k_comboLevels, "'sfxCombo' needs a sound for each of the 7 levels");
}

void MessageOfKillDisplay::OnCreate() {
    // Levels count from 1 and entries from 0: level 1 takes the text `kill_title_combo_1` and
    // fills entry 0. The last level has its own key, as it also stands for every kill beyond it.
    for (int level = 1; level <= k_comboLevels; ++level) {
        MessageComboSettings& settings = m_messageComboSettings[static_cast<std::size_t>(level - 1)];
        settings.msgText = level < k_comboLevels ? Translate(fmt::format("kill_title_combo_{}", level))
                                                 : Translate(Translation::KillTitleComboInfinity);
        settings.sprite = m_imagesCombo[static_cast<std::size_t>(level - 1)];
        settings.sfxName = m_sfxCombo[static_cast<std::size_t>(level - 1)];
    }
    m_bannerMessage->SetActive(false);
}

bool MessageOfKillDisplay::IsBannerShown() const {
    return m_bannerMessage->IsActiveSelf();
}

std::string_view MessageOfKillDisplay::Title() const {
    return m_txtTitleMessage->Text();
}

std::string_view MessageOfKillDisplay::HeadshotsLine() const {
    return m_txtHeadshots->Text();
}

void MessageOfKillDisplay::OnEnable() {
    m_messageRoutine.Stop();
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
    // Round-based, 1V1, practice and tutorial modes subscribe to nothing, so no banner arises in
    // them.
    const IGameMode* mode = RunningMode();
    if (!mode || mode->IsGameModeIsRounds() || mode->gameModeModificator == EGameModeModificator::_1V1 ||
        mode->gameModeModificator == EGameModeModificator::Practice ||
        mode->gameModeModificator == EGameModeModificator::Tutorial)
        return;
    // Only DM modes follow the local character, whose death then ends the combo.
    if (mode->IsGameModeIsDM())
        Runner().WhenGameLaunched(this, &MessageOfKillDisplay::OnGameLaunched);
    WhileEnabled(Runner().OnKilledActorByActorEvent, &MessageOfKillDisplay::OnKilledActorByActor);
    if (Game::CoreHandle().Has<IDailyTasksSystem>())
        WhileEnabled(Game::CoreHandle().DailyTasksSystem().OnCompletedTaskEvent,
                     &MessageOfKillDisplay::OnCompletedDailyTask);
}

void MessageOfKillDisplay::OnDisable() {
    // Comes before the early return, so that the shared flag is cleared even when the core or the
    // game processor is already gone.
    Reset();
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
    Runner().OnGameLaunchedEvent.RemoveAll(this);
    // The character or its handler may have gone before this display, so both are tested before
    // unsubscribing.
    if (CharacterData* bound = m_boundCharacter.Get(); bound && bound->characterHandler)
        bound->characterHandler->Stats().OnDeathFromSourceEvent.RemoveAll(this);
    m_boundCharacter = nullptr;
}

void MessageOfKillDisplay::OnGameLaunched() {
    CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local || !local->characterHandler)
        return;
    // Lets go of the character bound at an earlier launch; for the same character this prevents a
    // second subscription.
    if (CharacterData* bound = m_boundCharacter.Get(); bound && bound->characterHandler)
        bound->characterHandler->Stats().OnDeathFromSourceEvent.RemoveAll(this);
    m_boundCharacter = local;
    local->characterHandler->Stats().OnDeathFromSourceEvent.Add(this, &MessageOfKillDisplay::OnDeathUserCharacter);
}

void MessageOfKillDisplay::OnDeathUserCharacter(ICharacterHandler*, CharacterDamageTagDetector, const WeaponConfig*) {
    Reset();
}

void MessageOfKillDisplay::OnKilledActorByActor(CharacterData&, CharacterData& killer, CharacterDamageTagDetector tag,
                                                const WeaponConfig*) {
    if (!killer.isLocalUser || IsEndTimeOfGameMode(RunningMode()))
        return;
    // The counter stops at the last level, so with 7 levels the eighth kill shows the seventh
    // message again. It is at least 1 after this step, which keeps the index below from going
    // under 0.
    if (m_killsCounterCombo < k_comboLevels)
        ++m_killsCounterCombo;
    const MessageComboSettings& level = m_messageComboSettings[static_cast<std::size_t>(m_killsCounterCombo - 1)];
    m_messageQueue.push_back({.messageImg = level.sprite,
                              .sfxEffectQueue = {level.sfxName},
                              .messageText = level.msgText,
                              .messageShowTime = m_messageShowTimeComboKill,
                              .messageAnimName = k_MessageAnim_comboKill,
                              .messageType = MessageType::ComboKill});
    // A headshot adds a second message behind that of the kill, so the combo title comes first.
    // The count is kept apart from the queue because thinning may remove older headshot messages.
    if (tag == CharacterDamageTagDetector::PlayerBodyHead) {
        ++m_headshotsCombo;
        m_messageQueue.push_back({.messageImg = m_imgHeadshot,
                                  .sfxEffectQueue = {m_sfxHeadshot},
                                  .messageText = Translate(Translation::KillTitleHeadshot),
                                  .messageShowTime = m_messageShowTimeHeadshot,
                                  .messageAnimName = k_MessageAnim_headshot,
                                  .messageType = MessageType::Headshot});
    }
    // While a banner is on, its routine takes the queue further; starting anew here would cut that
    // banner short.
    if (!IsDisplayingMessage())
        ReadyNextMessage();
}

void MessageOfKillDisplay::OnCompletedDailyTask(const TaskConfig&) {
    const IGameMode* mode = RunningMode();
    if (mode && IsEndTimeOfGameMode(mode))
        return;
    m_messageQueue.push_back({.messageImg = m_imgQuestCompleted,
                              .sfxEffectQueue = {m_sfxQuestCompleted, m_sfxQuestCompletedVoice},
                              .messageText = Translate(Translation::QuestCompleted),
                              .messageShowTime = m_messageShowTimeQuestCompleted,
                              .messageAnimName = k_MessageAnim_questCompleted,
                              .messageType = MessageType::QuestCompleted});
    if (!IsDisplayingMessage())
        ReadyNextMessage();
}

// Keeps only the newest message of the type and leaves the order of the rest. From kill 1,
// headshot, kill 2, headshot, kill 3, the headshot pass leaves kill 1, kill 2, headshot, kill 3,
// and the kill pass leaves headshot, kill 3.
void MessageOfKillDisplay::ThinQueue(MessageType type) {
    bool keptNewest = false;
    for (auto message = m_messageQueue.end(); message != m_messageQueue.begin();) {
        --message;
        if (message->messageType != type)
            continue;
        if (!keptNewest) {
            keptNewest = true;
            continue;
        }
        // Erasing gives the position after the removed message, so the next step back lands on the
        // one before it.
        message = m_messageQueue.erase(message);
    }
}

// Moves the front message into `m_current` and writes it to the still hidden banner. False means
// there is nothing to show: the queue was empty, or the match is about to end, in which case the
// message taken is dropped and the flag cleared again.
bool MessageOfKillDisplay::TakeNextMessage() {
    if (m_messageQueue.empty())
        return false;
    // Done at each take, so a burst of kills during one banner costs one more combo banner, not
    // one for each kill.
    for (const MessageType type : {MessageType::Headshot, MessageType::ComboKill, MessageType::QuestCompleted})
        ThinQueue(type);
    SetIsDisplayingMessage(true);
    m_current = std::move(m_messageQueue.front());
    m_messageQueue.pop_front();
    if (IsEndTimeOfGameMode(RunningMode())) {
        SetIsDisplayingMessage(false);
        HideBanner();
        return false;
    }
    m_imageKillCombo->SetSprite(m_current.messageImg);
    m_txtTitleMessage->SetText(m_current.messageText);
    m_messageAnim = m_current.messageAnimName;
    m_messageShowTime = m_current.messageShowTime;
    if (m_current.messageType == MessageType::Headshot) {
        // The count covers the thinned messages too: three headshots during another banner leave
        // one message with "X3". A single headshot gets a blank line. The count then restarts, so
        // the next headshot banner tells only of later ones.
        if (m_headshotsCombo >= 2) {
            const auto written =
                fmt::format_to_n(m_headshotsText.data(), m_headshotsText.size(), "X{}", m_headshotsCombo);
            // `format_to_n` reports the full length even when it had to cut the text, and writes
            // no terminator, hence the explicit, capped length.
            m_txtHeadshots->SetText(
                std::string_view(m_headshotsText.data(), std::min(written.size, m_headshotsText.size())));
        } else {
            m_txtHeadshots->SetText(" ");
        }
        m_headshotsCombo = 0;
    } else {
        m_txtHeadshots->SetText(" ");
    }
    return true;
}

void MessageOfKillDisplay::ReadyNextMessage() {
    if (!TakeNextMessage())
        return;
    m_messageRoutine.Stop();
    if (IsActiveAndEnabled())
        m_messageRoutine = Start(ShowMessageRoutine());
}

// Runs until the queue is empty, with the first message already taken by `ReadyNextMessage`. Each
// round waits 0.3 seconds, shows the banner for its own time and hides it before the next message
// is written to it.
Sequence MessageOfKillDisplay::ShowMessageRoutine() {
    while (true) {
        co_await RealSeconds(k_leadInSeconds);
        // The match may have come to its end during the wait, so the test from `TakeNextMessage`
        // is made again; here the rest of the queue goes too.
        if (IsEndTimeOfGameMode(RunningMode())) {
            SetIsDisplayingMessage(false);
            m_messageQueue.clear();
            HideBanner();
            co_return;
        }
        // Sounds run in their own sequence, so their gaps do not lengthen the banner. Stopping the
        // previous one keeps its remaining sounds from falling into this message.
        m_soundRoutine.Stop();
        m_soundRoutine = Start(PlaySounds(m_current.sfxEffectQueue));
        m_bannerMessage->SetActive(true);
        m_animBannerMessage->Play(m_messageAnim);
        co_await Seconds(m_messageShowTime);
        HideBanner();
        if (m_messageQueue.empty()) {
            // Cleared only when nothing waits, so a kill between two banners joins the queue and
            // does not start a second show.
            SetIsDisplayingMessage(false);
            co_return;
        }
        // On false the flag and the banner have already been dealt with there.
        if (!TakeNextMessage())
            co_return;
    }
}

// Takes the list by value because the sequence outlives the call: `m_current` may be overwritten
// by the next message while this one waits. Of two sounds the second starts 0.35 seconds after the
// first; an empty name is skipped without a gap.
Sequence MessageOfKillDisplay::PlaySounds(std::vector<std::string> sounds) {
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].empty())
            continue;
        Game::CoreHandle().AudioManager().PlaySound(sounds[i]);
        if (i + 1 < sounds.size())
            co_await RealSeconds(k_soundGapSeconds);
    }
}

void MessageOfKillDisplay::HideBanner() {
    m_bannerMessage->SetActive(false);
}

void MessageOfKillDisplay::Reset() {
    // Sequences stop first, so none can show a banner or take a message after the state below is
    // cleared. With the flag down, the next kill starts a fresh show at level 1.
    StopAllSequences();
    m_messageRoutine = {};
    m_soundRoutine = {};
    HideBanner();
    m_messageQueue.clear();
    m_killsCounterCombo = 0;
    m_headshotsCombo = 0;
    m_messageShowTime = 0;
    m_messageAnim = {};
    SetIsDisplayingMessage(false);
}

} // namespace game
