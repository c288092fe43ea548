/*
 * Keeps each service in two places: an owning list in order of installation, and a table of bare
 * pointers for lookup by class index.
 */
#include "platform/scene/services.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/type_name.h"

namespace platform {

std::size_t Services::NextIndex() {
    static std::size_t next = 0;
    return next++;
}

void Services::ThrowNotInstalled(const std::type_info& type) {
    throw std::logic_error(TypeName(type) + " is not installed");
}

void Services::Keep(std::size_t index, const std::type_info& type, std::shared_ptr<void> service) {
    // Index 4 in a table of 2 widens it to 5, with null in the gaps.
    m_byIndex.resize(std::max(m_byIndex.size(), index + 1));
    if (m_byIndex[index])
        throw std::logic_error(TypeName(type) + " is installed already");
    m_byIndex[index] = service.get();
    m_inOrder.push_back({index, std::move(service)});
}

void Services::Remove(std::size_t index) {
    const auto found = std::ranges::find(m_inOrder, index, &Owned::index);
    if (found == m_inOrder.end())
        return;
    // The entry leaves the list before its service is destroyed, so a destructor that changes the
    // list cannot upset this removal.
    std::shared_ptr<void> service = std::move(found->service);
    m_inOrder.erase(found);
    service.reset();
    m_byIndex[index] = nullptr;
}

void Services::Clear() {
    while (!m_inOrder.empty())
        Remove(m_inOrder.back().index);
}

} // namespace platform
