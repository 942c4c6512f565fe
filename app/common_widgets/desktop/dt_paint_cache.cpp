#include "common_widgets/desktop/dt_paint_cache.h"

#include "utils/shown_text.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace {

struct ElideKey {
    QString text;
    QFont font;
    int width = 0; // in 1/64 px, as the metrics measure; -1 for an advance

    bool operator==(const ElideKey& other) const
    {
        return width == other.width && text == other.text && font == other.font;
    }
};

size_t qHash(const ElideKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.text, key.font, key.width);
}

// A visible page of a wide table shows a few hundred texts; a few thousand
// cover several column widths and sort orders.
constexpr int kElideCacheEntries = 4000;

QCache<ElideKey, QString>& elideCache()
{
    static QCache<ElideKey, QString> cache(kElideCacheEntries);
    return cache;
}

QCache<ElideKey, qreal>& advanceCache()
{
    static QCache<ElideKey, qreal> cache(kElideCacheEntries);
    return cache;
}

} // namespace

namespace dt_paint_cache {

QString elided(const QString& whole, const QFont& font, qreal width)
{
    if (whole.isEmpty())
        return whole;
    // One line of `width` is all that is shown: only that much is measured.
    const QString text = shown_text::forLabel(whole, 1, int(std::ceil(std::max<qreal>(width, 1))));
    ElideKey key { text, font, int(std::lround(width * 64)) };
    if (const QString* hit = elideCache().object(key))
        return *hit;
    const QString cut = QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
    elideCache().insert(std::move(key), new QString(cut));
    return cut;
}

qreal advance(const QString& whole, const QFont& font)
{
    if (whole.isEmpty())
        return 0;
    // Wider than any line is as wide as it needs to be known.
    const QString text = shown_text::prefix(whole, 1);
    ElideKey key { text, font, -1 };
    if (const qreal* hit = advanceCache().object(key))
        return *hit;
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    advanceCache().insert(std::move(key), new qreal(w));
    return w;
}

void drawCached(QPainter& painter, const QPoint& topLeft, const QSize& size, const QString& key,
    const std::function<void(QPainter&)>& paint, const QColor& background)
{
    if (size.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QString fullKey = key
        + QStringLiteral("|%1x%2@%3|%4").arg(size.width()).arg(size.height()).arg(ratio).arg(background.rgba(), 0, 16);
    QPixmap pixmap;
    if (!QPixmapCache::find(fullKey, &pixmap)) {
        pixmap = QPixmap(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(background);
        QPainter p(&pixmap);
        paint(p);
        p.end();
        QPixmapCache::insert(fullKey, pixmap);
    }
    painter.drawPixmap(topLeft, pixmap);
}

void clearTexts()
{
    elideCache().clear();
    advanceCache().clear();
}

} // namespace dt_paint_cache
