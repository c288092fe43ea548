/*
 * Draws small SVG pictures from a temporary folder with DrawIcon and loads the PNG back, so that
 * size, transparency and colour are checked on the finished file.
 */
#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/render/pixels.h"
#include "tools/bake/icon.h"

namespace bake {
namespace {

using namespace platform;

class IconTest : public testing::Test {
protected:
    std::filesystem::path Svg(std::string_view text) const {
        WriteFileAtomically(m_folder.Path() / "picture.svg", text);
        return m_folder.Path() / "picture.svg";
    }
    std::filesystem::path Png() const { return m_folder.Path() / "icons" / "48x48" / "icon.png"; }

    TemporaryFolder m_folder;
};

TEST_F(IconTest, ASquarePictureIsDrawnAtTheSizeAskedForWithItsTransparencyKept) {
    const auto svg = Svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
        <rect x="64" y="64" width="128" height="128" fill="#ff0000"/></svg>)");
    DrawIcon(svg, Png(), 48);

    const Pixels icon = LoadPicture(Png());
    ASSERT_EQ(icon.width, 48);
    ASSERT_EQ(icon.height, 48);
    // At 48/256 of its size the rectangle covers pixels 12 to 36, so (2, 2) lies outside it and
    // (24, 24) inside. OffsetOf gives a pixel's first byte, and its alpha is 3 bytes on.
    EXPECT_EQ(icon.bytes[icon.OffsetOf(2, 2) + 3], 0) << "the corner stays transparent";
    const std::size_t middle = icon.OffsetOf(24, 24);
    EXPECT_EQ(icon.bytes[middle], 255);
    EXPECT_EQ(icon.bytes[middle + 1], 0);
    EXPECT_EQ(icon.bytes[middle + 3], 255);
}

TEST_F(IconTest, APictureThatIsNotSquareIsRefused) {
    const auto svg = Svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128"></svg>)");
    EXPECT_THROW(DrawIcon(svg, Png(), 48), PictureError);
    // A refusal must also leave no file behind.
    EXPECT_FALSE(exists(Png()));
}

} // namespace
} // namespace bake
