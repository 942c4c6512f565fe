/*
 * Adds an Export button to a page's header and starts the given coroutine on each click, with the
 * page as context for its completion.
 */
#include "pages/shared/lists/export_header_action.h"

#include "common_widgets/icons/action_icons.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/workspace/dt_workspace_page.h"

#include <QPointer>

DtSecondaryButton* addExportAction(DtWorkspacePage* page, const QString& name, std::function<QCoro::Task<>()> run)
{
    QPointer<DtWorkspacePage> guard(page);
    auto* button = new DtSecondaryButton(
        QString::fromLatin1(action_icons::kExport), QStringLiteral("Export"),
        [guard, run = std::move(run)] {
            // Checked before run() is called, so no export starts once the page is gone.
            if (guard)
                QCoro::connect(run(), guard.data(), [] {});
        },
        40);
    button->setObjectName(name);
    page->addHeaderAction(button);
    return button;
}
