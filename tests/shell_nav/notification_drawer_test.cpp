#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "controller/auth_controller.h"
#include "controller/notification_controller.h"
#include "pages/shell/notification_drawer.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/notification_api_service.h"
#include "models/paged_read.h"
#include "utils/shown_text.h"

#include "../support/grown_rows.h"
#include "../support/pool_watch.h"
#include "shell_nav_fixture.h"

#include <QAbstractButton>

#include <functional>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <boost/json.hpp>

#include <algorithm>

using namespace testing_support;

namespace {

QList<qint64> idsOf(const QList<NotificationItem>& items)
{
    QList<qint64> out;
    for (const auto& i : items)
        out << i.id;
    return out;
}
QList<qint64> idsOf(const QList<ConnectionNotification>& items)
{
    QList<qint64> out;
    for (const auto& i : items)
        out << i.id;
    return out;
}

// The notifications answer `body` with its first notice's title and
// message both reading `text`.
std::string withFirstNoticeReading(const std::string& body, const std::string& text)
{
    boost::json::value answer = boost::json::parse(body);
    boost::json::array* rows = answer.is_array() ? &answer.as_array() : nullptr;
    if (!rows && answer.is_object())
        if (auto* results = answer.as_object().if_contains("results"); results && results->is_array())
            rows = &results->as_array();
    if (rows && !rows->empty() && rows->front().is_object()) {
        rows->front().as_object()["message"] = text;
        rows->front().as_object()["title"] = text;
    }
    return boost::json::serialize(answer);
}

// The notifications answer grown to `count` notices, its own first; `bytes`
// gets the grown body's size.
std::function<std::string(const std::string&)> manyNotices(int count, std::size_t* bytes = nullptr)
{
    return [count, bytes](const std::string& body) {
        return grownRows(body, GrownRows { .count = count, .firstId = 90000, .keepOwn = true, .bytes = bytes });
    };
}

} // namespace

class NotificationDrawerTest : public ShellNavTest {
protected:
    NotificationController* controller() { return core::find<NotificationController>(); }
    NotificationDrawerBody* body() { return window->findChild<NotificationDrawerBody*>(); }
    void openDrawer()
    {
        click(topBar()->bellButton());
        ASSERT_TRUE(body());
    }
    bool waitLoaded()
    {
        return spinUntil([this] { return controller() && !controller()->isLoading.peek(); });
    }
    QList<QWidget*> cards(const char* name)
    {
        QList<QWidget*> out;
        if (QWidget* content = body()->listContent())
            for (QWidget* w : content->findChildren<QWidget*>(QLatin1String(name)))
                if (!w->isHidden())
                    out << w;
        return out;
    }
    QWidget* card(const char* name, qint64 id)
    {
        for (QWidget* w : cards(name))
            if (w->property("notificationId").toLongLong() == id)
                return w;
        return nullptr;
    }
    // The stand-in's answer for the signed-in user, read directly.
    QList<qint64> serverUnread()
    {
        const ApiResponse r = await(ApiService().getRequest(ApiPath::getNotifications(Session::userId), true));
        QList<qint64> out;
        const auto objects = NotificationApiService::parseList(r.body);
        for (const auto& o : objects.value_or(QList<boost::json::object>()))
            out << NotificationItem::fromJson(o).id;
        return out;
    }
};

