#include "controller/unsubscribe_list_controller.h"

#include "controller/access/access_controller.h"
#include "controller/list/search_debounce.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "utils/query_encoder.h"

#include <QTimer>

UnsubscribeListController::UnsubscribeListController()
    : unsubscribes(RecordList<UnsubscribeData>::Config {})
{
    RecordList<UnsubscribeData>::Config& c = unsubscribes.config();
    c.paging = Paging::Append;
    c.url = [](int page, int, const QString& search) { return listUrl(page, search); };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<UnsubscribeData>> {
        std::optional<UnsubscribeModel> page = UnsubscribeModel::fromBytes(body, error);
        if (!page)
            return std::nullopt;
        return PagedResponse<UnsubscribeData> { page->count, QString(), std::move(page->results) };
    };
    // Another page only after a full one; the next address plays no part.
    c.moreOnFullPage = true;
    c.failureText = QStringLiteral("Could not load the unsubscribe list");
    c.emptyOnFirstPage = true;
    unsubscribes.state.pageSize = kPageSize;

    m_searchTimer = searchDebounce(this, QStringLiteral("unsubscribeSearchDebounce"), kSearchDebounceMs);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { lifetime().start(fetchUnsubscribeList(false)); });
    reasonFilter.changes(lifetime(), [this](const QString&) { filterRevision = filterRevision.peek() + 1; });
    for (core::Rx<std::optional<QDate>>* value : { &fromDate, &toDate })
        value->changes(lifetime(), [this](const std::optional<QDate>&) { filterRevision = filterRevision.peek() + 1; });
}

UnsubscribeListController::~UnsubscribeListController() = default;

void UnsubscribeListController::onInit()
{
    lifetime().start(fetchUnsubscribeList(false));
}

void UnsubscribeListController::onClose()
{
    m_searchTimer->stop();
    unsubscribes.cancel();
}

QString UnsubscribeListController::listUrl(int page, const QString& search)
{
    query::ListUrl url(ApiPath::unsubscribeList());
    url.param(QStringLiteral("ordering"), QStringLiteral("-unsubscribed_at"))
        .page(page)
        .pageSize(kPageSize)
        .search(search);
    return url.toString();
}

QCoro::Task<> UnsubscribeListController::fetchUnsubscribeList(bool loadMore)
{
    co_await unsubscribes.loadOrMore(loadMore);
}

QCoro::Task<> UnsubscribeListController::refreshUnsubscribeList()
{
    co_await fetchUnsubscribeList(false);
}

void UnsubscribeListController::onSearchChanged(const QString& text)
{
    searchAsTyped(unsubscribes.state, m_searchTimer, text);
}

const QStringList& UnsubscribeListController::reasonOptions()
{
    static const QStringList options { "Not interested", "Too many emails", "Never signed up", "Content not relevant",
        "Other" };
    return options;
}

QList<UnsubscribeData> UnsubscribeListController::filtered(const QList<UnsubscribeData>& rows, const QString& emailText,
    const QString& countryText, const QString& reasonText, std::optional<QDate> from, std::optional<QDate> to)
{
    const QString email = emailText.trimmed().toLower();
    const QString country = countryText.trimmed().toLower();
    const QString reason = reasonText.trimmed().toLower();
    if (email.isEmpty() && country.isEmpty() && reason.isEmpty() && !from && !to)
        return rows;
    QList<UnsubscribeData> out;
    for (const UnsubscribeData& row : rows) {
        if (!email.isEmpty() && !row.email.value_or(QString()).toLower().contains(email))
            continue;
        if (!country.isEmpty() && !row.country.value_or(QString()).toLower().contains(country))
            continue;
        if (!reason.isEmpty() && row.reason.value_or(QString()).toLower() != reason)
            continue;
        if (from || to) {
            const QDateTime at = QDateTime::fromString(row.unsubscribedAt.value_or(QString()), Qt::ISODateWithMs);
            if (!at.isValid())
                continue;
            // The range keeps every moment of its last day.
            if (from && at < from->startOfDay())
                continue;
            if (to && at > to->endOfDay())
                continue;
        }
        out.append(row);
    }
    return out;
}

QList<UnsubscribeData> UnsubscribeListController::filteredUnsubscribes() const
{
    return filtered(unsubscribes.state.rows.peek(), emailFilterController.text(), countryFilterController.text(),
        reasonFilter.peek(), fromDate.peek(), toDate.peek());
}

FilterForm UnsubscribeListController::filterForm()
{
    FilterForm form;
    form.texts = { { QStringLiteral("email"), &emailFilterController },
        { QStringLiteral("country"), &countryFilterController } };
    form.choices = { { QStringLiteral("reason"), &reasonFilter } };
    form.dates = FilterForm::Dates { QStringLiteral("unsubscribed_on"), &fromDate, &toDate, QStringLiteral("\u2014") };
    return form;
}

void UnsubscribeListController::calculateAppliedFilters()
{
    appliedFilters.assign(filterForm().chips());
}

void UnsubscribeListController::applyUnsubscribeFilter()
{
    calculateAppliedFilters();
    filterRevision = filterRevision.peek() + 1;
}

void UnsubscribeListController::clearUnsubscribeFilter()
{
    appliedFilters.clear();
    filterForm().clear();
    filterRevision = filterRevision.peek() + 1;
}

void UnsubscribeListController::removeAppliedFilter(const QString& key)
{
    filterForm().remove(key);
    calculateAppliedFilters();
    filterRevision = filterRevision.peek() + 1;
}

bool UnsubscribeListController::roleAllowed()
{
    return core::isRegistered<AccessController>() && core::find<AccessController>()->isMasterAdmin();
}
