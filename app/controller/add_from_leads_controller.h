#pragma once

// The add-from-leads picker: loads every lead once (all=true, one page),
// filters them locally by the search text, and hands the chosen leads to
// the opener's callback one at a time or as a selected batch. It never
// tells the server about the hand-over.

#include "controller/add_leads_callback.h"
#include "core/controller.h"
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

    core::Rx<bool> isLoading { true };
    core::Rx<std::optional<QString>> error;
    core::RxList<Lead> leads;
    core::RxList<qint64> addedIds;
    core::RxList<qint64> addingIds;
    core::RxList<qint64> selectedIds;
    core::Rx<bool> isAddingSelected { false };
    core::Rx<QString> searchQuery;

    QCoro::Task<> fetchLeads();
    QList<Lead> filtered() const;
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
