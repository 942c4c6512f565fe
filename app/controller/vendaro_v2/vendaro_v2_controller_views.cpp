// VendaroV2Controller: what its screens read, worked out from the lists on
// every read (the filters, the date window and its figures, the leads and
// pipeline views with their search and pages, and matching mails to people).

#include "controller/vendaro_v2/vendaro_v2_controller.h"

#include "utils/app_clock.h"
#include "utils/text_table.h"
#include "utils/locale_format.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace vendaro_views {

// The relative windows are shifted by multiples of this, counted in elapsed seconds.
constexpr qint64 kDaySeconds = 86400;

// Midnight of `now`'s day, in `now`'s own zone.
QDateTime midnightOf(const QDateTime& now)
{
    return app_clock::wallTimeLike(now, now.date(), QTime(0, 0));
}

// `now` lends its zone alone; the date comes from `day`, which may be another day than today.
QDateTime endOfDay(const QDateTime& now, QDate day)
{
    return app_clock::wallTimeLike(now, day, QTime(23, 59, 59));
}

// The moment is moved into `now`'s zone before its date is read, since the date can differ: 23:30
// UTC on 3 March is already 4 March at UTC+2.
QDate dayIn(const QDateTime& now, const QDateTime& at)
{
    return app_clock::inZoneOf(at, now).date();
}

QString query(const QString& text)
{
    return text.trimmed().toLower();
}

// `q` must have been through query(), because the fields alone are lower-cased here. An empty `q`
// accepts each row; otherwise one field containing it is enough. The pointers refer to fields of
// the row under test and are used during the call only.
bool matches(const QString& q, std::initializer_list<const QString*> fields)
{
    if (q.isEmpty())
        return true;
    for (const QString* f : fields)
        if (f->toLower().contains(q))
            return true;
    return false;
}

// The comparison is exact and case-sensitive, with "all" as the one value that switches the filter
// off.
bool statusMatches(const QString& filter, const QString& value)
{
    return filter == u"all" || filter == value;
}

// The rows `keep` accepts, in their order.
template <class T, class Keep> QList<T> kept(const QList<T>& rows, Keep keep)
{
    QList<T> out;
    for (const T& row : rows)
        if (keep(row))
            out.append(row);
    return out;
}

// How many of `rows` `counts` accepts.
template <class T, class Counts> int counted(const QList<T>& rows, Counts counts)
{
    return int(std::count_if(rows.cbegin(), rows.cend(), counts));
}

// A missing bound leaves that side open, and both bounds are inclusive: a moment equal to the
// start or the end is inside.
bool within(const QDateTime& at, const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    return !(start && at < *start) && !(end && at > *end);
}

template <class T> QList<T> firstPages(const QList<T>& all, int pages)
{
    // Pages add up rather than replace each other: with 20 rows a page, page 3 gives the first 60.
    // A page below 1 counts as 1, and mid() stops at the end of a shorter list.
    return all.mid(0, qsizetype(std::max(pages, 1)) * VendaroV2Controller::kPageSize);
}

// The first mail per lower-case address and per exact name, built once for
// a read over many people; the same answers as a scan in list order.
struct MailIndex {
    // The values are positions in the list given to the constructor, so an index is valid only as
    // long as that list is unchanged.
    QHash<QString, qsizetype> byAddress;
    QHash<QString, qsizetype> byName;

    explicit MailIndex(const QList<VendaroV2Email>& mails)
    {
        // Backwards, so the first mail in list order is the one kept.
        for (qsizetype i = mails.size() - 1; i >= 0; --i) {
            // QHash::insert replaces the value of a key it already holds. With mails 0 and 3 to
            // one address, 3 goes in first and 0 then overwrites it.
            const VendaroV2Email& m = mails.at(i);
            if (!m.toEmail.isEmpty())
                byAddress.insert(m.toEmail.toLower(), i);
            if (!m.personName.isEmpty())
                byName.insert(m.personName, i);
        }
    }

