/*
 * Checks how the size of an SVG is read from its text and how a texture puts off decoding its
 * picture. The two belong together: a texture is given its size before any pixels exist, so a size
 * read in advance must agree with what the decoder later yields. The tests first cover the
 * reading, then its agreement with the decoder, and last what a texture does when its pixels are
 * asked for.
 */
#include "platform/render/texture.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

using testing::Optional;

// The span points into the given text, which must outlive it.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(TextureTest, AnSvgStatesItsSizeOnlyInWholePixelsOnItsRoot) {
    // Only width and height of the root itself count: stroke-width is another attribute, and the 9
    // by 9 of the inner rectangle is not the size of the picture. Fractions, units, zero, a
    // missing side and text that is not an SVG give no size.
    const struct {
        std::string_view svg;
        std::optional<std::array<int, 2>> size;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128" viewBox="0 0 64 64"></svg>)",
         std::array{256, 128}},
        {R"(<?xml version="1.0"?><svg stroke-width="3" width="5" height="7"/>)", std::array{5, 7}},
        {R"(<svg width="12.5" height="8"/>)", std::nullopt},
        {R"(<svg width="64px" height="64px"/>)", std::nullopt},
        {R"(<svg width="64"/>)", std::nullopt},
        {R"(<svg width="0" height="4"/>)", std::nullopt},
        {R"(<svg viewBox="0 0 64 64"><rect width="9" height="9"/></svg>)", std::nullopt},
        {"\x89PNG\r\n\x1a\n width=\"4\" height=\"4\"", std::nullopt},
    };
    for (const auto& [svg, size] : cases)
        EXPECT_EQ(StatedSvgSize(svg), size) << svg;
}

TEST(TextureTest, TheStatedSizeIsTheSizeThatAnSvgDecodesTo) {
    for (const std::string_view svg : {
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="20" viewBox="0 0 12 5">)"
             R"(<rect width="12" height="5" fill="#f00"/></svg>)",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="33" height="17"><circle r="4" cx="8" cy="8"/></svg>)",
         }) {
        // In the first picture the viewBox of 12 by 5 only scales the content; the result is 48 by
        // 20.
        const Pixels pixels = DecodePicture(BytesOf(svg));
        EXPECT_THAT(StatedSvgSize(svg), Optional(std::array{pixels.width, pixels.height})) << svg;
    }
}

TEST(TextureTest, ADeferredPictureIsDecodedOnceWhenItsPixelsAreFirstAsked) {
    int decoded = 0;
    const Texture texture(3, 2,
                          [&] {
                              ++decoded;
                              Pixels pixels = Pixels::Blank(3, 2);
                              pixels.bytes[0] = 9;
                              return pixels;
                          },
                          {});
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(decoded, 0);

    // The pixels are asked for twice, here and on the next line, yet the decoder may run just
    // once. Four bytes a pixel make 3 * 2 * 4 = 24.
    EXPECT_EQ(texture.Contents().bytes.at(0), 9);
    EXPECT_EQ(texture.Contents().bytes.size(), 3u * 2 * 4);
    EXPECT_EQ(decoded, 1);
}

TEST(TextureTest, ADeferredPictureOfAnotherSizeFailsWhereItIsAskedFor) {
    // The decoder yields 4 by 5 where 4 by 4 was promised. Construction succeeds because nothing
    // is decoded yet, and both later calls must report the mismatch.
    const Texture texture(4, 4, [] { return Pixels::Blank(4, 5); }, {});
    EXPECT_THROW(texture.Contents(), PictureError);
    EXPECT_THROW(texture.Validate(), PictureError);
}

} // namespace
} // namespace platform