TEST_F(NotificationDrawerTest, openingLoadsTheUnreadNotificationsAndTheNewConnections)
{
    openShell(kMasterAdmin);
    // Held long enough that a loaded machine still sees the spinner first.
    server().delayNext("/notification/", 2000);
    openDrawer();
    // First opening: the spinner until the answers arrive.
    ASSERT_TRUE(body()->listContent());
    EXPECT_EQ(body()->listContent()->objectName(), QStringLiteral("notificationsState"));
    EXPECT_TRUE(body()->listContent()->findChild<QWidget*>(QStringLiteral("notificationsSpinner")));
    ASSERT_TRUE(waitLoaded());

    // Newest first; the read one (5) is not among them.
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 1, 2, 3, 4 }));
    EXPECT_EQ(idsOf(controller()->connections.peek()), (QList<qint64> { 6, 7 }));
    EXPECT_EQ(cards("systemNotificationCard").size(), 4);
    EXPECT_EQ(cards("connectionCard").size(), 2);
    ASSERT_TRUE(body()->listContent()->findChild<QLabel*>(QStringLiteral("newConnectionsHeading")));
    auto* subjectTitle = card("systemNotificationCard", 4)->findChild<QLabel*>(QStringLiteral("notificationTitle"));
    EXPECT_EQ(subjectTitle->text(), QStringLiteral("Campaign finished")); // a blank title takes the subject
    auto* when = card("systemNotificationCard", 1)->findChild<QLabel*>(QStringLiteral("notificationTime"));
    EXPECT_EQ(when->text(), QStringLiteral("14 minutes ago"));
    auto* name = card("connectionCard", 7)->findChild<QLabel*>(QStringLiteral("connectionName"));
    EXPECT_EQ(name->text(), QString::fromUtf8("Tomás Herrera"));
    EXPECT_TRUE(body()->clearAllButton()->isEnabled());

    // The request carried the signed-in user's id, twice.
    const auto seen = server().lastRequest("/notification/");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->query, "is_read=false&user=1&created_by=1");
    ASSERT_TRUE(waitUntilStill(window.get()));
    saveScreenshot(window.get(), QStringLiteral("shell_nav_notification_drawer"));

    // A click outside the panel closes it.
    clickBarrier();
    EXPECT_TRUE(spinUntil([this] { return !body(); }));
}

// A notice of megabytes shows what its lines can hold: the card is laid out
// from a bounded part of it, not shaped whole on every measure.
TEST_F(NotificationDrawerTest, aNoticeOfMegabytesIsLaidOutFromWhatItShows)
{
    openShell(kMasterAdmin);
    std::string words;
    while (words.size() < 2 * 1024 * 1024)
        words += "outreach sequences keep prospects warm ";
    server().rewriteNext(
        "/notification/", [words](const std::string& body) { return withFirstNoticeReading(body, words); });
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    const QList<QWidget*> shown = cards("systemNotificationCard");
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_TRUE(waitUntilStill(window.get()));
    // 10,000 characters at most, some 50 to a line: a few thousand pixels,
    // where the whole notice would take some 40,000 lines.
    int tallest = 0;
    for (QWidget* c : shown)
        tallest = std::max(tallest, c->height());
    EXPECT_LT(tallest, 10000);
    EXPECT_GT(tallest, 1000);
    // The title of megabytes: its one line holds a line's worth, cut with "…".
    QLabel* title = nullptr;
    for (QWidget* c : shown)
        if (auto* t = c->findChild<QLabel*>(QStringLiteral("notificationTitle"));
            t && t->text().startsWith(QStringLiteral("outreach sequences")))
            title = t;
    ASSERT_TRUE(title);
    EXPECT_LE(title->text().size(), shown_text::budget(1) + 1);
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026)));
    EXPECT_LE(title->width(), body()->width());
}

