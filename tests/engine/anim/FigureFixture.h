/*
 * Keeps a whole figure as JSON text and turns it into skeleton data through
 * FigureReader::ReadText, so tests need no figure file on disk. The reader's error tests parse the
 * same text themselves and spoil one item each. They address items by index, with "body" as
 * bones[1], "arm" as bones[2] and "Hat" as skins[2], so reordering the lists or changing values
 * here also changes what those tests must expect.
 */
#pragma once
// A small stick figure for the animation tests: three bones, two slots, three skins, and animations
// with known keys and events.
#include <memory>
#include <string>

#include "engine/anim/FigureReader.h"

namespace anim_test {

// Body and arm share the fill #40a040, so the one recolour entry of "Red" covers both. The hat
// slot's attachment comes only from the "Hat" skin. "lower" has a single key at 0 and therefore
// states its duration.
inline const char* kStickFigure = R"({
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "length": 1.0, "y": 0.5, "rotation": 90 },
    { "name": "arm", "parent": "body", "length": 0.5, "x": 0.8, "rotation": -90 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "arm", "bone": "arm", "attachment": "arm", "color": "#808080" },
    { "name": "hat", "bone": "body", "attachment": "hat" }
  ],
  "attachments": {
    "body": { "body": { "x": 0.5, "rotation": -90, "art": { "size": [0.4, 1.0],
      "shapes": [ { "type": "rect", "min": [0, 0], "size": [0.4, 1.0], "fill": "#40a040" } ] } } },
    "arm": { "arm": { "x": 0.25, "art": { "size": [0.5, 0.1],
      "shapes": [ { "type": "rect", "min": [0, 0], "size": [0.5, 0.1], "fill": "#40a040" } ] } } }
  },
  "skins": [
    { "name": "Default" },
    { "name": "Red", "recolor": { "#40a040": "#c03030" } },
    { "name": "Hat", "attachments": { "hat": { "hat": { "x": 1.1, "art": { "size": [0.3, 0.3],
      "shapes": [ { "type": "circle", "center": [0.15, 0.15], "radius": 0.15, "fill": "#202020" } ] } } } },
      "colors": { "arm": "#ffffff" } }
  ],
  "animations": {
    "walk": {
      "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } },
      "events": [ { "time": 0.25, "name": "nohadole" }, { "time": 0.75, "name": "nohahore" } ]
    },
    "step": {
      "bones": { "arm": { "rotate": [ { "time": 0, "value": 0, "curve": "stepped" }, { "time": 1, "value": 90 } ] } }
    },
    "raise": {
      "bones": { "body": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 0, "y": 2 } ] } }
    },
    "lower": {
      "bones": { "body": { "translate": [ { "time": 0, "x": 0, "y": -2 } ] } }, "duration": 1
    },
    "attack": {
      "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 45 } ] } },
      "events": [ { "time": 0, "name": "swing", "int": 3 } ]
    }
  }
})";

// The name only makes up the path and the figure name passed to the reader; each call parses the
// text again.
inline std::shared_ptr<engine::SkeletonData> StickFigure(const std::string& name = "stick") {
    return engine::FigureReader::ReadText(kStickFigure, "figures/" + name + ".json", name);
}

}  // namespace anim_test
