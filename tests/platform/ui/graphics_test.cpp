/*
 * Shows small screens written in YAML and examines what the user interface would draw for them:
 * triangles, glyphs, batches and clipping. Draw yields the draw list, which the tests also read
 * afterwards as m_drawn, so those reads describe the latest Draw. Label tests look at the fitted
 * layout instead, where style and glyph can be checked without pixels. The last tests cover
 * damaged files and the cost of an unchanged frame.
 */
#include "platform/base/files.h"
#include "platform/model/module.h"
#include "platform/render/module.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "ui_test.h"

namespace platform {
namespace {

class GraphicsTest : public UiTest {
protected:
    /// The pixels that all drawn triangles cover.
    float DrawnArea() {
        const DrawList& list = Draw();
        float area = 0;
        for (const DrawList::Batch& batch : list.Batches()) {
            for (std::size_t i = 0; i < batch.indices.size(); i += 3) {
                const auto corner = [&](int n) { return list.Vertices()[batch.indices[i + n]].position; };
                const Vector2 a = corner(1) - corner(0);
                const Vector2 b = corner(2) - corner(0);
                // Half the cross product is the triangle's area, and the absolute value makes its
                // winding irrelevant. Overlapping triangles count twice, so a fill that draws over
                // itself fails too.
                area += std::abs(a.x * b.y - a.y * b.x) / 2;
            }
        }
        return area;
    }

    // Collects the items of the fitted layout in the order they are placed. An inline sprite is an
    // item like a letter.
    std::vector<TextLayout::Item> GlyphsOf(std::string_view path) {
        std::vector<TextLayout::Item> items;
        Get<Label>(path).FittedLayout().Place({}, {}, [&](const auto& item, Vector2) { items.push_back(item); });
        return items;
    }
};

TEST_F(GraphicsTest, AFillCoversItsShareAndNaNCoversNothing) {
    GetAssets().Add(
        "frame",
        Sprite::FromSvg({"frame.svg",
                         R"(<svg width="30" height="30" data-slice="10 5"><rect width="30" height="30"/></svg>)",
                         GetAssets()}));
    // The looks pair straight and radial fills with a plain image and with a sliced sprite, whose
    // borders must not distort the share.
    for (const char* look : {"fillDirection: Up", "fillDirection: Clockwise", "sprite: frame, fillDirection: Left",
                             "sprite: frame, fillDirection: CounterClockwise, fillStart: 90"}) {
        Show(fmt::format(" {{A: {{rect: 200, Image: {{{}}}}}}}", look));
        for (const float amount : {0.25f, 0.75f, 2.0f, -1.0f, std::nanf("")}) {
            Get<Image>("A").SetFillAmount(amount);
            // The image measures 200 by 200, so 0.25 covers 10000 and 2 is held to the full 40000.
            // NaN fails the comparison with 0, so it is expected to cover nothing, like -1.
            EXPECT_NEAR(DrawnArea(), amount > 0 ? 40000 * std::min(amount, 1.0f) : 0, 1) << look << " at " << amount;
        }
        // A finished look is hidden, or its image would add to the area of the next.
        m_root->SetActive(false);
    }
}

TEST_F(GraphicsTest, MarkupIsReadClosedOrNotButNeverInPlainText) {
    Show(" {A: {Label: {size: 40}}}");
    auto& label = Get<Label>("A");
    label.SetText("<color=#ff0000>a<size=50%>b</color><voffset=0.5em>c<sprite name=gold>");
    const auto glyphs = GlyphsOf("A");
    // The letters a, b and c and the sprite are items; the tags are not.
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].style, (CharacterStyle{.color = Color{1, 0, 0, 1}, .scale = 0.5f}));
    // Closing the colour ends just the colour. The size tag opened inside it is still open, so c
    // keeps the scale of 0.5.
    EXPECT_EQ(glyphs[2].style, (CharacterStyle{.scale = 0.5f, .rise = 0.5f}));
    EXPECT_EQ(glyphs[3].style.sprite, LoadAsset<Sprite>("gold"));

    // A tag that is malformed or names an unknown sprite stays in the text as written.
    for (const char* literal : {"1 < 2 > 0", "<size=big>", "<color=#12>", "<sprite name=none>", "<"}) {
        label.SetText(literal);
        EXPECT_EQ(label.VisibleText(), literal);
    }
    label.SetPlainText("<size=900>x");
    EXPECT_EQ(label.VisibleText(), "<size=900>x");
}

