/*
 * Runs a prize wheel that starts to spin as soon as the screen opens. The offer is built first,
 * with replacements for items that would bring the player nothing new, and spread over the cards.
 * The winner is drawn by weight before the wheel moves, so the turning plays out a result that is
 * already known. FrameStep advances the spin in fixed steps and knocks the arrow when a peg
 * passes; at rest a timed sequence shows the prize and hands it over. m_spin, m_prize and
 * m_idSector tell how far this has got, and OnDisable uses them to settle a spin that is left
 * early.
 */
#include "game/ui/lobby/lucky_wheel/lucky_wheel_screen.h"

#include <cmath>

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/api/lucky_wheel.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/ui_tween.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/effects.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

using namespace LuckyWheelSpin;

constexpr float k_soundGapSeconds = 0.1f;
// Limits on the turn's progression: at 0.96 a peg plays the normal effect, at 0.98 the low-speed
// one, and from 0.99 on there is neither effect nor sound.
constexpr float k_slowKnockFrom = 0.97f;
constexpr float k_silentFrom = 0.99f;

const DefaultSectorsConfig& Sectors() {
    return *Game::Config().defaultSectorsConfig;
}

bool IsCurrencySector(const SpinSectorConfig& sector) {
    // A chest wins over currency: a sector that carries both counts as a chest. True also promises
    // that currencyRewards.front() exists, which the callers rely on.
    return !sector.currencyRewards.empty() && !sector.IsChestReward();
}

/// The player owns it, or it cannot be owned: either way the wheel does not offer it.
bool OffersNothingNew(const SpinSectorConfig& sector) {
    return sector.itemID.empty() || !Game::Config().entityLibary->TryGetItemConfigById(sector.itemID) ||
           ItemsAccrualController::IsItemAlreadyAvailable(sector.itemID);
}

const SpinSectorConfig* GetReserveSpinSectorConfig(const SpinSectorConfig& sector) {
    // Walks the chain of reserves to the first whose item is new to the player. A reserve is
    // judged by its item alone, so one without an itemID is passed over. The chain must end in
    // null; a ring of owned items would never return.
    for (const SpinSectorConfig* reserve = sector.reserveSpinSectorConfig; reserve;
         reserve = reserve->reserveSpinSectorConfig)
        if (!OffersNothingNew(*reserve))
            return reserve;
    return nullptr;
}

const Sprite* CurrencyBackground(const RewardData& reward, const Sprite* otherwise) {
    if (reward.resourceType == EResourceType::Gold)
        return Sectors().goldSectorBG;
    return reward.resourceType == EResourceType::Ruby ? Sectors().rubySectorBG : otherwise;
}

