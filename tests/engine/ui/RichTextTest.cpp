// Rich text: tags, the coin sprite, colour spans, reveal, wrapping, alignment, auto-size and faces.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::RecordingRenderer;
using testing_support::UiTest;

namespace {

// Checks rich text at two stages: the layout a label reports through textInfo, and the quads it
// sends to a recording renderer. Label creates the text object; a test then changes its settings
// and either reads characters and lines or calls Draw. Tags are removed or turned into sprite
// characters before layout, so character indices count what remains, including spaces and line
// breaks. Glyph tests also look into the shared atlas, whose glyph count shows whether a draw
// added something new. Most of the tests need the Chinese fonts to be installed.
class RichTextTest : public UiTest {
protected:
    // The face and the inline sprites are static and shared by all labels, so a test that changes
    // them would otherwise affect the ones after it.
    void TearDown() override {
        RichText::SetFontFace(FontFace::SimplifiedChinese);
        RichText::ClearInlineSprites();
        UiTest::TearDown();
    }
    // The label is centred on the canvas. At the reference resolution its units are pixels, which
    // lets layout numbers be compared with drawn ones.
    RichText& Label(const std::string& text, Vec2 size = {800, 200}, float pointSize = 40) {
        RectTransform& rt = Rect("label", size, {0, 0});
        auto& t = With<RichText>(rt);
        t.SetText(text);
        t.SetFontSize(pointSize);
        return t;
    }
    // Screen bounds of the quads drawn in exactly this colour.
    static engine::Rect QuadsOfColour(const RecordingRenderer& r, Color c, int* quads = nullptr) {
        // Inverted starting bounds, which stay inverted when no vertex has the wanted colour.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        int vertices = 0;
        for (const auto& call : r.calls) {
            for (const Vertex2D& v : call.vertices) {
                // Alpha is compared too, so half-transparent white text is not mistaken for an
                // opaque white sprite.
                if (std::fabs(v.color.r - c.r) > 1e-3f || std::fabs(v.color.g - c.g) > 1e-3f ||
                    std::fabs(v.color.b - c.b) > 1e-3f || std::fabs(v.color.a - c.a) > 1e-3f) {
                    continue;
                }
                ++vertices;
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
            }
        }
        // A glyph or sprite is drawn as four vertices.
        if (quads) *quads = vertices / 4;
        return engine::Rect::FromMinMax(lo, hi);
    }
};

TEST_F(RichTextTest, FontsOfBothChineseFacesOpen) {
    FontLibrary& fonts = FontLibrary::Instance();
    ASSERT_TRUE(fonts.Available(FontFace::SimplifiedChinese, false)) << "install fonts-noto-cjk";
    TTF_Font* sc = fonts.Get(FontFace::SimplifiedChinese, false, 20);
    ASSERT_NE(sc, nullptr);
    // A font that opens could still be the wrong regional face, so the family name is checked as
    // well.
    EXPECT_NE(std::string(TTF_FontFaceFamilyName(sc)).find("SC"), std::string::npos);
    TTF_Font* tc = fonts.Get(FontFace::TraditionalChinese, false, 20);
    ASSERT_NE(tc, nullptr);
    EXPECT_NE(std::string(TTF_FontFaceFamilyName(tc)).find("TC"), std::string::npos);
    EXPECT_TRUE(fonts.Available(FontFace::SimplifiedChinese, true));
}

TEST_F(RichTextTest, WithoutItsFontATextStillLaysOutButDrawsNoGlyphs) {
    FontLibrary& fonts = FontLibrary::Instance();
    // The font library is a single shared instance, so its folder is kept here and put back at the
    // end for the tests that follow.
    const std::string folder = fonts.FontDirectory();
    fonts.SetFontDirectory("no-such-font-folder");
    {
        LogCapture log(LogLevel::Error);
        RichText& t = Label("Play 100 <sprite=0>");
        // Nine characters from the text, its two spaces included, plus one for the sprite.
        EXPECT_EQ(t.characterCount(), 10);
        EXPECT_GT(t.textInfo().width, 0.0f) << "estimated advances keep layouts usable";
        RecordingRenderer r;
        Draw(r);
        // Drawn a second time to show that a repeated frame does not log the missing font again.
        Draw(r);
        EXPECT_EQ(r.Triangles(), 2) << "only the coin";
        EXPECT_TRUE(log.ContainsSubstring("no-such-font-folder"));
        EXPECT_EQ(log.Lines().size(), 1u) << "logged once, not per glyph or frame";
    }
    fonts.SetFontDirectory(folder);
    EXPECT_TRUE(fonts.Available(FontFace::SimplifiedChinese, false));
}

TEST_F(RichTextTest, TheCoinTagIsOneCharacterAndTheLastCharacterSitsOnTheCoin) {
    // A displayed coin amount: "N0" with a space as group separator, then the coin sprite tag.
    RichText& t = Label("12 345 <sprite=0>");
    // Red text can be told apart from the coin, which is drawn with a white tint.
    t.SetColor({1, 0, 0, 1});
    // Seven characters for the digits and both spaces, then the coin.
    ASSERT_EQ(t.characterCount(), 8);
    const TextInfo& info = t.textInfo();
    const TextInfo::Character& last = info.characters.back();
    EXPECT_EQ(last.sprite, 0);
    EXPECT_TRUE(last.isVisible);

    RecordingRenderer r;
    Draw(r);
    int coinQuads = 0;
    engine::Rect coin = QuadsOfColour(r, {1, 1, 1, 1}, &coinQuads);  // the coin keeps its own colours
    ASSERT_EQ(coinQuads, 1);
    // The caller's rule: bottom-left corner plus half the point size, taken to world space.
    Vec2 local = last.bottomLeft + Vec2{last.pointSize / 2, last.pointSize / 2};
    // Layout positions are local to the rectangle with y up. They go through world space to screen
    // pixels, where the recorded quads are.
    Vec2 screen = Canvas::WorldToScreen(t.rectTransform().LocalToWorld(local));
    EXPECT_NEAR(screen.x, coin.center().x, 0.5f);
    EXPECT_NEAR(screen.y, coin.center().y, 0.5f);
    // And the coin comes after the digits.
    engine::Rect digits = QuadsOfColour(r, {1, 0, 0, 1});
    EXPECT_LT(digits.xMax(), coin.x);
}

TEST_F(RichTextTest, ARegisteredPictureIsDrawnForItsSpriteIndex) {
    // A 4 × 2 picture, pure blue, made at run time.
    std::vector<uint32_t> blue(8, PixelFormat::Pack(0, 0, 255, 255));
    const Sprite* badge = SpriteLibrary::Current().AddImage("test_badge", 4, 2, blue, {1, 0.5f});
    ASSERT_NE(badge, nullptr);
    // The sprite is supplied through a function, so the label asks for the picture instead of
    // storing it.
    RichText::SetInlineSprite(1, [badge] { return badge; });
    RichText& t = Label("x<sprite=1>");
    RecordingRenderer r;
    Draw(r);
    // The picture's quad samples blue texels of the page the renderer got.
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& call = r.calls[0];
    const auto& texture = r.textures.at(call.texture);
    int blueQuads = 0;
    // Corners 0 and 2 of a quad lie opposite each other, so their average is the middle of its
    // picture, away from blended edges.
    for (size_t q = 0; q + 3 < call.vertices.size(); q += 4) {
        Vec2 uv = (call.vertices[q].uv + call.vertices[q + 2].uv) * 0.5f;
        // The row is cut to a whole number before it is multiplied by the page width; a leftover
        // fraction would shift the column.
        uint32_t texel =
            texture.pixels[static_cast<size_t>(static_cast<int>(uv.y * texture.height) * texture.width +
                                               static_cast<int>(uv.x * texture.width))];
        // Blue alone is not enough, since white texels also have 255 there; red must be 0 as well.
        if (PixelFormat::Channel(texel, 2) == 255 && PixelFormat::Channel(texel, 0) == 0) ++blueQuads;
    }
    EXPECT_EQ(blueQuads, 1);
    EXPECT_EQ(t.characterCount(), 2);
    RichText::SetInlineSprite(1, nullptr);
    Draw(r);
    EXPECT_EQ(r.Triangles(), 2) << "an index with no picture draws nothing but still counts";
}

TEST_F(RichTextTest, ColourTagsAreNotCharactersAndColourTheirSpan) {
    RichText& t = Label("a<color=#00FF00>bc</color>d<color=#0000FF80>e</color>");
    t.SetColor({1, 1, 1, 0.5f});
    ASSERT_EQ(t.characterCount(), 5);
    const auto& c = t.textInfo().characters;
    EXPECT_EQ(c[0].codepoint, U'a');
    EXPECT_EQ(c[1].codepoint, U'b');
    EXPECT_EQ(c[3].codepoint, U'd');
    EXPECT_FALSE(c[0].colored);
    // Index 2 is the last character inside the green span and index 3 the first one after it, so
    // both sides of the closing tag are checked.
    EXPECT_TRUE(c[2].colored);
    EXPECT_FALSE(c[3].colored);

    RecordingRenderer r;
    Draw(r);
    int green = 0, blue = 0, white = 0;
    QuadsOfColour(r, {0, 1, 0, 0.5f}, &green);  // the label's alpha applies to its spans
    // The tag's alpha 0x80 is 128 of 255, and the label's 0.5 halves it to about 0.251.
    QuadsOfColour(r, {0, 0, 1, 0.5f * 128 / 255.0f}, &blue);
    QuadsOfColour(r, {1, 1, 1, 0.5f}, &white);
    EXPECT_EQ(green, 2);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(white, 2);
}

TEST_F(RichTextTest, MaxVisibleCharactersHidesTheRestWithoutMovingAnything) {
    RichText& t = Label("ABCD EFGH <sprite=0>");
    ASSERT_EQ(t.characterCount(), 11);
    Vec2 lastBefore = t.textInfo().characters.back().bottomLeft;
    struct Case {
        int visible;
        int quads;  // spaces draw nothing; the sprite draws one
    };
    // The spaces are characters 5 and 10. Five visible characters therefore still give 4 quads,
    // six give 5, and ten give the 8 letters without the sprite.
    for (Case c :
         {Case{RichText::kAllCharacters, 9}, Case{4, 4}, Case{5, 4}, Case{6, 5}, Case{10, 8}, Case{0, 0}}) {
        t.maxVisibleCharacters = c.visible;
        RecordingRenderer r;
        Draw(r);
        EXPECT_EQ(r.Triangles(), c.quads * 2) << "visible " << c.visible;
    }
    // Hidden characters still take part in the layout, so a text revealed step by step does not
    // shift.
    EXPECT_EQ(t.textInfo().characters.back().bottomLeft, lastBefore);
}

TEST_F(RichTextTest, WordWrapBreaksAtSpacesAndKeepsLongWordsWhole) {
    RichText& probe = Label("alpha beta");
    // The wrap width is measured from the real font rather than written down, so the test does not
    // depend on exact glyph widths.
    float twoWords = probe.preferredWidth();
    engine->DestroyObjectNow(probe.gameObject());

    // Five units of slack let the first two words fit on a line, while the third has to wrap.
    RichText& t = Label("alpha beta gamma", {twoWords + 5, 400});
    const TextInfo& info = t.textInfo();
    ASSERT_EQ(info.lines.size(), 2u);
    EXPECT_EQ(info.characters[static_cast<size_t>(info.lines[1].firstCharacter)].codepoint, U'g');
    // Five letters, a space, four letters and a space come first, so index 11 is the g. Its line
    // lies lower, which is a smaller y here.
    EXPECT_NEAR(info.characters[11].origin.x, info.characters[0].origin.x, 1e-3f) << "gamma starts the line";
    EXPECT_LT(info.characters[11].origin.y, info.characters[0].origin.y);
    EXPECT_LE(info.width, twoWords + 5);

    // A plain field with no setter: the next read of textInfo has to notice the change and lay the
    // text out again.
    t.wordWrap = false;
    EXPECT_EQ(t.textInfo().lines.size(), 1u);
    t.wordWrap = true;
    t.SetText("first\nsecond");
    EXPECT_EQ(t.textInfo().lines.size(), 2u);
    // Five letters, the line break and six letters.
    EXPECT_EQ(t.characterCount(), 12) << "a line break is a character";
}

TEST_F(RichTextTest, ChineseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    // Room for five characters of 40 units, with 1 spare for rounding.
    RichText& t = Label("多年的干旱让大地化为尘土，随后死者纷纷复活。", {40 * 5 + 1, 600}, 40);
    const TextInfo& info = t.textInfo();
    // There are 22 characters, and a line holds at most five plus one pushed-on mark, so at least
    // 22 / 6 rounded up = 4 lines are needed.
    ASSERT_GE(info.lines.size(), 4u);
    for (const TextInfo::Line& line : info.lines) {
        char32_t first = info.characters[static_cast<size_t>(line.firstCharacter)].codepoint;
        EXPECT_NE(first, U'，');
        EXPECT_NE(first, U'。');
        EXPECT_LE(line.width, 40 * 5 + 1 + 40) << "a line holds at most one pushed-on mark";
    }
}

TEST_F(RichTextTest, AlignmentPlacesLinesInTheRectangle) {
    RichText& t = Label("Garage", {800, 200});
    engine::Rect r = t.rectTransform().rect();
    t.alignX = TextAlignX::Left;
    t.alignY = TextAlignY::Top;
    // Fetched again after each change of alignment, because the layout belongs to the settings at
    // the time of the call.
    const TextInfo* info = &t.textInfo();
    EXPECT_NEAR(info->characters.front().origin.x, r.xMin(), 1e-3f);
    EXPECT_NEAR(info->characters.front().topRight.y, r.yMax(), 1e-3f);

    t.alignX = TextAlignX::Center;
    t.alignY = TextAlignY::Middle;
    info = &t.textInfo();
    float left = info->characters.front().origin.x, right = left + info->lines[0].width;
    EXPECT_NEAR((left + right) / 2, r.center().x, 1e-3f);
    // The middle of the character's box is compared, not of its ink, so the letter's shape does
    // not matter.
    EXPECT_NEAR((info->characters.front().bottomLeft.y + info->characters.front().topRight.y) / 2,
                r.center().y, 1e-3f);

    t.alignX = TextAlignX::Right;
    t.alignY = TextAlignY::Bottom;
    info = &t.textInfo();
    const TextInfo::Character& last = info->characters.back();
    // The line ends at the last character's advance, which may lie beyond the visible edge of the
    // letter.
    EXPECT_NEAR(last.origin.x + last.advance, r.xMax(), 1e-3f);
    EXPECT_NEAR(last.bottomLeft.y, r.yMin(), 1e-3f);
}

TEST_F(RichTextTest, AutoSizeTakesTheLargestSizeThatFits) {
    RichText& t = Label("Congratulations! You reached the last camp.", {500, 120});
    t.autoSize = true;
    t.fontSizeMin = 10;
    t.fontSizeMax = 80;
    float size = t.resolvedFontSize();
    EXPECT_LT(size, 80.0f);
    EXPECT_GE(size, 10.0f);
    const TextInfo& info = t.textInfo();
    EXPECT_LE(info.width, 500.0f);
    EXPECT_LE(info.height, 120.0f);
    // One point larger no longer fits.
    t.autoSize = false;
    // With automatic sizing off, the size set here is used as it is, which shows that the size
    // found before was the limit.
    t.SetFontSize(size + 1);
    const TextInfo& bigger = t.textInfo();
    EXPECT_TRUE(bigger.width > 500.0f || bigger.height > 120.0f);

    t.autoSize = true;
    t.SetText("Map");
    // A short text would fit at a larger size too, so the maximum caps it.
    EXPECT_EQ(t.resolvedFontSize(), 80.0f);
    // One long word without spaces, far too wide for the rectangle even at the minimum size.
    t.SetText(std::string(400, 'W'));
    EXPECT_EQ(t.resolvedFontSize(), 10.0f) << "nothing fits: the smallest size";
}

TEST_F(RichTextTest, UnknownTagsShowAsTypedAndBrokenTextShowsAReplacement) {
    // The tag is not known, so its three characters are kept and counted together with the x.
    EXPECT_EQ(Label("<b>x").characterCount(), 4);
    // The byte ff never occurs in UTF-8, and e4 bd is a three-byte character cut short, which
    // gives one replacement rather than two. The literal is split because a hex escape would
    // otherwise swallow the following a.
    auto parsed = RichTextMarkup::Parse(
        "\xff"
        "a"
        "\xe4\xbd");
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].codepoint, 0xFFFDu);
    EXPECT_EQ(parsed[1].codepoint, U'a');
    EXPECT_EQ(parsed[2].codepoint, 0xFFFDu);
    // The bad tag stays as 11 characters and the x makes 12.
    EXPECT_EQ(RichTextMarkup::Parse("<color=#12>x</color>").size(), 12u)
        << "a bad colour is no tag; the closing tag still goes";
    // Angle brackets in ordinary text stay as they are: all nine characters, spaces included.
    EXPECT_EQ(RichTextMarkup::Parse("a < b > c").size(), 9u);
    // A closing tag without an opening one is still a tag.
    EXPECT_EQ(RichTextMarkup::Parse("</color>ok").size(), 2u);
    EXPECT_EQ(RichTextMarkup::Parse("<sprite=3>").front().sprite, 3);
}

