#include "controller/linkedin/agent_configuration_controller.h"

#include "controller/linkedin/linkedin_agent_config_draft.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "utils/json.h"
#include "utils/toast.h"

namespace agent_config_detail {

void removeFirst(core::RxList<QString>& list, const QString& value)
{
    const qsizetype i = list.peek().indexOf(value);
    if (i >= 0)
        list.removeAt(i);
}

void addTrimmed(core::RxList<QString>& list, TextEditingController* field)
{
    const QString t = field->text().trimmed();
    if (t.isEmpty())
        return;
    list.append(t);
    field->clear();
}

} // namespace agent_config_detail

AgentConfigurationController::AgentConfigurationController()
    : jobTitleController(new TextEditingController(this))
    , industryController(new TextEditingController(this))
    , customDirectionsController(new TextEditingController(this))
{
}

AgentConfigurationController::~AgentConfigurationController() = default;

const QList<AgentConfigurationSection>& AgentConfigurationController::sections()
{
    static const QList<AgentConfigurationSection> list {
        { QStringLiteral("Limits"), QStringLiteral("Set maximum daily actions") },
        { QStringLiteral("Behavior"), QStringLiteral("Control automation actions") },
        { QStringLiteral("Targeting"), QStringLiteral("Define your ideal customer profile") },
        { QStringLiteral("Messaging"), QStringLiteral("Fine-tune how the agent communicates") },
        { QStringLiteral("Schedule"), QStringLiteral("Set active hours for automation") },
        { QStringLiteral("Languages"), QStringLiteral("Select languages your agent uses") },
    };
    return list;
}

void AgentConfigurationController::onInit()
{
    const QVariantMap args = core::Navigator::instance().argumentMap();
    const QVariant a = args.value(QStringLiteral("agent"));
    if (a.metaType() == QMetaType::fromType<LinkedinAccountModel>())
        populateFromModel(a.value<LinkedinAccountModel>());
}

void AgentConfigurationController::populateFromModel(const LinkedinAccountModel& r)
{
    agent = r;
    agentId = r.id;
    // Limits as stored, even 0 or above a slider's end: the slider shows
    // them at its nearer end and they go back unchanged unless moved.
    inviteLimit = int(r.dailyInviteLimit);
    commentLimit = int(r.dailyCommentLimit);
    messageLimit = int(r.dailyMessageLimit);
    leadCap = int(r.dailyLeadCap);
    autoGenerate = r.autoGenerateEnabled;
    autoComment = r.autoCommentEnabled;
    autoInvite = r.autoInviteEnabled;
    autoReply = r.autoReplyEnabled;
    inviteWithNote = r.sendInviteWithNote;
    likeFirst = r.likeBeforeInvite;
    acceptInvitations = r.handleNewInvitations;
    replyToUnknown = r.handleNonLeadMessages;
    withdrawStale = r.autoCleanupStaleInvites;
    jobTitles.assign(r.icpTitles);
    industries.assign(r.icpIndustries);
    if (!r.commentTone.isEmpty())
        selectedTone = r.commentTone;
    customDirectionsController->setText(r.customDirections);
    activeFrom = QTime(int(std::clamp<qint64>(r.sleepEndHour, 0, 23)), 0);
    activeUntil = QTime(int(std::clamp<qint64>(r.sleepStartHour, 0, 23)), 0);
    selectedLanguages.assign(r.allowedLanguages);
}

void AgentConfigurationController::addJobTitle()
{
    agent_config_detail::addTrimmed(jobTitles, jobTitleController);
}

void AgentConfigurationController::addIndustry()
{
    agent_config_detail::addTrimmed(industries, industryController);
}

void AgentConfigurationController::removeJobTitle(const QString& title)
{
    agent_config_detail::removeFirst(jobTitles, title);
}

void AgentConfigurationController::removeIndustry(const QString& industry)
{
    agent_config_detail::removeFirst(industries, industry);
}

void AgentConfigurationController::removeLanguage(const QString& language)
{
    agent_config_detail::removeFirst(selectedLanguages, language);
}

boost::json::object AgentConfigurationController::body() const
{
    const LinkedinAccountModel stored = agent.value_or(LinkedinAccountModel {});
    boost::json::object o { { "daily_invite_limit", inviteLimit.peek() },
        { "daily_comment_limit", commentLimit.peek() }, { "daily_message_limit", messageLimit.peek() },
        { "daily_lead_cap", leadCap.peek() }, { "auto_generate_enabled", autoGenerate.peek() },
        { "auto_comment_enabled", autoComment.peek() }, { "auto_invite_enabled", autoInvite.peek() },
        { "auto_reply_enabled", autoReply.peek() }, { "send_invite_with_note", inviteWithNote.peek() },
        { "like_before_invite", likeFirst.peek() }, { "handle_new_invitations", acceptInvitations.peek() },
        { "handle_non_lead_messages", replyToUnknown.peek() }, { "auto_cleanup_stale_invites", withdrawStale.peek() } };
    if (!selectedTone.peek().isEmpty())
        o["comment_tone"] = json::toJsonString(selectedTone.peek());
    const QString directions = customDirectionsController->text().trimmed();
    if (!directions.isEmpty() || !stored.customDirections.isEmpty())
        o["custom_directions"] = json::toJsonString(directions);
    // A list goes out when it holds entries or when the user emptied a stored one.
    if (!jobTitles.peek().isEmpty() || !stored.icpTitles.isEmpty())
        o["icp_titles"] = json::fromStringList(jobTitles.peek());
    if (!industries.peek().isEmpty() || !stored.icpIndustries.isEmpty())
        o["icp_industries"] = json::fromStringList(industries.peek());
    if (!selectedLanguages.peek().isEmpty() || !stored.allowedLanguages.isEmpty())
        o["allowed_languages"] = json::fromStringList(selectedLanguages.peek());
    o["sleep_end_hour"] = activeFrom.peek().hour();
    o["sleep_start_hour"] = activeUntil.peek().hour();
    return o;
}

QCoro::Task<> AgentConfigurationController::updateConfigureAgent()
{
    if (agentId <= 0 || isSaving.peek())
        co_return;
    isSaving = true;
    auto guard = lifetime().guard();
    QString failure;
    const EndpointReply reply = co_await linkedin_config::send(agentId, body(), &failure);
    if (!guard)
        co_return;
    isSaving = false;
    if (reply.ok()) {
        customSnackBar(QStringLiteral("Agent configuration saved successfully"));
        // The lists this page returns to show the saved settings.
        if (auto* area = core::find<LinkedinMainController>())
            QCoro::connect(area->fetchAgents(), area, [] {});
        auto& nav = core::Navigator::instance();
        const QStringList stack = nav.stack();
        if (stack.size() >= 2 && stack[stack.size() - 2] == u"/agent-detail") {
            while (nav.depth() > 1 && nav.currentRoute() != u"/manage-linkedin-accounts")
                nav.back();
        } else {
            nav.back();
        }
        co_return;
    }
    if (reply.unanswered()) {
        customSnackBar(QStringLiteral("Something went wrong"), ToastType::failed);
        co_return;
    }
    customSnackBar(failure, ToastType::failed);
}

void AgentConfigurationBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<AgentConfigurationController>();
}
