// The WhatsApp entry flow and chat on real widgets at 360 x 724: the
// business profile's WhatsApp button, the loading layer, the template
// picker and preview taking turns, the chat's bubbles and marks, sends, a
// template in the input and the chat's own template action.

#include "../support/screen_support.h"
#include "whatsapp_screens_fixture.h"

#include "controller/contact_detail_controller.h"
#include "controller/templates/whatsapp_template_controller.h"
#include "controller/whatsapp/whatsapp_controller.h"
#include "controller/whatsapp/whatsapp_entry_controller.h"
#include "core/service_locator.h"
#include "pages/shared/records/whatsapp_button.h"
#include "pages/chat/compact/whatsapp_chat_screen.h"
#include "pages/shared/records/whatsapp_template_sheets.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

using testing_support::await;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Adds the steps that several tests share. The helpers look widgets up at each call instead of
// storing them, because bubbles are rebuilt when an answer lands and pages change as the flow
// moves on, so a pointer kept over a turn of the event loop could dangle.
class WhatsAppScreensTest : public CompactTemplatesWindowTest {
protected:
    // The business profile of business 1, its WhatsApp button shown.
    WhatsAppButton* openBusiness()
    {
        core::Navigator::instance().to(
            QStringLiteral("/business-profile"), QVariantMap { { QStringLiteral("id"), 1 } });
        WhatsAppButton* button = waitFor<WhatsAppButton>(QStringLiteral("whatsAppButton"));
        // The profile's loading placeholder stretched the window; it is gone now.
        testing_support::usePhoneSize(window.get());
        return button;
    }
    WhatsAppChatScreen* chat() const
    {
        // The cast gives null while another kind of page is current, so "chat() != nullptr" serves
        // the tests as the sign that the flow has arrived at the chat.
        return qobject_cast<WhatsAppChatScreen*>(core::Navigator::instance().currentPage());
    }
    QStringList marks() const
    {
        QStringList out;
        // Each bubble adds one entry, an empty string where it has no mark, as with incoming ones.
        // The list therefore lines up with the bubbles by index, and its size can stand in for
        // their number.
        for (QWidget* b : all(QStringLiteral("waBubble")))
            out.append(b->property("mark").toString());
        return out;
    }
    void type(const QString& text)
    {
        auto* input = find<QPlainTextEdit>(QStringLiteral("waInput"));
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // only because the helper returns void.
        ASSERT_TRUE(input);
        // The click comes first because the keys go to whichever widget has the focus.
        click(input);
        testing_support::typeIntoFocus(text);
    }
};

TEST(WhatsAppButtonNumber, keepsOnlyDigitsAndPlusSigns)
{
    // Spaces, brackets and the hyphen go, the leading plus stays. Text with neither digit nor plus
    // cleans to an empty string rather than being kept as typed.
    EXPECT_EQ(WhatsAppButton::cleanPhone(QStringLiteral(" +1 (415) 555-0134 ")), QStringLiteral("+14155550134"));
    EXPECT_EQ(WhatsAppButton::cleanPhone(QStringLiteral("call me")), QString());
}

TEST_F(WhatsAppScreensTest, aStartedConversationOpensTheChatAtOnce)
{
    // The locator takes ownership; "detail" is only a borrowed pointer. The contact is loaded and
    // conversationStarted checked before any button exists, so a wrong seed fails here and not as
    // a button that went the wrong way.
    auto* detail = core::ServiceLocator::instance().put(std::make_unique<ContactDetailController>());
    await(detail->fetchContactDetails(7));
    ASSERT_TRUE(detail->contactDetails.peek());
    ASSERT_TRUE(WhatsAppEntryController::conversationStarted(7));
    // A bare page made current in the stack, so that the button on it is visible and can be
    // clicked. The page is the parent of both buttons and deletes them with itself.
    auto* holder = new QWidget(routes);
    routes->addWidget(holder);
    routes->setCurrentWidget(holder);
    auto* button = new WhatsAppButton(7, QStringLiteral("+1 555-0142"), QStringLiteral("Laura Chen"), holder);
    button->move(20, 20);
    button->show();
    // "n/a" cleans to an empty number, which leaves the button disabled. It is not shown, since
    // only its enabled state is read.
    auto* noNumber = new WhatsAppButton(7, QStringLiteral("n/a"), QStringLiteral("Laura Chen"), holder);
    EXPECT_FALSE(noNumber->isEnabled());
    click(button);
    ASSERT_TRUE(spinUntil([this] { return chat() != nullptr; }));
    // The chat receives the cleaned number: "+1 555-0142" arrives as "+15550142".
    EXPECT_EQ(core::Navigator::instance().argumentMap().value(QStringLiteral("phoneNumber")).toString(),
        QStringLiteral("+15550142"));
    EXPECT_FALSE(core::Navigator::instance().argumentMap().contains(QStringLiteral("templateText")));
    // A started conversation goes round the picker altogether: no template is asked for, and none
    // is handed to the chat.
    EXPECT_EQ(calls("/templates/"), 0);
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 7; }));
}

