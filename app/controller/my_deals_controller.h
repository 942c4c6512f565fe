#pragma once

// The My Deals list: the bearer's own deals (the server scopes them by the
// bearer; the request names no owner), a server page at a time as the
// workspace asks, a debounced search sent only when not empty, a
// one-by-one delete and the in-place update of a row. Loads nothing by
// itself. Loads are latest wins; a failed load keeps the rows and sets the
// list's error.

#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/deal/deal_model.h"
#include "service/deal_service.h"

#include <QCoroTask>

class QTimer;

class MyDealsController : public core::Controller {
    Q_OBJECT
public:
    MyDealsController();
    ~MyDealsController() override;

    // The own deals, their paging, failure and selection.
    RecordList<DealModel> list;
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchMyDeals(bool loadMore = false);
    void onSearchChanged(const QString& text);
    // One DELETE a deal, in the order chosen; the deleted rows leave the
    // list and a failed id stays chosen. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    QCoro::Task<bool> updateDeal(qint64 id, json::Object body);

    QString myDealsUrl(int pageNumber, const QString& search) const;

protected:
    void onClose() override;

private:
    DealService m_service;
    QTimer* m_searchDebounce = nullptr;
};
