#pragma once

// One saved deal list with its records, searched locally. The list page
// makes a fresh one each time it opens.

#include "core/controller.h"
#include "core/observable.h"
#include "models/lead/lead_list.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class DealListDetailController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<std::optional<LeadListDetail>> listDetail;
    core::Rx<bool> isLoading { false };
    core::Rx<QString> searchQuery;

    // Another list's load supersedes the one in flight; a failure keeps what is shown.
    QCoro::Task<> fetchDealListDetail(qint64 id);
    QList<LeadListRecord> filteredRecords() const;
    void onSearchChanged(const QString& text);

private:
    LoadSlot m_load;
};
