// VectorArtReader: a good file in full, and bad files reported with file and field.
#include <gtest/gtest.h>

#include "engine/render/VectorArtReader.h"

namespace {
using engine::VectorArt;
using engine::VectorArtReader;

// Feeds JSON text straight to the reader and checks either the resulting art or the error it
// throws. One test reads a file with every shape kind and looks at parsed values and defaults, a
// second uses an image in place of shapes, and the last runs a table of faulty texts. Each faulty
// text is paired with the path of the field that the error must name, so changing the reader's
// field names or the order of its checks can break that table.
TEST(VectorArtReaderTest, ReadsEveryShapeKindAndDefaults) {
    const char* text = R"({
      "size": [2, 1],
      "viewBox": [-10, 0, 20, 10],
      "wrap": "x",
      "shapes": [
        {"type": "polygon", "points": [[0,0],[1,0],[0,1]], "fill": "#ff000080", "fillRule": "evenodd"},
        {"type": "path", "points": [[0,0],[5,5]], "stroke": {"color": "#00ff00", "width": 2,
            "cap": "round", "join": "miter"}},
        {"type": "circle", "center": [1, 2], "radius": 3, "fill": "#0000ff", "opacity": 0.25},
        {"type": "ellipse", "center": [0, 0], "radii": [4, 2], "rotation": 30, "fill": "none",
            "stroke": {"color": "#000000", "width": 1}},
        {"type": "rect", "min": [0, 0], "size": [4, 2], "radius": 1,
         "fill": {"gradient": "linear", "from": [0, 0], "to": [0, 2], "stops": [[0, "#000000"], [0.5,
             "#808080"], [1, "#ffffff"]]}}
      ]})";
    VectorArt art = VectorArtReader::ReadText(text, "art/t.json");
    EXPECT_EQ(art.size, engine::Vec2(2, 1));
    // Neither the pivot nor the pixels per unit appear in the text, so these two are the defaults.
    EXPECT_EQ(art.pivot, engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(art.pixelsPerUnit, 100.0f);
    EXPECT_EQ(art.viewBox, engine::Rect(-10, 0, 20, 10));
    EXPECT_TRUE(art.wrapX);
    EXPECT_FALSE(art.wrapY);
    ASSERT_EQ(art.shapes.size(), 5u);
    using Kind = VectorArt::Shape::Kind;
    EXPECT_EQ(art.shapes[0].kind, Kind::Polygon);
    EXPECT_TRUE(art.shapes[0].evenOdd);
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(art.shapes[0].fill.color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(art.shapes[1].kind, Kind::Path);
    // A path stays open, although a polygon is given by the same kind of point list.
    EXPECT_FALSE(art.shapes[1].closed);
    EXPECT_TRUE(art.shapes[1].stroke.roundCaps);
    EXPECT_FALSE(art.shapes[1].stroke.roundJoins);
    // A circle is kept as an ellipse with two equal radii.
    EXPECT_EQ(art.shapes[2].radii, engine::Vec2(3, 3));
    EXPECT_FLOAT_EQ(art.shapes[2].opacity, 0.25f);
    // The fill \"none\" is accepted here because the shape still has a stroke to show.
    EXPECT_FALSE(art.shapes[3].fill.IsVisible());
    EXPECT_FLOAT_EQ(art.shapes[3].rotation, 30.0f);
    EXPECT_EQ(art.shapes[4].kind, Kind::RoundedRect);
    ASSERT_EQ(art.shapes[4].fill.stops.size(), 3u);
    // A quarter of the way: halfway between the stops at 0 (black) and 0.5 (#808080).
    EXPECT_NEAR(art.shapes[4].fill.At({0, 0.5f}).r, 0.5f * 128 / 255.0f, 1e-4f);
}

TEST(VectorArtReaderTest, ImageInsteadOfShapes) {
    VectorArt art =
        VectorArtReader::ReadText(R"({"size": [3, 2], "pivot": [0, 0], "image": "sky.png"})", "art/sky.json");
    // The name is kept as written; the folder of the art file is not put in front of it.
    EXPECT_EQ(art.image, "sky.png");
    EXPECT_TRUE(art.shapes.empty());
    EXPECT_EQ(art.pivot, engine::Vec2(0, 0));
}

TEST(VectorArtReaderTest, BadFilesNameFileAndField) {
    // The field is a full path with indices counted from zero, such as shapes[0].points[2][1], or
    // (file) when the text is not complete JSON.
    struct Case {
        const char* text;
        const char* field;
    };
    // Some entries hold two faults, and then the order of checks matters: an unknown key or a bad
    // wrap must be reported before the empty shape list.
    const Case cases[] = {
        {R"({"shapes": [{"type": "circle", "center": [0, 0], "radius": 1, "fill": "#ffffff"}]})", "size"},
        {R"({"size": [1, 0], "shapes": []})", "size"},
        {R"({"size": [1, 1], "shapes": []})", "shapes"},
        {R"({"size": [1, 1]})", "shapes"},
        {R"({"size": [1, 1], "colour": 3, "shapes": []})", "colour"},
        {R"({"size": [1, 1], "shapes": [{"type": "circle", "center": [0, 0], "radius": -1,
            "fill": "#ffffff"}]})",
         "shapes[0].radius"},
        {R"({"size": [1, 1], "shapes": [{"type": "circle", "center": [0, 0], "radius": 1, "fill": "#ffffff"},
                                         {"type": "circle", "center": [0, 0], "radius": 1,
                                             "fill": "#ff00zz"}]})",
         "shapes[1].fill"},
        {R"({"size": [1, 1], "shapes": [{"type": "star", "points": []}]})", "shapes[0].type"},
        {R"({"size": [1, 1], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]],
            "fill": "#ffffff"}]})",
         "shapes[0].points"},
        {R"({"size": [1, 1], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1], [2, "x"]],
            "fill": "#ffffff"}]})",
         "shapes[0].points[2][1]"},
        {R"({"size": [1, 1], "shapes": [{"type": "path", "points": [[0, 0], [1, 1]], "fill": "#ffffff"}]})",
         "shapes[0].fill"},
        {R"({"size": [1, 1], "shapes": [{"type": "path", "points": [[0, 0], [1, 1]]}]})", "shapes[0]"},
        {R"({"size": [1, 1], "shapes": [{"type": "path", "points": [[0, 0], [1, 1]],
            "stroke": {"color": "#000000", "width": 0}}]})",
         "shapes[0].stroke.width"},
        {R"({"size": [1, 1], "shapes": [{"type": "rect", "min": [0, 0], "size": [2, 2], "radius": 1.5,
            "fill": "#000000"}]})",
         "shapes[0].radius"},
        {R"({"size": [1, 1], "shapes": [{"type": "circle", "center": [0, 0], "radius": 1,
              "fill": {"gradient": "linear", "from": [0, 0], "to": [1, 0], "stops": [[0.5, "#000000"],
                  [0.2, "#ffffff"]]}}]})",
         "shapes[0].fill.stops[1][0]"},
        {R"({"size": [1, 1], "shapes": [{"type": "circle", "center": [0, 0], "radius": 1,
            "fill": "#000000", "opacity": 2}]})",
         "shapes[0].opacity"},
        {R"({"size": [1, 1], "wrap": "both", "shapes": []})", "wrap"},
        {R"({"size": [1, 1], "image": "../secret.png"})", "image"},
        {R"({"size": [1, 1], "image": "a.png", "shapes": []})", "image"},
        {R"({"size": [1, 1], )", "(file)"},
    };
    for (const Case& c : cases) {
        try {
            VectorArtReader::ReadText(c.text, "art/bad.json");
            // Reached only when the reader throws nothing, which means that it accepted a bad
            // file.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "art/bad.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix such as \"art/bad.json: size: \" and leaves the rest of the message
            // free.
            EXPECT_EQ(std::string(e.what()).rfind("art/bad.json: " + std::string(c.field) + ": ", 0), 0u)
                << e.what();
        }
    }
}

}  // namespace
