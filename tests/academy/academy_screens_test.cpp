// The academy and Meta Ads screens driven by clicks and keys against the
// stand-in: the desktop academy (a video chosen in the list plays in the
// main player on the stand-in's player page, fullscreen and back, the add
// drawer with its field checks), its split by width, the compact academy at
// 360 x 724 on its route, and the Meta Ads page's three tabs.

#include "../support/grown_rows.h"
#include "../support/screen_support.h"
#include "academy_fixture.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "common_widgets/lazy_module/web_engine_module.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "common_widgets/video_player/video_player_view.h"
#include "common_widgets/video_player/video_still.h"
#include "controller/academy_controller.h"
#include "controller/meta_ads_controller.h"
#include "core/navigator.h"
#include "core/video_player_controller.h"
#include "pages/academy/academy_screen_desktop.h"
#include "pages/dev/fit_check.h"
#include "pages/dev/meta_ads_gallery.h"
#include "pages/meta_ads/compact/meta_ads_main_screen.h"
#include "pages/shell/compact_route_pages.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/lazy_module.h"
#include "utils/shown_text.h"
#include "utils/video_still_url.h"

#include <QAbstractButton>
#include <QImage>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json.hpp>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::ToastCapture;
using testing_support::TricklingHttpPeer;
using testing_support::typeIntoFocus;
using testing_support::useBaseUrl;
using testing_support::waitUntilStill;

namespace {

// Drives the academy and Meta Ads screens by clicks and keys against a local server, then reads
// the outcome back from widgets found by object name, from their dynamic properties and from the
// requests that server recorded. A test first arranges the server's answer or the base URL, then
// places a page, spins the event loop until the expected widgets appear, acts, and spins again
// before it compares. That order matters because a page asks for its data without being told to.
// Desktop tests put a page straight into the window; the phone tests reach theirs by route.
class AcademyWindowTest : public AcademyTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up before the window and goes down after it, so any page in the
        // window lives wholly inside what the base provides.
        AcademyTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1200, 700);
        auto* layout = new QVBoxLayout(window.get());
        // Without margins the page gets the whole 1200 pixels, which the width-dependent checks
        // rely on: the split is expected side by side at 1200 and stacked at 900.
        layout->setContentsMargins(0, 0, 0, 0);
        host = new OverlayHost(window.get());
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        // The window, and with it any page still in it, is destroyed before the base fixture. The
        // flush that follows lets events left by that destruction run while the base's set-up
        // still stands.
        window.reset();
        flushEvents();
        AcademyTest::TearDown();
    }
    template <class W> W* place(W* w)
    {
        // Adding to the layout makes the window the widget's parent and owner, so the returned
        // pointer is good until the window is reset or a test deletes the widget itself.
        window->layout()->addWidget(w);
        // A newly added child is stacked above its siblings. Without raising the host again,
        // drawers and the fullscreen overlay would open underneath the page and their clicks would
        // land on the page.
        host->raise();
        flushEvents();
        return w;
    }
    // Finds widgets by object name and keeps those not hidden by themselves or by a parent below
    // the window. A widget merely scrolled out of view still counts. Callers use value(0), which
    // gives null on an empty list, so a wait can test the result directly.
    template <class T> QList<T*> shown(const QString& name) const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                out << w;
        return out;
    }
    QWidget* tile(const QString& title) const
    {
        // Matches the whole title kept in a property, not the text drawn, which may be cut with an
        // ellipsis. Returns null when no shown tile has the title, so callers wait for the list
        // before clicking the result.
        for (QWidget* t : shown<QWidget>(QStringLiteral("academyVideoTile")))
            if (t->property("videoTitle").toString() == title)
                return t;
        return nullptr;
    }
    // The main player's page has loaded `id` and its clock runs.
    static bool playing(VideoPlayerView* view, const QString& id)
    {
        // A missing view, a page still loading or a different video fails at once. The id is the
        // last part of the embed address, so the end of the path identifies the video.
        if (!view || !view->hasLoaded() || !view->address().path().endsWith(id))
            return false;
        // The position comes back through a callback, so -1 stands for "no answer yet". Zero is a
        // real position at the start of a video, hence the wait for first >= 0.
        double first = -1;
        view->player()->readPosition([&](double s) { first = s; });
        if (!spinUntil([&] { return first >= 0; }, std::chrono::seconds(5)))
            return false;
        double second = -1;
        QTest::qWait(0);
        spinUntil(
            [&] {
                // Reset on every pass, so that an answer from the previous pass cannot end the
                // inner wait. With first at 0.2, a reading of 0.2 asks again and a reading of 0.5
                // ends the loop.
                second = -1;
                view->player()->readPosition([&](double s) { second = s; });
                spinUntil([&] { return second >= 0; }, std::chrono::seconds(5));
                return second > first;
            },
            std::chrono::seconds(10));
        // Strictly greater, since a loaded but paused video keeps answering with the same
        // position.
        return second > first;
    }
    // Clicks the field's editor and gives it focus before typing, because the keys go to whichever
    // widget holds the focus.
    void typeInto(DrawerTextField* field, const QString& text)
    {
        QWidget* editor = field->editor();
        click(editor);
        editor->setFocus();
        // Selecting the old text makes the typing replace it, which lets a test correct a field it
        // filled before. An editor that is not a QLineEdit gets no selection, so there the text is
        // added at the cursor.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        typeIntoFocus(text);
    }

    // Held by a smart pointer because a test may drop it and build another in the middle, as the
    // empty-list test does. Pointers to anything inside it are dead from that moment.
    std::unique_ptr<QWidget> window;
    // Belongs to the current window; whoever replaces the window has to assign a new host too,
    // since place() raises it.
    OverlayHost* host = nullptr;
};

} // namespace

// Follows a choice from the list through to the player: first the video selected without any
// click, then one picked by a click, then one that has no video to play. The same view is used
// throughout, so the test also shows that picking changes the address inside the view and does not
// need a new view.
TEST_F(AcademyWindowTest, aVideoChosenInTheListPlaysInTheMainPlayer)
{
    auto* page = place(new AcademyScreenDesktop);
    // Six tiles are the server's whole list. Waiting for the count, not for a fixed time, keeps
    // the test independent of how fast the answer comes.
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() == 6; }));
    EXPECT_TRUE(tile(QStringLiteral("Getting started with Kestrum"))->property("selected").toBool());
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("academySplit"))->property("sideBySide").toBool());

    VideoPlayerView* view = nullptr;
    // The view is looked up inside the wait because it appears later than the page, and its web
    // page loads later still.
    ASSERT_TRUE(spinUntil([&] {
        view = shown<VideoPlayerView>(QStringLiteral("videoPlayerView")).value(0);
        return view && view->hasLoaded();
    }));
    EXPECT_TRUE(playing(view, QStringLiteral("kS7rUmIntr0")));
    // The page's own player: captions off, the player's fullscreen button on.
    const QUrlQuery query(view->address());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("cc_load_policy")), QStringLiteral("0"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("fs")), QStringLiteral("1"));
    // In the player's embed parameters, enablejsapi=1 is what lets scripts outside the player's
    // frame control it and ask for its state.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("enablejsapi")), QStringLiteral("1"));

    click(tile(QStringLiteral("Building a deal pipeline")));
    // Both conditions are needed: hasLoaded() by itself could still be speaking of the first
    // video, while the path by itself would accept a page that is only starting to load.
    ASSERT_TRUE(spinUntil([&] { return view->address().path().endsWith(u"dEaLp1peL22") && view->hasLoaded(); }));
    EXPECT_TRUE(playing(view, QStringLiteral("dEaLp1peL22")));
    EXPECT_EQ(shown<AppText>(QStringLiteral("academyHeroTitle")).value(0)->text(),
        QStringLiteral("Building a deal pipeline"));
    EXPECT_TRUE(tile(QStringLiteral("Building a deal pipeline"))->property("selected").toBool());

    // A video without any id: the title changes, the player keeps its video.
    click(tile(QStringLiteral("Release notes (video coming soon)")));
    // Compared without a wait, so the heading has to follow the click at once.
    EXPECT_EQ(shown<AppText>(QStringLiteral("academyHeroTitle")).value(0)->text(),
        QStringLiteral("Release notes (video coming soon)"));
    EXPECT_TRUE(view->address().path().endsWith(u"dEaLp1peL22"));
    // The button follows the chosen video, not the one still in the player: with nothing to play
    // for the choice, fullscreen is not offered.
    EXPECT_FALSE(shown<QWidget>(QStringLiteral("academyFullscreenButton")).value(0)->isEnabled());
    // Waiting until the window stops changing keeps half-finished animations out of the saved
    // picture.
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_desktop_1200x700"));
    (void)page;
}

// The web engine behind the main player comes in steps that give the window
// back to its events: the graphics driver and its library are loaded on a
// worker thread, then the engine, the view and the video each take a turn
// of their own. The player, made for the first video and told to load it
// before any view shows it, carries that out once the view is made.
TEST_F(AcademyWindowTest, theMainPlayerLoadsTheFirstVideoOnceItsEngineHasComeOffTheWindowsThread)
{
    auto* page = place(new AcademyScreenDesktop);
    // The page's player object exists well before any view, so its wishes are read here first:
    // which video, from which second, and whether to play.
    ASSERT_TRUE(spinUntil([&] { return page->player() != nullptr; }));
    EXPECT_EQ(page->player()->videoId(), QStringLiteral("kS7rUmIntr0"));
    EXPECT_EQ(page->player()->startSeconds(), 0);
    // This is the wish to play, not the playing itself; it can be true while there is no web view
    // to carry it out.
    ASSERT_TRUE(spinUntil([&] { return page->player()->wantsToPlay(); }));

    VideoPlayerView* view = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        view = shown<VideoPlayerView>(QStringLiteral("videoPlayerView")).value(0);
        // Comparing the two player pointers shows that the view took over the page's own player,
        // with the load it had already been given, and was not handed a fresh one.
        return view && view->player() == page->player() && page->player()->isShown();
    }));
    EXPECT_TRUE(view->webView());
    EXPECT_TRUE(lazy_module::isLoaded(lazy_module::kWebEngine));
    EXPECT_TRUE(lazy_module::loadedOffThread(lazy_module::kWebEngine));
    // Whether a worker may make the graphics context was asked on a worker
    // too: the answer loads the graphics driver.
    EXPECT_TRUE(lazy_module::graphicsDriverAskedOffThread());
    // The views are drawn in software where the loader found no driver or a
    // software one, as the plug-in's Qt Quick says; the video plays either way.
    auto* web = lazy_module::get<WebEngineModule>(lazy_module::kWebEngine);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->drawsInSoftware(), lazy_module::webPagesDrawnInSoftware());
    // Checked in one direction. Without a valid shared OpenGL context the pages must be drawn in
    // software; with a valid one either way is accepted, since the driver behind it may itself be
    // a software one.
    if (!QOpenGLContext::globalShareContext() || !QOpenGLContext::globalShareContext()->isValid())
        EXPECT_TRUE(lazy_module::webPagesDrawnInSoftware());
    ASSERT_TRUE(spinUntil([&] { return view->hasLoaded(); }));
    EXPECT_TRUE(view->address().path().endsWith(u"kS7rUmIntr0"));
    // The wish to play was recorded before the view existed, so finding autoplay=1 in the address
    // shows that it was carried over into the first load.
    EXPECT_EQ(QUrlQuery(view->address()).queryItemValue(QStringLiteral("autoplay")), QStringLiteral("1"));
}

