/*
 * Turns asset names into loaded objects in two stages. The first request that touches a folder
 * scans it below every root and records which file defines each name; an asset is read when
 * something first asks for it. A YAML definition then passes through base merging, class choice,
 * theme substitution and field reading, while other files go to the loader registered for their
 * extension. The outcome, asset or problems, stays in the index entry, so later requests repeat it
 * without reading again. Loaders are looked up during the scan, so classes must be registered
 * before a folder is first used.
 */
#include "platform/assets/assets.h"

#include <algorithm>
#include <cctype>

#include <fmt/core.h>

#include "platform/assets/node_edit.h"
#include "platform/base/files.h"
#include "platform/base/type_name.h"
#include "platform/base/yaml.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The longest chain of bases that is accepted: sixteen bases behind one asset still load, a
// seventeenth fails. The limit is also what ends a cycle of bases.
constexpr int k_maxBaseDepth = 16;

/// The top-level keys of a YAML text, found without parsing it, so that a file costs little until it is used.
std::vector<std::string_view> TopLevelKeys(std::string_view yaml) {
    // The keys are views into `yaml`, so that text must outlive them.
    std::vector<std::string_view> keys;
    // Only a line that starts in its first column with a letter, digit or underscore counts, which
    // leaves out indented fields, comments and list items. "rock:" followed by "  hp: 3" gives
    // just "rock".
    for (const std::string_view line : Split(yaml, '\n'))
        if (!line.empty() && (std::isalnum(static_cast<unsigned char>(line[0])) || line[0] == '_'))
            keys.push_back(Trim(line.substr(0, line.find(':'))));
    return keys;
}

std::vector<fs::path> SortedFilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    // With an error code, a folder that does not exist gives an empty iteration instead of an
    // exception, so a root need not hold every kind's folder.
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missing))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting makes the same file come first on each run, which
    // decides who owns a name that is defined twice.
    std::ranges::sort(files);
    return files;
}

} // namespace

/// A file that holds one asset or, in YAML, several.
struct Assets::Source {
    fs::path path;
    const Registry::FileKind* loader = nullptr;
    std::optional<Node> yaml;
    /// Of the assets that a YAML file defines, those not loaded yet. Once all are, its parsed text is let go, and read
    /// again should another asset take one of them as its `base`.
    std::size_t unloaded = 0;

    // Parses the file on first use and again after the text was let go. The reference points into
    // `yaml`, so it must be copied before anything resets that. The name is checked because the
    // index came from a line scan, not from a real parse.
    const Node& Definition(std::string_view name, const fs::path& parsedFolder) {
        if (!yaml)
            yaml = LoadYaml(path, parsedFolder);
        if (!yaml->Find(name))
            yaml->Fail(fmt::format("expected a map of named assets that holds '{}'", name));
        return (*yaml)[name];
    }
};

// An entry is in one of three states: untouched (no asset, no problems), known (asset set) or
// failed (problems set). One made by `Assets::Add` has no source.
struct Assets::Entry {
    std::shared_ptr<Source> source;
    const Asset* asset = nullptr;
    /// Every problem of the asset's definition, once it failed to load.
    std::vector<std::string> problems;
};

// The node is taken by value, so the theme's constants are put into this copy and not into the
// shared definition. This must come before the fields are read, as they expect final values.
void Asset::Read(Node node, Assets& assets) {
    assets.ApplyTheme(node);
    Record(*this).Read(node, ReadContext(assets));
}

// Reads no more than the first `size` bytes but passes on the size of the whole file. A file that
// can't be read gives empty bytes, which leaves the complaint to the loader.
AssetFile AssetFile::Head(fs::path path, std::size_t size, Assets& assets) {
    std::optional<FileHead> head = ReadFileHead(path, size);
    if (!head)
        return {std::move(path), "", assets};
    return {std::move(path), std::move(head->bytes), assets, head->wholeSize};
}

void AssetFile::Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}: {}", path.string(), problem));
}

const Asset* ReadAssetField(const AssetType& type, const Node& node, const ReadContext& context) {
    return node.IsNull() ? nullptr : context.AssetsFor(node).ReadField(type, node);
}

