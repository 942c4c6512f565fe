#pragma once

// The brain of one LinkedIn agent: its identity texts, knowledge base, web
// links, stop keywords, opening mode and template, the default conversation
// stage prompts with their previews, the lead plans the agent drafted, and
// the user's ICPs. The agent list and the selected agent come from the
// LinkedIn area's controller this one derives from.
//
// The brain's data live in the agent record: a save PATCHes the keys the
// brain edits (nine of them; the embedded ICP list on its own), so settings
// changed elsewhere are not sent back. A successful save replaces the agent
// in the selected slot and in the loaded list, which prefills the fields
// again and reloads the lead plans. `isSaving` guards the save and every
// user-ICP write alike.
//
// Answers for an agent that is no longer selected are dropped (previews,
// lead-plan pages), and a first-page load of the lead plans supersedes a
// load-more still on its way.

#include "controller/linkedin/linkedin_main_controller.h"
#include "controller/list/record_list.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "models/brain/user_icp_model.h"
#include "models/linkedin/linkedin_leads_model.h"
#include "service/brain_service.h"

#include <QCoroTask>
#include <QMap>

#include <chrono>
#include <functional>
#include <optional>

struct EndpointReply;

namespace brain_stage {
inline const QString kOpening = QStringLiteral("OPENING");
inline const QString kPitch = QStringLiteral("PITCH");
inline const QString kFollowUp = QStringLiteral("FOLLOW_UP");
} // namespace brain_stage

// A create's outcome: the stored record; none when nothing was created, or
// when the server created an ICP whose answer could not be read and the
// reloaded list does not tell which one it is (`unidentified`).
struct IcpCreated {
    std::optional<UserIcpModel> icp;
    bool unidentified = false;
    explicit operator bool() const { return icp.has_value(); }
    const UserIcpModel* operator->() const { return &*icp; }
};

// How a save of an agent-embedded ICP ended.
enum class IcpEntrySave { Saved, Failed, NotFound };

class BrainController : public LinkedinMainController {
    Q_OBJECT
public:
    BrainController();
    ~BrainController() override;

    // What needs the platform: the file picker (pdf or txt, read into
    // memory), installed by the page; tests hand over their own.
    struct Platform {
        std::function<QCoro::Task<std::optional<PickedDocument>>()> pickDocument;
    };
    static Platform& platform();

    TextEditingController companyNameController;
    TextEditingController meetingLinkController;
    TextEditingController productDescriptionController;
    TextEditingController valuePropositionController;
    std::function<void()> onGoToOnboarding;
    core::Rx<QString> icpSearchQuery;
    core::RxList<UserIcpModel> userIcps;
    core::Rx<bool> isLoadingIcps { false };
    // Why the last ICP load failed (empty after one that worked); the list
    // keeps what it held and the ICP tab shows this with a Refresh.
    core::Rx<QString> icpsError;
    // The ICPs of the last answer that could not be read (left out).
    core::Rx<qint64> icpsUnreadable { 0 };
    core::Rx<bool> isGeneratingIcp { false };
    core::RxList<QString> stopKeywords;
    core::Rx<bool> isGeneratingKeywords { false };
    // The selected agent's leads with a plan, pages added as they load; a
    // new agent's first page supersedes the answers of the last one's.
    RecordList<LinkedinLeadModel> leadPlans;
    RefreshController leadPlanRefreshController;
    core::Rx<std::optional<LinkedinLeadModel>> selectedLeadPlan;
    core::Rx<bool> isRegeneratingPlan { false };
    TextEditingController documentNameController;
    TextEditingController webLinkUrlController;
    TextEditingController webLinkLabelController;
    core::Rx<json::Object> knowledgeBase;
    core::Rx<std::optional<PickedDocument>> pickedDocument;
    core::RxList<QMap<QString, QString>> documents; // `name`, `fileName`
    core::Rx<bool> isUploadingDocument { false };
    core::RxList<QMap<QString, QString>> webLinks; // `url`, `label`
    core::Rx<bool> isCrawling { false };
    TextEditingController openingPromptController;
    TextEditingController openingTemplateController;
    TextEditingController pitchPromptController;
    TextEditingController followUpPromptController;
    core::Rx<int> openingModeIndex { 0 };
    core::Rx<bool> isLoadingStagePrompts { false };
    core::Rx<std::optional<StagePromptsModel>> stagePrompts;
    core::Rx<QMap<QString, QString>> stagePreviews;
    core::Rx<QMap<QString, bool>> stagePreviewLoading;
    core::Rx<bool> isSaving { false };

