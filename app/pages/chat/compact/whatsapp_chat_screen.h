#pragma once

// The full-window WhatsApp chat of route "/whatsapp-chat": the conversation
// of the route's WhatsAppController (found by type), drawn with the newest
// message at the bottom, an input and a send button, and an action that
// puts a WhatsApp template into the input. It holds no state of its own.

#include <QWidget>

#include <memory>

class WhatsAppController;

class WhatsAppChatScreen : public QWidget {
    Q_OBJECT
public:
    explicit WhatsAppChatScreen(QWidget* parent = nullptr);
    ~WhatsAppChatScreen() override;

    // The controller the screen shows (null when none was registered).
    WhatsAppController* controller() const;
    // "shimmer" or "messages".
    QString bodyState() const;
    // How many times the list was scrolled to its newest message.
    int scrollsToNewest() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