TEST_F(WhatsAppScreensTest, nextWithoutAChoiceEndsTheFlowAndASecondPressWhileBusyDoesNothing)
{
    WhatsAppButton* button = openBusiness();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    // Counted before the press and compared as a difference, so requests made earlier do not
    // matter.
    const int before = calls("/templates/");
    // The 400 ms keep the loading layer up long enough for the second press and the Escape key to
    // fall within the busy time. With a quick answer they could reach the picker instead.
    server().delayNext("/templates/", 400);
    click(button);
    // The loading layer cannot be dismissed; the button waits meanwhile.
    ASSERT_TRUE(find(QStringLiteral("whatsAppLoadingLayer")));
    EXPECT_FALSE(button->isEnabled());
    click(button);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    flushEvents();
    EXPECT_TRUE(find(QStringLiteral("whatsAppLoadingLayer")));
    QWidget* sheet = waitFor(QStringLiteral("whatsAppTemplateSheet"));
    ASSERT_TRUE(sheet);
    // Pressed twice, asked once: the second press started no flow of its own.
    EXPECT_EQ(calls("/templates/"), before + 1);
    EXPECT_FALSE(find(QStringLiteral("whatsAppLoadingLayer")));
    shoot("whatsapp_picker");
    // Rows show plain text with the contact person's name.
    QStringList bodies;
    for (QLabel* l : all<QLabel>(QStringLiteral("waTemplateBody")))
        bodies.append(l->text());
    // Without this floor the loop below would pass on an empty list and prove nothing.
    ASSERT_GE(bodies.size(), 3);
    for (const QString& b : bodies) {
        EXPECT_FALSE(b.contains(u'<')) << b.toStdString();
        EXPECT_FALSE(b.contains(QStringLiteral("{{name}}"))) << b.toStdString();
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("waTemplateTitle"))->text(), QStringLiteral("Showroom evening"));
    // No row was clicked, so Next has nothing to preview and every layer closes.
    click(find(QStringLiteral("waTemplateNext")));
    ASSERT_TRUE(spinUntil([this] { return layers() == 0; }));
    auto* entry = core::find<WhatsAppEntryController>();
    // Waited for apart from the layers: their closing does not by itself say that the flow has
    // ended, and the button's enabled state read below depends on the flow.
    ASSERT_TRUE(spinUntil([entry] { return !entry->isBusy.peek(); }));
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/business-profile"));
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(WhatsAppScreensTest, backReopensThePickerAndAConfirmedTemplateFillsTheReadOnlyInput)
{
    WhatsAppButton* button = openBusiness();
    click(button);
    ASSERT_TRUE(waitFor(QStringLiteral("whatsAppTemplateSheet")));
    // The third row: "Feedback Poll 3", "How was your last order, {{name}}?".
    click(find(QStringLiteral("waTemplateRow:2")));
    // Next takes the clicked row to the preview, where {{name}} has become the contact person's
    // name.
    click(find(QStringLiteral("waTemplateNext")));
    QLabel* text = waitFor<QLabel>(QStringLiteral("waPreviewText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("How was your last order, Priya Raman?"));
    // In the entry flow, Back swaps the preview for the picker. The two never stand together,
    // hence the check that the preview is gone.
    click(find(QStringLiteral("waPreviewBack")));
    ASSERT_TRUE(waitFor(QStringLiteral("whatsAppTemplateSheet")));
    EXPECT_FALSE(find(QStringLiteral("whatsAppPreviewSheet")));
    // "Event Invite 3": its list becomes numbered lines, its tags go.
    click(find(QStringLiteral("waTemplateRow:0")));
    click(find(QStringLiteral("waTemplateNext")));
    // Looked up again, because the earlier label belonged to the preview that Back closed.
    text = waitFor<QLabel>(QStringLiteral("waPreviewText"));
    ASSERT_TRUE(text);
    // Copied out of the label now, since the label goes with the preview once Next is pressed. The
    // input and the sent body are both compared with this copy.
    const QString expected = text->text();
    EXPECT_EQ(expected, QStringLiteral("Join us at the showroom, Priya Raman:\n1. Tour\n2. Tasting"));
    EXPECT_FALSE(expected.contains(QStringLiteral("<li>")));
    click(find(QStringLiteral("waPreviewNext")));
    ASSERT_TRUE(spinUntil([this] { return chat() != nullptr; }));
    auto* input = waitFor<QPlainTextEdit>(QStringLiteral("waInput"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->toPlainText(), expected);
    EXPECT_TRUE(input->isReadOnly());
    EXPECT_EQ(chat()->controller()->contactId.peek(), 1);
    // Typing changes nothing while the template is in.
    click(input);
    // The click above gives the input the focus, so these keys do reach it and are turned away by
    // its read-only state, not lost elsewhere.
    testing_support::typeIntoFocus(QStringLiteral("xyz"));
    EXPECT_EQ(input->toPlainText(), expected);
    // Sent, the input is editable again.
    click(find(QStringLiteral("waSend")));
    ASSERT_TRUE(spinUntil([input] { return !input->isReadOnly() && input->toPlainText().isEmpty(); }));
    // The input empties without saying that the request has arrived. The call is waited for
    // separately so that the body read next is the one of this send.
    ASSERT_TRUE(spinUntil([] { return calls("/whatsapp/send/") == 1; }));
    // The text goes out exactly as previewed, its line breaks included.
    EXPECT_EQ(lastBody("/whatsapp/send/", "POST").at("message").as_string(), expected.toStdString());
}

TEST_F(WhatsAppScreensTest, anEmptyTemplateOpensTheChatWithoutOne)
{
    click(openBusiness());
    ASSERT_TRUE(waitFor(QStringLiteral("whatsAppTemplateSheet")));
    click(find(QStringLiteral("waTemplateRow:1"))); // template 59, without a body
    click(find(QStringLiteral("waTemplateNext")));
    ASSERT_TRUE(spinUntil([this] { return chat() != nullptr; }));
    // With an empty body there is nothing to preview, so Next leads from the picker straight to
    // the chat.
    EXPECT_FALSE(find(QStringLiteral("whatsAppPreviewSheet")));
    auto* input = waitFor<QPlainTextEdit>(QStringLiteral("waInput"));
    EXPECT_TRUE(input->toPlainText().isEmpty());
    // The input is read-only only while it holds a template's text; here it stays open for typing.
    EXPECT_FALSE(input->isReadOnly());
}

TEST_F(WhatsAppScreensTest, theChatShowsItsPlaceholderThenBubblesWithTheirMarks)
{
    // The answer is held back for 600 ms so that the placeholder is still up when bodyState() is
    // read right after the navigation.
    server().delayNext("/whatsapp/messages/7/", 600);
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap { { QStringLiteral("phoneNumber"), QStringLiteral("+15550142") },
            { QStringLiteral("contactName"), QStringLiteral("Laura Chen") }, { QStringLiteral("contactId"), 7 } });
    ASSERT_TRUE(chat());
    EXPECT_EQ(chat()->bodyState(), QStringLiteral("shimmer"));
    ASSERT_TRUE(spinUntil([this] { return chat()->bodyState() == QStringLiteral("messages"); }));
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 7; }));
    // Outgoing read, incoming, outgoing read, incoming, outgoing delivered, incoming, outgoing sent.
    EXPECT_EQ(marks(),
        QStringList({ QStringLiteral("done_all"), QString(), QStringLiteral("done_all"), QString(),
            QStringLiteral("done_all"), QString(), QStringLiteral("done") }));
    const QList<QWidget*> bubbles = all(QStringLiteral("waBubble"));
    // Both positions are mapped to the window, as x() alone is relative to each bubble's own
    // parent. The first bubble is outgoing and must stand further right than the incoming second.
    EXPECT_GT(bubbles.first()->mapTo(window.get(), QPoint()).x(), bubbles.at(1)->mapTo(window.get(), QPoint()).x());
    // A message written with tags shows its words as plain text, a bare "&" as written.
    EXPECT_TRUE(label(QStringLiteral("Saturday the 14th works. Not before 10 though & no later than 11:30.")));
    EXPECT_TRUE(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<b>Not</b>")).isEmpty());
    ASSERT_TRUE(spinUntil([this] { return chat()->scrollsToNewest() >= 1; }));
    shoot("whatsapp_chat");
    type(QStringLiteral("On my way"));
    // Ctrl+Return sends from the keyboard; the other tests press the send button.
    QTest::keyClick(find<QPlainTextEdit>(QStringLiteral("waInput")), Qt::Key_Return, Qt::ControlModifier);
    flushEvents();
    // The seven seeded messages and the new one.
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 8; }));
    EXPECT_TRUE(label(QStringLiteral("On my way")));
    EXPECT_TRUE(find<QPlainTextEdit>(QStringLiteral("waInput"))->toPlainText().isEmpty());
}

