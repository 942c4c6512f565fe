// The per-lead dialogs against the stand-in: the worker monitor's first
// failure, its polling after a success and the skip; the chat's send and
// poll; a dialog closed while its request is on its way.

#include "../support/screen_support.h"
#include "../support/time_zone.h"
#include "linkedin_fixture.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/linkedin_leads_controller.h"
#include "pages/linkedin/tabs/linkedin_lead_dialogs.h"
#include "utils/app_clock.h"
#include "utils/json.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// A history answer whose message times are moved by `shiftMs`: the stand-in
// stamps with the system's clock, the conversation is read on a pinned one.
devserver::BodyRewrite chatTimesMovedBy(qint64 shiftMs)
{
    return [shiftMs](const std::string& body) {
        auto answer = json::parseObject(QByteArray::fromStdString(body));
        json::Value* messages = answer ? answer->if_contains("messages") : nullptr;
        if (!messages || !messages->is_array())
            return body;
        for (json::Value& m : messages->get_array()) {
            json::Value* at = m.is_object() ? m.get_object().if_contains("created_at") : nullptr;
            if (!at || !at->is_string())
                continue;
            const QDateTime stamped = QDateTime::fromString(json::toQString(at->get_string()), Qt::ISODateWithMs);
            if (stamped.isValid())
                *at = json::fromQString(app_clock::isoUtc(stamped.addMSecs(shiftMs)));
        }
        return json::serialize(json::Value(std::move(*answer))).toStdString();
    };
}

class LinkedinLeadDialogsTest : public LinkedinTest {
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        linkedin_lead_dialogs::pollIntervalMs() = 300;
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        overlay = new OverlayHost(window.get());
        window->show();
        main = loaded();
        leads = core::put<LinkedinLeadsController>();
        ASSERT_TRUE(spinUntil([this] { return !leads->leads.state.isLoading.peek(); }));
    }
    void TearDown() override
    {
        window.reset();
        flushEvents();
        waitForAnswers();
        linkedin_lead_dialogs::pollIntervalMs() = 10000;
        LinkedinTest::TearDown();
    }
    // A lead whose worker has a queue and whose conversation has messages
    // on the stand-in.
    LinkedinLeadModel busyLead() const
    {
        for (const LinkedinLeadModel& lead : leads->filteredLeads.peek())
            if (lead.connectedAt && (lead.id - 1001) % 4 == 0)
                return lead;
        return leads->filteredLeads.peek().front();
    }
    template <class T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }
    static std::string history(qint64 id) { return "/api/sdr/chat/leads/" + std::to_string(id) + "/history"; }
    static std::string statusPath(qint64 id) { return "/api/sdr/leads/" + std::to_string(id) + "/worker-status"; }

    std::unique_ptr<QWidget> window;
    OverlayHost* overlay = nullptr;
    LinkedinMainController* main = nullptr;
    LinkedinLeadsController* leads = nullptr;
};

} // namespace

TEST_F(LinkedinLeadDialogsTest, theMonitorSaysAFirstFailureAndPollsOnlyAfterASuccess)
{
    const LinkedinLeadModel lead = busyLead();
    const std::string path = statusPath(lead.id);
    server().failNext(path, 500);
    ASSERT_TRUE(linkedin_lead_dialogs::openMonitor(lead));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("monitorError")); }));
    // No poll runs before a success.
    const int afterFailure = calls(path.c_str());
    EXPECT_FALSE(spinUntil([&] { return calls(path.c_str()) > afterFailure; }, std::chrono::milliseconds(900)));
    click(find(QStringLiteral("monitorRetry")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("monitorTaskTitle")); }));
    ASSERT_TRUE(spinUntil([&] { return calls(path.c_str()) >= afterFailure + 3; }));
    auto* queued = find<QLabel>(QStringLiteral("monitorQueued"));
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->text(), QStringLiteral("ALSO QUEUED  ·  2"));
    // A failed poll changes nothing on screen.
    server().failNext(path, 500);
    ASSERT_TRUE(spinUntil([&] { return calls(path.c_str()) >= afterFailure + 5; }));
    EXPECT_FALSE(find(QStringLiteral("monitorError")));
}

TEST_F(LinkedinLeadDialogsTest, skippingRevokesTheNextTaskAndFetchesAgain)
{
    const LinkedinLeadModel lead = busyLead();
    ASSERT_TRUE(linkedin_lead_dialogs::openMonitor(lead));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("monitorSkip")); }));
    const std::string skip = "/api/sdr/leads/" + std::to_string(lead.id) + "/skip-next";
    click(find(QStringLiteral("monitorSkip")));
    ASSERT_TRUE(spinUntil([&] { return calls(skip.c_str()) == 1; }));
    ASSERT_TRUE(spinUntil([this] {
        auto* q = find<QLabel>(QStringLiteral("monitorQueued"));
        return q && q->text() == QStringLiteral("ALSO QUEUED  ·  1");
    }));
}