// Whether most of `picture`'s middle is the stand-in's still (blue), not black.
bool showsTheStandInsStill(const QImage& picture)
{
    // One pixel stands for the picture, halfway across and a third of the way down: in a 480 x 360
    // still that is the point 240, 120.
    const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 3);
    // The first condition rules out black, the second rules out grey and white. A colour of red 40
    // and blue 220 passes both; a light grey with 200 in each channel fails, because 200 is not
    // above 260.
    return middle.blue() > 150 && middle.blue() > middle.red() + 60;
}

// The player shows its video's high-quality still, the ring over it, from
// the moment it is shown (its web view's first step waits for the next turn)
// until its web view is made; the web view then replaces both. The still is
// fetched ahead, so that the view has it from memory when it is made.
TEST_F(AcademyWindowTest, thePlayerShowsItsVideosStillUntilTheWebViewReplacesIt)
{
    // Loading the still through the shared cache beforehand means the view can draw it from memory
    // at once, with no turn of the event loop between showing the view and checking it.
    const QUrl still(video_still::url(QStringLiteral("kS7rUmIntr0"), u"hqdefault"));
    QImage fetched;
    // Kept apart from the image, so that an answer without a picture ends the wait too and is then
    // reported by the size check.
    bool answered = false;
    QObject context;
    NetworkImageCache::instance().load(still, &context, [&](const QImage& image) {
        fetched = image;
        answered = true;
    });
    ASSERT_TRUE(spinUntil([&] { return answered; }));
    ASSERT_EQ(fetched.size(), QSize(480, 360)) << "the stand-in gives no still";

    // The player is a local while the view would belong to the window, which lives until TearDown.
    // The view is therefore deleted by hand at the end, before the player goes.
    VideoPlayerController player({});
    player.load(QStringLiteral("kS7rUmIntr0"));
    auto* view = new VideoPlayerView(&player);
    // place() is avoided on purpose: it flushes events, and the web view's first step could then
    // run before the still has been checked.
    window->layout()->addWidget(view);
    // Activating the layout and showing the view directly gives it its size and visibility without
    // the event loop, which would normally do both.
    window->layout()->activate();
    view->show();
    auto* ring = view->findChild<QWidget*>(QStringLiteral("videoPlayerRing"));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(view->webView(), nullptr);
    EXPECT_TRUE(view->showsStill());
    EXPECT_TRUE(ring->isVisible());
    // grab() paints the view on the spot, so the still is checked in the pixels as well as in the
    // view's own word.
    EXPECT_TRUE(showsTheStandInsStill(view->grab().toImage()));
    saveScreenshot(view, QStringLiteral("academy_player_still"));

    // The web view must be visible, not merely made, before the still and the ring are expected to
    // be gone.
    ASSERT_TRUE(spinUntil([&] { return view->webView() && view->webView()->isVisible(); }));
    EXPECT_FALSE(view->showsStill());
    EXPECT_FALSE(ring->isVisible());
    ASSERT_TRUE(spinUntil([&] { return view->hasLoaded(); }));
    EXPECT_TRUE(view->address().path().endsWith(u"kS7rUmIntr0"));
    delete view;
}

// A player whose video changes before it has a web view (here it never gets
// one: its embed address is refused) fetches and shows the new video's still.
TEST_F(AcademyWindowTest, aPlayerWithoutItsWebViewShowsTheStillOfTheVideoItWasToldLast)
{
    // The embed address gets a scheme the player refuses, so no web view is made during this test
    // and the still remains what the player shows.
    env::loadText(QStringLiteral("VIDEO_EMBED_BASE_URL=ftp://127.0.0.1/player/embed"));
    // Empties the cache's memory so that the stills shown below do not come from pictures another
    // test left there.
    NetworkImageCache::instance().clearMemory();
    VideoPlayerController player({});
    player.load(QStringLiteral("kS7rUmIntr0"));
    auto* view = place(new VideoPlayerView(&player));
    auto* still = view->findChild<VideoStill*>(QStringLiteral("videoPlayerStill"));
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(still->url().path().endsWith(u"/kS7rUmIntr0/hqdefault.jpg"));
    ASSERT_TRUE(spinUntil([&] { return view->showsStill(); }));
    player.load(QStringLiteral("dEaLp1peL22"));
    // No wait before this line: the still's address has to change within load() itself. The
    // picture for it may come later, which the next wait allows for.
    EXPECT_TRUE(still->url().path().endsWith(u"/dEaLp1peL22/hqdefault.jpg"));
    ASSERT_TRUE(spinUntil([&] { return view->showsStill(); }));
    ASSERT_TRUE(waitUntilStill(window.get()));
    // The pixels are read once the window has settled, so this judges the second video's picture
    // after the change, not the first one's.
    EXPECT_TRUE(showsTheStandInsStill(view->grab().toImage()));
    EXPECT_EQ(view->webView(), nullptr);
    // The view points to a player that is local to this test, so it goes first.
    delete view;
}

// A page closed while its player's view is still being made leaves no step
// behind to touch it, and the next page's player plays.
TEST_F(AcademyWindowTest, aPageClosedWhileItsPlayerIsBeingMadeLeavesTheNextOneToPlay)
{
    auto* first = place(new AcademyScreenDesktop);
    // Waits for the view and deliberately not for hasLoaded(), so that the deletion falls while
    // the steps towards a playing video are still under way.
    ASSERT_TRUE(spinUntil([&] { return shown<VideoPlayerView>(QStringLiteral("videoPlayerView")).size() == 1; }));
    delete first;
    // Queued steps of the deleted page get their turn here. One that still referred to the old
    // view would touch freed memory at this point, before the second page exists.
    flushEvents();
    place(new AcademyScreenDesktop);
    VideoPlayerView* view = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        view = shown<VideoPlayerView>(QStringLiteral("videoPlayerView")).value(0);
        return view && view->hasLoaded();
    }));
    EXPECT_TRUE(view->address().path().endsWith(u"kS7rUmIntr0"));
}

// Goes from failure to recovery in one view. The page and its view stay in place while the
// settings change under them, so Refresh has to build the embed address from the new settings and
// not repeat the old one.
TEST_F(AcademyWindowTest, aPlayerThatCannotReachTheVideoServiceSaysSoAndRefreshPlays)
{
    env::loadText(QStringLiteral("VIDEO_EMBED_BASE_URL=http://127.0.0.1:1/player/embed"));
    place(new AcademyScreenDesktop);
    QWidget* failed = nullptr;
    // The condition stores the widget and tests it in one go. The limit is longer than the default
    // because the web engine has to start before it can report that the connection failed.
    ASSERT_TRUE(spinUntil([&] { return (failed = shown<QWidget>(QStringLiteral("videoPlayerFailed")).value(0)); },
        std::chrono::seconds(60)));
    auto* view = shown<VideoPlayerView>(QStringLiteral("videoPlayerView")).value(0);
    // The web view exists but is hidden, which is why its visibility is checked and not its
    // absence.
    ASSERT_TRUE(view);
    // The engine's own error page is not shown, only the program's failure.
    EXPECT_FALSE(view->webView()->isVisible());
    EXPECT_TRUE(failed->findChild<QLabel*>(QStringLiteral("workspaceErrorText"))
                    ->text()
                    .contains(QStringLiteral("cannot be reached")));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_player_unreachable_1200x700"));

    // The settings are put right before the click, because the click is what starts the new
    // attempt.
    pointSettingsAtTheStandIn();
    click(failed->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil([&] { return view->hasLoaded(); }, std::chrono::seconds(60)));
    EXPECT_FALSE(failed->isVisible());
    EXPECT_TRUE(view->webView()->isVisible());
}

// Tells a failed read apart from an empty library: with an answer that cannot be parsed the page
// must show its error, and neither the empty text nor a tile.
TEST_F(AcademyWindowTest, aListThatCannotBeReadSaysSoWithARefreshNeverNoVideos)
{
    server().malformNext("/academy_videos/", 10);
    auto* page = place(new AcademyScreenDesktop);
    auto* c = core::find<AcademyController>();
    ASSERT_TRUE(c);
    // Both conditions are needed. Before the request starts there may be neither loading nor an
    // error, and while it runs the outcome is still open.
    ASSERT_TRUE(spinUntil([&] { return !c->isLoading.peek() && !c->error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_EQ(shown<QWidget>(QStringLiteral("workspaceErrorPage")).size(), 1);
    EXPECT_TRUE(shown<QWidget>(QStringLiteral("academyEmpty")).isEmpty());
    EXPECT_TRUE(shown<QWidget>(QStringLiteral("academyVideoTile")).isEmpty());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_desktop_failed"));

    // Once the server answers, Refresh brings the videos and the failure goes.
    server().resetControls();
    click(shown<QWidget>(QStringLiteral("workspaceErrorRefresh")).value(0));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() == 6; }));
    // A failure has two forms here, a whole page and a band, and neither may stay once the videos
    // are in.
    EXPECT_TRUE(shown<QWidget>(QStringLiteral("workspaceErrorPage")).isEmpty());
    EXPECT_TRUE(shown<QWidget>(QStringLiteral("workspaceErrorBand")).isEmpty());
    (void)page;
}