TEST_F(GraphicsTest, DevanagariIsShapedWithTheFallBackFont) {
    Show(" {Conjunct: {Label: {text: क्ष, font: heading}}, Ka: {Label: {text: क}}, Ki: {Label: {text: कि}}}");
    // Three code points join into one glyph. Glyph 0 stands for a missing character in a font, so
    // the next check rules that out.
    ASSERT_EQ(GlyphsOf("Conjunct").size(), 1u);
    EXPECT_NE(GlyphsOf("Conjunct")[0].glyph.id, 0u);
    // The vowel sign follows the consonant in the text but is placed before it, so the consonant's
    // glyph comes last.
    EXPECT_EQ(GlyphsOf("Ki").back().glyph.id, GlyphsOf("Ka").front().glyph.id) << "the vowel sign goes in front";
}

TEST_F(GraphicsTest, TextShrinksAndIsThenCutShortInsideItsRectangle) {
    Show(" {A: {rect: [200, 50], Label: {size: 40, minSize: 20, text: Short}},"
         " B: {rect: [200, 50], Label: {size: 40, overflow: true, text: Short}}}");
    auto& label = Get<Label>("A");
    EXPECT_EQ(label.FittedFontSize(), 40);
    EXPECT_FALSE(label.MeasureFit().clipped);
    label.SetText("Somewhat longer");
    EXPECT_THAT(label.FittedFontSize(), testing::AllOf(testing::Gt(20), testing::Lt(30)));
    EXPECT_FALSE(label.MeasureFit().clipped) << "shrunk to fit";
    EXPECT_LE(label.MeasureFit().measured.x, 200.5f);
    label.SetText("Far too long to fit at any size that is allowed");
    EXPECT_EQ(label.FittedFontSize(), 20);
    EXPECT_TRUE(label.MeasureFit().clipped);
    EXPECT_GT(label.MeasureFit().measured.x, 200);
    ASSERT_FALSE(Draw().Vertices().empty());
    // The rectangle spans 400 to 600 on a screen 1000 wide; 102 leaves two pixels of slack on
    // either side. B is drawn here too, but still holds its short text.
    for (const DrawVertex& vertex : m_drawn.Vertices())
        EXPECT_NEAR(vertex.position.x, 500, 102);

    // A label that may overflow is never cut, but says when its text runs out of its rectangle.
    auto& overflowing = Get<Label>("B");
    EXPECT_FALSE(overflowing.MeasureFit().clipped);
    overflowing.SetText("Far too long to fit at any size that is allowed");
    EXPECT_TRUE(overflowing.MeasureFit().clipped);
    EXPECT_EQ(overflowing.FittedFontSize(), 40);
}

TEST_F(GraphicsTest, AModelIsScaledMaskedAndKeptFromTheCamerasEvenWhenFadedOut) {
    // A template that names an unknown component fails, so the modules are registered before Show
    // reads the YAML.
    RegisterModel(Types());
    RegisterRender(Types());
    Show(R"(
  Card:
    rect: 100
    CanvasGroup: {alpha: 0.5}
    Mask: {}
    children:
      View: {ModelView: {unitsPerMetre: 200}, children: {Cube: {MeshRenderer: {mesh: 'builtin#cube'}}}})");
    ASSERT_EQ(Draw().Batches().size(), 1u);
    const DrawList::Batch& batch = m_drawn.Batches()[0];
    EXPECT_EQ(batch.clip.bounds, RectOf("Card"));
    EXPECT_EQ(batch.alpha, 0.5f);
    // The view is centred at 500 and shows a metre as 200 units, so a point one metre to the right
    // lands at 700.
    EXPECT_NEAR(batch.worldToScreen.TransformPoint(Object("Cube").TransformPoint({1, 0, 0})).x, 700, 0.1);

    Get<CanvasGroup>("Card").SetAlpha(0);
    EXPECT_TRUE(Draw().Batches().empty());
    // A fully faded view draws no batch but still claims its renderer, which keeps the cube from
    // the cameras.
    EXPECT_EQ(m_drawn.ClaimedRenderers().size(), 1u);
}

TEST_F(GraphicsTest, DamagedFilesAreNamed) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "broken.ttf";
    // The file exists and can be read, so the failure comes from its content.
    WriteFileAtomically(file, "not a font");
    EXPECT_THAT([&] { FontFace face(file); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("broken.ttf")));
    EXPECT_THAT([&] { Sprite::FromSvg({"broken.svg", "<html>", GetAssets()}); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr("broken.svg")));
}

TEST_F(GraphicsTest, AnUnchangedScreenAllocatesNothingAndIsBatched) {
    Instantiate(RequireAsset<Template>("WidgetGallery")).FindChild("Play")->SetActive(false);
    const auto frame = [&] {
        RunFrame();
        Draw();
    };
    // Two frames run first, so that what is built once and then kept does not count as an
    // allocation of the unchanged screen.
    frame();
    frame();
    EXPECT_EQ(CountAllocations(frame), 0u);
    EXPECT_LT(m_drawn.Batches().size(), 30u);
}

} // namespace
} // namespace platform
