#pragma once

// The outreach agent's activity: its pipeline runs, the log totals, the
// work timeline and the newest log lines, all loaded at once; the runs and
// the timeline narrowed on the client by a search text and the log level of
// the filter sheet. A load superseded by a newer one stores nothing.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/vendaro_v2/vendaro_v2_records.h"
#include "service/vendaro_v2_service.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QList>
#include <QPair>

#include <optional>

class VendaroV2ActivityController : public core::Controller {
    Q_OBJECT
public:
    VendaroV2ActivityController();
    ~VendaroV2ActivityController() override;

    VendaroV2Service service;

    core::Rx<bool> isLoading { false };
    core::RxList<ActivityRun> runs;
    core::Rx<std::optional<ActivitySummary>> summary;
    core::RxList<ActivityTimelineEntry> timeline;
    core::Rx<QString> viewMode { QStringLiteral("By run") };
    TextEditingController searchController;
    core::Rx<QString> searchQuery;
    core::Rx<QString> levelFilter { QStringLiteral("all") };
    core::RxList<ActivityLogEntry> logs;
    core::Rx<qint64> logsTotal { 0 };
    core::Rx<int> logsPageSize { 20 };
    // The records of the last answers left out because they could not be read.
    core::Rx<qint64> unreadableRuns { 0 };
    core::Rx<qint64> unreadableTimeline { 0 };
    core::Rx<qint64> unreadableLogs { 0 };

    // The four reads never fail (each gives its empty fallback), so a load
    // always stores what it got.
    QCoro::Task<> fetchAll();

    QList<ActivityTimelineEntry> filteredTimeline() const;
    QList<ActivityRun> filteredRuns() const;
    void onSearchChanged(const QString& text);

    using EventLines = QList<QPair<QString, QList<ActivityLogEntry>>>;
    struct RunLines {
        EventLines events;
        qint64 unreadable = 0; // lines of the answers left out, unreadable
    };
    // The lines of one run, one request per event (all at once) but the
    // sweep's start and end, in the order of the run's events.
    QCoro::Task<RunLines> fetchRunLogs(ActivityRun run) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    LoadSlot m_all;
};