// A received (grey) bubble's lines read from their start; a sent one's stay
// at its right.
TEST_F(WhatsAppScreensTest, receivedBubblesStartTheirLinesAtTheLeft)
{
    // Opened without a phoneNumber argument: the contact's id is enough to load the conversation.
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap {
            { QStringLiteral("contactName"), QStringLiteral("Laura Chen") }, { QStringLiteral("contactId"), 7 } });
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 7; }));
    int received = 0;
    for (QWidget* b : all(QStringLiteral("waBubble"))) {
        auto* text = b->findChild<QLabel*>(QStringLiteral("waBubbleText"));
        ASSERT_TRUE(text);
        // A label's alignment also carries vertical flags, which would make a plain comparison
        // with AlignLeft or AlignRight fail.
        const Qt::Alignment side = text->alignment() & Qt::AlignHorizontal_Mask;
        if (b->property("outgoing").toBool()) {
            EXPECT_EQ(side, Qt::AlignRight) << text->text().toStdString();
        } else {
            ++received;
            EXPECT_EQ(side, Qt::AlignLeft) << text->text().toStdString();
        }
    }
    // Shows that the received branch really ran: of the seven seeded messages four are outgoing
    // and three incoming.
    EXPECT_EQ(received, 3);
    shoot("whatsapp_chat_received_lines");
}

