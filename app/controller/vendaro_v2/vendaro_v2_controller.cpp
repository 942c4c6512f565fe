// VendaroV2Controller: its loads and writes; what its screens read, worked out
// from the lists, is in vendaro_v2_controller_views.cpp.

#include "controller/vendaro_v2/vendaro_v2_controller.h"

#include "utils/log.h"

VendaroV2Controller::VendaroV2Controller() = default;
VendaroV2Controller::~VendaroV2Controller() = default;

void VendaroV2Controller::onInit()
{
    // The three loads use separate slots, so none supersedes another. Their results are dropped
    // here: fetchAll records its failure in loadError, and the other two leave their lists as they
    // were.
    QCoro::connect(fetchAll(), this, [](bool) {});
    QCoro::connect(fetchTemplates(), this, [](bool) {});
    QCoro::connect(fetchSenders(), this, [](bool) {});
}

void VendaroV2Controller::onClose()
{
    // Whatever is still on its way finds this controller gone.
    m_all.invalidate();
    m_senders.invalidate();
    m_templates.invalidate();
}

// Every coroutine below calls the server through a copy of the service held
// in its own frame: the controller may be deleted while a request is out.

QCoro::Task<bool> VendaroV2Controller::fetchAll()
{
    m_all.invalidate(); // a newer load supersedes the running one
    const quint64 ticket = *m_all.begin();
    isLoading = true;
    const VendaroV2Service svc = service;
    const auto alive = lifetime().guard();
    // All four requests start here, before the first await, so they overlap. Each is then awaited
    // even if an earlier one failed, and nothing is stored until all have been checked.
    auto mailsTask = svc.getEmails();
    auto peopleTask = svc.getPeoples();
    auto companiesTask = svc.getCompanies();
    auto configTask = svc.getConfig();
    auto mails = co_await std::move(mailsTask);
    auto people = co_await std::move(peopleTask);
    auto found = co_await std::move(companiesTask);
    auto conf = co_await std::move(configTask);
    // `alive` must come first, since finish() touches a member. A load that was superseded or
    // outlived its controller answers true, so callers do not report it as a failure, and it
    // leaves isLoading to the newer load.
    if (!alive || !m_all.finish(ticket))
        co_return true;
    isLoading = false;
    if (!mails.ok() || !people.ok() || !found.ok() || !conf.ok()) {
        qCDebug(lcApp) << "Outreach agent: load failed, the lists stay as they were";
        // One reason is reported, the first in the order mails, people, companies, configuration.
        // If people and configuration both fail, the text ends with the people error.
        const QString why = !mails.ok() ? mails.error
            : !people.ok()              ? people.error
            : !found.ok()               ? found.error
                                        : conf.error;
        loadError = QStringLiteral("Error loading the outreach lists: ") + why;
        co_return false;
    }
    loadError = QString();
    // The counts first: a page that redraws on a list's change reads them.
    unreadableEmails = mails.unreadable;
    unreadablePeoples = people.unreadable;
    unreadableCompanies = found.unreadable;
    emails.assign(std::move(*mails.value));
    peoples.assign(std::move(*people.value));
    companies.assign(std::move(*found.value));
    config = std::move(*conf.value);
    co_return true;
}

namespace {

// Loads one list of the agent's into `into`, `busy` while it runs; a later
// load of the same slot supersedes it. False when the server refused it
// (the list stays as it was). The records left out, unreadable, go to `unreadable`.
template <class T, class Fetch>
QCoro::Task<bool> loadAgentList(LoadSlot& slot, core::Rx<bool>& busy, core::RxList<T>& into,
    core::Rx<qint64>& unreadable, core::Lifetime::Guard alive, Fetch fetch)
{
    // `slot`, `busy`, `into` and `unreadable` refer to members of the controller. They hold while
    // the caller is still running, but after the await they may dangle, so `alive` is checked
    // before any of them is used again.
    slot.invalidate();
    const quint64 ticket = *slot.begin();
    busy = true;
    // `fetch` is a by-value parameter, so the service copy it captured stays in this frame until
    // the answer is in.
    auto result = co_await fetch();
    if (!alive || !slot.finish(ticket))
        co_return true;
    busy = false;
    // A failure returns before the count and the list are written, so the two keep describing the
    // same earlier answer.
    if (!result.ok())
        co_return false;
    unreadable = result.unreadable;
    into.assign(std::move(*result.value));
    co_return true;
}

} // namespace

