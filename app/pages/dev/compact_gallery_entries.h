#pragma once

// What the galleries of pushed compact screens share: an entry that names a
// route and its arguments, the push of one, the frame that holds the root
// view, the page built from a list of entries, and a gallery's description.

#include "core/navigator.h"
#include "pages/dev/auth_compact_gallery.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <utility>

namespace compact_gallery {

// `Arguments` is what the route is given: a map (an empty one when the entry
// names none) or a variant (invalid when it names none).
template <typename Arguments = QVariantMap> struct RouteEntry {
    QString label;
    QString route;
    Arguments arguments;
};

// An entry whose opening is a task: it may wait for records to load first.
struct TaskEntry {
    QString label;
    std::function<QCoro::Task<>()> open;
};

// Starts the entry's opening; it runs for as long as the application does.
void startOpening(const TaskEntry& entry);

// A route's arguments from pairs of a name and its value: `arguments({ { "id", 3 } })`.
QVariantMap arguments(std::initializer_list<std::pair<const char*, QVariant>> pairs);

// Pushes the entry's route, with its arguments, above what is shown.
template <typename Arguments> void push(const RouteEntry<Arguments>& entry)
{
    core::Navigator::instance().to(entry.route, QVariant(entry.arguments));
}

// The frame named `frameName` in the gallery: it holds the root view.
QWidget* frameIn(QWidget* gallery, const QString& frameName);

// What a click on an entry does unless its gallery says otherwise: a route
// entry's route is pushed, a task entry's opening started.
template <typename Arguments> void openEntry(const RouteEntry<Arguments>& entry)
{
    push(entry);
}
inline void openEntry(const TaskEntry& entry)
{
    startOpening(entry);
}

// A gallery of compact screens: its page (named `name` + "Gallery") with its
// heading, the frame that holds the root view (`name` + "Frame"), its entries
// and what a click on one does.
template <typename Entry> struct Gallery {
    QString name;
    QString heading;
    QList<Entry> entries;
    void (*open)(const Entry& entry) = [](const Entry& entry) { openEntry(entry); };

    QString objectName() const { return name + QStringLiteral("Gallery"); }
    QString frameName() const { return name + QStringLiteral("Frame"); }
    // The gallery's page (`buildPage` with a button per entry, each handing
    // its entry to `open`), built in `parent` around the root view `rootView` builds.
    QWidget* build(const RootViewBuilder& rootView, QWidget* parent = nullptr) const
    {
        QList<Button> buttons;
        for (const Entry& entry : entries)
            buttons.append({ entry.label, [entry, open = open] { open(entry); } });
        return buildPage(objectName(), heading, frameName(), buttons, rootView, parent);
    }
    // The frame of the built `page` that holds the root view.
    QWidget* rootView(QWidget* page) const { return frameIn(page, frameName()); }
};

// Builds the page of `gallery`, as the table of the developer flag's
// galleries keeps it.
template <const auto& gallery> QWidget* create(const RootViewBuilder& rootView, QWidget* parent)
{
    return gallery.build(rootView, parent);
}

} // namespace compact_gallery
