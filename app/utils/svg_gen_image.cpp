#include "utils/svg_gen_image.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace {
QString resourcePathSvgGenImage(const QString& path)
{
    return path.startsWith(u':') ? path : QStringLiteral(":/") + path;
}
} // namespace

QPixmap SvgGenImage::render(const QSize& size, std::optional<QColor> color, qreal dpr) const
{
    QPixmap pix(size * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePathSvgGenImage(m_path));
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

QWidget* SvgGenImage::svg(std::optional<QColor> color, int width, int height, QWidget* parent) const
{
    auto* label = new QLabel(parent);
    label->setFixedSize(width, height);
    label->setPixmap(render(QSize(width, height), color, label->devicePixelRatioF()));
    return label;
}
