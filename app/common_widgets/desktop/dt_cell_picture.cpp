/*
 * Looks a cell's picture up in the shared network image cache and, on the first miss for an
 * address, starts a load whose callback repaints the view.
 */
#include "common_widgets/desktop/dt_cell_picture.h"

#include "common_widgets/network_image/network_image_cache.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QStyleOptionViewItem>

DtCellPictures::DtCellPictures(QObject* owner)
    : m_owner(owner)
{
}

QImage DtCellPictures::picture(const QString& url, const QStyleOptionViewItem& option)
{
    if (url.isEmpty())
        return {};
    if (const auto cached = NetworkImageCache::instance().cached(QUrl(url)))
        return *cached;
    if (!m_requested.contains(url)) {
        // Marked before the load starts, so repaints meanwhile do not ask again.
        m_requested.insert(url);
        // The view may be destroyed before the load ends.
        QPointer<QWidget> view(const_cast<QWidget*>(option.widget));
        NetworkImageCache::instance().load(QUrl(url), m_owner, [view](const QImage&) {
            if (auto* v = qobject_cast<QAbstractItemView*>(view.data()))
                v->viewport()->update();
        });
    }
    return {};
}