// A title and a message of 2 MB, words longer than a line: each card fits
// the drawer's width, its buttons inside it, whatever its text.
TEST_F(NotificationDrawerTest, cardsWithTextsOfMegabytesFitTheDrawerWithTheirButtons)
{
    openShell(kMasterAdmin);
    // As a hostile answer has them: the first three texts of each answer
    // 2 MB of words longer than a line.
    const auto lengthen = [](const std::string& body) {
        boost::json::value answer = boost::json::parse(body);
        std::string words;
        while (words.size() < 2 * 1024 * 1024)
            words += std::string(63, 'x') + ' ';
        int left = 3;
        std::function<void(boost::json::value&)> walk = [&](boost::json::value& v) {
            if (v.is_string() && left > 0) {
                --left;
                v = words;
            } else if (v.is_array()) {
                for (auto& e : v.as_array())
                    walk(e);
            } else if (v.is_object()) {
                for (auto& member : v.as_object())
                    walk(member.value());
            }
        };
        walk(answer);
        return boost::json::serialize(answer);
    };
    server().rewriteNext("/notification/", lengthen);
    server().rewriteNext("/ai-sdr/notifications/", lengthen);
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    const QList<QWidget*> shown = cards("systemNotificationCard");
    ASSERT_EQ(shown.size(), 4);
    ASSERT_EQ(cards("connectionCard").size(), 2);
    ASSERT_TRUE(waitUntilStill(window.get()));
    const QRect drawer(body()->mapTo(window.get(), QPoint()), body()->size());
    for (QWidget* c : shown) {
        const QRect card(c->mapTo(window.get(), QPoint()), c->size());
        // Sideways: a card under a long one lies below the drawer's fold.
        EXPECT_TRUE(card.left() >= drawer.left() && card.right() <= drawer.right())
            << "card " << c->property("notificationId").toLongLong() << " at " << card.x() << "+" << card.width()
            << " in " << drawer.x() << "+" << drawer.width();
        auto* mark = c->findChild<QWidget*>(QStringLiteral("markAsReadAction"));
        ASSERT_TRUE(mark);
        const QRect button(mark->mapTo(window.get(), QPoint()), mark->size());
        EXPECT_TRUE(mark->isVisible());
        EXPECT_TRUE(card.contains(button)) << "mark-read of " << c->property("notificationId").toLongLong();
        EXPECT_TRUE(button.left() >= drawer.left() && button.right() <= drawer.right());
    }
    // The message lies within the drawer too (its long words break at its edge).
    auto* message = shown.front()->findChild<QWidget*>(QStringLiteral("notificationMessage"));
    ASSERT_TRUE(message);
    EXPECT_LE(message->mapTo(window.get(), QPoint(message->width(), 0)).x(), drawer.right() + 1);
    for (QWidget* c : cards("connectionCard")) {
        const QRect card(c->mapTo(window.get(), QPoint()), c->size());
        EXPECT_TRUE(card.left() >= drawer.left() && card.right() <= drawer.right())
            << "connection " << c->property("notificationId").toLongLong() << " at " << card.x() << "+" << card.width();
    }
    saveScreenshot(window.get(), QStringLiteral("shell_nav_notification_drawer_huge_texts"));

    // A click on the long notice's mark-read button takes it off the list.
    click(shown.front()->findChild<QWidget*>(QStringLiteral("markAsReadAction")));
    EXPECT_TRUE(spinUntil([this] { return cards("systemNotificationCard").size() == 3; }));
}

// A long notice's text runs to its card's inner margin and no further: the
// card keeps as much room inside its right edge as inside its left one, for
// the title row's buttons and for every line of the message.
TEST_F(NotificationDrawerTest, aLongNoticeKeepsTheCardsInnerMarginOnTheRightAsOnTheLeft)
{
    openShell(kMasterAdmin);
    // Words and one word longer than a line: the lines fill the card's width.
    std::string words;
    while (words.size() < 4000)
        words += "outreach sequences keep prospects warm " + std::string(80, 'w') + ' ';
    server().rewriteNext(
        "/notification/", [words](const std::string& body) { return withFirstNoticeReading(body, words); });
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitUntilStill(window.get()));
    QWidget* longCard = nullptr;
    for (QWidget* c : cards("systemNotificationCard"))
        if (auto* t = c->findChild<QLabel*>(QStringLiteral("notificationTitle"));
            t && t->text().startsWith(QStringLiteral("outreach sequences")))
            longCard = c;
    ASSERT_TRUE(longCard);
    auto* message = longCard->findChild<QWidget*>(QStringLiteral("notificationMessage"));
    auto* title = longCard->findChild<QWidget*>(QStringLiteral("notificationTitle"));
    auto* dismiss = longCard->findChild<QWidget*>(QStringLiteral("dismissAction"));
    ASSERT_TRUE(message && title && dismiss);
    const QMargins inner = longCard->layout()->contentsMargins();
    EXPECT_EQ(inner.right(), inner.left());
    // The message's lines: from the left margin to the right one.
    const QRect text = message->geometry();
    EXPECT_EQ(text.left(), inner.left());
    EXPECT_EQ(longCard->width() - 1 - text.right(), inner.left())
        << "message at " << text.x() << "+" << text.width() << " in a card " << longCard->width() << " wide";
    // The title row: the title from the left margin, the last button at the right one.
    EXPECT_EQ(title->geometry().left(), inner.left());
    EXPECT_EQ(longCard->width() - 1 - dismiss->geometry().right(), inner.left());
    saveScreenshot(window.get(), QStringLiteral("shell_nav_notification_long_notice"));
}

