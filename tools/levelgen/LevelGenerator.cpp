#include "levelgen/LevelGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/content/JsonText.h"
#include "levelgen/LevelRandom.h"
#include "levelgen/ObjectPlacer.h"
#include "run/TerrainProfile.h"
#include "state/GameData.h"

namespace game {

using engine::JsonText;

namespace {

using engine::Vec2;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
// Trigger boxes reach this far below and above the ground, metres (a jumping car cannot pass over).
constexpr double kTriggerBelow = 10.0;
constexpr double kTriggerAbove = 90.0;
constexpr double kTriggerWidth = 2.0;
// The put-away floor lies this far under the lowest ground, metres.
constexpr double kPutAwayDepth = 30.0;
// Snow falls from above the top of the view across its whole width (widest screens included).
constexpr Vec2 kSnowOffset{0.0f, 7.5f};
constexpr float kSnowWidth = 34.0f;
// Metres kept clear of placed objects before a jump's ramp and after its landing.
constexpr double kJumpClearance = 3.0;
// The left wall stands this far behind the left edge of the widest view (21:9 at the designed size).
constexpr double kWidestAspect = 21.0 / 9.0;
constexpr double kWallMargin = 1.0;

double Tan(double degrees) { return std::tan(degrees * kDegToRad); }

// One piece of ground: a curve from x0 to x1 starting at height y0.
struct Piece {
    enum class Shape { Flat, Hump, Ramp, Kicker };
    Shape shape = Shape::Flat;
    double x0 = 0, x1 = 0, y0 = 0;
    double h = 0;  // hump height, ramp or kicker rise (negative: down)
    bool rough = false;
    bool jump = false;  // kicker or landing: exempt from the ordinary slope limit

    double At(double x) const {
        const double u = std::clamp((x - x0) / (x1 - x0), 0.0, 1.0);
        switch (shape) {
            case Shape::Flat:
                return y0;
            case Shape::Hump:
                return y0 + h * 0.5 * (1.0 - std::cos(2.0 * kPi * u));
            case Shape::Ramp:
                return y0 + h * 0.5 * (1.0 - std::cos(kPi * u));
            case Shape::Kicker:
                return y0 + h * u * u;
        }
        return y0;
    }
    double EndHeight() const { return shape == Shape::Flat || shape == Shape::Hump ? y0 : y0 + h; }
};

// Lays pieces end to end.
class Layout {
public:
    Layout(double x, double y) : x(x), y(y) {}

    void Add(Piece::Shape shape, double length, double h, bool rough, bool jump = false) {
        Piece p;
        p.shape = shape;
        p.x0 = x;
        p.x1 = x + length;
        p.y0 = y;
        p.h = h;
        p.rough = rough;
        p.jump = jump;
        pieces.push_back(p);
        x = p.x1;
        y = p.EndHeight();
    }
    void Flat(double length, bool rough) {
        if (length > 1e-6) Add(Piece::Shape::Flat, length, 0, rough);
    }

