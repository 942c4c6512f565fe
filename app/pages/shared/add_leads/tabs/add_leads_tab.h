#pragma once

// The one entry point through which other features collect people: a short
// list of cards that open the shared add-leads screens. The host decides
// what happens with the chosen people through up to four callbacks; without
// one, the contacts picker, the saved-list import and the CSV import send
// the people to the second-version outreach agent themselves. "Add From
// Leads" shows only with its callback, and then "Add via list" does not.

#include "controller/add_leads_callback.h"

#include <QWidget>

class AddLeadsTab : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        AddLeadsCallback onAddContacts;
        AddLeadsCallback onAddViaList;
        // Receives the mapped rows of the file once the user finishes the import steps.
        AddLeadsCallback onImportCsv;
        AddLeadsCallback onAddFromLeads;
    };

    explicit AddLeadsTab(Callbacks callbacks = {}, QWidget* parent = nullptr);

    // The titles of the cards shown, top to bottom.
    QStringList cardTitles() const;
    // The card titled `title` (its object name is "addLeadsCard:" + title), or nullptr.
    QWidget* card(const QString& title) const;

private:
    void open(int card);

    Callbacks m_callbacks;
};
