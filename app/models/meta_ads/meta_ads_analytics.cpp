#include "models/meta_ads/meta_ads_analytics.h"

#include "models/paged_response.h"
#include "models/record_rows.h"
#include "utils/locale_format.h"
#include "utils/shown_text.h"

#include <QMap>

#include <algorithm>

#include <cmath>
#include <limits>

namespace {

// The list under `key`, as the pages read their rows: an element that is no
// object or unreadable is left out and counted in `unreadable`, the others
// stay. A value of another kind than a list fails the reader.
// `named` is the key that names a row: a row without a text there is none.
template <class T>
QList<T> readList(const json::Reader& r, std::string_view key, std::string_view named, qint64& unreadable)
{
    QList<T> out;
    const json::Array* rows = r.array(key);
    if (!rows)
        return out;
    QString first;
    unreadable = record_rows::readKept(
        *rows, key,
        [named](const json::Object& row, QString* error) -> std::optional<T> {
            const json::Value* name = row.if_contains(named);
            if (!name || !name->is_string() || json::toQString(name->get_string()).trimmed().isEmpty()) {
                if (error)
                    *error = QString::fromUtf8(named.data(), qsizetype(named.size()))
                        + QStringLiteral(": expected a text");
                return std::nullopt;
            }
            const json::Reader element(row, json::Rule::Lenient);
            T value = T::fromJson(element);
            return record_rows::checked(element, std::move(value), error);
        },
        out, &first);
    if (unreadable > 0)
        paged::logUnreadable(first);
    return out;
}

// Keeps the first kMostShown of `rows`; the count of those dropped.
template <class T> qint64 keepShown(QList<T>& rows)
{
    const qsizetype dropped = rows.size() - MetaAdsAnalyticsModel::kMostShown;
    if (dropped <= 0)
        return 0;
    rows.resize(MetaAdsAnalyticsModel::kMostShown);
    rows.squeeze();
    return dropped;
}

// The spend, impressions, clicks and leads every row of the report carries;
// each empty when not sent or null (of another kind the reader fails).
template <class T> void readTotals(const json::Reader& r, T& row)
{
    row.spend = r.optNumber("spend");
    row.impressions = r.optInteger("impressions");
    row.clicks = r.optInteger("clicks");
    row.leads = r.optInteger("leads");
}

// A key figure: none (NaN) when not sent or null; of another kind the
// reader fails.
double kpiNumber(const json::Reader& r, std::string_view key)
{
    return r.optNumber(key).value_or(std::numeric_limits<double>::quiet_NaN());
}

// A key count: none (-1) when not sent or null.
qint64 kpiCount(const json::Reader& r, std::string_view key)
{
    return r.optInteger(key).value_or(-1);
}

} // namespace

MetaAdsKpiModel MetaAdsKpiModel::fromJson(const json::Reader& r)
{
    MetaAdsKpiModel k;
    k.spend = kpiNumber(r, "spend");
    k.impressions = kpiCount(r, "impressions");
    k.clicks = kpiCount(r, "clicks");
    k.leads = kpiCount(r, "leads");
    k.ctr = kpiNumber(r, "ctr");
    k.reach = kpiCount(r, "reach");
    k.frequency = kpiNumber(r, "frequency");
    k.cpl = kpiNumber(r, "cpl");
    return k;
}

MetaAdsCampaignModel MetaAdsCampaignModel::fromJson(const json::Reader& r)
{
    MetaAdsCampaignModel c;
    c.id = r.string("id");
    c.name = r.string("name");
    readTotals(r, c);
    c.ctr = r.optNumber("ctr");
    c.cpl = r.optNumber("cpl");
    c.status = r.string("status");
    return c;
}

QString MetaAdsPlatformModel::displayName() const
{
    const QString key = platform.toLower();
    if (key == u"facebook")
        return QStringLiteral("Facebook");
    if (key == u"instagram")
        return QStringLiteral("Instagram");
    if (key == u"messenger")
        return QStringLiteral("Messenger");
    if (key == u"audience_network")
        return QStringLiteral("Audience Network");
    if (platform.isEmpty())
        return QStringLiteral("—");
    return platform.left(1).toUpper() + platform.mid(1);
}

MetaAdsPlatformModel MetaAdsPlatformModel::fromJson(const json::Reader& r)
{
    MetaAdsPlatformModel p;
    p.platform = r.string("platform");
    readTotals(r, p);
    return p;
}

