#pragma once

// The saved contact lists with a search, paging and an Import button each.
// Importing a list hands its members, as contact maps, to `onImport`, or,
// without one, to the second-version outreach agent. The saved-lists
// controller is the registered one when there is one (left in place), else
// this screen's own.

#include "controller/add_leads_callback.h"
#include "core/lifetime.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class ContactListController;
class QScrollArea;
class QVBoxLayout;
class VendaroV2Controller;

class AddViaListScreen : public QWidget {
    Q_OBJECT
public:
    enum class ImportState { idle, loading, done };

    // Without `onImport` the route's argument gives it, when it is one.
    explicit AddViaListScreen(AddLeadsCallback onImport = {}, QWidget* parent = nullptr);
    ~AddViaListScreen() override;

    ImportState importState(qint64 listId) const { return m_states.value(listId, ImportState::idle); }
    QScrollArea* list() const { return m_scroll; }

private:
    void rebuild();
    void queueRebuild();
    QCoro::Task<> importList(qint64 listId, QString listName);
    void setState(qint64 listId, ImportState state);

    AddLeadsCallback m_onImport;
    QPointer<ContactListController> m_lists;
    bool m_ownsLists = false;
    QPointer<VendaroV2Controller> m_agent;
    QHash<qint64, ImportState> m_states;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    bool m_rebuildQueued = false;
    core::Lifetime m_lifetime { this };
};
