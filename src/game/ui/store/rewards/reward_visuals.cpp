/*
 * Colours and plays the chest opening and the large gold or ruby amount of the reward window. Both
 * managers get a RarityInfo table through PaletteOf, pick a colour from it by rarity or currency,
 * and pass it to small setters that skip an absent effect or colour. Opening a chest switches on
 * the inside of one rarity and tints it along with the effects that all chests share. Showing an
 * amount starts a clip, a sound and a count that runs over several frames. Disabling either
 * manager stops its clip and makes its group transparent.
 */
#include "game/ui/store/rewards/reward_visuals.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/core/extensions/extension_string.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/rewards/reward_window.h"
#include "platform/animation/clip_player.h"
#include "platform/render/effects/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {

// An unset colour and an unknown rarity both come out as nullopt, which the setters treat as
// "leave it alone". With only rare authored, Of(Epic) gives nullopt and the effect keeps the
// colour it had.
std::optional<Color> RarityPalette::Of(ERarityType rarity) const {
    switch (rarity) {
    case ERarityType::Common: return common;
    case ERarityType::Rare: return rare;
    case ERarityType::Epic: return epic;
    case ERarityType::Legendary: return legendary;
    default: return std::nullopt;
    }
}

void RarityPalette::Describe(Fields& fields) {
    fields.Optional("Common", common);
    fields.Optional("Rare", rare);
    fields.Optional("Epic", epic);
    fields.Optional("Legendary", legendary);
}

// Both colours are required because Of returns a plain Color and has no way to say that one is
// absent.
void CurrencyPalette::Describe(Fields& fields) {
    fields.Required("Gold", gold);
    fields.Required("Ruby", ruby);
}

// Common gives null as well, so a caller must be ready for it. The three rarities here are the
// same ones that HasCardLook accepts.
const Sprite* RarityInfo::FullBarIcon(ERarityType rarity) const {
    switch (rarity) {
    case ERarityType::Rare: return pbImageProgressBarIconRare;
    case ERarityType::Epic: return pbImageProgressBarIconEpic;
    case ERarityType::Legendary: return pbImageProgressBarIconLegendary;
    default: return nullptr;
    }
}

// The strings are the names under which the authored values are looked up, including the ui_
// prefix of the last two, so renaming a member does not call for renaming its string. A palette
// left out yields no colour for any rarity. The two main colours are plain Color values with no
// empty state, hence required, as are the currency palettes.
void RarityInfo::Describe(Fields& fields) {
    fields.Optional("cardVfxOneshotDustSmall", cardVfxOneshotDustSmall);
    fields.Optional("cardVfxOneshotArrows", cardVfxOneshotArrows);
    fields.Optional("cardVfxOneshotRays", cardVfxOneshotRays);
    fields.Optional("cardVfxOneshotDust", cardVfxOneshotDust);
    fields.Optional("cardVfxGlowLoop", cardVfxGlowLoop);
    fields.Optional("cardOutlineWave", cardOutlineWave);
    fields.Optional("cardOutlineGrad", cardOutlineGrad);
    fields.Optional("cardVfxEnergySparksLoop", cardVfxEnergySparksLoop);
    fields.Optional("cardVfxEnergyTrailsLoop", cardVfxEnergyTrailsLoop);
    fields.Optional("rewardVfxOneshotWave", rewardVfxOneshotWave);
    fields.Optional("cardTextName", cardTextName);
    fields.Optional("pbVfxEnergyUp", pbVfxEnergyUp);
    fields.Required("pbOutlineWaveMainColor", pbOutlineWaveMainColor);
    fields.Required("pbImageProgressValueMainColor", pbImageProgressValueMainColor);
    fields.Optional("pbOutlineWave", pbOutlineWave);
    fields.Optional("pbImageProgressValue", pbImageProgressValue);
    fields.Optional("pbImageProgressBarIconMain", pbImageProgressBarIconMain);
    fields.Optional("pbImageProgressBarIconRare", pbImageProgressBarIconRare);
    fields.Optional("pbImageProgressBarIconEpic", pbImageProgressBarIconEpic);
    fields.Optional("pbImageProgressBarIconLegendary", pbImageProgressBarIconLegendary);
    fields.Required("currencyVfxGlow", currencyVfxGlow);
    fields.Required("currencyVfxOneshotFlash", currencyVfxOneshotFlash);
    fields.Required("currencyVfxOneshotWave", currencyVfxOneshotWave);
    fields.Required("currencyVfxOneshotSparksEnd", currencyVfxOneshotSparksEnd);
    fields.Required("currencyVfxOneshotSparks", currencyVfxOneshotSparks);
    fields.Optional("chestVfxWaves", chestVfxWaves);
    fields.Optional("chestVfxAura", chestVfxAura);
    fields.Optional("chestVfxLines", chestVfxLines);
    fields.Optional("chestVfxGlow", chestVfxGlow);
    fields.Optional("chestVfxGlowWhite", chestVfxGlowWhite);
    fields.Optional("chestVfxSparks", chestVfxSparks);
    fields.Optional("insideChestVfxOneshotArrows", insideChestVfxOneshotArrows);
    fields.Optional("insideChestVfxLightTop", insideChestVfxLightTop);
    fields.Optional("insideChestVfxLightTopWhite", insideChestVfxLightTopWhite);
    fields.Optional("insideChestVfxLightBot", insideChestVfxLightBot);
    fields.Optional("insideChestVfxGlowCenter", insideChestVfxGlowCenter);
    fields.Optional("insideChestVfxRaysScaleX", insideChestVfxRaysScaleX);
    fields.Optional("ui_insideChestImageWhite", ui_insideChestImageWhite);
    fields.Optional("ui_insideChestVfxGlowWhite", ui_insideChestVfxGlowWhite);
}

