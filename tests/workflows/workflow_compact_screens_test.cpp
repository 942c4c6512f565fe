// The compact workflow list, template gallery and chat screens on their
// routes at 360 × 724, driven by clicks and keys against the stand-in.

#include "workflows_fixture.h"

#include "../support/screen_support.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/overlay/overlay_host.h"
#include "core/navigator.h"
#include "pages/dev/workflow_screens_gallery.h"
#include "pages/workflow/chat/compact/chat_workflow_screens.h"
#include "pages/workflow/chat/widget/chat_composer.h"
#include "pages/workflow/workflow_list/compact/workflow_list_screen.h"
#include "pages/workflow/workflow_template/compact/workflow_template_screen.h"
#include "utils/json.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSet>
#include <QTest>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

// Opens each compact workflow screen by its route in a phone-sized window and drives it with
// clicks and keys, then checks the widgets, the controllers' state, the toasts and the route that
// follow. A test goes through open(), which hands back the page as its concrete type, and then
// polls with spinUntil, because the lists are filled by answers that arrive later. Canned
// failures, rewritten bodies and large answers have to be set on the server before the action that
// makes the request. The screens and the tests share their controllers through core::find, so a
// test can start a reload behind the screen's back.
class WorkflowCompactScreensTest : public testing_support::PhoneWindowTest<WorkflowsTest> {
protected:
    QString routeUnder() const override { return QStringLiteral("/academy"); }
    // Goes to the route and casts the navigator's current page to T. The result is null when
    // another page came up, so callers check it before use. The pause for answers and the event
    // flush let the first load reach the widgets before the test looks at them.
    template <class T> T* open(const QString& route)
    {
        core::Navigator::instance().to(route);
        auto* screen = qobject_cast<T*>(core::Navigator::instance().currentPage());
        // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in
        // a function that returns a pointer.
        EXPECT_TRUE(screen) << route.toStdString();
        testing_support::waitForAnswers();
        flushEvents();
        return screen;
    }
};

