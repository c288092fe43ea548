#pragma once

#include "game/data/api/game_object_data.h"
#include "game/data/api/item_enums.h"

namespace platform {
class AudioClip;
class Sprite;
class Texture;
} // namespace platform

namespace game {

/// What an item looks like, sounds like and gives when it lies on the ground.
struct ItemPickupSettings {
    std::string pickupVisualPrefabName;
    GameObjectData gameObjectData;
    const AudioClip* pickupSound = nullptr;
    int pickupAmount = 1;

    void Describe(Fields& fields);
};

/// An entry of the catalog: a kind of item, or a character. `As<WeaponConfig>()` gives the view of its kind.
struct ItemConfig : DataAsset {
    /// The key of the network id packer. This and `entityId` are the asset's name unless authored.
    std::string configName;
    /// The key of the catalog and of the profile's lists; unique across items and characters.
    std::string entityId;
    int order = 0;
    EEntityCategory entityCategory = EEntityCategory::Simple;
    ItemPickupSettings pickupSettings;

    /// Shown as it is.
    std::string itemName;
    std::string itemDescriptionKey;
    const Sprite* icon = nullptr;
    const Sprite* cardImage = nullptr;
    std::string previewModelName;
    Vector3 previewModelScale{1, 1, 1};
    Vector3 previewModelInGetScreenOffset{0, 0, 0};
    Vector3 previewModelInGetScreenScale{1, 1, 1};

    ERarityType rarity = ERarityType::Common;
    EPointOfSale pointOfSale = EPointOfSale::Standart;
    EResourceType priceType = EResourceType::Gold;
    int price = 0;

    bool IsFree() const { return price == 0; }
    /// Null for what is never a pickup.
    virtual const ItemPickupSettings* TryGetPickabilitySettings() const { return &pickupSettings; }

    /// Null for an entry of another kind.
    template <typename Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }

    void Describe(Fields& fields) override;
    void Read(Node node, Assets& assets) override;

protected:
    /// The fields that items and characters spell alike.
    void DescribeSalable(Fields& fields);
};

using IEntity = const ItemConfig;
using ISalableEntity = const ItemConfig;
using IItemConfig = const ItemConfig;

/// An item that comes in several looks. A skin is a whole config of its own.
template <typename Self>
struct SkinnedItemConfig : ItemConfig {
    const Self* parentSkin = nullptr;

    bool IsSkin() const { return parentSkin != nullptr; }
    /// The item that this is a skin of, or itself.
    const Self& Origin() const { return parentSkin ? *parentSkin : static_cast<const Self&>(*this); }
    /// The item itself, then its authored skins.
    const std::vector<const Self*>& Skins() const { return m_skins; }

    void Describe(Fields& fields) override {
        ItemConfig::Describe(fields);
        fields.Optional("parentSkin", parentSkin);
        // A skin that starts from its parent's fields does not take over the parent's list.
        fields.Shorthand<std::vector<const Self*>>("skins", [this](const std::vector<const Self*>& skins) {
            if (!IsSkin())
                m_skins.insert(m_skins.end(), skins.begin(), skins.end());
        });
    }

    void OnLoaded() override { m_skins.insert(m_skins.begin(), static_cast<const Self*>(this)); }

private:
    std::vector<const Self*> m_skins;
};

} // namespace game
