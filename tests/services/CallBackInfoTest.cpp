// Callback bodies from the platform side: the three strings are read, everything else about the body
// is only checked, within fixed limits of size and depth.
#include <gtest/gtest.h>

#include <string>

#include "services/CallBackInfo.h"

namespace {

using game::CallBackInfo;

TEST(CallBackInfo, ReadsTheThreeStringsAndSkipsTheRest) {
    auto info = CallBackInfo::Parse(
        R"({"msg":"video \"done\"","extra":[1,{"a":null}],"type":"\u0034\u0030","param":"2","n":1.5})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, "40");
    EXPECT_EQ(info->param, "2");
    EXPECT_EQ(info->msg, "video \"done\"");

    // Blanks around the object are accepted, and a missing field reads as an empty string and is
    // no error.
    auto sparse = CallBackInfo::Parse(R"( {"type":"60"} )");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->type, "60");
    EXPECT_EQ(sparse->param, "");
    EXPECT_EQ(sparse->msg, "");
    // A nested field that happens to be called "type" is not the body's kind.
    auto nested = CallBackInfo::Parse(R"({"inner":{"type":"40"}})");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->type, "");
}

TEST(CallBackInfo, RefusalsSayWhy) {
    struct Case {
        std::string body, error;
    };
    // A wrong kind in one field refuses the whole body. The byte in the last message counts from
    // 1: in {"type":"40",} the comma is byte 13 and the closing brace, where a field name was due,
    // is byte 14.
    const Case cases[] = {
        {"[]", "expected a JSON object, found an array"},
        {"3", "expected a JSON object, found a number"},
        {R"("40")", "expected a JSON object, found a string"},
        {R"({"param":2})", "field \"param\": expected a string, found a number"},
        {R"({"msg":["x"]})", "field \"msg\": expected a string, found an array"},
        {R"({"type":true})", "field \"type\": expected a string, found a boolean"},
        {R"({"type":"40",})", "not valid JSON (at byte 14)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CallBackInfo::Parse(c.body, &error)) << c.body;
        EXPECT_EQ(error, c.error) << c.body;
    }
}

TEST(CallBackInfo, SizeAndDepthHaveFixedLimits) {
    // Fills msg so that the body is exactly size bytes long. The size must not be below the length
    // of head and tail together, or the unsigned subtraction wraps.
    auto padded = [](size_t size) {
        std::string head = R"({"type":"40","msg":")", tail = "\"}";
        return head + std::string(size - head.size() - tail.size(), 'x') + tail;
    };
    EXPECT_TRUE(CallBackInfo::Parse(padded(CallBackInfo::kMaxBodyBytes)));
    std::string error;
    EXPECT_FALSE(CallBackInfo::Parse(padded(CallBackInfo::kMaxBodyBytes + 1), &error));
    EXPECT_NE(error.find("more than"), std::string::npos);

    // The body itself is depth 1.
    auto nested = [](int depth) {
        // The object takes one level, so depth - 1 arrays are added: depth 3 gives {"x":[[]]}.
        return R"({"x":)" + std::string(static_cast<size_t>(depth - 1), '[') +
               std::string(static_cast<size_t>(depth - 1), ']') + "}";
    };
    EXPECT_TRUE(CallBackInfo::Parse(nested(CallBackInfo::kMaxDepth)));
    EXPECT_FALSE(CallBackInfo::Parse(nested(CallBackInfo::kMaxDepth + 1), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
}

}  // namespace
