#pragma once

// The phone-width onboarding chat with Orrin on "/onboard-chat": while the
// kickoff researches the company a spinner, then the greeting with its
// suggested questions (and "Reset"), or a hint when no greeting came; from
// the first message on the conversation with a date chip on each new day, a
// label and the time under each bubble, the pulsing dots while an answer is
// awaited and the answer growing in place as it streams. The field sends
// only with its button; the app bar's save icon turns the chat into the
// agent's knowledge base and closes the screen.
//
// The screen owns the route's chat controller: it registers one (or takes
// the one registered) and removes it when the screen goes, which ends an
// answer still streaming.

#include "core/lifetime.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class BrainTextArea;
class OnboardChatController;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;
struct OnboardChatMessage;

class OnboardChatScreen : public QWidget {
    Q_OBJECT
public:
    OnboardChatScreen(
        qint64 agentId, const QString& agentName, const QString& companyName, const QString& companyDomain);
    ~OnboardChatScreen() override;

    // Built from the route's arguments: agentId, agentName, companyName, companyDomain.
    static OnboardChatScreen* fromRoute();
    // Whether `message` opens a new day after `previous` (none: it is the
    // first); a message without a time opens none, and a missing time on
    // either side counts as the same day.
    static bool startsDay(const OnboardChatMessage* previous, const OnboardChatMessage& message);

    OnboardChatController* controller() const { return m_ctrl; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* sendButton() const { return m_send; }
    BrainTextArea* input() const { return m_field; }

private:
    void showMessages();
    void showStreaming();
    void showControls();
    void scrollToEnd();
    QWidget* bubble(const OnboardChatMessage& message, QWidget* parent);
    QWidget* kickoffState(QWidget* parent);
    QWidget* emptyState(QWidget* parent);

    QString m_company;
    OnboardChatController* m_ctrl = nullptr;
    QPushButton* m_save = nullptr;
    QWidget* m_saveSpinner = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_streaming = nullptr; // the dots or the growing answer
    QLabel* m_streamingText = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_stripText = nullptr;
    BrainTextArea* m_field = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_reset = nullptr;
    QVariantAnimation* m_scrolling = nullptr;
    core::Lifetime m_lifetime { this };
};