// A table assigned directly wins over the one found among the ancestors. With neither, this throws
// instead of returning a default, so a piece placed outside a window with a table fails at its
// first showing. The reference points at a live component and should not be kept beyond the call
// that needs it.
const RarityInfo& PaletteOf(const Component& piece, const Ref<RarityInfo>& given) {
    if (given)
        return *given;
    const RarityInfo* colors = piece.Object().FindInAncestors<RarityInfo>();
    if (!colors)
        throw std::logic_error(fmt::format("{} lies in no window with a colour table", piece.Object().Name()));
    return *colors;
}

// Taking the colour as an optional lets one setter serve both palettes: a rarity colour may be
// absent, while a currency colour converts to an optional that is always filled.
void SetParticleColor(ParticleSystem* effect, std::optional<Color> color) {
    if (effect && color)
        effect->SetStartColor(*color);
}

void SetGraphicColor(Graphic* graphic, std::optional<Color> color) {
    if (graphic && color)
        graphic->SetColor(*color);
}

// A piece without a group of its own is left as it is.
void HideOwnGroup(Component& piece) {
    if (CanvasGroup* group = piece.Object().Find<CanvasGroup>())
        group->SetAlpha(0);
}

void ChestInsideColors::Describe(Fields& fields) {
    fields.Optional("insideChestVfxOneshotArrows", m_insideChestVfxOneshotArrows);
    fields.Optional("insideChestVfxLightTop", m_insideChestVfxLightTop);
    fields.Optional("insideChestVfxLightTopWhite", m_insideChestVfxLightTopWhite);
    fields.Optional("insideChestVfxLightBot", m_insideChestVfxLightBot);
    fields.Optional("insideChestVfxGlowCenter", m_insideChestVfxGlowCenter);
    fields.Optional("insideChestVfxRaysScaleX", m_insideChestVfxRaysScaleX);
    fields.Optional("ui_insideChestImageWhite", m_uiInsideChestImageWhite);
    fields.Optional("ui_insideChestVfxGlowWhite", m_uiInsideChestVfxGlowWhite);
}

// Each effect takes the table entry of the same name. A new effect needs an entry in RarityInfo, a
// line in both Describe methods and one here. The white image is a graphic, not a particle system,
// and so goes through the other setter.
void ChestInsideColors::Recolor(const RarityInfo& colors, ERarityType rarity) {
    SetParticleColor(m_insideChestVfxOneshotArrows.Get(), colors.insideChestVfxOneshotArrows.Of(rarity));
    SetParticleColor(m_insideChestVfxLightTop.Get(), colors.insideChestVfxLightTop.Of(rarity));
    SetParticleColor(m_insideChestVfxLightTopWhite.Get(), colors.insideChestVfxLightTopWhite.Of(rarity));
    SetParticleColor(m_insideChestVfxLightBot.Get(), colors.insideChestVfxLightBot.Of(rarity));
    SetParticleColor(m_insideChestVfxGlowCenter.Get(), colors.insideChestVfxGlowCenter.Of(rarity));
    SetParticleColor(m_insideChestVfxRaysScaleX.Get(), colors.insideChestVfxRaysScaleX.Of(rarity));
    SetGraphicColor(m_uiInsideChestImageWhite.Get(), colors.ui_insideChestImageWhite.Of(rarity));
    SetParticleColor(m_uiInsideChestVfxGlowWhite.Get(), colors.ui_insideChestVfxGlowWhite.Of(rarity));
}

