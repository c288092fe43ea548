/*
 * Reads the art folder once, in the constructor, and then answers look-ups from memory.
 * Definitions point into the parsed files, so those have to stay in place as long as the library
 * is used. A successful look-up notes the file it drew on, and TakeUsedFiles together with Digest
 * tells a caller which inputs a result rests on.
 */
#include "tools/bake/source/library.h"

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/yaml.h"

namespace bake {
namespace {

constexpr std::string_view k_paletteFile = "palette.yaml";

// Directory order is unspecified; the set sorts the paths, so two clashing definitions are
// reported the same way each time.
std::set<std::filesystem::path> YamlFilesUnder(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".yaml")
            files.insert(entry.path());
    return files;
}

} // namespace

Library::Library(const std::filesystem::path& artFolder) {
    m_palette = Scope().WithAll(Value(Read(artFolder, artFolder / k_paletteFile).root));
    for (const std::filesystem::path& file : YamlFilesUnder(artFolder / "models"))
        Define(Read(artFolder, file));
}

const Library::SourceFile& Library::Read(const std::filesystem::path& artFolder, const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text)
        throw DataError(fmt::format("{}: cannot be read", file.string()));
    // A deque does not move its elements as it grows, so the returned reference and the nodes
    // under it stay valid through later reads.
    return m_files.emplace_back(
        SourceFile{file.lexically_relative(artFolder).string(), ToHex(Sha256(*text)), ParseYaml(*text, file.string())});
}

void Library::Define(const SourceFile& file) {
    const Value root(file.root);
    root.AllowOnly({"models", "parts", "skeletons", "poses", "events"});
    // These values carry no variables yet, and their dice come from section and name alone, so
    // moving a definition to another file keeps its luck.
    for (const auto& [section, definitions] : root.Entries())
        for (const auto& [name, value] : definitions.Entries())
            if (const auto [entry, isNew] = m_definitions.try_emplace({section, name}, Definition{&file, value});
                !isNew)
                value.Fail(fmt::format("'{}' is also defined in {}", name, entry->second.file->name));
}

std::vector<std::string> Library::ModelNames() const {
    std::vector<std::string> names;
    for (const auto& [key, definition] : m_definitions)
        if (key.first == "models")
            names.push_back(key.second);
    return names;
}

Value Library::Find(std::string_view section, std::string_view name) const {
    const auto found = m_definitions.find({std::string(section), std::string(name)});
    if (found == m_definitions.end())
        return {};
    m_usedFiles.insert(found->second.file->name);
    return found->second.value;
}

// A definition left empty in the YAML counts as absent and gets the same error.
Value Library::Require(std::string_view section, const Value& name) const {
    Value definition = Find(section, name.Text());
    if (!definition)
        name.Fail(fmt::format("'{}' is not among the {}", name.Text(), section));
    return definition;
}

std::set<std::string> Library::TakeUsedFiles() {
    // Colours are read through Palette without a call to Find, so the palette is added here.
    m_usedFiles.emplace(k_paletteFile);
    return std::exchange(m_usedFiles, {});
}

std::string Library::Digest(std::string_view file) const {
    const auto found = std::ranges::find(m_files, file, &SourceFile::name);
    return found == m_files.end() ? "" : found->digest;
}

} // namespace bake