MetaAdsDayModel MetaAdsDayModel::fromJson(const json::Reader& r)
{
    MetaAdsDayModel d;
    d.date = r.string("date");
    readTotals(r, d);
    d.cpl = r.optNumber("cpl");
    return d;
}

std::optional<MetaAdsAnalyticsModel> MetaAdsAnalyticsModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Lenient);
    MetaAdsAnalyticsModel m;
    QString why;
    m.kpis = MetaAdsKpiModel::fromJson(r.child("kpis"));
    m.activeCampaigns = kpiCount(r, "active_campaigns");
    m.totalCampaigns = kpiCount(r, "total_campaigns");
    m.dailySeries = readList<MetaAdsDayModel>(r, "daily_series", "date", m.unreadableDays);
    m.campaigns = readList<MetaAdsCampaignModel>(r, "campaigns", "name", m.unreadableCampaigns);
    m.platformBreakdown = readList<MetaAdsPlatformModel>(r, "platform_breakdown", "platform", m.unreadablePlatforms);
    if (const json::Array* leads = r.array("recent_leads")) {
        if (qsizetype(leads->size()) > kMostShown) {
            const json::Array kept(leads->begin(), leads->begin() + kMostShown);
            m.recentLeads = json::detached(kept);
            m.notShownLeads = qint64(leads->size()) - kMostShown;
        } else {
            m.recentLeads = json::detached(*leads);
        }
    }
    m.notShownCampaigns = keepShown(m.campaigns);
    m.notShownPlatforms = keepShown(m.platformBreakdown);
    // A code of a few letters: at most what a label shows of it is kept,
    // never a whole text of megabytes upper-cased.
    m.currency = shown_text::prefix(r.string("currency"), 0).trimmed().toUpper();
    if (why.isEmpty() && r.failed())
        why = r.error();
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    return m;
}

std::optional<MetaAdsAnalyticsModel> MetaAdsAnalyticsModel::fromBytes(QByteArrayView body, QString* error)
{
    const std::optional<json::Value> value = json::parse(body, error);
    if (!value)
        return std::nullopt;
    if (!value->is_object()) {
        if (error)
            *error = QStringLiteral("the answer is not a JSON object");
        return std::nullopt;
    }
    return fromJson(value->get_object(), error);
}

namespace meta_ads_format {

double orNone(std::optional<double> figure)
{
    return figure.value_or(std::numeric_limits<double>::quiet_NaN());
}

qint64 orNone(std::optional<qint64> figure)
{
    return figure.value_or(-1);
}

QString count(qint64 count)
{
    if (count < 0)
        return QStringLiteral("\u2014");
    return QString::number(count);
}

QString shortCount(qint64 count)
{
    if (count < 0)
        return QStringLiteral("\u2014");
    if (count < 1000)
        return QString::number(count);
    return locale_format::fixedDecimals(double(count) / 1000.0, 1) + QLatin1Char('K');
}

QString cardCount(qint64 count)
{
    if (count < 0)
        return QStringLiteral("\u2014");
    if (count <= 1000)
        return QString::number(count);
    return locale_format::fixedDecimals(double(count) / 1000.0, 1) + QLatin1Char('K');
}

QString funnelCount(qint64 count)
{
    if (count < 0)
        return QStringLiteral("\u2014");
    if (count >= 1000000)
        return locale_format::fixedDecimals(double(count) / 1000000.0, 1) + QLatin1Char('M');
    if (count >= 1000)
        return locale_format::fixedDecimals(double(count) / 1000.0, 1) + QLatin1Char('K');
    return QString::number(count);
}

// The most of a currency code shown as sent: ISO codes are three letters,
// and a longer one gives the amount its room, "XYZ…" before it.
constexpr qsizetype kLongestCode = 4;

QString currencySymbol(const QString& code)
{
    static const QMap<QString, QString> symbols {
        { QStringLiteral("USD"), QStringLiteral("$") },
        { QStringLiteral("INR"), QStringLiteral("₹") },
        { QStringLiteral("EUR"), QStringLiteral("€") },
        { QStringLiteral("GBP"), QStringLiteral("£") },
        { QStringLiteral("JPY"), QStringLiteral("¥") },
        { QStringLiteral("AUD"), QStringLiteral("A$") },
        { QStringLiteral("CAD"), QStringLiteral("C$") },
        { QStringLiteral("SGD"), QStringLiteral("S$") },
        { QStringLiteral("AED"), QStringLiteral("AED ") },
    };
    // Only what can be shown is made upper case: a known code is three
    // letters, and of a longer one a few characters are shown.
    qsizetype start = 0;
    while (start < code.size() && code[start].isSpace())
        ++start;
    const QString upper = code.mid(start, kLongestCode + 1).trimmed().toUpper();
    if (upper.isEmpty())
        return QStringLiteral("$");
    // An unknown code is shown as sent, at most a few characters of it.
    return symbols.value(upper, shown_text::bounded(upper, kLongestCode) + QLatin1Char(' '));
}

QString money(double amount, int decimals, const QString& currency)
{
    constexpr double kLargestAmount = 1e12;
    if (!std::isfinite(amount) || std::abs(amount) >= kLargestAmount)
        return QStringLiteral("\u2014");
    return currencySymbol(currency) + locale_format::fixedDecimals(amount, decimals);
}

QString percent(double value, int decimals)
{
    if (!std::isfinite(value) || value < 0 || value > 100)
        return QStringLiteral("\u2014");
    return locale_format::fixedDecimals(value, decimals) + QLatin1Char('%');
}

QString perPerson(double value, int decimals)
{
    constexpr double kLargest = 1e6;
    if (!std::isfinite(value) || value < 0 || value > kLargest)
        return QStringLiteral("\u2014");
    return locale_format::fixedDecimals(value, decimals);
}

double leadConversionRate(const MetaAdsKpiModel& kpis)
{
    if (kpis.impressions < 0 || kpis.leads < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (kpis.impressions < 1)
        return 0;
    return double(kpis.leads) / double(kpis.impressions) * 100.0;
}

QList<MetaAdsDayModel> sortedDays(const QList<MetaAdsDayModel>& days)
{
    QList<MetaAdsDayModel> sorted = days;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const MetaAdsDayModel& a, const MetaAdsDayModel& b) { return a.date < b.date; });
    return sorted;
}

