#pragma once

// The phone-width workflow chat: the chat list ("/workflow-chat") with its
// search and new-chat button, and one chat ("/workflow-chat-details") with
// its messages under date chips, the typing dots, the composer and a delete.

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class ChatWorkflowController;

class ChatWorkflowScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChatWorkflowScreen(ChatWorkflowController* controller, QWidget* parent = nullptr);
    ~ChatWorkflowScreen() override;
    QList<QWidget*> rows() const;
    QWidget* newChatButton() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class ChatWorkflowDetailsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChatWorkflowDetailsScreen(ChatWorkflowController* controller, QWidget* parent = nullptr);
    ~ChatWorkflowDetailsScreen() override;
    QList<QWidget*> bubbles() const;
    QList<QWidget*> dateChips() const;
    QWidget* sendButton() const;
    QWidget* composer() const;
    QWidget* typingIndicator() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace workflow_chat_days {
// True when either is absent, else when both fall on one calendar day as received.
bool isSameDay(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b);
} // namespace workflow_chat_days
