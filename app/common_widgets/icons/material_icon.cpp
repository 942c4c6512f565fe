#include "common_widgets/icons/material_icon.h"

#include <QFontDatabase>
#include <QPainter>

namespace icons {
namespace {

QString family()
{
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
    if (!isAvailable() || name.isEmpty())
        return;
    painter.save();
    painter.setFont(font(int(std::min(rect.width(), rect.height()))));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, name);
    painter.restore();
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