// Checks the hand-over between two players: the main one gives its position to the overlay's
// player and pauses, then takes up playing again when the overlay closes.
TEST_F(AcademyWindowTest, fullscreenStartsWhereThePlayerWasAndTheMainPlayerResumes)
{
    auto* page = place(new AcademyScreenDesktop);
    VideoPlayerView* view = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        view = shown<VideoPlayerView>(QStringLiteral("videoPlayerView")).value(0);
        return view && view->hasLoaded();
    }));
    ASSERT_TRUE(playing(view, QStringLiteral("kS7rUmIntr0")));
    // Let the clock pass a second so the start position shows.
    double at = 0;
    // The start parameter is read as a whole number, so a position of 0.6 could show as 0 and
    // prove nothing. From 1.0 on, the overlay's start has to be at least 1.
    ASSERT_TRUE(spinUntil([&] {
        view->player()->readPosition([&](double s) { at = s; });
        flushEvents();
        return at >= 1.0;
    }));
    click(shown<QWidget>(QStringLiteral("academyFullscreenButton")).value(0));
    QWidget* overlay = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (overlay = shown<QWidget>(QStringLiteral("academyFullscreen")).value(0)); }));
    EXPECT_FALSE(page->player()->wantsToPlay()); // paused meanwhile
    // Searched inside the overlay because the main player's view has the same object name.
    auto* inner = overlay->findChild<VideoPlayerView*>(QStringLiteral("videoPlayerView"));
    ASSERT_TRUE(inner);
    ASSERT_TRUE(spinUntil([&] { return inner->hasLoaded(); }));
    const QUrlQuery query(inner->address());
    EXPECT_GE(query.queryItemValue(QStringLiteral("start")).toInt(), 1);
    // The main player offers the embedded page's own fullscreen button with fs=1. The overlay
    // fills the window already and has its own exit button, so its player is loaded with fs=0.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("fs")), QStringLiteral("0"));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_fullscreen_1200x700"));
    click(overlay->findChild<QWidget*>(QStringLiteral("academyExitFullscreen")));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyFullscreen")).isEmpty(); }));
    EXPECT_TRUE(page->player()->wantsToPlay());
}

// Takes the form through its two kinds of check. Empty required fields keep Save disabled, while a
// badly formed link or duration is found when Save is clicked, is told on the field and stops the
// request.
TEST_F(AcademyWindowTest, theAddDrawerChecksLinkAndDurationOnItsFieldsThenAddsAndPlaysTheNewVideo)
{
    DesktopToasts::install();
    // The capture has to exist before the save, as the success message is looked for in what it
    // has collected.
    ToastCapture toasts;
    place(new AcademyScreenDesktop);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() == 6; }));
    click(shown<QWidget>(QStringLiteral("academyAddNew")).value(0));
    QWidget* form = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (form = shown<QWidget>(QStringLiteral("academyAddVideoForm")).value(0)); }));
    waitUntilStill(window.get());
    auto* save = form->findChild<QAbstractButton*>(QStringLiteral("academyDrawerSave"));
    auto* title = form->findChild<DrawerTextField*>(QStringLiteral("academyTitleField"));
    auto* description = form->findChild<DrawerTextField*>(QStringLiteral("academyDescriptionField"));
    auto* link = form->findChild<DrawerTextField*>(QStringLiteral("academyLinkField"));
    auto* duration = form->findChild<DrawerTextField*>(QStringLiteral("academyDurationField"));
    ASSERT_TRUE(save && title && description && link && duration);
    EXPECT_FALSE(save->isEnabled());
    typeInto(title, QStringLiteral("Sequences that get replies"));
    typeInto(link, QStringLiteral("not a video link"));
    EXPECT_FALSE(save->isEnabled()); // the description is still empty
    typeInto(description, QStringLiteral("Three follow-ups that work."));
    // The link typed above is not valid, yet Save is enabled: at this stage the fields are judged
    // by whether they are filled, not by what they say.
    ASSERT_TRUE(save->isEnabled());
    // Gives an empty string when no POST has been recorded, so "nothing sent yet" and "nothing
    // sent since" can be tested with the same comparison.
    const auto lastPost = [] {
        const auto seen = server().lastRequest("/academy_videos/", "POST");
        return seen ? seen->body : std::string();
    };
    const std::string before = lastPost();
    click(save);
    EXPECT_EQ(link->error(), QStringLiteral("Enter a valid YouTube URL or 11-char ID"));
    // A short link with an extra query after an id of 11 characters. The id has to be taken out of
    // the middle, and the request's body is checked for exactly that further down.
    typeInto(link, QStringLiteral("https://youtu.be/Seq-Replies?si=abc"));
    EXPECT_FALSE(link->error().has_value()); // typing clears the errors
    // The minutes have one digit instead of two, so the value could be understood but does not
    // have the required form.
    typeInto(duration, QStringLiteral("00:5:30"));
    click(save);
    EXPECT_EQ(duration->error(), QStringLiteral("Use HH:MM:SS, e.g. 00:05:30"));
    EXPECT_EQ(lastPost(), before); // nothing was sent
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_add_drawer_1200x700"));
    typeInto(duration, QStringLiteral("00:05:30"));
    click(save);
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Video added successfully")); }));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyAddVideoForm")).isEmpty(); }));
    // What reaches the server is the bare id: the host and the part from the question mark on have
    // been removed.
    EXPECT_EQ(lastBody("/academy_videos/", "POST").at("videoId").as_string(), "Seq-Replies");
    // Six videos from the server and the new one. The new tile is also expected to be selected, so
    // the added video starts playing without another click.
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() == 7; }));
    EXPECT_TRUE(tile(QStringLiteral("Sequences that get replies"))->property("selected").toBool());
    VideoPlayerView* view = shown<VideoPlayerView>(QStringLiteral("videoPlayerView")).value(0);
    ASSERT_TRUE(view);
    ASSERT_TRUE(spinUntil([&] { return view->address().path().endsWith(u"Seq-Replies") && view->hasLoaded(); }));
}

// "Featured Video" is ticked on the kit's check box, by the box or its words.
TEST_F(AcademyWindowTest, theAddDrawersFeaturedBoxIsTheKitsCheckBox)
{
    place(new AcademyScreenDesktop);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() == 6; }));
    click(shown<QWidget>(QStringLiteral("academyAddNew")).value(0));
    QWidget* form = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (form = shown<QWidget>(QStringLiteral("academyAddVideoForm")).value(0)); }));
    waitUntilStill(window.get());
    // The cast gives null for a widget that has this name but is of another class, so the
    // assertion checks the kind of control as well as its presence.
    auto* box = qobject_cast<DtCheckBox*>(form->findChild<QWidget*>(QStringLiteral("academyFeaturedBox")));
    ASSERT_TRUE(box) << "the kit's check box";
    EXPECT_FALSE(box->isChecked());
    click(box);
    EXPECT_TRUE(box->isChecked());
    QLabel* words = nullptr;
    // The words have no object name to search by, so the label is found by its text.
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->text() == u"Featured Video")
            words = l;
    ASSERT_TRUE(words);
    // The second click goes to the words and undoes the first, which went to the box. Both
    // therefore act on the same state.
    click(words);
    EXPECT_FALSE(box->isChecked());
    saveScreenshot(window.get(), QStringLiteral("academy_add_drawer_featured_1200x700"));
}

// Adds a video through the drawer with a title too long for two lines, then reads the lines as
// they were laid out, not the text that was set, to see where the cut falls.
TEST_F(AcademyWindowTest, aLongTitleInTheListEndsItsSecondLineWithAnEllipsis)
{
    place(new AcademyScreenDesktop);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() == 6; }));
    click(shown<QWidget>(QStringLiteral("academyAddNew")).value(0));
    QWidget* form = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (form = shown<QWidget>(QStringLiteral("academyAddVideoForm")).value(0)); }));
    waitUntilStill(window.get());
    const QString title = QStringLiteral("Building a complete outbound sequence that keeps replying prospects warm "
                                         "through every stage of a long enterprise buying cycle");
    typeInto(form->findChild<DrawerTextField*>(QStringLiteral("academyTitleField")), title);
    typeInto(form->findChild<DrawerTextField*>(QStringLiteral("academyDescriptionField")), QStringLiteral("Long."));
    // Here the link field gets a bare id of 11 characters instead of an address, the other form
    // the field accepts.
    typeInto(form->findChild<DrawerTextField*>(QStringLiteral("academyLinkField")), QStringLiteral("Seq-Replies"));
    typeInto(form->findChild<DrawerTextField*>(QStringLiteral("academyDurationField")), QStringLiteral("00:05:30"));
    click(form->findChild<QAbstractButton*>(QStringLiteral("academyDrawerSave")));
    // Found by the full title, which shows that the shortening affects the drawing and not the
    // title the tile carries.
    ASSERT_TRUE(spinUntil([&] { return tile(title) != nullptr; }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_long_title_1200x700"));
    auto* text = tile(title)->findChild<AppText*>(QStringLiteral("academyVideoTileTitle"));
    ASSERT_TRUE(text) << "the title is the kit's clamped text";
    const QStringList lines = text->visibleLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("…"))) << lines.last().toStdString();
    // The label is no taller than its text needs at this width, so no empty strip is left under
    // the second line.
    EXPECT_LE(text->height(), text->heightForWidth(text->width()));
}

// A server that sends its answer a byte at a time: once the whole-answer
// deadline passes the page says so with its Refresh, as for any failure.
TEST_F(AcademyWindowTest, aListThatTricklesInFailsAtItsDeadlineWithARefresh)
{
    // Bytes keep arriving, so a limit on silence alone would not end this request. The limit on
    // the whole answer has to.
    TricklingHttpPeer trickle;
    useBaseUrl(trickle.baseUrl());
    // One second keeps the test short, and the same number is expected in the message, so the text
    // has to be made from the setting.
    env::loadText(QStringLiteral("REQUEST_DEADLINE_SECONDS=1\n"));
    place(new AcademyScreenDesktop);
    QLabel* reason = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        reason = shown<QLabel>(QStringLiteral("workspaceErrorText")).value(0);
        // The reason and its Refresh must be there together; a message without a way on would not
        // end the wait.
        return reason && !shown<QWidget>(QStringLiteral("workspaceErrorRefresh")).isEmpty();
    }));
    EXPECT_TRUE(reason->text().contains(QStringLiteral("whole answer within 1 s"))) << reason->text().toStdString();
    EXPECT_TRUE(shown<QWidget>(QStringLiteral("academyEmpty")).isEmpty());
    EXPECT_TRUE(shown<QWidget>(QStringLiteral("academyVideoTile")).isEmpty());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_trickled_1200x700"));

    // Gives the page a working server again and puts back the settings before Refresh asks anew.
    pointSettingsAtTheStandIn();
    click(shown<QWidget>(QStringLiteral("workspaceErrorRefresh")).value(0));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() >= 6; }));
    EXPECT_TRUE(shown<QWidget>(QStringLiteral("workspaceErrorPage")).isEmpty());
}

