#pragma once

// The profile of one of the client businesses (/business-profile): the record a
// route asked for, loaded once and kept while the controller lives, so the
// same record opened again shows at once.

#include "core/controller.h"
#include "core/observable.h"
#include "models/associated/associated_records.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QVariant>

#include <optional>

class BusinessController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<bool> isLoading { false };
    core::Rx<QString> errorMessage;
    core::Rx<std::optional<Business>> business;
    core::Rx<std::optional<qint64>> profileId;

    // The route's map: without a usable `id` the shown record goes; the id
    // already shown loads nothing; any other is loaded.
    void initBusinessProfile(const QVariant& arguments);
    // Nothing while a load runs.
    QCoro::Task<> fetchBusinessById(qint64 id);

    // The business records, 20 a page, with `searchText`: page 1 replaces
    // the list (nothing while one loads; empty on failure), `loadMore` adds
    // the next page.
    core::RxList<Business> businesses;
    core::Rx<bool> isListLoading { false };
    core::Rx<QString> searchText;
    bool hasMoreBusinesses = true;
    QCoro::Task<> fetchBusiness(bool loadMore = false);
    // One page of the records, newest first, for the pickers; the records
    // not yet held are added to `businesses`; or why the page failed.
    QCoro::Task<Result<QList<Business>>> fetchBusinessPage(int page, QString search);

private:
    int m_businessPage = 0;
    bool m_loadingMore = false;
};
