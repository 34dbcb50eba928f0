// Reading figure files: a good file gives the parts it lists; a bad one names the file and the item.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/FigureFixture.h"
#include "engine/anim/FigureReader.h"

namespace {
using engine::ContentError;
using engine::FigureReader;
using nlohmann::json;

// Parents are held as indices into the bone list: the arm's parent is 1, the entry before it.
// Skins keep their file order too, with "Default" at 0, which the picture-sharing test at the end
// of this group relies on when it resolves an attachment for skin 0.
TEST(FigureReaderTest, ReadsBonesSlotsSkinsAndAnimationsInFileOrder) {
    auto d = anim_test::StickFigure();
    // The size checks are ASSERTs because the lines after them index into the lists; going on with
    // a shorter list would read out of bounds.
    ASSERT_EQ(d->bones.size(), 3u);
    EXPECT_EQ(d->bones[2].name, "arm");
    EXPECT_EQ(d->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(d->bones[1].setup.rotation, 90.0f);
    ASSERT_EQ(d->skins.size(), 3u);
    EXPECT_EQ(d->skins[0].name, "Default");
    EXPECT_EQ(d->skins[2].name, "Hat");
    const engine::Animation* walk = d->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->duration, 1.0f);
    ASSERT_EQ(walk->events.size(), 2u);
    EXPECT_EQ(walk->events[1].name, "nohahore");
    EXPECT_FLOAT_EQ(d->FindAnimation("lower")->duration, 1.0f);  // given, longer than its keys
    EXPECT_EQ(d->slots[1].color, engine::Color::FromHex(0x808080));
}

// A field name may hold any character, a NUL byte too (found by fuzzing): the error of an attachment's
// art names it like any other instead of the reader failing on its own message.
TEST(FigureReaderTest, AnArtFieldWithANulByteInItsNameIsNamedLikeAnyOther) {
    const std::string text =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"arm","bone":"root"}],)"
        R"("attachments":{"arm":{"arm":{"art":{"si\u0000ze":1}}}}})";
    // FAIL leaves the test at once if nothing is thrown. An exception of another type is not
    // caught here and gtest reports it as a failure of its own.
    try {
        FigureReader::ReadText(text, "figures/nul.json", "nul");
        FAIL() << "accepted an unknown art field";
    } catch (const ContentError& e) {
        // The NUL is added as a single char: written inside one literal, the conversion to
        // std::string would stop at it and drop the "ze".
        EXPECT_EQ(e.field(), std::string("attachments.arm.arm.art.si") + '\0' + "ze");
        // what() is a C string, so the copy made from it ends at the first NUL. Just the part of
        // the path before that byte can be looked for here; the full name is compared through
        // field() above.
        EXPECT_NE(std::string(e.what()).find("figures/nul.json: attachments.arm.arm.art.si"), std::string::npos);
    }
}

// Each case breaks one item of the stick figure and expects the message to name it.
struct BadFigure {
    // Shown when the reader accepts the spoilt figure; the generated test names carry just the
    // case's index.
    const char* what;
    // Edits the parsed figure in place, before the reader sees it.
    std::function<void(json&)> spoil;
    // The exact path the reader must report, with list entries by index and map entries by name,
    // as in "bones[1].parent".
    const char* item;
};

class FigureReaderErrorTest : public ::testing::TestWithParam<BadFigure> {};

// Parses the stick figure afresh for each case, so one case's damage can't reach another, then
// compares the error's file and field exactly. The message must also hold the two joined, for
// example "figures/broken.json: bones[1].parent".
TEST_P(FigureReaderErrorTest, NamesFileAndItem) {
    json j = json::parse(anim_test::kStickFigure);
    GetParam().spoil(j);
    try {
        FigureReader::Read(j, "figures/broken.json", "broken");
        FAIL() << "accepted: " << GetParam().what;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "figures/broken.json");
        EXPECT_EQ(e.field(), GetParam().item) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::string("figures/broken.json: ") + GetParam().item),
                  std::string::npos);
    }
}

