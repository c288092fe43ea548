/*
 * Keeps a folder of baked files in step with their sources across runs. The constructor loads the
 * stamps of the last run, Update carries over or remakes one file at a time, and Finish deletes
 * whatever got no new stamp. Update must therefore have been called for each name that is to
 * survive before Finish is.
 */
#include "tools/bake/bake_folder.h"

#include <fmt/core.h>

#include "platform/base/files.h"

namespace bake {

using namespace platform;

// A stamp file that is missing or does not parse counts as having no stamps.
BakeFolder::BakeFolder(const std::filesystem::path& outputFolder, const std::string& kind, std::string ending)
    : m_folder(outputFolder / kind),
      m_stampFile(outputFolder / (kind + "_stamps.json")),
      m_ending(std::move(ending)),
      m_oldStamps(TryParseJson(ReadFile(m_stampFile).value_or("")).value_or(Node())) {
    std::filesystem::create_directories(m_folder);
}

void BakeFolder::Update(const std::string& name, bool isCurrent, const std::function<Product()>& make) {
    const std::filesystem::path file = m_folder / (name + m_ending);
    if (isCurrent && std::filesystem::exists(file)) {
        m_stamps.Set(name, OldStamp(name));
        return;
    }
    try {
        Product product = make();
        WriteFileAtomically(file, product.bytes);
        // Set only once the file is written: after a DataError the name has no stamp, and Finish
        // removes its old file.
        m_stamps.Set(name, std::move(product.stamp));
        m_report.baked.push_back(name);
    } catch (const DataError& error) {
        m_report.errors.push_back(fmt::format("{} (in '{}')", error.what(), name));
    }
}

BakeReport BakeFolder::Finish() {
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        if (!m_stamps.Find(entry.path().stem().string()))
            std::filesystem::remove(entry.path());
    if (m_stamps != m_oldStamps)
        WriteFileAtomically(m_stampFile, WriteJson(m_stamps));
    return m_report;
}

} // namespace bake