// A long answer is read on the reading pool: the window's thread keeps
// turning while thousands of notices are parsed.
TEST_F(NotificationDrawerTest, aLongAnswerIsReadOffTheWindowsThread)
{
    openShell(kMasterAdmin);
    ASSERT_TRUE(waitForAnswers());
    std::size_t bytes = 0;
    server().rewriteNext("/notification/", manyNotices(6000, &bytes));
    PoolWatch watch;
    const NotificationFetch<NotificationItem> fetched
        = awaitWatchingPool(NotificationApiService().fetchNotifications(Session::userId), &watch);
    ASSERT_GE(bytes, std::size_t(paged::kOffThreadBytes)) << "the grown answer is smaller than this test thinks";
    EXPECT_FALSE(fetched.failed()) << fetched.error.toStdString();
    EXPECT_EQ(fetched.items.size(), 6000);
    EXPECT_TRUE(watch.pooled);
}

// Thousands of notices: the drawer builds the cards in view and the next
// ones as it scrolls, never all at once.
TEST_F(NotificationDrawerTest, thousandsOfNoticesBuildTheCardsInViewAndMoreOnScrolling)
{
    openShell(kMasterAdmin);
    constexpr int kNotices = 3000;
    server().rewriteNext("/notification/", manyNotices(kNotices));
    openDrawer();
    ASSERT_TRUE(spinUntil([this] { return controller()->notifications.peek().size() == kNotices; }));
    ASSERT_TRUE(waitLoaded());
    flushEvents();
    const qsizetype first = cards("systemNotificationCard").size();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 200);
    auto* area = body()->findChild<QScrollArea*>(QStringLiteral("notificationsList"));
    ASSERT_TRUE(area);
    // Pressed again while the cards the end brought into view are built.
    EXPECT_TRUE(spinUntil([&] {
        QTest::keyClick(area->verticalScrollBar(), Qt::Key_End);
        return cards("systemNotificationCard").size() > first;
    }));
    // The connection notices follow the last notification, once it is reached.
    EXPECT_TRUE(cards("connectionCard").isEmpty());
    saveScreenshot(window.get(), QStringLiteral("notifications_thousands"));
}

TEST_F(NotificationDrawerTest, everyOpeningReloadsButTwoQuickOpeningsLoadOnce)
{
    openShell(kMasterAdmin);
    // Long enough that the second opening comes while the first load is
    // still out, however busy the machine.
    server().delayNext("/notification/", 2000);
    openDrawer();
    QCoro::connect(showNotificationsDrawer(), window.get(), [] {});
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server().callCount("/notification/"), 1);
    EXPECT_EQ(server().callCount("/ai-sdr/notifications/"), 1);
    overlay->closeAll();
    flushEvents();
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server().callCount("/notification/"), 2);
    // The entries of the last opening are shown while the reload runs.
    EXPECT_EQ(cards("systemNotificationCard").size(), 4);
}

TEST_F(NotificationDrawerTest, markOneReadAndDismissANewConnection)
{
    openShell(kMasterAdmin);
    openDrawer();
    ASSERT_TRUE(waitLoaded());

    click(card("systemNotificationCard", 2)->findChild<QWidget*>(QStringLiteral("markAsReadAction")));
    // Gone at once, before the server answered.
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 1, 3, 4 }));
    flushEvents();
    EXPECT_FALSE(card("systemNotificationCard", 2));
    EXPECT_TRUE(spinUntil([] { return server().callCount("/notification/2/") == 1; }));

    // "Dismiss" marks read just the same.
    click(card("systemNotificationCard", 3)->findChild<QWidget*>(QStringLiteral("dismissAction")));
    EXPECT_TRUE(spinUntil([] { return server().callCount("/notification/3/") == 1; }));
    const auto patch = server().lastRequest("/notification/3/");
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->method, "PATCH");
    EXPECT_EQ(patch->body, R"({"is_read":true})");

    click(card("connectionCard", 6));
    EXPECT_EQ(idsOf(controller()->connections.peek()), (QList<qint64> { 7 }));
    EXPECT_TRUE(spinUntil([] { return server().callCount("/notification/6/") == 1; }));

    // The three marks are stored once the stand-in has answered them.
    EXPECT_TRUE(spinUntil([&] { return serverUnread() == QList<qint64> { 1, 4 }; }));
    EXPECT_EQ(serverUnread(), (QList<qint64> { 1, 4 }));
    await(controller()->fetchAll());
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 1, 4 }));
    EXPECT_EQ(idsOf(controller()->connections.peek()), (QList<qint64> { 7 }));
}

