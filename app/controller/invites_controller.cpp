/*
 * Runs four paged invite lists, one for all invites and one each for pending, completed and
 * opened, and the sending, resending, deleting and filtering around them. A status text picks the
 * list through listFor, and configure gives each list its address, its reader and its error
 * handling. Search text is shared by the four lists and goes to the server, while the filter works
 * here on rows already loaded. Changes to the filter raise filterRevision, a counter that
 * observers can follow.
 */
#include "controller/invites_controller.h"

#include "controller/list/search_debounce.h"
#include "service/failure_text.h"
#include "service/invites_service.h"
#include "utils/env.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kInvitesLoadFailed = QStringLiteral("Failed to load invites. Please try again.");

// Empty on purpose at construction; configure fills it in from the constructor body.
RecordList<InviteRow>::Config inviteListConfig()
{
    return {};
}

} // namespace

// The lists are built first and configured afterwards, since configure connects handlers that need
// `this` and its lifetime.
InvitesController::InvitesController()
    : allInvites(inviteListConfig())
    , pendingInvites(inviteListConfig())
    , completedInvites(inviteListConfig())
    , openedInvites(inviteListConfig())
{
    configure(allInvites, QString());
    configure(pendingInvites, QStringLiteral("Pending"));
    configure(completedInvites, QStringLiteral("Completed"));
    configure(openedInvites, QStringLiteral("Opened"));

    m_searchTimer = searchDebounce(this, QStringLiteral("inviteSearchDebounce"), kSearchDebounceMs);
    // The status is read when the timer fires, so a tab changed during the pause reloads the list
    // now shown.
    connect(m_searchTimer, &QTimer::timeout, this, [this] { lifetime().start(refreshInvites(currentStatus.peek())); });
    // Choices and dates raise the revision as they change. The two text fields are not hooked
    // here; calculateAppliedFilters raises it for them.
    for (core::Rx<QString>* value : { &filterStatus, &filterType })
        value->changes(lifetime(), [this](const QString&) { filterRevision = filterRevision.peek() + 1; });
    for (core::Rx<std::optional<QDate>>* value : { &filterInvitedFrom, &filterInvitedTo })
        value->changes(lifetime(), [this](const std::optional<QDate>&) { filterRevision = filterRevision.peek() + 1; });
}

InvitesController::~InvitesController() = default;

// `status` is captured by value in the address builder, because that lambda outlives this call. An
// empty status belongs to the list of all invites.
void InvitesController::configure(RecordList<InviteRow>& list, const QString& status)
{
    RecordList<InviteRow>::Config& c = list.config();
    c.paging = Paging::Append;
    // Each list's pages go with its own search text.
    c.url = [status](int page, int, const QString& search) { return listUrl(page, search, status); };
    // Turns the server's invitations into the rows the lists hold. An unreadable body gives none,
    // with the reason left in `error`; a missing next link becomes an empty string.
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<InviteRow>> {
        std::optional<InvitationResponse> page = InvitationResponse::fromBytes(body, error);
        if (!page)
            return std::nullopt;
        PagedResponse<InviteRow> rows;
        rows.count = page->count;
        rows.next = page->next.value_or(QString());
        rows.results.reserve(page->results.size());
        for (const Invitation& i : page->results)
            rows.results.append(InviteRow::from(i));
        return rows;
    };
    c.moreOnFullPage = true;
    c.failureText = kInvitesLoadFailed;
    c.serverReason = false;
    c.emptyOnFirstPage = true;
    list.state.pageSize = invite::kPageSize;
    list.state.error.changes(lifetime(), [this](const QString& text) {
        // Clearing the error also counts as a change, and must neither toast nor wipe
        // errorMessage.
        if (text.isEmpty())
            return;
        errorMessage = text;
        customSnackBar(text, ToastType::failed);
    });
}

void InvitesController::onInit()
{
    lifetime().start(fetchInvites(false, QString()));
}

