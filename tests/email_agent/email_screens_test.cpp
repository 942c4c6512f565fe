// The agent's screens from the e-mail agent gallery, against the stand-in,
// driven by clicks and keys.

#include "../support/screen_support.h"
#include "../service/service_fixture.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/avatar_stack/avatar_stack.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/stat_cards/stat_cards.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"
#include "controller/email/email_main_controller.h"
#include "controller/email/outreach_settings_controller.h"
#include "pages/dev/email_agent_gallery.h"
#include "pages/email/compact/email_leads_tab.h"
#include "pages/email/compact/email_main_screen.h"
#include "pages/email/compact/email_templates_tab.h"
#include "utils/json.h"
#include "utils/shown_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <boost/json.hpp>

using testing_support::click;

namespace {
// Path of the dashboard's figures, shared by the tests that rewrite or fail those answers. It has
// to equal the requested path exactly, slashes included, for a rewrite aimed at it to be of use.
constexpr const char* kStatsPath = "/hiring-outreach-results/funnel_stats/";
} // namespace
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Fixture that runs the real gallery and agent screens in one window against the local server. A
// test usually opens the agent, finds widgets by object name, clicks them, then checks three
// places: the widgets, the controller's fields and the request the server last saw. A test that
// spoils an answer sets the rewrite before the step that sends the request.
class EmailScreensTest : public ServiceTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as everything below uses server(). The data is reset
        // because the tests assert exact figures, such as 60 leads, 20 cards a page, five
        // templates and settings record 3.
        ServiceTest::SetUp();
        server().resetData();
        // No favicon service: nothing leaves the machine.
        env::loadText(QStringLiteral("BASE_URL=%1\nFAVICON_BASE_URL=").arg(QString::fromStdString(server().baseUrl())));
        // Runs after the text with the new BASE_URL is loaded and before signing in, so the order
        // of these three steps has to stay.
        env::captureServerAddresses();
        signIn();
        // The navigator is one instance shared by all tests in the process, so routes left in it
        // would otherwise carry over into this one.
        core::Navigator::instance().clear();
        toasts = std::make_unique<testing_support::ToastCapture>();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The gallery asks this callback for the agent's root view. The callback fills `routes`
        // and makes it the navigator's host, which must have happened before the first navigation
        // to /home further down.
        gallery = createEmailAgentGallery(
            [this](QWidget* frame) {
                auto* root = new QWidget(frame);
                auto* l = new QVBoxLayout(root);
                l->setContentsMargins(0, 0, 0, 0);
                routes = new QStackedWidget(root);
                l->addWidget(routes);
                core::Navigator::instance().setHost(routes);
                return root;
            },
            window.get());
        layout->addWidget(gallery);
        overlay = new OverlayHost(window.get());
        window->show();
        core::Navigator::instance().to(QStringLiteral("/home"));
        // The gallery opens the agent once the root view shows its first page;
        // back on /home, each test opens what it needs from the gallery's strip.
        EXPECT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/email-stat"; }));
        // Leaves the agent the gallery opened by itself and waits out its requests. Without the
        // wait, a late request from that first visit could use up a rewrite, failure or delay that
        // a test sets for its own visit.
        core::Navigator::instance().back();
        EXPECT_TRUE(waitForAnswers());
        flushEvents();
    }
    void TearDown() override
    {
        // The navigator outlives the window, so it drops its routes and its pointer to `routes`
        // while that widget still exists. Events are flushed before the window goes, so that work
        // queued by the closing pages runs against live widgets.
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        flushEvents();
        window.reset();
        toasts.reset();
        ServiceTest::TearDown();
    }

    // Looks through the whole window by object name and returns the first match or null. Hidden
    // widgets are found too, so a null result means the widget does not exist, while a test about
    // showing has to ask isVisible() as well.
    template <class T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }
    // A shown label reading `text` exactly.
    QLabel* label(const QString& text) const
    {
        // Hidden labels are passed over, because a page kept in the background may hold the same
        // text. Null when nothing matches, which lets spinUntil poll this until a menu option
        // appears.
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return l;
        return nullptr;
    }
    void openFromGallery(const char* route)
    {
        // The route is compared straight after the click with no waiting, so a gallery entry is
        // expected to navigate at once. A failing ASSERT leaves only this helper; the calling test
        // runs on.
        click(find(QStringLiteral("galleryEntry:") + QString::fromLatin1(route)));
        ASSERT_EQ(core::Navigator::instance().currentRoute(), QString::fromLatin1(route));
    }
    EmailMainController* openAgent()
    {
        // Opens the agent and returns its controller once loading has ended and the pending
        // answers are in, so callers can read the fields directly. The checks are EXPECT because
        // ASSERT cannot be used in a function that returns a value. The pointer may be null if no
        // controller is registered, and it is not to be used once the agent is closed.
        openFromGallery("/email-stat");
        auto* c = core::find<EmailMainController>();
        EXPECT_TRUE(spinUntil([c] { return c && !c->isLoading.peek(); }));
        EXPECT_TRUE(waitForAnswers());
        flushEvents();
        return c;
    }
    void clickTab(int index)
    {
        auto* bar = find<AppTabBarCommonWidget>(QStringLiteral("emailTabBar"));
        ASSERT_TRUE(bar);
        // The rectangle is in the bar's own coordinates, so the click goes to the bar at that
        // point rather than to a child widget. In these tests index 0 is the dashboard, 1 the
        // leads and 2 the templates.
        click(bar, bar->buttonRect(index).center());
    }
    // Saves the window at two sizes and leaves it at 1280x800, whatever size it had before. A test
    // that measures at another size has to take its measurements before calling this or resize
    // again afterwards.
    void shoot(const QString& name)
    {
        flushEvents();
        testing_support::saveScreenshot(window.get(), name + QStringLiteral("_1280x800"));
        window->resize(1200, 700);
        flushEvents();
        testing_support::saveScreenshot(window.get(), name + QStringLiteral("_1200x700"));
        window->resize(1280, 800);
        flushEvents();
    }
    static json::Object lastBody(const char* path, const char* method)
    {
        // Takes the latest request with this path and method, so a PUT and a PATCH to the same
        // address are told apart. No such request, or a body that is no JSON object, gives an
        // empty object; calling at() on that throws, which fails the test.
        const auto seen = server().lastRequest(path, method);
        return seen ? json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object())
                    : json::Object();
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
    std::unique_ptr<QWidget> window;
    // These three are owned by the window through Qt's parent chain, so they are never deleted
    // here and dangle once TearDown resets the window.
    QWidget* gallery = nullptr;
    QStackedWidget* routes = nullptr;
    OverlayHost* overlay = nullptr;
};

} // namespace

