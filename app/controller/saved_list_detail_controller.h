#pragma once

// One saved list of records (a lead list or a deal list) with its members,
// searched on the client. Another list's load supersedes the one on its way;
// the same list is not asked twice; a failure keeps the members shown.

#include "controller/list/held_list_load.h"
#include "core/controller.h"
#include "core/held_list.h"
#include "core/observable.h"
#include "models/lead/lead_list.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class SavedListDetailController : public core::Controller {
    Q_OBJECT
public:
    // Where one kind of list is loaded from and how its failure reads.
    struct Source {
        QString (*path)(qint64 id);
        QString fallback; // the failure when the server gives no reason
        QString failurePrefix; // before the reason of a failed load
        bool serverReason = false; // a refusal shows the server's reason alone
        bool logFailure = false;
    };

    SavedListDetailController(core::HeldList<LeadListRecord>::Match matches, Source source);

    core::Rx<std::optional<LeadListDetail>> listDetail;
    // The members, their search, selection and failure.
    core::HeldList<LeadListRecord> members;
    core::Rx<bool>& isLoading = members.state.isLoading;
    // The short text of the last failed load; empty once one answered.
    core::Rx<QString>& errorMessage = members.state.error;
    core::Rx<QString>& searchQuery = members.state.searchText;

    QList<LeadListRecord> filteredRecords() const;
    void onSearchChanged(const QString& text);

protected:
    QCoro::Task<> fetchListDetail(qint64 id);

    HeldListLoad<LeadListRecord> m_load { members, [this](qint64 id) { return fetchListDetail(id); } };

private:
    Source m_source;
};