// Stops the timer first, so that no search starts a load on a list that has just been cancelled.
void InvitesController::onClose()
{
    m_searchTimer->stop();
    for (RecordList<InviteRow>* list : { &allInvites, &pendingInvites, &completedInvites, &openedInvites })
        list->cancel();
}

// Ignores case and takes both "open" and "opened". Any other text, the empty one included, falls
// to the list of all invites, so a reference is returned in every case.
RecordList<InviteRow>& InvitesController::listFor(const QString& status)
{
    const QString s = status.toLower();
    if (s == u"pending")
        return pendingInvites;
    if (s == u"completed")
        return completedInvites;
    if (s == u"opened" || s == u"open")
        return openedInvites;
    return allInvites;
}

QString InvitesController::listUrl(int page, const QString& search, const QString& status)
{
    return InvitesService::listUrl(page, search, status);
}

QCoro::Task<> InvitesController::fetchInvites(bool loadMore, QString status)
{
    RecordList<InviteRow>& list = listFor(status);
    // Cleared before the load, so a message left from an earlier action does not outlive the new
    // attempt.
    errorMessage = QString();
    co_await list.loadOrMore(loadMore);
}

QCoro::Task<> InvitesController::refreshInvites(QString status)
{
    co_await fetchInvites(false, std::move(status));
}

void InvitesController::onSearchChanged(const QString& text)
{
    // allInvites stands for all four lists here, as they are given the same text below. An
    // unchanged text leaves the timer alone.
    if (text == allInvites.state.searchText.peek())
        return;
    // Every list searches for the one text; the list shown reloads once the typing pauses.
    for (RecordList<InviteRow>* list : { &pendingInvites, &completedInvites, &openedInvites })
        list->state.searchText = text;
    searchAsTyped(allInvites.state, m_searchTimer, text);
}

// ---- Sending -------------------------------------------------------------------

json::Object InvitesController::emailBody(const QStringList& emails)
{
    // One entry for each address, in the order given and trimmed; blanks and repeats are not
    // filtered out here.
    json::Array list;
    for (const QString& e : emails)
        list.push_back(json::fromQString(e.trimmed()));
    json::Object body;
    body["emails"] = std::move(list);
    return body;
}

// Reduces both parts to digits and puts a single plus before the code: "98-76 54" with " +44 "
// gives phone "987654" and country_code "+44".
json::Object InvitesController::whatsappBody(const QString& number, const QString& dialCode)
{
    // Static, so the pattern is compiled once. Without the Unicode option \D also covers non-Latin
    // digits, which are removed too.
    static const QRegularExpression nonDigits(QStringLiteral("\\D"));
    QString digits = number;
    digits.remove(nonDigits);
    QString code = dialCode.trimmed();
    code.remove(nonDigits);
    json::Object body;
    body["phone"] = json::fromQString(digits);
    body["country_code"] = json::fromQString(u'+' + code);
    return body;
}

json::Object InvitesController::listBody(qint64 listId, const QString& listType)
{
    json::Object body;
    // Sent as a JSON number, not as text.
    body["list_id"] = listId;
    body["list_type"] = json::fromQString(listType);
    return body;
}

QCoro::Task<bool> InvitesController::sendInvitations(json::Object body)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isSending = true;
    const EndpointReply reply = co_await InvitesService::send(std::move(body));
    if (!alive)
        co_return false;
    // A refusal reloads as well as a success; no answer does not. The reload is started before
    // errorMessage is written below: a QCoro task runs at once up to its first suspension, so
    // fetchInvites clears the message first. The other way round, the failure text would be wiped.
    if (reply.ok() || reply.refused())
        lifetime().start(refreshInvites(QString()));
    // Lowered without waiting for the reload, so the form is free as soon as the answer is in.
    isSending = false;
    if (reply.ok())
        co_return true;
    // A refusal without program text is told by its status number; otherwise the reply's own error
    // is shown.
    errorMessage = reply.refused() && !reply.hasProgramText()
        ? QStringLiteral("Failed to send invitations: %1").arg(reply.status)
        : reply.error;
    co_return false;
}

