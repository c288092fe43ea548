/*
 * Keeps parsed models in a binary form, so that an unchanged glTF file need not be parsed again.
 * `LoadModel` hashes the file's bytes and looks for a cache entry; `ReadModelBinary` restores the
 * model from it through `Reader` and `IsConsistent`. If that gives nothing, the glTF is parsed and
 * `Writer` produces the bytes to store. The form has no field names or tags, so `Writer` and
 * `Reader` must handle the same fields in the same order and widths.
 */
#include "platform/model/model_binary.h"

#include <cstring>

#include <fmt/core.h>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/model/gltf/reader.h"

namespace platform {
namespace {

constexpr std::string_view k_magic = "SVM1";
/// Raised whenever the glTF reader or this form changes, so that no start reads what another version read.
constexpr std::string_view k_version = "1";

// Values of such a type are stored as the bytes they have in memory, so a change to the layout of,
// say, `Vector3` or `Bounds` changes the form and calls for a new `k_version`.
template <typename T>
concept Plain = std::is_trivially_copyable_v<T>;

class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}

    void Write(const Model& model) {
        WriteList(model.nodes, [&](const ModelNode& node) { Write(node); });
        WriteList(model.meshes, [&](const Mesh& mesh) { Write(mesh); });
        WriteList(model.skins, [&](const Skin& skin) {
            WriteArray(skin.joints);
            WriteArray(skin.inverseBindMatrices);
        });
        WriteList(model.clips, [&](const ClipData& clip) { Write(clip); });
    }

private:
    void Write(const ModelNode& node) {
        WriteText(node.name);
        WriteFixed(node.parent, node.position, node.rotation, node.scale, node.skin);
        WriteArray(node.meshes);
        // The extras have a binary form of their own; stored as a text, they carry a length by
        // which `Reader` can cut them out.
        WriteText(WriteBinary(node.extras));
    }

    void Write(const Mesh& mesh) {
        WriteText(mesh.Name());
        WriteArray(mesh.positions);
        WriteArray(mesh.normals);
        WriteArray(mesh.colors);
        WriteArray(mesh.uvs);
        WriteArray(mesh.joints);
        WriteArray(mesh.weights);
        WriteArray(mesh.indices);
        WriteFixed(mesh.bounds);
        WriteText(mesh.material);
    }

    void Write(const ClipData& clip) {
        WriteText(clip.name);
        // A byte rather than a `bool`, so that `Reader` can refuse a number other than 0 or 1
        // before it makes a `bool` of it.
        WriteFixed(clip.length, static_cast<std::uint8_t>(clip.loop));
        WriteList(clip.tracks, [&](const ClipTrack& track) {
            WriteText(track.target);
            WriteFixed(track.kind);
            WriteArray(track.times);
            WriteArray(track.values);
        });
        WriteList(clip.events, [&](const ClipEvent& event) {
            WriteFixed(event.time, event.intValue, event.floatValue);
            WriteText(event.name);
            WriteText(event.text);
        });
    }

    // The comma fold appends the values from left to right, one by one, so no padding between them
    // is stored.
    template <Plain... T>
    void WriteFixed(const T&... values) {
        (m_out.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    }

    void WriteCount(std::size_t count) { WriteFixed(static_cast<std::uint64_t>(count)); }

    // For items that own strings or arrays and need writing field by field. `WriteArray` below
    // copies plain elements as one block.
    template <typename T>
    void WriteList(const std::vector<T>& items, const auto& write) {
        WriteCount(items.size());
        for (const T& item : items)
            write(item);
    }

    template <Plain T>
    void WriteArray(const std::vector<T>& items) {
        WriteCount(items.size());
        WriteBytes(items.data(), items.size() * sizeof(T));
    }

    void WriteText(std::string_view text) {
        WriteCount(text.size());
        WriteBytes(text.data(), text.size());
    }

    void WriteBytes(const void* bytes, std::size_t size) {
        if (size > 0)
            m_out.append(static_cast<const char*>(bytes), size);
    }

    std::string& m_out;
};

/// Throws `Damaged` on anything short or out of place rather than trusting the bytes.
class Reader {
public:
    // Stays within this code: `ReadModelBinary` catches it and answers with no model.
    struct Damaged {};

    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    Model Read() {
        Model model;
        ReadList(model.nodes, [&](ModelNode& node) { Read(node); });
        ReadList(model.meshes, [&](Mesh& mesh) { Read(mesh); });
        ReadList(model.skins, [&](Skin& skin) {
            ReadArray(skin.joints);
            ReadArray(skin.inverseBindMatrices);
        });
        ReadList(model.clips, [&](ClipData& clip) { Read(clip); });
        // Bytes left over mean that the counts did not match the content.
        Check(m_at == m_bytes.size());
        return model;
    }

