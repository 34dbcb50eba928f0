/*
 * Turns the body of a platform callback into a CallBackInfo, or into a reason for refusing it.
 * Parse checks the size first, then hands the text to an event reader whose handlers run in
 * document order and steer each other through two values: the nesting depth and the field still
 * awaiting its value. A handler that returns false stops the parse and leaves its reason in error.
 * The caller gets fields only once the whole text has been accepted, so a half-filled result is
 * never returned.
 */
#include "services/CallBackInfo.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// Reads the body as a stream of parse events, so that nothing but the three strings is ever kept and a
// deeply nested or oversized value is refused before it is built.
class CallBackInfoReader : public nlohmann::json_sax<json> {
public:
    CallBackInfo info;
    std::string error;

    bool null() override { return Scalar("null"); }
    bool boolean(bool) override { return Scalar("a boolean"); }
    bool number_integer(number_integer_t) override { return Scalar("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Scalar("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Scalar("a number"); }
    bool binary(binary_t&) override { return Scalar("binary data"); }
    // Below the first level target is already null, because Open clears it, so strings inside a
    // skipped field are passed over.
    bool string(string_t& value) override {
        if (depth == 0) return Fail("expected a JSON object, found a string");
        if (depth == 1 && target) *target = std::move(value);
        target = nullptr;
        return true;
    }
    bool start_object(std::size_t) override { return Open("an object"); }
    bool start_array(std::size_t) override {
        if (depth == 0) return Fail("expected a JSON object, found an array");
        return Open("an array");
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // Only keys of the outermost object choose a target: in {"x": {"type": "40"}} the inner key
    // arrives at depth 2 and is ignored. A repeated key writes its field again, so the last value
    // stands.
    bool key(string_t& name) override {
        if (depth != 1) return true;
        if (name == "type") {
            target = &info.type;
        } else if (name == "param") {
            target = &info.param;
        } else if (name == "msg") {
            target = &info.msg;
        } else {
            target = nullptr;
        }
        targetName = target ? name : std::string();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        if (error.empty()) error = fmt::format("not valid JSON (at byte {})", position);
        return false;
    }

private:
    bool Scalar(const char* what) {
        if (depth == 0) return Fail(std::string("expected a JSON object, found ") + what);
        if (depth == 1 && target)
            return Fail("field \"" + targetName + "\": expected a string, found " + what);
        return true;
    }
    bool Open(const char* what) {
        if (depth == 1 && target)
            return Fail("field \"" + targetName + "\": expected a string, found " + what);
        target = nullptr;
        // The outermost object counts as 1, so with a limit of 8 it may hold seven further levels;
        // one more raises depth to 9 and is refused.
        if (++depth > CallBackInfo::kMaxDepth)
            return Fail("nested deeper than " + std::to_string(CallBackInfo::kMaxDepth));
        return true;
    }
    bool Close() {
        --depth;
        return true;
    }
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    int depth = 0;
    std::string* target = nullptr;  // not owning: one of info's fields, while its value is next
    std::string targetName;
};

}  // namespace

std::optional<CallBackInfo> CallBackInfo::Parse(std::string_view body, std::string* error) {
    auto refuse = [error](std::string why) -> std::optional<CallBackInfo> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Tested before the parser sees the text; a body of exactly 16384 bytes still passes.
    if (body.size() > kMaxBodyBytes) {
        return refuse(
            fmt::format("{} bytes, more than the {} a callback may have", body.size(), kMaxBodyBytes));
    }
    CallBackInfoReader reader;
    // Strict: nothing may follow the object. Invalid UTF-8 inside strings is a parse error.
    bool ok =
        json::sax_parse(body.begin(), body.end(), &reader, nlohmann::detail::input_format_t::json, true);
    if (!ok) return refuse(reader.error.empty() ? std::string("not valid JSON") : reader.error);
    return reader.info;
}

}  // namespace game
