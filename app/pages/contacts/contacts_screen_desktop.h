#pragma once

// The "contacts" tab of the desktop home area: All Contacts (the home
// controller's list), My Contacts and the saved contact lists behind one tab
// strip, on the kit's list workspace (search, paging, refresh, selection,
// delete, failures). The screen adds the contact table with its call chips,
// the filter drawer and chips of the two contact tabs, "Move to Leads" in
// the selection band and the header's export, import and add buttons.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <memory>

class ContactsTable;

class ContactsScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit ContactsScreenDesktop(QWidget* parent = nullptr);
    ~ContactsScreenDesktop() override;

    bool isPageLoading() const { return isBusy(); }

    ContactsTable* contactsTable() const;
    DtFrozenTableShell* listsTable() const;
    QWidget* exportButton() const;

    // The call options the cells' chips offer load with the page's list.
    void loadAhead() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createContactsScreenDesktop(QWidget* parent = nullptr);
