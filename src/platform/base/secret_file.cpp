/*
 * Loads a JSON object of secrets once, answers lookups from memory and rewrites the whole file on
 * each change.
 */
#include "platform/base/secret_file.h"

#include "platform/base/crypto.h"
#include "platform/base/files.h"

namespace platform {

SecretFile::SecretFile(std::filesystem::path file) : m_file(std::move(file)) {
    if (!exists(m_file))
        return;
    m_secrets = TryParseJson(ReadFile(m_file).value_or("")).value_or(Node());
    // Text that does not parse has become a default node by now, so this one test also catches it.
    if (!m_secrets.IsMap())
        throw DataError(m_file.string() + " cannot be read");
}

std::string SecretFile::Find(std::string_view name) const {
    const Node* secret = m_secrets.Find(name);
    return secret ? secret->AsText() : std::string();
}

std::string SecretFile::FindOrMake(std::string_view name, std::size_t length) {
    // A stored but empty secret counts as missing and is replaced.
    if (Find(name).empty())
        Set(name, SecureRandomText(length));
    return Find(name);
}

void SecretFile::Set(std::string_view name, std::string_view secret) {
    m_secrets.Set(name, secret);
    WriteFileAtomically(m_file, WriteJson(m_secrets), FileAccess::OwnerOnly);
}

} // namespace platform
