/*
 * Builds a panel beside the distance bar and, each frame, asks the ghost for the time gap. No gap
 * hides the panel; a gap shows it, and the label is rewritten only when the displayed tenth
 * changes.
 */
#include "level/ui/GhostGapReadout.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/UiKit.h"
#include "level/GhostCar.h"
#include "level/ui/LevelUiStyle.h"
#include "localization/LString.h"
#include "localization/LocalizationManager.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kBehind = Color::FromHex(0xff9a7a);
constexpr Color kAhead = Color::FromHex(0x9be36b);
constexpr Color kEven = LevelUiStyle::kTextColour;
// Canvas units: the panel stands this far right of the bar's end, as tall as the bar.
constexpr Vec2 kPanelSize{250.0f, 84.0f};
constexpr float kGap = 28.0f;
constexpr Vec2 kIconSize{84.0f, 46.0f};
constexpr float kPointSize = 44.0f;
// Shown to a tenth of a second.
constexpr double kTenth = 0.1;

}  // namespace

GhostGapReadout& GhostGapReadout::Build(engine::RectTransform& bar, GhostCar& ghost) {
    using engine::Place;
    // Anchored to the bar's right edge with its pivot on its own left edge, the panel keeps its
    // distance whatever the bar's width.
    engine::RectTransform& panel = engine::UiKit::AddRect(
        bar.transform(), "GhostGap",
        Place{.size = kPanelSize, .anchor = {1.0f, 0.5f}, .position = {kGap, 0.0f}, .pivot = {0.0f, 0.5f}});
    engine::UiKit::AddImage(panel, "ui/bullet_panel").type = engine::Image::Type::Sliced;

    // The ghost's own look: the bar's car marker, pale and see-through like the ghost.
    engine::RectTransform& icon = engine::UiKit::AddPicture(
        panel.transform(), "GhostIcon", "ui/distance_marker_car",
        Place{.size = kIconSize, .anchor = {0.0f, 0.5f}, .position = {18.0f, 2.0f}, .pivot = {0.0f, 0.5f}});
    if (auto* picture = icon.gameObject().GetComponent<engine::Image>())
        picture->SetColor(Color{GhostCar::kTint.r, GhostCar::kTint.g, GhostCar::kTint.b, 0.8f});

    engine::RichText& text = engine::UiKit::AddText(panel.transform(), "Gap",
                                                    Place{.size = {kPanelSize.x - kIconSize.x - 30.0f, 70.0f},
                                                          .anchor = {1.0f, 0.5f},
                                                          .position = {-14.0f, 2.0f},
                                                          .pivot = {1.0f, 0.5f}},
                                                    LevelUiStyle::Caption(kPointSize));

    // The readout lives on the bar, which stays active while it hides and shows its panel.
    auto& readout = bar.gameObject().AddComponent<GhostGapReadout>();
    // The component exists before its fields are set, so LateUpdate tests ghost, panel and label
    // before using them.
    readout.ghost = ghost;
    readout.label = text;
    readout.panel = panel.gameObject();
    panel.gameObject().SetActive(false);
    return readout;
}

std::string GhostGapReadout::Text(double gap) {
    // Rounding comes before the sign is chosen, so −0.04 becomes zero tenths and reads "0.0",
    // never with a minus; −0.44 becomes −4 tenths and reads "−0.4".
    const double tenths = std::round(gap / kTenth);
    const std::string number = tenths == 0.0  ? "0.0"
                               : tenths > 0.0 ? fmt::format("+{:.1f}", tenths * kTenth)
                                              : fmt::format("\u2212{:.1f}", -tenths * kTenth);
    std::string form = LocalizationManager::i().GetText(LString::GHOST_GAP);
    // A translation lacking the placeholder is replaced whole; otherwise find would return npos
    // and replace would throw.
    if (form.find("{0}") == std::string::npos) form = "{0} s";
    return form.replace(form.find("{0}"), 3, number);
}

void GhostGapReadout::LateUpdate() {
    const std::optional<double> gap = ghost ? ghost->Gap() : std::nullopt;
    if (panel) panel->SetActive(gap.has_value());
    if (!gap || !label) {
        // Forgetting the value makes the next gap write the label again, even at the same tenth.
        shown.reset();
        return;
    }
    // The same whole number of tenths always yields the same double, so the exact comparison below
    // is reliable.
    const double rounded = std::round(*gap / kTenth) * kTenth;
    if (shown && *shown == rounded) return;
    shown = rounded;
    label->SetText(Text(*gap));
    // The colour follows the rounded value and so agrees with the text: a gap of 0.03 reads "0.0"
    // in the even colour.
    label->SetColor(rounded > 0.0 ? kBehind : rounded < 0.0 ? kAhead : kEven);
}

}  // namespace game