    // The address is tried before the name, and the name is still tried when the address has no
    // mail. Returns -1 for no match. The order must stay the same as in emailForPerson, or the
    // pipeline list and contactBucket would disagree about a person.
    qsizetype find(const VendaroV2People& p) const
    {
        if (!p.email.isEmpty()) {
            const auto it = byAddress.constFind(p.email.toLower());
            if (it != byAddress.cend())
                return *it;
        }
        if (!p.name.isEmpty()) {
            const auto it = byName.constFind(p.name);
            if (it != byName.cend())
                return *it;
        }
        return -1;
    }
};

// The order of the tests decides the bucket. A missing or "not_found" address comes first and
// outranks a mail, which may have been matched by name alone. With a usable address but no mail
// the person is "enriched".
QString bucketOfMail(const VendaroV2People& person, const VendaroV2Email* mail)
{
    if (person.email.isEmpty())
        return QStringLiteral("email_not_found");
    if (person.emailStatus && person.emailStatus->toLower() == u"not_found")
        return QStringLiteral("email_not_found");
    if (!mail)
        return QStringLiteral("enriched");
    const QString& s = mail->status;
    // A "pending" mail is shown as "drafted". A status outside this table falls back to
    // "discovered".
    return valueFor(s,
        { { u"pending", QStringLiteral("drafted") }, { u"failed", QStringLiteral("failed") },
            { u"sent", QStringLiteral("sent") }, { u"scheduled", QStringLiteral("scheduled") } },
        QStringLiteral("discovered"));
}

} // namespace vendaro_views

void VendaroV2Controller::setLeadsStatus(const QString& status)
{
    leadsStatus = status;
    // Another filter gives a list of another length, so paging starts over and the end reached in
    // the old list no longer counts.
    leadsPage = 1;
    leadsRefreshController.resetNoData();
}

void VendaroV2Controller::applyFilter(VendaroDateFilter filter)
{
    // The custom bounds are kept, so going back to the custom filter finds the last range again.
    dateFilter = filter;
}

void VendaroV2Controller::applyCustom(const QDateTime& start, const QDateTime& end)
{
    // The bounds are set before the filter, so whatever reacts to the switch to custom already
    // reads the new range.
    customStart = start;
    customEnd = end;
    dateFilter = VendaroDateFilter::custom;
}

QString VendaroV2Controller::shortDate(const QDateTime& at)
{
    return locale_format::formatShort(at.date(), u"d MMM");
}

QString VendaroV2Controller::filterLabel() const
{
    const VendaroDateFilter f = dateFilter.value();
    if (f != VendaroDateFilter::custom)
        return vendaroDateFilterLabel(f);
    const auto& start = customStart.value();
    const auto& end = customEnd.value();
    // The range is written out once both bounds are set, as in "3 Mar – 9 Mar"; with one missing
    // the label stays general.
    if (!start || !end)
        return QStringLiteral("Custom");
    return shortDate(*start) + QStringLiteral(" \u2013 ") + shortDate(*end);
}

std::optional<QDateTime> VendaroV2Controller::filterStart() const
{
    const QDateTime now = clock();
    const QDateTime midnight = vendaro_views::midnightOf(now);
    switch (dateFilter.value()) {
    case VendaroDateFilter::allTime:
        return std::nullopt;
    case VendaroDateFilter::today:
        return midnight;
    case VendaroDateFilter::yesterday:
        return midnight.addSecs(-vendaro_views::kDaySeconds);
    case VendaroDateFilter::days7:
        // Counted back from today's midnight, so today comes on top of the seven days: on 10 March
        // the window opens on 3 March at 00:00.
        return midnight.addSecs(-7 * vendaro_views::kDaySeconds);
    case VendaroDateFilter::days30:
        return midnight.addSecs(-30 * vendaro_views::kDaySeconds);
    case VendaroDateFilter::custom:
        // The start is used exactly as picked, with its time of day, whereas filterEnd stretches
        // the end to the close of its day.
        return customStart.value();
    }
    return std::nullopt;
}

