/*
 * Builds the shared page for desktop galleries: a strip of buttons above a frame filled by the
 * caller's root view. It then watches the root view's stack of routes, and the first time the
 * current route is neither the splash nor empty it stops watching and, if that route is the home,
 * queues `openFirst`. The root view must therefore have its QStackedWidget as a direct child.
 */
#include "pages/dev/desktop_gallery.h"

#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace desktop_gallery {

QWidget* buildPage(const QString& objectName, const QString& heading, const QString& frameName,
    const QList<Entry>& entries, const std::function<QWidget*(QWidget*)>& rootView, std::function<void()> openFirst,
    QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(objectName);
    auto* column = box::column(gallery, QMargins(0, 0, 0, 0), 0);
    auto* strip = new QWidget(gallery);
    auto* row = box::row(strip, QMargins(12, 6, 12, 6), 8);
    row->addWidget(dt::label(heading, 13, 600, tokens::kSecondaryGrey, strip));
    for (const Entry& entry : entries) {
        auto* button = new DtSecondaryButton(QString(), entry.label, entry.onClick, 30, strip);
        button->setObjectName(entry.objectName);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addWidget(strip);
    auto* frame = new QWidget(gallery);
    frame->setObjectName(frameName);
    auto* fill = box::column(frame, QMargins(0, 0, 0, 0));
    // An empty builder, or one that returns null, leaves the frame empty; the strip is still shown
    // and `openFirst` is not run.
    QWidget* root = rootView ? rootView(frame) : nullptr;
    // The gallery's frame shows every route itself, the phone-layout ones too.
    core::Navigator::instance().setEmbedder({});
    if (root)
        fill->addWidget(root);
    column->addWidget(frame, 1);
    // Limited to direct children so that a stacked widget inside some screen is not taken for the
    // route stack.
    auto* routes = root ? root->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!routes || !openFirst)
        return gallery;
    // Removing the splash changes the index once more: only the first change away from it counts.
    auto once = std::make_shared<QMetaObject::Connection>();
    // The connection lives in a shared pointer because the slot needs it to disconnect itself, and
    // it is assigned only once connect has returned.
    QPointer<QWidget> guard(gallery);
    *once = QObject::connect(
        routes, &QStackedWidget::currentChanged, gallery, [once, guard, openFirst = std::move(openFirst)] {
            const QString current = core::Navigator::instance().currentRoute();
            if (current == u"/splash" || current.isEmpty())
                return;
            // Disconnecting comes before the home test, so leaving the splash for another route
            // uses up the single chance: `openFirst` does not run on a later visit to the home.
            QObject::disconnect(*once);
            // Queued, so that `openFirst` changes the route after the stack has finished its
            // current change.
            if (guard && current == u"/home")
                QMetaObject::invokeMethod(guard, openFirst, Qt::QueuedConnection);
        });
    return gallery;
}

} // namespace desktop_gallery
