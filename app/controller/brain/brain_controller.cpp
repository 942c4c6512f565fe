/*
 * Holds the editable state of the selected LinkedIn agent and runs the requests behind it. A
 * selected record is unpacked by `prefillFields` into text controllers and observables;
 * `editedCopy` folds them back into a record and `savedChanges` cuts the PATCH from that. The
 * watchers set up in `onInit` tie this together: a different record refills the fields and reloads
 * the lead plans, and newly loaded stage prompts refill the conversation fields. Coroutines that
 * touch the controller after a wait take a lifetime guard before it and return at once when the
 * guard has lapsed, because the members may be gone by then. Busy flags go up before the request
 * and come down on the paths where the controller still lives.
 */
#include "controller/brain/brain_controller.h"

#include "core/service_locator.h"
#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/failure_text.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QSet>
#include <QUrl>

namespace brain_ctl {

// A web link as the screens hold it: every value as text.
QMap<QString, QString> linkOf(const json::Object& o)
{
    QMap<QString, QString> out;
    for (const auto& m : o)
        out.insert(json::toQString(m.key()), icp_read::text(&m.value()));
    return out;
}

// The way back from `linkOf`: values go out as JSON strings whatever type they arrived as, and an
// object's keys come out in QMap order, sorted by key.
json::Array linksJson(const QList<QMap<QString, QString>>& links)
{
    json::Array out;
    for (const auto& link : links) {
        json::Object o;
        for (auto it = link.begin(); it != link.end(); ++it)
            o[json::toJsonString(it.key()).c_str()] = json::toJsonString(it.value());
        out.push_back(std::move(o));
    }
    return out;
}

// Two records share a key only when both their JSON and their id agree; id 7 ends the key in `7`.
// The JSON of a record is at least `{}`, so an empty key can only mean that no agent is selected.
QByteArray recordKey(const std::optional<LinkedinAccountModel>& agent)
{
    return agent ? json::serialize(agent->toJson()) + QByteArray::number(agent->id) : QByteArray();
}

} // namespace brain_ctl

// One instance shared by the whole process. Until a picker is installed the default one returns
// nothing, and `pickDocument` then leaves the state as it is.
BrainController::Platform& BrainController::platform()
{
    static Platform p { []() -> QCoro::Task<std::optional<PickedDocument>> { co_return std::nullopt; } };
    return p;
}

// The URL callback asks for `selectedId()` at the moment a page is requested, so the list follows
// the selection without being rebuilt. It captures `this`, which is sound because `leadPlans` is a
// member and dies with the controller.
BrainController::BrainController()
    : leadPlans({ .paging = Paging::Append,
        .url = [this](int page, int, const QString&) { return ApiPath::getLeadPlanLeads(selectedId(), page); },
        .read = [](const QByteArray& body, QString* error) { return LinkedinLeadModel::pageFromBytes(body, error); },
        .failureText = QStringLiteral("Could not load the lead plans.") })
{
}
BrainController::~BrainController() = default;

void BrainController::onInit()
{
    // A first load of the agents brings the ICPs with it (`fetchAgents`).
    const bool agentsLoad = agents.peek().isEmpty();
    // `agentsLoad` has to be read before this call: it records whether the list was empty on
    // entry, whatever the base class does to the list here.
    LinkedinMainController::onInit();
    // Runs only when the selected agent becomes a different record.
    selectedAgent.changes(lifetime(), [this](const std::optional<LinkedinAccountModel>& agent) {
        // `m_lastAgent` starts unset, which differs from the empty key of "no agent", so the first
        // notification passes even without a selection. After that, assigning a record with the
        // same content and id stops here and leaves text still being typed alone.
        const QByteArray key = brain_ctl::recordKey(agent);
        if (m_lastAgent && *m_lastAgent == key)
            return;
        m_lastAgent = key;
        prefillFields(agent);
        // The reset comes before the load so that the new agent starts from a fresh list. Without
        // an agent the load returns at once and the list stays as the reset left it.
        leadPlans.reset();
        QCoro::connect(fetchLeadPlanLeads(), this, [] {});
    });
    stagePrompts.changes(lifetime(), [this](const auto&) { applyConversationPrompts(); });
    if (!agentsLoad)
        QCoro::connect(fetchUserIcps(), this, [] {});
}

void BrainController::onClose()
{
    LinkedinMainController::onClose();
}

// 0 stands for "no agent"; `fetchStagePreview`, `fetchLeadPlanLeads` and `regenerateLeadPlan` test
// for it before they send anything.
qint64 BrainController::selectedId() const
{
    return selectedAgent.peek() ? selectedAgent.peek()->id : 0;
}

// The direct prefill also covers picking the record that is already selected. The watcher skips
// that case, while here the fields go back to the record's values.
void BrainController::onAgentChanged(const LinkedinAccountModel& agent)
{
    selectedAgent = agent;
    prefillFields(agent);
}

