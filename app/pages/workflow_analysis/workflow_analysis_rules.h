#pragma once

// The rules the workflow analysis views share, apart from their widgets:
// the lead filter, the e-mail logs' page-size change, the send-window
// previews, the heatmap's shades and peak, the step track's icons and
// colours, and the action card's figures.

#include "models/workflow/workflow_analytics_model.h"
#include "utils/design_tokens.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace workflow_rules {

// The desktop lead tab's filter pills.
enum class LeadFilter { all, passed, condFailed, runFailed, skipped };
// The run's lower-cased status (absent: empty) against the filter's group.
bool matches(LeadFilter filter, const std::optional<QString>& status);

// "09:00 – 18:00 (UTC)"; empty when start and end are both empty.
QString scheduleWindow(const QString& start, const QString& end, const QString& timezone);
// A delay field as a decimal integer (trimmed); none when it is none.
std::optional<qint64> readDelay(const QString& text);
// "No random delay configured", "5 minutes" or "2 – 10 minutes".
QString delayPreview(const QString& minText, const QString& maxText);

// A day of the run trend as its chart's row: "date", and "count", "failed"
// and "skipped" where the day has them (a day without one breaks that line).
QVariantMap trendRow(const DailyRun& day);

// The heatmap level 0..4 of `count` against the busiest hour's.
int heatLevel(qint64 count, qint64 maximum);
// The largest count, or 1 without entries.
qint64 heatMaximum(const QList<HourlyHeat>& hours);
// The entry with the largest count, the earliest on a tie; none when empty.
std::optional<HourlyHeat> heatPeak(const QList<HourlyHeat>& hours);

// The icon asset of a step's node type (lower-cased; unknown "status").
QString nodeIcon(const QString& nodeType);
// The Material glyph drawn for an icon asset of `nodeIcon`.
QString glyphOfAsset(const QString& asset);
// The step's colour by its lower-cased status: failed red, waiting orange,
// everything else green.
tokens::Colour nodeColor(const QString& status);

// success / total × 100 (0 when total is below 1), rounded halves up; never
// below 0 nor above 10,000.
int successRate(qint64 success, qint64 total);
// A percentage the server computed with one decimal ("87.5%"); "—" for one
// outside 0..100 or not a number.
QString percentOneDecimal(double percent);
// "Avg 1.5 s", "Avg 999 ms"; empty without an average (or one that is no
// duration: negative, not finite, a century or more).
QString avgMsLabel(std::optional<double> averageMs);

// The inspector's type label of a node statistic.
QString inspectorTypeLabel(const NodeStat& node);

// The dashboard's figures. Digits grouped by "," in threes ("1,234,567").
QString groupedNumber(qint64 value);
// Whole seconds (halves away from zero) as "2h 5m" or "12m"; "0m" for 0
// or less (and for no number); "—" for more than a century.
QString hoursMinutes(double seconds);
// failed × 100 ÷ total without decimals (halves away from zero), never
// below 0 nor above 10,000, and "%"; "—" without runs.
QString failedShare(qint64 failed, qint64 total);
// The desktop heat strip's shade 0..4: 0 without runs, else by the share
// of the busiest hour in quarters (below ¼, ½, ¾, then the darkest).
int desktopHeatLevel(qint64 count, qint64 maximum);
// The largest count of the hours (0 without entries).
qint64 desktopHeatMaximum(const QList<HourlyHeat>& hours);
// "peak  09:00  ·  4 runs"; empty without entries.
QString peakLabel(const QList<HourlyHeat>& hours);

// The inspector's figures. success (or failed) ÷ total × 100 with one
// decimal and "%"; "0.0%" when total is below 1.
QString shareOneDecimal(qint64 part, qint64 total);
// "—" without an average; from 1000 ms "1.5s", else "250ms".
QString inspectorAverage(std::optional<double> averageMs);
// The settings tab's average: "—", else "240.0ms".
QString settingsAverage(std::optional<double> averageMs);
// An id cut to its first 8 characters when it is longer.
QString shortId(const QString& id);

// Status text with only its first character upper-cased.
QString capitalised(const QString& text);

} // namespace workflow_rules
