/*
 * Converts raw workflow statistics into the texts, shading levels, icons and colours the analysis
 * views show. The functions keep no state between calls: results depend on the arguments and on
 * constant tables. Missing or impossible figures are caught before formatting and become a dash,
 * an empty string or a fixed phrase, with boundedShare() and isDurationMs() holding the limits
 * that several formatters share. There are two heat scales with different steps, so heatMaximum()
 * belongs with heatLevel() and desktopHeatMaximum() with desktopHeatLevel().
 */
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include "models/workflow/workflow_node_type.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"

#include <algorithm>
#include <cmath>

namespace workflow_rules {

QVariantMap trendRow(const DailyRun& day)
{
    QVariantMap row { { QStringLiteral("date"), day.date } };
    // A negative count leaves its key out of the row, which differs from a zero, which is kept.
    // The completed runs go under the key "count".
    for (const auto& [key, count] : { std::pair { "count", day.completed }, std::pair { "failed", day.failed },
             std::pair { "skipped", day.skipped } })
        if (count >= 0)
            row.insert(QLatin1String(key), count);
    return row;
}

bool matches(LeadFilter filter, const std::optional<QString>& status)
{
    // A missing status becomes an empty string, which only the `all` filter lets through.
    const QString s = status.value_or(QString()).toLower();
    switch (filter) {
    case LeadFilter::all:
        return true;
    case LeadFilter::passed:
        return s == u"completed" || s == u"passed";
    case LeadFilter::condFailed:
        return s == u"cond_failed" || s == u"condition_failed";
    case LeadFilter::runFailed:
        return s == u"failed" || s == u"run_failed";
    case LeadFilter::skipped:
        return s == u"skipped";
    }
    // Reached only for a value that is none of the cases above.
    return false;
}

QString scheduleWindow(const QString& start, const QString& end, const QString& timezone)
{
    const QString s = start.trimmed();
    const QString e = end.trimmed();
    const QString z = timezone.trimmed();
    // Without a start and an end there is no window to show, even if a timezone is given.
    if (s.isEmpty() && e.isEmpty())
        return {};
    const QString blank = QStringLiteral("--:--");
    // One missing end is shown as a blank time: "09:00", an empty end and "UTC" give "09:00 –
    // --:-- (UTC)".
    QString out = (s.isEmpty() ? blank : s) + QStringLiteral(" \u2013 ") + (e.isEmpty() ? blank : e);
    if (!z.isEmpty())
        out += QStringLiteral(" (") + z + u')';
    return out;
}

std::optional<qint64> readDelay(const QString& text)
{
    bool ok = false;
    // Only whole numbers are read: " 15 " gives 15, while "5.5" or an empty field gives none.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString delayPreview(const QString& minText, const QString& maxText)
{
    const auto lo = readDelay(minText);
    const auto hi = readDelay(maxText);
    if (!lo && !hi)
        return QStringLiteral("No random delay configured");
    if (lo && hi)
        return QString::number(*lo) + QStringLiteral(" \u2013 ") + QString::number(*hi) + QStringLiteral(" minutes");
    // Exactly one bound is set at this point: "5" with an empty maximum gives "5 minutes".
    return QString::number(lo ? *lo : *hi) + QStringLiteral(" minutes");
}

int heatLevel(qint64 count, qint64 maximum)
{
    // Keeps zero runs on a level of their own and rules out a division by zero.
    if (maximum == 0 || count == 0)
        return 0;
    // Rounding up gives even a single run a visible shade. With a maximum of 40, 1 and 10 runs
    // give level 1, 11 gives 2 and 40 gives 4.
    const int level = int(std::ceil(double(count) / double(maximum) * 4.0));
    return std::clamp(level, 1, 4);
}

qint64 heatMaximum(const QList<HourlyHeat>& hours)
{
    // An empty list yields 1, so the result can serve as a divisor. A list of zeros yields 0,
    // which heatLevel() handles itself.
    if (hours.isEmpty())
        return 1;
    qint64 top = hours.constFirst().count;
    for (const HourlyHeat& h : hours)
        top = std::max(top, h.count);
    return top;
}

std::optional<HourlyHeat> heatPeak(const QList<HourlyHeat>& hours)
{
    if (hours.isEmpty())
        return std::nullopt;
    HourlyHeat peak = hours.constFirst();
    // The strict comparison keeps the earlier entry on a tie: if hours 9 and 14 both have 12 runs
    // and 9 comes first, 9 is the peak.
    for (const HourlyHeat& h : hours)
        if (h.count > peak.count)
            peak = h;
    return peak;
}

QString nodeIcon(const QString& nodeType)
{
    static const QList<std::pair<QString, QString>> kIcons {
        { QStringLiteral("trigger"), QStringLiteral("assets/svg/thunder.svg") },
        { QStringLiteral("email"), QStringLiteral("assets/svg/email.svg") },
        { QStringLiteral("delay"), QStringLiteral("assets/svg/clock.svg") },
        { QStringLiteral("condition"), QStringLiteral("assets/svg/nodes.svg") },
        { QStringLiteral("action"), QStringLiteral("assets/svg/setting_icon.svg") },
        { QStringLiteral("whatsapp"), QStringLiteral("assets/svg/whatsapp.svg") },
        { QStringLiteral("email_validator"), QStringLiteral("assets/svg/email_validator.svg") },
        { QStringLiteral("send_invitation"), QStringLiteral("assets/svg/send_icon.svg") },
        { QStringLiteral("end"), QStringLiteral("assets/svg/end.svg") },
    };
    // The type is lower-cased and compared whole, so the table keys must be lower case and "email"
    // doesn't catch "email_validator".
    const QString key = nodeType.toLower();
    for (const auto& [type, asset] : kIcons)
        if (type == key)
            return asset;
    return QStringLiteral("assets/svg/status.svg");
}

QString glyphOfAsset(const QString& asset)
{
    static const QList<std::pair<QString, QString>> kGlyphs {
        { QStringLiteral("thunder"), QStringLiteral("bolt") },
        { QStringLiteral("email"), QStringLiteral("mail_outline") },
        { QStringLiteral("clock"), QStringLiteral("schedule") },
        { QStringLiteral("nodes"), QStringLiteral("account_tree") },
        { QStringLiteral("setting_icon"), QStringLiteral("settings") },
        { QStringLiteral("whatsapp"), QStringLiteral("chat_bubble_outline") },
        { QStringLiteral("email_validator"), QStringLiteral("mark_email_read") },
        { QStringLiteral("send_icon"), QStringLiteral("send") },
        { QStringLiteral("end"), QStringLiteral("flag") },
    };
    // Reduces a path to its bare file name: "assets/svg/email.svg" becomes "email". An icon added
    // to nodeIcon() needs an entry here as well, or it gets the fallback glyph.
    const QString name = asset.section(u'/', -1).section(u'.', 0, 0);
    for (const auto& [file, glyph] : kGlyphs)
        if (file == name)
            return glyph;
    return QStringLiteral("radio_button_checked");
}

tokens::Colour nodeColor(const QString& status)
{
    // The keys are compared in lower case. Any other status, an empty one included, falls to the
    // green default.
    const QString s = status.toLower();
    return valueFor(
        s, { { u"failed", tokens::kDestructiveRed }, { u"waiting", tokens::kStepWaiting } }, tokens::kSuccessGreen);
}

namespace {

// part ÷ total × 100, held to a range a percentage can have and its text
// and rounding can take: never negative, and counts that disagree (more
// successes than runs) shown as they are up to 100 times over.
double boundedShare(qint64 part, qint64 total)
{
    constexpr double kLargestShare = 10000.0;
    // Callers must rule out a total below 1 first: 0 ÷ 0 is not a number, and clamping wouldn't
    // catch it. 7 of 2 gives 350.
    return std::clamp(double(part) / double(total) * 100.0, 0.0, kLargestShare);
}

// An average duration that can be one: finite, not negative, and under a
// century (anything else is no measurement to format).
bool isDurationMs(std::optional<double> averageMs)
{
    // The leading 100.0 makes the whole product a double; in int arithmetic it would overflow.
    constexpr double kLongestMs = 100.0 * 365 * 24 * 3600 * 1000;
    return averageMs && std::isfinite(*averageMs) && *averageMs >= 0 && *averageMs <= kLongestMs;
}

} // namespace

int successRate(qint64 success, qint64 total)
{
    if (total < 1)
        return 0;
    // 2 of 3 is 66.67 and gives 67. The bound on the share keeps the rounded value well within an
    // int.
    return int(std::llround(boundedShare(success, total)));
}

QString percentOneDecimal(double percent)
{
    // The value is already a percentage, not a fraction. NaN needs its own test, because it passes
    // both range comparisons.
    if (!std::isfinite(percent) || percent < 0 || percent > 100)
        return QStringLiteral("\u2014");
    return QString::number(percent, 'f', 1) + u'%';
}

QString avgMsLabel(std::optional<double> averageMs)
{
    // Gives an empty text where inspectorAverage() and settingsAverage() give a dash, so a caller
    // can leave the label out.
    if (!isDurationMs(averageMs))
        return {};
    // From one second up the unit changes: 1500 gives "Avg 1.5 s" and 250.4 gives "Avg 250 ms".
    if (*averageMs >= 1000)
        return QStringLiteral("Avg ") + QString::number(*averageMs / 1000.0, 'f', 1) + QStringLiteral(" s");
    return QStringLiteral("Avg ") + QString::number(*averageMs, 'f', 0) + QStringLiteral(" ms");
}

QString inspectorTypeLabel(const NodeStat& node)
{
    // Uses the same lookup as the node type badge, so both name a type alike.
    return WorkflowNodeType::statLook(node.nodeType, node.actionType).label;
}

QString groupedNumber(qint64 value)
{
    QString digits = QString::number(value);
    if (value < 0)
        digits.remove(0, 1); // the sign, kept apart (the lowest value has no positive twin)
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // 6 and with 3 left, giving 1,234,567. The test for i > 0 prevents a leading comma on 123.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return value < 0 ? u'-' + out : out;
}

QString hoursMinutes(double seconds)
{
    constexpr double kLongestSeconds = 100.0 * 365 * 24 * 3600;
    if (seconds > kLongestSeconds)
        return QStringLiteral("\u2014"); // no duration to tell
    // Written as a negation so that NaN lands here as well as zero and negative values.
    if (!(seconds > 0))
        return QStringLiteral("0m");
    // Rounds to whole seconds first and then drops the rest below a minute: 3725 gives "1h 2m", 45
    // gives "0m" and 59.6 gives "1m".
    const qint64 whole = qint64(std::llround(seconds));
    const qint64 hours = whole / 3600;
    const qint64 minutes = (whole % 3600) / 60;
    if (hours == 0)
        return QString::number(minutes) + u'm';
    return QString::number(hours) + QStringLiteral("h ") + QString::number(minutes) + u'm';
}

QString failedShare(qint64 failed, qint64 total)
{
    // No runs give a dash here, while successRate() gives 0 for the same case.
    if (total < 1)
        return QStringLiteral("\u2014");
    return QString::number(std::llround(boundedShare(failed, total))) + u'%';
}

int desktopHeatLevel(qint64 count, qint64 maximum)
{
    if (count <= 0 || maximum <= 0)
        return 0;
    // Each step starts at its lower bound: with a maximum of 40, 10 runs are exactly 0.25 and give
    // level 2, where heatLevel() gives 1.
    const double ratio = double(count) / double(maximum);
    if (ratio < 0.25)
        return 1;
    if (ratio < 0.5)
        return 2;
    if (ratio < 0.75)
        return 3;
    return 4;
}

qint64 desktopHeatMaximum(const QList<HourlyHeat>& hours)
{
    // Starting from 0 makes an empty list yield 0, which desktopHeatLevel() turns into level 0.
    qint64 top = 0;
    for (const HourlyHeat& h : hours)
        top = std::max(top, h.count);
    return top;
}

QString peakLabel(const QList<HourlyHeat>& hours)
{
    const auto peak = heatPeak(hours);
    if (!peak)
        return {};
    // Hour 9 with 12 runs gives "peak  09:00  ·  12 runs".
    return QStringLiteral("peak  %1:00  \u00b7  %2 runs").arg(peak->hour, 2, 10, QLatin1Char('0')).arg(peak->count);
}

QString shareOneDecimal(qint64 part, qint64 total)
{
    // No runs count as a share of zero and show "0.0%"; 1 of 3 shows "33.3%".
    const double share = total < 1 ? 0.0 : boundedShare(part, total);
    return QString::number(share, 'f', 1) + u'%';
}

QString inspectorAverage(std::optional<double> averageMs)
{
    if (!isDurationMs(averageMs))
        return QStringLiteral("\u2014");
    // The same one-second switch as in avgMsLabel(), but without prefix or space: 1500 gives
    // "1.5s".
    if (*averageMs >= 1000)
        return QString::number(*averageMs / 1000.0, 'f', 1) + u's';
    return QString::number(std::llround(*averageMs)) + QStringLiteral("ms");
}

QString settingsAverage(std::optional<double> averageMs)
{
    if (!isDurationMs(averageMs))
        return QStringLiteral("\u2014");
    // Stays in milliseconds at any size: 1500 gives "1500.0ms".
    return QString::number(*averageMs, 'f', 1) + QStringLiteral("ms");
}

QString shortId(const QString& id)
{
    return id.size() > 8 ? id.left(8) : id;
}

QString capitalised(const QString& text)
{
    // Only the first character changes and the rest is kept: "cond_failed" becomes "Cond_failed".
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace workflow_rules
