/*
 * Shows one contact's conversation and keeps it current. loadMessages() fetches it first, then a
 * timer runs refreshMessagesSilent(), and mergeAnswer() folds each answer in; sendMessage() shows
 * a bubble before the server has the message. They share one rule: messages holds the server's
 * messages followed by one bubble for each m_pending entry, in the same order, and positions are
 * counted from the tail on that basis. m_asking counts fetches in flight, and coroutines check a
 * lifetime guard before touching members after an await.
 */
#include "controller/whatsapp/whatsapp_controller.h"

#include "controller/contact_detail_controller.h"
#include "controller/templates/whatsapp_template_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "service/whatsapp_service.h"
#include "utils/app_clock.h"

#include <QPointer>
#include <QSet>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// One value for the whole process, set to kPollInterval on first use.
std::chrono::milliseconds& whatsappPollInterval()
{
    static std::chrono::milliseconds interval = WhatsAppController::kPollInterval;
    return interval;
}

} // namespace

// Reaches only controllers built afterwards, since the constructor copies the value into
// m_interval.
void WhatsAppController::setPollInterval(std::chrono::milliseconds interval)
{
    whatsappPollInterval() = interval;
}

std::chrono::milliseconds WhatsAppController::pollInterval()
{
    return whatsappPollInterval();
}

WhatsAppController::WhatsAppController()
    : m_interval(whatsappPollInterval())
{
}

WhatsAppController::~WhatsAppController() = default;

// The route number keeps tags of different routes apart: route 7 gives "whatsappChat#7".
QString WhatsAppController::routeTag()
{
    return QStringLiteral("whatsappChat#") + QString::number(core::ServiceLocator::instance().currentRoute());
}

// The arguments must be read first, because both coroutines below depend on contactId or
// contactName. m_arguments, when set, wins over the navigator's.
void WhatsAppController::onInit()
{
    qCDebug(lcWhatsApp) << "WhatsAppController started";
    initializeArguments(m_arguments ? *m_arguments : core::Navigator::instance().arguments());
    lifetime().start(ensureContactName());
    lifetime().start(loadMessages());
    startPolling();
}

void WhatsAppController::onReady()
{
    // Polling started with the controller: a second start here ran a second
    // poll beside the first load.
    qCDebug(lcWhatsApp) << "WhatsAppController ready";
}

void WhatsAppController::onClose()
{
    qCDebug(lcWhatsApp) << "WhatsAppController closed";
    if (m_pollTimer) {
        m_pollTimer->stop();
        delete m_pollTimer;
        m_pollTimer = nullptr;
    }
}

// Anything but a QVariantMap leaves the fields as they are, while a map without a phone number or
// name sets that field to empty text.
void WhatsAppController::initializeArguments(const QVariant& arguments)
{
    if (!arguments.isValid() || arguments.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = arguments.toMap();
    const auto text = [&map](const char* key) {
        const QVariant v = map.value(QString::fromLatin1(key));
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    };
    phoneNumber = text("phoneNumber");
    contactName = text("contactName");
    const QVariant id = map.value(QStringLiteral("contactId"));
    // The id may come as a number or as text: " 42 " gives 42 and "abc" gives 0. Any other type
    // leaves contactId untouched.
    switch (id.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        contactId = id.toLongLong();
        break;
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = id.toString().trimmed().toLongLong(&ok);
        contactId = ok ? n : 0;
        break;
    }
    default:
        break;
    }
    // With a blank name the placeholder stays in the input, and ensureContactName() fills it once
    // the name is known.
    const QVariant tpl = map.value(QStringLiteral("templateText"));
    if (tpl.typeId() == QMetaType::QString && !tpl.toString().isEmpty()) {
        QString filled = tpl.toString();
        if (!contactName.peek().trimmed().isEmpty())
            filled = WhatsAppTemplateController::replaceContactName(filled, contactName.peek());
        messageController.setText(filled);
        isTemplateSelected = true;
    }
}

