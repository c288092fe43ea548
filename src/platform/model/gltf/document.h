#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/node.h"
#include "platform/math/vector.h"

namespace tinygltf {
class Model;
class Value;
} // namespace tinygltf

namespace platform::gltf {

/// A parsed glTF file, with checked access to what its indices point at. Every failure is a `DataError`.
class Document {
public:
    Document(const std::filesystem::path& file, std::string_view bytes);
    ~Document();

    const tinygltf::Model& Content() const { return *m_content; }

    template <typename T>
    static const T& At(const std::vector<T>& items, int index) {
        Check(index >= 0 && index < std::ssize(items), "an index points at nothing");
        return items[index];
    }

    static void Check(bool holds, std::string_view problem);

    /// The elements of an accessor, missing components taken from `padding`. A matrix gives its four columns.
    std::vector<Vector4> Read(int accessor, Vector4 padding = {}) const;

private:
    std::unique_ptr<tinygltf::Model> m_content;
};

Node ToNode(const tinygltf::Value& extras);

} // namespace platform::gltf