// Without an agent this blanks the fields instead of leaving the last agent's texts in them.
void BrainController::prefillFields(const std::optional<LinkedinAccountModel>& agent)
{
    // `fetchStagePreview` does not ask again for a stage that is in this map, so emptying it is
    // what lets previews be fetched for the new record.
    stagePreviews = QMap<QString, QString>();
    companyNameController.setText(agent ? agent->companyName : QString());
    meetingLinkController.setText(agent ? agent->meetingLink : QString());
    productDescriptionController.setText(agent ? agent->productDescription : QString());
    valuePropositionController.setText(agent ? agent->valueProposition : QString());
    stopKeywords.assign(agent ? agent->stopKeywords : QStringList());
    knowledgeBase = agent ? agent->knowledgeBase : json::Object();
    // Built aside and assigned once, so the observable list changes in one step. Elements of
    // `webLinks` that are not objects are skipped.
    QList<QMap<QString, QString>> links;
    if (agent)
        for (const json::Value& v : agent->webLinks)
            if (v.is_object())
                links.append(brain_ctl::linkOf(v.get_object()));
    webLinks.assign(std::move(links));
    applyConversationPrompts();
}

// Draws on two sources that arrive separately, the agent record and the stage prompts. Either one
// may be missing when this runs, and its fields are then blank until the next call.
void BrainController::applyConversationPrompts()
{
    const auto& agent = selectedAgent.peek();
    // Index 1 stands for `template` and 0 for any other mode, including no agent. `editedCopy`
    // maps it back the same way: 1 becomes `template`, anything else `ai`. Both places must change
    // together if a mode is added.
    openingModeIndex = agent && agent->openingMode == u"template" ? 1 : 0;
    const auto& prompts = stagePrompts.peek();
    openingPromptController.setText(prompts ? prompts->opening : QString());
    pitchPromptController.setText(prompts ? prompts->pitch : QString());
    followUpPromptController.setText(prompts ? prompts->followUp : QString());
    openingTemplateController.setText(agent ? agent->openingTemplateText : QString());
}

// Collects the edits into a change set and lays it over `agent`, which itself stays untouched. The
// opening, pitch and follow-up prompt fields are not collected, so editing them changes nothing in
// a save.
LinkedinAccountModel BrainController::editedCopy(const LinkedinAccountModel& agent) const
{
    LinkedinAccountChanges c;
    c.companyName = companyNameController.text().trimmed();
    c.meetingLink = meetingLinkController.text().trimmed();
    c.productDescription = productDescriptionController.text().trimmed();
    c.valueProposition = valuePropositionController.text().trimmed();
    c.knowledgeBase = knowledgeBase.peek();
    c.webLinks = brain_ctl::linksJson(webLinks.peek());
    c.stopKeywords = QStringList(stopKeywords.peek());
    c.openingMode = openingModeIndex.peek() == 1 ? QStringLiteral("template") : QStringLiteral("ai");
    // Not trimmed, unlike the single fields above: leading and trailing blanks or line breaks of
    // the template are kept as typed.
    c.openingTemplateText = openingTemplateController.text();
    return agent.copyWith(c);
}

// Picks the keys out of the model's own JSON, so names and value shapes are those `toJson` writes.
// A key that `toJson` leaves out is not sent. A new editable field needs an entry here as well as
// in `editedCopy`, or the edit never reaches the server.
json::Object BrainController::savedChanges(const LinkedinAccountModel& copy) const
{
    const json::Object all = copy.toJson();
    json::Object out;
    for (const char* key : { "company_name", "meeting_link", "product_description", "value_proposition",
             "knowledge_base", "web_links", "stop_after_keywords", "opening_mode", "opening_template_text" })
        if (const json::Value* v = all.if_contains(key))
            out[key] = *v;
    // Keywords that could not be read are left as the server holds them.
    if (copy.stopKeywordsUnreadable)
        out.erase("stop_after_keywords");
    return out;
}

// The list is updated before the selection, so whatever reacts to `selectedAgent` already finds
// the new record in `agents`. A record whose id is not in the list is still selected.
void BrainController::replaceAgent(const LinkedinAccountModel& agent)
{
    const auto& list = agents.peek();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == agent.id) {
            agents.replace(i, agent);
            break;
        }
    selectedAgent = agent;
}

QCoro::Task<> BrainController::saveConfiguration()
{
    // A copy and not a reference: the observable may be given another record while the request is
    // on its way.
    const auto agent = selectedAgent.peek();
    if (!agent || isSaving.peek())
        co_return;
    auto guard = lifetime().guard();
    // Taken before the wait, so the record put in place on success is exactly the one the request
    // was built from, not one read from the server's answer.
    const LinkedinAccountModel copy = editedCopy(*agent);
    isSaving = true;
    const EndpointReply r = co_await service().patchAgent(copy.id, savedChanges(copy));
    if (!guard)
        co_return;
    // Three outcomes: success stores the copy, a refusal shows a fixed text and logs the status,
    // and anything else shows the reply's own error text. In the last two the fields keep what was
    // typed, so the user can save again.
    if (r.ok()) {
        replaceAgent(copy);
        customSnackBar(QStringLiteral("Agent configuration updated successfully."), ToastType::success);
    } else if (r.refused()) {
        qCDebug(lcApp).noquote() << "saveConfiguration failed:" << r.status;
        customSnackBar(QStringLiteral("Failed to save. Please try again."), ToastType::failed);
    } else {
        qCDebug(lcApp).noquote() << "saveConfiguration error:" << r.error;
        customSnackBar(r.error, ToastType::failed);
    }
    isSaving = false;
}