QCoro::Task<> WhatsAppController::ensureContactName()
{
    if (!contactName.peek().trimmed().isEmpty())
        co_return;
    // Uses the registered detail controller if there is one, otherwise registers a new one.
    auto* detail = core::find<ContactDetailController>();
    if (!detail)
        detail = core::ServiceLocator::instance().put(std::make_unique<ContactDetailController>());
    if (!detail)
        co_return;
    auto guard = lifetime().guard();
    // Either controller can go away during the fetch, so both are checked afterwards.
    QPointer<ContactDetailController> held(detail);
    co_await detail->fetchContactDetails(contactId.peek());
    if (!guard || !held)
        co_return;
    const auto& shown = held->contactDetails.peek();
    const QString name = shown ? shown->name : QString();
    contactName = name;
    // Matches "{{name}}" as well as "{{ Customer_Name }}". The input is read again after the fetch
    // because it may have been edited meanwhile; text without a placeholder is not rewritten.
    static const QRegularExpression placeholder(
        QStringLiteral("\\{\\{\\s*(name|customer_name)\\s*\\}\\}"), QRegularExpression::CaseInsensitiveOption);
    if (!name.isEmpty() && placeholder.match(messageController.text()).hasMatch())
        messageController.setText(WhatsAppTemplateController::replaceContactName(messageController.text(), name));
}

QCoro::Task<> WhatsAppController::loadMessages()
{
    auto guard = lifetime().guard();
    isLoading = true;
    ++m_asking;
    const std::optional<QList<WhatsAppMessage>> answer = co_await WhatsAppService::fetchMessages(contactId.peek());
    if (!guard)
        co_return;
    --m_asking;
    // A failed load keeps whatever is shown, and the next poll asks again.
    if (!answer) {
        isLoading = false;
        co_return;
    }
    QList<WhatsAppMessage> shown = *answer;
    // assign() replaces the whole list, so bubbles sent during the load have to be put back at the
    // tail.
    for (const Pending& p : m_pending)
        shown.append(p.message);
    messages.assign(shown);
    Q_EMIT scrollToNewestRequested();
    isLoading = false;
}

// The timer is created and connected once; a second connection would run the handler twice per
// tick. Starting again also forgets earlier failures.
void WhatsAppController::startPolling()
{
    if (m_pollTimer)
        m_pollTimer->stop();
    else {
        m_pollTimer = new QTimer(this);
        // A tick while the conversation is still being asked for asks nothing:
        // one question at a time, answered in the order asked.
        connect(m_pollTimer, &QTimer::timeout, this, [this] {
            if (m_asking == 0)
                lifetime().start(refreshMessagesSilent());
        });
    }
    m_failedPolls = 0;
    qCDebug(lcWhatsApp).noquote().nospace() << "Start polling WhatsApp messages for contactId=" << contactId.peek();
    // The first load is the first poll.
    m_pollTimer->start(m_interval);
}

// Leaves isLoading alone, and a failed fetch changes only the pace of polling, not the list.
QCoro::Task<> WhatsAppController::refreshMessagesSilent()
{
    auto guard = lifetime().guard();
    qCDebug(lcWhatsApp).noquote().nospace() << "Polling tick: fetching messages for contactId=" << contactId.peek();
    ++m_asking;
    const std::optional<QList<WhatsAppMessage>> answer = co_await WhatsAppService::fetchMessages(contactId.peek());
    if (!guard)
        co_return;
    --m_asking;
    // An unreachable server is asked less and less often, never every tick.
    const int failedBefore = m_failedPolls;
    m_failedPolls = answer ? 0 : std::min(m_failedPolls + 1, 16);
    // start() begins the wait anew, so it is called only when the failure count changes. At the
    // limit of 16 the timer simply repeats its last wait.
    if (m_pollTimer && m_failedPolls != failedBefore)
        m_pollTimer->start(currentPollWait());
    if (answer)
        mergeAnswer(*answer);
}

// Doubles the interval once per failure up to the longest wait: 4 s with a limit of 30 s would
// give 4, 8, 16, then 30. The max() keeps an interval above the limit, such as 40 s, from being
// shortened.
std::chrono::milliseconds WhatsAppController::currentPollWait() const
{
    std::chrono::milliseconds wait = m_interval;
    for (int i = 0; i < m_failedPolls && wait < kLongestPollWait; ++i)
        wait *= 2;
    return std::min(wait, std::max(kLongestPollWait, m_interval));
}

// With 10 messages and 2 pending the first 8 are the server's. The lower bound matters because
// mid() takes a negative length as "up to the end".
QList<WhatsAppMessage> WhatsAppController::serverPart() const
{
    const QList<WhatsAppMessage>& all = messages.peek();
    return all.mid(0, std::max<qsizetype>(0, all.size() - m_pending.size()));
}

