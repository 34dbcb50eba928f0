/*
 * Opens fonts through SDL_ttf on demand and answers the measuring questions of text layout. Get,
 * Available, Metrics, Advance and Kerning all go through Find, which returns an open font, opens a
 * new one or reports none. When there is none, Metrics and Advance return estimates and Kerning
 * returns zero, so layout still works. Since Find may close the least recently used font, a
 * pointer from Get should be used at once and not stored.
 */
#include "engine/ui/FontLibrary.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    const char* env = std::getenv("DFR_FONT_DIR");
    // An empty variable counts as unset.
    directory = env && *env ? env : kDefaultFontDirectory;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("Text: cannot start SDL_ttf: {}", TTF_GetError());
        return;
    }
    ttfReady = true;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running; left to the member's own destruction,
    // they would close after TTF_Quit.
    fonts.clear();
    if (ttfReady) TTF_Quit();
}

void FontLibrary::SetFontDirectory(std::string dir) {
    fonts.clear();
    // Past failures are forgotten too, so the new folder gets a fresh try.
    failed.clear();
    directory = std::move(dir);
}

std::string FontLibrary::PathFor(bool bold) const {
    std::string path = directory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + (bold ? kBoldFile : kRegularFile);
}

FontLibrary::Entry* FontLibrary::Find(FontFace face, bool bold, int pixelSize) {
    if (!ttfReady || pixelSize <= 0) return nullptr;
    Key key{static_cast<int>(face), bold, pixelSize};
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        it->second.lastUse = ++useCounter;
        return &it->second;
    }
    auto faceKey = std::make_pair(static_cast<int>(face), bold);
    // Failures are kept per face and weight, without the size, so one failed open rules out other
    // sizes and the error is not logged on every frame.
    if (failed.count(faceKey)) return nullptr;

    std::string path = PathFor(bold);
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, static_cast<long>(face));
    if (!font) {
        Log::Error("Text: cannot open font {} face {}: {}", path, static_cast<int>(face), TTF_GetError());
        failed[faceKey] = true;
        return nullptr;
    }
    // Evicting before the insert keeps the count within kMaxOpenFonts and spares the font just
    // opened. Its cached advances go with the evicted entry.
    if (fonts.size() >= kMaxOpenFonts) {
        auto oldest = fonts.begin();
        for (auto f = fonts.begin(); f != fonts.end(); ++f) {
            if (f->second.lastUse < oldest->second.lastUse) oldest = f;
        }
        fonts.erase(oldest);
    }
    Entry entry;
    entry.font.reset(font);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    entry.metrics.ascent = static_cast<float>(TTF_FontAscent(font));
    entry.metrics.descent = static_cast<float>(TTF_FontDescent(font));
    entry.metrics.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    entry.lastUse = ++useCounter;
    return &fonts.emplace(key, std::move(entry)).first->second;
}

TTF_Font* FontLibrary::Get(FontFace face, bool bold, int pixelSize) {
    Entry* e = Find(face, bold, pixelSize);
    return e ? e->font.get() : nullptr;
}

bool FontLibrary::Available(FontFace face, bool bold) { return Find(face, bold, 16) != nullptr; }

FontLibrary::LineMetrics FontLibrary::Metrics(FontFace face, bool bold, int pixelSize) {
    if (Entry* e = Find(face, bold, pixelSize)) return e->metrics;
    // Without a font, proportions of the Noto CJK faces keep layouts sensible.
    float p = static_cast<float>(pixelSize);
    // At 20 pixels this gives ascent 23.2, descent -5.8 and line skip 29.
    return {p * 1.16f, p * -0.29f, p * 1.45f};
}

float FontLibrary::Advance(FontFace face, bool bold, int pixelSize, char32_t codepoint) {
    Entry* e = Find(face, bold, pixelSize);
    float p = static_cast<float>(pixelSize);
    // Code points from 0x2E80 up are taken as full width, others as 0.55 of it: 20 and 11 at 20
    // pixels.
    if (!e) return codepoint >= 0x2E80 ? p : p * 0.55f;
    auto it = e->advances.find(codepoint);
    if (it != e->advances.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float value = 0.0f;
    if (TTF_GlyphMetrics32(e->font.get(), static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy,
                           &advance) == 0) {
        value = static_cast<float>(advance);
    }
    // A failed lookup is cached as zero, so it is not repeated.
    e->advances.emplace(codepoint, value);
    return value;
}

float FontLibrary::Kerning(FontFace face, bool bold, int pixelSize, char32_t previous, char32_t codepoint) {
    Entry* e = Find(face, bold, pixelSize);
    // A previous character of 0 means there is none to kern against.
    if (!e || previous == 0) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(e->font.get(), static_cast<Uint32>(previous),
                                                             static_cast<Uint32>(codepoint)));
}

}  // namespace engine