// Tells its result by toast and return value, and changes neither the lists nor errorMessage.
QCoro::Task<bool> InvitesController::resendInvite(qint64 id)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await InvitesService::resend(id);
    if (!alive)
        co_return false;
    if (reply.ok()) {
        customSnackBar(QStringLiteral("Invite resent successfully"), ToastType::success);
        co_return true;
    }
    qCDebug(lcApp).noquote() << "Resend invite error: " << reply.status << reply.error;
    customSnackBar(QStringLiteral("Failed to resend invite"), ToastType::failed);
    co_return false;
}

// ---- Deleting ------------------------------------------------------------------

const BulkTexts& InvitesController::deleteTexts()
{
    static const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Invite deleted successfully"),
        QStringLiteral("Invites deleted successfully"), QStringLiteral("Failed to delete invites") };
    return texts;
}

// Deletes from the list of `status`, then brings the other three in line, since one invite can be
// in several lists. The outcome is returned even if the controller went away meanwhile.
QCoro::Task<BulkOutcome> InvitesController::deleteRows(QList<qint64> ids, QString status)
{
    RecordList<InviteRow>& list = listFor(status);
    // One delete at a time: a second call during the first, or a call without ids, gets an empty
    // outcome and sends nothing.
    if (isDeleting.peek() || ids.isEmpty())
        co_return BulkOutcome {};
    const core::Lifetime::Guard alive = lifetime().guard();
    isDeleting = true;
    errorMessage = QString();
    const BulkOutcome outcome = co_await bulk::deleteRowsBatch(
        list.state, ids, [](QList<qint64> batch) { return InvitesService::bulkDelete(std::move(batch)); },
        &InvitesService::keptIds, alive);
    // `list` refers to a member, so it may not be used beyond this point once the controller is
    // gone.
    if (!alive)
        co_return outcome;
    // The list worked on was handed to deleteRowsBatch; the others lose just the rows reported as
    // done.
    for (RecordList<InviteRow>* other : { &allInvites, &pendingInvites, &completedInvites, &openedInvites })
        if (other != &list)
            other->state.removeRows(outcome.done);
    // After a partial delete the selection is left as deleteRowsBatch had it and a text tells the
    // outcome; after a full one the ids are deselected.
    if (!outcome.allDone())
        errorMessage = bulk::outcomeText(outcome, deleteTexts());
    else
        list.state.deselect(ids);
    isDeleting = false;
    co_return outcome;
}

// ---- The filter ----------------------------------------------------------------

const QStringList& InvitesController::statusOptions()
{
    // Capitalised for display; applyInviteFilter lowers both sides before it compares.
    static const QStringList options { "Pending", "Sent", "Opened", "Completed", "Expired" };
    return options;
}

const QStringList& InvitesController::typeOptions()
{
    static const QStringList options { "Email", "WhatsApp", "Link" };
    return options;
}

// Compares kinds rather than spellings for the three known options, with "Link" standing for
// InviteType::url. A blank option matches every row, and an unknown one must equal the row's type
// apart from case and outer spaces.
bool InvitesController::typeMatches(const QString& option, const QString& rowType)
{
    const QString wanted = option.trimmed().toLower();
    if (wanted.isEmpty())
        return true;
    const InviteType kind = inviteTypeOf(rowType.trimmed());
    if (wanted == u"email")
        return kind == InviteType::email;
    if (wanted == u"whatsapp")
        return kind == InviteType::whatsapp;
    if (wanted == u"link")
        return kind == InviteType::url;
    return rowType.trimmed().toLower() == wanted;
}

// With rangeEnd this gives bounds in local time that include both days: the same day as from and
// to keeps rows from its first to its last millisecond.
QDateTime InvitesController::rangeStart(const QDate& day)
{
    return day.startOfDay();
}

QDateTime InvitesController::rangeEnd(const QDate& day)
{
    return day.endOfDay();
}