// The chat's message box is the kit's text field, as the dialogs' fields
// are, and Enter in it sends what was typed.
TEST_F(LinkedinLeadDialogsTest, theChatsInputIsTheKitsTextField)
{
    const LinkedinLeadModel lead = busyLead();
    QWidget* chat = linkedin_lead_dialogs::openChat(lead);
    ASSERT_TRUE(chat);
    ASSERT_TRUE(spinUntil([&] { return !chat->findChildren<QLabel*>(QStringLiteral("chatText")).isEmpty(); }));
    testing_support::waitUntilStill(chat->window());
    testing_support::saveScreenshot(chat->window(), QStringLiteral("linkedin_chat_input_1200x700"));
    auto* input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    ASSERT_TRUE(input);
    DrawerTextField* field = nullptr;
    for (QWidget* w = input; w && !field; w = w->parentWidget())
        field = qobject_cast<DrawerTextField*>(w);
    EXPECT_TRUE(field) << "a stock line box";
    const std::string send = "/api/sdr/chat/leads/" + std::to_string(lead.id) + "/send";
    const int before = calls(send.c_str());
    click(input);
    QTest::keyClicks(input, QStringLiteral("Thanks, talk soon"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(spinUntil([&] { return calls(send.c_str()) == before + 1; }));
}

TEST_F(LinkedinLeadDialogsTest, theChatSendsOneMessageAndThePollBringsTheServerCopy)
{
    const LinkedinLeadModel lead = busyLead();
    ASSERT_TRUE(lead.connectedAt);
    // The program's clock and every time of the conversation run on from
    // noon of one day, so midnight passing during the test moves no day.
    const QDateTime noon(app_clock::today(), QTime(12, 0));
    const qint64 shiftMs = QDateTime::currentDateTimeUtc().msecsTo(noon);
    const testing_support::ScopedNow pinned(noon);
    server().rewriteNext(history(lead.id), chatTimesMovedBy(shiftMs), 100000);
    QWidget* chat = linkedin_lead_dialogs::openChat(lead);
    ASSERT_TRUE(chat);
    const auto texts = [chat] {
        QStringList out;
        for (QLabel* l : chat->findChildren<QLabel*>(QStringLiteral("chatText")))
            out << l->text();
        return out;
    };
    ASSERT_TRUE(spinUntil([&] { return texts().size() == 4; }));
    // The oldest first; the message without a time where the server put it,
    // last here, with no time of its own.
    EXPECT_EQ(texts().back(), QStringLiteral("Send me the catalogue, please."));
    EXPECT_EQ(chat->findChildren<QLabel*>(QStringLiteral("chatTime")).size(), 3);
    // Each day that starts in the conversation says its date, once.
    QStringList days;
    for (QLabel* l : chat->findChildren<QLabel*>(QStringLiteral("chatDay")))
        days << l->text();
    const QDate today = noon.date();
    QStringList expectedDays;
    for (const int back : { 3, 2 })
        expectedDays << QLocale(QLocale::English).toString(today.addDays(-back), QStringLiteral("MMMM d, yyyy"));
    EXPECT_EQ(days, expectedDays);
    auto* input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    click(input);
    QTest::keyClicks(input, QStringLiteral("   "));
    QTest::keyClick(input, Qt::Key_Return);
    const std::string send = "/api/sdr/chat/leads/" + std::to_string(lead.id) + "/send";
    EXPECT_EQ(calls(send.c_str()), 0);
    input->clear();
    QTest::keyClicks(input, QStringLiteral("<b>Tuesday</b> works"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(texts().contains(QStringLiteral("<b>Tuesday</b> works")));
    ASSERT_TRUE(spinUntil([&] { return calls(send.c_str()) == 1; }));
    ASSERT_TRUE(waitForAnswers());
    // The next poll lists the server's copy in the optimistic one's place.
    const int polls = calls(history(lead.id).c_str());
    ASSERT_TRUE(spinUntil([&] { return calls(history(lead.id).c_str()) > polls; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(texts().size(), 5);
    // The reply stays under the message it answers, under today's date.
    EXPECT_EQ(texts().at(3), QStringLiteral("Send me the catalogue, please."));
    EXPECT_EQ(texts().back(), QStringLiteral("<b>Tuesday</b> works"));
    EXPECT_EQ(chat->findChildren<QLabel*>(QStringLiteral("chatDay")).back()->text(), QStringLiteral("Today"));
    EXPECT_TRUE(testing_support::markupRenderedUnder(chat, QStringLiteral("<b>Tuesday</b>")).isEmpty());

    // A refused send takes its message back, quietly.
    server().failNext(send, 500);
    QTest::keyClicks(input, QStringLiteral("Second"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(texts().contains(QStringLiteral("Second")));
    ASSERT_TRUE(spinUntil([&] { return calls(send.c_str()) == 2; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(texts().contains(QStringLiteral("Second")));
    EXPECT_TRUE(toasts->failures().isEmpty());
}

TEST_F(LinkedinLeadDialogsTest, aDialogClosedWhileItsRequestIsOnItsWayDropsTheAnswer)
{
    const LinkedinLeadModel lead = busyLead();
    const std::string history = "/api/sdr/chat/leads/" + std::to_string(lead.id) + "/history";
    server().delayNext(history, 500);
    server().delayNext(statusPath(lead.id), 500);
    QWidget* chat = linkedin_lead_dialogs::openChat(lead);
    QWidget* monitor = linkedin_lead_dialogs::openMonitor(lead);
    ASSERT_TRUE(chat && monitor);
    ASSERT_TRUE(spinUntil([&] { return calls(history.c_str()) == 1 && calls(statusPath(lead.id).c_str()) == 1; }));
    click(monitor->findChild<QWidget*>(QStringLiteral("dialogClose")));
    click(chat->findChild<QWidget*>(QStringLiteral("dialogCloseText")), {}, testing_support::Hidden::Allowed);
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("linkedinLeadChatDialog")));
    EXPECT_FALSE(find(QStringLiteral("linkedinLiveWorkerMonitor")));
    // No poll outlives its dialog.
    const int polls = calls(history.c_str());
    EXPECT_FALSE(spinUntil([&] { return calls(history.c_str()) > polls; }, std::chrono::milliseconds(700)));
}

// In a short window the monitor's status scrolls under its header and the
// skip stays whole inside the dialog and the window, technical details shown
// or not.
TEST_F(LinkedinLeadDialogsTest, theMonitorScrollsInAShortWindowWithTheSkipInReach)
{
    const LinkedinLeadModel lead = busyLead();
    for (const QSize size : { QSize(1200, 700), QSize(1200, 480) }) {
        window->resize(size);
        flushEvents();
        QWidget* monitor = linkedin_lead_dialogs::openMonitor(lead);
        ASSERT_TRUE(monitor);
        ASSERT_TRUE(spinUntil([monitor] { return monitor->findChild<QWidget*>(QStringLiteral("monitorSkip")); }));
        auto* toggle = monitor->findChild<QWidget*>(QStringLiteral("monitorDetailsToggle"));
        ASSERT_TRUE(toggle);
        click(toggle);
        ASSERT_TRUE(spinUntil([monitor] {
            auto* t = monitor->findChild<QWidget*>(QStringLiteral("monitorDetailsToggle"));
            return t && t->property("text").toString() == QStringLiteral("Hide technical details");
        }));
        testing_support::waitUntilStill(window.get());
        const QRect dialog(monitor->mapTo(window.get(), QPoint()), monitor->size());
        EXPECT_TRUE(window->rect().contains(dialog)) << size.height();
        auto* skip = monitor->findChild<QWidget*>(QStringLiteral("monitorSkip"));
        ASSERT_TRUE(skip->isVisible());
        const QRect button(skip->mapTo(window.get(), QPoint()), skip->size());
        EXPECT_TRUE(dialog.contains(button)) << size.height();
        auto* scroll = monitor->findChild<QScrollArea*>(QStringLiteral("monitorScroll"));
        ASSERT_TRUE(scroll);
        if (size.height() < 700) {
            // The status is taller than the room: the wheel scrolls it.
            ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
            testing_support::wheel(scroll->viewport(), 10);
            EXPECT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
        }
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("linkedin_monitor_details_%1x%2").arg(size.width()).arg(size.height()));
        click(monitor->findChild<QWidget*>(QStringLiteral("dialogClose")));
        ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("linkedinLiveWorkerMonitor")); }));
    }
}

// A search's headline marks what matched with tags; the chat's header shows
// its words, as the search card does, never the tags.
TEST_F(LinkedinLeadDialogsTest, theChatHeaderShowsAMarkedHeadlineAsWords)
{
    LinkedinLeadModel lead = busyLead();
    lead.rawUnipileData.headline = QStringLiteral("Procurement Lead · <b>hospitality</b>");
    QWidget* chat = linkedin_lead_dialogs::openChat(lead);
    ASSERT_TRUE(chat);
    auto* subtitle = chat->findChild<QLabel*>(QStringLiteral("chatLeadSubtitle"));
    ASSERT_TRUE(subtitle);
    EXPECT_EQ(subtitle->text(), QStringLiteral("Procurement Lead · hospitality"));
    waitForAnswers();
}
