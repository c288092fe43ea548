/*
 * Keeps a character's armour and health and carries their changes between clients. Damage changes
 * the copy on which TryApplyDamage is called, while healing and revival first go out as remote
 * calls and change the pools when applied from there. The character must be bound before the
 * config, because the config overload reads the character's record. A hit drains armour, then
 * health, raises the damage events and ends in DieHere once IsDead has become true. DieHere sends
 * OnDeathCharacterRPC, which marks the other copies dead and raises the death events there.
 */
#include "game/character/core/stats/character_stats.h"

#include "game/app/api/sfx_manager.h"
#include "game/character/core/api/character_configs.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/item_bytes.h"
#include "game/data/api/character_config.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"

namespace game {
namespace {

/// A pool left with less than this after a hit is emptied.
constexpr float k_snapToEmpty = 2;

/// Received amounts come from peers: only a finite, positive one means anything.
bool IsUsableAmount(float amount) {
    // NaN has to be stopped here: it compares false with everything, so the std::min clamps
    // further down could let it through into a pool.
    return std::isfinite(amount) && amount > 0;
}

// The id travels as one byte and 255 stands for nobody, so ids must stay within 0 to 254 for
// RecordOfNumber to find the same record again.
uint8_t CharacterNumber(const ICharacterHandler* character) {
    const CharacterData* record = character ? character->CharacterData() : nullptr;
    return record ? static_cast<uint8_t>(record->id) : CharacterStats::k_noCharacterNumber;
}

CharacterData* RecordOfNumber(uint8_t number) {
    return number == CharacterStats::k_noCharacterNumber ? nullptr : Gameplay().TryGetCharacterData(number);
}

// Null when the character has no settings; PlayDamageSound then stays silent.
const CharacterSoundsConfig* SoundsOf(const ICharacterHandler& character) {
    const CharacterSettingsConfig* settings = character.Config().settings;
    return settings ? settings->characterSounds : nullptr;
}

} // namespace

CharacterStats& CharacterStats::Bind(ICharacterHandler& character) {
    m_character = &character;
    return *this;
}

// With no character bound yet the record stays null, and then no live time is counted and no stats
// action is sent.
CharacterStats& CharacterStats::Bind(const CharacterStatsConfig& config) {
    m_config = &config;
    m_armor = static_cast<float>(config.initialArmor);
    m_health = static_cast<float>(config.initialHealth);
    m_characterData = m_character ? m_character->CharacterData() : nullptr;
    return *this;
}

// Without a running mode or a timer in it, the reference stays null and live time is not counted.
void CharacterStats::OnEnable() {
    IGameMode* mode = RunningMode();
    m_matchTimer = mode ? mode->TryGetGameModeTimer() : nullptr;
    if (m_matchTimer)
        WhileEnabled(m_matchTimer->OnTickSecondsEvent, &CharacterStats::OnTickSecond);
}

void CharacterStats::OnDisable() {
    m_matchTimer = nullptr;
}

// One tick adds one second; time spent dead is left out.
void CharacterStats::OnTickSecond() {
    if (m_characterData && !IsDead())
        m_characterData->TotalLiveTimeSpentInMatch.Set(m_characterData->TotalLiveTimeSpentInMatch.Value() + 1);
}

bool CharacterStats::IsOwnedHere() const {
    return m_character && m_character->IsLocalActor();
}

bool CharacterStats::IsLocalUsersOwn() const {
    return m_character && m_character->IsLocalUser();
}

// On a copy owned elsewhere, zero health is not yet death: this stays false until the owner's
// message sets m_isDeathFromRPC.
bool CharacterStats::IsDead() const {
    // A client that takes over a dead copy (its owner left) keeps it dead until it is revived.
    // Health first: asking who owns the character is the dearer half.
    return m_isDeathFromRPC || (m_health <= 0 && IsOwnedHere());
}

bool CharacterStats::HealthIsFull() const {
    return m_config && m_health >= static_cast<float>(m_config->maxHealth);
}

bool CharacterStats::ArmorIsFull() const {
    return m_config && m_armor >= static_cast<float>(m_config->maxArmor);
}

// The same change is applied on several clients, so the local user check keeps one change from
// being reported once per client.
void CharacterStats::SendStatsAction(EGameActionCharacterStats action, VariableId variable, float value) const {
    if (!IsLocalUsersOwn() || !m_characterData)
        return;
    GameActionData data = GameActionCharacterStatsData::Create(m_characterData, action);
    // Death passes None, so its action goes out without a value.
    if (variable != VariableId::None)
        data.TryBindVariable(EUniversalVariableValuePurpose::DefaultValue, variable, value);
    data.Send();
}

bool CharacterStats::TryAddHealth(float health, bool fromRPC, bool notifyWhenFull) {
    if (!m_config)
        return false;
    return TryAdd(m_health, m_config->maxHealth, health, fromRPC, notifyWhenFull, false);
}

bool CharacterStats::TryAddArmor(float armor, bool fromRPC, bool notifyWhenFull) {
    if (!m_config)
        return false;
    return TryAdd(m_armor, m_config->maxArmor, armor, fromRPC, notifyWhenFull, true);
}

// Shared path of both pools. A call without fromRPC changes nothing here, and its true means that
// the message was sent; the amount is added when the call comes with fromRPC set. A full pool
// refuses both kinds of call.
bool CharacterStats::TryAdd(float& pool, int max, float amount, bool fromRPC, bool notifyWhenFull, bool isArmor) {
    if (!IsUsableAmount(amount) || IsDead())
        return false;
    if (isArmor ? ArmorIsFull() : HealthIsFull()) {
        if (notifyWhenFull)
            (isArmor ? OnArmorIsFullNotificationMessageRequestedEvent
                     : OnHealthIsFullNotificationMessageRequestedEvent)();
        return false;
    }
    if (!fromRPC) {
        View().Call(isArmor ? k_AddArmorRPC : k_AddHealthRPC, To::All, amount);
        return true;
    }
    const float limit = static_cast<float>(max);
    // The real gain is worked out before the pool changes: with 90 of 100 and an amount of 25, the
    // pool becomes 100 and 10 is reported.
    const float added = std::min(amount, limit - pool);
    pool = std::min(pool + amount, limit);
    (isArmor ? OnChangeArmorEvent : OnChangeHealthEvent)(pool);
    using enum EGameActionCharacterStats;
    SendStatsAction(isArmor ? IncreaseArmor : IncreaseHealth, isArmor ? VariableId::AddArmor : VariableId::AddHealth,
                    added);
    return true;
}

bool CharacterStats::TryRevive(bool restoreArmor, bool fromRPC) {
    if (!fromRPC) {
        m_reviveCall.ToAll(restoreArmor);
        return true;
    }
    OnReviveRPC(restoreArmor);
    return true;
}

// The pools and the death mark are set before the event, so listeners already see a living
// character. Without restoreArmor the armour keeps the value it had.
void CharacterStats::OnReviveRPC(bool restoreArmor) {
    if (!m_config || !m_character)
        return;
    if (restoreArmor)
        m_armor = static_cast<float>(m_config->initialArmor);
    m_health = static_cast<float>(m_config->initialHealth);
    m_isDeathFromRPC = false;
    OnReviveEvent(*m_character);
}

// Returns what the hit took, without the remainder that is dropped: a pool of 30 hit for 28.5 has
// 1.5 left, becomes 0, and 28.5 is returned.
float CharacterStats::TakeFrom(float& pool, float amount) {
    const float taken = std::min(amount, pool);
    const float rest = pool - taken;
    pool = rest > 0 && rest < k_snapToEmpty ? 0 : rest;
    return taken;
}

float CharacterStats::DamageArmor(float effective) {
    const float counted = TakeFrom(m_armor, effective);
    OnArmorDamageEvent(counted);
    OnChangeArmorEvent(m_armor);
    SendStatsAction(EGameActionCharacterStats::DecreaseArmor, VariableId::DamageArmor, counted);
    return counted;
}

void CharacterStats::DamageHealth(float left) {
    const float counted = TakeFrom(m_health, left);
    OnHealthDamageEvent(counted);
    OnChangeHealthEvent(m_health);
    SendStatsAction(EGameActionCharacterStats::DecreaseHealth, VariableId::DamageHealth, counted);
}

// True means that the hit was accepted. Unusable amounts, unbound stats and the dead are refused
// before any event is raised.
bool CharacterStats::TryApplyDamage(float damage, ICharacterHandler* source, CharacterDamageTagDetector bodyPart,
                                    const WeaponConfig* weapon, DamageSourceType sourceType) {
    if (!m_config || !m_character || !IsUsableAmount(damage) || IsDead())
        return false;
    // Capping at what is left keeps overkill out of the events and reports. With 30 armour and 100
    // health, a hit of 50 takes 30 from armour and the remaining 20 from health; a hit of 500
    // counts as 130.
    const float effective = std::min(damage, m_armor + m_health);
    float left = effective;
    if (m_armor > 0)
        left -= DamageArmor(effective);
    if (left > 0 && m_health > 0)
        DamageHealth(left);
    PlayDamageSound(sourceType);
    // Damage without a source, for which source is null, still raises the general events below.
    if (source) {
        OnDamageFromSourceEvent(*source, effective);
        ReportDamageDealt(*source, effective);
    }
    OnDamageEvent(effective);
    OnDamageInfoEvent(*m_character, effective);
    if (IsDead())
        DieHere(source, bodyPart, weapon);
    return true;
}

// A voice that is still playing is not interrupted, so hits in quick succession do not restart the
// sound.
void CharacterStats::PlayDamageSound(DamageSourceType sourceType) {
    const CharacterSoundsConfig* sounds = SoundsOf(*m_character);
    AudioSource* voice = m_character->CharacterAudioSource1();
    if (!sounds || !voice || voice->IsPlaying())
        return;
    const SoundOrigin origin{.ownerId = m_characterData ? m_characterData->id : -1, .sourceTeam = m_character->Team()};
    ExtensionAudioSource::TryPlayRandomizeSFXEffect(sounds->damageAudioClips, voice, m_lastPlayedDamageAudioClipId,
                                                    HeardSourcePriorityCategory::Danger, origin);
    if (sourceType == DamageSourceType::BlueZone)
        ExtensionAudioSource::TryPlayRandomizeSFXEffect(sounds->damageZoneAudioClips, voice,
                                                        m_lastPlayedDamageZoneAudioClipId);
}

// Sent on the client whose local user dealt the damage, so that one hit seen by several clients is
// reported once.
void CharacterStats::ReportDamageDealt(ICharacterHandler& source, float effective) const {
    if (!source.IsLocalUser() || !source.CharacterData())
        return;
    GameActionDamageDealtData::SendApplied(source.CharacterData(), m_character->ObjectData(), effective);
}

// Raises the events here first, then sends the others the numbers from which they rebuild the same
// facts. To::Others leaves this client out, so its listeners do not hear of the death twice.
void CharacterStats::DieHere(ICharacterHandler* source, CharacterDamageTagDetector bodyPart,
                             const WeaponConfig* weapon) {
    OnDeathFromSourceEvent(source, bodyPart, weapon);
    OnDeathInfoEvent(*m_character, bodyPart);
    SendStatsAction(EGameActionCharacterStats::Death, VariableId::None, 0);
    // The arguments must keep the order and the byte types of OnDeathCharacterRPC.
    View().Call("OnDeathCharacterRPC", To::Others, CharacterNumber(m_character), CharacterNumber(source),
                static_cast<uint8_t>(bodyPart), IdByteOrNone(weapon));
}

void CharacterStats::OnDeathCharacterRPC(uint8_t deathCharacterNumber, uint8_t sourceDeathCharacterNumber,
                                         uint8_t damageDetectorTagIndex, uint8_t killerWeaponItemByteId) {
    // Marked before the events, so that listeners who ask IsDead get true even if this copy still
    // has health.
    m_isDeathFromRPC = true;
    const auto bodyPart = static_cast<CharacterDamageTagDetector>(damageDetectorTagIndex);
    const CharacterData* dead = RecordOfNumber(deathCharacterNumber);
    const CharacterData* source = RecordOfNumber(sourceDeathCharacterNumber);
    // The killer may have no record or no handler any more; the death is then announced without
    // killer or weapon.
    ICharacterHandler* killer = source ? source->characterHandler.Get() : nullptr;
    const ItemConfig* item = killer ? TryGetOptionalItem(killerWeaponItemByteId) : nullptr;
    OnDeathFromSourceEvent(killer, bodyPart, item ? item->As<WeaponConfig>() : nullptr);
    if (dead && dead->characterHandler)
        OnDeathInfoEvent(*dead->characterHandler, bodyPart);
}

} // namespace game
