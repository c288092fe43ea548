#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/base/text.h"

namespace platform {

class Component;

/// The classes that assets may name, and how files become assets. Each module fills it in one function of its own.
class Registry {
public:
    struct Class {
        std::string name;
        const std::type_info* info;
        /// Empty for a component.
        std::string_view folder;
        std::unique_ptr<Tracked> (*make)();
    };

    using FileLoader = std::function<std::unique_ptr<Asset>(const AssetFile&)>;
    struct FileKind {
        FileLoader load;
        /// How many bytes of the file the loader is given, from its start: the whole file unless set.
        std::optional<std::size_t> head;
    };
    /// Turns the value of a key such as `model:` into the YAML of an object, which is then nested like a template.
    using TemplateSource = std::function<Node(const Node& value, Assets& assets)>;

    /// Templates name these by their class names.
    template <std::derived_from<Component>... Components>
    void AddComponents() {
        (AddClass<Components>({}), ...);
    }

    /// Assets written in YAML. Where a folder has several classes, each asset gives its own as `type:`.
    template <std::derived_from<Asset>... Types>
    void AddAssets() {
        (AddClass<Types>(Types::k_folder), ...);
    }

    /// Assets that are whole files, named for the file without its ending (such as ".wav"). A loader that reads no
    /// more than a file's `head` bytes (a header that says where the rest lies) is given only those.
    template <std::derived_from<Asset> T>
    void AddFiles(std::initializer_list<std::string_view> endings, FileLoader load,
                  std::optional<std::size_t> head = std::nullopt) {
        for (const std::string_view ending : endings)
            m_fileLoaders[std::string(T::k_folder)][std::string(ending)] = {load, head};
    }

    void AddTemplateSource(std::string key, TemplateSource source) { m_templateSources[key] = std::move(source); }

    /// For a tool that only looks at objects: a component of a module it has not registered is left out, with its
    /// fields, instead of being an error. The game never does this, so that a misspelt component fails to load.
    void LeaveOutUnknownComponents() { m_leavesOutUnknownComponents = true; }
    bool LeavesOutUnknownComponents() const { return m_leavesOutUnknownComponents; }

    const Class* FindClass(std::string_view folder, std::string_view name) const;
    const Class* FindClass(const std::type_info& type) const;
    const Class* FindComponent(std::string_view name) const { return FindClass({}, name); }
    /// The class of a folder that has exactly one.
    const Class* OnlyClassOf(std::string_view folder) const;
    const FileKind* FindFileLoader(std::string_view folder, std::string_view ending) const;
    const TextMap<TemplateSource>& TemplateSources() const { return m_templateSources; }
    std::vector<std::string> Folders() const;

private:
    template <typename T>
    void AddClass(std::string_view folder) {
        AddClass(typeid(T), folder, []() -> std::unique_ptr<Tracked> { return std::make_unique<T>(); });
    }

    void AddClass(const std::type_info& type, std::string_view folder, std::unique_ptr<Tracked> (*make)());

    std::unordered_map<std::type_index, Class> m_classes;
    TextMap<TextMap<const Class*>> m_classesByFolder;
    TextMap<TextMap<FileKind>> m_fileLoaders;
    TextMap<TemplateSource> m_templateSources;
    bool m_leavesOutUnknownComponents = false;
};

} // namespace platform
