#pragma once

// The saved business lists (`source_model=lead.BusinessRecord`):
// `BusinessListController` pages them (20 a page, newest first, another
// page only after a full one) with a search 500 ms after the last
// keystroke, creates one and deletes the chosen ones;
// `BusinessListDetailController` loads one list with its members and
// searches them locally (300 ms after the last keystroke).

#include "controller/bulk_action.h"
#include "controller/record_list.h"
#include "core/controller.h"
#include "core/held_list.h"
#include "core/observable.h"
#include "models/business/business_list_detail.h"
#include "models/lead/lead_list.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class QTimer;

class BusinessListController : public core::Controller {
    Q_OBJECT
public:
    BusinessListController();
    ~BusinessListController() override;

    static constexpr int kPageSize = 20;

    RecordList<LeadList> lists;
    core::Rx<QString> searchQuery;
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchBusinessLists(bool loadMore = false);
    QCoro::Task<> refreshBusinessLists();
    void onSearchChanged(const QString& text);
    void clearSearch();
    void toggleSelectionMode();
    void clearSelection();
    // One DELETE a list, in the order chosen; the deleted rows leave and a
    // failed id stays chosen. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteSelectedLists();
    // A new list of business records; its id, or none (the reason in `error`).
    QCoro::Task<std::optional<qint64>> createList(QString name, QString description, QString* error = nullptr);

protected:
    void onInit() override;
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
};

class BusinessListDetailController : public core::Controller {
    Q_OBJECT
public:
    BusinessListDetailController();

    core::Rx<std::optional<BusinessListDetail>> listDetail;
    // The members, their local search, selection and failure.
    core::HeldList<BusinessRecord> members;
    core::Rx<bool>& isLoading = members.state.isLoading;
    core::Rx<QString>& errorMessage = members.state.error;

    QCoro::Task<> fetchBusinessListDetail(qint64 id);
    // Nothing before a list was asked for.
    QCoro::Task<> refreshBusinessListDetail();
    void onSearchChanged(const QString& text);
    void clearSearch();

private:
    LoadSlot m_load;
    qint64 m_listId = 0;
    QTimer* m_searchDebounce = nullptr;
    QString m_pendingSearch;
};
