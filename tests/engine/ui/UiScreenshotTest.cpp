// Screens for looking at: every widget on one canvas, and the intro text in the four scripts the
// game ships, drawn by the software renderer into PNG files in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLine.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

namespace {

// Builds whole screens from widgets, draws them with an offscreen software renderer and writes PNG
// files for a person to look at, with a few loose checks on the pixels, text sizes and draw calls.
// SetUp attaches the renderer to the engine and lays down a plain background; the helpers then
// hang boxes, texts and buttons on it. A test runs a frame before it saves the picture, and InkIn
// reads the same renderer afterwards, so nothing may be drawn in between.
constexpr int kWidth = 1280, kHeight = 720;

class UiScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer = SdlRenderer2D::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        engine->SetRenderer(renderer.get());
        engine->Module<FrameRenderer>();
        // Replaces the 1920 × 1080 set by the base fixture, so that the layout matches the size of
        // the render target.
        SetScreen(kWidth, kHeight);
        // Anchors at opposite corners with a zero size delta stretch the rectangle over the whole
        // canvas. It is created first so that later widgets are drawn over it.
        RectTransform& bg = Rect("background", {}, {}, nullptr, {0, 0}, {1, 1});
        With<Image>(bg).SetColor(Color::FromHex(0x1E232B));
    }
    void TearDown() override {
        // The engine lets go of the renderer first, and the renderer is destroyed last, so it
        // outlives everything the base fixture tears down.
        engine->SetRenderer(nullptr);
        UiTest::TearDown();
        renderer.reset();
    }

    // Returns the text so that callers can set alignment, effect or face on it. With anchors {0,
    // 0} and {1, 1} and an empty size it fills its parent.
    RichText& Text(const std::string& text, Vec2 size, Vec2 pos, float pt, Transform* parent = nullptr,
                   Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}) {
        RichText& t = With<RichText>(Rect("text", size, pos, parent, anchorMin, anchorMax));
        t.SetText(text);
        t.SetFontSize(pt);
        return t;
    }
    Image& Box(Vec2 size, Vec2 pos, Color c, Transform* parent = nullptr) {
        Image& i = With<Image>(Rect("box", size, pos, parent));
        i.SetColor(c);
        return i;
    }
    // The position stays at zero because the parent's layout group places the button. The label is
    // a child stretched over the whole button and centred in it.
    Button& LabelledButton(const std::string& label, Transform* parent, Color c) {
        RectTransform& rt = Rect(label, {300, 110}, {}, parent);
        With<Image>(rt).SetColor(c);
        Button& b = With<Button>(rt);
        RichText& t = Text(label, {}, {}, 44, &rt.transform(), {0, 0}, {1, 1});
        t.alignX = TextAlignX::Center;
        t.alignY = TextAlignY::Middle;
        t.bold = true;
        return b;
    }
    // Pixels that differ from the background inside a screen rectangle.
    int InkIn(const engine::Rect& r) {
        std::vector<uint32_t> px;
        EXPECT_TRUE(renderer->ReadPixels(px));
        uint32_t bg = PixelFormat::Pack(Color::FromHex(0x1E232B));
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height) && y < kHeight; ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width) && x < kWidth; ++x) {
                if (px[static_cast<size_t>(y * kWidth + x)] != bg) ++ink;
            }
        }
        return ink;
    }
    std::string Shot(const std::string& name) {
        return (std::filesystem::temp_directory_path() / name).string();
    }

    std::unique_ptr<SdlRenderer2D> renderer;
};

