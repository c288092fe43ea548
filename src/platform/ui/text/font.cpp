/*
 * Builds a face for each listed file and picks one per character; FaceFor needs OnLoaded to have
 * run.
 */
#include "platform/ui/text/font.h"

namespace platform {
namespace {

constexpr std::string_view k_systemFontFolder = "/usr/share/fonts";

} // namespace

void Font::File::Describe(Fields& fields) {
    fields.Required("path", path);
    fields.Optional("embolden", embolden);
}

void Font::Describe(Fields& fields) {
    fields.Required("files", m_files);
    fields.Check(!m_files.empty(), "a font needs at least one file");
}

void Font::OnLoaded() {
    // Faces keep the order of the files, so an earlier file wins when several have a character.
    for (const File& file : m_files)
        m_faces.push_back(
            std::make_unique<FontFace>(std::filesystem::path(k_systemFontFolder) / file.path, file.embolden));
}

const FontFace& Font::FaceFor(char32_t character) const {
    for (const auto& face : m_faces)
        if (face->Has(character))
            return *face;
    // A character that no face has falls to the first one.
    return *m_faces.front();
}

} // namespace platform