    double x, y;
    std::vector<Piece> pieces;
};

// Value noise with cosine steps between random knots in [-1, 1], `wavelength` metres apart.
class Bumps {
public:
    Bumps(LevelRandom& random, double from, double to, double wavelength)
        : from(from), wavelength(wavelength) {
        const int count = static_cast<int>(std::ceil((to - from) / wavelength)) + 2;
        for (int i = 0; i < count; ++i) knots.push_back(random.Range(-1.0, 1.0));
    }
    double At(double x) const {
        const double f = (x - from) / wavelength;
        const size_t i = std::min(static_cast<size_t>(std::max(0.0, std::floor(f))), knots.size() - 2);
        const double t = std::clamp(f - static_cast<double>(i), 0.0, 1.0);
        return knots[i] + (knots[i + 1] - knots[i]) * 0.5 * (1.0 - std::cos(kPi * t));
    }

private:
    double from, wavelength;
    std::vector<double> knots;
};

double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

[[noreturn]] void Fail(const LevelgenConfig& config, const std::string& problem) {
    throw std::runtime_error(fmt::format("{}: {}", config.source, problem));
}

// The random middle of a section, from the layout's cursor to xEnd.
void RandomFeatures(const LevelgenConfig& config, const LevelgenConfig::Section& s, LevelRandom& random,
                    double roughSlopeDeg, Layout& layout, double xEnd) {
    const double budget = s.maxSlope - roughSlopeDeg - LevelGenerator::kRoundingMargin;
    if (budget < 2.0) Fail(config, "the bumps leave less than 2 degrees of slope for the hills");
    const double span = xEnd - layout.x;
    // Jumps and steep climbs spread evenly over the section, a little shaken.
    struct Special {
        double x;
        bool jump;
    };
    std::vector<Special> specials;
    for (int k = 0; k < s.jumps; ++k) {
        const double at = (k + 0.5 + random.Range(-0.15, 0.15)) / s.jumps;
        specials.push_back({layout.x + span * at, true});
    }
    for (int k = 0; k < s.steepClimbs; ++k) {
        const double at = (k + 0.25 + random.Range(-0.1, 0.1)) / s.steepClimbs;
        specials.push_back({layout.x + span * at, false});
    }
    std::sort(specials.begin(), specials.end(), [](const Special& a, const Special& b) { return a.x < b.x; });
    size_t nextSpecial = 0;

    const LevelgenConfig::Jump& j = config.jump;
    auto slope = [&] { return Tan(budget * random.Range(0.5, 1.0)); };
    while (xEnd - layout.x > 8.0) {
        const double remaining = xEnd - layout.x;
        // A special due before the next feature would end comes first.
        if (nextSpecial < specials.size() && specials[nextSpecial].x <= layout.x + 30.0) {
            const Special sp = specials[nextSpecial++];
            if (sp.jump) {
                const double hk = random.Range(j.kickerHeight.x, j.kickerHeight.y);
                const double drop = random.Range(j.landingDrop.x, j.landingDrop.y);
                const double wk = 2.0 * hk / Tan(j.kickerSlope);
                const double wl = kPi * (hk + drop) / (2.0 * Tan(j.landingSlope));
                if (j.runUp + wk + wl + LevelGenerator::kRunOut > remaining) continue;
                layout.Flat(j.runUp, false);
                layout.Add(Piece::Shape::Kicker, wk, hk, false, true);
                layout.Add(Piece::Shape::Ramp, wl, -(hk + drop), false, true);
                layout.Flat(LevelGenerator::kRunOut, false);
            } else {
                double dy = random.Range(s.steepHeight.x, s.steepHeight.y);
                if (layout.y + dy > s.heightBand)
                    dy = std::max(static_cast<double>(s.steepHeight.x), s.heightBand - layout.y);
                const double w = kPi * dy / (2.0 * Tan(s.steepSlope));
                if (LevelGenerator::kSteepRunUp + w + LevelGenerator::kSteepTop > remaining) continue;
                layout.Flat(LevelGenerator::kSteepRunUp, false);
                layout.Add(Piece::Shape::Ramp, w, dy, false);
                layout.Flat(LevelGenerator::kSteepTop, false);
            }
            continue;
        }
        const auto& f = config.features;
        const double weights[] = {f.hill, f.valley, f.climb, f.descent, f.rollers, f.flat};
        double total = 0;
        for (double w : weights) total += w;
        double pick = random.Range(0.0, total);
        int kind = 0;
        while (kind < 5 && pick >= weights[kind]) pick -= weights[kind++];
        const double h = random.Range(s.hillHeight.x, s.hillHeight.y);
        // Keep the ground within the height band: turn climbs and valleys that would leave it around.
        if (kind == 2 && layout.y + h > s.heightBand) kind = 3;
        if (kind == 3 && layout.y - h < -s.heightBand) kind = 2;
        if (kind == 1 && layout.y - h < -s.heightBand) kind = 0;
        const double t = slope();
        double length = 0;
        switch (kind) {
            case 0:
            case 1:
                length = kPi * h / t;
                break;
            case 2:
            case 3:
                length = kPi * h / (2.0 * t);
                break;
            case 4:
                length = 0;
                break;
            default:
                length = random.Range(8.0, 25.0);
                break;
        }
        // A feature that would run into the next special or past the end becomes flat up to there.
        const double limit = nextSpecial < specials.size() ? std::min(xEnd, specials[nextSpecial].x) : xEnd;
        if (kind == 4) {
            const int count = random.Range(2, 5);
            const double bumpMax = std::min(1.2, static_cast<double>(s.hillHeight.y));
            std::vector<std::pair<double, double>> bumps;
            double sum = 0;
            for (int i = 0; i < count; ++i) {
                const double bh = random.Range(0.5 * bumpMax, bumpMax);
                const double bw = kPi * bh / slope();
                bumps.emplace_back(bh, bw);
                sum += bw;
            }
            if (layout.x + sum > limit) {
                layout.Flat(std::max(0.0, limit - layout.x), true);
                continue;
            }
            for (const auto& [bh, bw] : bumps) layout.Add(Piece::Shape::Hump, bw, bh, true);
            continue;
        }
        if (layout.x + length > limit) {
            layout.Flat(std::max(0.0, limit - layout.x), true);
            continue;
        }
        switch (kind) {
            case 0:
                layout.Add(Piece::Shape::Hump, length, h, true);
                break;
            case 1:
                layout.Add(Piece::Shape::Hump, length, -h, true);
                break;
            case 2:
                layout.Add(Piece::Shape::Ramp, length, h, true);
                break;
            case 3:
                layout.Add(Piece::Shape::Ramp, length, -h, true);
                break;
            default:
                layout.Flat(length, true);
                break;
        }
    }
}

// The tutorial's fixed middle; returns the x of its turbo trigger, if it has one.
std::optional<double> ScriptedFeatures(const LevelgenConfig& config, const LevelgenConfig::Section& s,
                                       Layout& layout, double xEnd) {
    std::optional<double> turbo;
    const LevelgenConfig::Jump& j = config.jump;
    const double maxSlope = Tan(s.maxSlope - LevelGenerator::kRoundingMargin);
    for (const LevelgenConfig::ScriptStep& step : config.script) {
        const double steepest = step.type == "hill" || step.type == "valley"
                                    ? kPi * step.height / step.length
                                    : kPi * step.height / (2.0 * step.length);
        if (step.type != "flat" && step.type != "jump" && step.type != "turboTrigger" &&
            steepest > maxSlope) {
            Fail(config, fmt::format("script step \"{}\" of {} m over {} m is steeper than {} degrees",
                                     step.type, step.height, step.length, s.maxSlope));
        }
        if (step.type == "flat") {
            layout.Flat(step.length, true);
        } else if (step.type == "hill") {
            layout.Add(Piece::Shape::Hump, step.length, step.height, true);
        } else if (step.type == "valley") {
            layout.Add(Piece::Shape::Hump, step.length, -step.height, true);
        } else if (step.type == "climb") {
            layout.Add(Piece::Shape::Ramp, step.length, step.height, true);
        } else if (step.type == "descent") {
            layout.Add(Piece::Shape::Ramp, step.length, -step.height, true);
        } else if (step.type == "jump") {
            const double hk = step.height, drop = j.landingDrop.x;
            layout.Flat(j.runUp, false);
            layout.Add(Piece::Shape::Kicker, 2.0 * hk / Tan(j.kickerSlope), hk, false, true);
            layout.Add(Piece::Shape::Ramp, kPi * (hk + drop) / (2.0 * Tan(j.landingSlope)), -(hk + drop),
                       false, true);
            layout.Flat(LevelGenerator::kRunOut, false);
        } else {
            turbo = layout.x;
        }
    }
    if (layout.x > xEnd) {
        Fail(config,
             fmt::format("the script runs {:.1f} m past the flat before the finish", layout.x - xEnd));
    }
    return turbo;
}

// Splits the ground into chunks: at most chunkLength long, and at every change of ground layer.
std::vector<LevelFile::Chunk> Chunks(const LevelgenConfig& config, LevelRandom& random,
                                     const std::vector<Vec2>& line) {
    // Stretches of one layer from the left end.
    struct Stretch {
        double until;
        int layer;
    };
    std::vector<Stretch> stretches;
    double total = 0;
    for (const auto& s : config.surfaces) total += s.weight;
    for (double x = line.front().x; x < line.back().x;) {
        double pick = random.Range(0.0, total);
        size_t i = 0;
        while (i + 1 < config.surfaces.size() && pick >= config.surfaces[i].weight)
            pick -= config.surfaces[i++].weight;
        x += random.Range(config.surfaceStretch.x, config.surfaceStretch.y);
        stretches.push_back({x, config.surfaces[i].layer});
    }
    auto layerAt = [&](double x) {
        for (const Stretch& s : stretches) {
            if (x < s.until) return s.layer;
        }
        return stretches.back().layer;
    };
    std::vector<LevelFile::Chunk> chunks;
    LevelFile::Chunk current;
    current.layer = layerAt((line[0].x + line[1].x) * 0.5);
    current.points.push_back(line[0]);
    for (size_t i = 1; i < line.size(); ++i) {
        const int layer = layerAt((line[i - 1].x + line[i].x) * 0.5);
        const bool tooLong = line[i - 1].x - current.points.front().x >= config.chunkLength;
        if ((layer != current.layer || tooLong) && current.points.size() >= 2) {
            const Vec2 join = current.points.back();
            chunks.push_back(std::move(current));
            current = {};
            current.layer = layer;
            current.points.push_back(join);
        }
        current.points.push_back(line[i]);
    }
    chunks.push_back(std::move(current));
    return chunks;
}

Vec2 Rounded(double x, double y) {
    return {static_cast<float>(JsonText::Round(x, 2)), static_cast<float>(JsonText::Round(y, 2))};
}

// Merges the x spans of the pieces that `take` picks, each widened by `margin`, where they touch or
// overlap (within `margin`).
template <typename Take>
std::vector<std::pair<double, double>> Spans(const std::vector<Piece>& pieces, double margin, Take take) {
    std::vector<std::pair<double, double>> spans;
    for (const Piece& p : pieces) {
        if (!take(p)) continue;
        if (!spans.empty() && spans.back().second >= p.x0 - margin) {
            spans.back().second = p.x1 + margin;
        } else {
            spans.emplace_back(p.x0 - margin, p.x1 + margin);
        }
    }
    return spans;
}

// The build of one section, in its phases. They draw from one random sequence in this order (the
// middle's features, the bumps, the surfaces, the scenery, the objects), so the same settings always
// give the same bytes.
class SectionBuild {
public:
    // Checks the section and writes the level file's header.
    SectionBuild(const LevelgenConfig& config, int section, float sectionLength)
        : config(config),
          s(SectionSettings(config, section)),
          section(section),
          random(config.seed * 1000003ull + static_cast<unsigned long long>(section)),
          xStart(-static_cast<double>(sectionLength) / 2.0),
          xFinish(static_cast<double>(sectionLength) / 2.0),
          xLeft(xStart - config.flatBeforeStart - config.endBerm.y),
          layout(xLeft, config.endBerm.x) {
        level.level = config.level;
        level.section = section;
        level.name = LevelFile::SceneName(config.level, section);
        level.record = config.record;
        level.sectionLength = sectionLength;
    }