    static void Check(bool holds) {
        if (!holds)
            throw Damaged();
    }

private:
    void Read(ModelNode& node) {
        node.name = ReadText();
        ReadFixed(node.parent, node.position, node.rotation, node.scale, node.skin);
        ReadArray(node.meshes);
        std::optional<Node> extras = ReadBinary(ReadText(), k_noFile);
        Check(extras.has_value());
        node.extras = std::move(*extras);
    }

    void Read(Mesh& mesh) {
        mesh.SetName(ReadText());
        ReadArray(mesh.positions);
        ReadArray(mesh.normals);
        ReadArray(mesh.colors);
        ReadArray(mesh.uvs);
        ReadArray(mesh.joints);
        ReadArray(mesh.weights);
        ReadArray(mesh.indices);
        ReadFixed(mesh.bounds);
        mesh.material = ReadText();
    }

    void Read(ClipData& clip) {
        clip.name = ReadText();
        std::uint8_t loop = 0;
        ReadFixed(clip.length, loop);
        Check(loop <= 1);
        clip.loop = loop == 1;
        ReadList(clip.tracks, [&](ClipTrack& track) {
            track.target = ReadText();
            ReadFixed(track.kind);
            // Covers the valid kinds as long as `Position` stays the first and `Parameter` the
            // last.
            Check(track.kind >= ClipTrack::Kind::Position && track.kind <= ClipTrack::Kind::Parameter);
            ReadArray(track.times);
            ReadArray(track.values);
        });
        ReadList(clip.events, [&](ClipEvent& event) {
            ReadFixed(event.time, event.intValue, event.floatValue);
            event.name = ReadText();
            event.text = ReadText();
        });
    }

    template <Plain... T>
    void ReadFixed(T&... values) {
        (ReadBytes(&values, sizeof values), ...);
    }

    // The remaining length is tested before anything is copied, so `m_at` stays within the bytes
    // and `Left` cannot wrap around.
    void ReadBytes(void* into, std::size_t size) {
        Check(size <= Left());
        if (size > 0)
            std::memcpy(into, m_bytes.data() + m_at, size);
        m_at += size;
    }

    /// At most `Left() / each`, so that a damaged count cannot ask for more memory than the bytes could fill.
    std::size_t ReadCount(std::size_t each) {
        std::uint64_t count = 0;
        ReadFixed(count);
        // Dividing avoids a product that could overflow: with 100 bytes left and elements of 12, a
        // count of 8 passes and 9 fails. The `max` keeps the divisor above zero.
        Check(count <= Left() / std::max<std::size_t>(each, 1));
        return static_cast<std::size_t>(count);
    }

    template <typename T>
    void ReadList(std::vector<T>& items, const auto& read) {
        // Each kind of item read this way holds at least one 64-bit count, such as that of its
        // name or first array, so 8 bytes is a lower bound for its size.
        items.resize(ReadCount(sizeof(std::uint64_t)));
        for (T& item : items)
            read(item);
    }

    template <Plain T>
    void ReadArray(std::vector<T>& items) {
        items.resize(ReadCount(sizeof(T)));
        ReadBytes(items.data(), items.size() * sizeof(T));
    }

    std::string ReadText() {
        // Already known to fit, so `substr` is not cut short and `m_at` can advance without
        // another check.
        const std::size_t size = ReadCount(1);
        std::string text(m_bytes.substr(m_at, size));
        m_at += size;
        return text;
    }

    std::size_t Left() const { return m_bytes.size() - m_at; }