// Changes the local knowledge base only; the server gets it with the next `saveConfiguration`.
// `title` and `body_md` are set inside the existing section, so its other keys and the other
// sections are carried along.
void BrainController::updateKnowledgeSection(const QString& key, const QString& body, const QString& title)
{
    json::Object kb = knowledgeBase.peek();
    json::Object sections = icp_read::map(kb.if_contains("sections"));
    const std::string k = key.toStdString();
    json::Object section = icp_read::map(sections.if_contains(k));
    section["title"] = json::toJsonString(title);
    section["body_md"] = json::toJsonString(body);
    // The nested objects are copies, so each must be put back into its parent, section into
    // `sections` and `sections` into `kb`, before the single assignment that notifies the
    // watchers.
    sections[k] = std::move(section);
    kb["sections"] = std::move(sections);
    knowledgeBase = std::move(kb);
}

void BrainController::goToOnboardingTab()
{
    // Calling an empty `std::function` throws, and nothing here requires the page to have set one.
    if (onGoToOnboarding)
        onGoToOnboarding();
}

void BrainController::addStopKeyword(const QString& text)
{
    const QString keyword = text.trimmed();
    // The comparison is exact after trimming: ` demo ` counts as a repeat of `demo`, but `Demo` is
    // a separate keyword. While the stored keywords are unreadable nothing is added, because
    // `savedChanges` would leave them out.
    if (keyword.isEmpty() || stopKeywords.peek().contains(keyword) || stopKeywordsUnreadable())
        return;
    stopKeywords.append(keyword);
}

bool BrainController::stopKeywordsUnreadable() const
{
    const auto& agent = selectedAgent.peek();
    return agent && agent->stopKeywordsUnreadable;
}

// Expects the text exactly as listed, without trimming. The first match goes; a text that is not
// in the list changes nothing.
void BrainController::removeStopKeyword(const QString& text)
{
    const qsizetype at = stopKeywords.peek().indexOf(text);
    if (at >= 0)
        stopKeywords.removeAt(at);
}

// ICPs

void BrainController::icpFailed(const EndpointReply& r)
{
    customSnackBar(
        failure_text::orRefusal(r, QStringLiteral("Something went wrong. Please try again.")), ToastType::failed);
}

QCoro::Task<> BrainController::fetchUserIcps()
{
    auto guard = lifetime().guard();
    // Numbers the loads so that a late answer cannot overwrite a newer one. If load 1 is still
    // waiting when load 2 starts, the counter is 2 and load 1 returns without touching the list or
    // the flag; load 2 lowers the flag.
    const quint64 asked = ++m_icpsAsked;
    isLoadingIcps = true;
    const EndpointReply r = co_await m_brain.listUserIcps();
    if (!guard || asked != m_icpsAsked)
        co_return; // closed, or a newer load was asked for
    struct Read {
        QList<UserIcpModel> icps;
        qint64 unreadable = 0;
    };
    paged::BodyRead<Read> read;
    if (r.ok()) {
        // A large answer is read on a worker (its texts may be megabytes).
        read = co_await paged::readBody<Read>(r.body, [](const QByteArray& body, QString* error) {
            // This callback captures nothing: it may run on a worker thread, so it must not reach
            // into the controller. Its results travel back through the returned `Read` and
            // `error`.
            Read out;
            std::optional<QList<UserIcpModel>> icps = UserIcpModel::listFromBytes(body, error, &out.unreadable);
            // No list at all is a failed read and leaves `read.page` empty. Single records that
            // could not be read do not end here: they are counted in `unreadable` and the rest of
            // the list is used.
            if (!icps)
                return std::optional<Read>();
            out.icps = std::move(*icps);
            return std::optional<Read>(std::move(out));
        });
        if (!guard || asked != m_icpsAsked)
            co_return; // closed, or a newer load was asked for while this one was read
    }
    // The list, its count of unreadable records, failure and load flag of
    // one answer: the cards bound to them are built once.
    core::WatchHold hold;
    if (r.ok()) {
        // Only a list that was read replaces `userIcps` and its unreadable count. The two failure
        // branches set the error text and leave both as they were.
        if (read.page) {
            icpsUnreadable = read.page->unreadable;
            userIcps.assign(std::move(read.page->icps));
            icpsError = QString();
        } else {
            icpsError = QStringLiteral("The ICPs could not be loaded: ")
                + failure_text::unreadable(read.error, u"fetchUserIcps unreadable:");
        }
    } else {
        qCDebug(lcApp).noquote() << "fetchUserIcps failed:" << r.status << r.error;
        icpsError = QStringLiteral("The ICPs could not be loaded: ") + r.error;
    }
    isLoadingIcps = false;
}