TEST_F(EmailScreensTest, tabsAndTheAddButtonFollowTheLastTappedTab)
{
    EmailMainController* c = openAgent();
    ASSERT_TRUE(c);
    auto* add = find(QStringLiteral("emailAddLeadButton"));
    ASSERT_TRUE(add);
    // On the dashboard the button exists but is hidden. The test keeps this one pointer and checks
    // its visibility after each tab change: hidden on 0, shown on 1, hidden again on 2.
    EXPECT_FALSE(add->isVisible());
    ASSERT_TRUE(find(QStringLiteral("emailMetricGrid")));
    // The expected percentage is worked out from the figures the controller holds, with the
    // dashboard's own helper, so the check compares the card with its data and not with a fixed
    // number.
    auto* card = find<CommonStatCard>(QStringLiteral("statCard0"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->percentageText(),
        emailDashboardPercent(c->funnelStats.peek()->emailsSent, c->funnelStats.peek()->total()));
    shoot(QStringLiteral("email_dashboard"));

    clickTab(1);
    EXPECT_EQ(c->currentTab.peek(), 1);
    EXPECT_TRUE(add->isVisible());
    click(add);
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("addLeadOption_ImportCSV")) != nullptr; }));
    click(find(QStringLiteral("addLeadOption_ImportCSV")));
    // Choosing an option has to close the sheet and leave the agent's page in place, hence the
    // look at the route straight after.
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("emailAddLeadSheet")) == nullptr; }));
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/email-stat"));
    clickTab(2);
    EXPECT_FALSE(add->isVisible());
}

// Figures the answer sent as null are "—", never 0; an answer the
// dashboard cannot read (figures of another kind, a series that is no list)
// or a refused one is a failure with its reason and Retry, never a blank
// dashboard; Retry brings the figures.
TEST_F(EmailScreensTest, missingFiguresAreDashesAndAFailedLoadSaysWhyWithRetry)
{
    // Sets each top-level member of the answer to null, the series included, but keeps the keys. A
    // body that is no JSON object is handed on unchanged.
    const auto nulls = [](const std::string& body) {
        auto o = json::parseObject(QByteArray::fromStdString(body));
        if (!o)
            return body;
        for (auto& member : *o)
            member.value() = nullptr;
        return json::serialize(*o).toStdString();
    };
    // Set before the agent opens, since opening is what requests the figures. The count covers
    // several requests to the path, so a repeated load does not bring real figures into the middle
    // of the checks.
    server().rewriteNext(kStatsPath, nulls, 4);
    EmailMainController* c = openAgent();
    ASSERT_TRUE(c);
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("emailMetricGrid")) != nullptr; }));
    const QString dash(QChar(0x2014));
    for (int i = 0; i < 4; ++i) {
        auto* card = find<CommonStatCard>(QStringLiteral("statCard") + QString::number(i));
        ASSERT_TRUE(card) << i;
        EXPECT_EQ(card->valueLabel()->text(), dash) << i;
        EXPECT_EQ(card->percentageText(), dash) << i;
    }
    for (GrowthCard* growth : find(QStringLiteral("emailSummaryCard"))->findChildren<GrowthCard*>())
        EXPECT_EQ(growth->valueLabel()->text(), dash);
    shoot(QStringLiteral("email_dashboard_null_figures"));
    // Drops whatever part of the rewrite was not used, so the cases below start from ordinary
    // answers and set their own spoiling.
    server().resetControls();

    // Each failure comes with a range picked on the dashboard.
    const auto pickRange = [&](const char* option) {
        // Opens the range menu, waits for the option to show and clicks it, which makes the
        // dashboard load its figures anew. The ASSERT leaves only the lambda, not the test.
        click(find(QStringLiteral("dateRangeSelector")));
        ASSERT_TRUE(spinUntil([&] { return label(QString::fromLatin1(option)) != nullptr; }));
        click(label(QString::fromLatin1(option)));
    };
    // Each case names how the answer is spoiled, the text the user should read and the range that
    // triggers the load. An empty reason means that any non-empty text will do. The ranges differ
    // so that every case is a real change of range.
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* reason;
        const char* range;
    } failures[] = {
        { "figures of another kind",
            [] {
                // Valid JSON with the expected keys but text where numbers belong, so the failure
                // arises from reading the figures and not from parsing the body.
                server().rewriteNext(
                    kStatsPath,
                    [](const std::string&) { return std::string(R"({"emails": "n/a", "emails_sent": "n/a"})"); }, 4);
            },
            "The e-mail figures came in a form this version cannot read.", "Today" },
        { "a series that is no list",
            [] {
                server().rewriteNext(
                    kStatsPath, [](const std::string& body) { return testing_support::listAsObject(body, "series"); },
                    4);
            },
            "The e-mail figures came in a form this version cannot read.", "Yesterday" },
        { "a refusal", [] { server().failNext(kStatsPath, 500, 4); }, "", "Last Week" },
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        // The order matters: the spoiling has to be in place before the range is picked, because
        // picking is what sends the request.
        f.spoil();
        pickRange(f.range);
        ASSERT_TRUE(spinUntil([&] {
            return find(QStringLiteral("compactFailureState")) != nullptr
                && find(QStringLiteral("compactFailureState"))->isVisible();
        }));
        // The grid has to be gone, not merely hidden, since find() returns hidden widgets as well.
        EXPECT_FALSE(find(QStringLiteral("emailMetricGrid")));
        auto* text
            = find(QStringLiteral("compactFailureState"))->findChild<QLabel*>(QStringLiteral("compactListErrorText"));
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->text().isEmpty());
        // The figures' own words, never the reader's ("emails: expected a number").
        if (f.reason[0] != 0)
            EXPECT_EQ(text->text(), QString::fromUtf8(f.reason));
        if (f.reason[0] != 0)
            shoot(QStringLiteral("email_dashboard_unreadable_figures"));
        // Retry must meet an ordinary answer. The spoiling was set for up to four requests, so
        // without this reset the reload could fail again.
        server().resetControls();
        click(find(QStringLiteral("compactFailureState"))->findChild<QWidget*>(QStringLiteral("compactListRetry")));
        ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("emailMetricGrid")) != nullptr; }));
        EXPECT_FALSE(find(QStringLiteral("compactFailureState")));
        // The grid coming back is not enough: a dash here would mean that the cards were rebuilt
        // without figures.
        EXPECT_NE(find<CommonStatCard>(QStringLiteral("statCard0"))->valueLabel()->text(), dash);
    }
}

