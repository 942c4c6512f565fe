#include "utils/shown_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace shown_text {

int widestOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, screen->virtualSize().width()) : kWidestLine;
}

qsizetype budget(int lines, int width)
{
    if (lines <= 0)
        return kMaxShownCharacters;
    const qsizetype perLine = qsizetype(std::max(1, width)) / kNarrowestGlyph + 2;
    return std::min<qsizetype>(qsizetype(lines) * perLine, kMaxShownCharacters);
}

QString prefix(const QString& text, int lines, int width, bool* cut)
{
    qsizetype keep = budget(lines, width);
    const bool shorter = text.size() <= keep;
    if (cut)
        *cut = !shorter;
    if (shorter)
        return text;
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep);
}

QString forLabel(const QString& text, int lines, int width)
{
    bool cut = false;
    QString shown = prefix(text, lines, width, &cut);
    if (cut)
        shown += QChar(0x2026);
    return shown;
}

QString markupPrefix(const QString& markup, qsizetype characters, bool* cut)
{
    qsizetype keep = std::max<qsizetype>(characters, 0) * kMarkupPerCharacter;
    const bool shorter = markup.size() <= keep;
    if (cut)
        *cut = !shorter;
    if (shorter)
        return markup;
    if (keep > 0 && markup[keep - 1].isHighSurrogate())
        --keep;
    QString kept = markup.left(keep);
    // A tag or an entity still open at the cut goes whole.
    if (const qsizetype open = kept.lastIndexOf(u'<'); open > kept.lastIndexOf(u'>'))
        kept.truncate(open);
    if (const qsizetype amp = kept.lastIndexOf(u'&');
        amp >= 0 && amp > kept.lastIndexOf(u';') && kept.size() - amp <= 12)
        kept.truncate(amp);
    return kept;
}

namespace {

// What one line of `width` pixels can show of `text`, marked where it goes on
// (an elision at the left or in the middle needs the whole text: those are kept).
QString oneLine(const QString& text, Qt::TextElideMode mode, qreal width)
{
    if (mode != Qt::ElideRight)
        return text;
    return forLabel(text, 1, int(std::ceil(std::max<qreal>(width, 1))));
}

} // namespace

QString elided(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, qreal width)
{
    // As QFontMetrics itself takes it: whole pixels.
    return metrics.elidedText(oneLine(text, mode, int(width)), mode, int(width));
}

QString elided(const QFontMetricsF& metrics, const QString& text, Qt::TextElideMode mode, qreal width)
{
    return metrics.elidedText(oneLine(text, mode, width), mode, width);
}

} // namespace shown_text
