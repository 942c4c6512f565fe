/*
 * Checks the toast cards inside an overlay host and the web view page with its route. Toasts are
 * shown through static calls that take no host, so the fixture keeps an OverlayHost in a shown
 * window for them to appear in. The tests then look up cards, titles and close buttons by object
 * name in the host's toast layer. The web view tests follow a title from the caller through the
 * route's query to the heading, and check that a refused address is reported as a failure toast.
 */
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "core/navigator.h"
#include "pages/shared/webview_screen.h"
#include "routes/app_pages.h"

#include "../support/test_support.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_support;

class ToastsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAppState();
        root.resize(1280, 800);
        // The window owns the host and deletes it with the fixture, unless a test deletes it
        // sooner.
        host = new OverlayHost(&root);
        root.show();
    }
    void TearDown() override { resetAppState(); }
    QWidget root;
    OverlayHost* host = nullptr;
};

TEST_F(ToastsTest, cardsStackOldestOnTopAndEachLeavesOnItsOwn)
{
    // Only this card can run out during the test: the other two last 30 seconds.
    DesktopToasts::show(QStringLiteral("first"), ToastType::success, std::chrono::milliseconds(300));
    DesktopToasts::show(QStringLiteral("second"), ToastType::failed, std::chrono::seconds(30));
    DesktopToasts::show(QStringLiteral("third"), ToastType::warning, std::chrono::seconds(30));
    EXPECT_EQ(DesktopToasts::visibleMessages(),
        (QStringList { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") }));
    // The titles come from the toast's type, not its message: success, failed and warning give
    // Success, Error and Notice.
    const auto titles = host->toastLayer()->findChildren<QLabel*>(QStringLiteral("toastTitle"));
    QStringList titleTexts;
    for (auto* t : titles)
        titleTexts << t->text();
    EXPECT_EQ(
        titleTexts, (QStringList { QStringLiteral("Success"), QStringLiteral("Error"), QStringLiteral("Notice") }));

    // The first leaves after its own time; the others keep their places.
    ASSERT_TRUE(spinUntil([] { return DesktopToasts::visibleMessages().size() == 2; }));
    EXPECT_EQ(DesktopToasts::visibleMessages(), (QStringList { QStringLiteral("second"), QStringLiteral("third") }));

    // The close control removes only its own card.
    auto closes = host->toastLayer()->findChildren<QToolButton*>(QStringLiteral("toastClose"));
    ASSERT_EQ(closes.size(), 2);
    // The last button belongs to "third", so "second" must be the one left.
    QTest::mouseClick(closes.last(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([] { return DesktopToasts::visibleMessages().size() == 1; }));
    EXPECT_EQ(DesktopToasts::visibleMessages(), QStringList { QStringLiteral("second") });
}

TEST_F(ToastsTest, widthFollowsTheMessageBetween280And360)
{
    DesktopToasts::show(QStringLiteral("Saved"), ToastType::success);
    // Far too long for one line at the maximum width: the card stops at 360 and grows in height
    // instead.
    DesktopToasts::show(QString(200, u'x') + QStringLiteral(" wraps inside the card"), ToastType::failed);
    const auto cards = host->toastLayer()->findChildren<QWidget*>(QStringLiteral("toastCard"));
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->width(), 280);
    EXPECT_EQ(cards[1]->width(), 360);
    EXPECT_GT(cards[1]->height(), cards[0]->height());
}

TEST_F(ToastsTest, onAPhoneAnErrorWrapsInsideTheWindowWithRoomAtBothSides)
{
    root.resize(360, 724);
    // Lets the host take on the window's new size before the card is laid out.
    flushEvents();
    const QString message = QStringLiteral("Could not reach the server. Check your connection and try again.");
    DesktopToasts::show(message, ToastType::failed, std::chrono::seconds(30));
    const auto cards = host->toastLayer()->findChildren<QWidget*>(QStringLiteral("toastCard"));
    ASSERT_EQ(cards.size(), 1);
    // The card may carry a graphics effect while it appears; its place is measured once that is
    // gone or switched off.
    ASSERT_TRUE(spinUntil([&] { return !cards[0]->graphicsEffect() || !cards[0]->graphicsEffect()->isEnabled(); }));
    const QRect shown(cards[0]->mapTo(&root, QPoint()), cards[0]->size());
    EXPECT_TRUE(root.rect().contains(shown)) << shown.x() << "," << shown.width();
    EXPECT_GE(shown.left(), 16);
    // In a window 360 wide the card may cover columns 16 to 344, which is 329 at most, so it has
    // to be narrower than the 360 it may reach on a desktop.
    EXPECT_LE(shown.right(), root.width() - 16);
    auto* text = cards[0]->findChild<QLabel*>(QStringLiteral("toastMessage"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), message);
    // The label is at least as high as its wrapped text needs, so no line is cut off.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    saveScreenshot(&root, QStringLiteral("toast_error_360x724"));
}

TEST_F(ToastsTest, withoutAnOverlayHostNothingIsShownAndNothingFails)
{
    // Deleting a child also takes it out of its parent, so the window will not delete it again.
    delete host;
    host = nullptr;
    DesktopToasts::show(QStringLiteral("nowhere"), ToastType::success);
    EXPECT_TRUE(DesktopToasts::visibleMessages().isEmpty());
}

TEST_F(ToastsTest, webViewShowsItsTitleAndRefusesAnInsecureAddress)
{
    // Has to exist before the page, because the failure is raised while the page is being created.
    ToastCapture toasts;
    // The page has no parent, so the test owns it.
    std::unique_ptr<QWidget> page(
        createWebViewScreen(QStringLiteral("file:///etc/passwd"), QStringLiteral("Terms of Use")));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("webViewTitle"))->text(), QStringLiteral("Terms of Use"));
    EXPECT_EQ(toasts.failures().size(), 1);
    // value(0) yields an empty string for an empty list, so a missing toast fails the check
    // without an out-of-range access.
    EXPECT_TRUE(toasts.failures().value(0).startsWith(QStringLiteral("Failed to load the page: ")));
}

TEST_F(ToastsTest, webViewRouteDecodesItsTitleFromTheQuery)
{
    auto& nav = core::Navigator::instance();
    nav.setRoutes(AppPages::routes());
    // The title is encoded twice: %2520 decodes to %20, and that to a space.
    nav.to(QStringLiteral("/web-view?title=Privacy%2520Policy&url=http%3A%2F%2Fexample.test"));
    EXPECT_EQ(nav.currentPage()->findChild<QLabel*>(QStringLiteral("webViewTitle"))->text(),
        QStringLiteral("Privacy Policy"));
    nav.clear();
}

TEST_F(ToastsTest, aWebViewTitleIsShownAsTheCallerGaveIt)
{
    auto& nav = core::Navigator::instance();
    nav.setRoutes(AppPages::routes());
    // Each title breaks under a different mistake. "50%25 off" decoded once too often becomes "50%
    // off"; a raw "&" would end the parameter; "+" could turn into a space; the tags could be
    // taken for markup.
    for (const QString& title : { QStringLiteral("50%25 off"), QStringLiteral("Privacy Policy"),
             QStringLiteral("100% & more?"), QStringLiteral("<b>Terms</b> + more") }) {
        SCOPED_TRACE(title.toStdString());
        // The address has its own "?", "&" and "=", which must not be mistaken for parts of the
        // route's query.
        nav.to(webViewRoute(title, QStringLiteral("http://example.test/a?b=c&d=e")));
        auto* heading = nav.currentPage()->findChild<QLabel*>(QStringLiteral("webViewTitle"));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), title);
        // text() returns the tags whether or not they are rendered, so only the format shows that
        // "<b>" appears as typed.
        EXPECT_EQ(heading->textFormat(), Qt::PlainText);
        nav.clear();
    }
}