QList<MetaAdsDayModel> leadsOverTime(const QList<MetaAdsDayModel>& days, bool daily)
{
    const QList<MetaAdsDayModel> sorted = sortedDays(days);
    if (daily)
        return sorted;
    QMap<QString, MetaAdsDayModel> months;
    for (const MetaAdsDayModel& day : sorted) {
        if (day.date.size() < 7)
            continue;
        const QString key = day.date.left(7);
        auto it = months.find(key);
        if (it == months.end()) {
            MetaAdsDayModel row;
            row.date = key + QStringLiteral("-01");
            it = months.insert(key, row);
        }
        // A figure no day of the month has stays none.
        const auto add = [](auto& sum, const auto& figure) {
            if (figure)
                sum = sum.value_or(0) + *figure;
        };
        add(it->spend, day.spend);
        add(it->impressions, day.impressions);
        add(it->clicks, day.clicks);
        add(it->leads, day.leads);
    }
    return months.values(); // sorted by key, so by date text
}

QString dayLabel(const QString& date, bool daily)
{
    const std::optional<QDateTime> at = locale_format::parseIso8601(date);
    if (!at)
        return date;
    // A plain date reads as that day, whatever the zone.
    const QDate day = date.size() <= 10 ? QDate::fromString(date.left(10), Qt::ISODate) : at->date();
    const QDate shown = day.isValid() ? day : at->date();
    return daily ? locale_format::formatShort(shown, u"MM-dd") : shown.toString(QStringLiteral("MM-yy"));
}

QList<MetaAdsDayModel> cplDays(const QList<MetaAdsDayModel>& days)
{
    QList<MetaAdsDayModel> out;
    for (const MetaAdsDayModel& day : sortedDays(days))
        if (day.cpl && *day.cpl > 0)
            out << day;
    return out;
}

double funnelFraction(qint64 value, qint64 impressions)
{
    const double base = impressions > 0 ? double(impressions) : 1.0;
    return std::clamp(double(value) / base, 0.02, 1.0);
}

QString stepConversion(qint64 from, qint64 to)
{
    if (from <= 0 || to < 0)
        return QStringLiteral("—");
    return locale_format::fixedDecimals(double(to) / double(from) * 100.0, 1) + QLatin1Char('%');
}

QString shortCampaignName(const QString& name)
{
    return name.size() > 10 ? name.left(10) + QStringLiteral("…") : name;
}

} // namespace meta_ads_format