// A title of megabytes: the tile and the player's heading lay out only what
// their lines can show, and end it in "…".
TEST_F(AcademyWindowTest, aTitleOfMegabytesIsCutToWhatItsLabelsShowBeforeLayout)
{
    // The stand-in keeps titles short, as a server should; this one does not.
    const QString huge = QStringLiteral("Outbound at scale ") + QString(300000, u'x');
    // The answer is built by hand as a list with a count and results, the usual form of a paged
    // answer, holding one row whose title and description are far longer than any label can show.
    json::Object video;
    video["id"] = 1;
    video["title"] = json::toJsonString(huge);
    video["description"] = json::toJsonString(QString(300000, u'd'));
    video["video_id"] = "HugeT1tle01";
    video["youtube_url"] = "";
    video["duration"] = "00:05:00";
    video["is_featured"] = false;
    json::Array rows;
    rows.push_back(video);
    json::Object page;
    page["count"] = 1;
    page["results"] = rows;
    testing_support::RawHttpPeer peer(
        testing_support::RawHttpPeer::answer(200, "application/json", json::serialize(page)));
    useBaseUrl(peer.baseUrl());

    place(new AcademyScreenDesktop);
    // The tile is found by the complete title, so the full text is still kept as data; what
    // follows checks that the labels received a shortened one.
    ASSERT_TRUE(spinUntil([&] { return tile(huge) != nullptr; }));
    auto* title = tile(huge)->findChild<AppText*>(QStringLiteral("academyVideoTileTitle"));
    ASSERT_TRUE(title);
    const QStringList lines = title->visibleLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Outbound at scale")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("…"))) << lines.last().toStdString();
    EXPECT_TRUE(title->didExceedMaxLines());

    AppText* hero = nullptr;
    // The heading is filled separately from the list, so it gets its own wait, and only the start
    // of its text is compared because the rest may have been cut.
    ASSERT_TRUE(spinUntil([&] {
        hero = shown<AppText>(QStringLiteral("academyHeroTitle")).value(0);
        return hero && hero->text().startsWith(QStringLiteral("Outbound at scale"));
    }));
    // The heading and the description under the player show a few lines
    // each, the last one cut with "…", and the hero stays about a window tall.
    const QStringList heading = hero->visibleLines();
    ASSERT_FALSE(heading.isEmpty());
    EXPECT_LE(heading.size(), 3);
    EXPECT_TRUE(heading.first().startsWith(QStringLiteral("Outbound at scale")));
    EXPECT_TRUE(heading.last().endsWith(QStringLiteral("…"))) << heading.last().toStdString();
    auto* description = shown<AppText>(QStringLiteral("academyHeroDescription")).value(0);
    ASSERT_TRUE(description);
    const QStringList about = description->visibleLines();
    ASSERT_FALSE(about.isEmpty());
    EXPECT_LE(about.size(), 24);
    EXPECT_TRUE(about.last().endsWith(QStringLiteral("…"))) << about.last().toStdString();
    // For the 700 pixel window this means under 1400 pixels. A description laid out in full would
    // make the hero many times that height.
    EXPECT_LT(window->findChild<QWidget*>(QStringLiteral("academyHero"))->height(), 2 * window->height());
    // Goes through each label in the window, whatever its name. The extra character in the limit
    // leaves room for the ellipsis added after the cut.
    for (QLabel* label : window->findChildren<QLabel*>())
        EXPECT_LE(label->text().size(), shown_text::kMaxShownCharacters + 1) << label->objectName().toStdString();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_huge_title_1200x700"));
}

// Two independent parts: first the split turning from side by side to stacked as the window
// narrows, then a fresh window on a server that has no videos.
TEST_F(AcademyWindowTest, theListStandsUnderThePlayerOnANarrowPageAndAnEmptyListSaysSo)
{
    window->resize(1280, 800);
    place(new AcademyScreenDesktop);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() == 6; }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_desktop_1280x800"));
    auto* split = window->findChild<QWidget*>(QStringLiteral("academySplit"));
    EXPECT_TRUE(split->property("sideBySide").toBool());
    window->resize(900, 700);
    // The arrangement follows the resize through later events, so the property is awaited rather
    // than read straight away.
    ASSERT_TRUE(spinUntil([&] { return !split->property("sideBySide").toBool(); }));
    auto* hero = window->findChild<QWidget*>(QStringLiteral("academyHero"));
    auto* list = window->findChild<QWidget*>(QStringLiteral("academyVideoList"));
    // Both positions are converted to window coordinates, since the two widgets may have different
    // parents. With the hero at 80 and 500 high, the list has to start at 580 or lower.
    EXPECT_TRUE(spinUntil([&] {
        return list->mapTo(window.get(), QPoint()).y() >= hero->mapTo(window.get(), QPoint()).y() + hero->height();
    }));

    // A business without videos: "No videos yet", and "Add New" still opens the drawer.
    window.reset();
    // The controller keeps its list between visits, so without this reset the new page would show
    // the six videos again and not ask the second server.
    core::ServiceLocator::instance().reset();
    server().resetData();
    window = std::make_unique<QWidget>();
    window->resize(1200, 700);
    // place() adds to the window's layout, so a window rebuilt by a test needs one, and a new
    // overlay host as well.
    new QVBoxLayout(window.get());
    host = new OverlayHost(window.get());
    window->show();
    // The answer is a bare empty array, without a count or results around it.
    testing_support::RawHttpPeer peer(testing_support::RawHttpPeer::answer(200, "application/json", "[]"));
    testing_support::useBaseUrl(peer.baseUrl());
    place(new AcademyScreenDesktop);
    ASSERT_TRUE(spinUntil([&] { return !shown<QWidget>(QStringLiteral("academyEmpty")).isEmpty(); }));
    click(shown<QWidget>(QStringLiteral("academyAddNew")).value(0));
    EXPECT_TRUE(spinUntil([&] { return !shown<QWidget>(QStringLiteral("academyAddVideoForm")).isEmpty(); }));
}

