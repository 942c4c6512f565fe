#pragma once

// The history tab's four lists ("All", "Manual", "AI Search", "Scheduled")
// over the find-leads controller's one run history: they page together, so
// loading more from any list loads the next page for all four and a refresh
// of any reloads page 1 for all (the newest load's answer wins). Opening the
// tab over a loaded history sends no request.

#include "core/controller.h"
#include "core/observable.h"
#include "models/find_leads/find_leads_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

class FindLeadsController;

class HistoryTabController : public core::Controller {
    Q_OBJECT
public:
    HistoryTabController();

    // The trigger of each list, in tab order; empty for all runs.
    static QString triggerOf(int list);
    // "runs", "manual runs", "AI runs", "scheduled runs"
    static QString nounOf(int list);
    static constexpr int kLists = 4;

    core::Rx<int> tabIndex { 0 };
    FindLeadsController* findLeads() const { return m_flc; }

    // The loaded runs the list shows, in the history's order.
    QList<FindLeadsRunModel> runsOf(int list) const;
    // The server's count for "All", the shown runs for the others.
    qint64 countOf(int list) const;

    QCoro::Task<> onRefresh();
    // More of the history when the server has more; false when it has none.
    QCoro::Task<bool> onLoading();

protected:
    void onInit() override;

private:
    QPointer<FindLeadsController> m_flc;
};
