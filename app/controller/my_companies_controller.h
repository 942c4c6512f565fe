#pragma once

// "My Companies": the companies the signed-in user created (`all=true`),
// 20 a page, each page added to the rows; a search that reloads 350 ms after
// the last keystroke, a selection with the sequential delete and the "Add
// to List" calls. A first page supersedes whatever page was on its way.

#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/company/company_model.h"
#include "utils/json.h"
#include "service/service_result.h"

#include <QCoroTask>

class QTimer;

class MyCompaniesController : public core::Controller {
    Q_OBJECT
public:
    MyCompaniesController();
    ~MyCompaniesController() override;

    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 350;

    // The rows, paging, failure and selection; pages are appended.
    RecordList<CompanyData> list;
    TextEditingController searchController;
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchMyCompanies(bool loadMore = false);
    QCoro::Task<> refreshMyCompanies();
    QCoro::Task<> loadMoreCompanies();
    void onSearchChanged(const QString& text);
    void clearSearch();
    // One DELETE a company in the order chosen; the deleted rows leave the
    // list and a failed id stays selected. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    QCoro::Task<Result<QList<json::Object>>> fetchCompanyLists(int page, QString search);
    QCoro::Task<bool> addCompaniesToList(qint64 listId);
    static void launchURL(const QString& url);

    static QString myCompaniesUrl(int page, const QString& search);

protected:
    void onInit() override;
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
};
