#pragma once

// The saved lead lists: `LeadListController` pages the bearer's lists of
// leads (20 a page, newest first) with a debounced server search and
// deletes the selected ones; `LeadListDetailController` loads one list with
// its members and filters them locally. Loads are latest wins.

#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "controller/saved_list_detail_controller.h"
#include "core/controller.h"
#include "core/held_list.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/lead/lead_list.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class QTimer;

class LeadListController : public core::Controller {
    Q_OBJECT
public:
    LeadListController();
    ~LeadListController() override;

    static constexpr int kPageSize = core::kPageSize;

    // The lists, their paging, failure and selection; pages are appended.
    RecordList<LeadList> lists;
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchLeadLists(bool loadMore = false);
    void onSearchChanged(const QString& text);
    // One DELETE a list, in selection order; the deleted rows leave the list
    // and a failed id stays chosen. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);

    static QString listsUrl(int page, const QString& search);

protected:
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
};

// One saved lead list with its members, searched on the client over their
// shown name (first and last), e-mail, phone and company. Another list's load
// supersedes the one on its way; a failure keeps the members shown.
class LeadListDetailController : public SavedListDetailController {
    Q_OBJECT
public:
    LeadListDetailController();

    TextEditingController searchController;

    QCoro::Task<> fetchLeadListDetail(qint64 id) { return fetchListDetail(id); }

    // A member's shown name: the trimmed name (or display text) and last
    // name joined by a blank; "" without a summary.
    static QString memberName(const LeadListRecord& record);

protected:
    void onClose() override;
};
