/*
 * Helper templates that read, search, join, take from and shuffle lists, with one reverse lookup
 * for maps. PickFirst, PickLast and PickRandom all go through Pick, which removes what it returns,
 * while GetRandom, First and Last leave the list as it was. Random choices draw from Rng(), except
 * in the seeded Shuffle, which creates its own generator for each call.
 */
#pragma once

#include <ranges>

#include "game/core/random/rnd.h"

// Whatever reads or takes an element of an empty list gets the element type's default value.

namespace game::ExtensionArray {

template <typename List>
using Element = std::ranges::range_value_t<List>;

template <typename List>
int GetRandomIndex(const List& list) {
    return std::empty(list) ? -1 : Rng().Index(std::size(list));
}

template <typename List>
Element<List> GetRandom(const List& list) {
    return std::empty(list) ? Element<List>{} : Rng().Pick(list);
}

template <typename List>
Element<List> First(const List& list) {
    return std::empty(list) ? Element<List>{} : *std::begin(list);
}

template <typename List>
Element<List> Last(const List& list) {
    return std::empty(list) ? Element<List>{} : *std::rbegin(list);
}

/// -1 when it is not there.
template <typename List, typename Value>
int IndexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <typename List, typename Value>
bool Contains(const List& list, const Value& value) {
    return IndexOf(list, value) >= 0;
}

template <typename Map>
typename Map::key_type KeyByValue(const Map& map, const typename Map::mapped_type& value,
                                  const typename Map::key_type& defaultValue) {
    // A linear search in the map's own order, so of several keys with the same value the first one
    // met is returned.
    const auto found = std::ranges::find(map, value, &Map::value_type::second);
    return found == map.end() ? defaultValue : found->first;
}

// The first list is taken by value, so a caller who no longer needs it can move it in and save a
// copy.
template <typename T>
std::vector<T> Concat(std::vector<T> x, const std::vector<T>& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
}

/// Removes and answers `count` elements from `index` on. A range beyond the list throws and changes nothing.
template <typename T>
std::vector<T> PickRange(std::vector<T>& list, int index, int count) {
    // Comparing with the room left avoids index + count, which could overflow. In a list of 5,
    // index 3 allows a count of 2 but not 3.
    if (index < 0 || count < 0 || count > std::ssize(list) - index)
        throw std::out_of_range("ExtensionArray:PickRange: the range lies outside the list");
    const auto first = list.begin() + index;
    std::vector<T> picked(std::make_move_iterator(first), std::make_move_iterator(first + count));
    // Erasing comes after the moves, since it shifts the later elements into the gap.
    list.erase(first, first + count);
    return picked;
}

/// Removes and answers one element.
template <typename T>
T Pick(std::vector<T>& list, int index) {
    // Catches the empty list as well as an index past the end. A negative index passes, but the
    // cast below makes it huge, so at() throws before the list has changed.
    if (index >= std::ssize(list))
        return T{};
    T picked = std::move(list.at(static_cast<std::size_t>(index)));
    list.erase(list.begin() + index);
    return picked;
}

template <typename T>
T PickFirst(std::vector<T>& list) {
    return Pick(list, 0);
}

template <typename T>
T PickLast(std::vector<T>& list) {
    // Without the lower bound an empty list would give index -1 and throw instead of returning the
    // default value.
    return Pick(list, std::max(static_cast<int>(list.size()) - 1, 0));
}

template <typename T>
T PickRandom(std::vector<T>& list) {
    return Pick(list, Rng().Index(list.size()));
}

/// Does nothing with an index outside the list.
template <typename List>
void SwitchPlaces(List& list, int indexOne, int indexTwo) {
    if (std::min(indexOne, indexTwo) >= 0 && std::max(indexOne, indexTwo) < std::ssize(list) && indexOne != indexTwo)
        std::ranges::swap(list[indexOne], list[indexTwo]);
}

template <typename List>
void Shuffle(List& list) {
    Rng().Shuffle(list);
}

/// One seed gives one order on every client.
template <typename List>
void Shuffle(List& list, int seed) {
    SeededRandom random(seed);
    // Fills the list from the back: with 4 elements, slot 3 is settled first, then 2, then 1. The
    // direction and the number of draws are part of the result, so changing either gives another
    // order for the same seed.
    for (auto count = static_cast<int>(std::size(list)); count > 1; --count)
        SwitchPlaces(list, random.Next(count), count - 1);
}

template <typename List>
std::vector<Element<List>> GetShuffle(const List& list) {
    std::vector<Element<List>> copy(std::begin(list), std::end(list));
    Shuffle(copy);
    return copy;
}

} // namespace game::ExtensionArray
