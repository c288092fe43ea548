/*
 * Turns the local weapon's hits on characters into floating damage numbers, in three layers.
 * HitsScoresDisplay receives the hit event, finds or takes a HitScoreDisplay for the character hit
 * and passes it the damage; that stack picks the colour, takes a HitScoreTitle from its pool and
 * keeps itself over the hit point on screen. Control returns upwards: a title that has faded tells
 * its stack, and a stack with no titles left deactivates itself and has its record released. The
 * frame number in the record decides whether a hit adds to the newest number or starts another.
 */
#include "game/ui/hud/feed/hit_scores.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/core/pools/game_object_pool.h"
#include "game/match/shortcuts.h"
#include "game/world/api/damage_receiver.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

constexpr float k_appearSeconds = 0.15f;

} // namespace

void HitScoreTitle::Describe(Fields& fields) {
    fields.Required("title", m_title);
}

// Overshoots before it settles: 0.15 gives about 1.35 and 0.5 about 1.016. At 1 the formula would
// still leave about 1.0005, so the ends are returned exactly.
float HitScoreTitle::EaseOutElastic(float x) {
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    constexpr float k_period = 2 * std::numbers::pi_v<float> / 3;
    return std::pow(2.0f, -10 * x) * std::sin((10 * x - 0.75f) * k_period) + 1;
}

// Dips below zero before it rises to 1: 0.5 gives about -0.088. Advance subtracts the result from
// 1, so the number swells to about 1.09 halfway through the fade and then shrinks to nothing.
float HitScoreTitle::EaseInBack(float x) {
    return 2.70158f * x * x * x - 1.70158f * x * x;
}

std::string_view HitScoreTitle::Text() const {
    return m_title->Text();
}

// A title fresh from the pool and one still on show can both be bound, as text, colour, phase and
// scale are all set anew.
HitScoreTitle& HitScoreTitle::Bind(float damage, Color color, float delayFadeOut, float durationFadeOut,
                                   bool useSumDamage) {
    // The minus sign comes first and the digits follow, so damage of 37.8 reads -37. A 32-bit
    // integer needs at most eleven characters, which fit into the fifteen left.
    std::array<char, 16> digits{'-'};
    const auto end =
        std::to_chars(digits.data() + 1, digits.data() + digits.size(), static_cast<int32_t>(std::trunc(damage))).ptr;
    m_title->SetPlainText(std::string_view(digits.data(), end));
    // Full opacity has to be restored, because a finished fade leaves the label at alpha 0.
    m_title->SetColor(color.WithAlpha(1));
    if (useSumDamage)
        StopFadeOutProcessing();
    m_delayFadeOut = delayFadeOut;
    m_durationFadeOut = durationFadeOut;
    m_phase = Phase::PopIn;
    m_phaseSeconds = 0;
    SetScale(0);
    return *this;
}

// Switches the label alone. Deactivating the object would run OnDisable and end the animation,
// whereas a number that is merely not drawn keeps ageing.
void HitScoreTitle::SetDrawing(bool drawing) {
    if (m_title->IsEnabled() != drawing)
        m_title->SetEnabled(drawing);
}

void HitScoreTitle::SetScale(float scale) {
    m_title->Object().SetLocalScale({scale, scale, scale});
}

// One call makes at most one phase change, and the time left over is dropped: a step from 0.14 to
// 0.17 s ends the pop-in and starts the hold at 0, not at 0.02.
void HitScoreTitle::Advance(float seconds) {
    if (m_phase == Phase::Idle)
        return;
    m_phaseSeconds += seconds;
    switch (m_phase) {
    case Phase::PopIn:
        if (m_phaseSeconds < k_appearSeconds) {
            SetScale(EaseOutElastic(std::clamp(m_phaseSeconds / k_appearSeconds, 0.0f, 1.0f)));
            return;
        }
        SetScale(1);
        m_phase = Phase::Hold;
        m_phaseSeconds = 0;
        return;
    case Phase::Hold:
        if (m_phaseSeconds < m_delayFadeOut)
            return;
        m_phase = Phase::Fade;
        m_phaseSeconds = 0;
        return;
    case Phase::Fade: {
        // A duration of zero or less counts as a finished fade, which also avoids dividing by it.
        const float k = m_durationFadeOut > 0 ? std::clamp(m_phaseSeconds / m_durationFadeOut, 0.0f, 1.0f) : 1;
        SetScale(1 - EaseInBack(k));
        m_title->SetAlpha(1 - k);
        if (k < 1)
            return;
        // The title is idle and inactive before the stack hears of it, since the stack may answer
        // by deactivating itself and releasing its whole pool.
        m_phase = Phase::Idle;
        Object().SetActive(false);
        if (HitScoreDisplay* stack = Object().FindInAncestors<HitScoreDisplay>())
            stack->OnDisableHitScoreTitle(*this);
        return;
    }
    case Phase::Idle: return;
    }
}

