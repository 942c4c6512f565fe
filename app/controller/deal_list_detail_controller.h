#pragma once

// One saved deal list with its records, searched locally over their label
// (`str`) and name. The list page makes a fresh one each time it opens.

#include "controller/saved_list_detail_controller.h"

class DealListDetailController : public SavedListDetailController {
    Q_OBJECT
public:
    DealListDetailController();

    // Another list's load supersedes the one in flight; a failure keeps what is shown.
    QCoro::Task<> fetchDealListDetail(qint64 id) { return fetchListDetail(id); }
};
