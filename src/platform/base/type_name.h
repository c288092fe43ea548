#pragma once

#include <string>
#include <typeinfo>

namespace platform {

/// A class's name without its namespaces, as assets and logs spell it.
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace platform