TEST_F(WorkflowCompactScreensTest, theListShowsCardsWithTheirMenuAndTheTemplateStrip)
{
    auto* screen = open<WorkflowListScreen>(QStringLiteral("/workflow-list"));
    ASSERT_TRUE(screen);
    // One page of the list is 20 rows. The cards are built after the answer, so their number is
    // polled and not read once.
    ASSERT_TRUE(spinUntil([&] { return screen->cards().size() == 20; }));
    EXPECT_TRUE(screen->templateStrip()->isVisible());
    EXPECT_EQ(screen->templateStrip()->findChildren<QWidget*>(QStringLiteral("compactTemplateCard")).size(), 3);
    saveScreenshot(window.get(), QStringLiteral("workflow_list_compact_360"));
    // The first card's menu pauses the active workflow.
    auto* c = core::find<WorkflowListController>();
    // The menu entry depends on the row's status. With any other first row the search for "Pause"
    // below might find nothing, so the seed's order is checked first.
    ASSERT_EQ(c->workflows.peek().first().status, QStringLiteral("active"));
    auto* menu = screen->cards().first()->findChild<CommonPopMenu*>(QStringLiteral("workflowMenu"));
    ASSERT_TRUE(menu);
    click(menu);
    DtMenu* popup = menu->menu();
    ASSERT_TRUE(popup);
    // The entry is found by its text, so its place in the menu may change. The -1 stays when no
    // entry matches, and the check after the loop stops the test before itemRect gets a bad index.
    int pause = -1;
    for (int i = 0; i < popup->items().size(); ++i)
        if (popup->items().at(i).text == u"Pause")
            pause = i;
    ASSERT_GE(pause, 0);
    // The popup paints its items in one list widget, so the click goes to the middle of the item's
    // rectangle and not to a widget of its own.
    click(popup->list(), popup->itemRect(pause).center());
    // The status changes only once the server has answered the pause, so the toast is read after
    // this wait and not straight after the click.
    ASSERT_TRUE(spinUntil([&] { return c->workflows.peek().first().status == u"paused"; }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow paused successfully"));

    // "View All" opens the template gallery.
    click(screen->templateStrip()->findChild<QWidget*>(QStringLiteral("viewAllTemplates")));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/workflow-template"; }));
}

TEST_F(WorkflowCompactScreensTest, theTemplateTabsShareTheSearchAndThePreviewUsesATemplate)
{
    auto* screen = open<WorkflowTemplateScreen>(QStringLiteral("/workflow-template"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cards().size(), 8);
    saveScreenshot(window.get(), QStringLiteral("workflow_templates_compact_360"));
    // Each description shows two whole lines inside its card, none cut through.
    for (QWidget* card : screen->cards()) {
        auto* description = card->findChild<AppText*>(QStringLiteral("templateDescription"));
        ASSERT_TRUE(description);
        EXPECT_LE(description->visibleLines().size(), 2);
        // heightForWidth gives the height the wrapped text needs at the width it really got. A
        // label lower than that would cut its last line, even with the count of lines within two.
        EXPECT_GE(description->height(), description->heightForWidth(description->width()))
            << card->accessibleName().toStdString();
        EXPECT_TRUE(card->rect().contains(description->geometry())) << card->accessibleName().toStdString();
    }
    auto* search = screen->findChild<QLineEdit*>();
    ASSERT_TRUE(search);
    click(search);
    QTest::keyClicks(search, QStringLiteral("crm"));
    // The word narrows eight cards to two. It is typed key by key, so the field's own change
    // handling does the filtering.
    ASSERT_TRUE(spinUntil([&] { return screen->cards().size() == 2; })) << "tags are searched here";
    screen->showTab(4);
    // The word is still in the field when the tab changes, so the two filters work together: two
    // cards match the word, and one of them is in this tab.
    ASSERT_TRUE(spinUntil([&] { return screen->cards().size() == 1; }));
    // Selecting everything and pressing Backspace empties the field in one edit, as a user would.
    // The tab stays chosen, so its two cards come back and not all eight.
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Backspace);
    ASSERT_TRUE(spinUntil([&] { return screen->cards().size() == 2; })) << "Outreach: meetings and LinkedIn";

    click(screen->cards().first());
    QWidget* sheet = nullptr;
    // The sheet is looked up from the window, not from the screen, and looked up again on each
    // turn. It may exist before it is shown, so both conditions are needed before its steps are
    // counted.
    ASSERT_TRUE(spinUntil([&] {
        sheet = window->findChild<QWidget*>(QStringLiteral("templatePreviewSheet"));
        return sheet && sheet->isVisible();
    }));
    EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("sheetStep")).size(), 5);
    saveScreenshot(window.get(), QStringLiteral("workflow_template_sheet_compact_360"));
    click(sheet->findChild<QWidget*>(QStringLiteral("sheetUseTemplate")));
    // The route changes after the server has created the workflow, so reaching it also means the
    // success toast can be read.
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/workflow-analysis-details"; }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow created successfully"));
}

