#pragma once

// The desktop page of the master company pool (master administrators
// only): the list workspace over the pool, with its filters and chips, a
// frozen-column table sorted and paged on the client over every company
// held (further server pages of 20 load as a page needs them), selection
// and delete, and the master profile of a company.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <memory>

class CompaniesTableModel;
class DtFrozenTableShell;
class MasterCompanyController;

class MasterCompaniesScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit MasterCompaniesScreenDesktop(MasterCompanyController* controller, QWidget* parent = nullptr);
    ~MasterCompaniesScreenDesktop() override;

    DtFrozenTableShell* table() const;
    CompaniesTableModel* model() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createMasterCompaniesScreenDesktop(QWidget* parent = nullptr);