    inline static const std::shared_ptr<const std::string> k_noFile;
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// `std::cmp_less` compares by value, so signed and unsigned indices can share this test.
bool Points(std::integral auto index, std::size_t count) {
    return index >= 0 && std::cmp_less(index, count);
}

bool PointsOrNone(int index, std::size_t count) {
    return index == ModelNode::k_none || Points(index, count);
}

template <typename T>
bool AllPoint(const std::vector<T>& indices, std::size_t count) {
    return std::ranges::all_of(indices, [&](T index) { return Points(index, count); });
}

// A mesh without positions or normals is turned down, since the glTF reader supplies both. Colors,
// texture coordinates and joints may be empty, and weights go with joints.
bool IsConsistent(const Mesh& mesh) {
    const std::size_t count = mesh.positions.size();
    const auto fits = [&](const auto& values) { return values.empty() || values.size() == count; };
    return count > 0 && mesh.normals.size() == count && fits(mesh.colors) && fits(mesh.uvs) && fits(mesh.joints) &&
           mesh.weights.size() == mesh.joints.size() && mesh.indices.size() % 3 == 0 && AllPoint(mesh.indices, count);
}

/// What the glTF reader makes sure of, and what the game's code then counts on.
bool IsConsistent(const Model& model) {
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        // The parent is compared with `i`, not with the number of nodes: it must come earlier, or
        // `Model::NodeToModel` could recurse without end. This also makes sure of the mesh and
        // skin indices that the loop below uses.
        if (!PointsOrNone(node.parent, i) || !AllPoint(node.meshes, model.meshes.size()) ||
            !PointsOrNone(node.skin, model.skins.size()))
            return false;
        for (const int mesh : node.meshes)
            for (const auto& joints : model.meshes[mesh].joints)
                if (node.skin != ModelNode::k_none && std::ranges::max(joints) >= model.skins[node.skin].joints.size())
                    return false;
    }
    const auto validTrack = [](const ClipTrack& track) {
        return !track.times.empty() && track.values.size() == track.times.size();
    };
    return std::ranges::all_of(model.meshes, [](const Mesh& mesh) { return IsConsistent(mesh); }) &&
           std::ranges::all_of(model.skins,
                               [&](const Skin& skin) {
                                   return AllPoint(skin.joints, model.nodes.size()) &&
                                          skin.inverseBindMatrices.size() == skin.joints.size();
                               }) &&
           std::ranges::all_of(model.clips,
                               [&](const ClipData& clip) { return std::ranges::all_of(clip.tracks, validTrack); });
}

} // namespace

std::string WriteBinary(const Model& model) {
    std::string out(k_magic);
    Writer(out).Write(model);
    return out;
}

// Gives no model for a wrong start, damaged content or indices that point nowhere, so the caller
// can fall back on parsing.
std::optional<Model> ReadModelBinary(std::string_view bytes) {
    if (!bytes.starts_with(k_magic))
        return std::nullopt;
    try {
        Model model = Reader(bytes.substr(k_magic.size())).Read();
        return IsConsistent(model) ? std::optional(std::move(model)) : std::nullopt;
    } catch (const Reader::Damaged&) {
        return std::nullopt;
    }
}

// The cache entry is described by the file's path, `k_version` and the hash of the bytes, so an
// edited file or a raised version gives a different description. Without a folder, the cache is
// neither read nor written.
Model LoadModel(const std::filesystem::path& file, std::string_view bytes, const std::filesystem::path& parsedFolder) {
    if (parsedFolder.empty())
        return gltf::ReadModel(file, bytes);
    // The model files that a start reads are megabytes of JSON and arrays, and parsing them was a third of its work.
    const CacheEntry entry(parsedFolder, file.string(), fmt::format("{}\n{}", k_version, Sha256(bytes)), ".model");
    if (std::optional<Model> model = ReadModelBinary(entry.Read().Bytes()))
        return std::move(*model);
    // A damaged file throws here, before anything is written to the cache.
    Model model = gltf::ReadModel(file, bytes);
    entry.Write(WriteBinary(model));
    return model;
}

Model LoadModel(const std::filesystem::path& file, const std::filesystem::path& parsedFolder) {
    // Mapped, since the bytes of a file read before are only hashed.
    const MappedFile bytes(file);
    // The view refers into the mapping, which lasts until this call has returned a finished model.
    return LoadModel(file, bytes.Bytes(), parsedFolder);
}

} // namespace platform