// Each case should spoil one thing only, since the reader reports a single item and a second fault
// could be the one it names. Tests are called Case0, Case1 and so on by position, so a case put in
// the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureReaderErrorTest,
    ::testing::Values(
        BadFigure{"unknown top item", [](json& j) { j["bone"] = json::array(); }, "bone"},
        BadFigure{"no bones", [](json& j) { j.erase("bones"); }, "bones"},
        BadFigure{"parent listed later", [](json& j) { j["bones"][1]["parent"] = "arm"; }, "bones[1].parent"},
        BadFigure{"second root", [](json& j) { j["bones"][2].erase("parent"); }, "bones[2].parent"},
        BadFigure{"twice the same bone", [](json& j) { j["bones"][2]["name"] = "body"; }, "bones[2].name"},
        BadFigure{"negative length", [](json& j) { j["bones"][1]["length"] = -1; }, "bones[1].length"},
        BadFigure{"slot on no bone", [](json& j) { j["slots"][0]["bone"] = "leg"; }, "slots[0].bone"},
        BadFigure{"setup attachment nowhere", [](json& j) { j["slots"][1]["attachment"] = "claw"; },
                  "slots[1].attachment"},
        BadFigure{"attachment of no slot", [](json& j) { j["attachments"]["tail"] = json::object(); },
                  "attachments.tail"},
        BadFigure{"attachment with no picture", [](json& j) { j["attachments"]["arm"]["arm"].erase("art"); },
                  "attachments.arm.arm"},
        BadFigure{"bad shape inside the art",
                  [](json& j) { j["attachments"]["arm"]["arm"]["art"]["shapes"][0]["fill"] = "green"; },
                  "attachments.arm.arm.art.shapes[0].fill"},
        BadFigure{"skin without name", [](json& j) { j["skins"][1].erase("name"); }, "skins[1].name"},
        BadFigure{"skin twice", [](json& j) { j["skins"][2]["name"] = "Red"; }, "skins[2].name"},
        BadFigure{"recolour to no colour", [](json& j) { j["skins"][1]["recolor"]["#40a040"] = "red"; },
                  "skins[1].recolor.#40a040"},
        BadFigure{"animation of no bone",
                  [](json& j) {
                      // Copies the arm's good keys, so the unknown bone name "leg" is the only
                      // thing wrong.
                      j["animations"]["walk"]["bones"]["leg"] = j["animations"]["walk"]["bones"]["arm"];
                  },
                  "animations.walk.bones.leg"},
        BadFigure{"keys out of order",
                  [](json& j) { j["animations"]["walk"]["bones"]["arm"]["rotate"][1]["time"] = -0.5; },
                  "animations.walk.bones.arm.rotate[1].time"},
        BadFigure{"key going back in time",
                  [](json& j) {
                      // Both times are valid by themselves; only their order is wrong, 0.5 after
                      // 0.8. The error belongs to the later entry, rotate[1], unlike the case
                      // above, where the time is also negative.
                      j["animations"]["walk"]["bones"]["arm"]["rotate"][0]["time"] = 0.8;
                      j["animations"]["walk"]["bones"]["arm"]["rotate"][1]["time"] = 0.5;
                  },
                  "animations.walk.bones.arm.rotate[1].time"},
        BadFigure{"unknown curve",
                  [](json& j) { j["animations"]["step"]["bones"]["arm"]["rotate"][0]["curve"] = "smooth"; },
                  "animations.step.bones.arm.rotate[0].curve"},
        BadFigure{"bezier outside 0–1",
                  [](json& j) {
                      // Of the four numbers only the first lies outside 0–1, hence curve[0] in the
                      // expected path.
                      j["animations"]["walk"]["bones"]["arm"]["rotate"][0]["curve"] = {1.5, 0, 0.5, 1};
                  },
                  "animations.walk.bones.arm.rotate[0].curve[0]"},
        BadFigure{"event without name", [](json& j) { j["animations"]["walk"]["events"][1].erase("name"); },
                  "animations.walk.events[1].name"},
        BadFigure{"duration shorter than keys", [](json& j) { j["animations"]["walk"]["duration"] = 0.5; },
                  "animations.walk.duration"},
        BadFigure{
            "attachment key of no attachment",
            [](json& j) {
                // The outermost braces make a list and the next ones an object, so this is a list
                // of one key. That is why the expected path has attachment[0].
                j["animations"]["walk"]["slots"]["arm"]["attachment"] = {{{"time", 0}, {"name", "claw"}}};
            },
            "animations.walk.slots.arm.attachment[0].name"},
        BadFigure{"mix of no animation",
                  [](json& j) {
                      // "walk" exists and "fly" does not, so the error must name the pair's "to"
                      // and not its "from".
                      j["mix"] = {{"pairs", {{{"from", "walk"}, {"to", "fly"}, {"duration", 0.2}}}}};
                  },
                  "mix.pairs[0].to"},
        BadFigure{"ragdoll layer out of range",
                  [](json& j) {
                      // The other ragdoll cases use layer 17, so that their layer is not what gets
                      // refused.
                      j["ragdoll"] = {{"layer", 40}, {"root", "body"}, {"bones", {{"body", json::object()}}}};
                  },
                  "ragdoll.layer"},
        BadFigure{"ragdoll piece above its root",
                  [](json& j) {
                      // The body is the arm's parent, so with the arm as ragdoll root it lies
                      // above the root and can't be a piece.
                      j["ragdoll"] = {{"layer", 17},
                                      {"root", "arm"},
                                      {"bones", {{"arm", json::object()}, {"body", json::object()}}}};
                  },
                  "ragdoll.bones.body"},
        BadFigure{"ragdoll limits reversed",
                  [](json& j) {
                      // Limits are a pair with the lower angle first; 30 before -30 leaves no
                      // range between them.
                      j["ragdoll"] = {
                          {"layer", 17}, {"root", "body"}, {"bones", {{"body", {{"limits", {30, -30}}}}}}};
                  },
                  "ragdoll.bones.body.limits"}),
    [](const ::testing::TestParamInfo<BadFigure>& info) { return "Case" + std::to_string(info.index); });

