#pragma once

// The "Export" button in a desktop workspace page's header (business
// records, invites, unsubscribes): a click runs `run` while the page lives,
// the task kept by the page.

#include <QCoroTask>
#include <QString>

#include <functional>

class DtSecondaryButton;
class DtWorkspacePage;

DtSecondaryButton* addExportAction(DtWorkspacePage* page, const QString& name, std::function<QCoro::Task<>()> run);
