#pragma once

// The business-record endpoints: the list (filters, search, then page, page
// size and newest first), one record, create, update, delete, add to a saved
// list, the saved business lists and the server-made spreadsheet of one
// page. Each call is judged here; callers ask `ok()`.

#include "core/list_state.h"
#include "service/endpoint.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

class BusinessService {
public:
    using Query = QList<QPair<QString, QString>>; // in the order sent
    static constexpr int kPageSize = core::kPageSize;

    // /business/? with `filters` (component-encoded, in their order), then
    // `search` when not blank, then page, page_size=20 and ordering.
    static QString listUrl(const Query& filters, const QString& search, int page);
    // /lists/? of the saved business lists, newest first, 20 a page.
    static QString businessListsUrl(int page, const QString& search);

    static QCoro::Task<EndpointReply> list(QString url);
    static QCoro::Task<EndpointReply> details(qint64 id);
    // 200 or 201.
    static QCoro::Task<EndpointReply> create(json::Object body);
    // 200 or 201.
    static QCoro::Task<EndpointReply> update(qint64 id, json::Object body);
    // 200 or 204.
    static QCoro::Task<EndpointReply> remove(qint64 id);
    static QCoro::Task<EndpointReply> addToList(qint64 listId, QList<qint64> ids);
    static QCoro::Task<EndpointReply> businessLists(int page, QString search);
    static QCoro::Task<EndpointReply> removeList(qint64 listId);
    static QCoro::Task<EndpointReply> listDetail(qint64 listId);
    // The spreadsheet bytes of page `page` of `size` records.
    static QCoro::Task<EndpointReply> exportPage(int page, int size);
};