TEST_F(RichTextTest, TheFaceFollowsTheLanguage) {
    GlyphAtlas& atlas = engine->Module<GlyphAtlas>();
    // 骨 is drawn differently in the Simplified and the Traditional face.
    const GlyphAtlas::Glyph& sc = atlas.Get(FontFace::SimplifiedChinese, false, 64, U'骨');
    // The first glyph's reference is still used after this call, so adding a glyph must not move
    // the ones already stored.
    const GlyphAtlas::Glyph& tc = atlas.Get(FontFace::TraditionalChinese, false, 64, U'骨');
    ASSERT_FALSE(sc.empty);
    ASSERT_FALSE(tc.empty);
    // Copies a glyph's pixels out of its atlas page row by row, so that two glyphs can be compared
    // wherever they were placed.
    auto pixels = [&](const GlyphAtlas::Glyph& g) {
        std::vector<uint32_t> out;
        const auto& page = atlas.PagePixels(g.page);
        // Turns the uv back into a pixel position; adding 0.5 rounds to the nearest pixel instead
        // of cutting off.
        int x0 = static_cast<int>(g.uvTopLeft.x * GlyphAtlas::kPageSize + 0.5f);
        int y0 = static_cast<int>(g.uvTopLeft.y * GlyphAtlas::kPageSize + 0.5f);
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x)
                out.push_back(page[static_cast<size_t>((y0 + y) * GlyphAtlas::kPageSize + x0 + x)]);
        }
        return out;
    };
    EXPECT_NE(pixels(sc), pixels(tc));

    RichText& t = Label("骨");
    // Set after the label was created, so an existing label has to pick up the new face when it is
    // next drawn.
    RichText::SetFontFace(FontFace::TraditionalChinese);
    RecordingRenderer r;
    Draw(r);
    // Asking the atlas for a glyph it already holds leaves the count alone. An unchanged count
    // after the request at the label's size of 40 shows that drawing had added that glyph.
    int before = atlas.GlyphCount();
    atlas.Get(FontFace::TraditionalChinese, false, 40, U'骨');
    EXPECT_EQ(atlas.GlyphCount(), before) << "the label drew the Traditional glyph";
    t.faceOverride = FontFace::SimplifiedChinese;
    Draw(r);
    atlas.Get(FontFace::SimplifiedChinese, false, 40, U'骨');
    EXPECT_EQ(atlas.GlyphCount(), before + 1);
}

TEST_F(RichTextTest, GlyphsAreRasterisedOnceAndThePageUploadedOnce) {
    Label("Distance 1 234 m <sprite=0>");
    RecordingRenderer r;
    Draw(r);
    GlyphAtlas& atlas = engine->Module<GlyphAtlas>();
    int glyphs = atlas.GlyphCount();
    // The recorder's next texture id moves on when a texture is created, so an equal value after
    // two more draws means none was.
    engine::TextureId nextTexture = r.next;
    Draw(r);
    Draw(r);
    EXPECT_EQ(atlas.GlyphCount(), glyphs);
    EXPECT_EQ(r.next, nextTexture) << "no new texture for a steady text";
    EXPECT_EQ(r.calls.size(), 1u) << "text and coin share one page: one draw call";
}

}  // namespace