QCoro::Task<> BrainController::fetchAgents()
{
    auto guard = lifetime().guard();
    // Started without waiting, so the ICPs load beside the agents. The task returned here ends
    // with the agent load and says nothing about whether the ICPs have arrived.
    QCoro::connect(fetchUserIcps(), this, [] {});
    co_await LinkedinMainController::fetchAgents();
    if (!guard)
        co_return;
}

// Returns an empty result both when another save is running, without a toast, and when the request
// failed, with one.
QCoro::Task<IcpCreated> BrainController::createUserIcp(json::Object body)
{
    if (isSaving.peek())
        co_return IcpCreated {};
    auto guard = lifetime().guard();
    isSaving = true;
    // The ids known before the request; they are needed further down to tell which record the
    // reload added.
    QSet<qint64> known;
    for (const UserIcpModel& icp : userIcps.peek())
        known.insert(icp.id);
    const EndpointReply r = co_await m_brain.createUserIcp(std::move(body));
    if (!guard)
        co_return IcpCreated {};
    if (!r.ok()) {
        if (r.unanswered())
            qCDebug(lcApp).noquote() << "createUserIcp error:" << r.error;
        icpFailed(r);
        isSaving = false;
        co_return IcpCreated {};
    }
    IcpCreated created;
    if (const auto o = json::parseObject(r.body))
        created.icp = UserIcpModel::fromJson(*o);
    // An id of 0 or less cannot name a stored record, so such an answer is treated like one that
    // could not be read.
    if (created.icp && created.icp->id <= 0)
        created.icp.reset();
    // `isSaving` stays raised through the reload, so no other guarded write starts between the
    // create and the list that shows it.
    co_await fetchUserIcps();
    if (!guard)
        co_return IcpCreated {};
    if (!created.icp) {
        // The answer said nothing usable: the reload shows what was added.
        QList<UserIcpModel> added;
        for (const UserIcpModel& icp : userIcps.peek())
            if (!known.contains(icp.id))
                added.append(icp);
        // With ids 3 and 5 known and 3, 5 and 8 after the reload, 8 is the new record. Two new ids
        // leave the choice open, and a failed reload leaves the old list and so no new id; both
        // end as `unidentified`.
        if (added.size() == 1)
            created.icp = added.constFirst();
        else
            created.unidentified = true;
    }
    if (created.unidentified)
        customSnackBar(QStringLiteral("The ICP was created, but the answer could not be read. Open it from the ICP "
                                      "list to edit it."),
            ToastType::failed);
    else
        customSnackBar(QStringLiteral("ICP created successfully."), ToastType::success);
    isSaving = false;
    co_return created;
}

// The arguments taken by value live in the coroutine frame across the waits. `label` is a bare
// pointer, so it must point to text that outlives the call, as the callers' string literals do.
QCoro::Task<bool> BrainController::writeUserIcp(qint64 id, json::Object body, QString done, const char* label)
{
    if (isSaving.peek())
        co_return false;
    auto guard = lifetime().guard();
    isSaving = true;
    const EndpointReply r = co_await m_brain.updateUserIcp(id, std::move(body));
    if (!guard)
        co_return false;
    bool written = false;
    if (r.ok()) {
        co_await fetchUserIcps();
        if (!guard)
            co_return false;
        if (!done.isEmpty())
            customSnackBar(done, ToastType::success);
        // True means the server took the write. It holds even when the reload after it failed,
        // which `fetchUserIcps` reports through `icpsError`.
        written = true;
    } else {
        if (r.unanswered())
            qCDebug(lcApp).noquote() << label << r.error;
        icpFailed(r);
    }
    isSaving = false;
    co_return written;
}

QCoro::Task<bool> BrainController::updateUserIcp(qint64 id, json::Object body)
{
    co_return co_await writeUserIcp(
        id, std::move(body), QStringLiteral("ICP updated successfully."), "updateUserIcp error:");
}

QCoro::Task<bool> BrainController::setDefaultUserIcp(qint64 id, bool value)
{
    // The body carries this one key, so the name, description and data of the ICP are not sent
    // along.
    json::Object body;
    body["is_default"] = value;
    // No toast: the reloaded list shows which ICP the server now marks.
    co_return co_await writeUserIcp(id, std::move(body), QString(), "setDefaultUserIcp error:");
}

// Does not take `isSaving` and does not reload: once the server agrees, the row is removed from
// the local list. If another load has already dropped it, `removeIf` finds nothing and the result
// is the same.
QCoro::Task<bool> BrainController::deleteUserIcp(qint64 id)
{
    auto guard = lifetime().guard();
    const EndpointReply r = co_await m_brain.deleteUserIcp(id);
    if (!guard)
        co_return false;
    if (!r.ok()) {
        if (r.unanswered())
            qCDebug(lcApp).noquote() << "deleteUserIcp error:" << r.error;
        icpFailed(r);
        co_return false;
    }
    userIcps.removeIf([id](const UserIcpModel& icp) { return icp.id == id; });
    customSnackBar(QStringLiteral("ICP deleted."), ToastType::success);
    co_return true;
}