void WhatsAppController::mergeAnswer(const QList<WhatsAppMessage>& answer)
{
    if (answer.isEmpty())
        return;
    const QList<WhatsAppMessage> shown = serverPart();
    // Same count and same last id is taken as no news, which spares the view a reset and a scroll
    // on every quiet poll.
    if (!shown.isEmpty() && answer.size() == shown.size() && answer.last().id == shown.last().id)
        return;
    QList<WhatsAppMessage> next;
    // With 5 shown and 7 answered only the last 2 are added, and the 5 keep their local state,
    // such as a "failed" status. This relies on the answer listing the shown messages first. In
    // other cases the answer replaces them.
    if (!shown.isEmpty() && answer.size() > shown.size())
        next = shown + answer.mid(shown.size());
    else
        next = answer;
    // A message sent from here is listed once the answer has an outgoing
    // message of its text that was not shown before.
    QSet<qint64> known;
    for (const WhatsAppMessage& m : shown)
        if (m.id)
            known.insert(*m.id);
    // Each new id settles one bubble: if "ok" was sent twice and the answer has one new "ok", the
    // second bubble stays pending.
    QSet<qint64> claimed;
    QList<Pending> still;
    for (const Pending& p : m_pending) {
        bool listed = false;
        for (const WhatsAppMessage& m : answer) {
            if (m.isOutgoing && m.text == p.message.text && m.id && !known.contains(*m.id)
                && !claimed.contains(*m.id)) {
                claimed.insert(*m.id);
                listed = true;
                break;
            }
        }
        if (!listed)
            still.append(p);
    }
    // m_pending shrinks before messages is assigned, so both agree on the length of the tail when
    // observers hear of the change.
    m_pending = still;
    for (const Pending& p : m_pending)
        next.append(p.message);
    messages.assign(next);
    Q_EMIT scrollToNewestRequested();
}

QCoro::Task<> WhatsAppController::sendMessage()
{
    const QString text = messageController.text().trimmed();
    if (text.isEmpty())
        co_return;
    WhatsAppMessage local;
    local.contactId = contactId.peek();
    local.phone = phoneNumber.peek();
    local.text = text;
    local.timestamp = app_clock::now();
    local.isOutgoing = true;
    local.status = QStringLiteral("sent");
    // The key finds this send again after the await; its position in m_pending may have moved by
    // then. Success changes nothing here, as mergeAnswer() retires the bubble.
    const quint64 key = m_nextPendingKey++;
    m_pending.append({ key, local });
    messages.append(local);
    isTemplateSelected = false;
    messageController.clear();
    Q_EMIT scrollToNewestRequested();
    qCDebug(lcWhatsApp) << "--------------------";
    auto guard = lifetime().guard();
    const bool sent = co_await WhatsAppService::sendMessage(local);
    if (!guard || sent)
        co_return;
    // The bubble of this send, still at the tail until the server lists it.
    const qsizetype base = messages.peek().size() - m_pending.size();
    // base is the index of the first pending bubble: with 10 messages and 2 pending it is 8, so
    // entry 1 is message 9.
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending.at(i).key != key)
            continue;
        // The pending entry is changed too, because mergeAnswer() rebuilds the tail from m_pending
        // and would otherwise bring back "sent".
        m_pending[i].message.status = QStringLiteral("failed");
        messages.replace(base + i, m_pending.at(i).message);
        co_return;
    }
    // Already listed by the server: the newest outgoing message of that text.
    const QList<WhatsAppMessage>& all = messages.peek();
    for (qsizetype i = all.size() - 1; i >= 0; --i)
        if (all.at(i).isOutgoing && all.at(i).text == text) {
            WhatsAppMessage failed = all.at(i);
            failed.status = QStringLiteral("failed");
            messages.replace(i, failed);
            co_return;
        }
}

// True means the wait ended with this controller alive, not that templates arrived. A call during
// a running load returns false at once.
QCoro::Task<bool> WhatsAppController::loadTemplatesForAction()
{
    if (isTemplateLoading.peek())
        co_return false;
    auto guard = lifetime().guard();
    isTemplateLoading = true;
    WhatsAppTemplateController* templates = core::findOrPut<WhatsAppTemplateController>();
    QPointer<WhatsAppTemplateController> held(templates);
    if (templates)
        co_await templates->loadTemplates(true);
    if (!guard)
        co_return false;
    isTemplateLoading = false;
    co_return true;
}

// Falls back to the detail controller's name without creating that controller, and may return
// empty text.
QString WhatsAppController::pickerContactName() const
{
    if (!contactName.peek().isEmpty())
        return contactName.peek();
    if (auto* detail = core::find<ContactDetailController>())
        if (const auto& shown = detail->contactDetails.peek())
            return shown->name;
    return QString();
}

// Replaces whatever was typed and leaves placeholders as given, unlike initializeArguments().
// sendMessage() lowers the flag again.
void WhatsAppController::useTemplateText(const QString& text)
{
    messageController.setText(text);
    isTemplateSelected = true;
}
