#pragma once

// The workflow chats: the list (read whole, searched here by title on every
// keystroke), one open chat with its messages, and create, open, delete and
// send. The server's AI answers a send before the call returns; the reply
// (and any workflow it built) is read by loading the chat again.
//
// A load that fails keeps what was shown and records its text in
// `errorMessage`. A send that fails keeps the user's message, marked as not
// sent, tells it in a toast and can be sent again (`retrySend`). Of two
// loads of chats, the chat asked for last wins.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/workflow/workflow_chat_models.h"

#include <QCoroTask>

#include <optional>

class ChatWorkflowController : public core::Controller {
    Q_OBJECT
public:
    ChatWorkflowController();
    ~ChatWorkflowController() override;

    core::RxList<WorkflowChatModel> chats;
    core::RxList<WorkflowChatModel> filteredChats;
    core::Rx<std::optional<WorkflowChatDetailModel>> selectedChat;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isDetailLoading { false };
    core::Rx<QString> errorMessage;
    // The chats of the last list answer left out because they could not be read.
    core::Rx<qint64> unreadableChats { 0 };
    // Why the last load of the list failed (the chats shown stay); empty
    // once one answered.
    core::Rx<QString> listError;
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    TextEditingController messageController;

    QCoro::Task<> getChatList();
    void onSearchChanged(const QString& query);
    QCoro::Task<> createChat();
    QCoro::Task<> getChatDetail(QString chatId);
    QCoro::Task<> deleteChat(QString chatId);
    // Sends the composer's text (trimmed; nothing when blank) to the chat.
    QCoro::Task<> sendMessage(QString chatId);
    // Sends a message marked as not sent again, from its place in the chat.
    QCoro::Task<> retrySend(QString messageId);
    QString openChatId() const { return selectedChat.peek() ? selectedChat.peek()->id : QString(); }

    // The suggestions of an empty chat, in their order.
    static const QStringList& suggestions();

Q_SIGNALS:
    // The message list should scroll to its end (a chat loaded, a message added).
    void scrollToBottomRequested();

protected:
    void onInit() override;

private:
    QCoro::Task<bool> post(QString chatId, QString text, QString localId);
    void markNotSent(const QString& chatId, const QString& localId, bool notSent);

    int m_detailSerial = 0;
};
