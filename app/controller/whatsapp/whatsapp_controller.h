#pragma once

// The state of one WhatsApp chat: the conversation of one contact, polled
// while the chat's route is open, and the message input. The route's binding
// makes a new controller for each opening; it reads phoneNumber,
// contactName, contactId and templateText from the route's arguments.
//
// Polling: the first load is the first poll; then one every poll interval
// until the close hook, a tick skipped while an answer is awaited. A poll
// appends what is new, replaces the list when the server's answer differs
// at its end, and leaves it when the answer is empty or the same. Messages
// sent from here that the server does not list yet stay at the end of the
// list across polls, so a failed mark is never lost.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/whatsapp/whatsapp_message.h"

#include <QCoroTask>
#include <QVariant>

#include <chrono>
#include <optional>

class QTimer;

class WhatsAppController : public core::Controller {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval { 10000 };
    // The interval of controllers made from now on (tests shorten it).
    static void setPollInterval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds pollInterval();
    // While the server does not answer, each failed poll doubles the wait
    // before the next one, up to this; an answer brings the interval back.
    static constexpr std::chrono::milliseconds kLongestPollWait { 120000 };
    std::chrono::milliseconds currentPollWait() const;

    WhatsAppController();
    ~WhatsAppController() override;

    // The tag the chat route registers its controller under: one per route,
    // so a chat opened while another is on the stack never shows that one.
    static QString routeTag();

    core::RxList<WhatsAppMessage> messages; // oldest first
    core::Rx<bool> isLoading { false };
    core::Rx<QString> phoneNumber;
    core::Rx<QString> contactName;
    core::Rx<qint64> contactId { 0 };
    core::Rx<bool> isTemplateLoading { false };
    core::Rx<bool> isTemplateSelected { false };
    TextEditingController messageController;

    // Arguments to read instead of the current route's (before start).
    void useArguments(const QVariant& arguments) { m_arguments = arguments; }

    QCoro::Task<> loadMessages();
    QCoro::Task<> refreshMessagesSilent();
    QCoro::Task<> sendMessage();

    // The chat's template action: loads the templates (forced) unless a load
    // of it runs; false when it was already running.
    QCoro::Task<bool> loadTemplatesForAction();
    // The name the template picker fills in: contactName, else the name of
    // the contact detail a registered ContactDetailController holds.
    QString pickerContactName() const;
    // A confirmed template goes into the input, which is then read-only.
    void useTemplateText(const QString& text);

    // The running poll timer (null before start and after close).
    const QTimer* pollTimer() const { return m_pollTimer; }

Q_SIGNALS:
    // The list should show its newest message (after the next frame).
    void scrollToNewestRequested();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    void initializeArguments(const QVariant& arguments);
    void startPolling();
    QCoro::Task<> ensureContactName();
    // The shown messages the server lists, without those sent from here and not listed yet.
    QList<WhatsAppMessage> serverPart() const;
    void mergeAnswer(const QList<WhatsAppMessage>& answer);

    struct Pending {
        quint64 key = 0;
        WhatsAppMessage message;
    };
    QList<Pending> m_pending; // always the tail of `messages`, in order
    quint64 m_nextPendingKey = 1;
    QTimer* m_pollTimer = nullptr;
    std::chrono::milliseconds m_interval;
    int m_failedPolls = 0;
    int m_asking = 0; // the first load and polls awaiting their answer
    std::optional<QVariant> m_arguments;
};