std::optional<QDateTime> VendaroV2Controller::filterEnd() const
{
    const QDateTime now = clock();
    switch (dateFilter.value()) {
    case VendaroDateFilter::today:
        return vendaro_views::endOfDay(now, now.date());
    case VendaroDateFilter::yesterday:
        // One day back and then 86399 seconds forward lands one second before today's midnight,
        // the last second of yesterday.
        return vendaro_views::midnightOf(now)
            .addSecs(-vendaro_views::kDaySeconds)
            .addSecs(vendaro_views::kDaySeconds - 1);
    case VendaroDateFilter::custom: {
        const auto& end = customEnd.value();
        if (!end)
            return std::nullopt;
        // The picked end is read as a day in the clock's zone and runs to 23:59:59, so a range
        // that ends on 9 March takes in that whole day.
        return vendaro_views::endOfDay(now, vendaro_views::dayIn(now, *end));
    }
    default:
        // All time and the 7 and 30 day windows have no end, so a row dated later than now is
        // still inside.
        return std::nullopt;
    }
}

bool VendaroV2Controller::inRange(const QDateTime& at) const
{
    // Works out both bounds again on each call. The list filters call within() directly with
    // bounds they computed once.
    return vendaro_views::within(at, filterStart(), filterEnd());
}

QList<VendaroV2Email> VendaroV2Controller::filteredEmails() const
{
    // The bounds are taken once before the loop, so each row is judged against the same reading of
    // the clock. Mails are placed by activeDate(), people and companies by createdOn.
    const auto start = filterStart();
    const auto end = filterEnd();
    return vendaro_views::kept(
        emails.value(), [&](const VendaroV2Email& m) { return vendaro_views::within(m.activeDate(), start, end); });
}

QList<VendaroV2People> VendaroV2Controller::filteredPeoples() const
{
    const auto start = filterStart();
    const auto end = filterEnd();
    return vendaro_views::kept(
        peoples.value(), [&](const VendaroV2People& p) { return vendaro_views::within(p.createdOn, start, end); });
}

QList<VendaroV2Company> VendaroV2Controller::filteredCompanies() const
{
    const auto start = filterStart();
    const auto end = filterEnd();
    return vendaro_views::kept(
        companies.value(), [&](const VendaroV2Company& c) { return vendaro_views::within(c.createdOn, start, end); });
}

int VendaroV2Controller::emailsSent() const
{
    return vendaro_views::counted(filteredEmails(), [](const VendaroV2Email& m) { return m.status == u"sent"; });
}

int VendaroV2Controller::emailsOpened() const
{
    return vendaro_views::counted(filteredEmails(), [](const VendaroV2Email& m) { return m.opened; });
}

double VendaroV2Controller::openRate() const
{
    const int sent = emailsSent();
    // The test avoids a division by zero, and the conversion to double avoids an integer division:
    // 3 opened of 8 sent gives 0.375, which openRatePct shows as 38%.
    return sent < 1 ? 0.0 : double(emailsOpened()) / double(sent);
}

QString VendaroV2Controller::openRatePct() const
{
    if (emailsSent() < 1)
        return QStringLiteral("0%");
    // Halves upwards: 12.5 reads 13.
    return QString::number(qint64(std::floor(openRate() * 100.0 + 0.5))) + QLatin1Char('%');
}

QString VendaroV2Controller::openRateDetail() const
{
    return QStringLiteral("%1 of %2 sent").arg(emailsOpened()).arg(emailsSent());
}

int VendaroV2Controller::funnelDrafted() const
{
    // Counts each mail in the window whatever its status, so mails already sent are included.
    return int(filteredEmails().size());
}

int VendaroV2Controller::funnelScheduled() const
{
    // Goes by the presence of a scheduled time, not by the status, so a mail whose status has
    // moved on still counts while it carries one.
    return vendaro_views::counted(filteredEmails(), [](const VendaroV2Email& m) { return m.scheduledEta.has_value(); });
}

int VendaroV2Controller::contactsEnriched() const
{
    return int(filteredPeoples().size());
}

int VendaroV2Controller::companiesDiscovered() const
{
    return int(filteredCompanies().size());
}

// Leads view.

bool VendaroV2Controller::isLeadsByCompany() const
{
    // The group is stored as its label, so this text must match the one the screen sets, letter
    // for letter.
    return leadsGroup.value() == u"By company";
}

