#pragma once

// The saved lists of one kind of member (partners: `lead.Partners`; business
// records: `lead.BusinessRecord`). `SourceListController` pages them (20 a
// page, newest first, another page only after a full one) with a search
// 500 ms after the last keystroke, creates one (and lists it) and deletes the
// chosen ones; `SourceListDetailController` loads one list with its members
// and searches them locally (300 ms after the last keystroke). A kind is a
// subclass that names its source, its addresses and its texts.

#include "controller/list/bulk_action.h"
#include "service/failure_text.h"
#include "controller/list/held_list_load.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/held_list.h"
#include "core/observable.h"
#include "models/lead/lead_list.h"
#include "service/endpoint.h"
#include "utils/json.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QTimer>

#include <functional>
#include <optional>

class SourceListController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kPageSize = core::kPageSize;

    struct Source {
        QString modelName; // "lead.Partners"
        std::function<QString(int page, const QString& search)> url;
        QCoro::Task<EndpointReply> (*remove)(qint64 listId) = nullptr;
        QString debounceName; // the search timer's object name, for tests
    };

    explicit SourceListController(Source source);
    ~SourceListController() override;

    RecordList<LeadList> lists;
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchLists(bool loadMore = false);
    QCoro::Task<> refreshLists();
    void onSearchChanged(const QString& text);
    void clearSearch();
    void toggleSelectionMode();
    void clearSelection();
    // One DELETE a list, in the order chosen; the deleted rows leave and a
    // failed id stays chosen. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    // A new list of this kind, then the lists again; its id, or none (the
    // reason in `error`).
    QCoro::Task<std::optional<qint64>> createList(QString name, QString description, QString* error = nullptr);

    const QString& sourceModel() const { return m_source.modelName; }

protected:
    void onInit() override;
    void onClose() override;

private:
    Source m_source;
    QTimer* m_searchDebounce = nullptr;
};

// One saved list: `Detail` has `name`, `records` and a
// `fromJson(object, QString* error)`; `Record` is its member row.
template <class Detail, class Record> class SourceListDetailController : public core::Controller {
public:
    struct Source {
        QCoro::Task<EndpointReply> (*load)(qint64 listId) = nullptr;
        bool (*matches)(const Record&, const QString& needle) = nullptr;
        QString failureText; // "Failed to load partner list details"
    };

    explicit SourceListDetailController(Source source)
        : members(source.matches)
        , m_source(std::move(source))
    {
        m_searchDebounce = new QTimer(this);
        m_searchDebounce->setSingleShot(true);
        m_searchDebounce->setInterval(300);
        connect(m_searchDebounce, &QTimer::timeout, this, [this] { members.applySearch(m_pendingSearch); });
    }

    core::Rx<std::optional<Detail>> listDetail;
    // The members, their local search, selection and failure.
    core::HeldList<Record> members;
    core::Rx<bool>& isLoading = members.state.isLoading;
    core::Rx<QString>& errorMessage = members.state.error;

    QCoro::Task<> fetchListDetail(qint64 id)
    {
        const std::optional<quint64> ticket = m_load.begin(id);
        if (!ticket)
            co_return;
        const core::Lifetime::Guard alive = lifetime().guard();
        const EndpointReply reply = co_await m_source.load(id);
        if (!alive || !m_load.finish(*ticket))
            co_return;
        if (!reply.ok()) {
            members.fail(reply.unanswered() || reply.hasProgramText() ? reply.error : m_source.failureText);
            co_return;
        }
        QString error;
        const std::optional<json::Object> object = json::parseObject(reply.body, &error);
        std::optional<Detail> detail = object ? Detail::fromJson(*object, &error) : std::nullopt;
        if (!detail) {
            members.fail(failure_text::unreadable(error, u"saved list unreadable:"));
            co_return;
        }
        QList<Record> rows = detail->records;
        listDetail = std::move(detail);
        members.take(std::move(rows));
    }

    // Nothing before a list was asked for.
    QCoro::Task<> refreshListDetail()
    {
        if (m_load.listId() > 0)
            co_await fetchListDetail(m_load.listId());
    }

    void onSearchChanged(const QString& text)
    {
        m_pendingSearch = text;
        m_searchDebounce->start();
    }

    void clearSearch()
    {
        m_searchDebounce->stop();
        m_pendingSearch.clear();
        members.applySearch(QString());
    }

private:
    Source m_source;
    HeldListLoad<Record> m_load { members, [this](qint64 id) { return fetchListDetail(id); } };
    QTimer* m_searchDebounce = nullptr;
    QString m_pendingSearch;
};