// A chat opened while another is on the stack shows its own contact's
// conversation, never the one of the chat under it.
TEST_F(WhatsAppScreensTest, aSecondChatShowsItsOwnContactsConversation)
{
    // The seeded message's markup is shown as its text.
    const QString first = QStringLiteral("Saturday the 14th works. Not before 10 though & no later than 11:30.");
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap { { QStringLiteral("phoneNumber"), QStringLiteral("+15550142") },
            { QStringLiteral("contactName"), QStringLiteral("Laura Chen") }, { QStringLiteral("contactId"), 7 } });
    // Kept to check at the end that going back returns to this very screen and not to a new one.
    WhatsAppChatScreen* a = chat();
    ASSERT_TRUE(a);
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 7; }));
    ASSERT_TRUE(label(first));

    // The 300 ms give the first conversation time to show itself in the second chat, should the
    // two share anything.
    server().delayNext("/whatsapp/messages/14/", 300);
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap { { QStringLiteral("phoneNumber"), QStringLiteral("+15550199") },
            { QStringLiteral("contactName"), QStringLiteral("Omar Haddad") }, { QStringLiteral("contactId"), 14 } });
    WhatsAppChatScreen* b = chat();
    ASSERT_TRUE(b);
    ASSERT_NE(a, b);
    ASSERT_TRUE(b->controller());
    // Each chat needs its own controller: with a shared one, loading contact 14 would also replace
    // the messages of the chat below.
    EXPECT_NE(b->controller(), a->controller());
    EXPECT_EQ(b->controller()->contactId.peek(), 14);
    EXPECT_EQ(b->controller()->contactName.peek(), QStringLiteral("Omar Haddad"));
    bool sawFirst = false;
    ASSERT_TRUE(spinUntil([&] {
        // Gathered on every turn of the wait, because a conversation that flashes up and is
        // replaced would escape a single look at the end.
        sawFirst = sawFirst || label(first);
        return b->bodyState() == QStringLiteral("messages") && !b->controller()->isLoading.peek();
    }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(sawFirst || label(first)) << "the conversation of the chat under it showed";
    // The controller's data is checked as well as the labels, so a foreign message that is held
    // but not drawn is found too.
    for (const WhatsAppMessage& m : b->controller()->messages.peek())
        EXPECT_NE(m.text, first);

    core::Navigator::instance().back();
    // The first chat comes back as the same object, with its conversation still in place.
    ASSERT_TRUE(spinUntil([&] { return chat() == a && label(first); }));
}

// An opening asks for the conversation once, and the poll asks nothing while
// an answer is awaited: the ticks that come meanwhile pass, so one question
// is on its way at a time and the answers come in the order asked.
TEST_F(WhatsAppScreensTest, anOpeningAsksForTheConversationOnceAndAPollWaitsForTheAnswerBefore)
{
    const auto previous = WhatsAppController::pollInterval();
    WhatsAppController::setPollInterval(std::chrono::milliseconds(30));
    // The interval is static and outlives the test. The destructor puts it back on every way out,
    // including an ASSERT that returns early; a plain call at the end would be skipped then.
    struct Restore {
        std::chrono::milliseconds interval;
        ~Restore() { WhatsAppController::setPollInterval(interval); }
    } restore { previous };
    const char* const path = "/whatsapp/messages/7/";
    const int before = calls(path);
    // Set before the navigation, so that it catches the request which the opening itself sends.
    server().holdNext(path);
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap { { QStringLiteral("phoneNumber"), QStringLiteral("+15550142") },
            { QStringLiteral("contactName"), QStringLiteral("Laura Chen") }, { QStringLiteral("contactId"), 7 } });
    WhatsAppChatScreen* screen = chat();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(server().waitUntilHeld(std::chrono::seconds(30)));
    const QTimer* timer = screen->controller()->pollTimer();
    ASSERT_TRUE(timer);
    // Counts the ticks from here on, while the first answer is still held.
    QSignalSpy ticks(timer, &QTimer::timeout);
    // Three ticks pass at 30 ms each with the question still open. If each of them asked, the
    // count would have gone well past before + 1.
    ASSERT_TRUE(spinUntil([&] { return ticks.count() >= 3; }));
    EXPECT_EQ(calls(path), before + 1) << "the first load is the opening's only question";
    server().releaseHeld();
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 7; }));

    // A poll held on its way: the ticks after it ask nothing more.
    server().holdNext(path);
    // One question for the opening and one for the poll that is now held.
    ASSERT_TRUE(spinUntil([&] { return calls(path) == before + 2; }));
    ASSERT_TRUE(server().waitUntilHeld(std::chrono::seconds(30)));
    // Forgets the ticks counted so far, so the next three all fall after the poll was held.
    ticks.clear();
    ASSERT_TRUE(spinUntil([&] { return ticks.count() >= 3; }));
    EXPECT_EQ(calls(path), before + 2);
    server().releaseHeld();
    // Once the answer is released, a later tick asks again: the wait ends with the answer and does
    // not stop the polling.
    ASSERT_TRUE(spinUntil([&] { return calls(path) > before + 2; }));
    // Reading the same conversation again adds no second set of bubbles.
    EXPECT_EQ(all(QStringLiteral("waBubble")).size(), 7);
}

