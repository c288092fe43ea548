#include <memory>
#include <new>

#include <gmock/gmock.h>

#include "game/data/api/items_storage.h"
#include "tools/drive/round_counter.h"

namespace tools {
namespace {

using game::ItemDataInStorage;

/// One place in memory in which an item can end and another begin, as the heap may hand out a freed block again.
class Place {
public:
    ~Place() { End(); }

    ItemDataInStorage& Make(int rounds) {
        End();
        m_item = new (&m_storage) ItemDataInStorage;
        m_item->itemCounter.AdditionalItemCounter.Set(rounds);
        return *m_item;
    }

    void End() {
        if (m_item)
            std::destroy_at(m_item);
        m_item = nullptr;
    }

private:
    alignas(ItemDataInStorage) std::byte m_storage[sizeof(ItemDataInStorage)];
    ItemDataInStorage* m_item = nullptr;
};

TEST(RoundCounterTest, CountsWhatAClipLosesButNotWhatAReloadAdds) {
    RoundCounter counter;
    ItemDataInStorage rifle;
    ItemDataInStorage pistol;
    const auto look = [&](int rifleRounds, int pistolRounds) {
        rifle.itemCounter.AdditionalItemCounter.Set(rifleRounds);
        pistol.itemCounter.AdditionalItemCounter.Set(pistolRounds);
        counter.Look(rifle);
        counter.Look(pistol);
    };
    look(30, 12);
    look(27, 12);
    look(30, 10); // the rifle reloaded
    look(29, 4);
    EXPECT_EQ(counter.Fired(), 3 + 2 + 1 + 6);
    counter.Reset();
    look(20, 4);
    EXPECT_EQ(counter.Fired(), 0);
}

// The count must not depend on where the heap puts items: a new clip at the address of one that is gone starts
// afresh, and a clip that begins fuller or emptier than the old one fired nothing.
TEST(RoundCounterTest, ANewItemAtAnOldItemsAddressStartsAfresh) {
    for (const int newRounds : {5, 30, 60}) {
        RoundCounter counter;
        Place place;
        const ItemDataInStorage* old = &place.Make(30);
        counter.Look(*old);
        ItemDataInStorage& replacement = place.Make(newRounds);
        ASSERT_EQ(&replacement, old);
        counter.Look(replacement);
        EXPECT_EQ(counter.Fired(), 0) << newRounds << " rounds in the new clip";
        replacement.itemCounter.AdditionalItemCounter.Set(newRounds - 2);
        counter.Look(replacement);
        EXPECT_EQ(counter.Fired(), 2) << newRounds << " rounds in the new clip";
    }
}

} // namespace
} // namespace tools
