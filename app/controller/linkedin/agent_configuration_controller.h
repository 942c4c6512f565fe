#pragma once

// The compact configuration of one LinkedIn agent: four daily limits, nine
// switches, job titles and industries, tone and directions, the active
// hours (the complement of the record's sleep window) and the languages,
// filled from the agent the route hands over and saved in one PATCH.
//
// What the user leaves alone goes back as stored: a limit of 0 or above its
// slider stays as it is, an hour of 0 is sent, and a list or text the user
// emptied is sent empty (one empty from the start is left out).

#include "core/controller.h"
#include "core/observable.h"
#include "models/linkedin/linkedin_agent_model.h"
#include "service/linkedin_service.h"

#include <QCoroTask>
#include <QTime>

#include <boost/json/object.hpp>

#include <optional>

class TextEditingController;

struct AgentConfigurationSection {
    QString title;
    QString subtitle;
};

class AgentConfigurationController : public core::Controller {
    Q_OBJECT
public:
    AgentConfigurationController();
    ~AgentConfigurationController() override;

    core::Rx<bool> isSaving { false };
    qint64 agentId = 0;
    std::optional<LinkedinAccountModel> agent;
    core::Rx<bool> isLimitsExpanded { false };
    core::Rx<int> inviteLimit { 1 };
    core::Rx<int> commentLimit { 1 };
    core::Rx<int> messageLimit { 1 };
    core::Rx<int> leadCap { 1 };
    core::Rx<bool> isBehaviorExpanded { false };
    core::Rx<bool> autoGenerate { false };
    core::Rx<bool> autoComment { false };
    core::Rx<bool> autoInvite { false };
    core::Rx<bool> autoReply { false };
    core::Rx<bool> inviteWithNote { false };
    core::Rx<bool> likeFirst { false };
    core::Rx<bool> acceptInvitations { false };
    core::Rx<bool> replyToUnknown { false };
    core::Rx<bool> withdrawStale { false };
    core::Rx<bool> isTargetingExpanded { false };
    core::RxList<QString> jobTitles;
    core::RxList<QString> industries;
    TextEditingController* jobTitleController;
    TextEditingController* industryController;
    core::Rx<bool> isMessagingExpanded { false };
    core::Rx<QString> selectedTone;
    TextEditingController* customDirectionsController;
    core::Rx<bool> isScheduleExpanded { false };
    core::Rx<QTime> activeFrom { QTime(0, 0) };
    core::Rx<QTime> activeUntil { QTime(0, 0) };
    core::Rx<bool> isLanguagesExpanded { false };
    core::RxList<QString> selectedLanguages;

    static const QList<AgentConfigurationSection>& sections();

    void populateFromModel(const LinkedinAccountModel& record);
    void addJobTitle();
    void addIndustry();
    void removeJobTitle(const QString& title);
    void removeIndustry(const QString& industry);
    void removeLanguage(const QString& language);
    boost::json::object body() const;
    QCoro::Task<> updateConfigureAgent();

protected:
    void onInit() override;
};

namespace AgentConfigurationBinding {
void dependencies();
}
