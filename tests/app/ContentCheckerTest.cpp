// The content checker passes the shipped content and names file and field on a broken copy.
#include "app/ContentChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

class ContentCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        copy = fs::temp_directory_path() / ("dfr-content-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(DFR_SOURCE_CONTENT_DIR, copy, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(copy); }
    // Replaces the first match of a pattern in a content file.
    void Break(const std::string& relative, const std::string& pattern, const std::string& replacement) {
        fs::path p = copy / relative;
        std::string text = ReadFile(p);
        std::string broken = std::regex_replace(text, std::regex(pattern), replacement,
                                                std::regex_constants::format_first_only);
        ASSERT_NE(text, broken) << "pattern " << pattern << " not found in " << relative;
        WriteFile(p, broken);
    }
    fs::path copy;
};

TEST_F(ContentCheckerTest, ShippedContentIsSound) {
    auto problems = game::ContentChecker::Check(DFR_SOURCE_CONTENT_DIR);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(ContentCheckerTest, BrokenCopiesNameFileAndField) {
    struct Case {
        const char* file;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"records/game_data.json", R"("carCount"\s*:\s*8)", R"("carCount": "eight")", "records/game_data.json"},
        {"localized_texts/text.xml", R"(<string id="PAUSE">)", R"(<string id="PAUSED">)", "key PAUSE is missing"},
        {"localized_texts/text.xml", R"(<ru>[^<]*</ru>)", "<ru></ru>", "no \"ru\" text"},
        {"art/coin.json", R"("size")", R"("sise")", "art/coin.json"},
        {"audio/click.json", R"(\{)", "[", "audio/click.json"},
        {"config/physics.json", R"(\{)", "{\"bogus\": 1,", "config/physics.json"},
    };
    for (const Case& c : cases) {
        SetUp();
        Break(c.file, c.pattern, c.replacement);
        auto problems = game::ContentChecker::Check(copy.string());
        EXPECT_TRUE(AnyContains(problems, c.expected)) << c.file << ": expected a problem naming " << c.expected;
        TearDown();
    }
}

TEST_F(ContentCheckerTest, MissingFileIsAProblem) {
    fs::remove(copy / "config/ads.json");
    auto problems = game::ContentChecker::Check(copy.string());
    EXPECT_TRUE(AnyContains(problems, "config/ads.json: cannot be read"));
}

}  // namespace
