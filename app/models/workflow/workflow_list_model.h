#pragma once

// One row of the workflow list (GET /workflows/): read leniently, changed
// only through `copyWith`. Texts take any value's text form, integers are
// whole numbers or their text ("7"), anything else (7.0, "x") 0; the update
// time is an ISO-8601 text, absent when it does not parse.
//
// The list answers either as the paged envelope or as a bare array; a bare
// array has another page exactly when it is a full page.

#include "models/paged_response.h"
#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct WorkflowListModel {
    QString id;
    QString name;
    QString description;
    QString status;
    std::optional<QDateTime> updatedAt;
    QString createdByName;
    // None when the answer gave no count (null, a text, 1e308): shown as
    // "—", never as a zero.
    std::optional<qint64> nodeCount;
    std::optional<qint64> runCount;
    // A count as the screens print it: its digits, or "—" for none.
    static QString countText(const std::optional<qint64>& count);
    // The share of runs that succeeded, in percent, when the server sends
    // it (`success_rate`); none without run figures, and then no rate shows.
    std::optional<double> successRate;

    static WorkflowListModel fromJson(const json::Object& o);
    WorkflowListModel copyWith(const QString& newStatus) const;
    // The status lower-cased, as the screens compare it.
    QString statusKey() const { return status.toLower(); }
    bool isPaused() const { return statusKey() == QLatin1String("paused"); }
    // The rate a card shows ("87%"), or empty: none without runs or figures.
    QString rateText() const;

    // One page of rows from either answer shape; `pageSize` decides whether
    // a bare array has more (then `next` holds a marker). Nothing when the
    // body is no JSON, a row is no object, or `results` is no list.
    static std::optional<PagedResponse<WorkflowListModel>> readPage(
        const QByteArray& body, int pageSize, QString* error = nullptr);
};

// Lists keep rows by id; a row whose id is no whole number is -1 (never chosen).
namespace core {
template <class T> qint64 recordIdOf(const T& row);
template <> inline qint64 recordIdOf<WorkflowListModel>(const WorkflowListModel& row)
{
    bool ok = false;
    const qint64 id = row.id.toLongLong(&ok);
    return ok ? id : -1;
}
} // namespace core
