#include "utils/svg_gen_image.h"

#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {
QString resourcePathSvgGenImage(const QString& path)
{
    return path.startsWith(u':') ? path : QStringLiteral(":/") + path;
}

int g_drawn = 0;

QPixmap drawSvg(const QString& path, const QSize& size, std::optional<QColor> color, qreal dpr)
{
    ++g_drawn;
    QPixmap pix(size * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePathSvgGenImage(path));
    if (!renderer.isValid() || size.isEmpty())
        return pix;
    QSizeF fitted = QSizeF(renderer.defaultSize());
    if (fitted.isEmpty())
        fitted = QSizeF(size);
    fitted.scale(QSizeF(size), Qt::KeepAspectRatio);
    const QRectF target(
        (size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, target);
    if (color) {
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(QPointF(), QSizeF(size)), *color);
    }
    return pix;
}
} // namespace

// Drawn once for each file, size, colour and pixel ratio: the icons are
// painted again with every repaint of the widgets showing them (a sidebar
// has a few dozen), and reading and drawing the file each time made a good
// part of the shell's first paints.
QPixmap SvgGenImage::render(const QSize& size, std::optional<QColor> color, qreal dpr) const
{
    const QString key = QStringLiteral("svg:%1:%2x%3:%4:%5")
                            .arg(m_path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color ? QString::number(color->rgba(), 16) : QStringLiteral("-"))
                            .arg(dpr);
    QPixmap pix;
    if (QPixmapCache::find(key, &pix))
        return pix;
    pix = drawSvg(m_path, size, color, dpr);
    QPixmapCache::insert(key, pix);
    return pix;
}

int SvgGenImage::drawnCount()
{
    return g_drawn;
}

QWidget* SvgGenImage::svg(std::optional<QColor> color, int width, int height, QWidget* parent) const
{
    auto* label = new QLabel(parent);
    label->setFixedSize(width, height);
    label->setPixmap(render(QSize(width, height), color, label->devicePixelRatioF()));
    return label;
}
