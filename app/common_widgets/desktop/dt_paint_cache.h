#pragma once

// The painted-cell pattern. A table row costs its data and nothing else: no
// widget, pixmap or variant map per row. What its delegates draw the same
// way on every frame (an avatar for a name and size, a chip for a value and
// width, a text cut to a column's width) is drawn once, kept here by what it
// shows, and reused by every row showing the same thing.
//
// Pictures live in QPixmapCache (shared, bounded by its limit); cut texts in
// a small bounded cache of their own. Both are for the UI thread only.

#include <QFont>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

namespace dt_paint_cache {

// `text` cut with an ellipsis at the right to `width` in `font` (as
// QFontMetricsF::elidedText), remembered per text, font and width.
QString elided(const QString& text, const QFont& font, qreal width);
// The horizontal advance of `text` in `font`, remembered per text and font.
qreal advance(const QString& text, const QFont& font);

// Draws at `topLeft` (device-aligned) the picture kept under `key` for the
// painter's pixel ratio, painting it first with `paint` into a picture of
// `size` filled with `background` when it is not kept. `paint` draws in the
// picture's own coordinates (0, 0 at `topLeft`). The key names everything
// the picture shows; the size, background and pixel ratio are added here.
// Give the cell's own background where the picture holds text: text is
// smoothed against what lies beneath it, and on a transparent picture it
// would look thinner than the text painted beside it.
void drawCached(QPainter& painter, const QPoint& topLeft, const QSize& size, const QString& key,
    const std::function<void(QPainter&)>& paint, const QColor& background = Qt::transparent);

// Forgets the cut texts and advances (tests). Pictures go with QPixmapCache::clear().
void clearTexts();

} // namespace dt_paint_cache
