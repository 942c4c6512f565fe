/*
 * Draws icons by writing their names in an icon font whose ligatures turn each name into a
 * picture. family() loads the font on first use, and the other functions depend on its result:
 * when it is empty, paint() draws nothing. MaterialIcon is a thin widget over paint() that holds a
 * name and a colour, while code with its own painter can call paint() directly. Both share the
 * pictures in the application's pixmap cache.
 */
#include "common_widgets/icons/material_icon.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace icons {
namespace {

QString family()
{
    // The static is set once, so a font that fails to load is not tried again while the program
    // runs. addApplicationFont() returns -1 on failure, which ends as an empty family name.
    static const QString f = [] {
        const QString path
            = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
        const int id = QFontDatabase::addApplicationFont(path);
        const auto families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QString() : families.first();
    }();
    return f;
}

} // namespace

bool isAvailable()
{
    return !family().isEmpty();
}

QFont font(int pixelSize)
{
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging); // never fall back to drawing the name as text
    return f;
}

void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color)
{
    if (!isAvailable() || name.isEmpty() || rect.isEmpty())
        return;
    // A ligature is shaped anew on every drawText; painted tables draw the
    // same few icons on every row, so each is drawn once per name, size,
    // colour and pixel ratio and kept in the shared pixmap cache.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size(int(std::ceil(rect.width())), int(std::ceil(rect.height())));
    const int pixelSize = int(std::min(rect.width(), rect.height()));
    // Whatever changes the picture has to be part of the key, or an icon would appear in the
    // colour or size of an earlier one. The colour goes in as hex with its alpha.
    const QString key = QStringLiteral("icon|%1|%2x%3|%4|%5")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color.rgba(), 0, 16)
                            .arg(ratio);
    QPixmap picture;
    // The cache is limited and may drop entries, so a miss is normal and the picture is simply
    // drawn again.
    if (!QPixmapCache::find(key, &picture)) {
        // The pixmap is sized in device pixels: an icon of 20 by 20 at a ratio of 1.25 gets 25 by
        // 25. With the ratio set on it, the drawing below still works in the logical 20 by 20.
        picture = QPixmap(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
        picture.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, so it is cleared before the glyph is drawn.
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setFont(font(pixelSize));
        p.setPen(color);
        p.drawText(QRectF(QPointF(0, 0), QSizeF(size)), Qt::AlignCenter, name);
        // Painting has to end before the pixmap is copied into the cache.
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter.drawPixmap(rect.topLeft(), picture);
}

} // namespace icons

MaterialIcon::MaterialIcon(const QString& name, int pixelSize, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_color(color)
{
    setFixedSize(pixelSize, pixelSize);
    setAttribute(Qt::WA_TranslucentBackground);
}

void MaterialIcon::setIcon(const QString& name)
{
    m_name = name;
    // The size does not depend on the icon, so a repaint is enough and no layout has to run.
    update();
}

void MaterialIcon::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void MaterialIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    icons::paint(p, rect(), m_name, m_color);
}
