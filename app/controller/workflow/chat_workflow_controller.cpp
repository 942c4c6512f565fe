/*
 * Keeps the chat list, its filtered copy and one open chat in step with the server. A send first
 * puts a local message at the end of the open chat and then posts it; success loads the chat
 * again, so the server's messages replace the local copy, and failure leaves that copy marked. The
 * local id given at the send ties the message to its post and to a later retry. Coroutines that
 * use members after a wait check a lifetime guard first, and a serial number drops the answer of a
 * chat load that a newer one has overtaken.
 */
#include "controller/workflow/chat_workflow_controller.h"

#include "controller/account_controller.h"
#include "core/service_locator.h"
#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/app_clock.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QDateTime>
#include <QSet>

namespace {

// What a failed call says: the program's words, or the server's own reason
// for a refusal they have no sentence for; empty when the call succeeded.
QString chatRefusal(const EndpointReply& r)
{
    return r.ok() ? QString() : r.error;
}

// What a failed call leaves to show: the refusal's text, else `failed` (the
// reason goes to the log after `what`).
QString chatFailure(const EndpointReply& r, const QString& failed, const char* what)
{
    // A failed reply can carry an empty error text; then the caller's sentence is shown, so the
    // user is never left with a blank message.
    if (QString refusal = chatRefusal(r); !refusal.isEmpty())
        return refusal;
    qCDebug(lcApp) << what << r.error;
    return failed;
}

// The workflows the chat's replies say they built.
QSet<QString> builtWorkflows(const std::optional<WorkflowChatDetailModel>& chat)
{
    // A set, because post() subtracts the ids held before a reload from those held after it.
    QSet<QString> ids;
    if (chat)
        for (const WorkflowChatMessageModel& m : chat->messages)
            if (m.workflowId && !m.workflowId->isEmpty())
                ids.insert(*m.workflowId);
    return ids;
}

} // namespace

ChatWorkflowController::ChatWorkflowController() = default;
ChatWorkflowController::~ChatWorkflowController() = default;

const QStringList& ChatWorkflowController::suggestions()
{
    static const QStringList all { QStringLiteral("Welcome email on new contact"), QStringLiteral("Notify on deal won"),
        QStringLiteral("WhatsApp follow-up after 1 day"), QStringLiteral("Alert on overdue tasks"),
        QStringLiteral("Round-robin assignment"), QStringLiteral("LinkedIn invite on engagement") };
    return all;
}

void ChatWorkflowController::onInit()
{
    connect(&messageController, &TextEditingController::textChanged, this, [this](const QString& text, bool) {
        // The clear() in sendMessage also changes the text, to an empty one, and must not ask for
        // a scroll by itself.
        if (!text.isEmpty())
            Q_EMIT scrollToBottomRequested();
    });
    // A QCoro task runs from the moment it is called, and dropping the Task object does not stop
    // it, so the list loads while onInit returns.
    QCoro::Task<> first = getChatList();
    Q_UNUSED(first);
}

QCoro::Task<> ChatWorkflowController::getChatList()
{
    auto guard = lifetime().guard();
    isLoading = true;
    errorMessage = QString();
    const EndpointReply r = co_await endpoint::list(ApiPath::getWorkflowChatList(), {});
    if (!guard)
        co_return;
    if (const QString refusal = chatRefusal(r); !refusal.isEmpty()) {
        errorMessage = refusal;
        // Kept apart from errorMessage, which the next create, open, delete or send empties;
        // listError stays until a list is read.
        listError = errorMessage.peek();
        isLoading = false;
        co_return;
    }
    // A list of thousands is read off the window's thread (paged::readBody).
    struct ChatList {
        QList<WorkflowChatModel> rows;
        qint64 unreadable = 0;
    };
    paged::BodyRead<ChatList> read;
    // A failed reply without an error text gets past the refusal check above. It skips this block,
    // read.page stays empty, and the branch below reports it.
    if (r.ok()) {
        read = co_await paged::readBody<ChatList>(r.body, [](const QByteArray& body, QString* error) {
            std::optional<ChatList> list(std::in_place);
            // An unreadable body gives no value, while a list without chats gives a value with no
            // rows, so an empty account is not reported as an error.
            if (auto rows = workflow_chat::readList(body, error, &list->unreadable))
                list->rows = std::move(*rows);
            else
                list.reset();
            return list;
        });
        if (!guard)
            co_return;
    }
    if (!read.page) {
        errorMessage = failure_text::unreadable(read.error, u"chat list unreadable:");
        listError = errorMessage.peek();
        isLoading = false;
        co_return;
    }
    listError = QString();
    unreadableChats = read.page->unreadable;
    isLoading = false;
    chats.assign(std::move(read.page->rows));
    // The current search runs over the new rows; otherwise filteredChats would go on showing the
    // old ones.
    onSearchChanged(searchQuery.peek());
}