// While the server does not answer, the open chat keeps its conversation and
// waits twice as long before each next poll; an answer brings it back to its
// interval.
TEST_F(WhatsAppScreensTest, anUnansweredPollKeepsTheConversationAndWaitsLongerEachTime)
{
    const auto previous = WhatsAppController::pollInterval();
    // The base from which the waits below are reckoned.
    WhatsAppController::setPollInterval(std::chrono::milliseconds(40));
    struct Restore {
        std::chrono::milliseconds interval;
        ~Restore() { WhatsAppController::setPollInterval(interval); }
    } restore { previous };
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap { { QStringLiteral("phoneNumber"), QStringLiteral("+15550142") },
            { QStringLiteral("contactName"), QStringLiteral("Laura Chen") }, { QStringLiteral("contactId"), 7 } });
    WhatsAppChatScreen* screen = chat();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 7; }));
    WhatsAppController* c = screen->controller();
    // Read before any failure, to show that the chat starts at the plain interval.
    EXPECT_EQ(c->currentPollWait(), std::chrono::milliseconds(40));

    // The failures go on until resetControls() below, so no poll in between gets a good answer.
    server().failNext("/whatsapp/messages/7/", 503, 1000);
    const int before = calls("/whatsapp/messages/7/");
    ASSERT_TRUE(spinUntil([&] { return calls("/whatsapp/messages/7/") >= before + 4; }));
    // The fourth request leaves after three failed ones, which doubled the wait from 40 to 80, 160
    // and 320 ms, that is 40 * 8. The fourth failure may already have landed and doubled it again,
    // so this is a lower bound.
    EXPECT_GE(c->currentPollWait(), std::chrono::milliseconds(40 * 8));
    EXPECT_EQ(all(QStringLiteral("waBubble")).size(), 7) << "the conversation stays";

    server().resetControls();
    // One good answer takes the wait back to 40 ms in a single step, not by halving.
    ASSERT_TRUE(spinUntil([&] { return c->currentPollWait() == std::chrono::milliseconds(40); }));
}

