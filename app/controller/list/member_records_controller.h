#pragma once

// What the business and partners controllers share: the list of records in
// server pages of 20 added as they load (`Page` is the answer of one page,
// its total the server's `totalData`), the search typed (the list reloads
// 1 s after the last change) and the list's last failure in `errorMessage`;
// the selection and the bulk delete; the sends of the form; and the load of
// one record's profile. A subclass names the list's address and its
// endpoints.

#include "common_model/applied_filter.h"
#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "controller/list/record_profile_load.h"
#include "controller/list/search_debounce.h"
#include "core/controller.h"
#include "core/observable.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QMap>
#include <QPair>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <optional>

template <class Row, class Page> class MemberRecordsController : public core::Controller {
public:
    using Query = QList<QPair<QString, QString>>;
    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 1000;

    // Newest first; a first page replaces the rows, latest wins.
    RecordList<Row> list;
    core::Rx<QString> errorMessage;
    // The last create or update's refused fields: the body's key, the
    // server's message. Cleared as a form is sent.
    core::Rx<QMap<QString, QString>> formFieldErrors;
    core::RxList<AppliedFilter> appliedFilters; // countries carry their value
    core::Rx<bool> isApplyingFilters { false };
    core::Rx<bool> isDeleting { false };
    core::Rx<bool> isCreating { false };
    core::Rx<bool> isUpdating { false };
    core::Rx<bool> isProfileLoading { false };
    core::Rx<QString> profileError;
    core::Rx<std::optional<qint64>> profileId;

    // Typed into a search box: the list's search text; the list reloads 1 s
    // after the last change.
    void onSearchChanged(const QString& text) { searchAsTyped(list.state, m_searchTimer, text); }
    void clearSearch() { onSearchChanged(QString()); }
    void toggleSelectionMode() { list.state.toggleSelectionMode(); }

protected:
    // `timerName` names the search's debounce timer.
    explicit MemberRecordsController(const QString& timerName)
        : list(typename RecordList<Row>::Config {})
    {
        typename RecordList<Row>::Config& c = list.config();
        c.paging = Paging::Append;
        c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<Row>> {
            std::optional<Page> page = Page::fromBytes(body, error);
            if (!page)
                return std::nullopt;
            PagedResponse<Row> out { page->totalData, page->next.value_or(QString()), std::move(page->results) };
            if constexpr (requires { page->unreadable; })
                out.unreadable = page->unreadable;
            return out;
        };
        c.moreOnFullPage = true;
        c.failureText = serverError();
        c.serverReason = false;
        list.state.pageSize = kPageSize;

        m_searchTimer = searchDebounce(this, timerName, kSearchDebounceMs);
        QObject::connect(m_searchTimer, &QTimer::timeout, this, [this] { loadFirstPage(); });
        list.state.error.changes(lifetime(), [this](const QString& text) {
            if (!text.isEmpty())
                errorMessage = text;
        });
    }

    static QString serverError() { return QStringLiteral("Server error"); }

    void onInit() override { loadFirstPage(); }
    void onClose() override
    {
        m_searchTimer->stop();
        list.cancel();
        m_profile.invalidate();
    }

    void loadFirstPage() { lifetime().start(fetchRecords(false)); }
    QCoro::Task<> fetchRecords(bool loadMore)
    {
        if (loadMore) {
            co_await list.loadMore();
            co_return;
        }
        errorMessage = QString();
        // The rows of another query never stay on screen while the new one loads.
        if (m_emptyBeforeLoad)
            list.state.rows.clear();
        co_await list.load();
    }

    // One DELETE per chosen record, one after another; the deleted rows
    // leave and a failed id stays chosen; selection ends with the last
    // chosen record. When any failed, `errorMessage` holds the tally
    // (`bulk::outcomeText`).
    template <class Remove>
    QCoro::Task<BulkOutcome> deleteRowsWith(QList<qint64> ids, Remove remove, const BulkTexts& texts)
    {
        if (isDeleting.peek() || ids.isEmpty())
            co_return BulkOutcome {};
        const core::Lifetime::Guard alive = lifetime().guard();
        BulkOutcome outcome = co_await bulk::deleteRowsKeepingError(
            list.state, isDeleting, std::move(ids), remove, errorMessage, texts, alive);
        if (alive && list.state.selectedIds.peek().isEmpty())
            list.state.setSelectionMode(false);
        co_return outcome;
    }

    // A create or update while `busy` is not already set: the answer's
    // body, or nothing with the reason in `errorMessage`; nothing at all
    // once the controller is gone.
    QCoro::Task<std::optional<QByteArray>> sendForm(
        core::Rx<bool>& busy, std::function<QCoro::Task<EndpointReply>()> call)
    {
        if (busy.peek())
            co_return std::nullopt;
        const core::Lifetime::Guard alive = lifetime().guard();
        busy = true;
        formFieldErrors = QMap<QString, QString>();
        const EndpointReply reply = co_await call();
        if (!alive)
            co_return std::nullopt;
        busy = false;
        if (!reply.ok()) {
            // A field the server refused is told by its own message (the
            // form shows it under the field), anything else as a server error.
            const QMap<QString, QString> fields = endpoint::fieldErrors(reply);
            formFieldErrors = fields;
            errorMessage = reply.status == 0 || reply.hasProgramText() ? reply.error
                : fields.isEmpty()                                     ? serverError()
                                                                       : fields.first();
            co_return std::nullopt;
        }
        co_return reply.body;
    }

    // A record the form created: first in the rows, and counted, while the
    // list shows every record; with a search or filters in force (a record
    // that may not match them), or one the answer does not describe, the
    // first page loads again, so the list holds only what the server matches.
    QCoro::Task<> showCreated(std::optional<Row> created)
    {
        const bool narrowed = !list.state.searchText.peek().trimmed().isEmpty() || !appliedFilters.peek().isEmpty();
        if (created && !narrowed) {
            list.state.rows.insert(0, std::move(*created));
            list.state.total = list.state.total.peek() + 1;
            list.state.startOver();
            co_return;
        }
        co_await fetchRecords(false);
    }

    // The route's map of a profile: the id to load. Without a usable `id`
    // the record shown goes (`forget`) and nothing loads; the id already
    // shown loads nothing either.
    template <class Detail>
    std::optional<qint64> profileIdToLoad(
        const QVariant& arguments, const core::Rx<std::optional<Detail>>& shown, const std::function<void()>& forget)
    {
        const std::optional<qint64> id = record_profile::routeId(arguments);
        if (!id) {
            m_profile.invalidate();
            isProfileLoading = false;
            profileId = std::nullopt;
            forget();
            profileError = QString();
            return std::nullopt;
        }
        if (profileId.peek() == id && shown.peek() && shown.peek()->id == *id)
            return std::nullopt;
        profileId = id;
        return id;
    }

    // The GET of record `id` for the profile; a load of another id
    // supersedes the one on its way. The record read, or nothing with the
    // reason in `profileError` (`unreadable` when the reader gave none).
    template <class Detail, class Call, class Read>
    QCoro::Task<std::optional<Detail>> loadProfile(qint64 id, Call call, Read read, QString unreadable)
    {
        const std::optional<quint64> ticket = m_profile.begin(QString::number(id));
        if (!ticket)
            co_return std::nullopt;
        const core::Lifetime::Guard alive = lifetime().guard();
        isProfileLoading = true;
        profileError = QString();
        const EndpointReply reply = co_await call(id);
        if (!alive || !m_profile.finish(*ticket))
            co_return std::nullopt;
        isProfileLoading = false;
        if (!reply.ok()) {
            profileError = reply.status == 0 || reply.hasProgramText() ? reply.error : serverError();
            co_return std::nullopt;
        }
        QString error;
        const std::optional<json::Object> object = json::parseObject(reply.body, &error);
        std::optional<Detail> record = object ? read(*object, &error) : std::nullopt;
        // The reader's words go to the log; the profile says what happened.
        if (!record)
            profileError = error.isEmpty() ? unreadable : failure_text::unreadable(error, u"profile unreadable:");
        co_return record;
    }

    QTimer* m_searchTimer = nullptr;
    LoadSlot m_profile;
    bool m_emptyBeforeLoad = false; // rows cleared before a first page is asked for
    // The phone text and stored contact an edit started from.
    std::optional<QPair<QString, QString>> m_prefilledPhone;
};
