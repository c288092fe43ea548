#pragma once

#include <filesystem>

#include "platform/base/node.h"

namespace platform {

/// A few small choices of this device, saved on every change. Reach it as `Service<Preferences>()`.
class Preferences {
public:
    Preferences();

    bool Has(std::string_view key) const { return m_values.Find(key) != nullptr; }
    /// Each gives the fall-back for a missing value and for one of another kind.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetText(std::string_view key, std::string_view fallback = {}) const;

    void Set(std::string_view key, Node value);
    void Remove(std::string_view key);
    void Clear();

private:
    void Save() const;

    std::filesystem::path m_file;
    Node m_values;
};

} // namespace platform