QCoro::Task<bool> VendaroV2Controller::fetchSenders()
{
    // Not a coroutine itself: the guard and the lambda with its service copy move into
    // loadAgentList's frame, which is what the caller awaits.
    return loadAgentList(m_senders, isSendersLoading, senders, unreadableSenders, lifetime().guard(),
        [svc = service] { return svc.getSenders(); });
}

QCoro::Task<bool> VendaroV2Controller::fetchTemplates()
{
    return loadAgentList(m_templates, isTemplatesLoading, templates, unreadableTemplates, lifetime().guard(),
        [svc = service] { return svc.getTemplates(); });
}

void VendaroV2Controller::loadAllData()
{
    // Covers mails, people, companies and configuration; senders and templates have loads of their
    // own.
    QCoro::connect(fetchAll(), this, [](bool) {});
}

QList<json::Object> VendaroV2Controller::contactBodies(const QList<QVariantMap>& contacts)
{
    QList<json::Object> bodies;
    bodies.reserve(contacts.size());
    for (const QVariantMap& c : contacts) {
        json::Object o;
        // Values go through QVariant::toString, so the number 42 is sent as the text "42", and a
        // value with no text form becomes an empty string.
        for (auto it = c.constBegin(); it != c.constEnd(); ++it)
            o[it.key().toStdString()] = json::toJsonString(it.value().toString());
        bodies.append(std::move(o));
    }
    return bodies;
}

QCoro::Task<std::optional<json::Object>> VendaroV2Controller::importContacts(QList<json::Object> contacts)
{
    json::Array list;
    list.reserve(std::size_t(contacts.size()));
    // `contacts` is this coroutine's own copy, so its objects can be moved out without touching
    // the caller's list.
    for (json::Object& c : contacts)
        list.emplace_back(std::move(c));
    const VendaroV2Service svc = service;
    const auto alive = lifetime().guard();
    auto reply = co_await svc.importContacts(std::move(list));
    // The reload needs the controller, the reply does not: when the controller has gone, the
    // caller still gets the reply. As the reload is not awaited, the lists may still be the old
    // ones when the reply arrives.
    if (reply && alive)
        loadAllData();
    co_return reply;
}

QCoro::Task<bool> VendaroV2Controller::saveConfig(qint64 configId, json::Object changes)
{
    const VendaroV2Service svc = service;
    // The write starts while the arguments are evaluated, and `svc` stays in this frame until
    // reloadAfter is done. The reload is fetchAll because the configuration is loaded there and
    // has no load of its own.
    co_return co_await reloadAfter(svc.updateConfig(configId, std::move(changes)), &VendaroV2Controller::fetchAll,
        "configuration saved, its reload failed");
}

QCoro::Task<bool> VendaroV2Controller::addSender(json::Object payload)
{
    const VendaroV2Service svc = service;
    co_return co_await reloadAfter(svc.createSender(std::move(payload)), &VendaroV2Controller::fetchSenders,
        "sender added, the sender reload failed");
}

QCoro::Task<bool> VendaroV2Controller::editSender(qint64 senderId, json::Object payload)
{
    const VendaroV2Service svc = service;
    co_return co_await reloadAfter(svc.updateSender(senderId, std::move(payload)), &VendaroV2Controller::fetchSenders,
        "sender saved, the sender reload failed");
}

QCoro::Task<bool> VendaroV2Controller::toggleSenderActive(qint64 senderId, bool active)
{
    json::Object body;
    // The body holds this one key, so the request carries no other field of the sender.
    body["is_active"] = active;
    const VendaroV2Service svc = service;
    co_return co_await reloadAfter(svc.updateSender(senderId, std::move(body)), &VendaroV2Controller::fetchSenders,
        "sender switched, the sender reload failed");
}

