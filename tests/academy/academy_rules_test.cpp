// The academy's and the Meta Ads page's rules on their own: how a stored
// record, a link or what the add form holds becomes a video id, the
// duration rule, the list answer's shapes, the add body, and the Meta Ads
// payload reader with its number texts and day rows.

#include "models/academy/academy_video.h"
#include "models/meta_ads/meta_ads_analytics.h"
#include "service/academy_service.h"
#include "utils/env.h"
#include "utils/json.h"
#include "utils/shown_text.h"
#include "utils/video_still_url.h"
#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The text must be a JSON object, because the parse result is unwrapped without a check.
AcademyVideo record(const char* json)
{
    return AcademyVideo::fromJson(json::parseObject(QByteArray(json)).value());
}

// One text put through two rules, with "" standing for no id. They part on a link of no known
// form: from "some-long-name", 14 characters, the form takes the first 11, "some-long-n", and a
// record's link the last 11, "e-long-name".
struct IdCase {
    const char* text;
    const char* form; // extractYouTubeId
    const char* asLink; // a record's link
};

// id characters: letters, digits, "_" and "-".
const IdCase kIdCases[] = {
    { "dQw4w9WgXcQ", "dQw4w9WgXcQ", "dQw4w9WgXcQ" },
    { "  dQw4w9WgXcQ  ", "dQw4w9WgXcQ", "" }, // only the form and the id field trim
    { "dQw4w9WgXcQ ", "dQw4w9WgXcQ", "" }, // a trailing space breaks the link's last-11 rule
    { "https://youtu.be/abc_DEF-123?t=9", "abc_DEF-123", "abc_DEF-123" },
    { "https://www.youtube.com/watch?v=abc_DEF-123&list=PL1234567890", "abc_DEF-123", "abc_DEF-123" },
    { "https://www.youtube.com/embed/abc_DEF-123", "abc_DEF-123", "abc_DEF-123" },
    { "https://youtube.com/shorts/Sh0rtsId_01", "Sh0rtsId_01", "Sh0rtsId_01" },
    // A shorts link with a query whose last 11 characters hold "=": no id from a record's link.
    { "https://youtube.com/shorts/Sh0rtsId_01?feature=share", "Sh0rtsId_01", "" },
    { "https://example.com/videos/some-long-name", "some-long-n", "e-long-name" },
    { "no id here", "", "" },
    { "short", "", "" },
    { "", "", "" },
};

} // namespace

TEST(AcademyVideoIds, eachRuleResolvesItsLinkForms)
{
    for (const IdCase& c : kIdCases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AcademyVideo::extractYouTubeId(text), QString::fromUtf8(c.form));
        EXPECT_EQ(AcademyVideo::idFromLink(text), QString::fromUtf8(c.asLink));
    }
    // The id field's rule, where it differs from the form's.
    // The video id field takes the first run of 11 or more id characters,
    // which is not the id when an earlier part of the link holds one.
    EXPECT_EQ(AcademyVideo::sanitizeYouTubeId(QStringLiteral("https://www.my-video-site.example/watch?v=abc_DEF-123")),
        QStringLiteral("my-video-si"));
    // The runs before the id, such as "https", "youtube" and "watch", are all shorter than 11, so
    // the id is the first that is long enough. In the case above "my-video-site" has 13 and is cut
    // to 11.
    EXPECT_EQ(AcademyVideo::sanitizeYouTubeId(QStringLiteral("https://www.youtube.com/watch?v=abc_DEF-123")),
        QStringLiteral("abc_DEF-123"));
    EXPECT_EQ(AcademyVideo::sanitizeYouTubeId(QStringLiteral(" dQw4w9WgXcQ ")), QStringLiteral("dQw4w9WgXcQ"));
}

