#pragma once

// What of a text goes to layout. Qt measures, wraps and elides the whole
// string it is given, so a name or a title of megabytes would hold the
// window for as long as it takes to shape all of it, for the one or two
// lines shown. A label, a cell or a tooltip that shows server or record
// text hands layout a bounded prefix instead: enough characters for the
// lines and width it shows (no glyph is narrower than kNarrowestGlyph
// pixels), or at most kMaxShownCharacters where it shows as many lines as
// the text needs. The text kept (and sent back) stays whole; only what is
// laid out is cut.

#include <QString>

#include <algorithm>

class QFontMetrics;
class QFontMetricsF;

namespace shown_text {

inline constexpr int kNarrowestGlyph = 2; // pixels
// The widest line a label lays out when its width is not known yet.
inline constexpr int kWidestLine = 4000; // pixels
// The widest line this machine shows: its screens' width together
// (kWidestLine before there is a screen). A label that is never wider than
// the window cuts its text for lines of this width.
int widestOnScreen();
// The most characters a label of unlimited lines shows.
inline constexpr qsizetype kMaxShownCharacters = 10000;

// The characters `lines` lines of `width` pixels can show, line breaks
// included; `lines` 0 (as many as needed) gives kMaxShownCharacters.
qsizetype budget(int lines, int width = kWidestLine);

// The first `budget(lines, width)` characters of `text` (all of it when
// shorter), never half of a surrogate pair; `cut` tells whether any were left out.
QString prefix(const QString& text, int lines, int width = kWidestLine, bool* cut = nullptr);

// As prefix, for a label that shows `text` as it lays it out (a QLabel):
// a cut text ends in "…", so what is shown says there is more.
QString forLabel(const QString& text, int lines = 0, int width = kWidestLine);

// At most `most` characters of `text`, "…" where cut, never half of a
// surrogate pair: inline, for a plug-in that draws program text and links
// Qt alone (a chart's axis labels). One line at its widest by default.
inline QString bounded(const QString& text, qsizetype most = kWidestLine / kNarrowestGlyph)
{
    if (text.size() <= most)
        return text;
    qsizetype keep = std::max<qsizetype>(most - 1, 0);
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

// What a screen reader reads of a record's text, and what a widget keeps of
// one in a text it makes of several (an accessible name, a spoken line): the
// first kMostSpoken characters, "…" where cut. The shown text stays as it is.
inline constexpr qsizetype kMostSpoken = 300;
inline QString spoken(const QString& text)
{
    return bounded(text, kMostSpoken);
}

// Markup of rich text cut before it is parsed, for a view that shows at most
// `characters` of its text: markup holds a few characters of tags and
// entities for each one shown, so kMarkupPerCharacter times as many are
// kept, and a tag or an entity cut in two is left out whole. The view cuts
// the parsed text to `characters` itself.
inline constexpr qsizetype kMarkupPerCharacter = 8;
QString markupPrefix(const QString& markup, qsizetype characters, bool* cut = nullptr);

// QFontMetrics::elidedText over what one line of `width` can show: the same
// text for a text that fits, an ellipsis where it goes on.
QString elided(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, qreal width);
QString elided(const QFontMetricsF& metrics, const QString& text, Qt::TextElideMode mode, qreal width);

} // namespace shown_text