void ChatWorkflowController::onSearchChanged(const QString& query)
{
    searchQuery = query;
    // A blank query, spaces included, shows the whole list. Otherwise case is ignored on both
    // sides: "DEAL" finds "Notify on deal won".
    if (query.trimmed().isEmpty()) {
        filteredChats.assign(chats.peek());
        return;
    }
    const QString needle = query.toLower();
    QList<WorkflowChatModel> shown;
    for (const WorkflowChatModel& c : chats.peek())
        if (c.title.toLower().contains(needle))
            shown.append(c);
    filteredChats.assign(std::move(shown));
}

QCoro::Task<> ChatWorkflowController::createChat()
{
    auto guard = lifetime().guard();
    isLoading = true;
    errorMessage = QString();
    const EndpointReply r
        = co_await endpoint::create(ApiPath::getWorkflowChatList(), json::Object { { "title", "New Chat" } }, {});
    if (!guard)
        co_return;
    if (r.ok()) {
        // The new chat is not added by hand: the list is read again, so its id and place come from
        // the server. A failure of that read leaves its own text in errorMessage.
        co_await getChatList();
        if (!guard)
            co_return;
    } else {
        errorMessage = chatFailure(r, QStringLiteral("Failed to create chat"), "Create Chat Error:");
    }
    isLoading = false;
}

QCoro::Task<> ChatWorkflowController::getChatDetail(QString chatId)
{
    auto guard = lifetime().guard();
    // Opening another chat empties the view first. Loading the same one again keeps it on show,
    // which also keeps its unsent messages at hand for the merge below.
    if (openChatId() != chatId || chatId.isEmpty())
        selectedChat = std::nullopt;
    // Each load takes the next number. If chat A is asked for as 1 and chat B as 2, A's late
    // answer finds 1 != 2 and is dropped without lowering isDetailLoading, which now belongs to B.
    const int serial = ++m_detailSerial;
    isDetailLoading = true;
    errorMessage = QString();
    const EndpointReply r = co_await endpoint::get(ApiPath::getWorkflowChatDetail(chatId), {});
    if (!guard)
        co_return;
    // Another chat was asked for meanwhile: its answer decides.
    if (serial != m_detailSerial)
        co_return;
    isDetailLoading = false;
    if (const QString refusal = chatRefusal(r); !refusal.isEmpty()) {
        errorMessage = refusal;
        co_return;
    }
    QString error;
    auto detail = r.ok() ? workflow_chat::readDetail(r.body, &error) : std::nullopt;
    if (!detail) {
        errorMessage = failure_text::unreadable(error, u"chat detail unreadable:");
        co_return;
    }
    // Messages of the user's that never reached the server stay, marked.
    if (const auto& held = selectedChat.peek(); held && held->id == detail->id)
        for (const WorkflowChatMessageModel& m : held->messages)
            if (m.notSent)
                detail->messages.append(m);
    // Unsent messages end up after all of the server's, wherever they stood before: 1, x, 2 held
    // with x unsent, and 1, 2, 3 answered, gives 1, 2, 3, x.
    selectedChat = std::move(*detail);
    Q_EMIT scrollToBottomRequested();
}

QCoro::Task<> ChatWorkflowController::deleteChat(QString chatId)
{
    auto guard = lifetime().guard();
    isLoading = true;
    errorMessage = QString();
    const EndpointReply r = co_await endpoint::remove(ApiPath::getWorkflowChatDetail(chatId), {});
    if (!guard)
        co_return;
    if (r.ok()) {
        // Only the open chat is closed by its own deletion; a different one stays on show while
        // the list reloads.
        if (openChatId() == chatId)
            selectedChat = std::nullopt;
        ++m_detailSerial;
        co_await getChatList();
        if (!guard)
            co_return;
    } else {
        errorMessage = chatFailure(r, QStringLiteral("Failed to delete chat"), "Delete Chat Error:");
    }
    isLoading = false;
}