QList<VendaroV2People> VendaroV2Controller::allSearchedPeoples() const
{
    const QString q = vendaro_views::query(leadsSearch.value());
    const QString& status = leadsStatus.value();
    // Three filters in a row: the date window from filteredPeoples, then the status, then the
    // search. The status here is the record's own field, not a bucket as in the pipeline view.
    return vendaro_views::kept(filteredPeoples(), [&](const VendaroV2People& p) {
        return vendaro_views::statusMatches(status, p.status)
            && vendaro_views::matches(q, { &p.name, &p.companyName, &p.role, &p.email });
    });
}

QList<VendaroV2Company> VendaroV2Controller::allSearchedCompanies() const
{
    const QString q = vendaro_views::query(leadsSearch.value());
    const QString& status = leadsStatus.value();
    return vendaro_views::kept(filteredCompanies(), [&](const VendaroV2Company& c) {
        return vendaro_views::statusMatches(status, c.status)
            && vendaro_views::matches(q, { &c.companyName, &c.website });
    });
}

QList<VendaroV2People> VendaroV2Controller::searchedPeoples() const
{
    // Cuts the full match list to the pages opened so far; totalLeadsCount reads the uncut list,
    // so it does not change as pages open.
    return vendaro_views::firstPages(allSearchedPeoples(), leadsPage.value());
}

QList<VendaroV2Company> VendaroV2Controller::searchedCompanies() const
{
    return vendaro_views::firstPages(allSearchedCompanies(), leadsPage.value());
}

bool VendaroV2Controller::leadsHasMore() const
{
    // Both sides run the whole filter again, so the answer follows the lists and filters of the
    // moment.
    return searchedPeoples().size() < allSearchedPeoples().size();
}

bool VendaroV2Controller::companiesHasMore() const
{
    return searchedCompanies().size() < allSearchedCompanies().size();
}

int VendaroV2Controller::totalLeadsCount() const
{
    return int(allSearchedPeoples().size());
}

int VendaroV2Controller::totalCompaniesCount() const
{
    return int(allSearchedCompanies().size());
}

void VendaroV2Controller::onLeadsSearchChanged(const QString& text)
{
    leadsSearch = text;
    leadsPage = 1;
    leadsRefreshController.resetNoData();
}

void VendaroV2Controller::onLeadsGroupChanged()
{
    // Contacts and companies share this one page number, so a page reached in one grouping must
    // not carry over to the other. The group itself is set elsewhere, before or after this call.
    leadsPage = 1;
    leadsRefreshController.resetNoData();
}

QCoro::Task<bool> VendaroV2Controller::refreshTab(core::Rx<int>& page, RefreshController& pull)
{
    page = 1;
    // `page` and `pull` refer to members of the controller, so the guard is taken before the await
    // and tested before `pull` is used again. The result is returned either way.
    const auto alive = lifetime().guard();
    const bool ok = co_await fetchAll();
    if (!alive)
        co_return ok;
    // fetchAll also gives true when a newer load superseded it, so the pull then ends as
    // completed.
    if (ok)
        pull.refreshCompleted(true);
    else
        pull.refreshFailed();
    co_return ok;
}

void VendaroV2Controller::loadMoreOf(bool more, core::Rx<int>& page, RefreshController& pull)
{
    // No request is made: all rows are already in memory and a higher page number merely shows
    // more of them. With 45 rows the pages show 20, 40 and 45, and the next call reports that
    // there are no more.
    if (more) {
        page = page.peek() + 1;
        pull.loadComplete();
    } else {
        pull.loadNoData();
    }
}

QCoro::Task<bool> VendaroV2Controller::onLeadsRefresh()
{
    return refreshTab(leadsPage, leadsRefreshController);
}

void VendaroV2Controller::onLeadsLoadMore()
{
    // The grouping decides which list is asked for more, while the page and the refresh control
    // are shared.
    loadMoreOf(isLeadsByCompany() ? companiesHasMore() : leadsHasMore(), leadsPage, leadsRefreshController);
}

// Pipeline view.

