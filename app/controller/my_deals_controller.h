#pragma once

// The My Deals list: the bearer's own deals (the server scopes them by the
// bearer; the request names no owner), pages as the workspace asks, a
// debounced search sent only when not empty, a one-by-one delete and the
// in-place update of a row. Loads nothing by itself. Loads are latest wins.

#include "core/controller.h"
#include "core/observable.h"
#include "models/deal/deal_model.h"
#include "service/deal_service.h"
#include "utils/load_slot.h"

#include <QCoroTask>

class QTimer;

class MyDealsController : public core::Controller {
    Q_OBJECT
public:
    MyDealsController();
    ~MyDealsController() override;

    core::RxList<DealModel> deals;
    core::Rx<qint64> totalCount { 0 };
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<bool> hasMore { true };
    // Why the last load failed; empty after a load that worked.
    core::Rx<QString> errorMessage;
    core::Rx<QString> searchQuery;
    int page = 1;
    core::Rx<int> pageSize { 20 };
    core::RxList<qint64> selectedDealIds;
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchMyDeals(bool loadMore = false);
    void onSearchChanged(const QString& text);
    void toggleDealSelection(qint64 id);
    void clearSelection();
    QCoro::Task<bool> deleteSelectedDeals();
    QCoro::Task<bool> updateDeal(qint64 id, json::Object body);

    QString myDealsUrl(int pageNumber) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    DealService m_service;
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