// Turns a flat AI answer into the nested shape that `UserIcpModel::fromJson` reads. For example
// `{"icp":{"name":"A","personas":["x"]}}` becomes name `A`, description null, `is_default` false,
// and a `data` object with `personas` `["x"]`, an empty `firmographic` and empty arrays for the
// other lists.
std::optional<UserIcpModel> BrainController::draftFromAnswer(const QByteArray& body)
{
    const auto value = json::parse(body);
    if (!value || !value->is_object())
        return std::nullopt;
    // Points into `value`, so `value` has to stay in place until the record is built. An `icp`
    // that is not an object is ignored and the outer object is read instead.
    const json::Object* icp = &value->get_object();
    if (const json::Value* inner = icp->if_contains("icp"); inner && inner->is_object())
        icp = &inner->get_object();
    // The fallback stands in for a missing key only; a key that is present with null is passed on
    // as null.
    const auto valueOr = [&](const char* key, json::Value fallback) {
        const json::Value* v = icp->if_contains(key);
        return v ? *v : fallback;
    };
    json::Object record { { "name", valueOr("name", nullptr) }, { "description", valueOr("description", nullptr) },
        { "is_default", valueOr("is_default", false) } };
    json::Object data;
    data["firmographic"] = valueOr("firmographic", json::Object());
    for (const char* key : { "techStack", "fundingStage", "growthSignals", "painPoints", "exclusions", "personas" })
        data[key] = valueOr(key, json::Array());
    data["additional_requirements"] = valueOr("additional_requirements", "");
    record["data"] = std::move(data);
    return UserIcpModel::fromJson(record);
}

// Shared by both ways of generating a draft, so one flag keeps them from running at the same time.
// The draft goes to the caller alone: nothing is stored and `userIcps` does not change.
QCoro::Task<std::optional<UserIcpModel>> BrainController::generateIcp(QString url, json::Object body)
{
    if (isGeneratingIcp.peek())
        co_return std::nullopt;
    auto guard = lifetime().guard();
    isGeneratingIcp = true;
    const EndpointReply r = co_await m_brain.generateIcp(std::move(url), std::move(body));
    if (!guard)
        co_return std::nullopt;
    // A failed call and a good answer without a usable object both give no draft, and both lead to
    // the failure toast below.
    std::optional<UserIcpModel> draft = r.ok() ? draftFromAnswer(r.body) : std::nullopt;
    if (!draft) {
        if (r.unanswered())
            qCDebug(lcApp).noquote() << "_generateIcp error:" << r.error;
        icpFailed(r);
    }
    isGeneratingIcp = false;
    co_return draft;
}

QCoro::Task<std::optional<UserIcpModel>> BrainController::generateIcpFromAi(QString description)
{
    json::Object body;
    body["description"] = json::toJsonString(description);
    co_return co_await generateIcp(ApiPath::userIcpsGenerate(), std::move(body));
}

QCoro::Task<std::optional<UserIcpModel>> BrainController::generateIcpFromQuestionnaire(
    QString industry, json::Array answers)
{
    json::Object body;
    body["industry"] = json::toJsonString(industry);
    body["answers"] = std::move(answers);
    co_return co_await generateIcp(ApiPath::userIcpsQuestionnaireGenerate(), std::move(body));
}

// Reports failures through the log and an empty list, without a toast. It needs no lifetime guard
// because no member is touched after the wait.
QCoro::Task<QList<IcpQuestionnaireQuestion>> BrainController::fetchIcpQuestionnaire(QString industry)
{
    const EndpointReply r = co_await m_brain.icpQuestionnaire(std::move(industry));
    QList<IcpQuestionnaireQuestion> out;
    if (!r.ok()) {
        if (r.unanswered())
            qCDebug(lcApp).noquote() << "fetchIcpQuestionnaire error:" << r.error;
        co_return out;
    }
    const auto body = json::parse(r.body);
    // Two shapes are accepted: a bare array, or an object with the array under `questions`. `rows`
    // points into `body`, which must therefore outlive the loop.
    const json::Array* rows = nullptr;
    if (body && body->is_array())
        rows = &body->get_array();
    else if (body && body->is_object()) {
        const json::Value* q = body->get_object().if_contains("questions");
        rows = q && q->is_array() ? &q->get_array() : nullptr;
    }
    if (!rows)
        co_return out;
    for (const json::Value& row : *rows) {
        if (!row.is_object())
            continue;
        QString error;
        auto q = IcpQuestionnaireQuestion::fromJson(row.get_object(), &error);
        // One unreadable question discards those already read, so the caller gets the full set of
        // object rows or an empty list. Rows that are not objects are merely skipped.
        if (!q) {
            qCDebug(lcApp).noquote() << "fetchIcpQuestionnaire error:" << error;
            co_return QList<IcpQuestionnaireQuestion>();
        }
        out.append(std::move(*q));
    }
    co_return out;
}

