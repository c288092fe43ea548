#pragma once

#include <map>
#include <typeindex>

#include "platform/assets/registry.h"

namespace platform {

/// Finds, loads and keeps assets. A name is unique within its kind's folder; sub-folders are only for order. A YAML
/// file there is a map of named assets, and `base:` starts one from another's fields.
class Assets {
public:
    /// Each root holds the kinds' folders.
    explicit Assets(std::vector<std::filesystem::path> roots);
    ~Assets();

    /// Register a folder's classes before the first load from it.
    Registry& Types() { return m_registry; }

    /// Null when there is none of that name and class. A malformed one throws `DataError`.
    template <typename T>
    const T* Load(std::string_view name) {
        return dynamic_cast<const T*>(Load(AssetType::Of<T>(), name));
    }

    template <typename T>
    const T& Require(std::string_view name) {
        return dynamic_cast<const T&>(*ReadField(AssetType::Of<T>(), name));
    }

    /// Every name in the folder of `T`, sorted, whatever its class.
    template <typename T>
    std::vector<std::string> Names() {
        return Names(T::k_folder);
    }

    /// Defines assets from a text as if it were a file of the folder; they replace those of the same names.
    template <typename T>
    void Define(std::string_view yaml) {
        Define(T::k_folder, yaml);
    }

    /// Keeps an asset that was made in code; it can be loaded by name from now on.
    template <typename T>
    T& Add(std::string name, std::unique_ptr<T> asset) {
        return static_cast<T&>(Add(T::k_folder, std::move(name), std::move(asset)));
    }

    /// Whether a file of the folder of `T` defines an asset of that name, whatever its class; nothing is loaded.
    template <typename T>
    bool Defines(std::string_view name) {
        return Defines(T::k_folder, name);
    }

    /// Loads every asset of `T` that a `Deferred` field names, and from now on each one as soon as it is named.
    template <typename T>
    void LoadDeferred() {
        LoadDeferred(AssetType::Of<T>());
    }

    /// A file straight under a root, such as "theme.yaml"; null when no root has it.
    Node LoadRootFile(std::string_view fileName) const;
    /// Keeps the parsed form of each YAML file there, for later starts (see `LoadYaml`), and a file loader may keep
    /// what it reads there too. Empty unless set.
    void KeepParsedFilesIn(std::filesystem::path folder) { m_parsedFolder = std::move(folder); }
    const std::filesystem::path& ParsedFolder() const { return m_parsedFolder; }
    /// The constants of theme.yaml, which any asset names as `$name` or `$group.name`.
    const Node& Theme();
    void ApplyTheme(Node& node);

    /// Loads and validates everything; answers what is wrong.
    std::vector<std::string> ValidateAll();

    const Asset* Load(const AssetType& type, std::string_view name);
    const Asset* ReadField(const AssetType& type, const Node& node);
    /// Refuses a name that no file defines; loads the asset only once its class is no longer deferred.
    const DeferredAsset& Defer(const AssetType& type, const Node& node);
    void LoadDeferred(const AssetType& type);

private:
    struct Source;
    struct Entry;
    using Folder = std::map<std::string, Entry, std::less<>>;
    /// What the `Deferred` fields of one class name.
    struct DeferredClass {
        bool isLoaded = false;
        std::map<std::string, DeferredAsset, std::less<>> named;
    };

    Folder& Index(std::string_view folder);
    void IndexFile(std::string_view folderName, Folder& folder, const std::filesystem::path& file) const;
    std::vector<std::string> Names(std::string_view folder);
    bool Defines(std::string_view folder, std::string_view name);
    void Define(std::string_view folder, std::string_view yaml);
    Asset& Add(std::string_view folder, std::string name, std::unique_ptr<Asset> asset);

    const Asset* LoadNamed(std::string_view folder, std::string_view name);
    void LoadEntry(std::string_view folder, std::string_view name, Entry& entry);
    Node WithBase(std::string_view folder, Node node, int depth = 0);
    Asset& Make(std::string_view folder, Node& node, const Registry::Class* fallback);

    std::vector<std::filesystem::path> m_roots;
    Registry m_registry;
    std::map<std::string, Folder, std::less<>> m_folders;
    /// Also holds those that failed half-way, since others may already point to them.
    std::vector<std::unique_ptr<Asset>> m_assets;
    std::map<std::type_index, DeferredClass> m_deferred;
    std::optional<Node> m_theme;
    std::filesystem::path m_parsedFolder;
};

} // namespace platform
