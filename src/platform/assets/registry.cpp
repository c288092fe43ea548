/*
 * Stores the classes and file loaders that modules register, and looks them up by type, folder,
 * name or ending. `m_classes` owns the class entries, and `m_classesByFolder` points into it; an
 * `unordered_map` keeps its elements in place when it grows, so those pointers stay valid. A
 * lookup gives null for what is not registered.
 */
#include "platform/assets/registry.h"

#include <set>

#include "platform/base/type_name.h"

namespace platform {
namespace {

template <typename T>
const T* FindNested(const TextMap<TextMap<T>>& maps, std::string_view outer, std::string_view key) {
    const auto map = maps.find(outer);
    if (map == maps.end())
        return nullptr;
    const auto found = map->second.find(key);
    return found == map->second.end() ? nullptr : &found->second;
}

} // namespace

void Registry::AddClass(const std::type_info& type, std::string_view folder, std::unique_ptr<Tracked> (*make)()) {
    // Adding the same type again keeps the first entry and passes the test below; only a second
    // type of the same name in the folder throws. `Class` keeps `folder` as a view, so its text
    // must outlive the registry.
    const Class& added = m_classes.try_emplace(type, Class{TypeName(type), &type, folder, make}).first->second;
    const Class* named = m_classesByFolder[std::string(folder)].try_emplace(added.name, &added).first->second;
    if (named != &added)
        throw std::logic_error("Two registered classes are named " + added.name);
}

const Registry::Class* Registry::FindClass(std::string_view folder, std::string_view name) const {
    const Class* const* found = FindNested(m_classesByFolder, folder, name);
    return found ? *found : nullptr;
}

const Registry::Class* Registry::FindClass(const std::type_info& type) const {
    const auto found = m_classes.find(type);
    return found == m_classes.end() ? nullptr : &found->second;
}

// Null both for an unknown folder and for one with several classes, where the choice would be
// ambiguous.
const Registry::Class* Registry::OnlyClassOf(std::string_view folder) const {
    const auto found = m_classesByFolder.find(folder);
    return found != m_classesByFolder.end() && found->second.size() == 1 ? found->second.begin()->second : nullptr;
}

const Registry::FileKind* Registry::FindFileLoader(std::string_view folder, std::string_view ending) const {
    return FindNested(m_fileLoaders, folder, ending);
}

std::vector<std::string> Registry::Folders() const {
    std::set<std::string> folders;
    for (const auto& [folder, classes] : m_classesByFolder)
        folders.insert(folder);
    for (const auto& [folder, loaders] : m_fileLoaders)
        folders.insert(folder);
    // Components are registered under the empty folder, which is no place to look for files.
    folders.erase("");
    return {folders.begin(), folders.end()};
}

} // namespace platform
