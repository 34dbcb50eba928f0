#pragma once
// VectorArtReader: reads an art file (JSON, format in content/art/README.md) into a VectorArt,
// checking every field; a wrong, missing or unknown field throws a ContentError naming file and field.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/render/VectorArt.h"

namespace engine {

class RecordReader;

class VectorArtReader {
public:
    // `file` names the file in messages.
    static VectorArt Read(const nlohmann::json& root, const std::string& file);
    static VectorArt ReadText(const std::string& text, const std::string& file);
    // Art that is part of another file (a figure's attachment); problems are thrown as the reader's
    // errors, with the paths under `art`.
    static VectorArt ReadArt(const RecordReader& art);
};

}  // namespace engine
