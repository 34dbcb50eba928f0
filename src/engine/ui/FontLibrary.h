#pragma once
// FontLibrary: the program's open fonts (SDL2_ttf), one per face, weight and pixel size, with their
// line metrics and glyph advances cached. Fonts come from one folder (the Debian Noto CJK location
// unless DFR_FONT_DIR or SetFontDirectory says otherwise); a missing font is logged once and texts
// then lay out with estimated advances and draw nothing.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/ui/FontFace.h"

namespace engine {

class FontLibrary {
public:
    static constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/opentype/noto";
    static constexpr const char* kRegularFile = "NotoSansCJK-Regular.ttc";
    static constexpr const char* kBoldFile = "NotoSansCJK-Bold.ttc";

    struct LineMetrics {
        float ascent = 0.0f;    // pixels above the baseline
        float descent = 0.0f;   // pixels below it, negative
        float lineSkip = 0.0f;  // baseline to baseline
    };

    static FontLibrary& Instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Closes every font; the next use opens them from the new folder.
    void SetFontDirectory(std::string directory);
    const std::string& FontDirectory() const { return directory; }

    // The face texts use unless they ask for one (set by the language choice).
    FontFace CurrentFace() const { return currentFace; }
    void SetCurrentFace(FontFace face) { currentFace = face; }

    // Null when the font cannot be opened. Valid until the next call that opens a font.
    TTF_Font* Get(FontFace face, bool bold, int pixelSize);
    bool Available(FontFace face, bool bold);

    LineMetrics Metrics(FontFace face, bool bold, int pixelSize);
    float Advance(FontFace face, bool bold, int pixelSize, char32_t codepoint);
    float Kerning(FontFace face, bool bold, int pixelSize, char32_t previous, char32_t codepoint);

private:
    FontLibrary();

    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    struct Entry {
        std::unique_ptr<TTF_Font, FontCloser> font;
        LineMetrics metrics;
        std::unordered_map<char32_t, float> advances;
        uint64_t lastUse = 0;
    };
    using Key = std::tuple<int, bool, int>;
    Entry* Find(FontFace face, bool bold, int pixelSize);
    std::string PathFor(bool bold) const;

    // Fonts kept open at once; auto-sized texts try many sizes, so the least used ones are closed.
    static constexpr size_t kMaxOpenFonts = 48;

    bool ttfReady = false;
    std::string directory;
    FontFace currentFace = FontFace::SimplifiedChinese;
    std::map<Key, Entry> fonts;
    std::map<std::pair<int, bool>, bool> failed;  // face/weight that could not be opened
    uint64_t useCounter = 0;
};

}  // namespace engine