QCoro::Task<IcpEntrySave> BrainController::updateIcp(QString id, json::Object entry)
{
    const auto agent = selectedAgent.peek();
    if (agent) {
        // Edits a copy, so the selected record keeps its old entry unless `persistIcps` succeeds.
        // `Failed` therefore also covers a save that did not start because another one was
        // running.
        json::Array icps = agent->icps;
        for (json::Value& v : icps) {
            const json::Value* own = v.is_object() ? v.get_object().if_contains("id") : nullptr;
            if (own && own->is_string() && json::toQString(own->get_string()) == id) {
                // `own` points into the entry being overwritten and must not be read from here on.
                // The return below also has to leave the loop, since `icps` is moved away while it
                // is being iterated.
                v = std::move(entry);
                co_return co_await persistIcps(std::move(icps)) ? IcpEntrySave::Saved : IcpEntrySave::Failed;
            }
        }
    }
    // Reached when no entry matches and also when no agent is selected; no request is sent in
    // either case.
    customSnackBar(QStringLiteral("This ICP is not in the agent's list, so it could not be saved."), ToastType::failed);
    co_return IcpEntrySave::NotFound;
}

QCoro::Task<bool> BrainController::persistIcps(json::Array icps)
{
    const auto agent = selectedAgent.peek();
    if (!agent || isSaving.peek())
        co_return false;
    auto guard = lifetime().guard();
    LinkedinAccountChanges c;
    // Copied here because the same array is moved into the request body further down; swapping the
    // two would leave the local record with a moved-from list.
    c.icps = icps;
    const LinkedinAccountModel copy = agent->copyWith(c);
    isSaving = true;
    json::Object changes;
    changes["icps"] = std::move(icps);
    const EndpointReply r = co_await service().patchAgent(copy.id, std::move(changes));
    if (!guard)
        co_return false;
    if (r.ok()) {
        replaceAgent(copy);
        customSnackBar(QStringLiteral("ICP updated successfully."), ToastType::success);
    } else if (r.refused()) {
        customSnackBar(QStringLiteral("Failed to save. Please try again."), ToastType::failed);
    } else {
        qCDebug(lcApp).noquote() << "_persistIcps error:" << r.error;
        customSnackBar(r.error, ToastType::failed);
    }
    isSaving = false;
    co_return r.ok();
}

// Knowledge sources and stop keywords

QCoro::Task<> BrainController::pickDocument()
{
    auto guard = lifetime().guard();
    auto picked = co_await platform().pickDocument();
    // A picker that returns nothing leaves the earlier choice in place.
    if (!guard || !picked)
        co_return;
    pickedDocument = std::move(picked);
}

namespace {

// A failed upload or crawl: `refusedText` when the server refused it, else
// the general failure, with the reason logged after `what`.
void tellFailure(const EndpointReply& r, const QString& refusedText, const char* what)
{
    if (r.refused()) {
        customSnackBar(refusedText, ToastType::failed);
        return;
    }
    qCDebug(lcApp).noquote() << what << r.error;
    customSnackBar(r.error, ToastType::failed);
}

} // namespace

QCoro::Task<> BrainController::addDocument()
{
    // A copy, so picking another file during the upload changes neither the data sent nor the name
    // recorded afterwards.
    const auto file = pickedDocument.peek();
    if (!file || !selectedAgent.peek() || isUploadingDocument.peek())
        co_return;
    if (!file->hasData) {
        customSnackBar(QStringLiteral("File data unavailable. Please re-select the file."), ToastType::failed);
        co_return;
    }
    auto guard = lifetime().guard();
    const QString typed = documentNameController.text().trimmed();
    // A typed name wins; one made up of blanks only is trimmed to nothing and the file's own name
    // is used.
    const QString displayName = typed.isEmpty() ? file->name : typed;
    isUploadingDocument = true;
    const EndpointReply r = co_await m_brain.uploadDocument(selectedId(), displayName, *file);
    if (!guard)
        co_return;
    if (r.ok()) {
        documents.append(QMap<QString, QString> {
            { QStringLiteral("name"), displayName }, { QStringLiteral("fileName"), file->name } });
        // The choice and the typed name are cleared on success only, so after a failure the same
        // upload can be tried again without picking anew.
        pickedDocument = std::nullopt;
        documentNameController.clear();
        customSnackBar(QStringLiteral("File uploaded successfully."), ToastType::success);
    } else {
        tellFailure(r, QStringLiteral("Upload failed. Please try again."), "addDocument upload error:");
    }
    isUploadingDocument = false;
}

// Takes the entry off the local list and sends nothing to the server. An index outside the list is
// ignored.
void BrainController::removeDocument(int index)
{
    if (index >= 0 && index < documents.peek().size())
        documents.removeAt(index);
}

