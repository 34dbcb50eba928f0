#pragma once
// A text resource of the test's own in a temporary content folder, made current for the length of a test,
// and a fresh preference store. The shipped resource stays untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/ContentPath.h"
#include "engine/prefs/Preferences.h"
#include "localization/TextManager.h"

namespace localization_test {

class TextResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::ContentPath::Root();
        previousStore = engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr;
        engine::Preferences::SetCurrent(store.get());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(::testing::TempDir()) /
               (std::string("dfr-texts-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::create_directories(root / "localized_texts");
        engine::ContentPath::SetRoot(root.string());
        game::TextManager::languageIdx = 0;
    }
    void TearDown() override {
        engine::ContentPath::SetRoot(previousRoot);
        engine::Preferences::SetCurrent(previousStore);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Writes the resource; body is what goes inside "strings".
    void WriteResource(const std::string& body) { WriteFile(Document(body)); }
    void WriteFile(const std::string& text) {
        std::ofstream(root / "localized_texts" / "text.xml", std::ios::binary) << text;
    }
    static std::string Document(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<stringresources>\n  <strings>\n" + body +
               "  </strings>\n</stringresources>\n";
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    std::filesystem::path root;

private:
    std::string previousRoot;
    engine::Preferences* previousStore = nullptr;  // not owning
};

}  // namespace localization_test