TEST_F(NotificationDrawerTest, escapeStillClosesTheDrawerAfterAnEntryIsMarkedRead)
{
    openShell(kMasterAdmin);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(spinUntil([this] {
        auto* panel = window->findChild<DtSlideInPanel*>();
        return panel && panel->progress() >= 1.0;
    }));
    click(card("systemNotificationCard", 2)->findChild<QWidget*>(QStringLiteral("markAsReadAction")));
    flushEvents();
    ASSERT_FALSE(card("systemNotificationCard", 2));
    // The keyboard stays in the drawer while its list is rebuilt.
    ASSERT_TRUE(spinUntil([this] {
        QWidget* focus = QApplication::focusWidget();
        auto* panel = window->findChild<DtSlideInPanel*>();
        return focus && panel && (focus == panel || panel->isAncestorOf(focus));
    }));
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(spinUntil([this] { return overlay->layers().isEmpty(); }));
}

TEST_F(NotificationDrawerTest, clearAllClearsTheSystemNotificationsOnly)
{
    openShell(kMasterAdmin);
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    click(body()->clearAllButton());
    EXPECT_TRUE(controller()->notifications.peek().isEmpty());
    EXPECT_FALSE(body()->clearAllButton()->isEnabled());
    EXPECT_TRUE(spinUntil([this] { return !controller()->isClearing.peek(); }));
    EXPECT_EQ(server().callCount("/notification/mark-all-clear/"), 1);
    EXPECT_EQ(server().lastRequest("/notification/mark-all-clear/")->body, "{}");
    EXPECT_EQ(idsOf(controller()->connections.peek()), (QList<qint64> { 6, 7 }));
    flushEvents();
    // Only connection notices left: the list starts with their heading, and CLEAR ALL is off.
    EXPECT_TRUE(cards("systemNotificationCard").isEmpty());
    EXPECT_EQ(cards("connectionCard").size(), 2);
    EXPECT_FALSE(body()->clearAllButton()->isEnabled());
    EXPECT_TRUE(serverUnread().isEmpty());
}

TEST_F(NotificationDrawerTest, aFailedClearRestoresTheEntriesInTheirOrderWithAToast)
{
    openShell(kMasterAdmin);
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    ToastCapture toasts;
    server().failNext("/notification/mark-all-clear/", 400);
    // Pressed without letting the answer in: the entries leave at once.
    QWidget* clearAll = body()->clearAllButton();
    ASSERT_TRUE(clearAll && clearAll->isVisible());
    QTest::mouseClick(clearAll, Qt::LeftButton, {}, clearAll->rect().center());
    EXPECT_TRUE(controller()->notifications.peek().isEmpty());
    EXPECT_TRUE(spinUntil([this] { return !controller()->isClearing.peek(); }));
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 1, 2, 3, 4 }));
    flushEvents();
    EXPECT_EQ(cards("systemNotificationCard").size(), 4);
    EXPECT_TRUE(body()->clearAllButton()->isEnabled());
    EXPECT_EQ(
        toasts.failures(), QStringList { QStringLiteral("Could not clear the notifications. Please try again.") });
    EXPECT_EQ(serverUnread(), (QList<qint64> { 1, 2, 3, 4 }));

    // With no server at all, the same.
    env::loadText(QStringLiteral("BASE_URL=http://127.0.0.1:9"));
    env::captureServerAddresses();
    click(body()->clearAllButton());
    EXPECT_TRUE(spinUntil([this] { return !controller()->isClearing.peek(); }));
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 1, 2, 3, 4 }));
}

