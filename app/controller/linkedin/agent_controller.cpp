#include "controller/linkedin/agent_controller.h"

#include "controller/linkedin/linkedin_main_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/linkedin/linkedin_agent_model.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <boost/json/array.hpp>

#include <cmath>

namespace agent_setup_detail {

std::optional<QString> trimmedOrNone(const TextEditingController* c)
{
    const QString t = c->text().trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

std::optional<QStringList> listOrNone(const QStringList& list)
{
    return list.isEmpty() ? std::nullopt : std::optional<QStringList>(list);
}

std::optional<QStringList> piecesOrNone(const QString& text, const QString& separator)
{
    QStringList out;
    for (const QString& piece : text.split(separator)) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return listOrNone(out);
}

boost::json::string jsonText(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    return boost::json::string(utf8.constData(), size_t(utf8.size()));
}

} // namespace agent_setup_detail

const QList<AccountAgeOption>& accountAgeOptions()
{
    static const QList<AccountAgeOption> rows {
        { QStringLiteral("< 1 Month"), QStringLiteral("VERY HIGH RISK"), QColor::fromRgb(0xDB0000), 5, 10 },
        { QStringLiteral("1 Month"), QStringLiteral("HIGH RISK"), QColor::fromRgb(0xE65100), 10, 15 },
        { QStringLiteral("2\u20136 Months"), QStringLiteral("MODERATE RISK"), QColor::fromRgb(0xFF9500), 15, 25 },
        { QStringLiteral("6\u201312 Months"), QStringLiteral("LOW RISK"), QColor::fromRgb(0x388E3C), 25, 40 },
        { QStringLiteral("1+ Year"), QStringLiteral("MINIMAL RISK"), QColor::fromRgb(0x2196F3), 30, 60 },
    };
    return rows;
}

boost::json::object AgentSetupModel::toJson() const
{
    using agent_setup_detail::jsonText;
    boost::json::object o;
    const auto text = [&o](const char* key, const std::optional<QString>& v) {
        if (v)
            o[key] = jsonText(*v);
    };
    const auto list = [&o](const char* key, const std::optional<QStringList>& v) {
        if (!v)
            return;
        boost::json::array a;
        for (const QString& s : *v)
            a.push_back(jsonText(s));
        o[key] = std::move(a);
    };
    text("agent_name", agentName);
    text("company_name", companyName);
    text("meeting_link", meetingLink);
    text("product_description", productDescription);
    text("value_proposition", valueProposition);
    text("comment_tone", commentTone);
    text("custom_directions", customDirections);
    list("allowed_languages", allowedLanguages);
    list("icp_titles", icpTitles);
    list("icp_industries", icpIndustries);
    list("monitored_pages", monitoredPages);
    text("persona_text", personaText);
    text("agent_purpose", agentPurpose);
    o["daily_invite_limit"] = dailyInviteLimit;
    o["daily_message_limit"] = dailyMessageLimit;
    o["daily_lead_cap"] = dailyLeadCap;
    o["daily_comment_limit"] = dailyCommentLimit;
    o["auto_generate_enabled"] = autoGenerateEnabled;
    o["auto_comment_enabled"] = autoCommentEnabled;
    o["auto_invite_enabled"] = autoInviteEnabled;
    o["auto_reply_enabled"] = autoReplyEnabled;
    o["send_invite_with_note"] = sendInviteWithNote;
    return o;
}

AgentController::AgentController()
    : agentNameController(new TextEditingController(this))
    , companyNameController(new TextEditingController(this))
    , meetingLinkController(new TextEditingController(this))
    , productDescriptionController(new TextEditingController(this))
    , valuePropositionController(new TextEditingController(this))
    , jobTitleController(new TextEditingController(this))
    , industriesController(new TextEditingController(this))
    , personaController(new TextEditingController(this))
    , agentPurposeController(new TextEditingController(this))
    , customDirectionsController(new TextEditingController(this))
    , monitoredPagesController(new TextEditingController(this))
{
    selectedLanguages.assign({ QStringLiteral("English") });
}

AgentController::~AgentController() = default;

void AgentController::onInit()
{
    resolveAgentId();
}

std::optional<qint64> AgentController::agentFor(const QList<LinkedinAccountModel>& agents, const QString& accountId)
{
    if (accountId.isEmpty())
        return std::nullopt;
    for (const LinkedinAccountModel& a : agents)
        if (a.unipileAccountId == accountId)
            return a.id;
    return std::nullopt;
}

void AgentController::resolveAgentId()
{
    auto* main = core::find<LinkedinMainController>();
    if (!main) {
        qCDebug(lcApp) << "AgentController: could not resolve agent id: no LinkedIn controller";
        return;
    }
    const QString stored = SharedPref::readString(QString::fromLatin1(prefkeys::linkedinAccountId));
    agentId = agentFor(main->agents.peek(), stored);
}

int AgentController::onAgeSelected(int index)
{
    selectedAgeIndex = index;
    return index;
}

void AgentController::toggleLanguage(const QString& language)
{
    QStringList next = selectedLanguages.peek();
    if (next.contains(language))
        next.removeOne(language);
    else
        next << language;
    selectedLanguages.assign(next);
}

void AgentController::addJobTitle()
{
    const QString title = jobTitleController->text().trimmed();
    if (!title.isEmpty() && !jobTitles.peek().contains(title))
        jobTitles.append(title);
    jobTitleController->clear();
}

void AgentController::removeJobTitle(const QString& title)
{
    const qsizetype i = jobTitles.peek().indexOf(title);
    if (i >= 0)
        jobTitles.removeAt(i);
}

void AgentController::onContinue()
{
    switch (currentStep.peek()) {
    case 1:
        if (agentNameController->text().trimmed().isEmpty()) {
            customSnackBar(QStringLiteral("Please enter the agent name"), ToastType::warning);
            return;
        }
        if (companyNameController->text().trimmed().isEmpty()) {
            customSnackBar(QStringLiteral("Please enter the company name"), ToastType::warning);
            return;
        }
        currentStep = 2;
        Q_EMIT scrollToTopRequested();
        return;
    case 2:
        currentStep = 3;
        Q_EMIT scrollToTopRequested();
        return;
    case 3:
        QCoro::connect(finishSetup(), this, [] {});
        return;
    default:
        return;
    }
}

void AgentController::onBack()
{
    const int step = currentStep.peek();
    if (step == 1) {
        core::Navigator::instance().back();
        return;
    }
    if (step == 2 || step == 3) {
        currentStep = step - 1;
        Q_EMIT scrollToTopRequested();
    }
}

QCoro::Task<> AgentController::finishSetup()
{
    if (isSaving.peek())
        co_return;
    auto guard = lifetime().guard();
    const bool saved = co_await saveToApi();
    if (!guard)
        co_return;
    if (saved) {
        currentStep = 4;
        Q_EMIT scrollToTopRequested();
        co_return;
    }
    customSnackBar(QStringLiteral("Failed to save agent settings. Please try again."), ToastType::failed);
}

QCoro::Task<bool> AgentController::saveToApi()
{
    // The list may have been reloaded since the wizard opened.
    if (!agentId.peek())
        resolveAgentId();
    const std::optional<qint64> id = agentId.peek();
    if (!id || *id <= 0)
        co_return false;
    isSaving = true;
    auto guard = lifetime().guard();
    const EndpointReply reply = co_await m_service.patchAgent(*id, buildModel().toJson());
    if (!guard)
        co_return false;
    isSaving = false;
    if (!reply.ok())
        qCDebug(lcApp) << "Agent save error: status" << reply.status;
    co_return reply.ok();
}

AgentSetupModel AgentController::buildModel() const
{
    using namespace agent_setup_detail;
    AgentSetupModel m;
    m.agentName = trimmedOrNone(agentNameController);
    m.companyName = trimmedOrNone(companyNameController);
    m.meetingLink = trimmedOrNone(meetingLinkController);
    m.productDescription = trimmedOrNone(productDescriptionController);
    m.valueProposition = trimmedOrNone(valuePropositionController);
    if (!selectedTone.peek().isEmpty())
        m.commentTone = selectedTone.peek();
    m.customDirections = trimmedOrNone(customDirectionsController);
    m.allowedLanguages = listOrNone(selectedLanguages.peek());
    m.icpTitles = listOrNone(jobTitles.peek());
    m.icpIndustries = piecesOrNone(industriesController->text(), QStringLiteral(","));
    m.monitoredPages = piecesOrNone(monitoredPagesController->text(), QStringLiteral("\n"));
    m.personaText = trimmedOrNone(personaController);
    m.agentPurpose = trimmedOrNone(agentPurposeController);
    const QList<AccountAgeOption>& rows = accountAgeOptions();
    const AccountAgeOption& row = rows.value(std::clamp(selectedAgeIndex.peek(), 0, int(rows.size()) - 1));
    m.dailyInviteLimit = row.invitesPerDay;
    m.dailyMessageLimit = row.messagesPerDay;
    m.dailyLeadCap = dailyLeadCap.peek();
    m.dailyCommentLimit = dailyComments.peek();
    m.autoGenerateEnabled = autoGenerate.peek();
    m.autoCommentEnabled = autoComment.peek();
    m.autoInviteEnabled = autoInvite.peek();
    m.autoReplyEnabled = autoReply.peek();
    m.sendInviteWithNote = inviteWithNote.peek();
    return m;
}