int PegOf(float angle) {
    // Pegs sit half a card away from the card centres. With cards d degrees wide, angles from -d/2
    // up to d/2 give -1 and those from d/2 up to 3d/2 give 0. Without floor the cast would cut
    // both -0.5 and 0.5 to 0, and the peg at d/2 would pass unnoticed.
    return static_cast<int>(std::floor((angle - k_degreesPerCard / 2) / k_degreesPerCard));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------

void LuckyWheelSectorDisplay::Describe(Fields& fields) {
    fields.Required("iconCurrency", m_iconCurrency);
    fields.Required("iconItem", m_iconItem);
    fields.Required("maskItem", m_maskItem);
    fields.Required("imgCountBackground", m_imgCountBackground);
    fields.Required("imgSectorBackground", m_imgSectorBackground);
    fields.Required("txtItemName", m_txtItemName);
    fields.Required("txtItemCount", m_txtItemCount);
}

LuckyWheelSectorDisplay& LuckyWheelSectorDisplay::Bind(const SpinSectorConfig& sector, float angle) {
    // Keeps the address, so the sector must outlive the card.
    m_sector = &sector;
    Object().SetLocalEulerAngles({0, 0, angle});
    const bool currency = IsCurrencySector(sector);
    if (currency) {
        const RewardData& reward = sector.currencyRewards.front();
        m_txtItemName->SetPlainText(EnumName(reward.resourceType));
        m_txtItemCount->SetPlainText(fmt::format("+{}", reward.amount));
        m_imgSectorBackground->SetSprite(CurrencyBackground(reward, m_imgSectorBackground->GetSprite()));
    }
    // Currency and chests share the plain icon; a chest hides the count and sets its own name and
    // background. Both this path and the item path set all four visibilities, because a pooled
    // card may still show its previous use.
    if (currency || sector.IsChestReward()) {
        m_txtItemCount->Object().SetActive(!sector.IsChestReward());
        m_imgCountBackground->SetActive(!sector.IsChestReward());
        m_iconCurrency->Object().SetActive(true);
        m_iconCurrency->SetSprite(sector.itemIcon);
        m_maskItem->SetActive(false);
        if (sector.IsChestReward()) {
            m_txtItemName->SetPlainText(LootBoxesConfig::GetLocalizedChestTypeByRarity(*sector.chestRarity));
            m_imgSectorBackground->SetSprite(Sectors().GetBackgroundSpriteByChestRarityType(*sector.chestRarity));
        }
        return *this;
    }
    m_iconCurrency->Object().SetActive(false);
    m_maskItem->SetActive(true);
    m_txtItemCount->Object().SetActive(false);
    m_imgCountBackground->SetActive(false);
    const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(sector.itemID);
    m_iconItem->SetSprite(sector.itemIcon ? sector.itemIcon : item ? item->icon : nullptr);
    // An item the library does not know is named by its raw id and keeps the card's present
    // background.
    m_txtItemName->SetPlainText(item ? item->itemName : sector.itemID);
    if (item)
        m_imgSectorBackground->SetSprite(Sectors().GetBackgroundSpriteByEntityCategory(item->entityCategory));
    return *this;
}

// ---------------------------------------------------------------------------------------------------------------------

void LuckyWheelArrow::Describe(Fields& fields) {
    fields.Optional("collisionEffect", m_collisionEffect);
    fields.Optional("collisionEffectLowSpeed", m_collisionEffectLowSpeed);
    fields.Optional("soundNameCollision", m_soundNameCollision);
}

void LuckyWheelArrow::FrameStep() {
    if (m_timeLastTouch < 1)
        m_timeLastTouch += static_cast<float>(Time::Delta());
}

void LuckyWheelArrow::OnPegContact() {
    if (turnProgression >= k_silentFrom)
        return;
    UITween* effect = turnProgression < k_slowKnockFrom ? m_collisionEffect.Get() : m_collisionEffectLowSpeed.Get();
    PlaySound(m_soundNameCollision);
    // A knock that is still playing is not cut short.
    if (effect && !m_effectRunning) {
        // Raised before Play, so that a completion fired inside Play still clears it. The old
        // handler is removed first, or one more would pile up with each knock.
        m_effectRunning = true;
        effect->OnAnimationCompletedEvent.RemoveAll(this);
        effect->OnAnimationCompletedEvent.Add(this, [this] { m_effectRunning = false; });
        effect->Play();
    }
}

void LuckyWheelArrow::PlaySound(std::string_view soundName) {
    // A muted knock does not restart the clock: after a sound at 0 s, a knock at 0.08 s is dropped
    // and one at 0.16 s is heard.
    if (m_timeLastTouch <= k_soundGapSeconds)
        return;
    m_timeLastTouch = 0;
    Game::CoreHandle().AudioManager().PlaySound(soundName);
}

// ---------------------------------------------------------------------------------------------------------------------

void LuckyWheelScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Optional("btnTurn", m_btnTurn);
    fields.Required("poolLuckyWheelSectorDisplays", m_poolLuckyWheelSectorDisplays);
    fields.Required("wheel", m_wheel);
    fields.Required("arrow", m_arrow);
    fields.Required("aimSectorGO", m_aimSectorGO);
    fields.Required("iconItem", m_iconItem);
    fields.Required("iconSectorCurrency", m_iconSectorCurrency);
    fields.Required("imageFlash", m_imageFlash);
    fields.Required("imgSectorBackground", m_imgSectorBackground);
    fields.Required("imgSectorsPlaceholder", m_imgSectorsPlaceholder);
    fields.Required("txtSectorItemName", m_txtSectorItemName);
    fields.Optional("colorFade", m_colorFade);
    fields.Optional("selectionEffect", m_selectionEffect);
    fields.Optional("prizePanel", m_prizePanel);
}

void LuckyWheelScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, &LuckyWheelScreen::GotoMainMenuScreen);
}

void LuckyWheelScreen::OnEnable() {
    ScreenBase::OnEnable();
    SetWheelAngle(0);
    FormedSpinList();
    if (m_btnTurn)
        m_btnTurn->Object().SetActive(false);
    m_aimSectorGO->SetActive(false);
    m_arrow->Object().SetActive(true);
    m_imageFlash->SetColor(Color{1, 1, 1, 0});
    m_imgSectorsPlaceholder->SetColor(Color{0, 0, 0, 0});
    if (m_prizePanel)
        m_prizePanel->SetActive(false);
    UI().EnableCharacterPreview(false);
    // Comes after FormedSpinList, because the draw needs the finished list.
    TurnWheel();
}

void LuckyWheelScreen::OnDisable() {
    ScreenBase::OnDisable();
    // A spin is paid for when the wheel opens, so leaving early settles it: the prize is handed over at once.
    const bool unsettled = m_spin.started || m_prize.IsRunning();
    m_prize.Stop();
    m_prize = {};
    m_spin = {};
    // Comes before the list is cleared, as the prize is looked up in it. A negative index means
    // that no winner was drawn, so there is nothing to give.
    if (unsettled && m_idSector >= 0 && !World::Get().IsQuitting())
        HandOverPrize(*m_formedSpinList[m_idSector]);
    m_idSector = -1;
    m_formedSpinList.clear();
    m_sectorDisplays.clear();
    m_poolLuckyWheelSectorDisplays->ReleaseAll();
}

void LuckyWheelScreen::FormedSpinList() {
    m_formedSpinList.clear();
    // Each start sector yields one entry, so order and count are kept. Currency, chests and new
    // items stand for themselves; otherwise the first useful reserve steps in, and failing that a
    // random gold sector. An owned item whose reserves are all owned thus becomes gold.
    // reserveGoldSectors must not be empty, as the random pick indexes it directly.
    for (const SpinSectorConfig* sector : Sectors().startSectors) {
        if (IsCurrencySector(*sector) || sector->IsChestReward() || !OffersNothingNew(*sector)) {
            m_formedSpinList.push_back(sector);
        } else if (const SpinSectorConfig* reserve = GetReserveSpinSectorConfig(*sector)) {
            m_formedSpinList.push_back(reserve);
        } else {
            const auto& golds = Sectors().reserveGoldSectors;
            m_formedSpinList.push_back(golds[Rng().Index(golds.size())]);
        }
    }
    DisplaySpinSectors();
}

void LuckyWheelScreen::DisplaySpinSectors() {
    const int count = static_cast<int>(m_formedSpinList.size());
    if (count == 0)
        return;
    const std::vector<const SpinSectorConfig*> shifted = ShiftLastEightToFront(m_formedSpinList);
    // The number of cards is fixed whatever the list's length; EntryOfCard picks the list and the
    // place in it for card i. The card is turned by i card widths, so card 3 stands at three times
    // k_degreesPerCard.
    for (int i = 0; i < k_countSectors; ++i) {
        auto* card = m_poolLuckyWheelSectorDisplays->Get<LuckyWheelSectorDisplay>();
        if (!card)
            return;
        const CardEntry entry = EntryOfCard(i, count);
        const auto& list = entry.fromShifted ? shifted : m_formedSpinList;
        card->Bind(*list[entry.index], k_degreesPerCard * static_cast<float>(i));
        m_sectorDisplays.emplace_back(card);
    }
}

