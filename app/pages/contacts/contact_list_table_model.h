#pragma once

// The saved contact lists of one page of the Contact List tab: the saved
// lists' table over the contact list record. Rows come sorted and sliced;
// the selection belongs to ContactListController and is mirrored here.

#include "models/contact/contact_list_response.h"
#include "pages/shared/saved_lists/saved_list_table_model.h"

template <> struct saved_lists::Fields<ContactList> {
    static const QString& name(const ContactList& l) { return l.listName; }
    static const std::optional<QString>& description(const ContactList& l) { return l.listDescription; }
    static const std::optional<QString>& createdBy(const ContactList& l) { return l.createdByName; }
};

using ContactListTableModel = SavedListTableModel<ContactList>;
