// The onboarding research chat against the stand-in's streamed answers:
// the kickoff, each shape of stream (CRLF, no done, done then more, bad
// UTF-8, an error status), an answer cut off by closing, and the finalize
// that hands the knowledge base and ICPs to the brain.

#include "brain_fixture.h"

#include "controller/brain/onboard_chat_controller.h"

using testing_support::await;
using testing_support::spinUntil;

namespace {

constexpr const char* kChat = "/onboarding/chat";
const QString kAnswer
    = QStringLiteral("Your best customers are boutique hotel groups — they refurbish often and pay on time.");

QStringList textsOf(const QList<OnboardChatMessage>& messages)
{
    QStringList out;
    for (const auto& m : messages)
        out << m.role + QStringLiteral(": ") + m.text;
    return out;
}

} // namespace

class OnboardChatTest : public BrainTest {
protected:
    OnboardChatController* chat(const QString& domain = QStringLiteral("harborpine.example"), qint64 agent = 1)
    {
        auto* c = core::ServiceLocator::instance().put(std::make_unique<OnboardChatController>(agent, domain));
        EXPECT_TRUE(spinUntil([c] { return !c->isKickoffLoading.peek(); }));
        return c;
    }
    QString ask(OnboardChatController* c, const QString& text)
    {
        c->inputController.setText(text);
        await(c->sendMessage());
        return c->messages.peek().isEmpty() ? QString() : c->messages.peek().last().text;
    }
};

TEST_F(OnboardChatTest, theKickoffGreetsAndEveryStreamShapeEndsAsMessages)
{
    brain();
    OnboardChatController* c = chat();
    EXPECT_TRUE(c->greeting.peek().startsWith(QStringLiteral("Hi! I looked at harborpine.example")));
    EXPECT_EQ(c->followUpQuestions.peek().size(), 3);
    const json::Object kickoff = lastBody("/onboarding/kickoff");
    EXPECT_EQ(kickoff.at("ai_name"), "Orrin");

    // A picked question is sent when the field is empty.
    c->toggleQuestion(c->followUpQuestions.peek()[0]);
    await(c->sendMessage());
    EXPECT_EQ(textsOf(c->messages.peek()),
        (QStringList { "user: Who are your best customers?", QStringLiteral("assistant: ") + kAnswer }));
    EXPECT_FALSE(c->selectedQuestion.peek());
    EXPECT_FALSE(c->streamingText.peek());
    EXPECT_FALSE(c->isStreaming.peek());
    const json::Object sent = lastBody(kChat);
    QStringList keys;
    for (const auto& m : sent)
        keys << json::toQString(m.key());
    EXPECT_EQ(keys, (QStringList { "company_domain", "sdr_name", "messages", "ai_name" }));
    ASSERT_EQ(sent.at("messages").as_array().size(), 2u); // the greeting, then the question
    EXPECT_EQ(sent.at("messages").as_array()[0].as_object().at("role"), "assistant");

    EXPECT_EQ(ask(c, QStringLiteral("crlf please")), kAnswer);
    EXPECT_EQ(ask(c, QStringLiteral("no done")), kAnswer);
    const qsizetype before = c->messages.peek().size();
    EXPECT_EQ(ask(c, QStringLiteral("twice")), QStringLiteral("One more thing: ask about their opening dates."));
    EXPECT_EQ(c->messages.peek().size(), before + 3); // the question and two answers
    // Malformed UTF-8 ends the stream: what came before it stays.
    EXPECT_EQ(ask(c, QStringLiteral("bad utf")), QStringLiteral("Your best customers are boutique hotel groups — "));
    // An error status with a plain body adds no answer and leaves no indicator.
    const qsizetype beforeFail = c->messages.peek().size();
    EXPECT_EQ(ask(c, QStringLiteral("fail")), QStringLiteral("fail"));
    EXPECT_EQ(c->messages.peek().size(), beforeFail + 1);
    EXPECT_FALSE(c->streamingText.peek());

    // Nothing to send: nothing happens.
    const int chats = calls(kChat);
    c->inputController.setText(QStringLiteral("   "));
    await(c->sendMessage());
    EXPECT_EQ(calls(kChat), chats);
    core::ServiceLocator::instance().remove<OnboardChatController>();
}

