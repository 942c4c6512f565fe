#pragma once

// The two full-screen pickers of the add-leads flow, over their routes'
// controllers: `SelectContactsScreen` (/add-contact-list, master contacts,
// paged, searched on the server) and `AddFromLeadsScreen` (/add-from-leads,
// every lead at once, searched locally). They hold no state of their own.

#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

class AddContactListController;
class AddFromLeadsController;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace add_leads_picker {
class SelectionBar;
}

class SelectContactsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SelectContactsScreen(QWidget* parent = nullptr);

    QScrollArea* list() const { return m_scroll; }

private:
    void rebuild();

    QPointer<AddContactListController> m_c;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    add_leads_picker::SelectionBar* m_bar = nullptr;
    bool m_rebuildQueued = false;
    core::Lifetime m_lifetime { this };
};

class AddFromLeadsScreen : public QWidget {
    Q_OBJECT
public:
    explicit AddFromLeadsScreen(QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }

private:
    void rebuild();

    QPointer<AddFromLeadsController> m_c;
    QLineEdit* m_search = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    add_leads_picker::SelectionBar* m_bar = nullptr;
    bool m_rebuildQueued = false;
    core::Lifetime m_lifetime { this };
};