    void onAgentChanged(const LinkedinAccountModel& agent);
    QCoro::Task<> saveConfiguration();
    void updateKnowledgeSection(const QString& key, const QString& body, const QString& title);
    void goToOnboardingTab();
    void addStopKeyword(const QString& text);
    void removeStopKeyword(const QString& text);
    // The selected agent's stop keywords came in a shape that could not be
    // read: the page says so, and they are not edited or sent.
    bool stopKeywordsUnreadable() const;

    // The agents, and with them the ICPs, which the brain's Refresh brings
    // back after a failed load.
    QCoro::Task<> fetchAgents() override;

    // ICPs of /leads/user-icps/.
    QCoro::Task<> fetchUserIcps();
    // A create answered 200 or 201 whose body cannot be read still counts:
    // the one id the reload adds is taken as the created record.
    QCoro::Task<IcpCreated> createUserIcp(json::Object body);
    QCoro::Task<bool> updateUserIcp(qint64 id, json::Object body);
    QCoro::Task<bool> deleteUserIcp(qint64 id);
    QCoro::Task<bool> setDefaultUserIcp(qint64 id, bool value);
    QCoro::Task<std::optional<UserIcpModel>> generateIcpFromAi(QString description);
    QCoro::Task<std::optional<UserIcpModel>> generateIcpFromQuestionnaire(QString industry, json::Array answers);
    QCoro::Task<QList<IcpQuestionnaireQuestion>> fetchIcpQuestionnaire(QString industry);
    // Replaces the agent-embedded ICP whose `id` text is `id` and saves the
    // list; an id that matches no entry is reported and sends nothing.
    QCoro::Task<IcpEntrySave> updateIcp(QString id, json::Object entry);
    // The draft of an AI answer (`icp` or the body itself), id 0; none when no object.
    static std::optional<UserIcpModel> draftFromAnswer(const QByteArray& body);

    // Knowledge sources and stop keywords.
    QCoro::Task<> pickDocument();
    QCoro::Task<> addDocument();
    void removeDocument(int index);
    QCoro::Task<> addWebLink();
    void removeWebLink(int index);
    QCoro::Task<> fetchAiStopKeywords();
    static QString stopKeywordPrompt(const LinkedinAccountModel& agent);

    // Conversation stages and lead plans.
    QCoro::Task<> fetchStagePrompts();
    QCoro::Task<> fetchStagePreview(QString stage);
    // The first page of the selected agent's lead plans, or the next one
    // when `loadMore`; nothing without an agent.
    QCoro::Task<> fetchLeadPlanLeads(bool loadMore = false);
    QCoro::Task<> regenerateLeadPlan();
    // The phone-width list's pull-to-refresh and load-more, told to
    // `leadPlanRefreshController` when they end.
    QCoro::Task<> onLeadPlanRefresh();
    QCoro::Task<> onLeadPlanLoadMore();
    // The preview text of a 200 answer: `preview`, `message` or `result` of
    // an object, else the whole body.
    static QString previewOf(const QByteArray& body);
    static bool planEquals(const QStringList& a, const QStringList& b) { return a == b; }
    static constexpr std::chrono::milliseconds kRegenerateWait { 10000 };

    // The keys of a save's PATCH, for the record being saved.
    json::Object savedChanges(const LinkedinAccountModel& copy) const;
    // The copy a save sends: the brain's fields over the selected agent.
    LinkedinAccountModel editedCopy(const LinkedinAccountModel& agent) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    void prefillFields(const std::optional<LinkedinAccountModel>& agent);
    void applyConversationPrompts();
    // Makes `agent` the selected one and the loaded list's entry.
    void replaceAgent(const LinkedinAccountModel& agent);
    QCoro::Task<std::optional<UserIcpModel>> generateIcp(QString url, json::Object body);
    // The PATCH of a user ICP with its reload; `done` is the success toast (none when empty).
    QCoro::Task<bool> writeUserIcp(qint64 id, json::Object body, QString done, const char* label);
    QCoro::Task<bool> persistIcps(json::Array icps);
    // The toast of a failed ICP call: the program's words for what happened,
    // else the one fixed text.
    static void icpFailed(const EndpointReply& r);
    qint64 selectedId() const;

    BrainService m_brain;
    std::optional<QByteArray> m_lastAgent; // the record the watchers last saw
    quint64 m_icpsAsked = 0; // the ICP loads asked for: only the newest one's answer counts
};

namespace brain_bindings {
// Registers the brain controller (created on the first look-up).
void registerBrainController();
} // namespace brain_bindings
