#pragma once

// The Meta Ads analytics payload (/meta-ads/analytics/), read strictly: a
// number field must hold a number (a fraction is cut where a count stands),
// a list an array and `kpis` an object; anything else rejects the whole
// payload. A day, campaign or platform that is no object, holds a figure of
// another kind or lacks what names it (a day's date, a campaign's name, a
// platform's key) is left out and counted, the others stay. A key figure
// (`kpis`, the campaign counts) not sent, or null, is no figure: NaN, or -1
// for a count, shown as "—"; so is a figure of a campaign, a platform or a
// day (empty, the row kept). Other missing and null values read as empty
// text or an empty list.
//
// Beside the records, the number texts of the pages: the analytics tab's
// short count (1000 reads 1.0K), the cards' count (1000 reads 1000), the
// funnel's count (with M) and money in the account's currency.

#include "utils/json.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// A figure not sent is NaN, a count not sent -1 (as read from an answer).
struct MetaAdsKpiModel {
    double spend = 0;
    qint64 impressions = 0;
    qint64 clicks = 0;
    double ctr = 0;
    qint64 reach = 0;
    double frequency = 0;
    qint64 leads = 0;
    double cpl = 0;

    static MetaAdsKpiModel fromJson(const json::Reader& r);
};

// A row's figure not sent, or null, is empty: shown as "—", never as 0.
struct MetaAdsCampaignModel {
    QString id;
    QString name;
    std::optional<double> spend;
    std::optional<qint64> impressions;
    std::optional<qint64> clicks;
    std::optional<double> ctr;
    std::optional<qint64> leads;
    std::optional<double> cpl;
    QString status;

    bool isActive() const { return status.toUpper() == u"ACTIVE"; }
    static MetaAdsCampaignModel fromJson(const json::Reader& r);
};

struct MetaAdsPlatformModel {
    QString platform;
    std::optional<qint64> impressions;
    std::optional<qint64> clicks;
    std::optional<double> spend;
    std::optional<qint64> leads;

    // "Facebook", "Instagram", "Messenger", "Audience Network"; "—" for none;
    // any other key with its first letter capitalised.
    QString displayName() const;
    static MetaAdsPlatformModel fromJson(const json::Reader& r);
};

struct MetaAdsDayModel {
    QString date;
    std::optional<double> spend;
    std::optional<qint64> impressions;
    std::optional<qint64> clicks;
    std::optional<qint64> leads;
    std::optional<double> cpl;

    static MetaAdsDayModel fromJson(const json::Reader& r);
};

struct MetaAdsAnalyticsModel {
    MetaAdsKpiModel kpis;
    qint64 activeCampaigns = 0;
    qint64 totalCampaigns = 0;
    QList<MetaAdsDayModel> dailySeries;
    QList<MetaAdsCampaignModel> campaigns;
    QList<MetaAdsPlatformModel> platformBreakdown;
    // The days, campaigns and platforms of the answer left out because they
    // could not be read (no object, a figure of another kind).
    qint64 unreadableDays = 0;
    qint64 unreadableCampaigns = 0;
    qint64 unreadablePlatforms = 0;
    // A page shows at most kMostShown campaigns, platforms and recent leads
    // (a card each): those past it are dropped as the answer is read, and
    // counted here for the page to say so.
    static constexpr qsizetype kMostShown = 200;
    qint64 notShownCampaigns = 0;
    qint64 notShownPlatforms = 0;
    qint64 notShownLeads = 0;
    json::Array recentLeads; // as sent
    // The ad account's currency (an ISO code); empty when the payload names none.
    QString currency;

    // Nullopt, with the reason in `error`, for a payload that breaks the rules.
    static std::optional<MetaAdsAnalyticsModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<MetaAdsAnalyticsModel> fromBytes(QByteArrayView body, QString* error = nullptr);
};

namespace meta_ads_format {

// A row's figure as the texts below take it: none (NaN for an amount, -1
// for a count) when it was not sent.
double orNone(std::optional<double> figure);
qint64 orNone(std::optional<qint64> figure);

// Every count below is "—" when it is below 0: no figure, or none a count can be.
// A count as it is.
QString count(qint64 count);
// The analytics tab: below 1000 the integer, else thousands with one decimal and "K".
QString shortCount(qint64 count);
// The campaign and platform cards: up to 1000 the integer, above it "25.4K".
QString cardCount(qint64 count);
// The funnel: "1.0M" from a million, "1.0K" from a thousand.
QString funnelCount(qint64 count);
// The currency's symbol for an ISO code ("$" for USD and for none; the code
// and a space for one without a symbol of its own).
QString currencySymbol(const QString& code);
// The symbol and the amount with `decimals` places, halves away from zero;
// "—" for an amount no account spends (not finite, or a trillion or more).
QString money(double amount, int decimals, const QString& currency);
// A percentage with `decimals` places and "%" (a click-through or lead
// rate); "—" outside 0..100 or for no number.
QString percent(double value, int decimals);
// A figure per person (frequency) with `decimals` places; "—" below 0, for
// no number, or past a million.
QString perPerson(double value, int decimals);
// Leads per impression in percent (0 without impressions; NaN, no figure,
// when either is none).
double leadConversionRate(const MetaAdsKpiModel& kpis);

// The Leads Over Time rows: the days sorted by date text, or grouped by
// month ("yyyy-MM-01"; days with dates shorter than 7 characters dropped):
// a month's figure is the sum of its days that have it, none when none has.
QList<MetaAdsDayModel> leadsOverTime(const QList<MetaAdsDayModel>& days, bool daily);
// A row's label: "MM-dd" (daily; "yyyy-MM-dd" outside the current year) or
// "MM-yy" (monthly), the raw text when it is no date.
QString dayLabel(const QString& date, bool daily);
// The days with a cost per lead above 0, sorted by date text.
QList<MetaAdsDayModel> cplDays(const QList<MetaAdsDayModel>& days);
QList<MetaAdsDayModel> sortedDays(const QList<MetaAdsDayModel>& days);
// A funnel stage's share of the impressions, 0.02 to 1.
double funnelFraction(qint64 value, qint64 impressions);
// "12.5%" from one stage to the next, "—" when this stage has none or
// either is no figure.
QString stepConversion(qint64 from, qint64 to);
// A campaign name cut to 10 characters and "…".
QString shortCampaignName(const QString& name);

} // namespace meta_ads_format