TEST_F(OnboardChatTest, closingTheChatAbortsTheAnswerAndAResetDropsIt)
{
    brain();
    OnboardChatController* c = chat();
    // The answer arrives as a model writes it, so it is seen on its way
    // however busy the machine: an answer read whole in one go is never
    // "on its way" to close.
    server().setStreamPause(150);
    c->inputController.setText(QStringLiteral("Tell me more"));
    auto running = c->sendMessage();
    ASSERT_TRUE(spinUntil([c] { return c->streamingText.peek() && !c->streamingText.peek()->isEmpty(); }));
    c->resetConversation();
    EXPECT_TRUE(c->messages.peek().isEmpty());
    EXPECT_FALSE(c->isStreaming.peek());
    await(std::move(running));
    EXPECT_TRUE(c->messages.peek().isEmpty()); // the cut answer is not added after a reset

    c->inputController.setText(QStringLiteral("Tell me more"));
    auto second = c->sendMessage();
    ASSERT_TRUE(spinUntil([c] { return c->streamingText.peek() && !c->streamingText.peek()->isEmpty(); }));
    core::ServiceLocator::instance().remove<OnboardChatController>();
    await(std::move(second)); // ends at once: the reply was aborted
    EXPECT_TRUE(testing_support::waitForAnswers());
}

TEST_F(OnboardChatTest, finalizeHandsTheKnowledgeBaseAndIcpsToTheBrain)
{
    BrainController* b = brain();
    OnboardChatController* c = chat();
    EXPECT_FALSE(await(c->finalizeOnboarding())); // no messages yet
    ask(c, QStringLiteral("What do we sell?"));
    int closed = 0;
    QObject::connect(c, &OnboardChatController::finalized, [&] { ++closed; });
    EXPECT_TRUE(await(c->finalizeOnboarding()));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Knowledge base updated successfully."));
    const json::Object& kb = b->knowledgeBase.peek();
    EXPECT_EQ(json::serialize(kb.at("section_order")), QByteArray(R"(["overview","customers","pricing"])"));
    EXPECT_EQ(b->selectedAgent.peek()->knowledgeBase, kb);
    EXPECT_EQ(b->selectedAgent.peek()->icps.size(), 1u);
    EXPECT_EQ(lastBody("/onboarding/finalize").at("agent_id"), 1);
    // Nothing was sent to the main API: the brain's save carries it.
    EXPECT_EQ(calls("/ai-sdr/agents/1/"), 0);
    core::ServiceLocator::instance().remove<OnboardChatController>();

    // Another user's agent is refused; the brain keeps what it has.
    OnboardChatController* foreign = chat(QStringLiteral("meridiansolar.example"), 2);
    ask(foreign, QStringLiteral("Hello"));
    EXPECT_FALSE(await(foreign->finalizeOnboarding()));
    EXPECT_FALSE(foreign->isFinalizing.peek());
    EXPECT_EQ(b->knowledgeBase.peek(), kb);
    core::ServiceLocator::instance().remove<OnboardChatController>();

    // Without a domain there is no kickoff.
    const int kickoffs = calls("/onboarding/kickoff");
    OnboardChatController* plain = chat(QString());
    EXPECT_TRUE(plain->greeting.peek().isEmpty());
    EXPECT_EQ(calls("/onboarding/kickoff"), kickoffs);
    core::ServiceLocator::instance().remove<OnboardChatController>();
}

// With the stand-in pausing after each event, as the local run does, the
// answer is seen growing word by word: each of its pieces shows on its own
// before the next arrives, then the whole becomes the message.
TEST_F(OnboardChatTest, aPausedStreamShowsTheAnswerGrowingPieceByPiece)
{
    brain();
    OnboardChatController* c = chat();
    server().setStreamPause(150);
    QStringList seen;
    core::Lifetime watching(c);
    c->streamingText.changes(watching, [&seen](const std::optional<QString>& text) {
        if (text && !text->isEmpty() && (seen.isEmpty() || seen.last() != *text))
            seen << *text;
    });
    c->inputController.setText(QStringLiteral("Who buys from us?"));
    QCoro::connect(c->sendMessage(), c, [] {});
    // Each partial text is on screen while the stand-in pauses after it.
    for (const QString& partial : { QStringLiteral("Your best "), QStringLiteral("Your best customers are "),
             QStringLiteral("Your best customers are boutique hotel groups — ") })
        EXPECT_TRUE(spinUntil([&] { return c->streamingText.peek() == partial; })) << partial.toStdString();
    ASSERT_TRUE(spinUntil([c] { return !c->isStreaming.peek(); }));
    EXPECT_EQ(c->messages.peek().last().text, kAnswer);
    EXPECT_GE(seen.size(), 4) << seen.join(u'|').toStdString();
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i].startsWith(seen[i - 1])) << "the answer only grows";
    server().resetControls();
}