// A library of thousands of videos: the list builds the tiles the view
// shows and the next ones as the page scrolls, never all at once (a
// hundred thousand held the window past any limit).
TEST_F(AcademyWindowTest, thousandsOfVideosBuildTheTilesInViewAndMoreOnScrolling)
{
    constexpr int kAnswered = 3000;
    server().rewriteNext("/academy_videos/", [](const std::string& body) {
        return testing_support::grownRows(body, { kAnswered, 90000 });
    });
    window->resize(1280, 800);
    place(new AcademyScreenDesktop);
    // Counts the tiles that exist, shown or hidden, and not those from shown(): the cost being
    // limited is that of building them.
    const auto built = [this] { return window->findChildren<QWidget*>(QStringLiteral("academyVideoTile")).size(); };
    ASSERT_TRUE(spinUntil([&] { return built() > 0; }));
    flushEvents();
    const qsizetype first = built();
    // A bound far below the 3000 rows sent, loose enough not to depend on the exact height of a
    // tile.
    EXPECT_LT(first, 200);
    QScrollArea* area = nullptr;
    // Climbs from a tile through its parents to the nearest scroll area. The cast is null for any
    // other widget, so the loop goes on until it finds one or runs out of parents.
    for (QWidget* w = window->findChild<QWidget*>(QStringLiteral("academyVideoTile")); w && !area;
         w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    // End goes to the scroll bar itself and moves to the bottom of what has been built so far,
    // which is the moment the list has to add more.
    QTest::keyClick(area->verticalScrollBar(), Qt::Key_End);
    EXPECT_TRUE(spinUntil([&] { return built() > first; }));
    saveScreenshot(window.get(), QStringLiteral("academy_thousands_of_videos"));
}

// A video picked far down a long library keeps the list where the user
// left it: the list is rebuilt for the pick, the place stays.
TEST_F(AcademyWindowTest, aVideoPickedFarDownKeepsTheListsPlace)
{
    constexpr int kAnswered = 600;
    // Turns the short answer into 600 rows, each a copy of the first with its own id and title. A
    // body of an unexpected form is passed on unchanged, so a mismatch shows up as a failed wait
    // below.
    server().rewriteNext("/academy_videos/", [](const std::string& body) {
        auto v = json::parse(QByteArray::fromStdString(body));
        if (!v)
            return body;
        // The rows may be the whole answer or stand under "results"; the pointer refers to
        // whichever is there, so one assignment further down replaces them in place.
        json::Array* rows = v->is_array() ? &v->get_array() : nullptr;
        if (!rows && v->is_object())
            if (json::Value* r = v->get_object().if_contains("results"); r && r->is_array())
                rows = &r->get_array();
        if (!rows || rows->empty() || !rows->front().is_object())
            return body;
        // A copy, not a reference: the array it comes from is replaced below.
        const json::Object first = rows->front().get_object();
        json::Array many;
        for (int i = 0; i < kAnswered; ++i) {
            json::Object row = first;
            // Ids run from 90000 to 90599 and titles from "Video 0" to "Video 599", so no two rows
            // can be taken for the same video.
            row["id"] = 90000 + i;
            row["title"] = "Video " + std::to_string(i);
            many.push_back(std::move(row));
        }
        *rows = std::move(many);
        // The count is kept in step with the rows, so the answer does not contradict itself.
        if (v->is_object() && v->get_object().contains("count"))
            v->get_object()["count"] = kAnswered;
        return json::serialize(*v).toStdString();
    });
    window->resize(1280, 800);
    place(new AcademyScreenDesktop);
    // Asks the window anew on each call, because tiles are added while scrolling and replaced when
    // one is picked.
    const auto tiles = [this] { return window->findChildren<QWidget*>(QStringLiteral("academyVideoTile")); };
    ASSERT_TRUE(spinUntil([&] { return !tiles().isEmpty(); }));
    flushEvents();
    QScrollArea* area = nullptr;
    for (QWidget* w = tiles().constFirst(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    const qsizetype first = tiles().size();
    // One press reaches only the end of the tiles built so far, so End is pressed again on each
    // pass until the list has more than doubled. From 40 tiles, for example, it goes on until
    // there are at least 81.
    ASSERT_TRUE(spinUntil([&] {
        QTest::keyClick(bar, Qt::Key_End);
        return tiles().size() > first * 2;
    }));
    flushEvents();
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);
    // The lowest tile wholly in view.
    QWidget* picked = nullptr;
    // Each tile's rectangle is moved into the viewport's coordinates and must lie inside it
    // completely. Later matches replace earlier ones, which leaves the last one found.
    for (QWidget* tile : tiles())
        if (tile->isVisible()
            && area->viewport()->rect().contains(QRect(tile->mapTo(area->viewport(), QPoint(0, 0)), tile->size())))
            picked = tile;
    ASSERT_TRUE(picked);
    // Becomes null when the tile is destroyed, and so signals that the list has been rebuilt for
    // the pick. It has to be taken before the click.
    const QPointer<QWidget> old(picked);
    click(picked);
    ASSERT_TRUE(spinUntil([&] { return old.isNull(); }));
    // Outstanding answers are let in first, so that the place is compared after anything that
    // could still move it.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_EQ(bar->value(), scrolled);
    saveScreenshot(window.get(), QStringLiteral("academy_pick_kept_place"));
}

// Walks the three tabs in order on the server's sample figures, comparing properties of the cards
// with the numbers that should have come from the payload.
TEST_F(AcademyWindowTest, theMetaAdsTabsShowTheDashboardTheCampaignsAndThePlatforms)
{
    // The controller must be registered before the next line, which looks it up to hand it to the
    // screen.
    core::put<MetaAdsController>();
    auto* page = place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    QStringList values;
    // Label and value are joined, as in "Total Leads=404", so a right number under the wrong label
    // does not pass.
    for (QWidget* k : shown<QWidget>(QStringLiteral("metaAdsKpi")))
        values << k->property("kpiLabel").toString() + QLatin1Char('=') + k->property("kpiValue").toString();
    EXPECT_TRUE(values.contains(QStringLiteral("Total Leads=404"))) << values.join(u", ").toStdString();
    // The rupee sign shows that the amounts carry a currency symbol in front; the amount itself is
    // left open.
    EXPECT_TRUE(values.first().startsWith(u"Total Spend=₹")) << values.first().toStdString();
    EXPECT_TRUE(values.contains(QStringLiteral("Active Campaigns=3")));
    // Leads by platform counts leads, not impressions.
    auto* doughnut = window->findChild<QWidget*>(QStringLiteral("linkedinDoughnutCard"));
    ASSERT_TRUE(doughnut);
    EXPECT_EQ(doughnut->property("centerValue").toString(), QStringLiteral("404"));
    // The cards that show: all eight with this payload.
    for (const char* card : { "metaAdsLeadsOverTime", "metaAdsSpendVsLeads", "metaAdsFunnel", "metaAdsCplTrend",
             "metaAdsDailySpend", "metaAdsTopCampaigns", "metaAdsRecentLeads" })
        EXPECT_TRUE(window->findChild<QWidget*>(QLatin1String(card))) << card;
    EXPECT_EQ(shown<QWidget>(QStringLiteral("metaAdsRecentLeadRow")).size(), 8);
    EXPECT_GE(shown<QWidget>(QStringLiteral("metaAdsChart")).size(), 4);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_dashboard_1200x700"));

    // Monthly groups the two months and more of the daily series.
    auto* toggle = window->findChild<QWidget*>(QStringLiteral("metaAdsPeriodToggle"));
    // The toggle is one widget that chooses by where it is clicked, so the click needs a point.
    // That this one falls on Monthly is borne out by the month labels awaited next.
    click(toggle, QPoint(100, 14));
    // The chart is looked up again on each pass, since switching the period may put a new one in
    // the card.
    ASSERT_TRUE(spinUntil([&] {
        auto* chart = window->findChild<QWidget*>(QStringLiteral("metaAdsLeadsOverTime"))
                          ->findChild<QWidget*>(QStringLiteral("metaAdsChart"));
        return chart && chart->property("categories").toStringList() == QStringList({ "01-26", "02-26", "03-26" });
    }));

    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("metaAdsTabBar"));
    // The tabs are clicked through the rectangles the bar itself reports: index 1 is the
    // campaigns, index 2 the platforms, and the dashboard is the tab the page opens on.
    click(bar, bar->buttonRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsCampaignCard")).size() == 5; }));
    QStringList badges;
    for (QWidget* b : shown<QWidget>(QStringLiteral("metaAdsStatusBadge")))
        badges << b->property("badgeText").toString();
    // The badges keep the wording of the status they were given: the lower-case "active" is not
    // turned into capitals.
    EXPECT_EQ(badges, QStringList({ "ACTIVE", "ACTIVE", "PAUSED", "active", "ARCHIVED" }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_campaigns_1200x700"));

    click(bar, bar->buttonRect(2).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsPlatformCard")).size() == 4; }));
    double shares = 0;
    for (QWidget* s : shown<QWidget>(QStringLiteral("metaAdsShareBar")))
        shares += s->property("share").toDouble();
    // The platforms' shares are parts of one whole. The tolerance covers the rounding of adding
    // fractions.
    EXPECT_NEAR(shares, 1.0, 0.001);
    window->resize(1280, 800);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_platforms_1280x800"));
    (void)page;
}

// Texts of megabytes on the Meta Ads page (a campaign's name and status, a
// recent lead's name): every label holds what its lines can show, the name
// ends in "…" and the status badge is a pill's width.
// The page opens on the dashboard: the campaigns and the platforms are built
// the first time their tab is picked, and built once.
// The campaign chart at the widths the page takes (the desktop's column at
// every window size, a phone): it fits its card, nothing scrolls sideways,
// each campaign's label shows whole inside the chart without running into
// the next, and the wheel over it scrolls the page.
TEST_F(AcademyWindowTest, theSpendVsLeadsChartFitsItsCardAndTheWheelOverItScrollsThePage)
{
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    // A first character that is not a space, up to nine more, and perhaps an ellipsis.
    // "Harborpine…" matches; a name of eleven letters without the ellipsis does not.
    const QRegularExpression campaign(QStringLiteral("^\\S.{0,9}…?$"));
    for (const int width : { compact_pages::kColumnWidth, testing_support::kPhoneSize.width() }) {
        SCOPED_TRACE(width);
        window->resize(width, 724);
        waitUntilStill(window.get());
        QWidget* card = window->findChild<QWidget*>(QStringLiteral("metaAdsSpendVsLeads"));
        ASSERT_TRUE(card);
        auto* page = qobject_cast<QScrollArea*>(window->findChild<QWidget*>(QStringLiteral("metaAdsDashboard")));
        ASSERT_TRUE(page);
        // Starting from the top, the page is scrolled no further than needed to bring the card
        // into view. That leaves room below it, which the wheel check at the end of the loop
        // needs.
        page->verticalScrollBar()->setValue(0);
        page->ensureWidgetVisible(card, 0, 0);
        waitUntilStill(window.get());
        saveScreenshot(window.get(), QStringLiteral("meta_ads_spend_vs_leads_%1").arg(width));
        auto* chart = qobject_cast<QGraphicsView*>(card->findChild<QWidget*>(QStringLiteral("metaAdsChart")));
        ASSERT_TRUE(chart);
        // The chart's rectangle in the card's coordinates. QRect::right() is the last column
        // inside, so for a card 300 wide the largest value allowed is 299.
        const QRect inCard(chart->mapTo(card, QPoint()), chart->size());
        EXPECT_GE(inCard.left(), 0);
        EXPECT_LE(inCard.right(), card->width() - 1) << "the chart runs past its card";
        for (QScrollBar* bar : card->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Horizontal)
                EXPECT_EQ(bar->maximum(), 0) << "the card scrolls sideways";
        // The visible part of the view in scene coordinates, the same coordinates the labels are
        // converted to, so that the two can be compared.
        const QPolygonF shownArea = chart->mapToScene(chart->viewport()->rect());
        // Polygons and not rectangles, because a label may be drawn at an angle. Each outline is
        // taken in by 2 on every side, so labels whose empty borders merely touch do not count as
        // overlapping.
        QList<QPolygonF> labels;
        // The scene holds the axis numbers too. They fit the campaign pattern, so texts that begin
        // with a digit are left out. Asking for the first character is allowed because the pattern
        // has already ruled out an empty text.
        for (QGraphicsItem* item : chart->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()
                && campaign.match(text->toPlainText().trimmed()).hasMatch()
                && !text->toPlainText().trimmed().front().isDigit())
                labels << text->mapToScene(text->boundingRect().adjusted(2, 2, -2, -2));
        ASSERT_EQ(labels.size(), 5);
        for (int i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(shownArea.boundingRect().contains(labels[i].boundingRect())) << "label " << i << " is cut";
            // Each pair is compared once, as j starts after i: ten comparisons for five labels.
            for (int j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].intersects(labels[j])) << "labels " << i << " and " << j << " overlap";
        }
        // The wheel over the chart moves the page, never the chart.
        const int before = page->verticalScrollBar()->value();
        // A page already at its end could not move, and the check after the wheel would then say
        // nothing about where the wheel went.
        ASSERT_LT(before, page->verticalScrollBar()->maximum());
        // Sent to the viewport, the widget that receives wheel events in a scroll area, so that
        // the chart has the first chance to take them.
        testing_support::wheelOver(chart->viewport(), 1);
        EXPECT_GT(page->verticalScrollBar()->value(), before) << "the wheel did not scroll the page";
    }
}

TEST_F(AcademyWindowTest, theMetaAdsCampaignsAndPlatformsAreBuiltWhenTheirTabIsFirstPicked)
{
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    // Looks for the widgets at all, not just for visible ones: before its first pick a tab must
    // not have been built, even hidden.
    for (const char* tab :
        { "metaAdsCampaignsTab", "metaAdsPlatformsTab", "metaAdsCampaignCard", "metaAdsPlatformCard" })
        EXPECT_FALSE(window->findChild<QWidget*>(QLatin1String(tab))) << tab;

    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("metaAdsTabBar"));
    click(bar, bar->buttonRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsCampaignCard")).size() == 5; }));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("metaAdsPlatformsTab")));
    // A guarded pointer, so that after going to another tab and back it tells whether this same
    // widget is still alive.
    QPointer<QWidget> campaigns = window->findChild<QWidget*>(QStringLiteral("metaAdsCampaignsTab"));

    click(bar, bar->buttonRect(2).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsPlatformCard")).size() == 4; }));
    click(bar, bar->buttonRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsCampaignCard")).size() == 5; }));
    // Still set after the round trip, so the tab was kept and not built a second time. The two
    // counts below rule out a copy beside it.
    EXPECT_TRUE(campaigns);
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("metaAdsCampaignsTab")).size(), 1);
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("metaAdsPlatformsTab")).size(), 1);
}

// A platform whose spend or leads were not sent draws nothing of them: no
// share bar beside its "—", and the ring's centre, a total of every
// platform, reads "—" rather than the sum of the others.
TEST_F(AcademyWindowTest, metaAdsFiguresNotSentDrawNoShareAndNoTotal)
{
    // Changes the answer on its way out: the first platform keeps its name but has null for spend
    // and leads, while the others keep their figures. An answer without platforms passes
    // unchanged.
    server().rewriteNext("/meta-ads/analytics/", [](const std::string& body) {
        boost::json::value answer = boost::json::parse(body);
        if (auto* o = answer.if_object())
            if (auto* platforms = o->if_contains("platform_breakdown");
                platforms && platforms->is_array() && !platforms->as_array().empty()) {
                platforms->as_array().front().as_object()["spend"] = nullptr;
                platforms->as_array().front().as_object()["leads"] = nullptr;
            }
        return boost::json::serialize(answer);
    });
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    waitUntilStill(window.get());
    QWidget* ring = nullptr;
    // The ring is recognised by having a centre value at all, and its visibility keeps one on a
    // hidden page from being taken.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->property("centerValue").isValid() && w->isVisible())
            ring = w;
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->property("centerValue").toString(), QStringLiteral("\u2014"));

    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("metaAdsTabBar"));
    click(bar, bar->buttonRect(2).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsPlatformCard")).size() == 4; }));
    // Four platform cards, but three bars: the platform without a spend has no share to draw.
    EXPECT_EQ(shown<QWidget>(QStringLiteral("metaAdsShareBar")).size(), 3);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_platform_not_sent"));
}

// An answer of more campaigns, platforms and recent leads than a page
// shows: the first of each are built, and the page says how many are not.
TEST_F(AcademyWindowTest, metaAdsListsLongerThanAPageShowTheirFirstAndSaySo)
{
    constexpr int kSent = 1000;
    // Grows three lists of one answer to 1000 rows each by repeating their own rows, so every row
    // stays readable and none is lost for a reason other than the limit.
    server().rewriteNext("/meta-ads/analytics/", [](const std::string& body) {
        boost::json::value answer = boost::json::parse(body);
        if (auto* o = answer.if_object())
            for (const char* key : { "campaigns", "platform_breakdown", "recent_leads" })
                if (auto* rows = o->if_contains(key); rows && rows->is_array() && !rows->as_array().empty()) {
                    // Copied first, because the array is overwritten at the end. Row i is sample
                    // row i modulo the sample's size: with five campaigns, row 7 repeats the one
                    // at index 2.
                    const boost::json::array sample = rows->as_array();
                    boost::json::array grown;
                    for (int i = 0; i < kSent; ++i)
                        grown.push_back(sample[std::size_t(i) % sample.size()]);
                    *rows = std::move(grown);
                }
        return boost::json::serialize(answer);
    });
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    // Joins the texts of every shown label of that name, so a notice that appeared twice would not
    // equal the expected sentence.
    const auto notice = [this](const char* name) {
        QStringList texts;
        for (QLabel* label : shown<QLabel>(QLatin1String(name)))
            texts << label->text();
        return texts.join(u'|');
    };
    // 1000 rows were sent and 200 are built, which leaves the 800 named in the sentence.
    const QString notShown = QStringLiteral("The server sent more %1 than a page holds: 800 of them are not shown.");
    EXPECT_EQ(shown<QWidget>(QStringLiteral("metaAdsTopCampaignRow")).size(), 200);
    EXPECT_EQ(shown<QWidget>(QStringLiteral("metaAdsRecentLeadRow")).size(), 200);
    // The dashboard draws on all three lists, so it carries all three notices; the two tabs below
    // repeat the one for their own list.
    EXPECT_EQ(notice("metaAdsCampaignsNotShown"), notShown.arg(u"campaigns"));
    EXPECT_EQ(notice("metaAdsPlatformsNotShown"), notShown.arg(u"platforms"));
    EXPECT_EQ(notice("metaAdsRecentLeadsNotShown"), notShown.arg(u"recent leads"));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_more_than_a_page_dashboard"));

    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("metaAdsTabBar"));
    click(bar, bar->buttonRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsCampaignCard")).size() == 200; }));
    EXPECT_EQ(notice("metaAdsCampaignsNotShown"), notShown.arg(u"campaigns"));
    click(bar, bar->buttonRect(2).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsPlatformCard")).size() == 200; }));
    EXPECT_EQ(notice("metaAdsPlatformsNotShown"), notShown.arg(u"platforms"));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_more_than_a_page_platforms"));
}

TEST_F(AcademyWindowTest, metaAdsTextsOfMegabytesAreCutToWhatTheirLabelsShow)
{
    // A readable beginning followed by two megabytes of one letter, so a cut text can still be
    // recognised by how it starts.
    const std::string huge = "Harborpine spring " + std::string(2 * 1024 * 1024, 'x');
    // The rewriter keeps its own copy of the text, as it runs later, when the page's request is
    // answered.
    server().rewriteNext("/meta-ads/analytics/", [huge](const std::string& body) {
        boost::json::value answer = boost::json::parse(body);
        if (auto* o = answer.if_object()) {
            if (auto* campaigns = o->if_contains("campaigns");
                campaigns && campaigns->is_array() && !campaigns->as_array().empty()) {
                campaigns->as_array().front().as_object()["name"] = huge;
                campaigns->as_array().front().as_object()["status"] = huge;
            }
            if (auto* leads = o->if_contains("recent_leads"); leads && leads->is_array() && !leads->as_array().empty())
                leads->as_array().front().as_object()["name"] = huge;
        }
        return boost::json::serialize(answer);
    });
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    // A label that wraps may hold up to the general limit, one that does not may hold a single
    // line's budget, and both have one more character for the ellipsis. It is called again after a
    // tab change because the tab's labels do not exist before.
    const auto bounded = [this] {
        for (QLabel* label : window->findChildren<QLabel*>())
            EXPECT_LE(
                label->text().size(), (label->wordWrap() ? shown_text::kMaxShownCharacters : shown_text::budget(1)) + 1)
                << label->objectName().toStdString();
    };
    bounded();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_huge_texts_dashboard_1200x700"));

    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("metaAdsTabBar"));
    click(bar, bar->buttonRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsCampaignCard")).size() == 5; }));
    bounded();
    // The first card belongs to the first campaign, the one whose name and status were replaced.
    QWidget* first = shown<QWidget>(QStringLiteral("metaAdsCampaignCard")).value(0);
    bool nameCut = false;
    for (QLabel* label : first->findChildren<QLabel*>())
        nameCut = nameCut || (label->text().startsWith(u"Harborpine spring") && label->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(nameCut);
    auto* badge = first->findChild<QWidget*>(QStringLiteral("metaAdsStatusBadge"));
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->property("badgeText").toString().endsWith(QChar(0x2026)));
    // A bound on the drawn width as well as on the text: a badge that grew with its text would
    // push the card past the window, which the next line checks.
    EXPECT_LE(badge->width(), 200);
    EXPECT_LE(first->width(), window->width());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_huge_texts_campaigns_1200x700"));
}

TEST_F(AcademyWindowTest, aMetaAdsPayloadWithAMistypedNumberSaysWhyAndRetries)
{
    // The spend is sent as text, "1520.40", where a number is expected. That makes the answer
    // valid JSON and still not readable as analytics.
    testing_support::RawHttpPeer peer(testing_support::RawHttpPeer::answer(
        200, "application/json", R"({"kpis": {"spend": "1520.40"}, "campaigns": []})"));
    testing_support::useBaseUrl(peer.baseUrl());
    // Opened before the page is placed, because the message is written while the first answer is
    // being read.
    testing_support::LogCapture log;
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return !shown<QWidget>(QStringLiteral("compactListRetry")).isEmpty(); }));
    // The failure alone: no empty-state text over it. It says what happened;
    // the key the reader stumbled on goes to the log.
    EXPECT_TRUE(shown<QLabel>(QStringLiteral("metaAdsEmptyText")).isEmpty());
    EXPECT_EQ(shown<QLabel>(QStringLiteral("compactListErrorText")).value(0)->text(),
        QStringLiteral("The Meta Ads analytics came in a form this version cannot read."));
    // The screen keeps to a general sentence while the log names the key, so both audiences are
    // checked against the same failure.
    EXPECT_TRUE(log.text().contains(QStringLiteral("Meta Ads error:")) && log.text().contains(u"spend"))
        << log.text().toStdString();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_load_failed_1200x700"));
    // The new answer must be in place before Retry is clicked, since the click sends the request.
    peer.setAnswer(testing_support::RawHttpPeer::answer(200, "application/json", R"({"kpis": {"leads": 2}})"));
    click(shown<QWidget>(QStringLiteral("compactListRetry")).value(0));
    // Ten cards although the payload has one figure: the number of cards does not depend on how
    // many figures were sent.
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    // One request when the page opened and one from the click. A higher number would mean that
    // something had asked again on its own.
    EXPECT_EQ(peer.requestCount(), 2);
    // The empty lists: no campaign cards, "No recent leads".
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("metaAdsTopCampaigns")));
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("metaAdsNoRecentLeads")));
}