TEST_F(UiScreenshotTest, EveryWidgetOnOneCanvas) {
    Text("Interface check: <color=#FFC040>widgets</color> at 1280 × 720", {1800, 90}, {0, -70}, 56, nullptr,
         {0.5f, 1}, {0.5f, 1})
        .bold = true;

    // Buttons: normal, held (pressed look), not interactable.
    RectTransform& row = Rect("buttons", {1000, 130}, {-420, 300});
    auto& rowLayout = With<HorizontalLayoutGroup>(row);
    // Three buttons of 300 and two gaps of 30 take 960 of the row's 1000 units.
    rowLayout.spacing = 30;
    rowLayout.childAlignment = LayoutGroup::Alignment::MiddleLeft;
    LabelledButton("Play", &row.transform(), Color::FromHex(0x3FA34D));
    Button& held = LabelledButton("Map", &row.transform(), Color::FromHex(0x3FA34D));
    LabelledButton("Garage", &row.transform(), Color::FromHex(0x3FA34D)).SetInteractable(false);

    // Filled bars over their tracks, and the coin picture with its aspect kept.
    for (int i = 0; i < 2; ++i) {
        // The first bar is at y = 140 with a quarter filled, the second at y = 60 with 0.7 filled.
        float y = 140 - i * 80.0f, fill = i == 0 ? 0.25f : 0.7f;
        // The track has the same rectangle as the bar and is created before it, so it shows only
        // where the bar is not filled.
        Box({600, 40}, {-620, y}, Color::FromHex(0x444B57));
        Image& bar = Box({600, 40}, {-620, y}, Color::FromHex(0xE0A030));
        bar.type = Image::Type::Filled;
        bar.SetFillAmount(fill);
        Text(i == 0 ? "fill 0.25" : "fill 0.70", {220, 50}, {-180, y}, 32);
    }
    Image& coin = With<Image>(Rect("coin", {160, 80}, {-20, 100}));
    coin.SetSprite(SpriteLibrary::Current().Get("coin"));
    coin.preserveAspect = true;

    // A column of labels on a panel that fits its content.
    RectTransform& column = Rect("column", {420, 10}, {620, 250});
    With<Image>(column).SetColor(Color::FromHex(0x2E3642));
    auto& columnLayout = With<VerticalLayoutGroup>(column);
    columnLayout.padding = {20, 20, 16, 16};
    columnLayout.spacing = 10;
    // The group sets the size of the labels, so the {1, 1} given to them below is only a
    // placeholder, as is the column's height of 10, which the fitter replaces.
    columnLayout.controlChildWidth = true;
    columnLayout.controlChildHeight = true;
    columnLayout.childForceExpandWidth = true;
    With<ContentSizeFitter>(column).verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (const char* word : {"Settings", "Настройки", "设置", "設定"}) {
        RichText& t = Text(word, {1, 1}, {}, 40, &column.transform());
        // The word is a C string, so it is wrapped to compare the characters and not the pointers.
        if (std::string(word) == "設定") t.faceOverride = FontFace::TraditionalChinese;
    }

    // Rich text with coin icons, colour spans, a shadow and an outline, on a lighter strip.
    Box({1800, 90}, {0, -60}, Color::FromHex(0x56606E));
    RichText& coins =
        Text("Coins: 12 345 <sprite=0>   <color=#50FF60>+250</color> <color=#FF6060>-40</color>", {900, 70},
             {-400, -60}, 48);
    coins.effect = RichText::Effect::Shadow;
    RichText& outlined = Text("Outlined 1 500 <sprite=0>", {700, 70}, {450, -60}, 48);
    outlined.effect = RichText::Effect::Outline;
    outlined.SetColor(Color::FromHex(0xFFE070));
    outlined.effectColor = Color::FromHex(0x802010);
    outlined.effectDistance = 3;
    coins.effectDistance = 3;

    // A faded panel (canvas group alpha 0.5).
    RectTransform& faded = Rect("faded", {420, 90}, {620, 40});
    With<CanvasGroup>(faded).SetAlpha(0.5f);
    With<Image>(faded).SetColor(Color::FromHex(0x8050C0));
    // The text is a child of the faded panel, so the group's alpha applies to it as well as to the
    // panel's image.
    RichText& fadedText = Text("group alpha 0.5", {}, {}, 36, &faded.transform(), {0, 0}, {1, 1});
    fadedText.alignX = TextAlignX::Center;
    fadedText.alignY = TextAlignY::Middle;

    // A masked scroll view over eight cards, scrolled a little way.
    RectTransform& view = Rect("view", {1100, 220}, {-300, -250});
    With<Image>(view).SetColor(Color::FromHex(0x14171C));
    With<RectMask>(view);
    auto& scroll = With<ScrollView>(view);
    RectTransform& strip = Rect("strip", {10, 220}, {}, &view.transform(), {0, 0.5f}, {0, 0.5f});
    // Pinned by its left edge, the strip grows to the right when the fitter widens it from 10, and
    // its start stays at the start of the view.
    strip.SetPivot({0, 0.5f});
    auto& stripLayout = With<HorizontalLayoutGroup>(strip);
    stripLayout.spacing = 20;
    stripLayout.padding = {20, 20, 20, 20};
    // Card heights come from the group: 220 less 20 of padding above and below gives 180. The
    // widths stay at 260.
    stripLayout.controlChildHeight = true;
    stripLayout.childForceExpandHeight = true;
    With<ContentSizeFitter>(strip).horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 8; ++i) {
        RectTransform& card = Rect("card", {260, 1}, {}, &strip.transform());
        With<Image>(card).SetColor(Color::FromHex(i % 2 ? 0x5A6B80 : 0x6B8060));
        Text("Level " + std::to_string(i + 1), {}, {}, 40, &card.transform(), {0, 0}, {1, 1}).alignY =
            TextAlignY::Middle;
    }
    scroll.content = &strip;
    // The strip must have its full width before it is scrolled; at 10 units it is narrower than
    // the view and would rest at the start. Eight cards of 260, seven gaps of 20 and 40 of padding
    // make 2260, so 1160 are hidden and 0.3 moves the strip by 348.
    canvas->UpdateLayout();
    scroll.SetHorizontalNormalizedPosition(0.3f);

    // A road through checkpoints.
    UiLine& road = With<UiLine>(Rect("road", {600, 300}, {600, -300}));
    road.thickness = 16;
    road.SetColor(Color::FromHex(0xD8B070));
    // The last corner turns back at about 35 degrees, so the picture also shows how a sharp join
    // looks.
    road.SetPoints({{-280, -100}, {-170, 40}, {-60, -30}, {60, 90}, {170, 0}, {280, 120}, {250, -120}});

    // Hold the middle button so it shows its pressed look.
    canvas->UpdateLayout();
    Vec2 at = ScreenCentre(*held.gameObject().GetComponent<RectTransform>());
    // No release follows, so the button is still held when the next frame is drawn and saved.
    Feed({MouseButton(true, at.x, at.y)});
    ASSERT_TRUE(held.IsHeld());
    Frames(1);

    const std::string path = Shot("dfr_ui_widgets.png");
    ASSERT_TRUE(Screenshot::WritePng(*renderer, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(InkIn(coins.rectTransform().ScreenRect()), 500);
    EXPECT_GT(InkIn(road.rectTransform().ScreenRect()), 2000);
    // Everything but the coin picture (its own sprite page) shares the glyph page; the coin and
    // the scroll view's clip split the run: before the coin, the coin, up to the view, inside it,
    // after it. The calls the canvas issued are all the frame drew.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, Canvases().LastDrawCalls());
    // The count depends on the order of the widgets too: one with another texture, put in the
    // middle of a run, would split it.
    EXPECT_EQ(Canvases().LastDrawCalls(), 5);
}

// Returns the text of the INTRO entry in one language, or an empty string when the file does not
// load or the entry or language is absent; pugixml gives empty nodes for missing children. The
// result is copied into a string before the document that owns the characters goes away.
std::string IntroText(const char* language) {
    pugi::xml_document doc;
    std::string file = std::string(DFR_SOURCE_DIR) + "/content/localized_texts/text.xml";
    if (!doc.load_file(file.c_str())) return {};
    for (pugi::xml_node s : doc.child("stringresources").child("strings").children("string")) {
        if (std::string(s.attribute("id").value()) == "INTRO") return s.child(language).text().get();
    }
    return {};
}

TEST_F(UiScreenshotTest, TheIntroInEnglishRussianAndBothChineseScripts) {
    struct Panel {
        const char* language;
        const char* header;
        // When empty, the text keeps its default choice of face.
        std::optional<FontFace> face;
        Vec2 position;
    };
    const Panel panels[] = {{"en", "English", std::nullopt, {-470, 250}},
                            {"ru", "Русский", std::nullopt, {470, 250}},
                            {"chn", "简体中文", FontFace::SimplifiedChinese, {-470, -270}},
                            {"chns", "繁體中文", FontFace::TraditionalChinese, {470, -270}}};
    std::vector<RichText*> bodies;
    for (const Panel& p : panels) {
        std::string intro = IntroText(p.language);
        ASSERT_FALSE(intro.empty()) << p.language;
        Box({900, 500}, p.position, Color::FromHex(0x2A313C));
        // The panel reaches 250 up and down from its centre. The header takes 170 to 230 and the
        // body -230 to 150, so they do not overlap.
        RichText& header = Text(std::string("<color=#FFC040>") + p.header + "</color>", {860, 60},
                                p.position + Vec2{0, 200}, 44);
        header.faceOverride = p.face;
        header.bold = true;
        RichText& body = Text(intro, {860, 380}, p.position + Vec2{0, -40}, 34);
        body.faceOverride = p.face;
        // The size may settle between 20 and 40 so that intros of different lengths fit the same
        // box.
        body.autoSize = true;
        body.fontSizeMin = 20;
        body.fontSizeMax = 40;
        // The scene owns the texts, so the pointers stay valid until the fixture is torn down.
        bodies.push_back(&body);
    }
    Frames(1);
    const std::string path = Shot("dfr_ui_texts.png");
    ASSERT_TRUE(Screenshot::WritePng(*renderer, path));
    for (RichText* body : bodies) {
        const TextInfo& info = body->textInfo();
        // 380 is the height given to the body, so a taller text would have run out of its box.
        EXPECT_LE(info.height, 380.0f);
        EXPECT_GT(info.lines.size(), 2u);
        EXPECT_GT(InkIn(body->rectTransform().ScreenRect()), 3000);
    }
}

}  // namespace