void LuckyWheelScreen::TurnWheel() {
    // Refuses a second spin while the wheel turns or the prize is being shown; another draw would
    // overwrite m_idSector and lose the first prize.
    if (m_spin.started || m_prize.IsRunning())
        return;
    if (m_btnTurn)
        m_btnTurn->Object().SetActive(false);
    StartSpin();
}

void LuckyWheelScreen::StartSpin() {
    // Weights follow the list's order, so the drawn index is also the prize's index in
    // m_formedSpinList.
    std::vector<float> weights;
    weights.reserve(m_formedSpinList.size());
    for (const SpinSectorConfig* sector : m_formedSpinList)
        weights.push_back(sector->oddsGetting);
    // The angle table has a place for each start sector and no more.
    const int count = std::min<int>(static_cast<int>(weights.size()), k_startSectors);
    m_idSector = GetRandomWeightedIndex(std::span(weights).first(count), Rng().Value());
    if (m_idSector < 0) {
        LogWarning("The wheel has no sector that can be won");
        return;
    }
    // Time left over from an earlier spin would otherwise advance this one at once.
    m_stepTime = 0;
    m_spin.Start(m_idSector, m_spin.angle);
}

void LuckyWheelScreen::FrameStep() {
    if (!m_spin.started)
        return;
    // Frame time is saved up and spent in fixed steps, so the spin does not depend on the frame
    // rate: a frame 2.5 steps long runs two steps and carries half a step over.
    m_stepTime += static_cast<float>(Time::Delta());
    while (m_stepTime >= k_stepSeconds && m_spin.started) {
        m_stepTime -= k_stepSeconds;
        const int pegBefore = PegOf(m_spin.angle);
        const bool rested = m_spin.Step(k_stepSeconds);
        // Written before the contact, because the arrow chooses its effect by it.
        m_arrow->turnProgression = m_spin.progression;
        if (PegOf(m_spin.angle) != pegBefore)
            m_arrow->OnPegContact();
        if (rested) {
            SetWheelAngle(m_spin.angle);
            GetReward();
            return;
        }
    }
    SetWheelAngle(m_spin.angle);
}

void LuckyWheelScreen::SetWheelAngle(float degrees) {
    // Spin state and drawn wheel get the same angle, so StartSpin begins where the wheel stands.
    m_spin.angle = degrees;
    m_wheel->SetLocalEulerAngles({0, 0, degrees});
}

// The handle is kept so that TurnWheel can see the sequence running and OnDisable can stop it.
void LuckyWheelScreen::GetReward() {
    // The spin was reported used when the wheel was opened.
    m_prize = Start(StartAnimation(m_formedSpinList[m_idSector]));
}

Sequence LuckyWheelScreen::StartAnimation(const SpinSectorConfig* sector) {
    // Flash, sound and panel come at 0 s, the growing sector and the fade at 0.7 s, and the
    // handover at 0.7 + 2 = 2.7 s.
    if (m_selectionEffect)
        m_selectionEffect->Object().SetActive(false);
    m_arrow->Object().SetActive(false);
    m_aimSectorGO->SetActive(true);
    m_aimSectorGO->SetLocalScale({1, 1, 1});
    m_imageFlash->SetColor(Color{1, 1, 1, 1});
    TweenColor(*m_imageFlash, Color{0, 0, 0, 0}, 0.5f);
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::RouletteWin);
    FillPrizePanel(*sector);
    if (m_prizePanel)
        m_prizePanel->SetActive(true);
    if (m_selectionEffect) {
        m_selectionEffect->Object().SetActive(true);
        m_selectionEffect->Play();
    }
    co_await Seconds(0.7);
    TweenScale(*m_aimSectorGO, 1.25f, 0.75f);
    TweenColor(*m_imgSectorsPlaceholder, m_colorFade, 2);
    co_await Seconds(2);
    // The sequence ends before the prize is handed over, so that a hide from inside finds nothing left to settle.
    m_prize = {};
    HandOverPrize(*sector);
}