TEST(AcademyVideoIds, aRecordTakesItsIdFieldFirstThenItsLink)
{
    EXPECT_EQ(record(R"({"video_id": "dQw4w9WgXcQ", "youtube_url": "https://youtu.be/abc_DEF-123"})").idOrFromUrl(),
        QStringLiteral("dQw4w9WgXcQ"));
    // An empty id field counts as not sent, so the link is used.
    EXPECT_EQ(record(R"({"video_id": "", "youtube_url": "https://youtu.be/abc_DEF-123"})").idOrFromUrl(),
        QStringLiteral("abc_DEF-123"));
    // The second names of both fields, "videoId" and "url". "xyz" is too short to be an id, so it
    // does not stop the search and the link decides.
    EXPECT_EQ(record(R"({"videoId": "xyz", "url": "https://youtu.be/abc_DEF-123"})").idOrFromUrl(),
        QStringLiteral("abc_DEF-123"));
    EXPECT_EQ(record(R"({"title": "No video"})").idOrFromUrl(), QString());
    // The shorts pattern is the form's only: a record's shorts link with a
    // query resolves to nothing, the same text typed in the form does.
    const char* shorts = "https://youtube.com/shorts/Sh0rtsId_01?feature=share";
    // Built without JSON, so that only the link can supply an id. Its last 11 characters are
    // "ature=share", and the "=" rules them out.
    EXPECT_EQ(AcademyVideo { .link = QString::fromUtf8(shorts) }.idOrFromUrl(), QString());
    EXPECT_EQ(AcademyVideo::extractYouTubeId(QString::fromUtf8(shorts)), QStringLiteral("Sh0rtsId_01"));
}

TEST(AcademyVideoRecord, readsItsFieldsTolerantly)
{
    struct Case {
        const char* json;
        std::optional<qint64> id;
        const char* title;
    };
    // An id may be a whole number or a text holding one; "abc", 42.5 and null give none without
    // spoiling the record. A title that is empty or null gives way to the name, and an empty name
    // to "Video". The number 12 becomes the title "12".
    const Case cases[] = {
        { R"({"id": 7, "title": "Intro"})", 7, "Intro" },
        { R"({"id": "42", "title": "", "name": "From name"})", 42, "From name" },
        { R"({"id": "abc"})", std::nullopt, "Video" },
        { R"({"id": 42.5, "title": null, "name": ""})", std::nullopt, "Video" },
        { R"({"id": null, "title": 12})", std::nullopt, "12" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const AcademyVideo v = record(c.json);
        EXPECT_EQ(v.id, c.id);
        EXPECT_EQ(v.title, QString::fromUtf8(c.title));
    }
    // An empty thumbnail is kept, not replaced by thumbnail_url.
    EXPECT_EQ(record(R"({"thumbnail": "", "thumbnail_url": "https://x.example/a.jpg"})").thumbnail, QString());
    // Only a missing thumbnail falls back to thumbnail_url.
    EXPECT_EQ(
        record(R"({"thumbnail_url": "https://x.example/a.jpg"})").thumbnail, QStringLiteral("https://x.example/a.jpg"));
    // The duration follows another rule than the thumbnail: an empty one is passed over for
    // videoDuration. A null description stays none and does not become an empty text.
    const AcademyVideo d = record(R"({"duration": "", "videoDuration": "00:04:00", "description": null})");
    EXPECT_EQ(d.duration, QStringLiteral("00:04:00"));
    EXPECT_FALSE(d.description.has_value());
    // The stills' addresses below are built on this base, so it has to be loaded before the first
    // of them is asked for.
    env::loadText(QStringLiteral("VIDEO_THUMBNAIL_BASE_URL=https://stills.example"));
    EXPECT_EQ(record(R"({"video_id": "dQw4w9WgXcQ"})").thumbUrl(),
        QStringLiteral("https://stills.example/vi/dQw4w9WgXcQ/mqdefault.jpg"));
    // The player's high-quality still; an id is one path segment, whatever it holds.
    EXPECT_EQ(video_still::url(QStringLiteral("dQw4w9WgXcQ"), u"hqdefault"),
        QStringLiteral("https://stills.example/vi/dQw4w9WgXcQ/hqdefault.jpg"));
    // The slashes become %2F and the question mark %3F, while the dots stay as they are. Left
    // unescaped, this id would add path levels and begin a query.
    EXPECT_EQ(video_still::url(QStringLiteral("a/../b?c"), u"hqdefault"),
        QStringLiteral("https://stills.example/vi/a%2F..%2Fb%3Fc/hqdefault.jpg"));
}

TEST(AcademyVideoList, everyAnswerShapeGivesTheSameVideos)
{
    // Three videos (one with nothing to play yet), three elements that are
    // no video, and one untitled video, which cannot be shown.
    const char* rows = R"([{"id": 1, "title": "A", "video_id": "dQw4w9WgXcQ"}, 5, "text", [1],)"
                       R"( {"id": 3, "title": 12345, "video_id": "dQw4w9WgXcQ"}, {"id": 4, "title": "D"},)"
                       R"( {"id": 2, "name": "B", "youtube_url": "https://youtu.be/dQw4w9WgXcQ"}])";
    // The rows are the same in each shape, so one set of checks serves all. The count of 2 does
    // not limit the list, which still gives three videos, and a null "results" is passed over in
    // favour of "data".
    const QString shapes[] = {
        QString::fromUtf8(rows),
        QStringLiteral(R"({"count": 2, "results": %1})").arg(QString::fromUtf8(rows)),
        QStringLiteral(R"({"data": %1})").arg(QString::fromUtf8(rows)),
        QStringLiteral(R"({"items": %1})").arg(QString::fromUtf8(rows)),
        QStringLiteral(R"({"success": true, "videos": %1})").arg(QString::fromUtf8(rows)),
        QStringLiteral(R"({"results": null, "data": %1})").arg(QString::fromUtf8(rows)),
    };
    for (const QString& body : shapes) {
        SCOPED_TRACE(body.toStdString());
        const auto list = AcademyVideosResponse::parse(body.toUtf8());
        ASSERT_TRUE(list.has_value());
        // The size is asserted because the at() calls below need three elements.
        ASSERT_EQ(list->videos.size(), 3);
        EXPECT_EQ(list->videos.at(0).title, QStringLiteral("A"));
        // The videos keep the order of the answer, ids 1, 4 and 2, and are not sorted.
        EXPECT_EQ(list->videos.at(1).id, 4);
        EXPECT_EQ(list->videos.at(2).id, 2);
        // The four are 5, "text", [1] and the element titled with the number 12345. The list is
        // stricter here than fromJson() on its own, which turns the number 12 into a title.
        EXPECT_EQ(list->unreadable, 4);
    }
    // An answer of another shape is no empty list: it fails, with a reason.
    for (const char* other : { R"({"results": {"id": 1}})", R"({"detail": "Not allowed."})", "null", "\"x\"", "3" }) {
        SCOPED_TRACE(other);
        // Declared inside the loop, so that a reason left by one answer cannot pass for the next
        // one's.
        QString why;
        EXPECT_FALSE(AcademyVideosResponse::parse(QByteArray(other), &why).has_value());
        EXPECT_FALSE(why.isEmpty());
    }
    // An empty array is a good answer with no videos. It must stay distinct from the failures
    // above, or a refused request would look like an academy without videos.
    const auto none = AcademyVideosResponse::parse(QByteArray(R"({"results": []})"));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->videos.isEmpty());
    EXPECT_EQ(none->unreadable, 0);
    QString why;
    EXPECT_FALSE(AcademyVideosResponse::parse(QByteArray("<html>502</html>"), &why).has_value());
    EXPECT_FALSE(why.isEmpty());
}

TEST(AcademyAddVideo, theDurationRule)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // One or two digits for the hours and exactly two for minutes and seconds. Only the form is
    // tested, not the range, so 99:99:99 passes. The row ending in a line break matters because
    // "$" in a regular expression can match just before one, which would let that text through.
    for (const Case& c : { Case { "1:02:03", true }, Case { "00:05:30", true }, Case { "99:99:99", true },
             Case { "00:5:30", false }, Case { "123:00:00", false }, Case { "5:30", false },
             Case { " 00:05:30", false }, Case { "00:05:30\n", false }, Case { "aa:bb:cc", false } }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AcademyVideo::isDuration(QString::fromUtf8(c.text)), c.ok);
    }
}

TEST(AcademyAddVideo, theBodyHasItsSixKeysInOrder)
{
    // The null QString given as duration must come out as "", neither as null nor as a missing
    // key. The id is passed once and written under two names.
    const json::Object body = AcademyService::createBody(
        QStringLiteral("Intro"), QStringLiteral("About"), QString(), true, QStringLiteral("dQw4w9WgXcQ"));
    EXPECT_EQ(json::serialize(body),
        QByteArray(R"({"video_id":"dQw4w9WgXcQ","videoId":"dQw4w9WgXcQ","title":"Intro","description":"About",)"
                   R"("duration":"","is_featured":true})"));
}

// ---- Meta Ads

TEST(MetaAdsNumbers, shortCardAndFunnelCounts)
{
    struct Case {
        qint64 n;
        const char* shortCount;
        const char* cardCount;
        const char* funnelCount;
    };
    // The three differ at their borders. At exactly 1000 the card still writes "1000" and turns to
    // "1.0K" from 1001, while the short form turns at 1000. Only the funnel has millions: 1250000
    // is 1.25 million, a true half, and rounds up to "1.3M" where the others stay at "1250.0K".
    const Case cases[] = {
        { 0, "0", "0", "0" },
        { 999, "999", "999", "999" },
        { 1000, "1.0K", "1000", "1.0K" },
        { 1001, "1.0K", "1.0K", "1.0K" },
        { 1050, "1.1K", "1.1K", "1.1K" }, // halves away from zero
        { 25400, "25.4K", "25.4K", "25.4K" },
        { 1000000, "1000.0K", "1000.0K", "1.0M" },
        { 1250000, "1250.0K", "1250.0K", "1.3M" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(meta_ads_format::shortCount(c.n), QString::fromUtf8(c.shortCount));
        EXPECT_EQ(meta_ads_format::cardCount(c.n), QString::fromUtf8(c.cardCount));
        EXPECT_EQ(meta_ads_format::funnelCount(c.n), QString::fromUtf8(c.funnelCount));
    }
    // Without a currency the dollar sign is used, and the case of the code does not matter. Both
    // 12.5 and 0.125 are exact in binary, so these are real halves and show that money also rounds
    // them away from zero. A code without a sign of its own, such as CHF, is written before the
    // amount with a space.
    EXPECT_EQ(meta_ads_format::money(12.5, 0, {}), QStringLiteral("$13"));
    EXPECT_EQ(meta_ads_format::money(0.125, 2, QStringLiteral("usd")), QStringLiteral("$0.13"));
    EXPECT_EQ(meta_ads_format::money(1520.4, 0, QStringLiteral("INR")), QStringLiteral("₹1520"));
    EXPECT_EQ(meta_ads_format::money(3, 2, QStringLiteral("CHF")), QStringLiteral("CHF 3.00"));
    // Below 0 a count is none: no figure, or none a count can be.
    for (const qint64 none : { qint64(-1), qint64(-250000) }) {
        EXPECT_EQ(meta_ads_format::count(none), QStringLiteral("—"));
        EXPECT_EQ(meta_ads_format::shortCount(none), QStringLiteral("—"));
        EXPECT_EQ(meta_ads_format::cardCount(none), QStringLiteral("—"));
        EXPECT_EQ(meta_ads_format::funnelCount(none), QStringLiteral("—"));
    }
    EXPECT_EQ(meta_ads_format::count(0), QStringLiteral("0"));
    EXPECT_EQ(meta_ads_format::count(25400), QStringLiteral("25400"));
    // The count of the step before comes first, then the step's own. An unknown count gives a
    // dash, and so does a step before of 0, which would mean dividing by zero. 1 out of 8 is
    // 12.5%.
    EXPECT_EQ(meta_ads_format::stepConversion(5, -1), QStringLiteral("—"));
    EXPECT_EQ(meta_ads_format::stepConversion(0, 5), QStringLiteral("—"));
    EXPECT_EQ(meta_ads_format::stepConversion(8, 1), QStringLiteral("12.5%"));
    // With a maximum of 0 the result is 0.02 instead of a division by zero, and a value above the
    // maximum is held at 1.0.
    EXPECT_DOUBLE_EQ(meta_ads_format::funnelFraction(0, 0), 0.02);
    EXPECT_DOUBLE_EQ(meta_ads_format::funnelFraction(500, 1000), 0.5);
    EXPECT_DOUBLE_EQ(meta_ads_format::funnelFraction(2000, 1000), 1.0);
    // Ten characters are the limit: "Spring Sal" is the first ten and gets the ellipsis, while a
    // name of exactly ten stays whole.
    EXPECT_EQ(meta_ads_format::shortCampaignName(QStringLiteral("Spring Sale 2026")), QStringLiteral("Spring Sal…"));
    EXPECT_EQ(meta_ads_format::shortCampaignName(QStringLiteral("Ten chars!")), QStringLiteral("Ten chars!"));
}

TEST(MetaAdsNumbers, figuresOutOfTheirRangeAreADashNeverAStringOfDigits)
{
    // NaN is in the list because comparisons such as "greater than" are false for it, so a check
    // for too large a value alone would let it through.
    for (const double absurd : { 1e300, -1e300, 1e12, HUGE_VAL, std::nan("") })
        EXPECT_EQ(meta_ads_format::money(absurd, 2, QStringLiteral("USD")), QStringLiteral("—")) << absurd;
    // Rounding may carry an amount up to a further digit: 999999.5 is still shown, as 1000000.
    EXPECT_EQ(meta_ads_format::money(999999.5, 0, QStringLiteral("USD")), QStringLiteral("$1000000"));
    struct Rate {
        double value;
        const char* text;
    };
    // Both ends of the range belong to it: 0 and 100 are shown, -0.5 and 100.01 are not.
    for (const Rate& r : { Rate { 2.345, "2.35%" }, Rate { 0, "0.00%" }, Rate { 100, "100.00%" }, Rate { 1e300, "—" },
             Rate { -0.5, "—" }, Rate { 100.01, "—" }, Rate { std::nan(""), "—" } })
        EXPECT_EQ(meta_ads_format::percent(r.value, 2), QString::fromUtf8(r.text)) << r.value;
    EXPECT_EQ(meta_ads_format::perPerson(1.256, 2), QStringLiteral("1.26"));
    // There is no upper end of 100 to lean on as with a percentage, yet huge, negative, infinite
    // and NaN values must all give the dash.
    for (const double absurd : { 1e300, -1.0, HUGE_VAL, std::nan("") })
        EXPECT_EQ(meta_ads_format::perPerson(absurd, 2), QStringLiteral("—")) << absurd;
}

TEST(MetaAdsPayload, readsEveryRecordAndItsDefaults)
{
    // The payload mixes good and odd values: "success" is false and the reading must still go
    // through, and each list holds at least one plain row beside the rows that test a default or a
    // rule.
    const auto m = MetaAdsAnalyticsModel::fromBytes(QByteArray(R"({
        "success": false, "currency": "inr", "active_campaigns": 3.9, "total_campaigns": 5,
        "campaigns": [{"id": 1201, "name": "A", "spend": 10, "cpl": null, "status": "active"},
                      {"name": "B", "cpl": 0, "status": "PAUSED"}, {"status": ""}],
        "platform_breakdown": [{"platform": "FACEBOOK", "spend": 30}, {"platform": "tiktok"}, {"platform": null}],
        "daily_series": [{"date": "2026-02-01", "leads": 2, "cpl": 4.5}],
        "recent_leads": [{"name": "Mei"}, 7]})"));
    ASSERT_TRUE(m.has_value());
    // Key figures not sent are none, never 0.
    EXPECT_TRUE(std::isnan(m->kpis.spend));
    EXPECT_TRUE(std::isnan(m->kpis.cpl));
    EXPECT_EQ(m->kpis.leads, -1);
    // The fraction is cut off and not rounded: 3.9 gives 3.
    EXPECT_EQ(m->activeCampaigns, 3);
    EXPECT_EQ(m->currency, QStringLiteral("INR"));
    // A campaign without its name and a platform without its key are left
    // out and counted.
    ASSERT_EQ(m->campaigns.size(), 2);
    EXPECT_EQ(m->unreadableCampaigns, 1);
    // The id was sent as the number 1201 and is kept as text.
    EXPECT_EQ(m->campaigns[0].id, QStringLiteral("1201"));
    // A null cost per lead is none, while the 0 in the next campaign is a value. Code that treats
    // the two alike would report a free lead where nothing is known.
    EXPECT_FALSE(m->campaigns[0].cpl.has_value());
    EXPECT_EQ(m->campaigns[1].cpl, 0.0);
    // "active" in small letters counts as active, so the case in which the status is sent must not
    // decide.
    EXPECT_TRUE(m->campaigns[0].isActive());
    EXPECT_FALSE(m->campaigns[1].isActive());
    ASSERT_EQ(m->platformBreakdown.size(), 2);
    EXPECT_EQ(m->unreadablePlatforms, 1);
    EXPECT_EQ(m->platformBreakdown[0].displayName(), QStringLiteral("Facebook"));
    // A key is shown with its first letter large and the rest small, which turns "FACEBOOK" into
    // "Facebook" and "tiktok" into "Tiktok".
    EXPECT_EQ(m->platformBreakdown[1].displayName(), QStringLiteral("Tiktok"));
    EXPECT_EQ(MetaAdsPlatformModel().displayName(), QStringLiteral("—"));
    // The 7 is counted like the lead beside it: this list does not drop elements that are no
    // objects, as the campaigns do.
    EXPECT_EQ(m->recentLeads.size(), 2u);
    // An object without a single key is a valid payload. Its lists are empty, its counts -1, and a
    // rate worked out from figures not sent is itself none.
    const auto empty = MetaAdsAnalyticsModel::fromBytes(QByteArray("{}"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->campaigns.isEmpty());
    EXPECT_TRUE(std::isnan(meta_ads_format::leadConversionRate(empty->kpis)));
    EXPECT_EQ(empty->totalCampaigns, -1);
}

// A currency of megabytes is kept as a label shows it at most, and the
// money shows the few letters a code has.
TEST(MetaAdsPayload, aCurrencyOfMegabytesIsKeptAsALabelShowsIt)
{
    // Seven megabytes of plain letters need no escaping in the JSON below. The leading space and
    // the small letters show that the code is still trimmed and put in capitals.
    const QByteArray code = " eur" + QByteArray(7 * 1024 * 1024, 'x');
    const auto m = MetaAdsAnalyticsModel::fromBytes("{\"currency\": \"" + code + "\"}");
    ASSERT_TRUE(m.has_value());
    // One less than the budget, the length that a text cut to budget(0) has once its leading space
    // is gone.
    EXPECT_EQ(m->currency.size(), shown_text::budget(0) - 1);
    EXPECT_TRUE(m->currency.startsWith(QStringLiteral("EURXX")));
    // The amount shows three letters of the code and an ellipsis, so even the shortened currency
    // cannot fill a card.
    EXPECT_EQ(meta_ads_format::money(12, 0, m->currency), QStringLiteral("EUR\u2026 12"));
}

// Key figures sent as null are none: "—" on the cards, never 0 or $0; sent
// as 0 they are 0.
TEST(MetaAdsPayload, nullKeyFiguresAreNoneAndZerosStayZeros)
{
    const struct {
        const char* body;
        bool none;
    } cases[] = {
        { R"({"kpis": {"spend": null, "impressions": null, "clicks": null, "ctr": null, "reach": null,
             "frequency": null, "leads": null, "cpl": null}, "active_campaigns": null, "total_campaigns": null})",
            true },
        { R"({"kpis": null})", true },
        { R"({"kpis": {"spend": 0, "impressions": 0, "clicks": 0, "ctr": 0, "reach": 0, "frequency": 0, "leads": 0,
             "cpl": 0}, "active_campaigns": 0, "total_campaigns": 0})",
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto m = MetaAdsAnalyticsModel::fromBytes(QByteArray(c.body));
        ASSERT_TRUE(m);
        const MetaAdsKpiModel& k = m->kpis;
        const QString dash = QStringLiteral("—");
        // The figures go through the formatters, because a dash is where "not sent" becomes
        // visible. The conversion rate matters most in the case of zeros: 0 leads out of 0 must
        // not end as 0 / 0, which is NaN and would be drawn as a dash.
        const QStringList shown { meta_ads_format::money(k.spend, 0, {}), meta_ads_format::count(k.leads),
            meta_ads_format::money(k.cpl, 0, {}), meta_ads_format::count(m->activeCampaigns),
            meta_ads_format::count(m->totalCampaigns), meta_ads_format::perPerson(k.frequency, 2),
            meta_ads_format::shortCount(k.impressions), meta_ads_format::shortCount(k.reach),
            meta_ads_format::shortCount(k.clicks), meta_ads_format::percent(k.ctr, 2),
            meta_ads_format::percent(meta_ads_format::leadConversionRate(k), 4) };
        for (const QString& text : shown) {
            if (c.none)
                EXPECT_EQ(text, dash);
            else
                EXPECT_NE(text, dash);
        }
    }
}

// A row's figures sent as null or not sent are none (the row kept), shown
// as "—"; sent as 0 they are 0. A month of such days has none either.
TEST(MetaAdsPayload, rowFiguresNotSentAreNoneAndZerosStayZeros)
{
    // The three lists run in parallel: index 0 has its figures sent as null or left out, index 1
    // has only its name or date, and index 2 has zeros. The loop below relies on that order.
    const auto m = MetaAdsAnalyticsModel::fromBytes(QByteArray(R"({
        "campaigns": [{"name": "Null", "spend": null, "impressions": null, "clicks": null, "ctr": null,
                       "leads": null, "cpl": null}, {"name": "Missing"},
                      {"name": "Zero", "spend": 0, "impressions": 0, "clicks": 0, "ctr": 0, "leads": 0, "cpl": 0}],
        "platform_breakdown": [{"platform": "facebook", "spend": null, "leads": null}, {"platform": "instagram"},
                               {"platform": "messenger", "spend": 0, "impressions": 0, "clicks": 0, "leads": 0}],
        "daily_series": [{"date": "2026-01-01", "spend": null}, {"date": "2026-01-02"},
                         {"date": "2026-01-03", "spend": 0, "impressions": 0, "clicks": 0, "leads": 0}]})"));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->campaigns.size(), 3);
    ASSERT_EQ(m->platformBreakdown.size(), 3);
    ASSERT_EQ(m->dailySeries.size(), 3);
    // Counts of dropped rows are not negative, so a sum of 0 means that none of the lists lost a
    // row.
    EXPECT_EQ(m->unreadableCampaigns + m->unreadablePlatforms + m->unreadableDays, 0);
    namespace f = meta_ads_format;
    const QString dash = QStringLiteral("—");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool zero = i == 2;
        const MetaAdsCampaignModel& c = m->campaigns[i];
        const MetaAdsPlatformModel& p = m->platformBreakdown[i];
        const MetaAdsDayModel& d = m->dailySeries[i];
        // An empty optional and one holding 0 compare unequal, so this tells "not sent" from "sent
        // as 0", which a comparison of plain numbers could not.
        for (const std::optional<qint64>& n :
            { c.impressions, c.clicks, c.leads, p.impressions, p.clicks, p.leads, d.impressions, d.clicks, d.leads })
            EXPECT_EQ(n, zero ? std::optional<qint64>(0) : std::nullopt);
        for (const std::optional<double>& x : { c.spend, c.ctr, p.spend, d.spend })
            EXPECT_EQ(x, zero ? std::optional<double>(0) : std::nullopt);
        // orNone() turns an empty optional into the value that the formatters draw as a dash, so a
        // row's figures take the same path as the key figures.
        const QStringList shown { f::money(f::orNone(c.spend), 2, {}), f::cardCount(f::orNone(c.impressions)),
            f::count(f::orNone(c.leads)), f::percent(f::orNone(c.ctr), 2), f::money(f::orNone(p.spend), 2, {}),
            f::cardCount(f::orNone(p.clicks)), f::count(f::orNone(p.leads)) };
        for (const QString& text : shown)
            EXPECT_EQ(text == dash, !zero) << text.toStdString();
    }
    // A month whose days sent no figure has none; a 0 sent counts.
    const QList<MetaAdsDayModel> months = f::leadsOverTime(m->dailySeries.mid(0, 2), false);
    ASSERT_EQ(months.size(), 1);
    EXPECT_FALSE(months[0].leads.has_value());
    EXPECT_FALSE(months[0].spend.has_value());
    // With the third day added, the one 0 that was sent is enough to make the month's total 0
    // instead of none.
    const QList<MetaAdsDayModel> withZero = f::leadsOverTime(m->dailySeries, false);
    ASSERT_EQ(withZero.size(), 1);
    EXPECT_EQ(withZero[0].leads, std::optional<qint64>(0));
}

TEST(MetaAdsPayload, aMistypedValueRejectsTheWholePayload)
{
    // A mistyped row of a list is left out and counted, not the payload
    // (`anUnreadableRowIsLeftOutAndCountedTheOthersStay`).
    const char* bad[] = {
        R"({"kpis": []})",
        R"({"kpis": {"impressions": "1000"}})",
        R"({"platform_breakdown": {"facebook": 1}})",
        R"({"campaigns": "none"})",
        R"({"active_campaigns": true})",
        R"({"kpis": {"leads": 1e300}})",
        R"([1, 2])",
        R"(not json)",
    };
    for (const char* body : bad) {
        SCOPED_TRACE(body);
        // A fresh string for each body, so that a reason from the body before cannot hide a
        // missing one.
        QString why;
        EXPECT_FALSE(MetaAdsAnalyticsModel::fromBytes(QByteArray(body), &why).has_value());
        EXPECT_FALSE(why.isEmpty());
    }
}

// A day, campaign or platform that is no object or holds a figure of
// another kind is left out and counted; the rows beside it stay.
TEST(MetaAdsPayload, anUnreadableRowIsLeftOutAndCountedTheOthersStay)
{
    struct Case {
        const char* body;
        // In the rows below the six numbers follow this order: first the kept days, campaigns and
        // platforms, then the dropped ones in the same order.
        qsizetype days, campaigns, platforms;
        qint64 unreadableDays, unreadableCampaigns, unreadablePlatforms;
    };
    // In each case kept and dropped rows add up to the rows sent. Of the three platforms,
    // "clicks": true and [] are dropped and "instagram" stays, giving 1 and 2. A name must be a
    // text with something in it, so null, " " and 12345 cost three campaigns and "C" remains.
    const Case cases[] = {
        { R"({"campaigns": [{"name": "A", "spend": "12.50"}, {"name": "B", "spend": 3}]})", 0, 1, 0, 0, 1, 0 },
        { R"({"daily_series": [{"date": "2026-01-01"}, 3]})", 1, 0, 0, 1, 0, 0 },
        { R"({"daily_series": [null, {"date": "2026-01-02", "leads": "x"}]})", 0, 0, 0, 2, 0, 0 },
        { R"({"platform_breakdown": [{"platform": "facebook", "clicks": true}, {"platform": "instagram"}, []]})", 0, 0,
            1, 0, 0, 2 },
        { R"({"campaigns": [{"name": "A"}], "platform_breakdown": [{"platform": "facebook"}]})", 0, 1, 1, 0, 0, 0 },
        // Without what names it (null, missing, blank, of another kind).
        { R"({"daily_series": [{"date": null, "leads": 1}, {"leads": 2}, {"date": "2026-01-03"}]})", 1, 0, 0, 2, 0, 0 },
        { R"({"campaigns": [{"id": 1, "name": null, "spend": 3}, {"name": " "}, {"name": 12345}, {"name": "C"}]})", 0,
            1, 0, 0, 3, 0 },
        { R"({"platform_breakdown": [{"platform": null, "spend": 1}, {"platform": [1]}, {"platform": "x"}]})", 0, 0, 1,
            0, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        QString why;
        const auto m = MetaAdsAnalyticsModel::fromBytes(QByteArray(c.body), &why);
        ASSERT_TRUE(m.has_value()) << why.toStdString();
        EXPECT_EQ(m->dailySeries.size(), c.days);
        EXPECT_EQ(m->campaigns.size(), c.campaigns);
        EXPECT_EQ(m->platformBreakdown.size(), c.platforms);
        EXPECT_EQ(m->unreadableDays, c.unreadableDays);
        EXPECT_EQ(m->unreadableCampaigns, c.unreadableCampaigns);
        EXPECT_EQ(m->unreadablePlatforms, c.unreadablePlatforms);
    }
    // The counts alone would also fit if the wrong campaign had been dropped, so the name and
    // spend of the one kept are checked.
    const auto kept = MetaAdsAnalyticsModel::fromBytes(
        QByteArray(R"({"campaigns": [{"name": "A", "spend": "12.50"}, {"name": "B", "spend": 3}]})"));
    ASSERT_TRUE(kept && kept->campaigns.size() == 1);
    EXPECT_EQ(kept->campaigns.first().name, QStringLiteral("B"));
    EXPECT_EQ(kept->campaigns.first().spend, 3);
}

TEST(MetaAdsDays, leadsOverTimeGroupsMonthsAndLabelsDays)
{
    // Leaves the remaining figures, among them cpl, unset, so a test sets those it needs itself.
    auto day = [](const char* date, qint64 leads, qint64 clicks) {
        MetaAdsDayModel d;
        d.date = QString::fromUtf8(date);
        d.leads = leads;
        d.clicks = clicks;
        return d;
    };
    // Out of order on purpose of the sorting checks, and with "2025", which names no month or day.
    const QList<MetaAdsDayModel> days { day("2025-04-02", 1, 10), day("2025-03-30", 2, 20), day("2025", 9, 9),
        day("2025-03-31", 3, 30) };
    const QList<MetaAdsDayModel> daily = meta_ads_format::leadsOverTime(days, true);
    ASSERT_EQ(daily.size(), 4);
    // The days come back sorted. "2025" is kept here and stands first, as it is the beginning of
    // the longer dates.
    EXPECT_EQ(daily[0].date, QStringLiteral("2025"));
    EXPECT_EQ(daily[1].date, QStringLiteral("2025-03-30"));
    const QList<MetaAdsDayModel> monthly = meta_ads_format::leadsOverTime(days, false);
    // Only March and April remain: "2025" belongs to no month, and its 9 leads appear in neither
    // sum. March has 2 + 3 = 5 leads and 20 + 30 = 50 clicks and is dated to its first day.
    ASSERT_EQ(monthly.size(), 2);
    EXPECT_EQ(monthly[0].date, QStringLiteral("2025-03-01"));
    EXPECT_EQ(monthly[0].leads, 5);
    EXPECT_EQ(monthly[0].clicks, 50);
    EXPECT_EQ(monthly[1].leads, 1);
    // A month's label is month and year, "03-25" for March 2025, whereas a day's label in the same
    // form is month and day.
    EXPECT_EQ(meta_ads_format::dayLabel(QStringLiteral("2025-03-01"), false), QStringLiteral("03-25"));
    {
        // A day's label depends on the current year, so the clock is set. The inner block ends
        // this setting before the one for 2027 begins.
        const testing_support::ScopedNow in2025(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
        EXPECT_EQ(meta_ads_format::dayLabel(QStringLiteral("2025-03-09"), true), QStringLiteral("03-09"));
    }
    // A day of another year carries it.
    const testing_support::ScopedNow in2027(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    EXPECT_EQ(meta_ads_format::dayLabel(QStringLiteral("2025-03-09"), true), QStringLiteral("2025-03-09"));
    // A text that is no date is shown unchanged.
    EXPECT_EQ(meta_ads_format::dayLabel(QStringLiteral("yesterday"), true), QStringLiteral("yesterday"));
    MetaAdsDayModel none = day("2025-03-02", 0, 0);
    MetaAdsDayModel zero = day("2025-03-03", 0, 0);
    zero.cpl = 0.0;
    MetaAdsDayModel some = day("2025-03-01", 1, 1);
    some.cpl = 2.5;
    // Days without a cost per lead and days with a cost of 0 are both left out, so only the day
    // with 2.5 remains.
    const QList<MetaAdsDayModel> cpl = meta_ads_format::cplDays({ none, zero, some });
    ASSERT_EQ(cpl.size(), 1);
    EXPECT_EQ(cpl[0].date, QStringLiteral("2025-03-01"));
}
