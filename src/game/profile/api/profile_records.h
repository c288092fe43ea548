#pragma once

// The records that a profile stores. Their keys are the stored form.

#include "game/core/prelude.h"

namespace game {

using IdList = std::vector<std::string>;

/// Some records are stored with a member that nothing reads.
inline void DescribeEntryField(Fields& fields) {
    bool entryField = false;
    fields.Optional("entryField", entryField);
}

struct AvailableCharactersData {
    IdList charactersIds;

    void Describe(Fields& fields) { fields.Optional("CharactersIds", charactersIds); }
};

struct AvailableWeaponsData {
    IdList weaponsIds;

    void Describe(Fields& fields) { fields.Optional("WeaponsIds", weaponsIds); }
};

struct AvailableSkydiveGadgetsData {
    IdList skydiveGadgetsIds;

    void Describe(Fields& fields) { fields.Optional("SkydiveGadgetsIds", skydiveGadgetsIds); }
};

/// A weapon or a gadget counts as its own first skin.
struct AvailableSkinsData {
    IdList skinsIds;

    void Describe(Fields& fields) { fields.Optional("SkinsIds", skinsIds); }
};

using AvailableWeaponsSkinsData = AvailableSkinsData;
using AvailableSkydiveGadgetsSkinsData = AvailableSkinsData;

struct AvailableEmotionsData {
    IdList emotionsIds;

    void Describe(Fields& fields) { fields.Optional("EmotionsIds", emotionsIds); }
};

/// The wheel's slots, each with the id of a dance or a sticker.
using EquippedEmotionsData = AvailableEmotionsData;

struct AvailableStickersData {
    IdList stickersIds;

    void Describe(Fields& fields) { fields.Optional("StickersIds", stickersIds); }
};

struct WeaponData {
    std::string weaponId;
    std::string currentSkinId;

    void Describe(Fields& fields) {
        fields.Optional("WeaponId", weaponId);
        fields.Optional("CurrentSkinId", currentSkinId);
    }
};

struct WeaponsData {
    std::vector<WeaponData> weapons;

    void Describe(Fields& fields) { fields.Optional("Weapons", weapons); }
};

struct SkydiveGadgetData {
    std::string gadgetId;
    std::string currentSkinId;

    void Describe(Fields& fields) {
        fields.Optional("GadgetId", gadgetId);
        fields.Optional("CurrentSkinId", currentSkinId);
    }
};

struct SkydiveGadgetsData {
    std::vector<SkydiveGadgetData> skydiveGadgets;

    void Describe(Fields& fields) { fields.Optional("SkydiveGadgets", skydiveGadgets); }
};

struct ItemCardData {
    std::string itemId;
    int count = 0;

    void Describe(Fields& fields) {
        fields.Optional("ItemId", itemId);
        fields.Optional("Count", count);
    }
};

/// An item's card is unlocked once it has an entry, even with a count of 0.
struct ItemsCardsData {
    std::vector<ItemCardData> cards;

    void Describe(Fields& fields) {
        DescribeEntryField(fields);
        fields.Optional("Cards", cards);
    }
};

struct TaskData {
    std::string taskId;
    float taskValueProgress = 0;
    bool taskRewardReceived = false;
    bool taskCompleted = false;

    void Describe(Fields& fields) {
        fields.Optional("TaskId", taskId);
        fields.Optional("TaskValueProgress", taskValueProgress);
        fields.Optional("TaskRewardReceived", taskRewardReceived);
        fields.Optional("TaskCompleted", taskCompleted);
    }
};

struct DailySystemTasksData {
    std::vector<TaskData> tasks;

    void Describe(Fields& fields) {
        DescribeEntryField(fields);
        fields.Optional("Tasks", tasks);
    }
};

struct DailyReward {
    int rewardDayID = 0;
    bool rewardReceived = false;

    void Describe(Fields& fields) {
        fields.Optional("RewardDayID", rewardDayID);
        fields.Optional("RewardReceived", rewardReceived);
    }
};

/// The claimed days of the calendar's running cycle.
struct DailyRewardSystemData {
    std::vector<DailyReward> dailyRewards;

    void Describe(Fields& fields) {
        DescribeEntryField(fields);
        fields.Optional("DailyRewards", dailyRewards);
    }
};

/// The first record whose `key` is `id`, or null.
template <typename Records, typename Key, typename Id>
auto* FindRecord(Records& records, Key key, const Id& id) {
    const auto found = std::ranges::find(records, id, key);
    return found == records.end() ? nullptr : &*found;
}

} // namespace game
