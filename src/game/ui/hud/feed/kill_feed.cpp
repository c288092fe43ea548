/*
 * Lists kills, deaths and departures as lines that fade out by themselves. KillsInfoDisplay
 * listens to the match events, gets a line from GetAvailableMessage, binds it and moves it to the
 * top. KillInfoDisplay fills in names, colours and icons, then counts its own time in Advance and
 * deactivates itself at the end. No callback joins the two: the list notices a finished line by
 * its inactive object the next time it needs one. Bind has to follow each handout, because it is
 * what makes the line visible.
 */
#include "game/ui/hud/feed/kill_feed.h"

#include "game/app/api/localization.h"
#include "game/app/api/translation_keys.h"
#include "game/character/core/api/character_stats.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"

namespace game {

void KillInfoDisplay::Describe(Fields& fields) {
    fields.Required("goParentIcons", m_goParentIcons);
    fields.Required("goKillIcon", m_goKillIcon);
    fields.Required("goHeadshotIcon", m_goHeadshotIcon);
    fields.Required("weaponIcon", m_weaponIcon);
    fields.Required("txtKiller", m_txtKiller);
    fields.Required("txtKilled", m_txtKilled);
    fields.Required("cgMessage", m_cgMessage);
    fields.Optional("fadeOutDelay", m_fadeOutDelay);
    fields.Optional("fadeOutDuration", m_fadeOutDuration);
    fields.Optional("selfColor", m_selfColor);
    fields.Optional("teammateColor", m_teammateColor);
    fields.Optional("enemyColor", m_enemyColor);
}

// The local player is recognised by address before the question of teams arises. Without a core
// handle that check is skipped and the enemy test alone decides.
Color KillInfoDisplay::GetColorNicknameOfCharacter(const CharacterData& character) const {
    if (Game::HasCoreHandle() && &character == Gameplay().LocalUserCharacterData())
        return m_selfColor;
    return CharacterData::IsEnemyForMe(character) ? m_enemyColor : m_teammateColor;
}

// A line may be written over while it is still showing, with no OnEnable in between, so the parts
// that the other overload hides are switched back on here.
KillInfoDisplay& KillInfoDisplay::Bind(const CharacterData& killed, const CharacterData& killer,
                                       bool killedPlayerHeadshot, const WeaponConfig* killerWeaponConfig) {
    m_isFading = false;
    m_txtKilled->Object().SetActive(true);
    m_goParentIcons->SetActive(true);

    // A missing weapon counts as melee. The headshot icon takes the place of the kill icon: a
    // headshot shows the former, a melee body hit the latter, and a body hit with another weapon
    // neither. The weapon's own sprite is added in each case if it has one.
    const bool melee = !killerWeaponConfig || killerWeaponConfig->weaponCategory == EWeaponCategory::Melee;
    m_goKillIcon->SetActive(!killedPlayerHeadshot && melee);
    m_goHeadshotIcon->SetActive(killedPlayerHeadshot);
    const Sprite* killIcon = killerWeaponConfig ? killerWeaponConfig->spriteKillIcon : nullptr;
    m_weaponIcon->SetSprite(killIcon);
    m_weaponIcon->Object().SetActive(killIcon != nullptr);

    m_txtKiller->SetColor(GetColorNicknameOfCharacter(killer));
    m_txtKilled->SetColor(GetColorNicknameOfCharacter(killed));
    // Players choose their own names: they are drawn as typed, never read as markup.
    m_txtKiller->SetPlainText(killer.nickName);
    m_txtKilled->SetPlainText(killed.nickName);

    // The inner parts are laid out before the line that holds them, because its size can depend on
    // theirs once the names have changed.
    RectTransform::Of(*m_goParentIcons).RebuildLayoutNow();
    RectTransform::Of(m_txtKiller->Object()).RebuildLayoutNow();
    RectTransform::Of(m_txtKilled->Object()).RebuildLayoutNow();
    RectTransform::Of(Object()).RebuildLayoutNow();
    ShowMessage();
    return *this;
}

// The whole sentence goes into the killer label, with the name inserted into the translated text.
// The second label and the icons stay hidden until a kill is bound to this line.
KillInfoDisplay& KillInfoDisplay::Bind(const CharacterData& diedCharacterData, PlayerOutCase playerOutCase) {
    m_isFading = false;
    m_txtKilled->Object().SetActive(false);
    m_goParentIcons->SetActive(false);
    m_txtKiller->SetColor(GetColorNicknameOfCharacter(diedCharacterData));
    const std::string_view key =
        playerOutCase == PlayerOutCase::Die ? Translation::IsDied : Translation::PlayerLeftFromMatch;
    m_txtKiller->SetPlainText(Translate(key, diedCharacterData.nickName));
    RectTransform::Of(m_txtKiller->Object()).RebuildLayoutNow();
    RectTransform::Of(Object()).RebuildLayoutNow();
    ShowMessage();
    return *this;
}

// Sets the clock back to zero, so a line written over gets its full time again. The flag
// m_isFading covers the wait as well as the fade itself.
void KillInfoDisplay::ShowMessage() {
    HideMessage();
    m_cgMessage->SetAlpha(1);
    m_shownSeconds = 0;
    m_isFading = true;
}

void KillInfoDisplay::HideMessage() {
    m_isFading = false;
    m_cgMessage->SetAlpha(0);
}

void KillInfoDisplay::Advance(float seconds) {
    if (!m_isFading)
        return;
    m_shownSeconds += seconds;
    // Negative while the line still waits. With a delay of 4 s and a duration of 0.6 s, 4.3 s
    // gives 0.3 and so an alpha of 0.5. A duration of zero ends the line at the check below,
    // before anything is divided by it.
    const float fading = m_shownSeconds - m_fadeOutDelay;
    if (fading < 0)
        return;
    if (fading >= m_fadeOutDuration) {
        m_isFading = false;
        // Inactive, it is free again in its pool.
        Object().SetActive(false);
        return;
    }
    m_cgMessage->SetAlpha(1 - fading / m_fadeOutDuration);
}

void KillsInfoDisplay::Describe(Fields& fields) {
    fields.Required("pool", m_pool);
    fields.Optional("maxSimultaneousMessages", m_maxSimultaneousMessages);
    fields.Optional("aggressiveReuse", m_aggressiveReuse);
}

void KillsInfoDisplay::OnCreate() {
    // Reserves twice the limit because the list can grow past it, for instance when
    // m_aggressiveReuse is off.
    m_activeMessages.reserve(static_cast<std::size_t>(std::max(m_maxSimultaneousMessages, 1)) * 2);
}

void KillsInfoDisplay::OnEnable() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
    m_activeMessages.clear();
    WhileEnabled(Runner().OnKilledActorByActorEvent, &KillsInfoDisplay::OnKilledActorByActor);
    WhileEnabled(Runner().OnDiedActorEvent, &KillsInfoDisplay::OnDiedActor);
    WhileEnabled(Gameplay().OnLeftRoomCharacterHandlerEvent, &KillsInfoDisplay::OnLeftRoomCharacterHandler);
}

