#pragma once

// What the teams and roles controllers share: the list of records in
// server pages of 20 added as they load, its search (the list searches 1 s
// after the last change), its last failure kept in `errorMessage`, and the
// delete of the chosen rows, one DELETE each; a record's create and
// update; and the load of one record for its detail page. A subclass names the list's address and reader.

#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "controller/list/record_profile_load.h"
#include "controller/list/search_debounce.h"
#include "core/controller.h"
#include "core/observable.h"
#include "service/api_response.h"
#include "service/endpoint.h"
#include "service/failure_text.h"

#include <QCoroTask>
#include <QPointer>
#include <QTimer>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

template <class Row> class SearchedListController : public core::Controller {
public:
    static constexpr int kPageSize = core::kPageSize;

    RecordList<Row> list;
    // The last failure of the list and of every action on it.
    core::Rx<QString> errorMessage;
    core::Rx<bool> isDeleting { false };
    core::Rx<bool> isCreating { false };
    core::Rx<bool> isUpdating { false };

    bool showActions() const { return !list.state.rows.peek().isEmpty(); }
    // Typed into a search box: the list's search text; the list searches 1 s
    // after the last change.
    void onSearchChanged(const QString& text) { searchAsTyped(list.state, m_searchTimer, text); }
    void clearSearch() { onSearchChanged(QString()); }

protected:
    SearchedListController()
        : list(typename RecordList<Row>::Config {})
    {
        typename RecordList<Row>::Config& c = list.config();
        c.paging = Paging::Append;
        c.moreOnFullPage = true;
        c.failureText = QStringLiteral("Server error");
        c.serverReason = false;
        m_searchTimer = new QTimer(this);
        m_searchTimer->setSingleShot(true);
        m_searchTimer->setInterval(1000);
        QObject::connect(m_searchTimer, &QTimer::timeout, this, [this] { loadFirstPage(); });
    }

    void loadFirstPage() { lifetime().start(firstPage(this)); }
    void onClose() override { m_searchTimer->stop(); }

    // A first page, or the next one; true when a page loaded.
    QCoro::Task<bool> loadList(bool more)
    {
        co_return co_await loadKeepingError(list, more, errorMessage, lifetime().guard());
    }
    // The outcome text goes to `errorMessage` when any failed.
    template <class Remove>
    QCoro::Task<BulkOutcome> deleteRowsWith(QList<qint64> ids, Remove remove, const BulkTexts& texts)
    {
        co_return co_await bulk::deleteRowsKeepingError(
            list.state, isDeleting, std::move(ids), remove, errorMessage, texts, lifetime().guard());
    }
    // One record's DELETE through `Service`.
    template <class Service> static QCoro::Task<EndpointReply> removeThrough(qint64 id, QString failure)
    {
        const Service service;
        co_return co_await service.remove(id, std::move(failure));
    }

    using ReadRow = std::optional<Row> (*)(const json::Object&, QString*);

    // Whether a write was accepted, its reason in `errorMessage` when not;
    // the row its answer reads as goes to `row` (none for a body that is no
    // row).
    bool accepted(const EndpointReply& r, ReadRow read, std::optional<Row>* row)
    {
        if (!r.ok()) {
            errorMessage = r.unanswered() || r.hasProgramText() ? r.error : QStringLiteral("Server error");
            return false;
        }
        const std::optional<json::Object> object = json::parseObject(r.body);
        *row = object ? read(*object, nullptr) : std::nullopt;
        return true;
    }

    // A new record through `Service`: shown first when the answer reads as
    // one, else the list loads again. A failure's reason in `errorMessage`.
    template <class Service> QCoro::Task<bool> createThrough(boost::json::object body, ReadRow read)
    {
        if (isCreating.peek())
            co_return false;
        QPointer<core::Controller> self(this);
        isCreating = true;
        const Service service;
        const EndpointReply r = co_await service.create(std::move(body));
        if (!self)
            co_return false;
        std::optional<Row> row;
        const bool ok = accepted(r, read, &row);
        if (ok && row) {
            list.state.addFirst(*row);
        } else if (ok) {
            co_await loadList(false);
            if (!self)
                co_return true;
        }
        isCreating = false;
        co_return ok;
    }

    // Record `id` updated through `Service`; the row held takes the answer.
    template <class Service> QCoro::Task<bool> updateThrough(qint64 id, boost::json::object body, ReadRow read)
    {
        if (isUpdating.peek())
            co_return false;
        QPointer<core::Controller> self(this);
        isUpdating = true;
        const Service service;
        const EndpointReply r = co_await service.update(id, std::move(body));
        if (!self)
            co_return false;
        std::optional<Row> row;
        const bool ok = accepted(r, read, &row);
        if (ok && row)
            list.state.replaceRow(row->id, *row);
        isUpdating = false;
        co_return ok;
    }

    // What a detail page shows: the id, its load, its failure and the
    // record's own slot of the latest load.
    struct Detail {
        core::Rx<std::optional<qint64>>& id;
        core::Rx<bool>& loading;
        core::Rx<QString>& error;
        LoadSlot& slot;
    };

    // The route's map of a detail page: the id to load. Without a usable
    // `id` the record shown goes (`forget`) and nothing loads; the id
    // already shown loads nothing either.
    template <class Record>
    std::optional<qint64> detailIdToLoad(const QVariant& arguments, Detail detail,
        const core::Rx<std::optional<Record>>& shown, const std::function<void()>& forget)
    {
        const std::optional<qint64> id = record_profile::routeId(arguments);
        if (!id) {
            detail.slot.invalidate();
            detail.loading = false;
            forget();
            detail.error = QString();
            return std::nullopt;
        }
        if (detail.id.peek() == id && shown.peek() && shown.peek()->id == *id)
            return std::nullopt;
        detail.id = id;
        return id;
    }

    // The GET of record `id` through `Service`; the id asked for last wins
    // over one still loading. The record read by `read` goes to `take`
    // before the load ends; else the reason is the detail's failure.
    template <class Service, class Record>
    QCoro::Task<> loadDetail(qint64 id, Detail detail, std::optional<Record> (*read)(const json::Object&, QString*),
        std::function<void(Record)> take)
    {
        const std::optional<quint64> ticket = detail.slot.begin(QString::number(id));
        if (!ticket)
            co_return;
        QPointer<core::Controller> self(this);
        detail.id = std::optional<qint64>(id);
        detail.loading = true;
        detail.error = QString();
        const Service service;
        const EndpointReply r = co_await service.details(id);
        if (!self || !detail.slot.finish(*ticket))
            co_return;
        if (r.unanswered() || r.hasProgramText()) {
            detail.error = r.error;
        } else if (!r.ok()) {
            detail.error = QStringLiteral("Server error");
        } else {
            QString error;
            const std::optional<json::Object> object = json::parseObject(r.body, &error);
            std::optional<Record> record = object ? read(*object, &error) : std::nullopt;
            if (record)
                take(std::move(*record));
            else
                detail.error = failure_text::unreadable(error, u"detail unreadable:");
        }
        detail.loading = false;
    }

    QTimer* m_searchTimer = nullptr;

private:
    static QCoro::Task<> firstPage(SearchedListController* self) { co_await self->loadList(false); }
};
