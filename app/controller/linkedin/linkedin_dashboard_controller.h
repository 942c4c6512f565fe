#pragma once

// The LinkedIn statistics of the dashboard and the hot leads page, scoped by
// the agent (none: all agents) and a date range. It opens on all agents and
// all time; every filter change asks again, and of overlapping requests the
// newest asked wins (a late older answer is dropped). A failed reload keeps
// the last good statistics and only sets `errorText`.
//
// It is the page's LinkedIn controller too (a subclass of the main one): an
// agent refresh clears the choice, and the connection flow writes its
// failure into `errorText`.

#include "controller/linkedin/linkedin_lead_menu_action.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "models/linkedin/linkedin_stat_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class LinkedinDashboardController : public LinkedinMainController {
    Q_OBJECT
public:
    using Filters = QList<std::pair<QString, QString>>;
    struct Range {
        std::optional<QDateTime> from;
        std::optional<QDateTime> to;
    };

    // Set while the newest statistics request is under way (the agents'
    // loading flag is the base's `isLoading`).
    core::Rx<bool> statsLoading { false };
    core::Rx<QString> errorText;
    core::Rx<std::optional<LinkedinStatsModel>> stats;
    core::Rx<QString> selectedRange { QStringLiteral("All Time") };
    core::Rx<std::optional<QDateTime>> rangeFrom;
    core::Rx<std::optional<QDateTime>> rangeTo;

    // "All Time", "Today", "Yesterday", "Last Week", "Last Month",
    // "Last Year", "Custom Range".
    static const QStringList& rangeLabels();
    // The local times a preset stands for, against `now` (read once).
    static Range presetRange(const QString& label, const QDateTime& now);
    // The statistics address: the query in the order agent, date_from,
    // date_to; none at all without filters.
    static QString statsUrl(const Filters& filters);

    // `agent` when one is chosen; both dates (local yyyy-MM-dd) or neither.
    Filters buildFilters() const;
    QCoro::Task<> fetchStats(Filters filters = {});
    QCoro::Task<> fetchAgents() override;
    void onAgentChanged(std::optional<LinkedinAccountModel> agent);
    // A preset, or "Custom Range" with both of its ends (without both it
    // sends no dates while the label stays).
    void onDateRangeSelected(
        const QString& label, std::optional<QDateTime> customFrom = {}, std::optional<QDateTime> customTo = {});
    // Pauses or resumes the agent on one hot lead; the answer replaces it.
    QCoro::Task<> onHotLeadPause(LinkedinLeadModel lead);
    // Opens the hot lead's chat.
    void onHotLeadChat(const LinkedinLeadModel& lead);
    // The lead's menu: its detail, or (once confirmed) its delete, after
    // which it leaves the hot leads.
    QCoro::Task<> onHotLeadMore(LinkedinLeadModel lead);
    void goToLeads();

    // What the compact dashboard opens for a lead: its menu (the page fills
    // it in; none answers nothing) and a route with its arguments.
    struct LeadUi {
        std::function<QCoro::Task<std::optional<LinkedinLeadMenuAction>>()> leadMenu;
        std::function<void(QString route, QVariant arguments)> open;
    };
    static LeadUi& leadUi();

protected:
    void onInit() override;
    core::Rx<QString>& connectionError() override { return errorText; }

private:
    quint64 m_asked = 0;
};
