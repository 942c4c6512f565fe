#include "common_widgets/desktop/dt_avatar_delegate.h"

#include "common_widgets/desktop/dt_avatar.h"
#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/network_image/network_image_cache.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPointer>

#include <cmath>

DtAvatarDelegate::DtAvatarDelegate(int avatarSize, QObject* parent)
    : DtCellDelegate(parent)
    , m_size(avatarSize)
{
}

void DtAvatarDelegate::paintContent(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect content = contentRect(option);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString url = index.data(dt::ImageUrlRole).toString();
    QImage image;
    if (!url.isEmpty()) {
        if (const auto cached = NetworkImageCache::instance().cached(QUrl(url))) {
            image = *cached;
        } else if (!m_requested.contains(url)) {
            m_requested.insert(url);
            QPointer<QWidget> view(const_cast<QWidget*>(option.widget));
            NetworkImageCache::instance().load(QUrl(url), const_cast<DtAvatarDelegate*>(this), [view](const QImage&) {
                if (auto* v = qobject_cast<QAbstractItemView*>(view.data()))
                    v->viewport()->update();
            });
        }
    }
    const QRectF avatar(content.left(), content.center().y() - m_size / 2.0 + 0.5, m_size, m_size);
    // The circle's clip and fill are drawn once per picture or name, size
    // and sub-pixel offset; each row after that is one pixmap copy.
    const QPoint origin(int(std::floor(avatar.left())), int(std::floor(avatar.top())));
    const QPointF offset = avatar.topLeft() - QPointF(origin);
    const QString key
        = QStringLiteral("dtAvatar|%1|%2|%3,%4")
              .arg(image.isNull() ? QStringLiteral("n:") + name : QStringLiteral("i:%1").arg(image.cacheKey()))
              .arg(m_size)
              .arg(offset.x())
              .arg(offset.y());
    dt_paint_cache::drawCached(
        *painter, origin, QSize(m_size + 1, m_size + 1), key,
        [&](QPainter& p) { DtAvatar::paint(p, QRectF(offset, avatar.size()), name, image); },
        background(option, index));

    static const QFont nameFont = dt::font(13, 500);
    static const QFont subFont = dt::font(12, 400);
    const QRect text = content.adjusted(m_size + 8, 0, 0, 0);
    const QString subtitle = index.data(dt::SubtitleRole).toString();
    if (subtitle.isEmpty()) {
        DtCell::paint(*painter, text, name, dt::c(tokens::kTextOnSurface), nameFont);
        return;
    }
    const int h = text.height() / 2;
    DtCell::paint(*painter, QRect(text.left(), text.top() + 2, text.width(), h - 2), name,
        dt::c(tokens::kTextOnSurface), nameFont, Qt::AlignLeft | Qt::AlignBottom);
    DtCell::paint(*painter, QRect(text.left(), text.top() + h + 1, text.width(), h - 3), subtitle,
        dt::c(tokens::kSecondaryGrey), subFont, Qt::AlignLeft | Qt::AlignTop);
}