bool VendaroV2Controller::isPipelineEmail() const
{
    const QString& t = pipelineType.value();
    // An empty type, the initial value, means mails.
    return t.isEmpty() || t == u"email";
}

bool VendaroV2Controller::isPipelineContact() const
{
    return pipelineType.value() == u"contact";
}

bool VendaroV2Controller::isPipelineCompany() const
{
    return pipelineType.value() == u"company";
}

QList<VendaroV2Email> VendaroV2Controller::allPipelineFiltered() const
{
    // Gives an empty list while another type is chosen, so at most one of the three pipeline lists
    // has rows at a time.
    if (!isPipelineEmail())
        return {};
    const QString q = vendaro_views::query(pipelineSearch.value());
    const QString& status = pipelineStatus.value();
    return vendaro_views::kept(filteredEmails(), [&](const VendaroV2Email& m) {
        return vendaro_views::statusMatches(status, m.status)
            && vendaro_views::matches(q, { &m.subject, &m.personName, &m.companyName, &m.toEmail });
    });
}

QList<VendaroV2Company> VendaroV2Controller::allPipelineCompanies() const
{
    if (!isPipelineCompany())
        return {};
    const QString q = vendaro_views::query(pipelineSearch.value());
    const QString& status = pipelineStatus.value();
    return vendaro_views::kept(filteredCompanies(), [&](const VendaroV2Company& c) {
        // Compares the bucket, not the raw status, so a company with a blank status is found under
        // "discovered".
        return vendaro_views::statusMatches(status, companyBucket(c))
            && vendaro_views::matches(q, { &c.companyName, &c.website });
    });
}

QList<VendaroV2People> VendaroV2Controller::allPipelineContacts() const
{
    if (!isPipelineContact())
        return {};
    return pipelineContactsMatching();
}

QList<VendaroV2People> VendaroV2Controller::pipelineContactsMatching() const
{
    // One index over the mails for the whole read: a scan per person would
    // cost people x mails comparisons.
    const QList<VendaroV2Email>& mails = emails.value();
    const vendaro_views::MailIndex index(mails);
    const QString q = vendaro_views::query(pipelineSearch.value());
    const QString& status = pipelineStatus.value();
    const auto start = filterStart();
    const auto end = filterEnd();
    QList<VendaroV2People> out;
    // Walks all people rather than filteredPeoples, because a person with a mail is dated by that
    // mail. Someone created in January whose mail is active today belongs in today's window.
    for (const VendaroV2People& p : peoples.value()) {
        const qsizetype at = index.find(p);
        // Points into the stored mail list, which nothing changes during this loop; nullptr stands
        // for a person without a mail.
        const VendaroV2Email* mail = at >= 0 ? &mails.at(at) : nullptr;
        const QDateTime active = mail ? mail->activeDate() : p.createdOn;
        if (!vendaro_views::within(active, start, end))
            continue;
        if (!vendaro_views::statusMatches(status, vendaro_views::bucketOfMail(p, mail)))
            continue;
        if (vendaro_views::matches(q, { &p.name, &p.companyName, &p.email }))
            out.append(p);
    }
    return out;
}

QList<VendaroV2Email> VendaroV2Controller::pipelineEmails() const
{
    return vendaro_views::firstPages(allPipelineFiltered(), pipelinePage.value());
}

QList<VendaroV2People> VendaroV2Controller::pipelineContacts() const
{
    return vendaro_views::firstPages(allPipelineContacts(), pipelinePage.value());
}

QList<VendaroV2Company> VendaroV2Controller::pipelineCompanies() const
{
    return vendaro_views::firstPages(allPipelineCompanies(), pipelinePage.value());
}

bool VendaroV2Controller::pipelineHasMore() const
{
    // Same arithmetic as firstPages: with 45 matches page 2 shows 40 and there is more, while page
    // 3 would cover 60 and there is not.
    const qsizetype shown = qsizetype(std::max(pipelinePage.value(), 1)) * kPageSize;
    return shown < totalPipelineCount();
}