    LevelFile Build() {
        LayGround();
        SampleGround();
        SplitAndMark();
        AddBounds();
        AddScenery();
        AddObjects();
        return std::move(level);
    }

private:
    static const LevelgenConfig::Section& SectionSettings(const LevelgenConfig& config, int section) {
        const bool tutorial = config.level == 0;
        if (tutorial ? section != 0 : (section < 1 || section > config.SectionCount())) {
            Fail(config, fmt::format("has no section {}", section));
        }
        return config.sections[static_cast<size_t>(tutorial ? 0 : section - 1)];
    }

    // The pieces of ground: the berm and the flat at each end, the middle's features between.
    void LayGround() {
        const double bermLength = config.endBerm.y, bermHeight = config.endBerm.x;
        // The bumps' steepest slope: the noise's own (π A / λ) and its fade in and out.
        const double a = s.roughness;
        const double roughSlopeDeg =
            std::atan(kPi * a / config.roughnessWavelength + 1.5 * a / LevelGenerator::kRoughnessFade) /
            kDegToRad;

        layout.Add(Piece::Shape::Ramp, bermLength, -bermHeight, false);
        layout.Flat(xStart + config.flatAfterStart - layout.x, false);
        const double xEnd = xFinish - config.flatBeforeFinish;
        if (config.script.empty()) {
            RandomFeatures(config, s, random, roughSlopeDeg, layout, xEnd);
        } else {
            turboX = ScriptedFeatures(config, s, layout, xEnd);
        }
        layout.Flat(xFinish + config.flatAfterFinish - layout.x, false);
        layout.Add(Piece::Shape::Ramp, bermLength, bermHeight, false);
        xRight = layout.x;
    }