// Trims like applyInviteFilter does, so a field holding just spaces does not count as a filter.
bool InvitesController::hasActiveFilter() const
{
    return !filterEmailController.text().trimmed().isEmpty() || !filterInvitedByController.text().trimmed().isEmpty()
        || !filterStatus.peek().trimmed().isEmpty() || !filterType.peek().trimmed().isEmpty()
        || filterInvitedFrom.peek() || filterInvitedTo.peek();
}

// A row must pass every condition that is set. Email and inviter match on a part of the text,
// status on the whole of it. Each value is looked up under several possible keys.
QList<InviteRow> InvitesController::applyInviteFilter(const QList<InviteRow>& rows) const
{
    if (!hasActiveFilter())
        return rows;
    const QString email = filterEmailController.text().trimmed().toLower();
    const QString invitedBy = filterInvitedByController.text().trimmed().toLower();
    const QString status = filterStatus.peek().trimmed().toLower();
    const QString type = filterType.peek().trimmed();
    const std::optional<QDate> from = filterInvitedFrom.peek();
    const std::optional<QDate> to = filterInvitedTo.peek();
    QList<InviteRow> out;
    for (const InviteRow& row : rows) {
        if (!email.isEmpty() && !row.firstOf({ "email", "invited_email" }).toLower().contains(email))
            continue;
        if (!invitedBy.isEmpty()
            && !row.firstOf({ "inviter_name", "invited_by_name", "invited_by" }).toLower().contains(invitedBy))
            continue;
        if (!status.isEmpty() && row.firstOf({ "status", "invite_status" }).toLower() != status)
            continue;
        if (!type.isEmpty() && !typeMatches(type, row.firstOf({ "type", "invite_type" })))
            continue;
        if (from || to) {
            const QDateTime at = QDateTime::fromString(
                row.firstOf({ "invited_date", "invited_on", "created_on", "date" }), Qt::ISODateWithMs);
            // While a range is set, a row without a readable date cannot be placed in it and is
            // left out; without a range its date is not looked at.
            if (!at.isValid())
                continue;
            if (from && at < rangeStart(*from))
                continue;
            if (to && at > rangeEnd(*to))
                continue;
        }
        out.append(row);
    }
    return out;
}

// Built anew on each call, with pointers to this controller's own fields, so clearing or removing
// through the form changes the live filter. A form must not outlive the controller.
FilterForm InvitesController::filterForm()
{
    FilterForm form;
    form.texts = { { QStringLiteral("email"), &filterEmailController },
        { QStringLiteral("invited_by"), &filterInvitedByController } };
    form.choices = { { QStringLiteral("status"), &filterStatus }, { QStringLiteral("type"), &filterType } };
    form.dates = FilterForm::Dates { QStringLiteral("invited_on"), &filterInvitedFrom, &filterInvitedTo,
        QStringLiteral("\u2014") };
    return form;
}

void InvitesController::calculateAppliedFilters()
{
    appliedFilters.assign(filterForm().chips());
    // Raised explicitly because an edited text field has not raised it by itself.
    filterRevision = filterRevision.peek() + 1;
}

void InvitesController::clearInviteFilter()
{
    filterForm().clear();
    appliedFilters.clear();
    // Covers the text fields; clearing a choice or a date may already have raised the count, so it
    // can grow by more than one.
    filterRevision = filterRevision.peek() + 1;
}

void InvitesController::removeAppliedFilter(const QString& key)
{
    filterForm().remove(key);
    // The chips are rebuilt from the remaining fields rather than edited, which keeps them in step
    // with the filter.
    calculateAppliedFilters();
}

// ---- Links and the export -----------------------------------------------------

QString InvitesController::signupLinkFor(const QString& code)
{
    return invite::signupLink(env::value(env::kWebAppUrl), code);
}

QString InvitesController::ownSignupLink()
{
    // The code is read from the store on each call, so a newly stored one is used without telling
    // this controller.
    return signupLinkFor(KeyValueBox::read(QString::fromLatin1(boxkeys::invitationCode)).toString());
}

QCoro::Task<Result<QByteArray>> InvitesController::downloadExport()
{
    co_return co_await InvitesService::downloadExport();
}
