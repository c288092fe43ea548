#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets/fields.h"

namespace platform {

/// Something loaded by name, shared, and kept for the whole run, so that a plain `const T*` holds it safely.
/// The root class of each kind names the folder that it lives in:
///     static constexpr std::string_view k_folder = "materials";
class Asset : public Tracked {
public:
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    virtual void Describe(Fields&) {}
    /// Fills an asset that is written in YAML; by default through `Describe`.
    virtual void Read(Node node, Assets& assets);
    /// For derived data, once the fields are read. In a cycle of references the other asset may still be incomplete.
    virtual void OnLoaded() {}
    /// Checks that are too slow, or come too early, for loading. Throws `DataError`.
    virtual void Validate() const {}
    /// What "name#part" refers to, such as one mesh of a model.
    virtual const Asset* FindPart(std::string_view /*part*/, const std::type_info& /*wanted*/) const { return nullptr; }

private:
    std::string m_name;
};

/// The game's configuration: every class derived from this is authored under assets/data.
class DataAsset : public Asset {
public:
    static constexpr std::string_view k_folder = "data";
};

/// A file of assets/text, as it stands.
class TextAsset final : public Asset {
public:
    static constexpr std::string_view k_folder = "text";

    std::string text;
};

/// What a file loader is given.
struct AssetFile {
    std::filesystem::path path;
    /// The whole file, or its first bytes where its loader asked for no more.
    std::string bytes;
    Assets& assets;
    /// Of the whole file, where `bytes` holds less.
    std::optional<std::size_t> wholeSize;

    /// Up to `size` bytes from the start of the file.
    static AssetFile Head(std::filesystem::path path, std::size_t size, Assets& assets);
    std::size_t Size() const { return wholeSize.value_or(bytes.size()); }

    /// Throws a `DataError` that names the file.
    [[noreturn]] void Fail(std::string_view problem) const;
};

/// An asset class, for code that is not a template.
struct AssetType {
    std::string_view folder;
    const std::type_info& info;
    bool (*accepts)(const Asset&);

    template <std::derived_from<Asset> T>
    static AssetType Of() {
        return {T::k_folder, typeid(T), [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }};
    }
};

const Asset* ReadAssetField(const AssetType& type, const Node& node, const ReadContext& context);

/// What a `Deferred` field names. The assets keep one for each name, for the run, shared by every field that names it.
struct DeferredAsset {
    AssetType type;
    std::string_view name;
    /// Null until its class is loaded, and then where the named asset has no such part.
    const Asset* asset = nullptr;
};

const DeferredAsset* ReadDeferredField(const AssetType& type, const Node& node, const ReadContext& context);

/// An asset that a field names but that is loaded only once its class is asked for (`Assets::LoadDeferred`), for what
/// only some settings use. A name that no file defines is refused where it is read, as for a plain `const T*`.
template <std::derived_from<Asset> T>
class Deferred {
public:
    /// Null until loaded.
    const T* Get() const { return m_named ? static_cast<const T*>(m_named->asset) : nullptr; }
    const DeferredAsset* Named() const { return m_named; }
    void SetNamed(const DeferredAsset* named) { m_named = named; }

private:
    const DeferredAsset* m_named = nullptr;
};

/// The name of an asset, or a map that defines a nameless one in place.
template <typename T>
    requires std::derived_from<std::remove_const_t<T>, Asset>
struct Codec<T*> {
    static void Read(T*& asset, const Node& node, const ReadContext& context) {
        const Asset* found = ReadAssetField(AssetType::Of<std::remove_const_t<T>>(), node, context);
        asset = dynamic_cast<T*>(const_cast<Asset*>(found));
    }
    static Node Write(const T* asset) { return asset ? Node(asset->Name()) : Node(); }
};

template <typename T>
struct Codec<Deferred<T>> {
    static void Read(Deferred<T>& deferred, const Node& node, const ReadContext& context) {
        deferred.SetNamed(ReadDeferredField(AssetType::Of<T>(), node, context));
    }
    static Node Write(const Deferred<T>& deferred) { return deferred.Named() ? Node(deferred.Named()->name) : Node(); }
};

} // namespace platform
