#pragma once

// The compact chat with one LinkedIn lead ("/linkedin-lead-chat", the lead
// record as the route's argument): the lead in the bar (with the LinkedIn
// action when it has a profile address), the messages under a chip per
// day, every message at the left under its sender and time, and the input
// of one to five lines (Enter makes a new line) with its send button.

#include <QDateTime>
#include <QWidget>

#include <memory>

class LinkedInLeadChatController;

class LinkedInLeadChatScreen : public QWidget {
    Q_OBJECT
public:
    explicit LinkedInLeadChatScreen(LinkedInLeadChatController* controller, QWidget* parent = nullptr);
    ~LinkedInLeadChatScreen() override;

    // Whether two local times fall on the same calendar day.
    static bool isSameDay(const QDateTime& a, const QDateTime& b);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace LinkedInLeadChatBinding {
void dependencies();
}
