#pragma once

// The setup wizard that follows a new LinkedIn connection: four steps of
// identity, safety tier (by the account's age), targeting and automation,
// saved in one PATCH of the new agent.
//
// Only the agent whose provider account id equals the one the connection
// stored is set up; without such an agent nothing is sent and finishing
// fails, so the review never claims an agent that was not configured.
// A save in flight ignores further Finish and Skip presses.

#include "core/controller.h"
#include "core/observable.h"
#include "service/linkedin_service.h"

#include <QColor>
#include <QCoroTask>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>

class TextEditingController;
struct LinkedinAccountModel;

struct AccountAgeOption {
    QString label;
    QString riskLabel;
    QColor riskColor;
    int invitesPerDay = 0;
    int messagesPerDay = 0;
};

// The five account-age rows, youngest first.
const QList<AccountAgeOption>& accountAgeOptions();

// The body of the wizard's save. Texts and lists that are none are left out.
struct AgentSetupModel {
    std::optional<QString> agentName;
    std::optional<QString> companyName;
    std::optional<QString> meetingLink;
    std::optional<QString> productDescription;
    std::optional<QString> valueProposition;
    std::optional<QString> commentTone;
    std::optional<QString> customDirections;
    std::optional<QStringList> allowedLanguages;
    std::optional<QStringList> icpTitles;
    std::optional<QStringList> icpIndustries;
    std::optional<QStringList> monitoredPages;
    std::optional<QString> personaText;
    std::optional<QString> agentPurpose;
    int dailyInviteLimit = 0;
    int dailyMessageLimit = 0;
    int dailyLeadCap = 0;
    int dailyCommentLimit = 0;
    bool autoGenerateEnabled = true;
    bool autoCommentEnabled = true;
    bool autoInviteEnabled = true;
    bool autoReplyEnabled = false;
    bool sendInviteWithNote = true;

    boost::json::object toJson() const;
};

class AgentController : public core::Controller {
    Q_OBJECT
public:
    AgentController();
    ~AgentController() override;

    core::Rx<int> currentStep { 1 };
    core::Rx<int> selectedAgeIndex { 0 };
    TextEditingController* agentNameController;
    TextEditingController* companyNameController;
    TextEditingController* meetingLinkController;
    TextEditingController* productDescriptionController;
    TextEditingController* valuePropositionController;
    TextEditingController* jobTitleController;
    core::RxList<QString> jobTitles;
    TextEditingController* industriesController;
    core::Rx<bool> monitorPagesExpanded { false };
    TextEditingController* personaController;
    TextEditingController* agentPurposeController;
    core::Rx<bool> messagingExpanded { false };
    core::Rx<bool> limitsExpanded { false };
    core::Rx<QString> selectedTone;
    TextEditingController* customDirectionsController;
    core::RxList<QString> selectedLanguages;
    // Whole numbers: the sliders store nothing else.
    core::Rx<int> dailyComments { 10 };
    core::Rx<int> dailyLeadCap { 10 };
    core::Rx<bool> autoGenerate { true };
    core::Rx<bool> autoComment { true };
    core::Rx<bool> autoInvite { true };
    core::Rx<bool> autoReply { false };
    core::Rx<bool> inviteWithNote { true };
    core::Rx<std::optional<qint64>> agentId;
    core::Rx<bool> isSaving { false };
    TextEditingController* monitoredPagesController;

    const QList<AccountAgeOption>& ageOptions() const { return accountAgeOptions(); }

    int onAgeSelected(int index);
    void toggleLanguage(const QString& language);
    void addJobTitle();
    void removeJobTitle(const QString& title);
    void onContinue();
    void onBack();
    // The Skip of the Targeting step and the Finish of the Automation step.
    QCoro::Task<> finishSetup();
    AgentSetupModel buildModel() const;
    // The agent a stored account id designates: an exact match or none.
    static std::optional<qint64> agentFor(const QList<LinkedinAccountModel>& agents, const QString& accountId);

Q_SIGNALS:
    // The page brings its step to the top.
    void scrollToTopRequested();

protected:
    void onInit() override;

private:
    QCoro::Task<bool> saveToApi();
    void resolveAgentId();

    LinkedinService m_service;
};
