#pragma once
// FuzzSupport: what every fuzz target shares. A target feeds one input to a reader through its public
// entry point; the reader answers with a value or with its own documented error. Anything else — a
// crash, a sanitizer report, another exception escaping, a broken promise checked with Require — stops
// the run with the input saved (libFuzzer writes it as crash-<hash>).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Nearly every input is bad; printing each warning would slow the run to a crawl.
inline void Quiet() {
    static const bool once = [] {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)once;
}

// A reader's error message names the source it was given first ("SOURCE: FIELD: problem").
inline void RequireNamesSource(const std::string& error, std::string_view source) {
    Require(error.starts_with(std::string(source) + ":"), "the error does not start with the source's name");
}

// Reads `text` with a record reader of the form Parse(text, source, error) -> optional: a failure
// names the source given.
template <typename Parse>
auto ReadRecord(Parse parse, const std::string& text) {
    std::string error;
    auto value = parse(text, "fuzz", error);
    if (!value) RequireNamesSource(error, "fuzz");
    return value;
}

// Runs `read`. `Expected` is the reader's own error type, its documented answer to a bad input; any
// other exception, one of the JSON library's included, escapes and stops the run (every reader reports
// those as "FILE: FIELD: problem" through the record kit).
template <typename Expected, typename Read>
void Guard(Read&& read) {
    try {
        read();
    } catch (const Expected&) {
    }
}

// For readers that report every error through their result and throw nothing of their own.
struct NothingExpected : std::exception {};

}  // namespace fuzz