void HitScoreDisplay::Describe(Fields& fields) {
    fields.Required("poolHitScoreTitle", m_poolHitScoreTitle);
    fields.Optional("delayFadeOut", m_delayFadeOut);
    fields.Optional("durationFadeOut", m_durationFadeOut);
    fields.Optional("offsetScreenPosition", m_offsetScreenPosition);
    fields.Optional("damageToCharacterArmorColor", m_damageToCharacterArmorColor);
    fields.Optional("damageToCharacterHPColor", m_damageToCharacterHPColor);
    fields.Optional("damageToCharacterHeadColor", m_damageToCharacterHeadColor);
    fields.Optional("damageToCharacterInSafeSpawnMode", m_damageToCharacterInSafeSpawnMode);
}

void HitScoreDisplay::OnCreate() {
    // At least one number is allowed, so that the limit less one in Bind cannot be negative when
    // it is converted to an unsigned size.
    m_maxHitScoreDisplays = std::max(Game::Config().maxHitScoreDisplays, 1);
    m_hitScoreTitles.reserve(static_cast<std::size_t>(m_maxHitScoreDisplays) + 1);
}

// Adds nothing up itself: with useSumDamage the caller passes the finished total. The value is
// remembered so that a further hit of the same frame can build on it, and hits of 20, 15 and 10
// arrive here as 20, 35 and 45.
HitScoreDisplay& HitScoreDisplay::Bind(int damageOwnerId, DamageType damageType, Vector3 hitPosition, float damage,
                                       bool useSumDamage) {
    m_localUserCharacterData = Gameplay().LocalUserCharacterData();
    ICharacterHandler* local = m_localUserCharacterData ? m_localUserCharacterData->characterHandler.Get() : nullptr;
    ILocalCamera* camera = local ? local->LocalCamera() : nullptr;
    m_localUserCamera = camera ? &camera->Camera() : nullptr;
    m_latestShowedDamage = damage;
    m_damageOwnerId = damageOwnerId;

    Color color = m_damageToCharacterHPColor;
    if (damageType == DamageType::Armor)
        color = m_damageToCharacterArmorColor;
    else if (damageType == DamageType::Critial)
        color = m_damageToCharacterHeadColor;
    else if (damageType == DamageType::SafeModeSpawn)
        color = m_damageToCharacterInSafeSpawnMode;

    HitScoreTitle* title = nullptr;
    // A summed hit rewrites the newest number, which stands at the back of the list. With an empty
    // list it takes a new title like any other hit.
    if (useSumDamage && !m_hitScoreTitles.empty()) {
        title = m_hitScoreTitles.back().Get();
        title->Bind(damage, color, m_delayFadeOut, m_durationFadeOut, true);
    } else if ((title = m_poolHitScoreTitle->Get<HitScoreTitle>())) {
        title->Bind(damage, color, m_delayFadeOut, m_durationFadeOut, useSumDamage);
        // Makes room before the new title is added: with a limit of 5 the list is cut to 4.
        // Deactivating a title here does not lead to OnDisableHitScoreTitle, which Advance calls
        // at the end of a fade, so the stack stays open even when the list is briefly empty.
        const std::size_t keep = static_cast<std::size_t>(m_maxHitScoreDisplays - 1);
        while (m_hitScoreTitles.size() > keep) {
            // Pushed out by a newer one: it goes without a word.
            HitScoreTitle* oldest = m_hitScoreTitles.front().Get();
            m_hitScoreTitles.erase(m_hitScoreTitles.begin());
            if (oldest)
                oldest->Object().SetActive(false);
        }
        m_hitScoreTitles.emplace_back(title);
    }
    if (title)
        title->Object().SetAsLastSibling();
    m_hitPosition = hitPosition;
    UpdateScreenPosition();
    return *this;
}

std::optional<Vector3> HitScoreDisplay::GetScreenPointHitScoreDisplay() const {
    const Camera* camera = m_localUserCamera.Get();
    if (!camera)
        return std::nullopt;
    // The camera answers in screen pixels whatever scale it renders at.
    return camera->WorldToScreenPoint(m_hitPosition);
}

// Without a camera the stack keeps its last position and visibility. A point off the screen hides
// the numbers but leaves the stack active, so it shows again when the point comes back into view.
void HitScoreDisplay::UpdateScreenPosition() {
    const std::optional<Vector3> point = GetScreenPointHitScoreDisplay();
    if (!point)
        return;
    const Screen& screen = Service<Screen>();
    // A point behind the camera can also project into the screen's rectangle, so the depth must be
    // positive.
    const bool visible = point->z > 0 && point->x > 0 && point->x < static_cast<float>(screen.Width()) &&
                         point->y > 0 && point->y < static_cast<float>(screen.Height());
    if (visible) {
        const Canvas* canvas = Object().FindInAncestors<Canvas>();
        const float scale = canvas ? canvas->ScaleFactor() : 1;
        // The offset is in canvas units: 100 units at a scale factor of 1.5 move the stack by 150
        // pixels.
        Object().SetPosition(Vector3{point->x, point->y, 0} + m_offsetScreenPosition * scale);
    }
    for (auto title = m_hitScoreTitles.rbegin(); title != m_hitScoreTitles.rend(); ++title)
        if (*title)
            (*title)->SetDrawing(visible);
}