// Key figures sent as null are "—" on every card, never 0 or $0; rows
// without what names them are left out and told; a payload of the wrong
// shape says it could not be read, never that the server is out of reach.
TEST_F(AcademyWindowTest, nullMetaAdsFiguresAreDashesAndAWrongShapeSaysItCouldNotBeRead)
{
    // Lists as objects and objects as lists, as a broken server answers.
    testing_support::RawHttpPeer peer(testing_support::RawHttpPeer::answer(200, "application/json",
        R"({"success": true, "currency": "INR", "kpis": [100991.8], "active_campaigns": 3, "total_campaigns": 5,)"
        R"("daily_series": {"items": 45}, "campaigns": {"items": 5}, "platform_breakdown": {"items": 4},)"
        R"("recent_leads": {"items": 8}})"));
    testing_support::useBaseUrl(peer.baseUrl());
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return !shown<QWidget>(QStringLiteral("compactListRetry")).isEmpty(); }));
    const QString why = shown<QLabel>(QStringLiteral("compactListErrorText")).value(0)->text();
    EXPECT_EQ(why, QStringLiteral("The Meta Ads analytics came in a form this version cannot read."));
    // The server did answer, so wording about a lost connection would send the user looking in the
    // wrong place.
    EXPECT_FALSE(why.contains(QStringLiteral("reach the server"))) << why.toStdString();
    EXPECT_TRUE(shown<QLabel>(QStringLiteral("metaAdsEmptyText")).isEmpty());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_wrong_shape_1200x700"));

    peer.setAnswer(testing_support::RawHttpPeer::answer(200, "application/json",
        R"({"success": null, "currency": null, "kpis": {"spend": null, "impressions": null, "clicks": null,)"
        R"("ctr": null, "reach": null, "frequency": null, "leads": null, "cpl": null}, "active_campaigns": null,)"
        R"("total_campaigns": null, "daily_series": [{"date": null, "spend": null, "leads": null}],)"
        R"("campaigns": [{"id": 7, "name": null, "spend": null}], "platform_breakdown": [{"platform": null}],)"
        R"("recent_leads": []})"));
    click(shown<QWidget>(QStringLiteral("compactListRetry")).value(0));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    for (QWidget* card : shown<QWidget>(QStringLiteral("metaAdsKpi")))
        EXPECT_EQ(card->property("kpiValue").toString(), QStringLiteral("—"))
            << card->property("kpiLabel").toString().toStdString();
    // Checked before the text below is read, as value(0) of an empty list would be null.
    ASSERT_FALSE(shown<QLabel>(QStringLiteral("metaAdsAnalyticsUnreadable")).isEmpty());
    // Three records: the day without a date, the campaign without a name and the platform without
    // a name. Key figures that are null are not counted, as they show as dashes.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("metaAdsAnalyticsUnreadable")).value(0)->text(),
        QStringLiteral("3 records could not be read"));
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible())
            EXPECT_NE(l->text(), QStringLiteral("$0")) << l->objectName().toStdString();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_null_figures_1200x700"));
}

