#pragma once

#include "platform/assets/asset.h"
#include "platform/ui/text/font_face.h"

namespace platform {

/// A typeface and its fall-backs, from assets/fonts. Each character is taken from the first file that has it.
class Font final : public Asset {
public:
    static constexpr std::string_view k_folder = "fonts";

    void Describe(Fields& fields) override;
    void OnLoaded() override;

    const FontFace& FaceFor(char32_t character) const;

private:
    struct File {
        /// Below the system's font folder, unless it is absolute.
        std::string path;
        float embolden = 0;

        void Describe(Fields& fields);
    };

    std::vector<File> m_files;
    std::vector<std::unique_ptr<FontFace>> m_faces;
};

} // namespace platform
