#pragma once

// The controllers a desktop layout of lead finding would stand on: the
// analytics, the run history by trigger with the chosen run's leads, the
// discovered people and companies, the schedules, and the lead list to add
// from. No page of the program shows them yet, so nothing registers or
// creates them; they behave as such a page would need them to.

#include "controller/master_contacts_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/find_leads/find_leads_records.h"
#include "models/lead/lead_model.h"
#include "models/vendaro_v2/vendaro_v2_records.h"
#include "service/find_leads_service.h"
#include "service/vendaro_v2_service.h"
#include "utils/csv_file_mixin.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class FindLeadsController;

// The outreach channel these controllers offer; `both` first.
enum class FlOutreachChannel { email, linkedin, both };
// "FlOutreachChannel.both"
QString flOutreachChannelText(FlOutreachChannel channel);

class FindLeadsAnalyticsDesktopController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<bool> isLoading { false };
    core::Rx<bool> hasError { false };
    core::Rx<QString> errorMessage;
    core::Rx<std::optional<FindLeadsAnalyticsModel>> analytics;
    int analyticsRange = 90;

    QCoro::Task<> fetch();

protected:
    void onInit() override;

private:
    FindLeadsService m_service;
};

class FindLeadsHistoryDesktopController : public core::Controller {
    Q_OBJECT
public:
    // Tabs by index: scheduled, manual, AI search runs.
    static QString triggerOf(int tab);
    static constexpr int kMaxPages = 8;

    int tabIndex = 0;
    core::Rx<std::optional<FindLeadsRunModel>> selectedRun;
    core::Rx<QList<FindLeadsRunLeadModel>> leads;
    core::Rx<bool> isLoadingLeads { false };
    core::Rx<QString> leadsError;

    QList<FindLeadsRunModel> runsFor(int tab) const;
    QList<FindLeadsRunModel> currentRuns() const { return runsFor(tabIndex); }
    QCoro::Task<> selectRun(std::optional<FindLeadsRunModel> run);
    // Reloads the history, at most `kMaxPages` pages, and selects the
    // first run of the tab.
    QCoro::Task<> load();

protected:
    void onInit() override;

private:
    QPointer<FindLeadsController> m_flc;
    FindLeadsService m_service;
};

class FindLeadsLeadsDesktopController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<bool> isLoadingPeople { true };
    core::Rx<bool> isLoadingCompanies { true };
    core::Rx<QList<VendaroV2People>> people;
    core::Rx<QList<VendaroV2Company>> companies;
    // The failure text of the last load, empty on success.
    core::Rx<QString> peopleError;
    core::Rx<QString> companiesError;

    QCoro::Task<> fetchPeople();
    QCoro::Task<> fetchCompanies();

protected:
    void onInit() override;

private:
    VendaroV2Service m_service;
};

class FindLeadsScheduleDesktopController : public core::Controller {
    Q_OBJECT
public:
    FindLeadsController* findLeads() const { return m_flc; }

protected:
    void onInit() override;

private:
    QPointer<FindLeadsController> m_flc;
};

class FindLeadsAddLeadsController : public core::Controller, public CsvFileMixin {
    Q_OBJECT
public:
    core::Rx<bool> isLoading { true };
    core::Rx<QString> error;
    core::Rx<QList<Lead>> leads;
    MasterContactsController* contacts() const { return m_contacts; }

    QCoro::Task<> fetchLeads();

protected:
    void onInit() override;

private:
    QPointer<MasterContactsController> m_contacts;
    FindLeadsService m_service;
};