// A campaign, a platform and a day with their names but their figures null
// or not sent are kept, their figures "—" on every card, row and tip, never
// 0; the figures sent as 0 stay 0.
TEST_F(AcademyWindowTest, metaAdsRowsWithoutTheirFiguresShowDashesNeverZeros)
{
    // The campaigns cover the three ways a figure can come: "Spring" has nulls, "Winter" leaves
    // the keys out and "Zero" sends real zeros. The first two have to look the same, and the third
    // different from both.
    testing_support::RawHttpPeer peer(testing_support::RawHttpPeer::answer(200, "application/json",
        R"({"currency": "USD", "kpis": {"leads": 2},)"
        R"("daily_series": [{"date": "2026-01-01", "spend": null, "leads": null}],)"
        R"("campaigns": [{"id": 1, "name": "Spring", "spend": null, "impressions": null, "clicks": null,)"
        R"("ctr": null, "leads": null, "cpl": null, "status": "ACTIVE"}, {"id": 2, "name": "Winter", "status": "PAUSED"},)"
        R"({"id": 3, "name": "Zero", "spend": 0, "impressions": 0, "clicks": 0, "ctr": 0, "leads": 0, "cpl": 0,)"
        R"("status": "PAUSED"}],)"
        R"("platform_breakdown": [{"platform": "facebook", "spend": null, "impressions": null, "clicks": null,)"
        R"("leads": null}, {"platform": "instagram"}]})"));
    testing_support::useBaseUrl(peer.baseUrl());
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsKpi")).size() == 10; }));
    const QString dash = QStringLiteral("—");
    // The top campaigns' rows: leads, CPL, CTR and spend.
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsTopCampaignRow")).size() == 3; }));
    for (QWidget* row : shown<QWidget>(QStringLiteral("metaAdsTopCampaignRow"))) {
        QStringList cells;
        for (QLabel* l : row->findChildren<QLabel*>())
            cells << l->text();
        SCOPED_TRACE(cells.join(QStringLiteral(" | ")).toStdString());
        const bool zero = cells.value(0) == u"Zero";
        // A row without figures has four dashes, for leads, CPL, CTR and spend; the row of zeros
        // has none.
        EXPECT_EQ(cells.count(dash), zero ? 0 : 4);
        // Looks for a cell that is exactly "0", not for the digit inside a text, so an amount such
        // as "$0.00" does not count. The row of zeros must have one and the others must not.
        EXPECT_EQ(cells.contains(QStringLiteral("0")), zero);
    }
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_rows_without_figures_1200x700"));

    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("metaAdsTabBar"));
    ASSERT_TRUE(bar);
    click(bar, bar->buttonRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsCampaignCard")).size() == 3; }));
    EXPECT_TRUE(shown<QLabel>(QStringLiteral("metaAdsCampaignsUnreadable")).isEmpty());
    for (QWidget* card : shown<QWidget>(QStringLiteral("metaAdsCampaignCard"))) {
        const bool zero = card->property("campaignName").toString() == u"Zero";
        // Each figure on a card is checked separately, with the campaign and the label in the
        // trace, so a single wrong one can be told from the failure message.
        for (QWidget* metric : card->findChildren<QWidget*>(QStringLiteral("metaAdsMetric"))) {
            const QString label = metric->property("metricLabel").toString();
            const QString value = metric->findChild<QLabel*>(QStringLiteral("metaAdsMetricValue"))->text();
            SCOPED_TRACE((card->property("campaignName").toString() + u' ' + label).toStdString());
            if (zero)
                EXPECT_NE(value, dash);
            else
                EXPECT_EQ(value, dash);
        }
    }
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_campaigns_without_figures_1200x700"));

    click(bar, bar->buttonRect(2).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsPlatformCard")).size() == 2; }));
    for (QWidget* card : shown<QWidget>(QStringLiteral("metaAdsPlatformCard"))) {
        SCOPED_TRACE(card->property("platform").toString().toStdString());
        for (QWidget* metric : card->findChildren<QWidget*>(QStringLiteral("metaAdsMetric")))
            EXPECT_EQ(metric->findChild<QLabel*>(QStringLiteral("metaAdsMetricValue"))->text(), dash)
                << metric->property("metricLabel").toString().toStdString();
        // The spend in the card's head.
        bool spendDash = false;
        // The amount in the head is not one of the metrics checked above, so it is looked for
        // among all the labels of the card.
        for (QLabel* l : card->findChildren<QLabel*>())
            spendDash = spendDash || l->text() == dash;
        EXPECT_TRUE(spendDash);
        for (QLabel* l : card->findChildren<QLabel*>())
            EXPECT_NE(l->text(), QStringLiteral("$0.00")) << l->objectName().toStdString();
    }
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_platforms_without_figures_1200x700"));
}

// Days, campaigns and platforms the payload holds but cannot be read are
// left out and told: over the dashboard's charts, the campaign cards and the
// platform cards ("N records could not be read"); the readable ones stay.
TEST_F(AcademyWindowTest, unreadableMetaAdsRowsAreToldOverTheCardsTheyAreMissingFrom)
{
    // Each list mixes readable and unreadable rows: a bare number among the days, a spend sent as
    // text and a null among the campaigns, and a boolean for a platform's clicks.
    testing_support::RawHttpPeer peer(testing_support::RawHttpPeer::answer(200, "application/json",
        R"({"kpis": {"leads": 2}, "daily_series": [{"date": "2026-01-01", "leads": 1}, 3],)"
        R"("campaigns": [{"id": 1, "name": "Spring", "spend": 12, "status": "ACTIVE"}, {"name": "B", "spend": "x"}, null],)"
        R"("platform_breakdown": [{"platform": "facebook", "spend": 10}, {"platform": "instagram", "clicks": true}]})"));
    testing_support::useBaseUrl(peer.baseUrl());
    core::put<MetaAdsController>();
    place(new MetaAdsMainScreen(core::find<MetaAdsController>()));
    ASSERT_TRUE(spinUntil([&] { return !shown<QLabel>(QStringLiteral("metaAdsAnalyticsUnreadable")).isEmpty(); }));
    // One day, two campaigns and one platform make four. The dashboard adds them up because it
    // draws on all three lists, while each tab counts its own.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("metaAdsAnalyticsUnreadable")).value(0)->text(),
        QStringLiteral("4 records could not be read"));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_unreadable_rows_1200x700"));
    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("metaAdsTabBar"));
    ASSERT_TRUE(bar);
    click(bar, bar->buttonRect(1).center());
    // The campaign called "B" has a name but is left out for its spend: a figure of the wrong type
    // costs the whole row, unlike a null or missing one.
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsCampaignCard")).size() == 1; }));
    ASSERT_FALSE(shown<QLabel>(QStringLiteral("metaAdsCampaignsUnreadable")).isEmpty());
    EXPECT_EQ(shown<QLabel>(QStringLiteral("metaAdsCampaignsUnreadable")).value(0)->text(),
        QStringLiteral("2 records could not be read"));
    click(bar, bar->buttonRect(2).center());
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("metaAdsPlatformCard")).size() == 1; }));
    ASSERT_FALSE(shown<QLabel>(QStringLiteral("metaAdsPlatformsUnreadable")).isEmpty());
    // A count of one takes the singular, "1 record".
    EXPECT_EQ(shown<QLabel>(QStringLiteral("metaAdsPlatformsUnreadable")).value(0)->text(),
        QStringLiteral("1 record could not be read"));
}

// ---- The compact academy on its route, at 360 x 724.

namespace {
// The same academy set-up in a phone-sized window. Pages are opened here through the navigator's
// routes and not placed by hand, so the helpers of the desktop fixture are not available.
class AcademyPhoneTest : public testing_support::PhoneWindowTest<AcademyTest> { };
} // namespace

// Meta Ads out of reach: the failure alone, whole, with Retry.
TEST_F(AcademyPhoneTest, metaAdsOutOfReachShowsTheWholeFailureWithRetryAndNoEmptyText)
{
    testing_support::RawHttpPeer peer; // every connection dropped
    testing_support::useBaseUrl(peer.baseUrl());
    core::Navigator::instance().to(QStringLiteral("/meta-ads"));
    QPushButton* retry = nullptr;
    ASSERT_TRUE(testing_support::spinUntil([&] {
        // Visibility is checked because a Retry of this name may also exist on a part of the page
        // that is not showing.
        for (QPushButton* b : window->findChildren<QPushButton*>(QStringLiteral("compactListRetry")))
            if (b->isVisible())
                retry = b;
        return retry != nullptr;
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    testing_support::waitUntilStill(window.get());
    for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("metaAdsEmptyText")))
        EXPECT_FALSE(l->isVisible());
    // Compares the height the label got with the height its wrapped text needs at that width; less
    // would cut off the last line.
    for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("compactListErrorText")))
        if (l->isVisible())
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << "the reason is cut";
    testing_support::saveScreenshot(window.get(), QStringLiteral("meta_ads_unreachable_360x724"));
    // Counted just before the click, since the page may have asked more than once already. What
    // matters is that Retry adds to the number.
    const int asked = peer.requestCount();
    testing_support::click(retry);
    ASSERT_TRUE(testing_support::spinUntil([&] { return peer.requestCount() > asked; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
}

TEST_F(AcademyPhoneTest, theCompactAcademyPlaysTheTappedVideoAboveItsPlaylist)
{
    core::Navigator::instance().to(QStringLiteral("/academy"));
    // Collects the rows afresh on each call, so that rows replaced after a pick are not looked at
    // through old pointers.
    const auto rows = [&] {
        QList<QWidget*> out;
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("academyPlaylistRow")))
            if (w->isVisibleTo(window.get()))
                out << w;
        return out;
    };
    ASSERT_TRUE(spinUntil([&] { return rows().size() == 6; }));
    VideoPlayerView* view = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        view = window->findChild<VideoPlayerView*>(QStringLiteral("videoPlayerView"));
        return view && view->isVisibleTo(window.get()) && view->hasLoaded();
    }));
    EXPECT_TRUE(view->address().path().endsWith(u"kS7rUmIntr0"));
    // The controller's player shows captions.
    EXPECT_EQ(QUrlQuery(view->address()).queryItemValue(QStringLiteral("cc_load_policy")), QStringLiteral("1"));
    QWidget* meetings = nullptr;
    for (QWidget* r : rows())
        if (r->property("videoTitle").toString() == u"Meetings and working hours")
            meetings = r;
    ASSERT_TRUE(meetings);
    click(meetings);
    ASSERT_TRUE(spinUntil([&] { return view->address().path().endsWith(u"mEetSlots44") && view->hasLoaded(); }));
    // The mark on the row is awaited separately from the video, because the list may take it up
    // later than the player changes its address.
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* r : rows())
            if (r->property("videoTitle").toString() == u"Meetings and working hours")
                return r->property("selected").toBool();
        return false;
    }));
    EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty())
        << testing_support::cutAtTheSides(window.get()).join(u'\n').toStdString();
    // Neither the loading placeholder nor the player's first, wider geometry
    // held the window taller than the phone.
    EXPECT_EQ(window->size(), QSize(360, 724));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_compact_360x724"));
}

