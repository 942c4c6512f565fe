#pragma once

// The signed-in user's own contacts ("My Contacts"): a record list of pages
// from page 1, a search that reloads 500 ms after the last keystroke, this
// list's filters and the bulk delete of the chosen rows.
//
// Loads are latest-wins (the record list): a first-page load identical to
// the one running is refused, one for another query supersedes it; a
// next-page load is refused while another runs. A failed load is the list's
// `error`; the last delete's failure is in `errorMessage`.

#include "controller/list/bulk_action.h"
#include "controller/contact_filter_controller.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/contact/contact_model.h"

#include <QCoroTask>

class QTimer;

class MyContactsController : public core::Controller {
    Q_OBJECT
public:
    MyContactsController();
    ~MyContactsController() override;

    // The rows, paging, failure and selection; pages are appended.
    RecordList<ContactData> list;
    core::Rx<QString> errorMessage;
    TextEditingController searchController;
    core::Rx<bool> isDeleting { false };
    ContactFilterController filter;

    // A first-page load is running.
    bool isFetching() const { return list.state.isLoading.peek(); }

    QCoro::Task<> fetchMyContacts(bool loadMore = false);
    void onSearchChanged(const QString& text);
    void toggleContactSelection(qint64 id);
    void clearSelection();
    // One bulk delete of the chosen rows: the rows the server removed leave
    // the list, the ones it kept stay chosen. The caller tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    // "Contacts deleted successfully", "2 deleted, 1 failed"…
    static const BulkTexts& deleteTexts();

protected:
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
};