TEST_F(WhatsAppScreensTest, eachSentMessageScrollsIntoViewAndBubblesStandOnTheirSides)
{
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap {
            { QStringLiteral("contactName"), QStringLiteral("Laura Chen") }, { QStringLiteral("contactId"), 7 } });
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 7; }));
    auto* area = find<QScrollArea>(QStringLiteral("waMessages"));
    ASSERT_TRUE(area);
    QWidget* viewport = area->viewport();
    // Maps the bubble into the viewport's coordinates and asks for its whole rectangle, so a
    // bubble cut off at an edge does not count as shown.
    const auto shownWhole
        = [viewport](QWidget* w) { return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint()), w->size())); };
    // Long messages, one after another, overflow the thread; each lands in view.
    for (int i = 1; i <= 5; ++i) {
        const QString text = QStringLiteral("Message %1: the revised quote covers the second warehouse, the loading "
                                            "bays and the two extra forklifts we spoke about.")
                                 .arg(i);
        type(text);
        click(find(QStringLiteral("waSend")));
        // Count and text are both needed, since the bubbles are rebuilt. The count is tested
        // first, so last() is not reached on an empty list.
        ASSERT_TRUE(spinUntil([&] {
            const QList<QWidget*> bubbles = all(QStringLiteral("waBubble"));
            return bubbles.size() == 7 + i
                && bubbles.last()->findChild<QLabel*>(QStringLiteral("waBubbleText"))->text() == text;
        }));
        // The position is judged only after the window has come to rest, as the thread may still
        // be scrolling to the new bubble.
        testing_support::waitUntilStill(window.get());
        EXPECT_TRUE(spinUntil([&] { return shownWhole(all(QStringLiteral("waBubble")).last()); })) << i;
    }
    // Proves that the thread did overflow; if everything fitted, each bubble would be in view
    // without any scrolling.
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(area->verticalScrollBar()->width(), 6);
    // Outgoing bubbles end at the right margin, incoming ones start at the left.
    const QRect column = area->widget()->contentsRect();
    for (QWidget* b : all(QStringLiteral("waBubble"))) {
        const QRect r(b->mapTo(area->widget(), QPoint()), b->size());
        if (b->property("outgoing").toBool())
            EXPECT_EQ(r.right(), column.right() - 12);
        else
            EXPECT_EQ(r.left(), column.left() + 12);
    }
    shoot("whatsapp_chat_sent");
}

TEST_F(WhatsAppScreensTest, aRefusedSendTurnsItsTickIntoTheErrorMarkWithoutAToast)
{
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap {
            { QStringLiteral("contactName"), QStringLiteral("Jonah Feldman") }, { QStringLiteral("contactId"), 14 } });
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 3; }));
    type(QStringLiteral("Hello?"));
    click(find(QStringLiteral("waSend")));
    // The message stands as a fourth bubble after the three seeded ones; its mark is looked at
    // separately below.
    ASSERT_TRUE(spinUntil([this] { return marks().size() == 4; }));
    // The bubbles are rebuilt as the answer lands: between two builds there are none.
    ASSERT_TRUE(spinUntil([this] {
        // Read once per turn, so that the test for emptiness and last() look at the same list;
        // last() must not be called on an empty one.
        const QStringList shown = marks();
        return !shown.isEmpty() && shown.last() == QStringLiteral("error");
    }));
    // The refusal is told by the mark on the bubble alone.
    EXPECT_TRUE(toasts->messages().isEmpty());
}