void LuckyWheelScreen::FillPrizePanel(const SpinSectorConfig& sector) {
    // Tells the same three kinds apart as the cards do, but names currency by its amount alone,
    // such as +500.
    if (IsCurrencySector(sector) || sector.IsChestReward()) {
        m_iconSectorCurrency->Object().SetActive(true);
        m_iconSectorCurrency->SetSprite(sector.itemIcon);
        m_iconItem->Object().SetActive(false);
        if (sector.IsChestReward()) {
            m_imgSectorBackground->SetSprite(Sectors().GetBackgroundSpriteByChestRarityType(*sector.chestRarity));
            m_txtSectorItemName->SetPlainText(LootBoxesConfig::GetLocalizedChestTypeByRarity(*sector.chestRarity));
        } else {
            const RewardData& reward = sector.currencyRewards.front();
            m_imgSectorBackground->SetSprite(CurrencyBackground(reward, m_imgSectorBackground->GetSprite()));
            m_txtSectorItemName->SetPlainText(fmt::format("+{}", reward.amount));
        }
        return;
    }
    m_iconSectorCurrency->Object().SetActive(false);
    m_iconItem->Object().SetActive(true);
    if (const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(sector.itemID)) {
        m_iconItem->SetSprite(sector.itemIcon ? sector.itemIcon : item->icon);
        m_txtSectorItemName->SetPlainText(item->itemName);
        m_imgSectorBackground->SetSprite(Sectors().GetBackgroundSpriteByEntityCategory(item->entityCategory));
    }
}

void LuckyWheelScreen::HandOverPrize(const SpinSectorConfig& sector) {
    IRewardWindow* window = nullptr;
    // Tells the two callers apart: at the end of the sequence the screen is still active, so
    // closing the window leads home; when OnDisable calls because the screen was switched off, no
    // return is hooked up.
    const bool goHome = Object().IsActiveSelf();
    if (goHome)
        UI().ComponentOf<IRewardWindow>().OnClosed.Add(this, &LuckyWheelScreen::GotoMainMenuScreen);
    if (sector.IsChestReward()) {
        window = &UI().Show<IRewardWindow>(/*instantly=*/true);
        window->RewardManager().OpenChestQueue(*sector.chestRarity);
    } else if (IsCurrencySector(sector)) {
        LootBoxRewardData bundle;
        for (const RewardData& reward : sector.currencyRewards) {
            if (reward.resourceType == EResourceType::Ruby)
                bundle.ruby = reward.amount;
            else if (reward.resourceType == EResourceType::Gold)
                bundle.gold = reward.amount;
        }
        window = &UI().Show<IRewardWindow>();
        window->SetShowFromLuckyWheel().RewardManager().ShowSingleRewardFromLuckyWheel(bundle);
    } else if (const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(sector.itemID)) {
        // The item is the player's in this frame; the window only presents it.
        ItemsAccrualController::OnPurchaseItem(item);
        window = &UI().Show<IRewardWindow>(/*instantly=*/true);
        window->RewardManager().ShowPurchasedItem(*item);
    } else if (goHome) {
        // No window opens for an unknown item, so the hook is taken back, or it would fire at some
        // later closing, and the way home is taken at once.
        UI().ComponentOf<IRewardWindow>().OnClosed.RemoveAll(this);
        GotoMainMenuScreen();
    }
}

void LuckyWheelScreen::GotoMainMenuScreen() {
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
}

} // namespace game
