#include "app/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/anim/FigureReader.h"
#include "engine/audio/SynthRecipeReader.h"
#include "engine/content/ContentPath.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/render/VectorArtReader.h"
#include "localization/LString.h"
#include "localization/XMLLocalizedStringContainer.h"
#include "services/AdParamsConfig.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"

namespace game {
namespace fs = std::filesystem;

namespace {

struct Checker {
    std::string root;
    std::vector<std::string> problems;
    int files = 0;

    std::optional<std::string> Read(const std::string& relative) {
        std::ifstream in(root + "/" + relative, std::ios::binary);
        if (!in) {
            problems.push_back(relative + ": cannot be read");
            return std::nullopt;
        }
        ++files;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Files under a folder with an extension, as paths relative to the content root, sorted.
    std::vector<std::string> Files(const std::string& folder, const std::string& extension) {
        std::vector<std::string> out;
        std::error_code ec;
        fs::path base = fs::path(root) / folder;
        if (!fs::is_directory(base, ec)) {
            problems.push_back(folder + ": folder missing");
            return out;
        }
        for (const auto& e : fs::recursive_directory_iterator(base, ec)) {
            if (e.is_regular_file() && e.path().extension() == extension) {
                out.push_back(fs::relative(e.path(), root).generic_string());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    void GameDataRecord() {
        auto text = Read(GameData::kFileName);
        if (!text) return;
        std::string error;
        auto data = GameData::Parse(*text, GameData::kFileName, error);
        if (!data) {
            problems.push_back(error);
            return;
        }
        const std::string f = GameData::kFileName;
        using Up = GameDataManager::CarUpgrade;
        for (int u = 0; u < 8; ++u) {
            const std::vector<int>* table = data->PriceTable(static_cast<Up>(u));
            int max = GameDataManager::kMaxUpdateLevels[static_cast<size_t>(u)];
            if (!table || static_cast<int>(table->size()) < max) {
                problems.push_back(f + ": price table of upgrade " + std::to_string(u) + " has " +
                                   std::to_string(table ? table->size() : 0) + " prices for " +
                                   std::to_string(max) + " levels");
            }
        }
        auto perCar = [&](const char* field, size_t size) {
            if (static_cast<int>(size) != data->carCount) {
                problems.push_back(f + ": " + field + ": " + std::to_string(size) + " entries for " +
                                   std::to_string(data->carCount) + " cars");
            }
        };
        perCar("carUpgradePricesMultipliers", data->carUpgradePricesMultipliers.size());
        perCar("carCoinMultipliers", data->carCoinMultipliers.size());
        if (data->sectionDistances.size() != static_cast<size_t>(data->carCount) * 3) {
            problems.push_back(f + ": sectionDistances: " + std::to_string(data->sectionDistances.size()) +
                               " lengths for " + std::to_string(data->carCount * 3) + " sections");
        }
        for (size_t i = 0; i < data->sectionDistances.size(); ++i) {
            float d = data->sectionDistances[i];
            if (d < 250.0f || d > 1500.0f) {
                problems.push_back(f + ": sectionDistances[" + std::to_string(i) + "]: " + std::to_string(d) +
                                   " m is outside 250–1500 m");
            }
        }
    }

    void Texts() {
        const std::string f = "localized_texts/text.xml";
        auto text = Read(f);
        if (!text) return;
        auto container = XMLLocalizedStringContainer::Parse(*text, f);
        if (!container) {
            problems.push_back(f + ": not a valid text resource");
            return;
        }
        static const char* kLanguages[] = {"en", "es", "pt", "it", "de", "fr", "ru", "chn", "chns"};
        std::set<std::string> seen;
        for (const auto& node : container->xmlLocalizedStringNodes) {
            seen.insert(node.id);
            for (const char* lang : kLanguages) {
                const std::string* t = node.Text(lang);
                if (!t || t->empty()) problems.push_back(f + ": " + node.id + ": no \"" + lang + "\" text");
            }
        }
        for (const std::string& key : LString::All()) {
            if (!seen.count(key)) problems.push_back(f + ": key " + key + " is missing");
        }
    }

    template <typename F>
    void Each(const std::string& folder, const std::string& extension, F&& check) {
        for (const std::string& rel : Files(folder, extension)) {
            if (fs::path(rel).filename() == "README.md") continue;
            auto text = Read(rel);
            if (!text) continue;
            try {
                check(rel, *text);
            } catch (const std::exception& e) {
                problems.push_back(e.what());
            }
        }
    }

    void Art() {
        Each("art", ".json", [](const std::string& rel, const std::string& text) {
            engine::VectorArtReader::ReadText(text, rel);
        });
    }

    void Audio() {
        Each("audio", ".json", [](const std::string& rel, const std::string& text) {
            engine::SynthRecipeReader::ReadText(text, rel, fs::path(rel).stem().string());
        });
    }

    void Figures() {
        Each("figures", ".json", [](const std::string& rel, const std::string& text) {
            engine::FigureReader::ReadText(text, rel, fs::path(rel).stem().string());
        });
    }

    void Config() {
        if (auto text = Read("config/physics.json")) {
            auto r = engine::PhysicsConfigReader::Parse(*text, "config/physics.json");
            if (!r.ok()) problems.push_back(r.error);
        }
        if (auto text = Read("config/ads.json")) {
            auto r = AdParamsConfig::Parse(*text, "config/ads.json");
            if (!r.ok()) problems.push_back(r.error);
        }
        for (const char* rel : {"config/build.json", "config/notifications.json"}) {
            auto text = Read(rel);
            if (!text) continue;
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_discarded() || !j.is_object()) problems.push_back(std::string(rel) + ": not a JSON object");
        }
    }
};

}  // namespace

std::vector<std::string> ContentChecker::Check(const std::string& contentDir) {
    Checker c{contentDir, {}, 0};
    c.GameDataRecord();
    c.Texts();
    c.Art();
    c.Audio();
    c.Figures();
    c.Config();
    return c.problems;
}

int ContentChecker::Run(const std::string& contentDir) {
    std::vector<std::string> problems = Check(contentDir);
    for (const std::string& p : problems) std::cout << p << "\n";
    if (problems.empty()) {
        std::cout << "content check: all good\n";
        return 0;
    }
    std::cout << "content check: " << problems.size() << " problem(s)\n";
    return 1;
}

}  // namespace game