const DeferredAsset* ReadDeferredField(const AssetType& type, const Node& node, const ReadContext& context) {
    return node.IsNull() ? nullptr : &context.AssetsFor(node).Defer(type, node);
}

Assets::Assets(std::vector<fs::path> roots) : m_roots(std::move(roots)) {
    // The weak form also accepts a root that does not exist.
    for (fs::path& root : m_roots)
        root = fs::weakly_canonical(root);
    m_registry.AddFiles<TextAsset>({".txt", ".json", ".csv"}, [](const AssetFile& file) {
        auto asset = std::make_unique<TextAsset>();
        asset->text = file.bytes;
        return asset;
    });
}

Assets::~Assets() = default;

// The entry is made before the scan, so a folder without files is remembered as empty and not
// scanned again. References stay valid as folders are added, because map nodes do not move.
Assets::Folder& Assets::Index(std::string_view name) {
    if (const auto known = m_folders.find(name); known != m_folders.end())
        return known->second;
    Folder& folder = m_folders[std::string(name)];
    for (const fs::path& root : m_roots)
        for (const fs::path& file : SortedFilesBelow(root / name))
            IndexFile(name, folder, file);
    return folder;
}

void Assets::IndexFile(std::string_view folderName, Folder& folder, const fs::path& file) const {
    const auto source =
        std::make_shared<Source>(Source{file, m_registry.FindFileLoader(folderName, file.extension().string())});
    // The first definition of a name keeps the entry. A second one marks it with a problem, so
    // that loading the name fails rather than silently picking one of the two files.
    const auto add = [&](std::string_view name) {
        const auto [entry, isNew] = folder.try_emplace(std::string(name), Entry{source});
        // Adds one for each new YAML name. Assets with a loader are not counted, since they have
        // no parsed text to let go.
        source->unloaded += isNew && !source->loader;
        if (!isNew)
            entry->second.problems = {fmt::format("{}: '{}' is also defined in {}", file.string(), name,
                                                  entry->second.source->path.string())};
    };
    // A file with a loader holds one asset, named by its file name without the extension. The
    // loader is asked first, so one registered for ".yaml" would take precedence over the map
    // form.
    if (source->loader) {
        add(file.stem().string());
    } else if (file.extension() == ".yaml") {
        const std::string text = ReadFile(file).value_or("");
        std::ranges::for_each(TopLevelKeys(text), add);
    }
}

std::vector<std::string> Assets::Names(std::string_view folder) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Index(folder))
        names.push_back(name);
    return names;
}

bool Assets::Defines(std::string_view folder, std::string_view name) {
    return Index(folder).contains(name);
}

// The source has no path, which tells `LoadEntry` to keep its text, as there is no file to read it
// from again. Replacing an entry forgets its old asset and problems, but the old object stays in
// `m_assets`, so pointers to it remain valid.
void Assets::Define(std::string_view folder, std::string_view yaml) {
    const auto source = std::make_shared<Source>(Source{.yaml = ParseYaml(yaml)});
    for (const Node::Member& member : source->yaml->Members())
        Index(folder)[member.key] = {source};
}

Asset& Assets::Add(std::string_view folder, std::string name, std::unique_ptr<Asset> asset) {
    // The name is used as the key here before the next line moves it away.
    Index(folder)[name] = {.asset = asset.get()};
    asset->SetName(std::move(name));
    return *m_assets.emplace_back(std::move(asset));
}

// The first root that has the file wins; files of the same name under later roots are not merged
// in.
Node Assets::LoadRootFile(std::string_view fileName) const {
    for (const fs::path& root : m_roots)
        if (fs::exists(root / fileName))
            return LoadYaml(root / fileName, m_parsedFolder);
    return {};
}

const Node& Assets::Theme() {
    if (!m_theme) {
        Node theme = LoadRootFile("theme.yaml");
        // The theme is resolved against itself first, so one constant can refer to another. It is
        // stored only afterwards, so a failure here leaves it unset and the next call tries again.
        SubstituteNames(theme, theme);
        m_theme = std::move(theme);
    }
    return *m_theme;
}

