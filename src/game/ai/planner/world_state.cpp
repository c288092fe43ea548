/*
 * Holds a set of true-or-false facts as a list in insertion order, plus a table that maps a fact
 * id to its position in the list, or to -1 when absent. Lookups go through the table without a
 * search, so code that adds, moves or removes a fact must keep both in step. The list order also
 * feeds the hash by which the planner recognises states.
 */
#include "game/ai/planner/world_state.h"

#include <fmt/format.h>

namespace game {

namespace {

bool IsFact(EWorldProperties id) {
    return static_cast<int>(id) < k_worldPropertiesCount;
}

} // namespace

std::string Property::ToString() const {
    return fmt::format("{}:{}", EnumName(Id), Value ? "True" : "False");
}

PropertyStorage::PropertyStorage() {
    m_properties.reserve(k_capacity);
    // Zero is a valid position, so absence needs a mark of its own.
    m_slots.fill(-1);
}

int PropertyStorage::Slot(EWorldProperties id) const {
    return IsFact(id) ? m_slots[static_cast<std::size_t>(id)] : -1;
}

void PropertyStorage::Index() {
    m_slots.fill(-1);
    for (std::size_t i = 0; i < m_properties.size(); ++i)
        m_slots[static_cast<std::size_t>(m_properties[i].Id)] = static_cast<int8_t>(i);
}

void PropertyStorage::Add(EWorldProperties id, bool value) {
    if (Contains(id)) {
        LogError("PropertyStorage::Add:: already added property -> id[{}]", EnumName(id));
        return;
    }
    SetOrAdd(id, value);
}

void PropertyStorage::SetOrAdd(EWorldProperties id, bool value) {
    if (!IsFact(id)) {
        LogError("PropertyStorage::Add:: not a property -> id[{}]", static_cast<int>(id));
        return;
    }
    if (const int slot = Slot(id); slot >= 0) {
        m_properties[static_cast<std::size_t>(slot)].Value = value;
        return;
    }
    // The size before the insertion is the new fact's position, so this must come before
    // emplace_back.
    m_slots[static_cast<std::size_t>(id)] = static_cast<int8_t>(m_properties.size());
    m_properties.emplace_back(id, value);
}

// The pointer leads into the list, so a later Remove, Clear or addition can leave it stale.
const Property* PropertyStorage::Get(EWorldProperties id) const {
    const int slot = Slot(id);
    if (slot < 0) {
        LogError("PropertyStorage::Get:: not found property -> id[{}]", EnumName(id));
        return nullptr;
    }
    return &m_properties[static_cast<std::size_t>(slot)];
}

bool PropertyStorage::GetValue(EWorldProperties id) const {
    const int slot = Slot(id);
    if (slot < 0) {
        LogError("PropertyStorage::GetValue:: not found property -> id[{}]", EnumName(id));
        return false;
    }
    return m_properties[static_cast<std::size_t>(slot)].Value;
}

void PropertyStorage::Remove(EWorldProperties id) {
    const int slot = Slot(id);
    if (slot < 0)
        return;
    m_properties.erase(m_properties.begin() + slot);
    // Erasing shifts the later facts down by one. With ids 4, 7 and 9 at positions 0, 1 and 2,
    // removing 7 puts 9 at 1 and marks 7 as -1.
    Index();
}

void PropertyStorage::Clear() {
    m_properties.clear();
    m_slots.fill(-1);
}

void PropertyStorage::CopyFrom(const PropertyStorage& other) {
    // A vector's assign may not read from its own elements.
    if (&other == this)
        return;
    m_properties.assign(other.m_properties.begin(), other.m_properties.end());
    m_slots = other.m_slots;
}

void PropertyStorage::Apply(const PropertyStorage& other) {
    for (const Property& property : other.m_properties)
        SetOrAdd(property.Id, property.Value);
}

// The test is one-sided: facts found only in the other storage are ignored. A:true matches A:true
// with B:false, but not the other way round, and an empty storage matches anything.
bool PropertyStorage::IsEqual(const PropertyStorage& other) const {
    for (const Property& property : m_properties) {
        const int slot = other.Slot(property.Id);
        if (slot < 0 || other.m_properties[static_cast<std::size_t>(slot)].Value != property.Value)
            return false;
    }
    return true;
}

// Order counts: the same facts added in another order can hash differently. An empty storage gives
// 17.
int32_t PropertyStorage::GetPropertiesHashCode() const {
    // Wrapping arithmetic, as the hash is defined over 32 bits.
    uint32_t hash = 17;
    for (const Property& property : m_properties) {
        hash = hash * 31 + static_cast<uint32_t>(property.Id);
        hash = hash * 31 + static_cast<uint32_t>(property.GetHashCode());
    }
    return static_cast<int32_t>(hash);
}

std::string PropertyStorage::ToString() const {
    std::string text;
    for (const Property& property : m_properties)
        text += fmt::format("[{}, {}]\n", EnumName(property.Id), property.ToString());
    return text;
}

} // namespace game
