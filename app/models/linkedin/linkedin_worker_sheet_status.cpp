/*
 * Reads the worker-status answer into the compact sheet's record and formats the texts, colour and
 * icon shown from it. WorkerSheetStatus::fromBytes parses the body once and fetches values through
 * the reading functions shared with the monitor's record, so both follow the same rules for
 * missing, null and badly typed values. The functions in worker_sheet hold no state and work on
 * plain values, so they can be called in any order.
 */
#include "models/linkedin/linkedin_worker_sheet_status.h"

#include "models/linkedin/linkedin_worker_status.h"
#include "utils/json.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"

#include <QStringList>

#include <cmath>

using linkedin_worker_reading::present;
using linkedin_worker_reading::secondsOf;
using linkedin_worker_reading::textOf;
using linkedin_worker_reading::timeOf;

std::optional<WorkerSheetStatus> WorkerSheetStatus::fromBytes(const QByteArray& body)
{
    const std::optional<json::Value> root = json::parse(body);
    if (!root || !root->is_object())
        return std::nullopt;
    const json::Object* o = &root->get_object();
    WorkerSheetStatus s;
    // Assigned only when present, so that an absent or null state keeps the default "Unknown"
    // instead of an empty text.
    if (const json::Value* v = present(o, "ui_state"))
        s.uiState = textOf(v);
    s.statusMessage = textOf(present(o, "status_message"));
    s.secondsRemaining = secondsOf(present(o, "seconds_remaining"));
    s.checkedAt = timeOf(present(o, "checked_at"));
    // An object of any content sets `nextTask`, and countdownSeconds then ignores the root's
    // seconds: a root of 90 with an empty `next_task` object counts from 0.
    if (const json::Value* next = present(o, "next_task"); next && next->is_object()) {
        const json::Object* n = &next->get_object();
        WorkerSheetAction a;
        a.label = textOf(present(n, "label"));
        a.scheduledAt = timeOf(present(n, "eta_utc"));
        a.dispatchedAt = timeOf(present(n, "dispatched_at"));
        a.workerState = textOf(present(n, "celery_state"));
        a.secondsRemaining = secondsOf(present(n, "seconds_remaining"));
        s.nextTask = a;
    }
    if (const json::Value* all = present(o, "all_pending"); all && all->is_array())
        for (const json::Value& entry : all->get_array()) {
            if (!entry.is_object())
                continue;
            const json::Object* e = &entry.get_object();
            s.upNext.append({ textOf(present(e, "task_name")), textOf(present(e, "label")),
                secondsOf(present(e, "seconds_remaining")) });
        }
    return s;
}

namespace worker_sheet {

namespace {

// Hours 0 and 12 both give 12; 13 gives 1 and 21 gives 9.
int twelveHour(int hour)
{
    return hour % 12 == 0 ? 12 : hour % 12;
}

QString meridiem(int hour)
{
    return hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

} // namespace

QString checkedTime(const QDateTime& local)
{
    const QTime t = local.time();
    return QStringLiteral("%1:%2 %3")
        .arg(twelveHour(t.hour()))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(meridiem(t.hour()));
}

QString longTime(const QDateTime& local)
{
    const QTime t = local.time();
    return QStringLiteral("%1 : %2 : %3 %4")
        .arg(twelveHour(t.hour()), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(meridiem(t.hour()));
}

QString countdown(std::chrono::milliseconds remaining)
{
    // The cast drops the fraction, so 59999 ms shows "59s", and a time already past falls under
    // the "0s" case. From an hour on the seconds are left out: 7325 s gives "2h 2m".
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    if (seconds < 1)
        return QStringLiteral("0s");
    if (seconds >= 3600)
        return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds / 60) % 60);
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString upNextTime(qint64 seconds)
{
    if (seconds < 3600) {
        // 90 s is 1.5 minutes and rounds to 2. The clamp keeps 10 s from reading "in 0 min" and
        // 3599 s, which rounds to 60, from reading "in 60 min".
        const qint64 minutes = std::clamp<qint64>(qint64(std::round(double(seconds) / 60.0)), 1, 59);
        return QStringLiteral("in %1 min").arg(minutes);
    }
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    if (minutes == 0)
        return QStringLiteral("in %1h").arg(hours);
    return QStringLiteral("in %1h %2m").arg(hours).arg(minutes);
}

QString capitalizeWords(const QString& text)
{
    QStringList words;
    // Skipping empty parts collapses runs of spaces. Only a space starts a new word: "send_DM"
    // becomes "Send_dm".
    for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words << w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

QColor statusColour(const QString& uiState)
{
    const QString s = uiState.toLower();
    return valueFor(s,
        { { u"running", tokens::color(tokens::kPositiveGreen) }, { u"failed", tokens::color(tokens::kDestructiveRed) },
            { u"completed", tokens::color(tokens::kSuccessGreen) },
            { u"paused", tokens::color(tokens::kSecondaryGrey) } },
        tokens::color(tokens::kBrandBlue));
}

QString upNextIcon(const QString& taskName)
{
    // The order decides when a name matches several tests: "connect_message" gets "person_add",
    // because that test comes before the one for "message". These are substring matches, so a
    // short word added here can also hit inside longer, unrelated names.
    const QString t = taskName.toLower();
    if (t.contains(u"invite") || t.contains(u"connect"))
        return QStringLiteral("person_add");
    if (t.contains(u"enrich") || t.contains(u"profile"))
        return QStringLiteral("auto_awesome");
    if (t.contains(u"dm") || t.contains(u"message") || t.contains(u"opening"))
        return QStringLiteral("chat_bubble");
    if (t.contains(u"comment"))
        return QStringLiteral("comment");
    if (t.contains(u"like"))
        return QStringLiteral("thumb_up");
    return QStringLiteral("bolt");
}

} // namespace worker_sheet
