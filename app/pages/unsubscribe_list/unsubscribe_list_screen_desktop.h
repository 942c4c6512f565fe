#pragma once

// The desktop unsubscribe list (master administrators only): the rows of
// the shared UnsubscribeListController in a frozen table with the search
// that goes to the server, the filter drawer over the rows loaded, sorting,
// paging over the rows held, selection, the export of the page on screen,
// and the contact's profile from the "VIEW" chip. The list is read only:
// nothing deletes an entry.

#include "common_widgets/workspace/dt_workspace_page.h"

#include "models/unsubscribe/unsubscribe_data.h"

#include <QCoroTask>

#include <memory>

class UnsubscribeTableModel;

class UnsubscribeListScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit UnsubscribeListScreenDesktop(QWidget* parent = nullptr);
    ~UnsubscribeListScreenDesktop() override;

    DtFrozenTableShell* table() const;
    UnsubscribeTableModel* model() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The page for a master administrator; a notice for anyone else.
QWidget* createUnsubscribeListScreenDesktop(QWidget* parent = nullptr);
QCoro::Task<> showUnsubscribeFilterDrawerDesktop(QWidget* context);
// Writes `rows` (the page on screen) to a CSV file and tells the outcome.
QCoro::Task<> exportUnsubscribePage(QList<UnsubscribeData> rows, QWidget* context);
