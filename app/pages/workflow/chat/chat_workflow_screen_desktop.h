#pragma once

// The desktop workflow chat ("Chat" in the sidebar): the user's chats on the
// left with "New Chat", the open chat on the right with its messages, the
// typing dots while the AI answers and the composer. A chat stays open
// whenever there is one; a message announcing a workflow opens it.

#include <QWidget>

#include <memory>

class ChatComposerEdit;
class ChatWorkflowController;

class ChatWorkflowScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit ChatWorkflowScreenDesktop(ChatWorkflowController* controller, QWidget* parent = nullptr);
    ~ChatWorkflowScreenDesktop() override;

    ChatComposerEdit* composer() const;
    QWidget* sendButton() const;
    QWidget* newChatButton() const;
    // The chat rows, message bubbles and suggestion rows shown now.
    QList<QWidget*> chatItems() const;
    QList<QWidget*> bubbles() const;
    QList<QWidget*> suggestions() const;
    QWidget* typingBubble() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createChatWorkflowScreenDesktop(QWidget* parent = nullptr);