// Text cut off in the middle of a list never becomes JSON, so there is no item to name and the
// field is the fixed word "(file)".
TEST(FigureReaderTest, TextThatIsNoJsonNamesTheFile) {
    try {
        FigureReader::ReadText("{ \"bones\": [", "figures/cut.json", "cut");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "figures/cut.json");
        EXPECT_EQ(e.field(), "(file)");
    }
}

TEST(FigureReaderTest, SameSharesAnotherAttachmentsPictureWithItsOwnPlacement) {
    json j = json::parse(anim_test::kStickFigure);
    // The new slot goes to the end of the list, behind the figure's own three, and so gets index
    // 3.
    j["slots"].push_back({{"name", "arm2"}, {"bone", "arm"}, {"attachment", "arm"}});
    // "same" names the source as in the attachments table, slot first and then attachment. Only x
    // is given beside it.
    j["attachments"]["arm2"] = {{"arm", {{"same", "arm/arm"}, {"x", 0.1}}}};
    auto d = FigureReader::Read(j, "figures/t.json", "t");
    // ResolveAttachment gives an index into the attachments list, here for skin 0 and slot 3, the
    // slot added above.
    const auto& copy =
        d->attachments[static_cast<size_t>(d->ResolveAttachment(0, 3, d->FindAttachmentName("arm")))];
    EXPECT_EQ(copy.art.shapes.size(), 1u);
    EXPECT_FLOAT_EQ(copy.position.x, 0.1f);
    // The new entry gives no size, so this one must come from the shared attachment.
    EXPECT_EQ(copy.size, (engine::Vec2{0.5f, 0.1f}));
}

}  // namespace
