/*
 * Holds the non-template helpers behind the gallery entries: building an argument map, starting a
 * task and finding the frame.
 */
#include "pages/dev/compact_gallery_entries.h"

#include "core/lifetime.h"

#include <QCoreApplication>
#include <QWidget>

namespace compact_gallery {

QVariantMap arguments(std::initializer_list<std::pair<const char*, QVariant>> pairs)
{
    QVariantMap m;
    // A name given twice keeps its last value, as insert replaces.
    for (const auto& [k, v] : pairs)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

void startOpening(const TaskEntry& entry)
{
    core::lifetimeOf(QCoreApplication::instance()).start(entry.open());
}

QWidget* frameIn(QWidget* gallery, const QString& frameName)
{
    // The search covers nested children and gives null when no widget has the name.
    return gallery ? gallery->findChild<QWidget*>(frameName) : nullptr;
}

} // namespace compact_gallery
