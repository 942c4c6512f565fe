#pragma once

// The automated LinkedIn leads of the user's agents: a record list of
// /ai-sdr/leads/ (20 a page, newest first, automatic pipeline only, never
// inbound leads) with the filters the server reads, the same filters run
// once more on the loaded leads, the applied-filter chips, the debounced
// search, the pause of one lead and the delete of the chosen ones.
//
// One list request is in flight at a time: first pages asked for meanwhile
// become one later load, next pages are dropped. "Has more" means fewer
// leads loaded than the answer's `count`. The server and the client filter
// differ on purpose: the server gets the hot-score floors "+30", "+60",
// "+85" and the last-contacted window on `connected_at`; the client keeps
// scores of 31, 61 and 86 up and judges the window on `sdr_last_action_at`.
//
// The agents (names of the agent chips) and the deleting guard are the
// registered LinkedinMainController's.

#include "common_model/applied_filter.h"
#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/linkedin/linkedin_leads_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QTimer>

#include <functional>
#include <optional>
#include <variant>

class LinkedinMainController;

// A field of `copyWith` that is not given (distinct from none, which clears).
struct LeadsFilterKeep { };
template <class T> using LeadsFilterArg = std::variant<LeadsFilterKeep, std::optional<T>>;

struct LeadsFilterOptions {
    std::optional<qint64> agentId;
    std::optional<QString> sdrStatus;
    std::optional<QString> source;
    std::optional<QString> hotScore; // "warm", "hot", "handoff"
    std::optional<QString> commentStatus; // "posted", "pending", "no_comment"
    std::optional<QString> lastContacted; // "24h", "7d", "30d", "never"

    struct Changes {
        LeadsFilterArg<qint64> agentId;
        LeadsFilterArg<QString> sdrStatus;
        LeadsFilterArg<QString> source;
        LeadsFilterArg<QString> hotScore;
        LeadsFilterArg<QString> commentStatus;
        LeadsFilterArg<QString> lastContacted;
    };

    bool isEmpty() const;
    LeadsFilterOptions copyWith(const Changes& changes) const;
    bool operator==(const LeadsFilterOptions&) const = default;

    static const LeadsFilterOptions& empty();
};

class LinkedinLeadsController : public core::Controller {
    Q_OBJECT
public:
    LinkedinLeadsController();
    ~LinkedinLeadsController() override;

    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 400;

    RecordList<LinkedinLeadModel> leads;
    // The loaded leads that pass the client filter: what the screens list.
    core::RxList<LinkedinLeadModel> filteredLeads;
    core::Rx<LeadsFilterOptions> filters;
    core::RxList<AppliedFilter> appliedFilters;

    // The list address of `page` with these filters and search, at `now`.
    static QString leadsUrl(
        int page, const QString& search, const LeadsFilterOptions& filters, const QDateTime& nowUtc);
    // Whether `lead` passes the client filter at local time `now`.
    static bool passes(const LinkedinLeadModel& lead, const LeadsFilterOptions& filters, const QDateTime& now);
    // The chips of `filters`; an agent chip only for an agent of `agents`.
    static QList<AppliedFilter> chipsFor(
        const LeadsFilterOptions& filters, const std::function<std::optional<QString>(qint64)>& agentName);

    // First page, or the next one.
    QCoro::Task<> fetchLeads(bool loadMore = false);
    void onSearchChanged(const QString& text);
    void applyFilters(LeadsFilterOptions next);
    void clearFilters();
    void removeFilter(const QString& key, const QVariant& value = {});
    void toggleLeadSelection(qint64 id);
    void clearSelection();
    // Deletes the leads `ids` (the chosen ones, or a row's own), one call
    // each; only the leads the server removed leave the lists, and `ids`
    // leave the selection. Any failure reloads page 1 and says
    // "2 deleted, 1 failed".
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    // Deletes one lead; true when the server removed it, which then leaves
    // the lists (a refusal says why and keeps it).
    QCoro::Task<bool> deleteLead(qint64 id);
    // A lead changed elsewhere (its detail): the lists show the new one.
    void replaceLead(const LinkedinLeadModel& lead);
    // Pauses or resumes the agent on one lead; the answer replaces the lead.
    QCoro::Task<> togglePauseLead(LinkedinLeadModel lead);
    QCoro::Task<> updateLeadPauseStatus(bool paused, qint64 id);

    // The leads to export: the chosen ones in list order from the loaded
    // leads (hidden ones too), else every filtered lead.
    QList<LinkedinLeadModel> exportSet() const;

    // The clock of the query and the client filter (tests pin it).
    std::function<QDateTime()> now;

protected:
    void onInit() override;
    void onClose() override;

private:
    void refilter();
    void rebuildChips();
    LinkedinMainController* main() const;

    QTimer m_debounce;
};