// A playlist title shows two whole lines at most, in the font drawn with,
// the second ending in "…" where the title goes on.
TEST_F(AcademyPhoneTest, aPlaylistTitleShowsItsLinesWholeOrEndsInAnEllipsis)
{
    // Kept for the whole test, so that the titles are measured in the program's own look; the next
    // line makes sure its font is really there, since line breaks depend on it.
    const testing_support::ProgramLook look;
    ASSERT_TRUE(testing_support::ProgramLook::hasTheRealFont()) << "the build's assets hold no Poppins";
    core::Navigator::instance().to(QStringLiteral("/academy"));
    QList<QWidget*> rows;
    ASSERT_TRUE(spinUntil([&] {
        rows.clear();
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("academyPlaylistRow")))
            if (w->isVisibleTo(window.get()))
                rows << w;
        return rows.size() == 6;
    }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("academy_compact_titles_360x724"));
    for (QWidget* row : rows) {
        const std::string what = row->property("videoTitle").toString().toStdString();
        EXPECT_EQ(fit_check::cutAtTopOrBottom(row), QStringList()) << what;
        auto* title = row->findChild<AppText*>(QStringLiteral("academyPlaylistTitle"));
        ASSERT_TRUE(title) << what << ": the title is the kit's clamped text";
        EXPECT_LE(title->visibleLines().size(), 2) << what;
        // At least as tall as its lines need, so neither line is cut through. Together with the
        // limit of two lines this leaves the ellipsis as the way to shorten a title.
        EXPECT_GE(title->height(), title->heightForWidth(title->width())) << what;
    }
}

TEST_F(AcademyPhoneTest, eachMetaAdsGalleryEntryFitsThePhone)
{
    // Opens the gallery's entries one after another through the gallery's own list, so an entry
    // added there is covered without a change here.
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("meta_ads"),
        meta_ads_gallery::kGallery.entries, meta_ads_gallery::kGallery.open);
}

TEST_F(AcademyPhoneTest, theTopCampaignsTableScrollsSidewaysWithItsFiguresWhole)
{
    core::Navigator::instance().to(QStringLiteral("/meta-ads"));
    QWidget* card = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        card = window->findChild<QWidget*>(QStringLiteral("metaAdsTopCampaigns"));
        return card && card->isVisibleTo(window.get());
    }));
    // Climbs to the nearest scroll area around the card and stops there, so that the card is in
    // view before it is measured and photographed.
    for (QWidget* p = card->parentWidget(); p; p = p->parentWidget())
        if (auto* page = qobject_cast<QScrollArea*>(p)) {
            page->ensureWidgetVisible(card);
            break;
        }
    waitUntilStill(window.get());
    auto* table = card->findChild<QScrollArea*>(QStringLiteral("metaAdsTopCampaignsTable"));
    ASSERT_TRUE(table);
    // The columns keep their shares; the phone shows the table's start and scrolls to the rest.
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
    // Asked of the whole card, so a figure that lost its end to a narrow column is reported by its
    // text.
    EXPECT_EQ(testing_support::textsCutShort(card), QStringList());
    EXPECT_EQ(testing_support::wideScrollBars(card), QStringList());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_top_campaigns_360x724"));
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    flushEvents();
    saveScreenshot(window.get(), QStringLiteral("meta_ads_top_campaigns_scrolled_360x724"));
}

TEST_F(AcademyPhoneTest, theChartsShowTheirLabelsWholeAtPhoneWidth)
{
    core::Navigator::instance().to(QStringLiteral("/meta-ads"));
    ASSERT_TRUE(spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("metaAdsSpendVsLeads")); }));
    waitUntilStill(window.get());
    // Gathers the visible texts of every chart in a card from the chart's scene, where they are
    // graphics items and not labels that findChildren() could return.
    const auto labelsOf = [](QWidget* card) {
        QStringList labels;
        for (auto* view : card->findChildren<QGraphicsView*>())
            if (view->scene())
                for (QGraphicsItem* item : view->scene()->items())
                    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                        labels << text->toPlainText().trimmed();
        return labels;
    };
    // The day charts label some days ("MM-dd", "yyyy-MM-dd" outside the
    // current year), the campaign chart each campaign (ten letters, then
    // "…"); none is cut down to "...".
    const QRegularExpression day(QStringLiteral("^(\\d{4}-)?\\d\\d-\\d\\d$"));
    const QRegularExpression campaign(QStringLiteral("^\\S.{0,9}…?$"));
    // The table refers to the two patterns above by reference, so they have to be declared before
    // it and live as long as it is used.
    const struct {
        const char* card;
        const QRegularExpression& label;
    } charts[] = { { "metaAdsLeadsOverTime", day }, { "metaAdsCplTrend", day }, { "metaAdsDailySpend", day },
        { "metaAdsSpendVsLeads", campaign } };
    for (const auto& chart : charts) {
        auto* card = window->findChild<QWidget*>(QLatin1String(chart.card));
        ASSERT_TRUE(card) << chart.card;
        const QStringList labels = labelsOf(card);
        // The axis numbers are among the labels too, so it is enough that some of them match the
        // pattern.
        EXPECT_FALSE(labels.filter(chart.label).isEmpty()) << chart.card << ": " << labels.join(u'|').toStdString();
        // Searches for three separate dots anywhere in a label. The single ellipsis character that
        // shortens a campaign's name is not the same text and stays allowed.
        EXPECT_EQ(labels.filter(QStringLiteral("...")), QStringList()) << chart.card;
    }
    // The campaign chart fits its card, its whole height shown.
    QWidget* spendVsLeads = window->findChild<QWidget*>(QStringLiteral("metaAdsSpendVsLeads"))
                                ->findChild<QWidget*>(QStringLiteral("metaAdsChart"));
    ASSERT_TRUE(spendVsLeads);
    EXPECT_GE(spendVsLeads->height(), 180) << "the chart shows its whole height";
    for (QWidget* p = spendVsLeads->parentWidget(); p; p = p->parentWidget())
        if (auto* page = qobject_cast<QScrollArea*>(p)) {
            page->ensureWidgetVisible(spendVsLeads);
            break;
        }
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("meta_ads_spend_vs_leads_360x724"));
}

// Leaves the page and opens it again to show that the list and the choice are kept outside the
// page, by something that outlives it.
TEST_F(AcademyWindowTest, aLaterVisitShowsTheSameListAndSelectionWithoutANewRequest)
{
    auto* first = place(new AcademyScreenDesktop);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("academyVideoTile")).size() == 6; }));
    // Not the first video in the list, so a second page that fell back to its default choice would
    // be noticed.
    click(tile(QStringLiteral("Importing contacts from a spreadsheet")));
    // Taken after the click, so any request the pick may cause is included and the comparison at
    // the end covers just the second visit.
    const int gets = calls("/academy_videos/");
    delete first;
    flushEvents();
    place(new AcademyScreenDesktop);
    // Compared without a wait: tiles that depended on a new answer could not be there yet.
    EXPECT_EQ(shown<QWidget>(QStringLiteral("academyVideoTile")).size(), 6);
    EXPECT_TRUE(tile(QStringLiteral("Importing contacts from a spreadsheet"))->property("selected").toBool());
    VideoPlayerView* view = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        view = shown<VideoPlayerView>(QStringLiteral("videoPlayerView")).value(0);
        return view && view->hasLoaded();
    }));
    EXPECT_TRUE(view->address().path().endsWith(u"imP0rtC5v01"));
    // The second visit begins the chosen video from the start; a position reached on the first
    // visit is not carried over.
    EXPECT_EQ(QUrlQuery(view->address()).queryItemValue(QStringLiteral("start")), QStringLiteral("0"));
    EXPECT_EQ(calls("/academy_videos/"), gets);
}

// The compact academy whose videos could not be loaded says why with Retry,
// and Retry shows the videos.
TEST_F(AcademyPhoneTest, aCompactAcademyWhoseVideosFailedSaysWhyAndRetryShowsThem)
{
    // Set before the navigation, because opening the route sends the request that is to fail.
    server().failNext("/academy_videos/", 500);
    core::Navigator::instance().to(QStringLiteral("/academy"));
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (QPushButton* b : window->findChildren<QPushButton*>(QStringLiteral("compactListRetry")))
            if (b->isVisible())
                retry = b;
        return retry != nullptr;
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    bool toldWhy = false;
    // Any reason will do here, as long as a visible label has some text; the exact wording is left
    // open.
    for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("compactListErrorText")))
        toldWhy = toldWhy || (l->isVisible() && !l->text().isEmpty());
    EXPECT_TRUE(toldWhy);
    saveScreenshot(window.get(), QStringLiteral("academy_compact_failed_360x724"));
    click(retry);
    // Adds one for each visible row, as true counts as 1, and ends at the six videos of the
    // server's list.
    ASSERT_TRUE(spinUntil([&] {
        int shown = 0;
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("academyPlaylistRow")))
            shown += w->isVisibleTo(window.get());
        return shown == 6;
    }));
    // And the player takes the first of them.
    ASSERT_TRUE(spinUntil([&] {
        // The view is looked up on every pass, since a player may not exist until the list has
        // come in.
        auto* view = window->findChild<VideoPlayerView*>(QStringLiteral("videoPlayerView"));
        return view && view->isVisibleTo(window.get()) && view->hasLoaded();
    }));
}
