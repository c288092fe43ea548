#pragma once

#include <unordered_map>

#include "platform/base/ref.h"

namespace game {
struct ItemDataInStorage;
}

namespace tools {

/// The rounds that leave the clips of firearms, from what each clip holds from one look to the next: a clip that holds
/// fewer rounds than at its last look has fired them; a reload only adds.
class RoundCounter {
public:
    void Reset();
    /// Looks at the clip of one held firearm.
    void Look(const game::ItemDataInStorage& item);
    int Fired() const { return m_fired; }

private:
    /// The rounds in each clip at its last look. Keyed by the item's life, not its address: a new item can take the
    /// address of one that is gone, and the drop from the old clip to the new would count as rounds fired.
    std::unordered_map<platform::Life, int> m_rounds;
    int m_fired = 0;
};

} // namespace tools
