#pragma once

// The editable automation settings of the e-mail agent, shared by its three
// settings screens: the outreach schedule, the discovery frequency and the
// 21 company search filters. The record is loaded once; the screens edit
// these fields in place, and three separate saves write them back (two
// partial updates and the replacement of the filters). Run Now queues an
// agent run on what the server has stored.
//
// Before a record has loaded (`settingsId` 0) a save or a run sends nothing
// and says so with its failure toast.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/email/outreach_settings_model.h"
#include "service/outreach_settings_service.h"

#include <QCoroTask>
#include <QStringList>

class OutreachSettingsController : public core::Controller {
    Q_OBJECT
public:
    OutreachSettingsController();
    ~OutreachSettingsController() override;

    qint64 settingsId = 0;

    core::Rx<bool> isLoading { false };
    core::Rx<bool> isSaving { false };
    core::Rx<bool> linkedinConnected { false };
    core::Rx<QString> linkedinAvatarUrl;
    core::Rx<bool> outreachEnabled { true };
    core::Rx<bool> sendLinkedin { false };
    core::Rx<qint64> maxEmailsPerDay { 12 };
    core::Rx<QString> emailWindowStart { QStringLiteral("9:00 AM") };
    core::Rx<QString> emailWindowEnd { QStringLiteral("6:00 PM") };
    core::Rx<bool> discoveryEnabled { true };
    core::Rx<QString> discoveryTime { QStringLiteral("9:00 AM") };
    core::Rx<bool> advancedExpanded { true };
    core::Rx<bool> fundingExpanded { false };
    core::Rx<bool> jobExpanded { false };

    core::RxList<QString> companyDomains;
    core::Rx<QString> companyName;
    core::RxList<QString> keywordTags;
    core::Rx<QString> employeeRange;
    core::RxList<QString> hqLocations;
    core::RxList<QString> excludeHqLocations;
    core::Rx<QString> revenueMin;
    core::Rx<QString> revenueMax;
    core::Rx<QString> technologies;
    core::Rx<QString> latestFundingMin;
    core::Rx<QString> latestFundingMax;
    core::Rx<QString> totalFundingMin;
    core::Rx<QString> totalFundingMax;
    core::Rx<QString> fundingDateFrom;
    core::Rx<QString> fundingDateTo;
    core::RxList<QString> jobTitles;
    core::RxList<QString> jobLocations;
    core::Rx<QString> jobCountMin;
    core::Rx<QString> jobCountMax;
    core::Rx<QString> jobDateFrom;
    core::Rx<QString> jobDateTo;
    TextEditingController companyNameController;

    QCoro::Task<> saveOutreachSchedule();
    QCoro::Task<> saveDiscoveryFrequency();
    QCoro::Task<> saveFilters();
    QCoro::Task<> runNow();
    void increment();
    void decrement();
    // Appends the trimmed text unless it is empty or already there (exact case).
    static void addToList(core::RxList<QString>& list, const QString& text);
    void resetFilters();
    int advancedFilterCount() const;
    int fundingFilterCount() const;
    int jobFilterCount() const;

    // The bodies of the saves, keys in the order they are sent.
    json::Object outreachScheduleBody() const;
    json::Object discoveryFrequencyBody() const;
    json::Object filtersBody() const;

    // The text of Run Now's success toast for a task id.
    static QString runNowMessage(const QString& taskId);

protected:
    void onInit() override;

private:
    QCoro::Task<> loadAll();
    QCoro::Task<> fetchSettings();
    QCoro::Task<> fetchIntegrationsStatus();
    void prefill(const OutreachSettingsModel& record);
    // Sends `body` to the held settings through `send`, telling "<successText>"
    // or the failure; without settings to send to, only the failure.
    QCoro::Task<> save(QCoro::Task<bool> (OutreachSettingsService::*send)(qint64, boost::json::object) const,
        boost::json::object body, QString successText);

    OutreachSettingsService m_service;
};
