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
    m_byIndex.resize(std::max(m_byIndex.size(), index + 1));
    if (m_byIndex[index])
        throw std::logic_error(TypeName(type) + " is installed already");
    m_byIndex[index] = service.get();
    m_inOrder.push_back({index, std::move(service)});
}

void Services::Clear() {
    while (!m_inOrder.empty()) {
        Owned last = std::move(m_inOrder.back());
        m_inOrder.pop_back();
        last.service.reset();
        m_byIndex[last.index] = nullptr;
    }
}

} // namespace platform
