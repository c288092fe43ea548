/*
 * Keeps a JSON map in memory, read once on construction, and writes the whole of it back after a
 * change.
 */
#include "platform/device/preferences.h"

#include "platform/device/folders.h"
#include "platform/scene/world.h"

namespace platform {

// m_file is declared before m_values, whose initialiser reads it. A missing file, unreadable JSON
// and JSON that is not a map all give an empty map.
Preferences::Preferences()
    : m_file(Service<Folders>().Settings() / "preferences.json"),
      m_values(TryParseJson(ReadFile(m_file).value_or("")).value_or(Node())) {
    if (!m_values.IsMap())
        m_values = Node::MakeMap();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return m_values[key].IsInteger() ? static_cast<int>(m_values[key].AsInteger()) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return m_values[key].IsNumber() ? m_values[key].AsFloat() : fallback;
}

std::string Preferences::GetText(std::string_view key, std::string_view fallback) const {
    return m_values[key].IsText() ? m_values[key].AsText() : std::string(fallback);
}

// Setting the value that is already there returns early, so callers may repeat it without causing
// a write.
void Preferences::Set(std::string_view key, Node value) {
    if (m_values[key] == value)
        return;
    m_values.Set(key, std::move(value));
    Save();
}

void Preferences::Remove(std::string_view key) {
    // Taking a key that is absent writes nothing.
    if (m_values.Take(key))
        Save();
}

void Preferences::Clear() {
    m_values = Node::MakeMap();
    Save();
}

void Preferences::Save() const {
    RunLogged("Preferences", [this] { WriteFileAtomically(m_file, WriteJson(m_values)); });
}

} // namespace platform
