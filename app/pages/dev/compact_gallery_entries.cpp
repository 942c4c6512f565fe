#include "pages/dev/compact_gallery_entries.h"

#include <QWidget>

namespace compact_gallery {

QWidget* frameIn(QWidget* gallery, const QString& frameName)
{
    return gallery ? gallery->findChild<QWidget*>(frameName) : nullptr;
}

} // namespace compact_gallery