void Assets::ApplyTheme(Node& node) {
    SubstituteNames(node, Theme());
    // Must follow the substitution: whatever name is still unresolved by then is unknown.
    RefuseUnknownNames(node);
}

// A name may point at a part: "car#wheel" loads "car" and then asks it for "wheel". A wrong class
// gives null, just like an unknown name, while a malformed asset throws.
const Asset* Assets::Load(const AssetType& type, std::string_view name) {
    const std::size_t mark = name.find('#');
    const Asset* asset = LoadNamed(type.folder, name.substr(0, mark));
    if (asset && mark != name.npos)
        asset = asset->FindPart(name.substr(mark + 1), type.info);
    return asset && type.accepts(*asset) ? asset : nullptr;
}

// A field holds either a name or a map that defines an asset in place. The latter gets no name or
// index entry, so reading the same node twice makes two assets.
const Asset* Assets::ReadField(const AssetType& type, const Node& node) {
    if (!node.IsMap()) {
        const auto name = ReadValue<std::string>(node);
        const Asset* asset = Load(type, name);
        if (!asset)
            node.Fail(fmt::format("there is no {} named '{}'", TypeName(type.info), name));
        return asset;
    }
    // Bases are merged before the class is chosen, since `type` may come from the base. If neither
    // the definition nor the folder settles the class, the field's own class is used.
    Node definition = WithBase(type.folder, node);
    Asset& asset = Make(type.folder, definition, m_registry.FindClass(type.info));
    if (!type.accepts(asset))
        node.Fail(fmt::format("expected a {}", TypeName(type.info)));
    asset.Read(std::move(definition), *this);
    asset.OnLoaded();
    return &asset;
}

const DeferredAsset& Assets::Defer(const AssetType& type, const Node& node) {
    const std::string& name = node.AsText();
    DeferredClass& deferred = m_deferred[type.info];
    if (const auto known = deferred.named.find(name); known != deferred.named.end())
        return known->second;
    // Only the index is consulted, so a misspelt name fails at once without loading. The part
    // after '#' is not checked here.
    if (!Defines(type.folder, std::string_view(name).substr(0, name.find('#'))))
        node.Fail(fmt::format("there is no {} named '{}'", TypeName(type.info), name));
    const auto place = deferred.named.try_emplace(name, DeferredAsset{type}).first;
    DeferredAsset& named = place->second;
    named.name = place->first;
    // `LoadDeferred` does its work once per class, so a name that arrives later has to be loaded
    // on the spot.
    if (deferred.isLoaded)
        named.asset = Load(type, name);
    return named;
}

void Assets::LoadDeferred(const AssetType& type) {
    DeferredClass& deferred = m_deferred[type.info];
    // The flag is set before the loop because loading can reach further `Deferred` fields of this
    // class, which then load themselves through `Defer`. They may add to the map during the loop,
    // which leaves its iterators valid.
    if (std::exchange(deferred.isLoaded, true))
        return;
    // One malformed asset leaves the others to load; its mistakes are told with all the rest.
    std::vector<std::string> problems;
    for (auto& [name, named] : deferred.named) {
        try {
            named.asset = Load(type, name);
        } catch (const DataError& error) {
            problems.insert(problems.end(), error.Problems().begin(), error.Problems().end());
        }
    }
    if (!problems.empty())
        throw DataError(problems);
}

const Asset* Assets::LoadNamed(std::string_view folder, std::string_view name) {
    Folder& entries = Index(folder);
    const auto found = entries.find(name);
    if (found == entries.end())
        return nullptr;
    Entry& entry = found->second;
    // A failed asset is not tried again; its stored problems are thrown on each request. In a
    // cycle the asset is already set while still being read, so the inner request gets it
    // unfinished.
    if (!entry.asset && entry.problems.empty()) {
        const std::string where = fmt::format("in {} '{}'", folder, name);
        try {
            LoadEntry(folder, name, entry);
        } catch (const DataError& error) {
            entry.problems = error.Within(where).Problems();
        } catch (const std::exception& error) {
            entry.problems = {fmt::format("{}, {}", error.what(), where)};
        }
    }
    if (!entry.problems.empty())
        throw DataError(entry.problems);
    return entry.asset;
}