    // The ground's points, rounded to the centimetre, with bumps over the rough pieces, faded in and out
    // where rough ground meets smooth.
    void SampleGround() {
        const double a = s.roughness;
        Bumps bumps(random, xLeft, xRight, config.roughnessWavelength);
        const std::vector<std::pair<double, double>> roughSpans =
            Spans(layout.pieces, 0.0, [](const Piece& p) { return p.rough; });
        auto fade = [&](double x) {
            for (const auto& [x0, x1] : roughSpans) {
                if (x >= x0 && x <= x1) {
                    return SmoothStep(std::min(x - x0, x1 - x) / LevelGenerator::kRoughnessFade);
                }
            }
            return 0.0;
        };

        line.push_back(Rounded(xLeft, layout.pieces.front().At(xLeft)));
        for (const Piece& p : layout.pieces) {
            const double spacing =
                p.shape == Piece::Shape::Kicker ? config.sampleSpacing * 0.5 : config.sampleSpacing;
            const int steps = std::max(1, static_cast<int>(std::ceil((p.x1 - p.x0) / spacing - 1e-9)));
            for (int k = 1; k <= steps; ++k) {
                const double x = k == steps ? p.x1 : p.x0 + (p.x1 - p.x0) * k / steps;
                const Vec2 point = Rounded(x, p.At(x) + a * fade(x) * bumps.At(x));
                if (point.x - line.back().x < 0.2f) continue;  // a piece shorter than a sample
                line.push_back(point);
            }
        }
        DigGullies();
        ground = TerrainProfile(line);
        minY = maxY = line.front().y;
        for (Vec2 p : line) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }

    // Objects stay off jumps (ramp and landing, and a margin around them, so nothing stands at a lip or
    // where the car comes down); the gully rules dig their gullies into the ground line here, before the
    // chunks, marks and scenery are made from it.
    void DigGullies() {
        std::vector<ObjectPlacer::Jump> jumps;
        for (size_t i = 0; i + 1 < layout.pieces.size(); ++i) {
            const Piece& p = layout.pieces[i];
            if (p.jump && p.shape == Piece::Shape::Kicker)
                jumps.push_back({p.x1, p.At(p.x1), layout.pieces[i + 1].x1});
        }
        placer.emplace(config, section, xStart, xFinish,
                       Spans(layout.pieces, kJumpClearance, [](const Piece& p) { return p.jump; }),
                       std::move(jumps));
        placer->DigGullies(line);
    }

    double HeightAt(double x) const { return ground.HeightAt(static_cast<float>(x)); }
    // Degrees of the ground's slope at x, up or down.
    double SteepnessAt(double x) const {
        return std::atan(std::fabs(ground.SlopeAt(static_cast<float>(x)))) / kDegToRad;
    }

    // The ground's chunks by surface, the start and finish marks and the triggers standing on the ground.
    void SplitAndMark() {
        level.chunks = Chunks(config, random, line);
        level.start = {static_cast<float>(xStart), static_cast<float>(HeightAt(xStart))};
        level.finish = {static_cast<float>(xFinish), static_cast<float>(HeightAt(xFinish))};
        auto trigger = [&](double x) {
            const double y = HeightAt(x);
            return LevelFile::Area{Rounded(x, y + (kTriggerAbove - kTriggerBelow) / 2.0),
                                   Rounded(kTriggerWidth, kTriggerAbove + kTriggerBelow)};
        };
        level.finishLine = trigger(xFinish);
        if (turboX) level.turboTutorialTrigger = trigger(*turboX);
    }

    // Put-away areas (a floor under the whole level and a wall past its right end), the camera's left
    // wall and the snow.
    void AddBounds() {
        level.putAwayAreas.push_back(
            {Rounded((xLeft + xRight) / 2.0, minY - kPutAwayDepth), Rounded(xRight - xLeft + 40.0, 10.0)});
        level.putAwayAreas.push_back(
            {Rounded(xRight + 10.0, (minY + maxY) / 2.0), Rounded(10.0, maxY - minY + 2.0 * kPutAwayDepth)});
        LevelFile::Camera& cam = level.camera;
        const double widestHalfWidth = cam.orthographicSize * kWidestAspect;
        cam.leftWallOffset = {static_cast<float>(JsonText::Round(-(widestHalfWidth + kWallMargin), 2)), 0.0f};
        if (config.snowRate) level.snowEmitters.push_back({kSnowOffset, kSnowWidth, *config.snowRate});
    }

