#pragma once

// The master administrators' read-only page over the master contact pool:
// the list workspace with search, filters and their chips, local sort,
// paging over the rows held (loading further server pages as a page needs
// them), selection, and the profile of a contact in master mode. Nothing
// here changes a contact; the data layer has no removal of master contacts,
// so "Delete" is not offered.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <memory>

class ContactsTable;

class MasterContactsScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit MasterContactsScreenDesktop(QWidget* parent = nullptr);
    ~MasterContactsScreenDesktop() override;

    ContactsTable* table() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createMasterContactsScreenDesktop(QWidget* parent = nullptr);
