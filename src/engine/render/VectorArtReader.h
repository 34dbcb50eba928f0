#pragma once
// VectorArtReader: reads an art file (JSON, format in content/art/README.md) into a VectorArt,
// checking every field; a wrong, missing or unknown field throws ArtError naming file and field.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/ArtError.h"
#include "engine/render/VectorArt.h"

namespace engine {

class VectorArtReader {
public:
    // `file` names the file in messages.
    static VectorArt Read(const nlohmann::json& root, const std::string& file);
    static VectorArt ReadText(const std::string& text, const std::string& file);
    // The "shapes" array of another format (a figure's attachments); `path` is its field path.
    static std::vector<VectorArt::Shape> ReadShapes(const nlohmann::json& shapes, const std::string& file,
                                                    const std::string& path);
    // "#rrggbb" or "#rrggbbaa"; false when `text` is no colour.
    static bool ParseColor(const std::string& text, Color& out);

private:
    explicit VectorArtReader(std::string file) : file(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    void CheckKeys(const nlohmann::json& node, const std::string& path,
                   std::initializer_list<const char*> allowed) const;
    const nlohmann::json& Required(const nlohmann::json& node, const char* key,
                                   const std::string& path) const;
    float Number(const nlohmann::json& value, const std::string& path, float min, float max) const;
    float OptionalNumber(const nlohmann::json& node, const char* key, const std::string& path, float fallback,
                         float min, float max) const;
    bool OptionalBool(const nlohmann::json& node, const char* key, const std::string& path,
                      bool fallback) const;
    std::string OptionalString(const nlohmann::json& node, const char* key, const std::string& path,
                               std::string fallback, std::initializer_list<const char*> choices) const;
    Vec2 Point(const nlohmann::json& value, const std::string& path) const;
    std::vector<Vec2> Points(const nlohmann::json& value, const std::string& path, size_t minimum) const;
    Color ColorValue(const nlohmann::json& value, const std::string& path) const;
    VectorArt::Paint PaintValue(const nlohmann::json& value, const std::string& path) const;
    VectorArt::Stroke StrokeValue(const nlohmann::json& value, const std::string& path) const;
    VectorArt::Shape ShapeValue(const nlohmann::json& node, const std::string& path) const;
    std::vector<VectorArt::Shape> ShapeList(const nlohmann::json& node, const std::string& path) const;

    std::string file;
};

}  // namespace engine
