#pragma once

#include "game/meta/api/loot_boxes_config.h"
#include "game/ui/framework/api/ui_component.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

class AlertNotification;
class GameObjectPool;
class LocalizerText;
class SyncTimer;

/// "<sprite name=gold>15,000", or the ruby tag.
std::string ChestPriceText(const LootBoxShopSettings& lootBox);
/// Common to Legendary index the four chest pictures; any other rarity has none.
std::optional<std::size_t> ChestPictureIndex(ERarityType rarity);

/// One chest of the shop: bought with gold or rubies, or opened free for an advertisement or, by premium players, once
/// per cooldown.
class ShopChestView final : public Component {
public:
    Event<ShopChestView&> OnPurchaseEvent;

    ShopChestView& Bind(const LootBoxShopSettings& lootBox);
    const LootBoxShopSettings* LootBox() const { return m_lootBox; }
    void OnBtnOpen();
    void OnBtnInfo();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetUp();
    void Unsubscribe();
    void UpdateReadyState();
    void UpdateUnlockText();
    void OnChestTimerTick(ERarityType rarity, SyncTimer* timer);
    bool CanAfford() const;
    void ShowBadge(bool show);
    void OpenForFree();

    Ref<Image> m_imgBgView;
    std::vector<Ref<GameObject>> m_imgViews;
    Ref<Button> m_btnOpen;
    Ref<Button> m_btnInfo;
    Ref<LocalizerText> m_nameLocaliz;
    Ref<Label> m_txtPrice;
    std::vector<const Sprite*> m_bgSprites;
    Ref<Label> m_txtTimer;
    Ref<Label> m_txtUnlockAd;
    Ref<Label> m_txtUnlockPrem;
    Ref<AlertNotification> m_alertNotification;

    const LootBoxShopSettings* m_lootBox = nullptr;
    bool m_firstShow = true;
    Ref<Label> m_txtUnlock;
};

/// The chests of the catalogue, one tile each, in its order.
class ShopChestGroupView final : public Component {
public:
    void OnPurchase(ShopChestView& view);

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<GameObjectPool> m_pool;
};

/// What a shop chest may hold.
class ChestInfoWindow final : public WindowBase, public IReactive {
public:
    ChestInfoWindow& Bind(ERarityType chestRarity);
    const Sprite* GetBgInfoSprite(ERarityType chestRarity) const;
    bool Back() override { return false; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Button> m_btnClose;
    Ref<Image> m_infoBg;
    Ref<Label> m_txtName;
    Ref<Label> m_txtReward;
    Ref<Label> m_txtGoldAmount;
    Ref<Label> m_txtRubyAmount;
    Ref<Label> m_txtCardsAmount;
    const Sprite* m_commonBgSprite = nullptr;
    const Sprite* m_rareBgSprite = nullptr;
    const Sprite* m_epicBgSprite = nullptr;
    const Sprite* m_legendBgSprite = nullptr;
};

} // namespace game
