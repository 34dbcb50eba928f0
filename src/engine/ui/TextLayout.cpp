/*
 * Turns a flat run of parsed characters into placed boxes in a few passes over parallel arrays
 * indexed by character. The first pass fills advances and allowed break points, the second breaks
 * lines greedily and records offsets from each line's start. Only then are line widths and the
 * total height known, so alignment comes last and shifts whole lines. Widths and heights are in
 * canvas units with y up, and the result keeps one entry per input character, in the same order.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

// A line break is not a space here, so callers test for it separately.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

// Punctuation that must not start a line (CJK and Latin closing marks).
bool IsClosing(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'》':
        case U'〉':
        case U'…':
        case U'·':
        case U'.':
        case U',':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
        case U']':
        case U'%':
            return true;
        default:
            return false;
    }
}

// Punctuation that must not end a line.
bool IsOpening(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'【':
        case U'《':
        case U'〈':
        case U'(':
        case U'[':
            return true;
        default:
            return false;
    }
}

}  // namespace

// The first range also takes in kana, full-width punctuation and the U+3000 space, so a caller
// looking for break points must still rule out spaces and closing or opening marks.
bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

TextInfo TextLayout::Layout(const std::vector<RichTextMarkup::Char>& chars, const TextLayout::Settings& s) {
    TextInfo info;
    const float p = s.fontSize > 0.0f ? s.fontSize : 0.0f;
    info.fontSize = p;
    const size_t n = chars.size();
    info.characters.resize(n);
    // Without a usable size the characters keep their default values and there are no lines, not
    // even an empty one.
    if (p <= 0.0f) return info;

    // Metrics at the nearest whole pixel size, scaled to the exact point size.
    FontLibrary& fonts = FontLibrary::Instance();
    // The size is at least 1, so the division below is safe: 36.4 gives metrics at 36 and k of
    // about 1.011, while 0.3 gives 1 and k = 0.3.
    const int metricSize = std::max(1, static_cast<int>(std::lround(p)));
    const float k = p / static_cast<float>(metricSize);
    FontLibrary::LineMetrics m = fonts.Metrics(s.face, s.bold, metricSize);
    // Descent is negative below the baseline: it is added to the baseline for a box's bottom and
    // subtracted to get a height.
    const float ascent = m.ascent * k, descent = m.descent * k;
    const float lineHeight = m.lineSkip * k * s.lineSpacing;

    std::vector<float> advance(n, 0.0f);
    std::vector<bool> breakBefore(n, false);
    for (size_t i = 0; i < n; ++i) {
        const RichTextMarkup::Char& c = chars[i];
        if (c.codepoint == U'\n') continue;
        if (c.sprite >= 0) {
            advance[i] = p * (1.0f + kSpriteGap);
        } else {
            advance[i] = fonts.Advance(s.face, s.bold, metricSize, c.codepoint) * k;
            // Kerning goes into the previous character's advance, so the pen already includes it
            // when this character is placed. Pairs with a sprite or line break on the left get
            // none.
            if (i > 0 && chars[i - 1].sprite < 0 && chars[i - 1].codepoint != U'\n') {
                advance[i - 1] +=
                    fonts.Kerning(s.face, s.bold, metricSize, chars[i - 1].codepoint, c.codepoint) * k;
            }
        }
        if (i > 0) {
            char32_t prev = chars[i - 1].codepoint, cur = c.codepoint;
            // Only the first character after a run of spaces may start a line, so the spaces stay
            // at the end of the line before.
            bool afterSpace = IsSpace(prev) && !IsSpace(cur);
            bool cjk = (IsCjk(cur) || IsCjk(prev)) && !IsSpace(cur) && !IsClosing(cur) && !IsOpening(prev);
            breakBefore[i] = afterSpace || cjk;
        }
    }

    // Greedy line breaking: positions are relative to the line's start.
    std::vector<float> x(n, 0.0f);
    std::vector<int> lineOf(n, 0);
    struct Span {
        size_t first, end;  // [first, end)
    };
    std::vector<Span> spans;
    const bool wrap = s.wordWrap && s.rect.width > 0.0f;
    size_t lineStart = 0;
    size_t lastBreak = 0;  // 0 = none on this line
    float pen = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (chars[i].codepoint == U'\n') {
            x[i] = pen;
            // The line break belongs to the line it ends, so each character falls in exactly one
            // span.
            spans.push_back({lineStart, i + 1});
            lineStart = i + 1;
            lastBreak = 0;
            pen = 0.0f;
            continue;
        }
        if (i > lineStart && breakBefore[i]) lastBreak = i;
        // Spaces never cause a wrap and may hang past the right edge. The small tolerance keeps
        // rounding from wrapping text that fits exactly.
        if (wrap && i > lineStart && !IsSpace(chars[i].codepoint) &&
            pen + advance[i] > s.rect.width + 1e-3f) {
            // Wraps at the latest allowed break, or right before this character if the line has
            // none. With width 100 and advances of 30, "a bcd" overflows at c (90 + 30): the line
            // ends after the space, b moves to 0 and c lands at 30.
            size_t at = lastBreak > lineStart ? lastBreak : i;
            spans.push_back({lineStart, at});
            lineStart = at;
            lastBreak = 0;
            pen = 0.0f;
            for (size_t j = at; j < i; ++j) {
                x[j] = pen;
                pen += advance[j];
            }
        }
        x[i] = pen;
        pen += advance[i];
    }
    // Runs even when nothing is left, so empty text or text ending in a line break still gets a
    // final empty line.
    spans.push_back({lineStart, n});

    // Line widths without trailing spaces and line breaks.
    info.lines.resize(spans.size());
    for (size_t l = 0; l < spans.size(); ++l) {
        TextInfo::Line& line = info.lines[l];
        line.firstCharacter = static_cast<int>(spans[l].first);
        line.characterCount = static_cast<int>(spans[l].end - spans[l].first);
        for (size_t j = spans[l].first; j < spans[l].end; ++j) {
            lineOf[j] = static_cast<int>(l);
            if (!IsSpace(chars[j].codepoint) && chars[j].codepoint != U'\n') {
                // Taking the furthest right edge of the non-space characters leaves out trailing
                // spaces but keeps leading and inner ones.
                line.width = std::max(line.width, x[j] + advance[j]);
            }
        }
        info.width = std::max(info.width, line.width);
    }
    const int lineCount = static_cast<int>(info.lines.size());
    // With ascent 30, descent -10 and line height 50, three lines give 2 * 50 + 40 = 140.
    info.height = (lineCount - 1) * lineHeight + ascent - descent;

    // Text taller than the rectangle is not cut: it spills below when aligned to the top, above
    // when aligned to the bottom, and both ways in the middle.
    float top = s.rect.yMax();
    if (s.alignY == TextAlignY::Middle) top = s.rect.center().y + info.height * 0.5f;
    if (s.alignY == TextAlignY::Bottom) top = s.rect.yMin() + info.height;
    for (int l = 0; l < lineCount; ++l) {
        TextInfo::Line& line = info.lines[static_cast<size_t>(l)];
        line.baseline = top - ascent - l * lineHeight;
    }

    for (size_t i = 0; i < n; ++i) {
        const RichTextMarkup::Char& c = chars[i];
        TextInfo::Character& ci = info.characters[i];
        const TextInfo::Line& line = info.lines[static_cast<size_t>(lineOf[i])];
        float left = s.rect.xMin();
        if (s.alignX == TextAlignX::Center) left = s.rect.center().x - line.width * 0.5f;
        if (s.alignX == TextAlignX::Right) left = s.rect.xMax() - line.width;
        ci.codepoint = c.codepoint;
        ci.sprite = c.sprite;
        ci.line = lineOf[i];
        ci.origin = {left + x[i], line.baseline};
        ci.advance = advance[i];
        ci.pointSize = p;
        ci.colored = c.colored;
        ci.color = c.color;
        if (c.sprite >= 0) {
            ci.isVisible = true;
            // Half the gap goes on each side: at size 40 the advance is 44, and the square spans 2
            // to 42 from the pen, starting 4.8 below the baseline.
            ci.bottomLeft = {ci.origin.x + p * kSpriteGap * 0.5f, line.baseline - p * kSpriteDrop};
            ci.topRight = ci.bottomLeft + Vec2{p, p};
        } else {
            ci.isVisible = !IsSpace(c.codepoint) && c.codepoint != U'\n';
            ci.bottomLeft = {ci.origin.x, line.baseline + descent};
            ci.topRight = {ci.origin.x + advance[i], line.baseline + ascent};
        }
    }
    return info;
}

}  // namespace engine