    void AddScenery() {
        for (const LevelgenConfig::SceneryRule& rule : config.scenery) {
            for (double x = xLeft + random.Range(1.0, rule.spacing.y); x < xRight - 1.0;
                 x += random.Range(rule.spacing.x, rule.spacing.y)) {
                const size_t pick =
                    static_cast<size_t>(random.Range(0, static_cast<int>(rule.sprites.size())));
                const double scale = random.Range(rule.scale.x, rule.scale.y);
                const bool flip = rule.flip && random.Chance(0.5);
                if (SteepnessAt(x) > rule.maxSlope) continue;
                LevelFile::Scenery item;
                item.sprite = rule.sprites[pick];
                item.position = Rounded(x, HeightAt(x) - rule.sink * scale);
                item.scale = static_cast<float>(JsonText::Round(scale, 3));
                item.flipX = flip;
                item.order = rule.order;
                level.scenery.push_back(std::move(item));
            }
        }
    }

    // Every rule's objects (see ObjectPlacer).
    void AddObjects() { level.objects = placer->Place(ground, random); }

    const LevelgenConfig& config;
    const LevelgenConfig::Section& s;
    const int section;
    LevelRandom random;
    // Metres: the start and finish marks, and the level's left and right ends (berms included).
    const double xStart, xFinish, xLeft;
    double xRight = 0.0;
    Layout layout;
    std::optional<double> turboX;  // the tutorial's turbo lesson
    std::vector<Vec2> line;
    TerrainProfile ground;
    std::optional<ObjectPlacer> placer;
    float minY = 0.0f, maxY = 0.0f;
    LevelFile level;
};

}  // namespace

LevelFile LevelGenerator::Generate(const LevelgenConfig& config, int section, float sectionLength) {
    return SectionBuild(config, section, sectionLength).Build();
}

bool LevelGenerator::GenerateAll(const std::string& configDir, const GameData& gameData,
                                 const std::string& outDir, std::vector<std::string>& written,
                                 std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(configDir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    if (ec) {
        error = fmt::format("{}: cannot be listed: {}", configDir, ec.message());
        return false;
    }
    std::sort(files.begin(), files.end());
    std::vector<bool> seen(9, false);
    for (const fs::path& file : files) {
        std::optional<LevelgenConfig> config = LevelgenConfig::ReadFile(file.string(), error);
        if (!config) return false;
        if (seen[static_cast<size_t>(config->level)]) {
            error = fmt::format("{}: level {} is configured twice", config->source, config->level);
            return false;
        }
        seen[static_cast<size_t>(config->level)] = true;
        const int first = config->level == 0 ? 0 : 1;
        const int last = config->level == 0 ? 0 : config->SectionCount();
        for (int section = first; section <= last; ++section) {
            // The tutorial is measured against the first section: it is what the HUD's distance bar shows
            // while the tutorial runs.
            const float length = config->level == 0 ? gameData.GetSectionDistance(1, 1)
                                                    : gameData.GetSectionDistance(config->level, section);
            LevelFile level;
            try {
                level = Generate(*config, section, length);
            } catch (const std::runtime_error& e) {
                error = e.what();
                return false;
            }
            const fs::path out = fs::path(outDir) / (level.name + ".json");
            std::ofstream stream(out, std::ios::binary | std::ios::trunc);
            stream << level.ToJson();
            if (!stream.flush()) {
                error = fmt::format("{}: cannot be written", out.string());
                return false;
            }
            written.push_back(out.string());
        }
    }
    for (int l = 0; l <= 8; ++l) {
        if (!seen[static_cast<size_t>(l)]) {
            error = fmt::format("{}: no settings for {}", configDir,
                                l == 0 ? std::string("the tutorial") : fmt::format("level {}", l));
            return false;
        }
    }
    return true;
}

}  // namespace game
