#include "tools/drive/round_counter.h"

#include "game/data/api/items_storage.h"

namespace tools {

void RoundCounter::Reset() {
    m_rounds.clear();
    m_fired = 0;
}

void RoundCounter::Look(const game::ItemDataInStorage& item) {
    const int rounds = item.itemCounter.AdditionalItemCounter.Value();
    const auto [entry, added] = m_rounds.try_emplace(item.GetLife(), rounds);
    if (!added && rounds < entry->second)
        m_fired += entry->second - rounds;
    entry->second = rounds;
}

} // namespace tools
