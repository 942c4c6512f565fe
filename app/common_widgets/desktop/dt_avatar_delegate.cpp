/*
 * Draws a cell as a round avatar at the left with one or two lines of text beside it.
 * DtCellDelegate::paint has already filled the background and drawn the divider when paintContent
 * runs. The picture comes from m_pictures, and while that gives a null image the initials are
 * drawn in its place. The finished avatar goes through the paint cache; the text is drawn with
 * DtCell::paint.
 */
#include "common_widgets/desktop/dt_avatar_delegate.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"

#include <QAbstractItemView>
#include <QPainter>

#include <cmath>

DtAvatarDelegate::DtAvatarDelegate(int avatarSize, QObject* parent)
    : DtCellDelegate(parent)
    , m_size(avatarSize)
    , m_pictures(this)
{
}

void DtAvatarDelegate::paintContent(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect content = contentRect(option);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString url = index.data(dt::ImageUrlRole).toString();
    const QImage image = m_pictures.picture(url, option);
    // With the default size 28, a 52 px row starting at y 0 has center().y() 25, so the avatar's
    // top is 25 - 14 + 0.5 = 11.5. The origin is then 11 and the offset 0.5.
    const QRectF avatar(content.left(), content.center().y() - m_size / 2.0 + 0.5, m_size, m_size);
    // The circle's clip and fill are drawn once per picture or initials and
    // tint, size and sub-pixel offset; each row after that is one pixmap
    // copy. The key names what is drawn, not the name (of any length).
    const QPoint origin(int(std::floor(avatar.left())), int(std::floor(avatar.top())));
    // Floor keeps the offset from 0 up to 1 also for rows scrolled partly off the top: -3.5 gives
    // origin -4 and offset 0.5, where cutting to int would give -3 and -0.5.
    const QPointF offset = avatar.topLeft() - QPointF(origin);
    // When a picture arrives the key changes from the "n:" form to the "i:" form, so the cached
    // initials are not shown in its place.
    const QString drawn = image.isNull()
        ? QStringLiteral("n:%1:%2").arg(DtAvatar::initials(name)).arg(DtAvatar::paletteIndex(name))
        : QStringLiteral("i:%1").arg(image.cacheKey());
    const QString key = QStringLiteral("dtAvatar|%1|%2|%3,%4").arg(drawn).arg(m_size).arg(offset.x()).arg(offset.y());
    // The extra pixel each way holds the part of the circle that a fractional offset pushes past
    // m_size.
    dt_paint_cache::drawCached(
        *painter, origin, QSize(m_size + 1, m_size + 1), key,
        [&](QPainter& p) { DtAvatar::paint(p, QRectF(offset, avatar.size()), name, image); },
        background(option, index));

    static const QFont defaultNameFont = dt::font(13, 500);
    static const QFont subFont = dt::font(12, 400);
    const QVariant fontValue = index.data(Qt::FontRole);
    const QFont nameFont = fontValue.isValid() ? fontValue.value<QFont>() : defaultNameFont;
    const QVariant fg = index.data(Qt::ForegroundRole);
    QColor nameColour = dt::c(tokens::kTextOnSurface);
    // The role may hold a colour or a brush. Any other type, or no value, leaves the default
    // colour.
    if (fg.typeId() == QMetaType::QColor)
        nameColour = fg.value<QColor>();
    else if (fg.typeId() == QMetaType::QBrush)
        nameColour = fg.value<QBrush>().color();
    const QRect text = content.adjusted(m_size + 8, 0, 0, 0);
    const QString subtitle = index.data(dt::SubtitleRole).toString();
    if (subtitle.isEmpty()) {
        DtCell::paint(*painter, text, name, nameColour, nameFont);
        return;
    }
    // For a 52 px cell `h` is 26: the name gets y 2 to 26 and the subtitle y 27 to 50.
    // DtCell::paint centres each line within its own rectangle.
    const int h = text.height() / 2;
    DtCell::paint(*painter, QRect(text.left(), text.top() + 2, text.width(), h - 2), name, nameColour, nameFont,
        Qt::AlignLeft | Qt::AlignBottom);
    DtCell::paint(*painter, QRect(text.left(), text.top() + h + 1, text.width(), h - 3), subtitle,
        dt::c(tokens::kSecondaryGrey), subFont, Qt::AlignLeft | Qt::AlignTop);
}