QCoro::Task<> BrainController::addWebLink()
{
    const QString url = webLinkUrlController.text().trimmed();
    if (url.isEmpty() || !selectedAgent.peek() || isCrawling.peek())
        co_return;
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
        customSnackBar(QStringLiteral("Enter an address that starts with http:// or https://."), ToastType::failed);
        co_return;
    }
    auto guard = lifetime().guard();
    const QString label = webLinkLabelController.text().trimmed();
    isCrawling = true;
    // The request falls back to the URL when no label was typed, while the link added below keeps
    // the label empty.
    const EndpointReply r = co_await m_brain.crawlUrl(selectedId(), url, label.isEmpty() ? url : label);
    if (!guard)
        co_return;
    if (r.ok()) {
        webLinks.append(QMap<QString, QString> { { QStringLiteral("url"), url }, { QStringLiteral("label"), label } });
        webLinkUrlController.clear();
        webLinkLabelController.clear();
        customSnackBar(QStringLiteral("URL crawled successfully."), ToastType::success);
    } else {
        tellFailure(r, QStringLiteral("Crawl failed. Please try again."), "addWebLink crawl error:");
    }
    isCrawling = false;
}

// Sends nothing itself, but `webLinks` is among the saved fields, so the removal reaches the
// server with the next `saveConfiguration`.
void BrainController::removeWebLink(int index)
{
    if (index >= 0 && index < webLinks.peek().size())
        webLinks.removeAt(index);
}

QString BrainController::stopKeywordPrompt(const LinkedinAccountModel& agent)
{
    // Empty fields get neutral words so the sentence still reads whole: no company name and the
    // titles CTO and CEO give "for our company targeting CTO, CEO."
    const QString company = agent.companyName.isEmpty() ? QStringLiteral("our company") : agent.companyName;
    const QString targets = agent.icpTitles.isEmpty() ? QStringLiteral("relevant decision makers")
                                                      : agent.icpTitles.join(QStringLiteral(", "));
    return QStringList {
        QStringLiteral("Suggest 12 LinkedIn DM stop-after keywords for a sales agent for ") + company
            + QStringLiteral(" targeting ") + targets + QStringLiteral("."),
        QStringLiteral("These are words or phrases in a lead's reply that mean the conversation should be paused for "
                       "a human to take over."),
        QStringLiteral("Include keywords for: buying intent, pricing questions, demo requests, competitor mentions, "
                       "decision maker involvement, urgent pain."),
        QString(),
        QStringLiteral("Return ONLY a valid JSON array of strings. No explanation, no markdown, no extra text."),
        QStringLiteral("Example: [\"pricing\", \"book a demo\", \"send more info\", \"our CEO wants to see this\"]"),
    }
        .join(QLatin1Char('\n'));
}

// Suggestions go into the local keyword list and are stored with the next save. A failure shows no
// toast; it just ends the busy state.
QCoro::Task<> BrainController::fetchAiStopKeywords()
{
    const auto agent = selectedAgent.peek();
    if (!agent || agent->stopKeywordsUnreadable || isGeneratingKeywords.peek())
        co_return;
    auto guard = lifetime().guard();
    isGeneratingKeywords = true;
    const EndpointReply r = co_await m_brain.generateText(stopKeywordPrompt(*agent), agent->id);
    if (!guard)
        co_return;
    if (r.ok()) {
        const auto body = json::parseObject(r.body);
        const json::Value* items = body ? body->if_contains("items") : nullptr;
        if (items && items->is_array()) {
            // Read after the wait, so keywords added by hand while the answer was on its way are
            // also recognised as present.
            const QStringList before = stopKeywords.peek();
            QStringList added;
            for (const json::Value& item : items->get_array()) {
                const QString text = icp_read::text(&item).trimmed();
                if (!text.isEmpty() && !before.contains(text))
                    added.append(text);
            }
            // Appended in one call, so the list's watchers see a single change, and none when the
            // answer held nothing new.
            if (!added.isEmpty())
                stopKeywords.append(added);
        }
    } else if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "fetchAiStopKeywords error:" << r.error;
    }
    isGeneratingKeywords = false;
}

// Conversation stages and lead plans

QCoro::Task<> BrainController::fetchStagePrompts()
{
    // The prompts are fetched once and kept, since they do not depend on the agent. A failed or
    // unreadable answer leaves `stagePrompts` empty, so the next call tries again.
    if (stagePrompts.peek() || isLoadingStagePrompts.peek())
        co_return;
    auto guard = lifetime().guard();
    isLoadingStagePrompts = true;
    const EndpointReply r = co_await m_brain.stagePrompts();
    if (!guard)
        co_return;
    if (r.ok()) {
        QString error;
        if (const auto o = json::parseObject(r.body, &error))
            stagePrompts = StagePromptsModel::fromJson(*o);
        else
            qCDebug(lcApp).noquote() << "fetchStagePrompts error:" << error;
    } else if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "fetchStagePrompts error:" << r.error;
    }
    isLoadingStagePrompts = false;
}