void HitScoreDisplay::OnDisableHitScoreTitle(HitScoreTitle& title) {
    const auto found =
        std::ranges::find(m_hitScoreTitles, &title, [](const Ref<HitScoreTitle>& one) { return one.Get(); });
    if (found == m_hitScoreTitles.end())
        return;
    m_hitScoreTitles.erase(found);
    if (!m_hitScoreTitles.empty())
        return;
    // Deactivation runs OnDisable, which empties the stack but leaves m_damageOwnerId alone, so
    // the id still holds for the call to the owner.
    Object().SetActive(false);
    if (HitsScoresDisplay* owner = Object().FindInAncestors<HitsScoresDisplay>())
        owner->OnDisableHitScoreDisplayTitle(m_damageOwnerId, *this);
}

void HitScoreDisplay::OnDisable() {
    m_hitScoreTitles.clear();
    if (m_poolHitScoreTitle)
        m_poolHitScoreTitle->ReleaseAll();
    // Zeroed so that a stack taken from the pool again does not carry the former total.
    m_latestShowedDamage = 0;
}

HitsScoresDisplay::HitsScoresDisplay()
    : m_records({.createFunc = [] { return std::make_unique<HitScoreDisplayData>(); },
                 .actionOnGet = [](HitScoreDisplayData& record) { record.Reset(); },
                 .actionOnRelease = [](HitScoreDisplayData& record) { record.Reset(); },
                 .defaultCapacity = k_recordsMadeAhead,
                 .maxSize = k_mostFreeRecords}) {
    std::vector<std::unique_ptr<HitScoreDisplayData>> ahead;
    ahead.reserve(k_recordsMadeAhead);
    // All the records are held together before the first goes back. Released one at a time, the
    // same record could be handed out again and again instead of thirty being made.
    for (int i = 0; i < k_recordsMadeAhead; ++i)
        ahead.push_back(m_records.Get());
    for (auto& record : ahead)
        m_records.Release(std::move(record));
    m_activeHitScores.reserve(k_expectedStacks);
}

void HitsScoresDisplay::Describe(Fields& fields) {
    fields.Required("hitsScoresDisplaysPool", m_hitsScoresDisplaysPool);
}

void HitsScoresDisplay::OnEnable() {
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<GameplayData>())
        WhileEnabled(Gameplay().OnCurrentWeaponHitEvent, &HitsScoresDisplay::OnCurrentWeaponHit);
}

void HitsScoresDisplay::OnDisable() {
    while (!m_activeHitScores.empty()) {
        m_records.Release(std::move(m_activeHitScores.back()));
        m_activeHitScores.pop_back();
    }
}

HitScoreDisplay* HitsScoresDisplay::StackOf(int16_t damageOwnerId) const {
    for (const auto& record : m_activeHitScores)
        if (record->damageOwnerId == damageOwnerId)
            return record->hitDisplay.Get();
    return nullptr;
}

// Damage below 1 would read -0, so it is dropped except for a SafeModeSpawn hit.
void HitsScoresDisplay::OnCurrentWeaponHit(IDamageReceiver& receiver) {
    if (receiver.ReceiverType() != ReceiverType::Character)
        return;
    // A protected character shows that it was hit, for nothing.
    if (receiver.LatestDamage() < 1 && receiver.DamageType() != DamageType::SafeModeSpawn)
        return;
    float damage = receiver.LatestDamage();
    const Vector3 position = receiver.LatestHitPos();
    const int16_t id = receiver.Id();
    const DamageType type = receiver.DamageType();
    const int64_t frame = Time::FrameCount();

    for (const auto& record : m_activeHitScores) {
        if (record->damageOwnerId != id || !record->hitDisplay)
            continue;
        // Must be compared before the record takes the new frame number; afterwards any hit would
        // look like a second one of this frame.
        const bool sameFrame = record->frameIndexReceivedHit == frame;
        record->frameIndexReceivedHit = frame;
        if (sameFrame)
            damage += record->hitDisplay->LatestShowedDamage();
        record->hitDisplay->Bind(id, type, position, damage, sameFrame);
        return;
    }
    HitScoreDisplay* stack = m_hitsScoresDisplaysPool->Get<HitScoreDisplay>();
    // When the pool yields no stack the hit is dropped, and no record is made for it.
    if (!stack)
        return;
    stack->Bind(id, type, position, damage, false);
    std::unique_ptr<HitScoreDisplayData> record = m_records.Get();
    record->Bind(id, *stack, frame);
    m_activeHitScores.push_back(std::move(record));
}

void HitsScoresDisplay::OnDisableHitScoreDisplayTitle(int damageOwnerId, HitScoreDisplay&) {
    const auto found = std::ranges::find_if(m_activeHitScores, [damageOwnerId](const auto& record) {
        return record->damageOwnerId == static_cast<int16_t>(damageOwnerId);
    });
    if (found == m_activeHitScores.end())
        return;
    // The record moves to the pool first, and the erase then removes the empty pointer left
    // behind.
    m_records.Release(std::move(*found));
    m_activeHitScores.erase(found);
}

} // namespace game
