/*
 * Runs the onboarding chat for one agent: it fetches a greeting with suggested questions, streams
 * the answers and finally turns the conversation into a knowledge base. sendMessage() and
 * sendAgain() both go through streamAnswer(), whose received pieces pass through an SSE reader to
 * handleEvent() and gather in streamingText until finaliseStreaming() makes them a message. m_chat
 * is the abort handle of the running answer and also tells whether that answer is still the
 * current one. finalizeOnboarding() sends the conversation and passes the result to the brain
 * controller if it still has the same agent selected.
 */
#include "controller/brain/onboard_chat_controller.h"

#include "controller/brain/brain_controller.h"
#include "core/service_locator.h"
#include "utils/app_clock.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/sse_reader.h"
#include "utils/toast.h"

OnboardChatController::OnboardChatController(qint64 id, QString domain)
    : agentId(id)
    , companyDomain(std::move(domain))
{
}

OnboardChatController::~OnboardChatController()
{
    // Also covers a controller that is destroyed without onClose() having run.
    if (m_chat)
        m_chat->abort();
}

void OnboardChatController::onInit()
{
    loadSdrName();
    // Starts the fetch without waiting for it; isKickoffLoading shows its progress.
    QCoro::connect(fetchKickoff(), this, [] {});
}

void OnboardChatController::onClose()
{
    if (m_chat)
        m_chat->abort();
}

void OnboardChatController::loadSdrName()
{
    const QString name = SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey));
    sdrName = name.isEmpty() ? QStringLiteral("SDR") : name;
}

QCoro::Task<> OnboardChatController::fetchKickoff()
{
    // Without a domain no request is made, and the chat starts without a greeting or suggested
    // questions.
    if (companyDomain.isEmpty())
        co_return;
    auto guard = lifetime().guard();
    isKickoffLoading = true;
    // Read again so that the request carries the name stored at this moment.
    loadSdrName();
    json::Object body { { "company_domain", json::toJsonString(companyDomain) },
        { "sdr_name", json::toJsonString(sdrName) }, { "ai_name", kAiName } };
    const EndpointReply r = co_await m_brain.onboardingKickoff(std::move(body));
    if (!guard)
        co_return;
    if (r.ok()) {
        const auto o = json::parseObject(r.body);
        if (o) {
            const json::Value* g = o->if_contains("greeting");
            // A greeting that is not a string is shown as its display text, and a missing one
            // becomes empty. The questions below are treated the same way, item by item.
            greeting = g && g->is_string() ? json::toQString(g->get_string()) : (g ? json::displayText(*g) : QString());
            if (const json::Value* q = o->if_contains("follow_up_questions"); q && q->is_array()) {
                QList<QString> questions;
                for (const json::Value& item : q->get_array())
                    questions.append(item.is_string() ? json::toQString(item.get_string()) : json::displayText(item));
                followUpQuestions.assign(std::move(questions));
            }
        }
    } else if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "_fetchKickoff error:" << r.error;
    }
    // Reached after a failed or unreadable reply too, so the loading state ends in each case where
    // the controller still exists.
    isKickoffLoading = false;
}

OnboardChatMessage OnboardChatController::newMessage(const QString& role, const QString& text) const
{
    const QDateTime now = app_clock::now();
    return { QString::number(now.toMSecsSinceEpoch()), role, text, now };
}

// The greeting is kept outside messages, so it is put in front here as the assistant's first turn.
// Cut-off answers are left out: a greeting, a question and a half answer give just the greeting
// and the question, so sendAgain() has the same question answered anew.
json::Array OnboardChatController::requestMessages() const
{
    json::Array out;
    const auto add = [&](const QString& role, const QString& content) {
        json::Object m;
        m["role"] = json::toJsonString(role);
        m["content"] = json::toJsonString(content);
        out.push_back(std::move(m));
    };
    if (!greeting.peek().isEmpty())
        add(QStringLiteral("assistant"), greeting.peek());
    for (const OnboardChatMessage& m : messages.peek())
        if (!m.cutOff)
            add(m.role, m.text);
    return out;
}

void OnboardChatController::toggleQuestion(const QString& question)
{
    // Choosing the selected question a second time clears the selection.
    if (selectedQuestion.peek() == question)
        selectedQuestion = std::nullopt;
    else
        selectedQuestion = question;
}

void OnboardChatController::handleEvent(bool done, const QString& delta)
{
    if (done) {
        finaliseStreaming();
        return;
    }
    // An unset streamingText counts as empty, so the first delta needs no special case.
    streamingText = streamingText.peek().value_or(QString()) + delta;
    Q_EMIT scrollToBottomRequested();
}

// Can be called repeatedly: the first call moves the text into messages and unsets it, and a
// second finds nothing to add. streamAnswer() relies on this, as it calls here even after a Done
// event already has.
void OnboardChatController::finaliseStreaming()
{
    const auto text = streamingText.peek();
    if (text && !text->isEmpty()) {
        messages.append(newMessage(QStringLiteral("assistant"), *text));
        Q_EMIT scrollToBottomRequested();
    }
    streamingText = std::nullopt;
}

