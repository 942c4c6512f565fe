#include "common_widgets/base_extenstions/decorated_box.h"

#include <QCache>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

QPainterPath BorderRadius::path(const QRectF& r) const
{
    const qreal limit = std::min(r.width(), r.height()) / 2;
    const qreal tl = std::clamp(topLeft, 0.0, limit);
    const qreal tr = std::clamp(topRight, 0.0, limit);
    const qreal br = std::clamp(bottomRight, 0.0, limit);
    const qreal bl = std::clamp(bottomLeft, 0.0, limit);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

QMargins BoxShadow::extent() const
{
    const int b = int(std::ceil(blur));
    return QMargins(std::max(0, b - int(offset.x())), std::max(0, b - int(offset.y())),
        std::max(0, b + int(std::ceil(offset.x()))), std::max(0, b + int(std::ceil(offset.y()))));
}

namespace {

// Three box blurs in a row approximate a Gaussian of the same spread.
void blurAlpha(QImage& img, int radius)
{
    if (radius <= 0)
        return;
    const int w = img.width();
    const int h = img.height();
    std::vector<int> line(size_t(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto px = [&](int i) -> QRgb& {
                return horizontal ? reinterpret_cast<QRgb*>(img.scanLine(o))[i]
                                  : reinterpret_cast<QRgb*>(img.scanLine(i))[o];
            };
            for (int i = 0; i < inner; ++i)
                line[size_t(i)] = qAlpha(px(i));
            int sum = 0;
            const int window = 2 * radius + 1;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < inner) ? line[size_t(i)] : 0;
            for (int i = 0; i < inner; ++i) {
                const int a = sum / window;
                px(i) = qRgba(0, 0, 0, a);
                const int out = i - radius;
                const int in = i + radius + 1;
                sum -= (out >= 0 && out < inner) ? line[size_t(out)] : 0;
                sum += (in < inner) ? line[size_t(in)] : 0;
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

// The shadow of a box of `size`, blurred and tinted, `pad` pixels wider on
// each side. The blur is the costly part of a card's paint: it is made once
// per shape and colour and kept, not made again on every frame.
QImage shadowPicture(const QSizeF& size, const BorderRadius& radius, const BoxShadow& shadow, int pad)
{
    const QString key = QStringLiteral("boxShadow|%1|%2|%3|%4|%5|%6|%7|%8")
                            .arg(size.width(), 0, 'f', 2)
                            .arg(size.height(), 0, 'f', 2)
                            .arg(radius.topLeft, 0, 'f', 2)
                            .arg(radius.topRight, 0, 'f', 2)
                            .arg(radius.bottomRight, 0, 'f', 2)
                            .arg(radius.bottomLeft, 0, 'f', 2)
                            .arg(shadow.blur, 0, 'f', 2)
                            .arg(shadow.color.rgba64().toArgb32(), 0, 16);
    // Kept apart from QPixmapCache, where a window-sized shadow would push
    // out the painted table cells; bounded by bytes, the oldest go first.
    static QCache<QString, QImage> kept(8 * 1024 * 1024);
    if (const QImage* held = kept.object(key))
        return *held;
    const QSize whole(int(std::ceil(size.width())) + 2 * pad, int(std::ceil(size.height())) + 2 * pad);
    QImage mask(whole, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.fillPath(radius.path(QRectF(pad, pad, size.width(), size.height())), Qt::black);
    }
    // A blur radius of b spreads about b/2 each way (sigma = b / 2).
    blurAlpha(mask, int(std::round(shadow.blur / 3.0)));
    QImage tinted(whole, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(shadow.color);
    {
        QPainter tp(&tinted);
        tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tp.drawImage(0, 0, mask);
    }
    kept.insert(key, new QImage(tinted), qsizetype(whole.width()) * whole.height() * 4);
    return tinted;
}

// Boxes of more pixels than this (a card as tall as a long text) take their
// shadow from a small box of the same corners, its middle stretched: the
// cost stays that of a small card whatever the size.
constexpr qreal kStretchedShadowArea = 512.0 * 512.0;

// The three parts of one side of a stretched shadow, from the picture's
// `source` pixels to the shadow's `target`: the start and the end as they
// are, the one middle pixel over all between.
struct Slice {
    int from;
    int length;
    int to;
    int span;
};
std::array<Slice, 3> slices(int source, int target)
{
    if (target <= source)
        return { Slice { 0, source, 0, source }, Slice {}, Slice {} };
    const int edge = (source - 1) / 2;
    const int end = source - edge - 1;
    return { Slice { 0, edge, 0, edge }, Slice { edge, 1, edge, target - edge - end },
        Slice { edge + 1, end, target - end, end } };
}

} // namespace

void paintBoxShadow(QPainter& painter, const QRectF& box, const BorderRadius& radius, const BoxShadow& shadow)
{
    if (shadow.color.alpha() == 0 || box.isEmpty())
        return;
    const int pad = int(std::ceil(shadow.blur)) + 1;
    const QPointF origin = box.topLeft() + shadow.offset - QPointF(pad, pad);
    if (box.width() * box.height() <= kStretchedShadowArea) {
        painter.drawImage(origin, shadowPicture(box.size(), radius, shadow, pad));
        return;
    }
    // Far enough from the corners for the blur not to reach them, the
    // shadow is the same along each side: one middle pixel stands for it.
    const qreal corner
        = std::max({ radius.topLeft, radius.topRight, radius.bottomRight, radius.bottomLeft, 0.0 }) + 2 * pad;
    const qreal side = 2 * std::ceil(corner) + 1;
    const QSizeF small(std::min(box.width(), side), std::min(box.height(), side));
    const QImage picture = shadowPicture(small, radius, shadow, pad);
    const auto across = slices(picture.width(), int(std::ceil(box.width())) + 2 * pad);
    const auto down = slices(picture.height(), int(std::ceil(box.height())) + 2 * pad);
    for (const Slice& y : down) {
        for (const Slice& x : across) {
            if (x.length <= 0 || y.length <= 0)
                continue;
            painter.drawImage(QRectF(origin.x() + x.to, origin.y() + y.to, x.span, y.span), picture,
                QRectF(x.from, y.from, x.length, y.length));
        }
    }
}

void BoxDecoration::paint(QPainter& painter, const QRectF& box) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (shadow)
        paintBoxShadow(painter, box, radius, *shadow);
    const QPainterPath path = radius.path(box);
    if (color.alpha() > 0)
        painter.fillPath(path, color);
    if (borderWidth > 0 && borderColor.alpha() > 0) {
        if (borderTopOnly) {
            painter.fillRect(QRectF(box.left(), box.top(), box.width(), borderWidth), borderColor);
        } else {
            const qreal half = borderWidth / 2;
            QPen pen(borderColor, borderWidth);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(radius.path(box.adjusted(half, half, -half, -half)));
        }
    }
    painter.restore();
}

DecoratedBox::DecoratedBox(const BoxDecoration& decoration, QWidget* parent)
    : QWidget(parent)
    , m_decoration(decoration)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void DecoratedBox::setDecoration(const BoxDecoration& decoration)
{
    m_decoration = decoration;
    update();
}

void DecoratedBox::setMargin(const QMargins& margin)
{
    m_margin = margin;
    applyMargins();
}

void DecoratedBox::setPadding(const QMargins& padding)
{
    m_padding = padding;
    applyMargins();
}

void DecoratedBox::setClipContent(bool clip)
{
    m_clip = clip;
    resizeEvent(nullptr);
}

void DecoratedBox::setContentLayout(QLayout* layout)
{
    delete this->layout();
    setLayout(layout);
    applyMargins();
}

void DecoratedBox::setContent(QWidget* child)
{
    auto* l = new QVBoxLayout;
    l->setSpacing(0);
    l->addWidget(child);
    setContentLayout(l);
}

void DecoratedBox::applyMargins()
{
    if (layout())
        layout()->setContentsMargins(m_margin + m_padding);
    updateGeometry();
    update();
}

QRect DecoratedBox::boxRect() const
{
    return rect().marginsRemoved(m_margin);
}

void DecoratedBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_decoration.paint(p, QRectF(boxRect()));
}

void DecoratedBox::resizeEvent(QResizeEvent*)
{
    if (!m_clip || m_decoration.radius.isZero()) {
        clearMask();
        return;
    }
    // A mask clips children too; the rounded path is approximated by pixels.
    const QPainterPath path = m_decoration.radius.path(QRectF(boxRect()));
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