TEST_F(NotificationDrawerTest, aRejectedMarkPutsTheEntryBackAtTheEnd)
{
    openShell(kMasterAdmin);
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    ToastCapture toasts;
    server().failNext("/notification/1/", 500);
    // Pressed without letting the answer in: the entry leaves at once.
    QWidget* mark = card("systemNotificationCard", 1)->findChild<QWidget*>(QStringLiteral("markAsReadAction"));
    ASSERT_TRUE(mark && mark->isVisible());
    QTest::mouseClick(mark, Qt::LeftButton, {}, mark->rect().center());
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 2, 3, 4 }));
    EXPECT_TRUE(spinUntil([this] { return controller()->notifications.peek().size() == 4; }));
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 2, 3, 4, 1 }));
    EXPECT_EQ(toasts.failures().size(), 1);

    server().failNext("/notification/7/", 500);
    await(controller()->dismissConnection(7));
    EXPECT_EQ(idsOf(controller()->connections.peek()), (QList<qint64> { 6, 7 }));
}

TEST_F(NotificationDrawerTest, aLoadThatLandsAfterAMarkDoesNotBringTheEntryBack)
{
    openShell(kMasterAdmin);
    NotificationController* c = NotificationController::ensure();
    await(c->fetchAll());
    // Held long enough that the mark is answered first, even on a busy machine.
    server().delayNext("/notification/", 2000);
    QCoro::connect(c->fetchAll(), c, [] {});
    await(c->markAsRead(1)); // answered while the load is still on its way
    ASSERT_TRUE(c->isLoading.peek());
    ASSERT_TRUE(waitLoaded());
    EXPECT_FALSE(idsOf(c->notifications.peek()).contains(1));
}

TEST_F(NotificationDrawerTest, aFailedFirstLoadShowsTheFailureAndItsText)
{
    openShell(kMasterAdmin);
    server().malformNext("/notification/");
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    EXPECT_FALSE(controller()->error.peek().isEmpty());
    ASSERT_EQ(body()->listContent()->objectName(), QStringLiteral("notificationsEmpty"));
    auto* text = body()->listContent()->findChild<QLabel*>(QStringLiteral("notificationsStateText"));
    EXPECT_EQ(text->text(), QStringLiteral("Failed to load notifications"));
    EXPECT_TRUE(body()->listContent()->findChild<QWidget*>(QStringLiteral("notificationsError")));
    saveScreenshot(window.get(), QStringLiteral("shell_nav_notification_drawer_failed"));
}

// Any status but 200 is a failed load, never "You're all caught up.": the
// drawer says so with a Retry, and keeps the entries it showed.
TEST_F(NotificationDrawerTest, aLoadAnsweredWithAnyStatusButOkIsAFailureWithRetry)
{
    openShell(kMasterAdmin);
    struct Case {
        const char* path;
        int status;
        int count; // 2 for a 401: it stands after a good renewal
    };
    const Case cases[] = {
        { "/notification/", 502, 1 },
        { "/notification/", 500, 1 },
        { "/notification/", 204, 1 },
        { "/notification/", 401, 2 },
        { "/ai-sdr/notifications/", 500, 1 },
        { "/ai-sdr/notifications/", 204, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.status));
        server().failNext(c.path, c.status, c.count);
        openDrawer();
        ASSERT_TRUE(waitLoaded());
        EXPECT_FALSE(controller()->error.peek().isEmpty());
        ASSERT_EQ(body()->listContent()->objectName(), QStringLiteral("notificationsEmpty"));
        auto* text = body()->listContent()->findChild<QLabel*>(QStringLiteral("notificationsStateText"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), QStringLiteral("Failed to load notifications"));
        auto* retry = body()->listContent()->findChild<QAbstractButton*>(QStringLiteral("notificationsRetry"));
        ASSERT_TRUE(retry && retry->isVisible());
        if (c.status == 502) {
            ASSERT_TRUE(waitUntilStill(window.get()));
            saveScreenshot(window.get(), QStringLiteral("shell_nav_notification_drawer_502"));
        }
        click(retry);
        ASSERT_TRUE(spinUntil([this] { return cards("systemNotificationCard").size() == 4; }));
        EXPECT_TRUE(controller()->error.peek().isEmpty());

        // A reload that fails keeps the entries under the failure and its Retry.
        clickBarrier();
        ASSERT_TRUE(spinUntil([this] { return !body(); }));
        server().failNext(c.path, c.status, c.count);
        openDrawer();
        ASSERT_TRUE(waitLoaded());
        ASSERT_TRUE(spinUntil([this] { return !controller()->error.peek().isEmpty(); }));
        EXPECT_EQ(cards("systemNotificationCard").size(), 4);
        auto* kept = body()->listContent()->findChild<QAbstractButton*>(QStringLiteral("notificationsRetry"));
        ASSERT_TRUE(kept && kept->isVisible());
        if (c.status == 502) {
            ASSERT_TRUE(waitUntilStill(window.get()));
            saveScreenshot(window.get(), QStringLiteral("shell_nav_notification_drawer_502_kept"));
        }
        click(kept);
        ASSERT_TRUE(spinUntil([this] {
            return controller()->error.peek().isEmpty() && !controller()->isLoading.peek()
                && !body()->listContent()->findChild<QAbstractButton*>(QStringLiteral("notificationsRetry"));
        }));
        clickBarrier();
        ASSERT_TRUE(spinUntil([this] { return !body(); }));
        // The next case starts from an empty drawer again.
        controller()->notifications.clear();
        controller()->connections.clear();
    }
}

