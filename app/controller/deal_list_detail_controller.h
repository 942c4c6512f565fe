#pragma once

// One saved deal list with its records, searched locally over their label
// (`str`) and name. The list page makes a fresh one each time it opens.

#include "core/controller.h"
#include "core/held_list.h"
#include "core/observable.h"
#include "models/lead/lead_list.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class DealListDetailController : public core::Controller {
    Q_OBJECT
public:
    DealListDetailController();

    core::Rx<std::optional<LeadListDetail>> listDetail;
    // The records, their search, selection and failure.
    core::HeldList<LeadListRecord> members;
    core::Rx<bool>& isLoading = members.state.isLoading;
    // The short text of the last failed load; empty once one answered.
    core::Rx<QString>& errorMessage = members.state.error;
    core::Rx<QString>& searchQuery = members.state.searchText;

    // Another list's load supersedes the one in flight; a failure keeps what is shown.
    QCoro::Task<> fetchDealListDetail(qint64 id);
    QList<LeadListRecord> filteredRecords() const;
    void onSearchChanged(const QString& text);

private:
    LoadSlot m_load;
    qint64 m_listId = 0;
};