// Chats that could not be loaded are not "No Chats Yet": the reason with
// Retry, and Retry loads them; a reload that fails keeps the chats shown.
TEST_F(WorkflowCompactScreensTest, aFailedChatListSaysWhyWithRetryNeverNoChats)
{
    // Nothing is expected to listen on this loopback port, so the connection itself fails rather
    // than bringing an error answer. It is set before the screen opens, because opening starts the
    // first load.
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    auto* list = open<ChatWorkflowScreen>(QStringLiteral("/workflow-chat"));
    ASSERT_TRUE(list);
    QWidget* failed = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (failed = list->findChild<QWidget*>(QStringLiteral("compactListError"))); }));
    // The error widget can be found while other requests are still open. Settling them first makes
    // the check for "noChats" one on the final state and not on a moment in between.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_TRUE(failed->isVisible());
    EXPECT_FALSE(list->findChild<QWidget*>(QStringLiteral("noChats"))) << "a failure read as no chats";
    saveScreenshot(window.get(), QStringLiteral("workflow_chats_unreachable_360"));

    // The working address has to be back before the click, since Retry sends its request at once.
    testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
    click(failed->findChild<QWidget*>(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([&] { return list->rows().size() == 5; }));
    // The error has to be gone here. Otherwise the search for the same name after the next failure
    // would find the old widget and prove nothing.
    EXPECT_FALSE(list->findChild<QWidget*>(QStringLiteral("compactListError")));

    server().failNext("/workflow-chats/", 502);
    auto* c = core::find<ChatWorkflowController>();
    // The reload is started on the controller's own lifetime and not awaited, so the screen
    // follows it as it would follow a reload from elsewhere.
    c->lifetime().start(c->getChatList());
    ASSERT_TRUE(spinUntil([&] { return list->findChild<QWidget*>(QStringLiteral("compactListError")) != nullptr; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    // The error and the five rows are on the screen together: a failed reload adds the reason and
    // takes nothing away.
    EXPECT_EQ(list->rows().size(), 5);
}

// Thousands of chats: the phone list builds the rows in view and the next
// ones as it scrolls, never all at once.
TEST_F(WorkflowCompactScreensTest, thousandsOfChatsBuildTheRowsInViewAndMoreOnScrolling)
{
    constexpr int kAnswered = 3000;
    answerManyChats(kAnswered);
    auto* list = open<ChatWorkflowScreen>(QStringLiteral("/workflow-chat"));
    ASSERT_TRUE(list);
    auto* c = core::find<ChatWorkflowController>();
    // The controller holds all 3000 chats before the screen has built a row, so both are awaited.
    // Waiting for 3000 rows would never end, as only a part is built.
    ASSERT_TRUE(spinUntil([&] { return c->chats.peek().size() == kAnswered && !list->rows().isEmpty(); }));
    flushEvents();
    const qsizetype first = list->rows().size();
    // A loose bound: what counts is that the first batch is far below 3000, not its exact size,
    // which may vary with the row height.
    EXPECT_LT(first, 200);
    QScrollArea* area = nullptr;
    // Climbs from a row through its parents to the nearest scroll area, so the test needs no name
    // for it. If there is none, the loop ends at the top with area still null.
    for (QWidget* w = list->rows().constFirst(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    // Pressed again while the rows the end brought into view are built.
    EXPECT_TRUE(spinUntil([&] {
        QTest::keyClick(area->verticalScrollBar(), Qt::Key_End);
        return list->rows().size() > first;
    }));
    saveScreenshot(window.get(), QStringLiteral("workflow_chats_thousands_360"));
}

// The phone list reloaded (a new chat came) keeps the user's place, though
// the reload's spinner stood in the rows' place meanwhile.
TEST_F(WorkflowCompactScreensTest, aReloadedChatListKeepsTheUsersPlace)
{
    constexpr int kAnswered = 3000;
    answerManyChats(kAnswered);
    auto* list = open<ChatWorkflowScreen>(QStringLiteral("/workflow-chat"));
    ASSERT_TRUE(list);
    auto* c = core::find<ChatWorkflowController>();
    ASSERT_TRUE(spinUntil([&] { return c->chats.peek().size() == kAnswered && !list->rows().isEmpty(); }));
    flushEvents();
    QScrollArea* area = nullptr;
    for (QWidget* w = list->rows().constFirst(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    const qsizetype first = list->rows().size();
    // More than twice the first batch has to be built, so the place to keep lies well beyond what
    // a fresh list shows at first. With 30 rows at the start, at least 61 are needed.
    ASSERT_TRUE(spinUntil([&] {
        QTest::keyClick(bar, Qt::Key_End);
        return list->rows().size() > first * 2;
    }));
    flushEvents();
    // One page up leaves the bottom, so the value remembered is a place inside the list and not
    // just the bar's maximum, which a reload could reach by jumping to the end.
    QTest::keyClick(bar, Qt::Key_PageUp);
    flushEvents();
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);
    // A QPointer turns null when its widget is destroyed. That tells rows built anew from the old
    // ones still standing there.
    const QPointer<QWidget> before(list->rows().constFirst());

    // One chat more makes the new answer different by its size alone, so the wait below can tell
    // 3001 from the 3000 already loaded.
    answerManyChats(kAnswered + 1);
    c->lifetime().start(c->getChatList());
    // Each condition closes a gap: the new chats are in, the loading is over, rows are there, and
    // the old first row is gone. Without the last one, the bar could be read before the rebuild
    // and match for no reason.
    ASSERT_TRUE(spinUntil([&] {
        return c->chats.peek().size() == kAnswered + 1 && !c->isLoading.peek() && !list->rows().isEmpty()
            && before.isNull();
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_EQ(bar->value(), scrolled);
    saveScreenshot(window.get(), QStringLiteral("workflow_chats_kept_place_360"));
}

TEST_F(WorkflowCompactScreensTest, aChatOpensFromTheListAndAMessageIsAnswered)
{
    auto* list = open<ChatWorkflowScreen>(QStringLiteral("/workflow-chat"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(spinUntil([&] { return list->rows().size() == 5; }));
    saveScreenshot(window.get(), QStringLiteral("workflow_chats_compact_360"));
    QWidget* built = nullptr;
    // The row is found by its accessible name, so the test does not depend on where the chat
    // stands in the list.
    for (QWidget* r : list->rows())
        if (r->accessibleName() == u"Welcome series for new leads")
            built = r;
    ASSERT_TRUE(built);
    // The seeded chat took one sitting; here its first exchange came the day
    // before, so that there are two days to mark.
    server().rewriteNext(
        "/workflow-chats/1/",
        [](const std::string& body) {
            auto v = json::parse(QByteArray::fromStdString(body));
            json::Value* messages = v && v->is_object() ? v->get_object().if_contains("messages") : nullptr;
            // A body that does not parse, or that has fewer than four messages, goes through
            // unchanged. The size is checked before indexing, and the list of chats never gets
            // changed by a half-made edit.
            if (!messages || !messages->is_array() || messages->get_array().size() < 4)
                return body;
            for (std::size_t i = 0; i < 2; ++i) {
                json::Object& m = messages->get_array()[i].get_object();
                const QDateTime at = QDateTime::fromString(
                    QString::fromStdString(std::string(m.at("created_on").as_string())), Qt::ISODate);
                // Only the first two of the messages move, each back by a whole day at the same
                // time of day, so one sent at 09:00 now reads 09:00 the day before. Writing it in
                // UTC keeps the zone marked in the text.
                m["created_on"] = at.addDays(-1).toUTC().toString(Qt::ISODate).toStdString();
            }
            return json::serialize(*v).toStdString();
        },
        10);
    click(built);
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/workflow-chat-details"; }));
    auto* chat = qobject_cast<ChatWorkflowDetailsScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(chat);
    ASSERT_TRUE(spinUntil([&] { return chat->bubbles().size() == 4; }));
    // One chip for each day the messages were sent on.
    QSet<QDate> days;
    // The days are counted in local time, since two messages on one UTC day can fall on two local
    // ones. The set keeps each day once, and messages without a time add none.
    for (const WorkflowChatMessageModel& m : core::find<ChatWorkflowController>()->selectedChat.peek()->messages)
        if (m.createdOn)
            days.insert(m.createdOn->toLocalTime().date());
    // Makes sure the rewritten answer was used. Without it, one day and one chip would also agree,
    // and the next check would pass without testing a second chip.
    EXPECT_EQ(days.size(), 2);
    EXPECT_EQ(chat->dateChips().size(), days.size()) << "one chip a day";
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_compact_360"));

    // Enter breaks the line here; the send button sends.
    click(chat->composer());
    QTest::keyClicks(chat->composer(), QStringLiteral("Follow up"));
    QTest::keyClick(chat->composer(), Qt::Key_Return);
    QTest::keyClicks(chat->composer(), QStringLiteral("after a week"));
    auto* c = core::find<ChatWorkflowController>();
    // Return put a line break in the text and sent nothing. The controller's text matches what was
    // typed, so the composer and the controller share one text.
    EXPECT_EQ(c->messageController.text(), QStringLiteral("Follow up\nafter a week"));
    click(chat->sendButton());
    // The indicator has to be seen first. A wait only for its absence could pass before the
    // sending had begun.
    ASSERT_TRUE(spinUntil([&] { return chat->typingIndicator() != nullptr; }));
    // Four bubbles were there; the user's message and the answer make six. The indicator must be
    // gone too, so that the last bubble is the answer.
    ASSERT_TRUE(spinUntil([&] { return chat->bubbles().size() == 6 && !chat->typingIndicator(); }));
    EXPECT_TRUE(chat->bubbles().last()->findChild<QWidget*>(QStringLiteral("workflowCreatedCard")));
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_answered_compact_360"));
    // Every bubble is as tall as its wrapped text at the width it got.
    for (QWidget* line : chat->bubbles()) {
        auto* text = line->findChild<QLabel*>(QStringLiteral("bubbleText"));
        ASSERT_TRUE(text);
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->text().toStdString();
        EXPECT_TRUE(line->rect().contains(text->geometry())) << text->text().toStdString();
    }
}

// The chat's back arrow answers a tap on the arrow itself, as a finger's
// tap is routed through the window.
TEST_F(WorkflowCompactScreensTest, aTapOnTheChatsBackArrowGoesBack)
{
    auto* list = open<ChatWorkflowScreen>(QStringLiteral("/workflow-chat"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(spinUntil([&] { return list->rows().size() == 5; }));
    click(list->rows().first());
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/workflow-chat-details"; }));
    auto* chat = qobject_cast<ChatWorkflowDetailsScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(chat);
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The arrow's position is measured once and clicked later, so the window must have stopped
    // moving, or the tap would land where the arrow used to be.
    testing_support::waitUntilStill(window.get());
    QWidget* back = chat->findChild<QWidget*>(QStringLiteral("chatBack"));
    ASSERT_TRUE(back && back->isVisible());
    QWidget* glyph = back->findChild<QWidget*>();
    ASSERT_TRUE(glyph);
    const QPoint at = glyph->mapTo(window.get(), glyph->rect().center());
    // childAt gives the deepest visible widget at the point. It may be the glyph or the button
    // around it, but a widget lying over them would take the tap, and the message names it.
    QWidget* hit = window->childAt(at);
    EXPECT_TRUE(hit == back || back->isAncestorOf(hit))
        << (hit ? hit->metaObject()->className() : "none") << " " << (hit ? hit->objectName().toStdString() : "");
    // The click goes to the native window and not to the button, so Qt picks the receiver by
    // position, and a covered button would not get it.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    flushEvents();
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/workflow-chat"; }));
}

TEST_F(WorkflowCompactScreensTest, theNewChatButtonKeepsToTheCornerAndOpensANewChat)
{
    auto* list = open<ChatWorkflowScreen>(QStringLiteral("/workflow-chat"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(spinUntil([&] { return list->rows().size() == 5; }));
    QWidget* add = list->newChatButton();
    // QRect::right() is left + width - 1, so 17 here means a margin of 16 pixels. In a list 360
    // wide the button's last column is 343, and columns 344 to 359 stay free; the bottom works the
    // same way. Events are flushed first so that a pending layout is done.
    const auto inTheCorner = [&] {
        flushEvents();
        const QRect r(add->mapTo(list, QPoint()), add->size());
        return add->isVisible() && r.right() == list->width() - 17 && r.bottom() == list->height() - 17;
    };
    EXPECT_TRUE(inTheCorner());
    // A shorter window, then the phone's again: the button follows the corner.
    window->resize(360, 560);
    // 600 lies between the short window's 560 and the phone's 724, so it tells which size the list
    // has taken on before the button is measured.
    ASSERT_TRUE(spinUntil([&] { return list->height() < 600; }));
    EXPECT_TRUE(inTheCorner());
    testing_support::usePhoneSize(window.get());
    ASSERT_TRUE(spinUntil([&] { return list->height() > 600; }));
    EXPECT_TRUE(inTheCorner());
    saveScreenshot(window.get(), QStringLiteral("workflow_chats_new_chat_360"));

    click(add);
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/workflow-chat-details"; }));
    // The details route alone could be an old chat. The POST shows that a chat was created on the
    // server.
    EXPECT_TRUE(server().lastRequest("/workflow-chats/", "POST").has_value());
}

TEST_F(WorkflowCompactScreensTest, eachGalleryEntryFitsThePhone)
{
    // Walks the "workflows" entries of the gallery's own table, so an entry added there is checked
    // here with no change to this test.
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("workflows"),
        workflow_screens_gallery::kGallery.entries, workflow_screens_gallery::kGallery.open);
}
