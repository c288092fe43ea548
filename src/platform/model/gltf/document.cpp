/*
 * Parses the bytes of a glTF file through tinygltf and hands out its numbers as vectors of four
 * floats. The constructor fills the tinygltf model or throws. After that, `Read` follows an index
 * from accessor to buffer view to buffer, checks the whole extent of the array and then converts
 * it component by component. `ToNode` stands apart: it copies a file's free-form extras into a
 * `Node` tree.
 */
#include "platform/model/gltf/document.h"

#include <cstring>

#include <tiny_gltf.h>

#include "platform/base/text.h"

namespace platform::gltf {
namespace {

// Copies the bytes out instead of casting the pointer, since a component may lie at an address
// that does not suit its type. A normalized integer is divided by the largest value of its type:
// the unsigned byte 51 becomes 0.2.
template <typename T>
float ReadAs(const unsigned char* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return static_cast<float>(value) / (normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1);
}

float ReadComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadAs<int8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadAs<int16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(bytes, false);
    default: throw DataError("an array holds an unknown kind of number");
    }
}

/// Pictures come with materials, not with models.
bool SkipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

} // namespace

Document::Document(const std::filesystem::path& file, std::string_view bytes)
    : m_content(std::make_unique<tinygltf::Model>()) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    std::string error, warning;
    const auto size = static_cast<unsigned>(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool loaded =
        file.extension() == ".glb"
            ? loader.LoadBinaryFromMemory(m_content.get(), &error, &warning, data, size, file.parent_path())
            : loader.LoadASCIIFromString(m_content.get(), &error, &warning, bytes.data(), size, file.parent_path());
    Check(loaded, Trim(error));
}

// Defined here because destroying the `unique_ptr` needs the complete `tinygltf::Model`, which the
// header merely declares.
Document::~Document() = default;

void Document::Check(bool holds, std::string_view problem) {
    if (!holds)
        throw DataError(std::string(problem));
}

std::vector<Vector4> Document::Read(int index, Vector4 padding) const {
    const tinygltf::Accessor& accessor = At(m_content->accessors, index);
    Check(!accessor.sparse.isSparse, "sparse arrays are not supported");
    const tinygltf::BufferView& view = At(m_content->bufferViews, accessor.bufferView);
    const std::vector<unsigned char>& buffer = At(m_content->buffers, view.buffer).data;
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    const int width = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int stride = accessor.ByteStride(view);
    // tinygltf answers -1 for a type or stride it cannot make out. An empty array is refused as
    // well, so `count - 1` below cannot wrap around and callers get at least one element.
    Check(components > 0 && width > 0 && stride > 0 && accessor.count > 0, "an array has no valid layout");
    // With each number bounded by the buffer's size, the sums in the next check cannot wrap around
    // and pass by accident.
    const bool isSane =
        std::max({view.byteOffset, view.byteLength, accessor.byteOffset, accessor.count}) <= buffer.size();
    // The last element needs its own bytes but no full stride: two elements of three floats at a
    // stride of 16 take 16 + 12 = 28 bytes.
    Check(isSane && view.byteOffset + view.byteLength <= buffer.size() &&
              accessor.byteOffset + (accessor.count - 1) * stride + components * width <= view.byteLength,
          "an array runs past the end of its data");

    std::vector<Vector4> elements;
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* bytes = buffer.data() + view.byteOffset + accessor.byteOffset + i * stride;
        // Each group of four components becomes one vector, so a 4x4 matrix adds four of them to
        // the result.
        for (int first = 0; first < components; first += 4) {
            std::array values{padding.x, padding.y, padding.z, padding.w};
            for (int c = first; c < std::min(components, first + 4); ++c)
                values[c - first] = ReadComponent(bytes + c * width, accessor);
            // An infinity or NaN in one component carries over into the sum, so one test covers
            // the four.
            Check(std::isfinite(values[0] + values[1] + values[2] + values[3]), "a number is not finite");
            elements.push_back({values[0], values[1], values[2], values[3]});
        }
    }
    return elements;
}

// Recurses through objects and arrays. A value of another kind, such as null or binary, leaves the
// `Node` as it was constructed.
Node ToNode(const tinygltf::Value& extras) {
    Node node;
    if (extras.IsObject())
        for (const std::string& key : extras.Keys())
            node.Set(key, ToNode(extras.Get(key)));
    else if (extras.IsArray())
        for (const tinygltf::Value& item : extras.Get<tinygltf::Value::Array>())
            node.Push(ToNode(item));
    else if (extras.IsBool())
        node = extras.Get<bool>();
    else if (extras.IsInt())
        node = extras.Get<int>();
    else if (extras.IsReal())
        node = extras.Get<double>();
    else if (extras.IsString())
        node = extras.Get<std::string>();
    return node;
}

} // namespace platform::gltf