void KillsInfoDisplay::OnDisable() {
    // The pool may go first when the level is torn down.
    if (m_pool)
        m_pool->ReleaseAll();
    m_activeMessages.clear();
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
}

// With no running mode the feed is silent as well, so the handlers can be called outside a match
// mode without adding lines.
bool KillsInfoDisplay::IsFeedSilent() {
    const IGameMode* mode = RunningMode();
    return !mode || mode->gameModeModificator == EGameModeModificator::Practice ||
           mode->gameModeModificator == EGameModeModificator::Tutorial;
}

void KillsInfoDisplay::OnKilledActorByActor(CharacterData& killed, CharacterData& killer,
                                            CharacterDamageTagDetector tag, const WeaponConfig* weapon) {
    if (IsFeedSilent())
        return;
    if (KillInfoDisplay* line = GetAvailableMessage()) {
        line->Bind(killed, killer, tag == CharacterDamageTagDetector::PlayerBodyHead, weapon);
        // A line that is written over may stand lower down, so it is moved to the front like a new
        // one.
        line->Object().SetSiblingIndex(0);
    }
}

void KillsInfoDisplay::OnDiedActor(CharacterData& died, CharacterDamageTagDetector) {
    if (IsFeedSilent())
        return;
    if (KillInfoDisplay* line = GetAvailableMessage()) {
        line->Bind(died, KillInfoDisplay::PlayerOutCase::Die);
        line->Object().SetSiblingIndex(0);
    }
}

void KillsInfoDisplay::OnLeftRoomCharacterHandler(CharacterData& character) {
    // A character who is already dead adds no departure line, so dying and then leaving is not
    // reported twice.
    if (IsFeedSilent() || character.isDead)
        return;
    if (KillInfoDisplay* line = GetAvailableMessage()) {
        line->Bind(character, KillInfoDisplay::PlayerOutCase::LeftFromMatch);
        line->Object().SetSiblingIndex(0);
    }
}

// Drops finished lines first, so that the count compared with the limit covers lines still
// showing. At the limit, with m_aggressiveReuse on, it prefers an inactive line under the pool's
// root and otherwise takes the front of the list. The result can be null, in which case the
// handlers skip the event.
KillInfoDisplay* KillsInfoDisplay::GetAvailableMessage() {
    // Lines that have faded out deactivated themselves.
    std::erase_if(m_activeMessages,
                  [](const Ref<KillInfoDisplay>& line) { return !line || !line->Object().IsActiveSelf(); });
    if (m_aggressiveReuse && std::ssize(m_activeMessages) >= m_maxSimultaneousMessages) {
        if (Transform* root = m_pool->Root()) {
            for (GameObject* child : root->Children()) {
                KillInfoDisplay* line = child->IsActiveSelf() ? nullptr : child->Find<KillInfoDisplay>();
                if (!line)
                    continue;
                // Activation runs OnEnable, which hides the message, so the line stays transparent
                // until Bind shows it.
                child->SetActive(true);
                m_activeMessages.emplace_back(line);
                return line;
            }
        }
        // The line handed out first is written over; it keeps its place in the list.
        if (!m_activeMessages.empty())
            return m_activeMessages.front().Get();
    }
    KillInfoDisplay* line = m_pool->Get<KillInfoDisplay>();
    if (line)
        m_activeMessages.emplace_back(line);
    return line;
}

} // namespace game