namespace {

// The pixels a card draws besides its texts and its white ground: its bar
// and the bar's track.
int barPixels(CommonStatCard* card)
{
    // The card is drawn into an image and brought to 32-bit RGB, so each pixel can be compared
    // directly with the value of plain white.
    const QImage drawn = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int pixels = 0;
    // Only direct children are looked at, because their geometry is in the card's coordinates and
    // so can index the image, given one image pixel per widget unit. Labels are left out as the
    // card's texts; hidden parts draw nothing.
    for (QWidget* part : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(part) || !part->isVisible())
            continue;
        // Clipping to the image keeps pixel() within range. A part wholly outside gives an empty
        // rectangle, for which the loops below do not run.
        const QRect r = part->geometry() & drawn.rect();
        // QRect's bottom() and right() are the last row and column inside, hence `<=`. A part at x
        // 10 with width 4 covers columns 10 to 13; if it is also 3 high and solid grey it adds 4 x
        // 3 = 12 pixels.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                pixels += drawn.pixel(x, y) != QColor(Qt::white).rgb() ? 1 : 0;
    }
    return pixels;
}

} // namespace

// A figure that reads "—" (none sent, or 1e308, which no count can be) draws
// no bar beside it: neither a sliver nor a track to read as 0.
TEST_F(EmailScreensTest, aFigureShownAsADashDrawsNoBar)
{
    // Nulls only the plain values at the top level. Lists and objects stay as sent, so the series
    // can still be read and the cards appear with dashes instead of the whole answer being at
    // fault.
    const auto nulls = [](const std::string& body) {
        auto o = json::parseObject(QByteArray::fromStdString(body));
        if (!o)
            return body;
        for (auto& member : *o)
            if (!member.value().is_array() && !member.value().is_object())
                member.value() = nullptr;
        return json::serialize(*o).toStdString();
    };
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> spoil;
    } cases[] = { { "null", nulls }, { "1e308", testing_support::everyNumberHuge } };
    // The agent is opened only for the first case. It is still open for the second, which
    // therefore gets its new figures by picking another range.
    bool opened = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before both ways of loading below, since either one sends the request the rewrite
        // is meant for.
        server().rewriteNext(kStatsPath, c.spoil, 4);
        if (!opened) {
            ASSERT_TRUE(openAgent());
            opened = true;
        } else {
            click(find(QStringLiteral("dateRangeSelector")));
            ASSERT_TRUE(spinUntil([&] { return label(QStringLiteral("Today")) != nullptr; }));
            click(label(QStringLiteral("Today")));
        }
        waitForAnswers();
        // Figures no count can be may fail the whole answer: then no card
        // and no bar is drawn at all.
        ASSERT_TRUE(spinUntil([&] {
            return find(QStringLiteral("emailMetricGrid")) != nullptr
                || find(QStringLiteral("compactFailureState")) != nullptr;
        }));
        flushEvents();
        // The grid is looked up again in the condition, so a failed answer, with no grid, skips
        // the loop and passes. With a grid, all four cards must read a dash and have no bar.
        for (int i = 0; i < 4 && find(QStringLiteral("emailMetricGrid")); ++i) {
            auto* card = find<CommonStatCard>(QStringLiteral("statCard") + QString::number(i));
            ASSERT_TRUE(card) << i;
            EXPECT_EQ(card->valueLabel()->text(), QString(QChar(0x2014))) << i;
            EXPECT_EQ(barPixels(card), 0) << i;
        }
        shoot(QStringLiteral("email_dashboard_no_bars_%1").arg(QString::fromLatin1(c.what)));
        // Unused rewrites of this case must not reach the request of the next one.
        server().resetControls();
    }
}

// Days of the figures' series the answer held but could not be read are
// told on the dashboard under the totals ("2 records could not be read"),
// never dropped unsaid; the figures beside them stay, and an answer whose
// days all read says nothing.
TEST_F(EmailScreensTest, unreadableDaysOfTheSeriesAreToldOnTheDashboard)
{
    // Makes two rows of the series unreadable and leaves the totals alone, which is why the cards
    // below still have figures to show.
    server().rewriteNext(
        kStatsPath, [](const std::string& body) { return testing_support::spoilRows(body, 2, "series"); }, 4);
    EmailMainController* c = openAgent();
    ASSERT_TRUE(c);
    QLabel* notice = nullptr;
    // The pointer is fetched afresh on each poll, as the dashboard may build the notice only after
    // the answer; the last value found is used below.
    ASSERT_TRUE(spinUntil([&] {
        notice = find<QLabel>(QStringLiteral("emailSeriesUnreadable"));
        return notice && notice->isVisible();
    }));
    ASSERT_TRUE(c->funnelStats.peek());
    // The count is checked in the model and again in the text, so a fault in reading the series
    // can be told from one in the wording.
    EXPECT_EQ(c->funnelStats.peek()->unreadableSeries, 2);
    EXPECT_EQ(notice->text(), QStringLiteral("2 records could not be read"));
    ASSERT_TRUE(find(QStringLiteral("emailMetricGrid")));
    EXPECT_TRUE(find(QStringLiteral("emailMetricGrid"))->isVisible());
    EXPECT_NE(find<CommonStatCard>(QStringLiteral("statCard0"))->valueLabel()->text(), QString(QChar(0x2014)));
    // Under the totals, over the figures.
    EXPECT_LT(notice->mapTo(window.get(), QPoint()).y(),
        find(QStringLiteral("emailMetricGrid"))->mapTo(window.get(), QPoint()).y());
    shoot(QStringLiteral("email_dashboard_unreadable_days"));

    // Without the reset the next load could be spoiled as well, and the notice would rightly stay.
    server().resetControls();
    click(find(QStringLiteral("dateRangeSelector")));
    ASSERT_TRUE(spinUntil([&] { return label(QStringLiteral("Last Month")) != nullptr; }));
    click(label(QStringLiteral("Last Month")));
    // The old figures remain readable until the new ones arrive, and loading may not have begun at
    // the first poll. Waiting for a count of 0 is what marks the new answer, since the old one
    // holds 2.
    ASSERT_TRUE(spinUntil([&] {
        return !c->isStatsLoading.peek() && c->funnelStats.peek() && c->funnelStats.peek()->unreadableSeries == 0
            && find(QStringLiteral("emailMetricGrid")) != nullptr;
    }));
    // Either outcome counts: the notice may be removed or only hidden.
    EXPECT_TRUE(spinUntil([&] {
        auto* left = find<QLabel>(QStringLiteral("emailSeriesUnreadable"));
        return !left || !left->isVisible();
    }));
}