void ChestVisualizationManager::Describe(Fields& fields) {
    // May be left out, since PaletteOf then searches the ancestors. The four chest insides below
    // are required, because CloseAllChests uses them without a test.
    fields.Optional("RarityInfo", m_rarityInfo);
    fields.Required("commonChestColors", m_commonChestColors);
    fields.Required("rareChestColors", m_rareChestColors);
    fields.Required("epicChestColors", m_epicChestColors);
    fields.Required("legendaryChestColors", m_legendaryChestColors);
    fields.Required("animUI", m_animUI);
    fields.Optional("chestVfxWaves", m_chestVfxWaves);
    fields.Optional("chestVfxAura", m_chestVfxAura);
    fields.Optional("chestVfxLines", m_chestVfxLines);
    fields.Optional("chestVfxGlow", m_chestVfxGlow);
    fields.Optional("chestVfxGlowWhite", m_chestVfxGlowWhite);
    fields.Optional("chestVfxSparks", m_chestVfxSparks);
}

// Null marks a rarity without a chest, and OpenChest turns that into false.
ChestInsideColors* ChestVisualizationManager::ColorsOf(ERarityType rarity) const {
    switch (rarity) {
    case ERarityType::Common: return m_commonChestColors.Get();
    case ERarityType::Rare: return m_rareChestColors.Get();
    case ERarityType::Epic: return m_epicChestColors.Get();
    case ERarityType::Legendary: return m_legendaryChestColors.Get();
    default: return nullptr;
    }
}

void ChestVisualizationManager::OnDisable() {
    // Stopped before the group is hidden, since a clip still running could write the alpha again.
    m_animUI->Stop();
    HideOwnGroup(*this);
}

// The rarity is checked before anything changes, so a refused call leaves an open chest, its clip
// and its sound untouched.
bool ChestVisualizationManager::OpenChest(ERarityType rarity) {
    ChestInsideColors* inside = ColorsOf(rarity);
    if (!inside)
        return false;
    // Closing all four first leaves exactly one inside active, whichever chest was open before.
    CloseAllChests();
    inside->Object().SetActive(true);
    m_animUI->Play("OpenChestUI");
    // The sound's name is built from the enumerator: Rare asks for ShowChestRare. Renaming a
    // rarity, or adding one with a chest, therefore needs a sound of the matching name.
    Game::CoreHandle().AudioManager().PlaySound(fmt::format("ShowChest{}", EnumName(rarity)));
    const RarityInfo& colors = PaletteOf(*this, m_rarityInfo);
    // These outer effects are shared by all rarities, so they are tinted anew at each opening.
    // Where the palette has no colour for this rarity, the tint of the previous opening stays.
    SetParticleColor(m_chestVfxWaves.Get(), colors.chestVfxWaves.Of(rarity));
    SetParticleColor(m_chestVfxAura.Get(), colors.chestVfxAura.Of(rarity));
    SetParticleColor(m_chestVfxLines.Get(), colors.chestVfxLines.Of(rarity));
    SetParticleColor(m_chestVfxGlow.Get(), colors.chestVfxGlow.Of(rarity));
    SetParticleColor(m_chestVfxGlowWhite.Get(), colors.chestVfxGlowWhite.Of(rarity));
    SetParticleColor(m_chestVfxSparks.Get(), colors.chestVfxSparks.Of(rarity));
    inside->Recolor(colors, rarity);
    return true;
}

void ChestVisualizationManager::CloseAllChests() {
    for (ChestInsideColors* chest :
         {m_commonChestColors.Get(), m_rareChestColors.Get(), m_epicChestColors.Get(), m_legendaryChestColors.Get()})
        chest->Object().SetActive(false);
}