QCoro::Task<bool> VendaroV2Controller::deleteSender(qint64 senderId)
{
    const VendaroV2Service svc = service;
    co_return co_await reloadAfter(
        svc.deleteSender(senderId), &VendaroV2Controller::fetchSenders, "sender removed, the sender reload failed");
}

QCoro::Task<bool> VendaroV2Controller::reloadAfter(
    QCoro::Task<bool> write, QCoro::Task<bool> (VendaroV2Controller::*reload)(), const char* reloadFailed)
{
    // The guard is taken before the first await, while `this` is certainly valid.
    const auto alive = lifetime().guard();
    const bool ok = co_await std::move(write);
    // A refused write returns false and skips the reload. A write that succeeded after the
    // controller went returns true, also without a reload, because calling through `this` would no
    // longer be valid.
    if (!ok || !alive)
        co_return ok;
    // After this await no member is read, so no second guard check is needed; `reloadFailed`
    // points to a string literal at each call here and outlives the wait.
    if (!co_await (this->*reload)())
        qCDebug(lcApp) << "Outreach agent:" << reloadFailed;
    co_return true;
}

QCoro::Task<std::optional<json::Object>> VendaroV2Controller::sendWarmup(
    QString body, QStringList recipients, qint64 senderId, QString subject)
{
    json::Object request { { "sender_id", senderId }, { "recipients", json::fromStringList(recipients) },
        { "subject", json::toJsonString(subject) },
        { "body", json::toJsonString(QString(body).replace(QLatin1Char('\n'), QStringLiteral("<br>"))) } };
    const VendaroV2Service svc = service;
    co_return co_await svc.sendWarmup(std::move(request));
}

QCoro::Task<std::optional<QList<VendaroV2GeneratedTemplate>>> VendaroV2Controller::generateTemplates(json::Object input)
{
    // The candidates go straight to the caller and are not kept here; one becomes a template when
    // it is passed to saveGeneratedTemplate.
    const VendaroV2Service svc = service;
    co_return co_await svc.generateTemplates(std::move(input));
}

QCoro::Task<std::optional<json::Object>> VendaroV2Controller::aiPreviewTemplate(json::Object input)
{
    const VendaroV2Service svc = service;
    co_return co_await svc.aiPreview(std::move(input));
}

QCoro::Task<bool> VendaroV2Controller::createTemplate(
    QString body, QString name, QString subject, json::Object aiBlocks, bool isDefault)
{
    json::Object variables;
    // The blocks sit one level down, as template_variables.ai_blocks, and the key is sent even
    // when the object is empty.
    variables["ai_blocks"] = std::move(aiBlocks);
    json::Object templ { { "template_name", json::toJsonString(name) },
        { "template_subject", json::toJsonString(subject) }, { "template_body", json::toJsonString(body) },
        { "is_default", isDefault } };
    templ["template_variables"] = std::move(variables);
    templ["template_type"] = "OUTREACH";
    const VendaroV2Service svc = service;
    co_return co_await reloadAfter(svc.createTemplate(std::move(templ)), &VendaroV2Controller::fetchTemplates,
        "template created, the template reload failed");
}

QCoro::Task<bool> VendaroV2Controller::saveGeneratedTemplate(VendaroV2GeneratedTemplate candidate)
{
    // Body, name and subject are all QString, so a swapped order would still compile; it must
    // follow createTemplate's parameters. The empty object means the template is saved without AI
    // blocks.
    co_return co_await createTemplate(
        candidate.body, candidate.name, candidate.subject, json::Object(), candidate.isDefault);
}

QCoro::Task<std::optional<json::Object>> VendaroV2Controller::runDraft()
{
    // The flag is set before the await, so a second call during a run ends here with nullopt and
    // sends no request.
    if (isRunningDraft.peek())
        co_return std::nullopt;
    isRunningDraft = true;
    const VendaroV2Service svc = service;
    const auto alive = lifetime().guard();
    auto reply = co_await svc.runDraft();
    // The flag is cleared whether or not a reply came, so a failed run does not block the next
    // one.
    if (alive)
        isRunningDraft = false;
    co_return reply;
}