TEST_F(EmailScreensTest, aCustomRangeAsksForItsDatesAndCancellingKeepsTheLabel)
{
    // The agent starts on "All Time", the label that has to survive the cancelled picker.
    EmailMainController* c = openAgent();
    auto pickRange = [&](const QString& option) {
        click(find(QStringLiteral("dateRangeSelector")));
        ASSERT_TRUE(spinUntil([&] { return label(option) != nullptr; }));
        click(label(option));
    };
    pickRange(QStringLiteral("Custom Range"));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("dateRangePicker")) != nullptr; }));
    click(find(QStringLiteral("pickerCancel")));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("dateRangePicker")) == nullptr; }));
    // Choosing "Custom Range" in the menu must not change the selection by itself; it changes only
    // once the picker is accepted.
    EXPECT_EQ(c->selectedDateRange.peek(), QStringLiteral("All Time"));

    pickRange(QStringLiteral("Custom Range"));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("dateRangePicker")) != nullptr; }));
    // Accepts the picker with the dates it opened with. The end date it offers is today, which the
    // request must carry as run_date_before in year-month-day form.
    click(find(QStringLiteral("pickerOk")));
    ASSERT_TRUE(spinUntil([&] { return c->selectedDateRange.peek() == u"Custom Range"; }));
    ASSERT_TRUE(waitForAnswers());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The query is read after waitForAnswers(), so the last request to the path is the one for the
    // custom range and not the one made on opening.
    EXPECT_EQ(QUrlQuery(QString::fromStdString(server().lastRequest("/hiring-outreach-results/funnel_stats/")->query))
                  .queryItemValue(QStringLiteral("run_date_before")),
        today);
    flushEvents();
    EXPECT_EQ(find<QLabel>(QStringLiteral("dateRangeLabel"))->text(), QStringLiteral("Custom Range"));
}

// At the end of either lead list the last card, its status chips with it,
// stands clear of the round "+" floating over the list, at both window sizes.
TEST_F(EmailScreensTest, theLastLeadCardEndsClearOfTheAddButton)
{
    EmailMainController* c = openAgent();
    clickTab(1);
    auto* add = find(QStringLiteral("emailAddLeadButton"));
    ASSERT_TRUE(add);
    // The narrow and the wide size lay out the cards and the button differently, so both lists are
    // measured in each.
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        // Positions are compared below, so the layout has to have come to rest after the resize.
        testing_support::waitUntilStill(window.get());
        // Both names are plain C strings. They are wrapped in QLatin1String before being compared,
        // because `==` on the bare pointers would compare addresses and not text.
        for (const auto& [list, cardName] : { std::pair { "emailContactsList", "emailLeadCard" },
                 std::pair { "emailCompaniesList", "emailCompanyCard" } }) {
            SCOPED_TRACE(list);
            auto* switcher = find<CommonTabSwitcher>(QStringLiteral("leadsViewSwitcher"));
            click(switcher, switcher->segmentRect(QLatin1String(list) == u"emailContactsList" ? 0 : 1).center());
            QWidget* shown = find(QLatin1String(list));
            ASSERT_TRUE(shown && shown->isVisible());
            auto* area = shown->findChild<QScrollArea*>();
            ASSERT_TRUE(area);
            const bool contacts = QLatin1String(list) == u"emailContactsList";
            // Reaching the bottom loads another page, so the bottom is the true end only once the
            // controller reports nothing more to load. The predicate keeps the wheel turning until
            // then.
            ASSERT_TRUE(testing_support::wheelToTheEnd(
                area, [&] { return !(contacts ? c->hasMoreLeads.peek() : c->hasMoreCompanyLeads.peek()); }));
            testing_support::waitUntilStill(window.get());
            QWidget* last = nullptr;
            // The lowest card is found by its position in the window, because the order of
            // findChildren need not be the order on the screen.
            for (QWidget* card : shown->findChildren<QWidget*>(QLatin1String(cardName)))
                if (card->isVisible()
                    && (!last || card->mapTo(window.get(), QPoint()).y() > last->mapTo(window.get(), QPoint()).y()))
                    last = card;
            ASSERT_TRUE(last);
            testing_support::saveScreenshot(
                window.get(), QStringLiteral("email_leads_end_%1_%2").arg(QLatin1String(list)).arg(size.width()));
            // Card, button and viewport have different parents, so all three rectangles are mapped
            // to the window before they are compared.
            const QRect lastBox(last->mapTo(window.get(), QPoint()), last->size());
            const QRect addBox(add->mapTo(window.get(), QPoint()), add->size());
            EXPECT_TRUE(add->isVisible());
            EXPECT_FALSE(lastBox.intersects(addBox)) << "the + lies over the last card";
            const QRect view(area->viewport()->mapTo(window.get(), QPoint()), area->viewport()->size());
            // Checked apart from the overlap: a card cut off at the bottom of the view might not
            // touch the button and still be partly out of sight.
            EXPECT_TRUE(view.contains(lastBox)) << "the last card is cut by the view";
        }
    }
}