QCoro::Task<> ChatWorkflowController::sendMessage(QString chatId)
{
    const QString text = messageController.text().trimmed();
    if (text.isEmpty())
        co_return;
    messageController.clear();
    // The time in milliseconds serves as the id until the server's copy replaces this message.
    // markNotSent finds the message by it when the post is answered.
    const QString localId = QString::number(QDateTime::currentMSecsSinceEpoch());
    // Works on a copy and assigns it back, so that observers see the change. With no chat open
    // nothing is shown locally, but the text is still posted.
    if (auto chat = selectedChat.peek()) {
        WorkflowChatMessageModel m;
        m.id = localId;
        m.role = QStringLiteral("user");
        m.content = text;
        m.createdOn = app_clock::now();
        chat->messages.append(m);
        selectedChat = std::move(*chat);
        Q_EMIT scrollToBottomRequested();
    }
    co_await post(chatId, text, localId);
}

QCoro::Task<> ChatWorkflowController::retrySend(QString messageId)
{
    const auto& chat = selectedChat.peek();
    if (!chat)
        co_return;
    QString text;
    // Only a message still marked as unsent counts. The mark comes off before the post starts, so
    // a second retry during the first finds no text and ends.
    for (const WorkflowChatMessageModel& m : chat->messages)
        if (m.id == messageId && m.notSent)
            text = m.content;
    if (text.isEmpty())
        co_return;
    // Copied out first: markNotSent assigns selectedChat anew, and `chat` refers into the value
    // that this replaces.
    const QString chatId = chat->id;
    markNotSent(chatId, messageId, false);
    co_await post(chatId, text, messageId);
}

// Returns true once the server has accepted the message, even if the controller goes away during
// the reload that follows, and false when the call failed or the controller was gone before its
// answer.
QCoro::Task<bool> ChatWorkflowController::post(QString chatId, QString text, QString localId)
{
    auto guard = lifetime().guard();
    isDetailLoading = true;
    errorMessage = QString();
    const EndpointReply r = co_await endpoint::create(
        ApiPath::sendWorkflowChatMessage(chatId), json::Object { { "message", json::fromQString(text) } }, {});
    if (!guard)
        co_return false;
    if (!r.ok()) {
        isDetailLoading = false;
        errorMessage = chatFailure(r, QStringLiteral("Failed to send message"), "Send Message Error:");
        // The message stays where it was, marked, so it never reads as sent.
        markNotSent(chatId, localId, true);
        customSnackBar(QStringLiteral("Message not sent. Please try again."), ToastType::failed);
        co_return false;
    }
    // The sent message is the server's now: drop the local copy's mark.
    markNotSent(chatId, localId, false);
    // Taken before the reload, to tell what the reply built: w1 before and w1, w2 after leaves w2,
    // and the sidebar is loaded again.
    const QSet<QString> before = builtWorkflows(selectedChat.peek());
    co_await getChatDetail(chatId);
    if (!guard)
        co_return true;
    // A reply that built a workflow: the sidebar's active workflows change.
    if (!builtWorkflows(selectedChat.peek()).subtract(before).isEmpty() && core::isRegistered<AccountController>())
        if (auto* account = core::find<AccountController>())
            QCoro::connect(account->getWorkflowSidebar(), account, [] {});
    Q_EMIT scrollToBottomRequested();
    // Not awaited: the send is over for its caller while the list loads, and getChatList has its
    // own guard.
    QCoro::Task<> list = getChatList();
    Q_UNUSED(list);
    co_return true;
}

// Sets or clears the mark on one local message of the given chat. It does nothing when another
// chat is open, the id is not found or the mark already has that value, so observers are told only
// of real changes.
void ChatWorkflowController::markNotSent(const QString& chatId, const QString& localId, bool notSent)
{
    auto chat = selectedChat.peek();
    if (!chat || chat->id != chatId)
        return;
    for (WorkflowChatMessageModel& m : chat->messages)
        if (m.id == localId && m.notSent != notSent) {
            m.notSent = notSent;
            // The loop has to end here: the move empties `chat`, and `m` refers into its messages.
            selectedChat = std::move(*chat);
            return;
        }
}