int VendaroV2Controller::totalPipelineCount() const
{
    if (isPipelineContact())
        return int(allPipelineContacts().size());
    if (isPipelineCompany())
        return int(allPipelineCompanies().size());
    // Also reached for an unknown type, where allPipelineFiltered is empty and the count is 0.
    return int(allPipelineFiltered().size());
}

QString VendaroV2Controller::companyBucket(const VendaroV2Company& company)
{
    // Trimmed and lower-cased, so " Failed " and "failed" share a bucket. Other than a blank one,
    // each status is its own bucket.
    const QString s = company.status.trimmed().toLower();
    return s.isEmpty() ? QStringLiteral("discovered") : s;
}

QString VendaroV2Controller::contactBucket(const VendaroV2People& person) const
{
    // The same test opens bucketOfMail; making it here first spares the scan over the mails when
    // the answer does not depend on one.
    if (person.email.isEmpty() || (person.emailStatus && person.emailStatus->toLower() == u"not_found"))
        return QStringLiteral("email_not_found");
    const auto mail = emailForPerson(person);
    return vendaro_views::bucketOfMail(person, mail ? &*mail : nullptr);
}

QDateTime VendaroV2Controller::contactActiveDate(const VendaroV2People& person) const
{
    // The same dating rule as in pipelineContactsMatching. The two must stay in step, or a row
    // would show a date outside the window that let it in.
    const auto mail = emailForPerson(person);
    return mail ? mail->activeDate() : person.createdOn;
}

void VendaroV2Controller::onPipelineSearchChanged(const QString& text)
{
    pipelineSearch = text;
    pipelinePage = 1;
    pipelineRefreshController.resetNoData();
}

void VendaroV2Controller::changePipelineType(const QString& type)
{
    pipelineType = type;
    // Buckets differ between the types: "email_not_found", for one, is given to contacts, and
    // carried over it could leave another type's list empty.
    pipelineStatus = QStringLiteral("all");
    pipelinePage = 1;
    pipelineRefreshController.resetNoData();
}

void VendaroV2Controller::setPipelineStatus(const QString& status)
{
    pipelineStatus = status;
}

QCoro::Task<bool> VendaroV2Controller::onPipelineRefresh()
{
    return refreshTab(pipelinePage, pipelineRefreshController);
}

void VendaroV2Controller::onPipelineLoadMore()
{
    loadMoreOf(pipelineHasMore(), pipelinePage, pipelineRefreshController);
}

std::optional<VendaroV2Email> VendaroV2Controller::emailForPerson(const VendaroV2People& person) const
{
    const QList<VendaroV2Email>& mails = emails.value();
    // The whole list is searched by address before any name is compared. If mail 0 matches by name
    // and mail 4 by address, mail 4 is returned.
    if (!person.email.isEmpty()) {
        const QString address = person.email.toLower();
        for (const VendaroV2Email& m : mails)
            if (!m.toEmail.isEmpty() && m.toEmail.toLower() == address)
                return m;
    }
    if (!person.name.isEmpty())
        for (const VendaroV2Email& m : mails)
            if (m.personName == person.name)
                return m;
    return std::nullopt;
}

std::optional<VendaroV2People> VendaroV2Controller::personForEmail(const VendaroV2Email& email) const
{
    const QList<VendaroV2People>& people = peoples.value();
    if (!email.toEmail.isEmpty()) {
        const QString address = email.toEmail.toLower();
        for (const VendaroV2People& p : people)
            if (p.email.toLower() == address)
                return p;
    }
    // Without a name to go by the search ends, since an empty name would match the first person
    // who has none.
    if (email.personName.isEmpty())
        return std::nullopt;
    for (const VendaroV2People& p : people)
        if (p.name == email.personName)
            return p;
    return std::nullopt;
}

QList<VendaroV2People> VendaroV2Controller::peopleForCompany(const VendaroV2Company& company) const
{
    QList<VendaroV2People> out;
    // An empty name would otherwise gather all the people who have no company. The comparison
    // below is exact, including case.
    if (company.companyName.isEmpty())
        return out;
    for (const VendaroV2People& p : peoples.value())
        if (p.companyName == company.companyName)
            out.append(p);
    return out;
}