// Anywhere along the contacts list, not only at its end, the round "+" lies
// over no card: the cards scroll in a view that ends above it.
TEST_F(EmailScreensTest, noLeadCardScrollsUnderTheAddButton)
{
    openAgent();
    clickTab(1);
    auto* add = find(QStringLiteral("emailAddLeadButton"));
    ASSERT_TRUE(add);
    // The shorter window leaves less room for the list, so there is more to scroll.
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    QWidget* shown = find(QStringLiteral("emailContactsList"));
    ASSERT_TRUE(shown && shown->isVisible());
    auto* area = shown->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    // Until the cards are laid out the scroll range is 0, and the loop below would stop at once.
    ASSERT_TRUE(spinUntil([&] { return bar->maximum() > 0; }));
    // Measured once, because the button floats over the list and does not move with it, and the
    // window keeps its size from here on.
    const QRect addBox(add->mapTo(window.get(), QPoint()), add->size());
    int steps = 0;
    // Moves one wheel step a pass until the bar stops moving, or 40 passes at most. Starting
    // `last` at -1 lets the first pass run at position 0. With positions 0, 120, 240, 240 the
    // third pass sees no further movement, so the loop ends with steps at 3.
    for (int last = -1; steps < 40 && bar->value() != last; ++steps) {
        last = bar->value();
        testing_support::waitUntilStill(window.get());
        const QRect view(area->viewport()->mapTo(window.get(), QPoint()), area->viewport()->size());
        for (QWidget* card : shown->findChildren<QWidget*>(QStringLiteral("emailLeadCard"))) {
            if (!card->isVisible())
                continue;
            // Only the part of a card inside the viewport can be seen. A card scrolled out of view
            // gives an empty rectangle, which intersects nothing, so it cannot fail the test.
            const QRect seen = QRect(card->mapTo(window.get(), QPoint()), card->size()) & view;
            if (seen.intersects(addBox)) {
                testing_support::saveScreenshot(window.get(), QStringLiteral("email_leads_under_add"));
                FAIL() << "the + lies over a card " << bar->value() << " px down the list";
            }
        }
        if (steps == 3)
            testing_support::saveScreenshot(window.get(), QStringLiteral("email_leads_scrolled_clear_of_add"));
        testing_support::wheel(area->viewport(), 1);
    }
    // Guards against an empty pass: a list that hardly scrolled would never have brought cards
    // near the button. At least four passes are needed.
    EXPECT_GT(steps, 3);
}

// Follows both lead lists through a first page, a second page and a refresh, then checks that a
// status chip reaches the request. The page size is 20, so the sizes 20 and 40 stand for one and
// two pages loaded.
TEST_F(EmailScreensTest, bothLeadViewsRefreshAndLoadMore)
{
    EmailMainController* c = openAgent();
    clickTab(1);
    auto* contacts = find(QStringLiteral("emailContactsList"));
    ASSERT_TRUE(contacts);
    EXPECT_EQ(contacts->findChildren<QWidget*>(QStringLiteral("emailLeadCard")).size(), 20);
    auto* line = contacts->findChild<ShowingListCount*>();
    ASSERT_TRUE(line);
    // The line gives the total the server reports, not the number loaded: 60 leads while 20 cards
    // exist.
    EXPECT_EQ(line->displayText(), QStringLiteral("Showing 60 Leads"));
    // Load-more at the end of the list.
    auto* area = contacts->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    // Moving the bar to its end is what asks for the next page; no button is involved.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    ASSERT_TRUE(spinUntil([&] { return c->leads.size() == 40; }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(contacts->findChildren<QWidget*>(QStringLiteral("emailLeadCard")).size(), 40);

    // The company view.
    auto* switcher = find<CommonTabSwitcher>(QStringLiteral("leadsViewSwitcher"));
    click(switcher, switcher->segmentRect(1).center());
    EXPECT_EQ(c->leadsView.peek(), QStringLiteral("By Company"));
    auto* companies = find(QStringLiteral("emailCompaniesList"));
    ASSERT_TRUE(companies->isVisible());
    const auto cards = companies->findChildren<QWidget*>(QStringLiteral("emailCompanyCard"));
    ASSERT_EQ(cards.size(), 20);
    // The first company reached 7 with two found: five slots, three drawn, "+2".
    auto* stack = cards.first()->findChild<AvatarStack*>();
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->drawnCount(), 3);
    EXPECT_EQ(stack->overflowText(), QStringLiteral("+2"));
    EXPECT_TRUE(label(QStringLiteral("7 Contacts Reached")));
    shoot(QStringLiteral("email_company_view"));

    // A pull past the top refreshes the company list.
    const int before = server().callCount("/hiring-outreach-results/combined_leads/");
    auto* companyArea = companies->findChild<QScrollArea*>();
    // Each event is one wheel notch upwards, 120 in Qt's units, sent straight to the viewport
    // while the list stands at its top. Three of them make up the pull.
    for (int i = 0; i < 3; ++i) {
        const QPointF at(companyArea->viewport()->width() / 2.0, 40);
        QWheelEvent e(at, companyArea->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(companyArea->viewport(), &e);
    }
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/hiring-outreach-results/combined_leads/") > before; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(c->companyLeads.size(), 20);
    ASSERT_TRUE(spinUntil([&] {
        // Scrolled to the end as the rebuilt list settles.
        companyArea->verticalScrollBar()->setValue(companyArea->verticalScrollBar()->maximum());
        // Two pages of 20 are all the companies there are, which is why nothing more may be
        // announced after this.
        return c->companyLeads.size() == 40;
    }));
    EXPECT_FALSE(c->hasMoreCompanyLeads.peek());

    // The opened chip reloads both lists with its filter.
    click(find(QStringLiteral("statusChip_opened")));
    ASSERT_TRUE(waitForAnswers());
    // The filter is read from the query the server received, so the check covers the request
    // itself and not merely the chip's look.
    EXPECT_EQ(
        QUrlQuery(QString::fromStdString(server().lastRequest("/hiring-outreach-results/combined_contacts/")->query))
            .queryItemValue(QStringLiteral("status_filter")),
        QStringLiteral("opened"));
}

