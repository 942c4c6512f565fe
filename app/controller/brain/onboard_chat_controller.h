#pragma once

// The onboarding research chat with the assistant "Orrin" for one agent and
// one company domain: the kickoff (a greeting and suggested questions), the
// chat whose answers stream in as server-sent events and grow as they come,
// and the finalize that turns the conversation into the agent's knowledge
// base and embedded ICPs, taken over by the brain controller locally (the
// brain's save sends them).
//
// One reply streams at a time; closing the controller (or a reset) aborts
// it, and the part received so far becomes a message. A reply the
// connection breaks off keeps its part, marked cut off, and can be asked
// for again. The dialog that owns
// this controller scrolls and moves the focus when asked.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "service/brain_service.h"
#include "utils/json.h"

#include <QDateTime>

#include <memory>
#include <optional>

struct OnboardChatMessage {
    QString id; // milliseconds since the epoch, as text
    QString role; // "user" or "assistant"
    QString text;
    QDateTime time;
    // An answer the connection broke off: the part that came, shown as cut
    // off, and left out of what later requests carry.
    bool cutOff = false;
    bool operator==(const OnboardChatMessage&) const = default;
};

class OnboardChatController : public core::Controller {
    Q_OBJECT
public:
    OnboardChatController(qint64 agentId, QString companyDomain);
    ~OnboardChatController() override;

    const qint64 agentId;
    const QString companyDomain;
    core::RxList<OnboardChatMessage> messages;
    core::Rx<bool> isStreaming { false };
    core::Rx<std::optional<QString>> streamingText;
    core::Rx<QString> greeting;
    core::RxList<QString> followUpQuestions;
    core::Rx<bool> isKickoffLoading { false };
    core::Rx<std::optional<QString>> selectedQuestion;
    TextEditingController inputController;
    QString sdrName = QStringLiteral("SDR");
    core::Rx<bool> isFinalizing { false };

    QCoro::Task<> sendMessage();
    // Asks for the answer again after one was cut off (the last message);
    // nothing otherwise.
    QCoro::Task<> sendAgain();
    bool lastAnswerCutOff() const;
    // True when the knowledge base was taken over (the chat then closes).
    QCoro::Task<bool> finalizeOnboarding();
    // The titles of the sections a finalize would replace: those the brain
    // holds for this chat's agent (empty when there are none to lose).
    QStringList sectionsReplaced() const;
    void resetConversation();
    // Picks a suggested question; the same one again clears it.
    void toggleQuestion(const QString& question);

    // The conversation as the requests carry it: the greeting first, then
    // every message, as `role` and `content`.
    json::Array requestMessages() const;
    // The knowledge base of a finalize answer.
    static json::Object knowledgeBaseOf(const json::Object& answer);

    static constexpr const char* kAiName = "Orrin";

Q_SIGNALS:
    void scrollToBottomRequested();
    void inputUnfocusRequested();
    void finalized();

protected:
    void onInit() override;
    void onClose() override;

private:
    void loadSdrName();
    QCoro::Task<> fetchKickoff();
    void handleEvent(bool done, const QString& delta);
    void finaliseStreaming();
    QCoro::Task<> streamAnswer();
    OnboardChatMessage newMessage(const QString& role, const QString& text) const;

    BrainService m_brain;
    std::shared_ptr<StreamAbort> m_chat;
};