QCoro::Task<> OnboardChatController::sendMessage()
{
    QString text = inputController.text().trimmed();
    // Typed text wins over the selected question, which is used only when the input is blank.
    if (text.isEmpty())
        text = selectedQuestion.peek().value_or(QString());
    // Checked before anything is cleared, so what was typed during a running answer stays in the
    // input.
    if (text.isEmpty() || isStreaming.peek())
        co_return;
    inputController.clear();
    selectedQuestion = std::nullopt;
    Q_EMIT inputUnfocusRequested();
    // Must come before streamAnswer(), which takes the request's messages from this list.
    messages.append(newMessage(QStringLiteral("user"), text));
    Q_EMIT scrollToBottomRequested();
    co_await streamAnswer();
}

bool OnboardChatController::lastAnswerCutOff() const
{
    const auto& list = messages.peek();
    return !list.isEmpty() && list.last().cutOff;
}

QCoro::Task<> OnboardChatController::sendAgain()
{
    // Adds no user message, as the question is still in the list. The cut-off answer stays visible
    // and the new one follows it.
    if (isStreaming.peek() || !lastAnswerCutOff())
        co_return;
    co_await streamAnswer();
}

QCoro::Task<> OnboardChatController::streamAnswer()
{
    auto guard = lifetime().guard();
    json::Object body { { "company_domain", json::toJsonString(companyDomain) },
        { "sdr_name", json::toJsonString(sdrName) }, { "messages", requestMessages() }, { "ai_name", kAiName } };

    isStreaming = true;
    // Set but empty, which tells an answer that has started without text from no answer at all
    // (unset).
    streamingText = QString();
    // The handle, the reader and the broken flag are shared with the callback, so they stay valid
    // for as long as either side uses them.
    auto abort = std::make_shared<StreamAbort>();
    m_chat = abort;
    auto reader = std::make_shared<sse::Reader>();
    auto broken = std::make_shared<bool>(false);
    QPointer<OnboardChatController> self(this);
    const auto deliver = [self, reader, broken, abort](const QByteArray& piece) {
        // Pieces that arrive after an abort, a decoding error or the controller's end are dropped.
        if (*broken || !self || abort->aborted())
            return;
        QList<sse::Event> events;
        if (!reader->feed(piece, events)) {
            *broken = true;
            abort->abort(); // malformed UTF-8 ends the stream as an error
        }
        for (const sse::Event& e : events) {
            // Checked for each event, because handleEvent() emits signals and a slot may destroy
            // the controller in the middle of the loop.
            if (!self)
                return;
            self->handleEvent(e.kind == sse::Event::Kind::Done, e.delta);
        }
    };
    const EndpointReply r = co_await m_brain.onboardingChat(std::move(body), deliver, abort);
    if (!guard || m_chat != abort)
        co_return; // closed, or reset (which already ended this answer)
    QList<sse::Event> rest;
    // The tail is read only when the bytes so far were well formed and a reply came. finish() has
    // to follow the last feed(), since it tells the reader that no more bytes will come.
    if (!*broken && !r.unanswered()) {
        // A 401/403 kept its body back; it is read like any other.
        if (!r.body.isEmpty() && !reader->feed(r.body, rest))
            *broken = true;
        if (!*broken && !reader->finish(rest))
            *broken = true;
    }
    for (const sse::Event& e : rest)
        handleEvent(e.kind == sse::Event::Kind::Done, e.delta);
    if (*broken)
        qCDebug(lcApp) << "sendMessage stream error: malformed UTF-8";
    else if (r.unanswered())
        qCDebug(lcApp).noquote() << "sendMessage stream error:" << r.error;
    // Must be worked out before finaliseStreaming() unsets the text. If "Hel" arrived and the
    // connection then failed, the answer is cut off. If Done came first, the text is already unset
    // and the answer counts as complete, whatever the transport reports afterwards.
    const bool cutOff
        = !*broken && r.transport != TransportFailure::None && !streamingText.peek().value_or(QString()).isEmpty();
    finaliseStreaming();
    if (cutOff) {
        // The text was not empty, so finaliseStreaming() has just appended this answer as the last
        // message. It is changed as a copy and put back through replace(), as the list is
        // observable.
        OnboardChatMessage last = messages.peek().last();
        last.cutOff = true;
        messages.replace(messages.peek().size() - 1, last);
    }
    isStreaming = false;
    // Releases only this answer's own handle, never one that has since taken its place.
    if (m_chat == abort)
        m_chat.reset();
}