// Goes from the card's menu through the editor to the saved record. The second card is used
// throughout: index 1 in the window and in the controller, id 2 in the request path.
TEST_F(EmailScreensTest, aTemplateEditedWithAVariableInsertedIsSaved)
{
    EmailMainController* c = openAgent();
    clickTab(2);
    const auto cards = window->findChildren<QWidget*>(QStringLiteral("emailTemplateCard"));
    ASSERT_EQ(cards.size(), 5);
    auto* menu = cards.at(1)->findChild<CommonPopMenu*>();
    click(menu);
    // The menu object does not exist until the button has opened it, so it is waited for before
    // its rows are clicked.
    ASSERT_TRUE(spinUntil([&] { return menu->menu() != nullptr; }));
    DtMenu* open = menu->menu();
    click(open->list(), open->itemRect(1).center()); // "Edit", under "View"
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/email-ai-template-edit"; }));
    flushEvents();
    // A chip before any editor was focused inserts nothing.
    auto* body = find<TemplateRichTextEditor>(QStringLiteral("templateBodyEditor"));
    ASSERT_TRUE(body);
    // The text before the click is kept, so that a chip pressed with no editor focused can be
    // shown to change nothing.
    const QString before = body->plainText();
    click(find(QStringLiteral("variableChip_company")));
    EXPECT_EQ(body->plainText(), before);
    // The body focused, then the name field: the chip still goes to the body.
    click(body->textEdit()->viewport(), QPoint(5, 5));
    // Ctrl+Home puts the caret at the very start of the text. The variable then lands at position
    // 0, where startsWith can find it whatever the rest of the body says.
    QTest::keyClick(body->textEdit(), Qt::Key_Home, Qt::ControlModifier);
    click(find(QStringLiteral("templateNameField")));
    click(find(QStringLiteral("variableChip_first_name")));
    EXPECT_TRUE(body->plainText().startsWith(QStringLiteral("{{first_name}}"))) << body->plainText().toStdString();
    click(find(QStringLiteral("templateSaveButton")));
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Template updated successfully")); }));
    const json::Object sent = lastBody("/email-ai-templates/2/", "PATCH");
    // Asked first because at() throws on a missing key; this way a body left out of the request is
    // reported as a plain failure.
    ASSERT_TRUE(sent.contains("body"));
    EXPECT_TRUE(json::toQString(sent.at("body").get_string()).startsWith(QStringLiteral("{{first_name}}")));
    EXPECT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/email-stat"; }));
    // The list kept by the controller has to hold the saved text as well, or the templates tab
    // would go on showing the old body.
    EXPECT_TRUE(c->templates.at(1).body.startsWith(QStringLiteral("{{first_name}}")));
}