TEST_F(WhatsAppScreensTest, theTemplateActionLoadsOnceAndPutsTheConfirmedTextIntoTheInput)
{
    core::Navigator::instance().to(QStringLiteral("/whatsapp-chat"),
        QVariantMap {
            { QStringLiteral("contactName"), QStringLiteral("Laura Chen") }, { QStringLiteral("contactId"), 7 } });
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waBubble")).size() == 7; }));
    const int before = calls("/templates/");
    // Keeps the first load on its way while the second click comes, which must not start another.
    server().delayNext("/templates/", 300);
    QToolButton* action = find<QToolButton>(QStringLiteral("waTemplateAction"));
    click(action);
    click(action);
    ASSERT_TRUE(waitFor(QStringLiteral("whatsAppTemplateSheet")));
    EXPECT_EQ(calls("/templates/"), before + 1);
    click(find(QStringLiteral("waTemplateRow:2")));
    click(find(QStringLiteral("waTemplateNext")));
    ASSERT_TRUE(waitFor(QStringLiteral("whatsAppPreviewSheet")));
    click(find(QStringLiteral("waPreviewNext")));
    // This pointer is used to the end of the test: the sheets open over the chat and the input
    // stays the same widget.
    auto* input = find<QPlainTextEdit>(QStringLiteral("waInput"));
    ASSERT_TRUE(spinUntil([input] { return !input->toPlainText().isEmpty(); }));
    EXPECT_EQ(input->toPlainText(), QStringLiteral("How was your last order, Laura Chen?"));
    EXPECT_TRUE(input->isReadOnly());
    // Closing the preview leaves the input; the picker does not come back.
    click(action);
    ASSERT_TRUE(waitFor(QStringLiteral("whatsAppTemplateSheet")));
    click(find(QStringLiteral("waTemplateRow:0")));
    click(find(QStringLiteral("waTemplateNext")));
    ASSERT_TRUE(waitFor(QStringLiteral("whatsAppPreviewSheet")));
    // Here Back ends the action, unlike in the entry flow, where it reopens the picker.
    click(find(QStringLiteral("waPreviewBack")));
    ASSERT_TRUE(spinUntil([this] { return layers() == 0; }));
    // The second template was previewed but not confirmed, so the first one's text is still in the
    // input.
    EXPECT_EQ(input->toPlainText(), QStringLiteral("How was your last order, Laura Chen?"));
}

// A failed load says why with a Retry, never "No WhatsApp templates found".
TEST_F(WhatsAppScreensTest, aFailedTemplateLoadOpensThePickerWithItsReasonAndRetry)
{
    auto* templates = core::findOrPut<WhatsAppTemplateController>();
    // Lets requests already on their way finish first, so that the failure set next is not used up
    // by one of them.
    ASSERT_TRUE(testing_support::waitForAnswers());
    server().failNext("/templates/", 500);
    // Started on the window's lifetime and not awaited, because the test has to go on and press
    // Retry while the sheet is open.
    core::lifetimeOf(window.get()).start(WhatsAppTemplateBottomSheet::show(QStringLiteral("Laura")));
    await(templates->loadTemplates(true));
    ASSERT_TRUE(waitFor(QStringLiteral("whatsAppTemplateSheet")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("compactListRetry")) != nullptr; }));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("compactListErrorText"))->text().isEmpty());
    EXPECT_EQ(find<QLabel>(QStringLiteral("waTemplatesNone")), nullptr);
    click(find(QStringLiteral("compactListRetry")));
    // The failure was for one request, so Retry gets the first page of 20 rows.
    ASSERT_TRUE(spinUntil([this] { return all(QStringLiteral("waTemplateBody")).size() == 20; }));
    // A good load also clears the reason kept from the failed one.
    EXPECT_TRUE(templates->error.peek().isEmpty());
}

} // namespace