// Notices whose title or time is of another kind are left out and counted
// over the others; when none is left, the count stands in for "caught up".
TEST_F(NotificationDrawerTest, unreadableNoticesAreLeftOutAndCounted)
{
    openShell(kMasterAdmin);
    const auto spoil = [](std::vector<std::pair<int, const char*>> fields) {
        return [fields](const std::string& body) {
            boost::json::value answer = boost::json::parse(body);
            boost::json::array& rows = answer.is_array() ? answer.as_array() : answer.at("results").as_array();
            for (const auto& [row, key] : fields)
                if (std::size_t(row) < rows.size())
                    rows[std::size_t(row)].as_object()[key] = 12345;
            return boost::json::serialize(answer);
        };
    };
    server().rewriteNext("/notification/", spoil({ { 0, "title" }, { 1, "created_at" }, { 2, "message" } }));
    server().rewriteNext("/ai-sdr/notifications/", spoil({ { 0, "created_at" } }));
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    // 1 and 2 without a readable title or time, 6 without a time: left out.
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 3, 4 }));
    EXPECT_EQ(idsOf(controller()->connections.peek()), (QList<qint64> { 7 }));
    auto* count = body()->listContent()->findChild<QLabel*>(QStringLiteral("notificationsUnreadable"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), QStringLiteral("3 records could not be read"));
    // A message of another kind is none: the card shows no "12345".
    auto* message = card("systemNotificationCard", 3)->findChild<QWidget*>(QStringLiteral("notificationMessage"));
    EXPECT_FALSE(message && message->isVisible());
    ASSERT_TRUE(waitUntilStill(window.get()));
    saveScreenshot(window.get(), QStringLiteral("shell_nav_notification_drawer_unreadable"));

    // Every notice unreadable: the count, not "You're all caught up."
    clickBarrier();
    ASSERT_TRUE(spinUntil([this] { return !body(); }));
    server().rewriteNext(
        "/notification/", spoil({ { 0, "title" }, { 1, "title" }, { 2, "title" }, { 3, "title" }, { 3, "subject" } }));
    server().rewriteNext("/ai-sdr/notifications/", spoil({ { 0, "created_at" }, { 1, "created_at" } }));
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(
        spinUntil([this] { return body()->listContent()->objectName() == QStringLiteral("notificationsEmpty"); }));
    auto* text = body()->listContent()->findChild<QLabel*>(QStringLiteral("notificationsStateText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("6 records could not be read"));
}

TEST_F(NotificationDrawerTest, nothingUnreadShowsAllCaughtUp)
{
    openShell(kAdmin);
    openDrawer();
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(idsOf(controller()->notifications.peek()), (QList<qint64> { 8 }));
    await(controller()->clearAll());
    flushEvents();
    auto* text = body()->listContent()->findChild<QLabel*>(QStringLiteral("notificationsStateText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("You're all caught up."));
    EXPECT_FALSE(body()->listContent()->findChild<QWidget*>(QStringLiteral("notificationsError")));
}

TEST_F(NotificationDrawerTest, theStandInScopesNotificationsToTheBearer)
{
    openShell(kMasterAdmin);
    ApiService api;
    // Another user's list is refused; the client then shows nothing.
    EXPECT_EQ(await(api.getRequest(ApiPath::getNotifications(2), true)).statusCode, 403);
    // Another user's notification is not found, and stays unread.
    boost::json::object body;
    body["is_read"] = true;
    EXPECT_EQ(await(api.patchRequest(body, ApiPath::markNotificationRead(8))).statusCode, 404);
    EXPECT_FALSE(await(NotificationApiService().markAsRead(8)));
    // Not a server id: nothing is sent.
    EXPECT_FALSE(await(NotificationApiService().markAsRead(0)));
    EXPECT_EQ(server().callCount("/notification/0/"), 0);
    // A malformed mark is refused.
    boost::json::object bad;
    bad["is_read"] = "yes";
    EXPECT_EQ(await(api.patchRequest(bad, ApiPath::markNotificationRead(1))).statusCode, 400);
    // Clearing touches only the bearer's notifications.
    EXPECT_TRUE(await(NotificationApiService().clearAll()));
    const QString adminToken = QString::fromStdString(server().issueAccessToken(2, 900));
    SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), adminToken);
    const auto adminList = await(NotificationApiService().fetchNotifications(2));
    ASSERT_FALSE(adminList.failed());
    ASSERT_EQ(adminList.items.size(), 1);
    EXPECT_EQ(adminList.items[0].id, 8);
}

TEST_F(NotificationDrawerTest, withoutAKnownUserTheLoadAsksForUserZero)
{
    openShell(kMasterAdmin);
    Session::userId = 0;
    KeyValueBox::remove(QString::fromLatin1(boxkeys::userIdKey)); // the profile load keeps it there too
    SharedPref::saveInt(QString::fromLatin1(prefkeys::userIdKey), 0);
    EXPECT_EQ(NotificationController::resolveUserId(), 0);
    NotificationController* c = NotificationController::ensure();
    await(c->fetchAll());
    EXPECT_EQ(server().lastRequest("/notification/")->query, "is_read=false&user=0&created_by=0");
    EXPECT_TRUE(c->notifications.peek().isEmpty());
    EXPECT_FALSE(c->error.peek().isEmpty()); // a refusal is a failed load, not an empty list

    // The box's id is taken next, then the preferences'.
    KeyValueBox::write(QString::fromLatin1(boxkeys::userIdKey), 3);
    EXPECT_EQ(NotificationController::resolveUserId(), 3);
    EXPECT_EQ(Session::userId, 3);
    Session::userId = 0;
    KeyValueBox::remove(QString::fromLatin1(boxkeys::userIdKey));
    SharedPref::saveInt(QString::fromLatin1(prefkeys::userIdKey), 4);
    EXPECT_EQ(NotificationController::resolveUserId(), 4);
}

TEST_F(NotificationDrawerTest, theListsEndWithTheSession)
{
    openShell(kMasterAdmin);
    NotificationController* c = NotificationController::ensure();
    await(c->fetchAll());
    ASSERT_FALSE(c->notifications.peek().isEmpty());
    // A load on its way when the session ends is dropped.
    server().delayNext("/notification/", 300);
    auto ended = std::make_shared<bool>(false);
    QCoro::connect(c->fetchAll(), c, [ended] { *ended = true; });
    Q_EMIT core::find<AuthController>()->sessionEnded();
    EXPECT_TRUE(c->notifications.peek().isEmpty());
    EXPECT_TRUE(c->connections.peek().isEmpty());
    ASSERT_TRUE(spinUntil([ended] { return *ended; })); // its answer has come
    EXPECT_TRUE(c->notifications.peek().isEmpty());
    EXPECT_FALSE(c->isLoading.peek());
}
