#pragma once

#include "tools/bake/source/value.h"

#include <deque>
#include <filesystem>
#include <map>
#include <set>

namespace bake {

/// Every definition in the art folder, by section ("models", "parts", "skeletons", "poses", "events") and name.
class Library {
public:
    /// Reads palette.yaml and every YAML file under models/.
    explicit Library(const std::filesystem::path& artFolder);

    std::vector<std::string> ModelNames() const;
    /// Absent when there is none.
    Value Find(std::string_view section, std::string_view name) const;
    /// The definition that `name` names; without one, the error points at `name`.
    Value Require(std::string_view section, const Value& name) const;
    /// The palette's colours, as variables.
    const Scope& Palette() const { return m_palette; }

    /// The files that definitions were taken from since the last call, the palette included.
    std::set<std::string> TakeUsedFiles();
    /// Changes with the file's contents; empty for a file that is gone.
    std::string Digest(std::string_view file) const;

private:
    struct SourceFile {
        std::string name;
        std::string digest;
        Node root;
    };

    struct Definition {
        const SourceFile* file;
        Value value;
    };

    const SourceFile& Read(const std::filesystem::path& artFolder, const std::filesystem::path& file);
    void Define(const SourceFile& file);

    std::deque<SourceFile> m_files;
    std::map<std::pair<std::string, std::string>, Definition> m_definitions;
    Scope m_palette;
    mutable std::set<std::string> m_usedFiles;
};

} // namespace bake