void Assets::LoadEntry(std::string_view folder, std::string_view name, Entry& entry) {
    Source& source = *entry.source;
    if (source.loader) {
        // A loader with a `head` size gets just the start of the file.
        const AssetFile file = source.loader->head ? AssetFile::Head(source.path, *source.loader->head, *this)
                                                   : AssetFile{source.path, ReadFile(source.path).value_or(""), *this};
        Asset& asset = *m_assets.emplace_back(source.loader->load(file));
        asset.SetName(std::string(name));
        entry.asset = &asset;
        asset.OnLoaded();
        return;
    }
    // `WithBase` takes a copy, so the definition in the source stays whole for other assets that
    // use it as their base.
    Node definition = WithBase(folder, source.Definition(name, m_parsedFolder));
    Asset& asset = Make(folder, definition, nullptr);
    asset.SetName(std::string(name));
    // Known before it is read, so that assets can refer to each other in a cycle.
    entry.asset = &asset;
    asset.Read(std::move(definition), *this);
    asset.OnLoaded();
    // For a file of three assets the count goes 3, 2, 1, 0, and the last one drops the text. A
    // failed asset throws before this line, so its file keeps the text. The test for zero stops
    // the unsigned count from wrapping.
    if (!source.path.empty() && source.unloaded > 0 && --source.unloaded == 0)
        source.yaml.reset();
}

// Works on definitions, not on loaded assets, so a base need not be loaded. With rock as `{hp: 5,
// size: 2}`, `{base: rock, hp: 9}` becomes `{hp: 9, size: 2}`. `Take` removes the key so that it
// is not read as a field.
Node Assets::WithBase(std::string_view folder, Node node, int depth) {
    const std::optional<Node> name = node.Take("base");
    if (!name)
        return node;
    if (depth == k_maxBaseDepth)
        name->Fail("an asset is its own 'base'");
    const auto found = Index(folder).find(name->AsText());
    // A base must have a YAML definition in the same folder. Assets added in code have no source,
    // and those from a file loader have no fields to start from.
    if (found == Index(folder).end() || !found->second.source || found->second.source->loader)
        name->Fail(fmt::format("there is no 'base' named '{}'", name->AsText()));
    Node base = WithBase(folder, found->second.source->Definition(name->AsText(), m_parsedFolder), depth + 1);
    MergeNodes(base, node);
    return base;
}

// A `type` that names a class of the folder comes first, then the folder's only class, then the
// fallback.
Asset& Assets::Make(std::string_view folder, Node& node, const Registry::Class* fallback) {
    const Registry::Class* type = m_registry.OnlyClassOf(folder);
    const Node& name = node["type"];
    if (const Registry::Class* named = name.IsText() ? m_registry.FindClass(folder, name.AsText()) : nullptr) {
        type = named;
        // Removed only when it chose the class; otherwise it stays, as it may be a field of the
        // asset. `name` must not be used after this, which holds because `type` is now set and the
        // check below is skipped.
        node.Take("type");
    }
    type = type ? type : fallback;
    if (!type && name.IsText())
        name.Fail(fmt::format("unknown type '{}'", name.AsText()));
    if (!type)
        node.Fail("the required field 'type' is missing");
    return *m_assets.emplace_back(static_cast<Asset*>(type->make().release()));
}

std::vector<std::string> Assets::ValidateAll() {
    std::vector<std::string> problems;
    for (const std::string& folder : m_registry.Folders()) {
        for (const std::string& name : Names(folder)) {
            try {
                // Indexed names either load or throw, so the result is not null here. Each failure
                // is collected and the loop goes on, so one run reports them all.
                LoadNamed(folder, name)->Validate();
            } catch (const DataError& error) {
                problems.insert(problems.end(), error.Problems().begin(), error.Problems().end());
            } catch (const std::exception& error) {
                problems.emplace_back(error.what());
            }
        }
    }
    return problems;
}

} // namespace platform