// The keys are tried in order and null counts as absent: `{"preview":null,"message":"Hi"}` gives
// `Hi`. An object with none of them gives an empty text, not the raw JSON.
QString BrainController::previewOf(const QByteArray& body)
{
    const auto value = json::parse(body);
    if (!value || !value->is_object())
        return QString::fromUtf8(body);
    const json::Object& o = value->get_object();
    for (const char* key : { "preview", "message", "result" })
        if (const json::Value* v = o.if_contains(key); v && !v->is_null())
            return icp_read::text(v);
    return {};
}

QCoro::Task<> BrainController::fetchStagePreview(QString stage)
{
    // Kept from before the wait so that the answer can be checked against the agent selected when
    // it arrives.
    const qint64 agent = selectedId();
    if (stagePreviews.peek().contains(stage) || stagePreviewLoading.peek().value(stage) || agent == 0)
        co_return;
    auto guard = lifetime().guard();
    // The mark is per stage, so previews of different stages can load side by side while a repeat
    // of the same stage returns early.
    stagePreviewLoading.update([&](auto& m) { m.insert(stage, true); });
    const EndpointReply r = co_await m_brain.stagePreview(agent, stage);
    if (!guard)
        co_return;
    // An answer for an agent no longer selected is dropped.
    if (r.ok() && selectedId() == agent)
        stagePreviews.update([&](auto& m) { m.insert(stage, previewOf(r.body)); });
    else if (r.unanswered())
        qCDebug(lcApp).noquote() << "fetchStagePreview error:" << r.error;
    // Lowered for a dropped or failed answer too; otherwise the check at the top would block this
    // stage for good.
    stagePreviewLoading.update([&](auto& m) { m.remove(stage); });
}

QCoro::Task<> BrainController::fetchLeadPlanLeads(bool loadMore)
{
    // The URL callback of `leadPlans` would otherwise build a request for agent id 0.
    if (selectedId() == 0)
        co_return;
    co_await leadPlans.loadOrMore(loadMore);
}

// The reply to the request does not carry the new plan into the state; the list is reloaded until
// the plan differs. `isRegeneratingPlan` stays raised through the waits, so a second call returns
// at once.
QCoro::Task<> BrainController::regenerateLeadPlan()
{
    const auto lead = selectedLeadPlan.peek();
    const qint64 agent = selectedId();
    if (!lead || agent == 0 || isRegeneratingPlan.peek())
        co_return;
    auto guard = lifetime().guard();
    isRegeneratingPlan = true;
    const EndpointReply r = co_await m_brain.regeneratePlan(lead->id, agent);
    if (!guard)
        co_return;
    if (r.ok()) {
        const QStringList before = lead->leadPlan;
        // Captures the id and returns a copy of the row, because each reload may replace the rows
        // and a reference into them would dangle.
        const auto lookUp = [this, id = lead->id]() -> std::optional<LinkedinLeadModel> {
            for (const auto& l : leadPlans.state.rows.peek())
                if (l.id == id)
                    return l;
            return std::nullopt;
        };
        std::optional<LinkedinLeadModel> found;
        // At most two rounds of a 10 second wait and a reload. With `before` as A, B, a first
        // reload that still shows A, B leads to the second round, while A, C ends the loop.
        for (int attempt = 0; attempt < 2; ++attempt) {
            co_await ui().wait(kRegenerateWait);
            if (!guard)
                co_return;
            co_await fetchLeadPlanLeads();
            if (!guard)
                co_return;
            found = lookUp();
            // A lead missing from the reloaded rows also ends the loop, and `selectedLeadPlan`
            // then keeps the record it had. A lead found unchanged after the second round is still
            // taken over as the fresh copy.
            if (!found || !planEquals(found->leadPlan, before))
                break;
        }
        if (found)
            selectedLeadPlan = found;
    } else if (r.refused()) {
        customSnackBar(QStringLiteral("Regeneration failed. Please try again."), ToastType::failed);
    } else {
        qCDebug(lcApp).noquote() << "regenerateLeadPlan error:" << r.error;
        customSnackBar(r.error, ToastType::failed);
    }
    isRegeneratingPlan = false;
}

QCoro::Task<> BrainController::onLeadPlanRefresh()
{
    auto guard = lifetime().guard();
    co_await fetchLeadPlanLeads();
    if (!guard)
        co_return;
    leadPlanRefreshController.refreshCompleted(true);
}

QCoro::Task<> BrainController::onLeadPlanLoadMore()
{
    // Ends in one of three reports to the refresh controller. The error is tested first, because
    // `hasMore` alone does not tell a page that failed from one that loaded.
    auto guard = lifetime().guard();
    co_await fetchLeadPlanLeads(true);
    if (!guard)
        co_return;
    // A refused next page offers its retry in the footer.
    if (!leadPlans.state.error.peek().isEmpty())
        leadPlanRefreshController.loadFailed();
    else if (leadPlans.state.hasMore.peek())
        leadPlanRefreshController.loadComplete();
    else
        leadPlanRefreshController.loadNoData();
}

void brain_bindings::registerBrainController()
{
    core::ServiceLocator::instance().lazyPut<BrainController>();
}
