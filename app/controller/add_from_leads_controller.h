#pragma once

// The add-from-leads picker: loads every lead once (all=true, one page)
// into a held list, which searches them locally, and hands the chosen
// leads to the opener's callback one at a time or as a selected batch. It
// never tells the server about the hand-over. The search typed while a load
// failed still applies to the rows a Retry brings.

#include "controller/add_leads_callback.h"
#include "core/controller.h"
#include "core/held_list.h"
#include "core/observable.h"
#include "models/lead/lead_model.h"

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QVariantMap>

#include <functional>
#include <optional>

// Receives the chosen leads as maps (name, email, title, company_name,
// linkedin_url, website); completes with false when the import failed.
using AddFromLeadsCallback = AddLeadsCallback;

class AddFromLeadsController : public core::Controller {
    Q_OBJECT
public:
    // Without a callback, the route's arguments give it in `onInit`.
    explicit AddFromLeadsController(AddFromLeadsCallback onImport = {});

    // Every lead (`leads.all()`), those the search keeps (`leads.state.rows`),
    // the load and its failure.
    core::HeldList<Lead> leads;
    core::Rx<bool>& isLoading = leads.state.isLoading;
    // The failure of the last load ("" when it answered).
    core::Rx<QString>& error = leads.state.error;
    core::RxList<qint64> addedIds;
    core::RxList<qint64> addingIds;
    core::RxList<qint64> selectedIds;
    core::Rx<bool> isAddingSelected { false };
    core::Rx<QString>& searchQuery = leads.state.searchText;

    QCoro::Task<> fetchLeads();
    // The leads whose name, e-mail or company holds the search text.
    const QList<Lead>& filtered() const { return leads.state.rows.peek(); }
    void setSearchQuery(const QString& text) { leads.applySearch(text); }
    void toggleSelect(qint64 id);
    void clearSelected();
    QCoro::Task<> addLead(Lead lead);
    QCoro::Task<> addSelected();

    static QVariantMap toPayload(const Lead& lead);
    static QString initials(const Lead& lead);

protected:
    void onInit() override;

private:
    AddFromLeadsCallback m_onImport;
};
