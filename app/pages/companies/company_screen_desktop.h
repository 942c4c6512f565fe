#pragma once

// The desktop Companies page: All Companies, My Companies and the saved
// company lists behind one tab strip, each in a frozen-column table with
// search, refresh, selection and bulk delete, local sort and a paging
// footer. The rows, totals, searches and selections are the lists of the
// controllers in the locator; the page is the list workspace configured
// with its columns, delegates and header buttons.

#include "common_widgets/workspace/dt_workspace_page.h"

class CompaniesTableModel;
#include "pages/companies/company_list_table_model.h"

class CompanyScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit CompanyScreenDesktop(QWidget* parent = nullptr);
    ~CompanyScreenDesktop() override;

    DtFrozenTableShell* companiesTable() const;
    CompaniesTableModel* companiesModel() const;
    DtFrozenTableShell* listsTable() const;
    CompanyListTableModel* listsModel() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createCompanyScreenDesktop(QWidget* parent = nullptr);