// Turns the answer's list of sections into an object looked up by key, and keeps the sequence
// apart in section_order because JSON objects carry no order. Sections with the keys "a" and "b"
// give an object with both and the order "a", "b". Entries that are not objects or have no key are
// skipped.
json::Object OnboardChatController::knowledgeBaseOf(const json::Object& answer)
{
    json::Object sections;
    json::Array order;
    if (const json::Value* list = answer.if_contains("sections"); list && list->is_array()) {
        for (const json::Value& item : list->get_array()) {
            if (!item.is_object())
                continue;
            const json::Object& s = item.get_object();
            const json::Value* keyValue = s.if_contains("key");
            const QString key = keyValue ? json::displayText(*keyValue) : QString();
            if (key.isEmpty())
                continue;
            json::Object section;
            // A missing title or body is stored as null, so both keys are present in each section.
            section["title"] = s.contains("title") ? s.at("title") : json::Value(nullptr);
            section["body_md"] = s.contains("body_md") ? s.at("body_md") : json::Value(nullptr);
            sections[key.toStdString()] = std::move(section);
            order.push_back(json::toJsonString(key));
        }
    }
    const auto textOf = [&](const char* k) {
        const json::Value* v = answer.if_contains(k);
        return v ? json::displayText(*v) : QString();
    };
    json::Object kb;
    kb["sections"] = std::move(sections);
    kb["section_order"] = std::move(order);
    kb["company_name"] = json::toJsonString(textOf("company_name"));
    kb["company_domain"] = json::toJsonString(textOf("company_domain"));
    return kb;
}

QCoro::Task<bool> OnboardChatController::finalizeOnboarding()
{
    // A greeting alone is not enough, as it is not part of messages. The first test stops a second
    // request while one is running.
    if (isFinalizing.peek() || messages.peek().isEmpty())
        co_return false;
    auto guard = lifetime().guard();
    json::Object body { { "company_domain", json::toJsonString(companyDomain) },
        { "sdr_name", json::toJsonString(sdrName) }, { "messages", requestMessages() }, { "agent_id", agentId } };
    isFinalizing = true;
    const EndpointReply r = co_await m_brain.onboardingFinalize(std::move(body));
    if (!guard)
        co_return false;
    bool done = false;
    const auto answer = r.ok() ? json::parseObject(r.body) : std::nullopt;
    if (answer) {
        const json::Object kb = knowledgeBaseOf(*answer);
        json::Array icps;
        if (const json::Value* list = answer->if_contains("icps"); list && list->is_array())
            for (const json::Value& item : list->get_array())
                if (item.is_object())
                    icps.push_back(item);
        if (auto* brain = core::find<BrainController>()) {
            // Taken over only for the agent this chat was held for.
            const auto agent = brain->selectedAgent.peek();
            // Another agent may have been selected while the request ran, and its knowledge base
            // must not be overwritten. The finalizing still counts as a success then.
            if (agent && agent->id == agentId) {
                brain->knowledgeBase = kb;
                LinkedinAccountChanges c;
                c.knowledgeBase = kb;
                c.icps = std::move(icps);
                // The agent is replaced by a changed copy, so its own knowledge base agrees with
                // the one set on the brain above.
                brain->selectedAgent = agent->copyWith(c);
            }
        }
        customSnackBar(QStringLiteral("Knowledge base updated successfully."), ToastType::success);
        done = true;
        Q_EMIT finalized();
    } else if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "finalizeOnboarding error:" << r.error;
    }
    // Checked again because the toast and the finalized() slots run before this point and may have
    // closed the chat.
    if (!guard)
        co_return done;
    isFinalizing = false;
    co_return done;
}

// Gives the titles of the sections the brain holds now, and an empty list unless the selected
// agent is the one this chat belongs to.
QStringList OnboardChatController::sectionsReplaced() const
{
    auto* brain = core::isRegistered<BrainController>() ? core::find<BrainController>() : nullptr;
    if (!brain)
        return {};
    const auto agent = brain->selectedAgent.peek();
    if (!agent || agent->id != agentId)
        return {};
    const json::Object kb = brain->knowledgeBase.peek();
    const json::Value* sections = kb.if_contains("sections");
    if (!sections || !sections->is_object())
        return {};
    QStringList titles;
    for (const auto& entry : sections->get_object()) {
        if (!entry.value().is_object())
            continue;
        const json::Value* title = entry.value().get_object().if_contains("title");
        const QString shown = title && title->is_string() ? json::toQString(title->get_string()) : QString();
        // A section whose title is missing, blank or not a string is listed by its key: key
        // "market" with the title "  " gives "market".
        titles << (shown.trimmed().isEmpty() ? json::toQString(entry.key()) : shown);
    }
    return titles;
}

void OnboardChatController::resetConversation()
{
    messages.clear();
    streamingText = std::nullopt;
    selectedQuestion = std::nullopt;
    if (m_chat) {
        m_chat->abort();
        // Dropping the handle makes the waiting streamAnswer() leave at its m_chat check, so it
        // adds nothing to the emptied list. It then no longer clears isStreaming either, which is
        // why that is done here.
        m_chat.reset();
    }
    isStreaming = false;
}