// The effects may be missing because SetParticleColor skips them. The clip player, the button, the
// two animations and the label are used without a test and so are required.
void CurrencyVisualizationManager::Describe(Fields& fields) {
    fields.Optional("RarityInfo", m_rarityInfo);
    fields.Required("anim", m_anim);
    fields.Required("btnClose", m_btnClose);
    fields.Required("goldAnimation", m_goldAnimation);
    fields.Required("rubyAnimation", m_rubyAnimation);
    fields.Required("currencyTextValue", m_currencyTextValue);
    fields.Optional("currencyVfxGlow", m_currencyVfxGlow);
    fields.Optional("currencyVfxOneshotFlash", m_currencyVfxOneshotFlash);
    fields.Optional("currencyVfxOneshotWave", m_currencyVfxOneshotWave);
    fields.Optional("currencyVfxOneshotSparksEnd", m_currencyVfxOneshotSparksEnd);
    fields.Optional("currencyVfxOneshotSparks", m_currencyVfxOneshotSparks);
    fields.Optional("countDuration", m_countDuration);
}

void CurrencyVisualizationManager::OnCreate() {
    m_btnClose->OnClickEvent.Add(this, &CurrencyVisualizationManager::OnBtnClose);
}

// Stops the clip before hiding the group, as the chest does.
void CurrencyVisualizationManager::OnDisable() {
    m_anim->Stop();
    HideOwnGroup(*this);
}

// Gold and ruby share one label, one clip player and one set of effects; the flag selects the
// animation object, the sound and the colours. An amount shown alone plays a different clip from
// one shown in a series.
void CurrencyVisualizationManager::ShowCurrency(bool isGold, int value, bool isSingleShow) {
    // Both objects are set each time, so that the currency of the previous showing does not stay
    // on beside the new one.
    m_goldAnimation->SetActive(isGold);
    m_rubyAnimation->SetActive(!isGold);
    m_anim->Play(isSingleShow ? "ShowCurrencyInfinity" : "ShowCurrency");
    Game::CoreHandle().AudioManager().PlaySound(isGold ? "ShowRewardGold" : "ShowRewardRuby");
    const RarityInfo& colors = PaletteOf(*this, m_rarityInfo);
    SetParticleColor(m_currencyVfxGlow.Get(), colors.currencyVfxGlow.Of(isGold));
    SetParticleColor(m_currencyVfxOneshotFlash.Get(), colors.currencyVfxOneshotFlash.Of(isGold));
    SetParticleColor(m_currencyVfxOneshotWave.Get(), colors.currencyVfxOneshotWave.Of(isGold));
    SetParticleColor(m_currencyVfxOneshotSparksEnd.Get(), colors.currencyVfxOneshotSparksEnd.Of(isGold));
    SetParticleColor(m_currencyVfxOneshotSparks.Get(), colors.currencyVfxOneshotSparks.Of(isGold));
    // A count still running from an earlier amount would go on writing to the same label, and the
    // two figures would alternate.
    m_counting.Stop();
    m_currencyTextValue->SetPlainText("+" + ExtensionString::ToMoneyString(value));
    m_counting = Start(CountUp(value));
}

// A duration of zero skips the loop, and with it the division, and shows the final amount at once.
Sequence CurrencyVisualizationManager::CountUp(int value) {
    // The figure runs up from nothing while the coins pour in, and lands on the amount exactly.
    for (float elapsed = 0; elapsed < m_countDuration; elapsed += Time::Delta()) {
        const float share = elapsed / m_countDuration;
        // Runs fast at first and slows towards the end. Halfway through, at 0.45 s of 0.9 s, share
        // is 0.5 and eased is 1 - 0.25 = 0.75, so an amount of 200 already reads 150. The cast
        // drops fractions: an amount of 3 would read 2 there, from 2.25.
        const float eased = 1 - (1 - share) * (1 - share);
        m_currencyTextValue->SetPlainText(
            "+" + ExtensionString::ToMoneyString(static_cast<int>(static_cast<float>(value) * eased)));
        co_await NextFrame();
    }
    // Written from the integer itself. The loop stops short of a full share, and a float holds
    // whole numbers exactly only up to 16,777,216, so the running figure alone could miss a large
    // amount.
    m_currencyTextValue->SetPlainText("+" + ExtensionString::ToMoneyString(value));
}

// The window is looked up at the moment of the click instead of being stored. The hiding clip
// starts before that lookup, so it plays even when no window is found.
void CurrencyVisualizationManager::OnBtnClose() {
    m_anim->Play("HideCurrency");
    RewardWindow* window = UI().Get<RewardWindow>();
    if (!window)
        return;
    // On the wheel's prize this control collects, as the collect control does; otherwise it only closes.
    if (window->IsShowFromLuckyWheel())
        window->OnButtonClose();
    else
        window->CloseWindow();
}

} // namespace game