// The template with a tracking image: its preview renders the body (no tag
// shows as text), and a save with nothing touched sends the texts as they came.
TEST_F(EmailScreensTest, anUntouchedTemplateIsSavedAsItCameAndItsPreviewRendersItsMarkup)
{
    EmailMainController* c = openAgent();
    clickTab(2);
    const auto cards = window->findChildren<QWidget*>(QStringLiteral("emailTemplateCard"));
    ASSERT_EQ(cards.size(), 5);
    // A copy, not a reference: saving may replace the record in the controller's list, and the
    // request has to be compared with the text as it was before.
    const EmailAiTemplateModel stored = c->templates.at(1);
    // Makes sure that the record really holds the image tag, without which the checks on the
    // preview would prove nothing.
    ASSERT_TRUE(stored.body.contains(QStringLiteral("open.gif?id=42")));
    click(cards.at(1));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/email-ai-template-preview"; }));
    flushEvents();
    // Collects the text pieces the preview draws, from all its HTML views. They are joined with a
    // bar so that one search covers them all and two neighbouring pieces cannot form a match
    // together.
    QStringList shown;
    for (AppHtmlView* view : find(QStringLiteral("emailTemplatePreviewScreen"))->findChildren<AppHtmlView*>())
        for (const AppHtmlView::Run& run : view->runs())
            shown << run.text;
    const QString text = shown.join(QLatin1Char('|'));
    EXPECT_FALSE(text.contains(QStringLiteral("<img"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<br>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Just bringing my last note back"))) << text.toStdString();
    // Looks in the list and not in the joined text, so the variable has to be a piece of its own
    // rather than part of a longer one.
    EXPECT_TRUE(shown.contains(QStringLiteral("{{first_name}}")));
    shoot(QStringLiteral("email_template_preview_rendered"));

    // Searched within the preview screen, since other screens use the name bottomPrimary for their
    // button too.
    click(find(QStringLiteral("emailTemplatePreviewScreen"))->findChild<QWidget*>(QStringLiteral("bottomPrimary")));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/email-ai-template-edit"; }));
    flushEvents();
    click(find(QStringLiteral("templateSaveButton")));
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Template updated successfully")); }));
    const json::Object sent = lastBody("/email-ai-templates/2/", "PATCH");
    // Whole strings are compared, so markup rewritten by the editor or a lost space is caught even
    // where it would look the same on the screen.
    EXPECT_EQ(json::toQString(sent.at("body").get_string()), stored.body);
    EXPECT_EQ(json::toQString(sent.at("subject").get_string()), stored.subject);
    EXPECT_EQ(json::toQString(sent.at("name").get_string()), stored.name);
}

// Visits the three settings screens in turn and saves each. All of them write to the same record,
// so each check depends on lastBody() giving the latest request of its method.
TEST_F(EmailScreensTest, eachSettingsScreenSaves)
{
    openFromGallery("/email-settings");
    auto* s = core::find<OutreachSettingsController>();
    // The id is known only after the settings have loaded, and it forms part of the path that the
    // saves below are checked on.
    ASSERT_TRUE(spinUntil([s] { return s && s->settingsId == 3; }));
    ASSERT_TRUE(waitForAnswers());

    click(find(QStringLiteral("settingItemOutreachSchedule")));
    ASSERT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/email-outreach-schedule"));
    // The time is shown on a 12-hour clock but sent on a 24-hour one: 9:30 PM here is "21:30" in
    // the request, as 9 + 12 = 21.
    EXPECT_EQ(find<QLabel>(QStringLiteral("windowEndBoxValue"))->text(), QStringLiteral("9:30 PM"));
    click(find(QStringLiteral("counterPlus")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("maxEmailsValue"))->text(), QStringLiteral("16"));
    shoot(QStringLiteral("email_outreach_schedule"));
    click(find(QStringLiteral("bottomPrimary")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Outreach settings saved")); }));
    // Comparing the serialized value checks its type too: 16 without quotes is a number, while the
    // time below carries its quotes as a string.
    EXPECT_EQ(json::serialize(lastBody("/hiring-outreach-settings/3/", "PATCH").at("max_emails_per_day")), "16");
    EXPECT_EQ(
        json::serialize(lastBody("/hiring-outreach-settings/3/", "PATCH").at("email_send_window_end")), "\"21:30\"");
    // The next screen has a bottomPrimary as well, and find() takes the first match. The closed
    // page has to be gone before the next one is opened, which the flush sees to.
    core::Navigator::instance().back();
    flushEvents();

    click(find(QStringLiteral("settingItemDiscoveryFrequency")));
    click(find(QStringLiteral("discoveryEnabledSwitch")));
    EXPECT_FALSE(s->discoveryEnabled.peek());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("discoveryStatusLine"))->text().contains(QStringLiteral("turned off")));
    click(find(QStringLiteral("bottomPrimary")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Discovery settings saved")); }));
    EXPECT_EQ(json::serialize(lastBody("/hiring-outreach-settings/3/", "PATCH").at("discovery_enabled")), "false");
    click(find(QStringLiteral("bottomSecondary")));
    // The toasts of the earlier saves are still in the list, so the last one is looked at. The
    // empty check comes first because last() must not be called on an empty list.
    ASSERT_TRUE(spinUntil([&] {
        return !toasts->messages().isEmpty() && toasts->messages().last().startsWith(QStringLiteral("Task queued"));
    }));
    core::Navigator::instance().back();
    flushEvents();

    click(find(QStringLiteral("settingItemSearchFilters")));
    auto* tags = find(QStringLiteral("keywordTagsInput"));
    ASSERT_TRUE(tags);
    auto* input = tags->findChild<QLineEdit*>();
    ASSERT_TRUE(input);
    click(input);
    // Typed with spaces on both sides: the tag has to be stored trimmed, and added after the two
    // that the settings already hold.
    QTest::keyClicks(input, QStringLiteral("  Shipping  "));
    QTest::keyClick(input, Qt::Key_Return);
    flushEvents();
    EXPECT_EQ(s->keywordTags.peek(), QStringList({ "Logistics", "Mining", "Shipping" }));
    click(find(QStringLiteral("fundingSectionHeader")));
    EXPECT_TRUE(s->fundingExpanded.peek());
    // Folds the section again, so that the screenshot and the save happen with it closed.
    click(find(QStringLiteral("fundingSectionHeader")));
    shoot(QStringLiteral("email_search_filters"));
    click(find(QStringLiteral("bottomPrimary")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Filters saved")); }));
    // The filters are sent with PUT, unlike the two PATCH saves above, so the method is what picks
    // the right request.
    const json::Object put = lastBody("/hiring-outreach-settings/3/", "PUT");
    EXPECT_EQ(json::serialize(put.at("advanced_search_settings").at("keyword_tags")),
        "[\"Logistics\",\"Mining\",\"Shipping\"]");
}

TEST_F(EmailScreensTest, closingTheAgentMidLoadIsSafe)
{
    // The delays make sure that both answers are still on their way when the page is closed.
    // Without them the load might finish first and the test would show nothing.
    server().delayNext("/hiring-outreach-results/combined_contacts/", 500);
    server().delayNext("/hiring-outreach-results/funnel_stats/", 500);
    openFromGallery("/email-stat");
    core::Navigator::instance().back();
    flushEvents();
    // Waits for the delayed answers to arrive after their page has gone; a callback still holding
    // the destroyed controller would do its harm here.
    EXPECT_TRUE(waitForAnswers());
    flushEvents();
    // Closing the page has to remove the controllers as well, so that the next visit starts with
    // new ones.
    EXPECT_FALSE(core::isRegistered<EmailMainController>());
    EXPECT_FALSE(core::isRegistered<OutreachSettingsController>());
}

// A company of a name and an address of megabytes (an answer read on a
// worker): its card shows one line of the name, cut with "…", and the host
// of the address; the record keeps both whole.
TEST_F(EmailScreensTest, aCompanyOfMegabyteTextsShowsItsNameCutAndItsHost)
{
    // Adds blocks of 63 letters and a space until 2 MiB are reached: 2,097,152 / 64 = 32,768
    // blocks. The spaces give the text places to wrap, so staying on one line is put to the test.
    std::string words;
    while (words.size() < 2 * 1024 * 1024)
        words += std::string(63, 'x') + ' ';
    const std::string address = "https://www.acme.test/" + std::string(2 * 1024 * 1024, 'p');
    // Both texts are captured by value, since the rewrite runs later, when the server answers.
    server().rewriteNext("/hiring-outreach-results/combined_leads/", [words, address](const std::string& body) {
        boost::json::value answer = boost::json::parse(body);
        boost::json::object& first = answer.at("results").as_array().at(0).as_object();
        first["company_name"] = "Acme " + words;
        first["website"] = address;
        return boost::json::serialize(answer);
    });
    EmailMainController* c = openAgent();
    clickTab(1);
    auto* switcher = find<CommonTabSwitcher>(QStringLiteral("leadsViewSwitcher"));
    click(switcher, switcher->segmentRect(1).center());
    auto* companies = find(QStringLiteral("emailCompaniesList"));
    ASSERT_TRUE(companies && companies->isVisible());
    ASSERT_TRUE(
        spinUntil([&] { return companies->findChildren<QWidget*>(QStringLiteral("emailCompanyCard")).size() == 20; }));
    ASSERT_EQ(c->companyLeads.size(), 20);
    // "Acme " adds 5 characters to the 2,097,152. The text is plain ASCII, so its bytes and the
    // characters of a QString are equal in number.
    EXPECT_EQ(c->companyLeads.at(0).companyName.size(), qsizetype(5 + words.size()));
    EXPECT_EQ(c->companyLeads.at(0).website.size(), qsizetype(address.size()));
    QWidget* card = companies->findChildren<QWidget*>(QStringLiteral("emailCompanyCard")).first();
    auto* title = card->findChild<QLabel*>(QStringLiteral("companyTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->text().startsWith(QStringLiteral("Acme xxx")));
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026)));
    // The budget is for one line of text, and the 1 added to it is the ellipsis.
    EXPECT_LE(title->text().size(), shown_text::budget(1) + 1);
    bool hostShown = false;
    for (QLabel* l : card->findChildren<QLabel*>())
        hostShown = hostShown || l->text() == u"acme.test";
    EXPECT_TRUE(hostShown);
    // The name asks for no width: every card lies inside the list.
    ASSERT_TRUE(testing_support::waitUntilStill(companies));
    auto* area = companies->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    // The right edge of the visible list in window coordinates. A card widened by its long name
    // would reach past it.
    const int right = area->viewport()->mapTo(window.get(), QPoint(area->viewport()->width(), 0)).x();
    EXPECT_LE(card->mapTo(window.get(), QPoint(card->width(), 0)).x(), right);
    EXPECT_LE(title->mapTo(window.get(), QPoint(title->width(), 0)).x(), right);
    shoot(QStringLiteral("email_company_megabyte_texts"));
}

// Leads the answers hold but cannot be read are told over the list ("2
// records could not be read"); a list of the wrong shape is a failure with
// Retry, never "No leads found" or a count of 0.
TEST_F(EmailScreensTest, unreadableLeadsAreCountedAndAWrongShapeIsAFailureWithRetry)
{
    const char* path = "/hiring-outreach-results/combined_contacts/";
    server().rewriteNext(path, [](const std::string& body) { return testing_support::spoilRows(body, 2); });
    EmailMainController* c = openAgent();
    clickTab(1);
    auto* contacts = find(QStringLiteral("emailContactsList"));
    ASSERT_TRUE(contacts);
    QLabel* notice = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        notice = contacts->findChild<QLabel*>(QStringLiteral("leadsUnreadable"));
        return notice && notice->isVisible();
    }));
    EXPECT_EQ(notice->text(), QStringLiteral("2 records could not be read"));
    // One page holds 20 leads and two were spoiled, so 18 cards remain.
    EXPECT_EQ(contacts->findChildren<QWidget*>(QStringLiteral("emailLeadCard")).size(), 18);
    shoot(QStringLiteral("email_leads_unreadable"));

    server().rewriteNext(path, [](const std::string& body) { return testing_support::listAsObject(body); });
    // Refreshes through the controller, not by a gesture, because the rewrite just above is meant
    // for this one load.
    c->onRefresh();
    QWidget* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        retry = contacts->findChild<QWidget*>(QStringLiteral("compactListRetry"));
        return retry && retry->isVisible();
    }));
    // Neither widget may exist, not even hidden: an empty list or a count would state something
    // that the unreadable answer did not say.
    EXPECT_FALSE(contacts->findChild<QWidget*>(QStringLiteral("leadsEmpty")));
    EXPECT_FALSE(contacts->findChild<QWidget*>(QStringLiteral("leadsCountLine")));
    EXPECT_TRUE(c->leadsError.peek().startsWith(QStringLiteral("Error loading leads: ")));
    shoot(QStringLiteral("email_leads_wrong_shape"));
    // No reset is needed here, because the failed load has used up the rewrite. Retry gets an
    // ordinary page of 20.
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return c->leads.size() == 20; }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    // A load that succeeds has to clear all traces of the earlier ones: the error text, the Retry
    // button and the notice of unreadable records.
    EXPECT_TRUE(c->leadsError.peek().isEmpty());
    EXPECT_FALSE(contacts->findChild<QWidget*>(QStringLiteral("compactListRetry")));
    EXPECT_FALSE(contacts->findChild<QLabel*>(QStringLiteral("leadsUnreadable")));
}

// Leads and templates whose every field but the id came null: no state the
// answer did not give is shown (not "Pending", not "Private"), and the open
// timing, with no send it can place, counts no opens.
TEST_F(EmailScreensTest, recordsOfNullFieldsShowNoStateTheAnswerDidNotGive)
{
    // Sets each field but the id to null in every row under "results". The rest of the answer is
    // left as it came, and a body that is no object passes through unchanged.
    const auto nullRows = [](const std::string& body) {
        auto o = json::parseObject(QByteArray::fromStdString(body));
        if (!o)
            return body;
        if (json::Value* rows = o->if_contains("results"); rows && rows->is_array())
            for (json::Value& row : rows->get_array())
                if (row.is_object())
                    for (auto& member : row.get_object())
                        if (member.key() != "id")
                            member.value() = nullptr;
        return json::serialize(*o).toStdString();
    };
    // All three lists are spoiled before the agent opens. The high count covers reloads too, so no
    // ordinary record slips in while the tabs are visited.
    for (const char* path : { "/hiring-outreach-results/combined_contacts/", "/hiring-outreach-results/combined_leads/",
             "/email-ai-templates/" })
        server().rewriteNext(path, nullRows, 20);
    openAgent();
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("totalOpens")) != nullptr; }));
    // A dash, not 0: with no send that can be placed, the number of opens is unknown, and a 0
    // would claim that there were none.
    EXPECT_EQ(find<AppText>(QStringLiteral("totalOpens"))->text(), QStringLiteral("\u2014 OPENS"));
    clickTab(1);
    auto* contacts = find(QStringLiteral("emailContactsList"));
    ASSERT_TRUE(contacts);
    ASSERT_TRUE(
        spinUntil([&] { return !contacts->findChildren<QWidget*>(QStringLiteral("emailLeadCard")).isEmpty(); }));
    // Gathers the texts of the labels that show within `root`. Visibility is judged relative to
    // `root`, so a label inside a hidden part of it is left out. The checks on the result match
    // whole label texts only.
    const auto shownTexts = [](QWidget* root) {
        QStringList out;
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisibleTo(root))
                out << l->text();
        return out;
    };
    EXPECT_FALSE(shownTexts(contacts).contains(QStringLiteral("Pending")));
    shoot(QStringLiteral("email_leads_null_fields"));
    auto* switcher = find<CommonTabSwitcher>(QStringLiteral("leadsViewSwitcher"));
    click(switcher, switcher->segmentRect(1).center());
    auto* companies = find(QStringLiteral("emailCompaniesList"));
    ASSERT_TRUE(companies);
    ASSERT_TRUE(
        spinUntil([&] { return !companies->findChildren<QWidget*>(QStringLiteral("emailCompanyCard")).isEmpty(); }));
    EXPECT_FALSE(shownTexts(companies).contains(QStringLiteral("Pending")));
    clickTab(2);
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("emailTemplateCard")) != nullptr; }));
    // Taken from the whole window and not from one card, so neither word may stand anywhere on the
    // templates tab.
    const QStringList templateTexts = shownTexts(window.get());
    EXPECT_FALSE(templateTexts.contains(QStringLiteral("Private")));
    EXPECT_FALSE(templateTexts.contains(QStringLiteral("Global")));
    shoot(QStringLiteral("email_templates_null_fields"));
}
