// The compact deal detail against the stand-in, opened from the developer
// gallery in its 360 x 724 frame and driven with real clicks and keys: the
// header, the tabs, an allocation, a custom log, the associations and the
// delete; and the two deal placeholders.

#include "../support/time_zone.h"
#include "../support/screen_support.h"
#include "deals_fixture.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/app_bar/collapsing_app_bar.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/overlay/overlay_host.h"
#include "pages/deals/compact/deal_detail_shimmer.h"
#include "pages/deals/compact/deals_list_shimmer.h"
#include "common_widgets/shimmers/shimmer.h"
#include "core/navigator.h"
#include "models/deal/deal_model.h"
#include "pages/dev/deal_screens_gallery.h"
#include "pages/dev/table_kit_gallery.h"
#include "pages/deals/compact/deal_detail_screen.h"
#include "pages/deals/compact/deal_detail_tabs.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/deals/compact/deal_editors.h"
#include "routes/app_pages.h"
#include "utils/activity_log.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Opens the compact deal screens from the developer gallery and checks what they show against both
// the controller and the server. SetUp puts an overlay host and the gallery in one window and
// makes a stack inside the gallery's frame the Navigator's host, so a click on an entry pushes a
// real route. openEntry returns the screen once it has settled, and the other helpers find what is
// visible: screen parts under the screen, but pickers, sheets and dialogs under the overlay host.
// Toasts are captured from the end of SetUp, and TearDown takes everything down in the reverse
// direction.
class DealDetailScreenTest : public DealsTest {
protected:
    void SetUp() override
    {
        DealsTest::SetUp();
        // Log entries count as the user's own by comparing names with this one, so it has to be
        // set before a screen draws its logs.
        Session::userName = signedInName();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        host = new OverlayHost(window.get());
        auto& navigator = core::Navigator::instance();
        // The routes must be known before the first navigation further down.
        navigator.setRoutes(AppPages::routes());
        // The frame's root view: the route stack, as the shell's is.
        gallery = deal_screens_gallery::kGallery.build([](QWidget* parent) {
            auto* stack = new QStackedWidget(parent);
            stack->setObjectName(QStringLiteral("galleryRouteStack"));
            // The Navigator gets its stack while the gallery is being built, so the host is
            // already there when the first route is pushed.
            core::Navigator::instance().setHost(stack);
            return stack;
        });
        layout->addWidget(gallery);
        // Something under the screen to go back to, as the shell is.
        navigator.to(QStringLiteral("/academy"));
        window->show();
        // Raised after the gallery was added, so pickers and dialogs lie above it and receive the
        // clicks.
        host->raise();
        flushEvents();
        // Created last, so toasts shown during the set-up are not counted by a test.
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        // The pages are cleared while their stack still exists, and the Navigator then lets go of
        // the stack. Destroying the window first would leave the Navigator holding a dangling
        // host.
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        window.reset();
        flushEvents();
        Session::userName.clear();
        DealsTest::TearDown();
    }

    // Asks the server directly who is signed in. A missing answer, another status than 200 or an
    // unreadable body gives an empty name, and with an empty name no log entry counts as the
    // user's own.
    QString signedInName() const
    {
        const auto r = rawGet("/user/self_detail/");
        if (r && r->status == 200)
            if (auto o = json::parseObject(QByteArray::fromStdString(r->body)))
                return json::Reader(*o, json::Rule::Convert).string("name");
        return {};
    }

    static std::string everyBlockPath()
    {
        return "/deals/" + std::to_string(deal_screens_gallery::kEveryBlockDeal) + "/";
    }

    QWidget* frame() const { return deal_screens_gallery::kGallery.rootView(gallery); }

    // Clicks a gallery entry and waits for the expected body state. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value: callers must check for null themselves. A
    // wrong state is recorded as a failure, yet the screen is still returned.
    DealDetailScreen* openEntry(const QString& label, const char* state = "profile")
    {
        click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + label));
        auto* screen = qobject_cast<DealDetailScreen*>(core::Navigator::instance().currentPage());
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        EXPECT_TRUE(spinUntil([screen, state] { return screen->bodyState() == QLatin1String(state); }))
            << screen->bodyState().toStdString();
        // Answers first, then the events they cause, then any movement in the window: a click made
        // while the layout still moves could land on another widget.
        testing_support::waitForAnswers();
        flushEvents();
        testing_support::waitUntilStill(window.get());
        return screen;
    }

    // Several labels can share an object name, for example when a part exists in more than one
    // place, so the first visible one is returned, or null when none is visible.
    static QLabel* shownLabel(QWidget* root, const QString& name)
    {
        for (QLabel* l : root->findChildren<QLabel*>(name))
            if (l->isVisible())
                return l;
        return nullptr;
    }

    static bool shows(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // The shown value of the field row `label` of the card `card`, or nothing when the row is hidden.
    static std::optional<QString> rowValue(QWidget* root, const char* card, const QString& label)
    {
        QWidget* c = root->findChild<QWidget*>(QString::fromLatin1(card));
        if (!c)
            return std::nullopt;
        // Rows are matched by their fieldLabel property, not by the text drawn, and a hidden row
        // counts as absent. A test can so tell a row that is not shown from one with an empty
        // value.
        for (LabeledValue* row : c->findChildren<LabeledValue*>())
            if (row->property("fieldLabel").toString() == label && row->isVisible() && row->valueView())
                return row->valueView()->text();
        return std::nullopt;
    }

    // Clicks the child widget under the middle of the tab's button, since a click goes to the
    // widget it is sent to. The point is therefore mapped from the strip's coordinates to the
    // child's.
    void selectTab(DealDetailScreen* screen, int index)
    {
        auto* strip = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("dealDetailTabs"));
        ASSERT_NE(strip, nullptr);
        const QPoint at = strip->buttonRect(index).center();
        QWidget* target = strip->childAt(at);
        ASSERT_NE(target, nullptr);
        click(target, target->mapFrom(strip, at));
        // The index is awaited before the stillness check, which could otherwise succeed before
        // the change of tab has begun.
        ASSERT_TRUE(spinUntil([screen, index] { return screen->tabController()->index() == index; }));
        testing_support::waitUntilStill(window.get());
    }

    // Scrolls the screen's body until `w` is in view.
    static void reveal(DealDetailScreen* screen, QWidget* w)
    {
        auto* bar = screen->findChild<CustomSliverAppBar*>(QStringLiteral("dealDetailAppBar"));
        ASSERT_NE(bar, nullptr);
        // The last two numbers are margins: none sideways, and 120 pixels above and below, so the
        // widget does not end up right at the edge of the view.
        bar->scrollArea()->ensureWidgetVisible(w, 0, 120);
        flushEvents();
    }

    QPushButton* shownButton(QWidget* root, const char* name)
    {
        for (QPushButton* b : root->findChildren<QPushButton*>(QString::fromLatin1(name)))
            if (b->isVisible())
                return b;
        return nullptr;
    }

    // The picker opens in the overlay host, so its rows are never found under the screen. An empty
    // list means that it is not open or has not loaded yet, which is why callers wait on it.
    QList<QWidget*> pickerRows()
    {
        QList<QWidget*> rows;
        for (QWidget* r : host->findChildren<QWidget*>(QStringLiteral("pickerRow")))
            if (r->isVisible())
                rows.append(r);
        return rows;
    }

    // Null is a normal result here: a picker may have no visible confirm button.
    QWidget* shownPickerConfirm()
    {
        for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("pickerConfirm")))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    // Opens the screen's menu and clicks the entry with this text. The entries are not widgets of
    // their own, so the click goes to the list at the middle of the entry's rectangle.
    void pickMore(DealDetailScreen* screen, const QString& label)
    {
        auto* more = screen->findChild<CommonPopMenu*>(QStringLiteral("dealMoreMenu"));
        ASSERT_NE(more, nullptr);
        ASSERT_TRUE(more->isVisible());
        click(more);
        DtMenu* menu = more->menu();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->items().size(); ++i)
            if (menu->items().at(i).text == label) {
                click(menu->list(), menu->itemRect(i).center());
                return;
            }
        FAIL() << "no entry " << label.toStdString();
    }

    // Waits for a visible dialog and returns null if none appears in time. Dialogs closed earlier
    // may still exist under the host, so being visible is what counts; when several are visible,
    // the last one found wins.
    DtConfirmDialog* shownDialog()
    {
        DtConfirmDialog* found = nullptr;
        spinUntil([&] {
            for (auto* d : host->findChildren<DtConfirmDialog*>())
                if (d->isVisible())
                    found = d;
            return found != nullptr;
        });
        return found;
    }

    // The window owns the host and the gallery through Qt's parent links, so the two raw pointers
    // below are valid only until the window is reset.
    std::unique_ptr<QWidget> window;
    OverlayHost* host = nullptr;
    QWidget* gallery = nullptr;
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

// The seeded deals the gallery names are what its labels say.
TEST_F(DealDetailScreenTest, theGalleryNamesSeededDealsOfEachKind)
{
    const json::Object every = rawDeal(deal_screens_gallery::kEveryBlockDeal);
    std::string candidates;
    // Builds a map of the first 60 deals that is printed when a check fails, so that other ids can
    // be picked if the seed changes. A deal 7 with contact, partner and amount only would read
    // 7:c-p-a- there.
    for (int id = 1; id <= 60; ++id) {
        const json::Object o = rawDeal(id);
        const auto present = [&o](const char* key) { return o.contains(key) && !o.at(key).is_null(); };
        candidates += std::to_string(id) + ":" + (present("contact_data") ? "c" : "-")
            + (present("company_data") ? "o" : "-") + (present("partners_data") ? "p" : "-")
            + (present("business_record_data") ? "b" : "-") + (present("deal_amount") ? "a" : "-")
            + (present("closed_date") ? "d" : "-") + " ";
    }
    // A key that is present with a null value counts as missing, just like one that is not sent.
    const auto has = [](const json::Object& o, const char* key) { return o.contains(key) && !o.at(key).is_null(); };
    for (const char* key :
        { "contact_data", "company_data", "partners_data", "business_record_data", "deal_amount", "closed_date" })
        EXPECT_TRUE(has(every, key)) << key << " " << candidates;
    const json::Object unallocated = rawDeal(deal_screens_gallery::kUnallocatedDeal);
    EXPECT_FALSE(has(unallocated, "partners_data")) << candidates;
    const json::Object unassociated = rawDeal(deal_screens_gallery::kUnassociatedDeal);
    EXPECT_FALSE(has(unassociated, "contact_data")) << candidates;
    EXPECT_FALSE(has(unassociated, "company_data")) << candidates;

    qputenv("KESTRUM_GALLERY", "deal-screens");
    // The variable names a gallery in both calls. Without a function that builds the root view the
    // result is null; with one, the gallery is made.
    std::unique_ptr<QWidget> none(createDevGalleryFromEnvironment());
    std::unique_ptr<QWidget> chosen(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    // Unset before the checks, because a failing ASSERT would return early and leave the variable
    // to later tests.
    qunsetenv("KESTRUM_GALLERY");
    EXPECT_EQ(none, nullptr);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->objectName(), QStringLiteral("dealScreensGallery"));
}

TEST_F(DealDetailScreenTest, theHeaderShowsTheDealAtTheCompactSizeAndEachTabItsPart)
{
    testing_support::ScopedTimeZone zone("Asia/Kolkata");
    // A closing instant that is already the next day east of UTC.
    json::Object closing;
    closing["closed_date"] = "2025-03-04T18:30:00Z";
    // Changed through the controller before the screen opens, so the screen loads the new date. In
    // India, 5:30 ahead of UTC, 18:30 on 4 March is midnight of 5 March, hence the expected 05 Mar
    // 2025.
    ASSERT_TRUE(testing_support::await(deals()->updateDeal(deal_screens_gallery::kEveryBlockDeal, closing)));
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal with every block"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(frame()->size(), QSize(360, 724));
    EXPECT_EQ(screen->size(), QSize(360, 724));
    EXPECT_EQ(deals()->currentDealId.peek(), std::optional<qint64>(deal_screens_gallery::kEveryBlockDeal));
    // A copy, so the expectations below stay the same even if the controller loads the deal again
    // meanwhile. The deal must have been loaded by now, which openEntry's wait for the profile
    // state ensures.
    const DealDetailModel deal = *deals()->dealDetail.peek();
    EXPECT_EQ(shownLabel(screen, QStringLiteral("dealDetailTitle"))->text(), StringCasing(deal.dealName));
    EXPECT_EQ(shownLabel(screen, QStringLiteral("dealHeaderAmount"))->text(),
        QStringLiteral("$") + QString::number(*deal.dealAmount));
    EXPECT_EQ(
        shownLabel(screen, QStringLiteral("dealHeaderStage"))->text(), deals()->getDealStageLabel(deal.dealStage));
    EXPECT_EQ(
        shownLabel(screen, QStringLiteral("dealHeaderPriority"))->text(), deals()->getPriorityLabel(deal.priority));
    // At exactly 724 the header takes 0.28 of the height.
    auto* bar = screen->findChild<CustomSliverAppBar*>(QStringLiteral("dealDetailAppBar"));
    ASSERT_NE(bar, nullptr);
    // 724 * 0.28 is 202.72, cut to 202 pixels.
    EXPECT_EQ(bar->currentHeight(), int(724 * 0.28));
    EXPECT_TRUE(shownButton(screen, "editAboutDeal"));
    EXPECT_EQ(shownButton(screen, "dealCompanyAction")->text(), QStringLiteral("Edit"));
    EXPECT_EQ(shownButton(screen, "dealContactAction")->text(), QStringLiteral("Edit"));

    // The owner row names the owner; the closing date is the local day.
    EXPECT_EQ(rowValue(screen, "dealAboutCard", QStringLiteral("Deal Owner")), deal.partnersData->userName);
    EXPECT_EQ(rowValue(screen, "dealHighlightsCard", QStringLiteral("Closing Date")), QStringLiteral("05 Mar 2025"));
    EXPECT_EQ(rowValue(screen, "dealBusinessRecordCard", QStringLiteral("Business Name")),
        deal.businessRecordData->businessName);
    EXPECT_EQ(shownLabel(screen, QStringLiteral("dealCompanyName"))->text(), deal.companyData->companyName);
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_detail_compact_overview"));

    // Scrolled, the header folds to the bar with the title.
    bar->scrollArea()->verticalScrollBar()->setValue(400);
    flushEvents();
    // Scrolling by 400 is far more than the open header's 202 pixels, but the header stops
    // shrinking at the 56 of its toolbar.
    EXPECT_EQ(bar->currentHeight(), 56);
    EXPECT_TRUE(bar->titleVisible());
    bar->scrollArea()->verticalScrollBar()->setValue(0);
    flushEvents();

    selectTab(screen, 1);
    EXPECT_EQ(shownLabel(screen, QStringLiteral("assignedPartnerName"))->text(), deal.partnersData->userName);
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_detail_compact_allocation"));
    selectTab(screen, 2);
    // The logs come from the server after the tab is chosen, so the first entry has to be waited
    // for.
    ASSERT_TRUE(spinUntil([&] { return !screen->findChildren<QWidget*>(QStringLiteral("dealLogEntry")).isEmpty(); }));
    // The compact log tags use the shared titles ("Deal Created"), not the desktop's humanised codes.
    const QList<QLabel*> tags = screen->findChildren<QLabel*>(QStringLiteral("dealLogTag"));
    ASSERT_FALSE(tags.isEmpty());
    // Compares the first tag with the first log, so the tab must also keep the controller's order.
    EXPECT_EQ(tags.first()->text(), getLogTitleByAction(deals()->dealLogs.peek()->logs.first().action));
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_detail_compact_logs"));
    // Every tab fits the frame's width and each entry is as tall as its bubble.
    for (const char* n : { "dealOverviewTab", "dealAllocationTab", "dealActivityLogsTab" }) {
        QWidget* tab = screen->findChild<QWidget*>(QString::fromLatin1(n));
        ASSERT_NE(tab, nullptr);
        // A tab whose minimum width exceeds the frame's 360 pixels could not be shown whole on the
        // phone.
        EXPECT_LE(tab->minimumSizeHint().width(), 360) << n;
    }
    for (QWidget* e : screen->findChildren<QWidget*>(QStringLiteral("dealLogEntry")))
        if (e->isVisible()) {
            // An upper bound only: it catches entries stretched to fill spare height instead of
            // keeping to their text.
            EXPECT_LT(e->height(), 200);
        }

    // Back closes the screen; the current deal stays with the controller.
    click(screen->findChild<QWidget*>(QStringLiteral("collapsingBack")));
    EXPECT_NE(core::Navigator::instance().currentRoute(), QStringLiteral("/deal-detail"));
    EXPECT_EQ(deals()->currentDealId.peek(), std::optional<qint64>(deal_screens_gallery::kEveryBlockDeal));
}

TEST_F(DealDetailScreenTest, headerValuesAndHeightFollowTheirRules)
{
    // The share changes between 723 and 724: 723 * 0.35 gives 253 pixels, while one pixel more
    // gives 724 * 0.28, which is 202. Both sides of the step are checked, so moving the limit by
    // one fails.
    EXPECT_EQ(DealDetailScreen::expandedHeight(700), int(700 * 0.35));
    EXPECT_EQ(DealDetailScreen::expandedHeight(723), int(723 * 0.35));
    EXPECT_EQ(DealDetailScreen::expandedHeight(724), int(724 * 0.28));
    EXPECT_EQ(DealDetailScreen::expandedHeight(800), int(800 * 0.28));

    // One row of the header table: the amount and the two possible emails going in, and the two
    // texts expected out.
    struct Case {
        std::optional<qint64> amount;
        std::optional<QString> contactEmail;
        std::optional<QString> leadEmail;
        const char* amountShown;
        const char* emailShown;
    };
    // An absent amount reads N/A, whereas 0 is a real amount and reads $0; a negative one keeps
    // its sign behind the dollar. The contact's email comes before the lead's, but an empty one is
    // passed over just like a missing one, as the third row shows.
    const Case cases[] = {
        { std::nullopt, std::nullopt, std::nullopt, "N/A", "" },
        { 0, QStringLiteral("a@x.io"), QStringLiteral("l@x.io"), "$0", "a@x.io" },
        { 12500, QStringLiteral(""), QStringLiteral("l@x.io"), "$12500", "l@x.io" },
        { -300, std::nullopt, QStringLiteral("l@x.io"), "$-300", "l@x.io" },
    };
    for (const Case& c : cases) {
        DealDetailModel d;
        d.dealName = QStringLiteral("big data deal");
        d.dealAmount = c.amount;
        // The contact block is only created when the row has an email for it, so the rows without
        // one also cover a deal with no contact at all.
        if (c.contactEmail) {
            d.contactData = DealContactData {};
            d.contactData->email = c.contactEmail;
        }
        if (c.leadEmail) {
            d.leadData = DealLeadData {};
            d.leadData->email = c.leadEmail;
        }
        const DealDetailScreen::Header h = DealDetailScreen::headerOf(d);
        EXPECT_EQ(h.title, QStringLiteral("Big Data Deal"));
        EXPECT_EQ(h.amount, QString::fromLatin1(c.amountShown));
        EXPECT_EQ(h.email, QString::fromLatin1(c.emailShown));
    }

    // A window below 724 gets the taller header.
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal with every block"));
    ASSERT_TRUE(screen);
    // The height changes while the screen is open, so the header must follow a resize and not only
    // its first layout.
    frame()->setFixedSize(360, 700);
    ASSERT_TRUE(spinUntil([screen] {
        auto* bar = screen->findChild<CustomSliverAppBar*>(QStringLiteral("dealDetailAppBar"));
        return bar && bar->isVisible() && bar->currentHeight() == int(700 * 0.35);
    }));
}

TEST_F(DealDetailScreenTest, anAllocationAssignsTheChosenPartnerAndTheTabShowsIt)
{
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal without a partner"));
    ASSERT_TRUE(screen);
    selectTab(screen, 1);
    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("noPartnersAssigned")), nullptr);
    click(shownButton(screen, "allocatePartners"));
    ASSERT_TRUE(spinUntil([this] { return pickerRows().size() >= 2; }));
    testing_support::waitUntilStill(host);
    EXPECT_TRUE(shows(host, QStringLiteral("Allocate Deal To Partners")));
    // Read before the choice is confirmed, since the rows go away with the picker.
    const QString chosen = pickerRows().first()->findChild<QLabel*>(QStringLiteral("pickerRowTitle"))->text();
    click(pickerRows().first());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_detail_compact_allocation_picker"));
    QWidget* confirm = shownPickerConfirm();
    ASSERT_NE(confirm, nullptr);
    click(confirm);
    ASSERT_TRUE(spinUntil([this] {
        return toasts->messages().contains(QStringLiteral("1 partner(s) assigned successfully"));
    })) << toasts->messages().join(u'|').toStdString();
    const auto sent = server().lastRequest("/deals/bulk_assign/", "PUT");
    ASSERT_TRUE(sent);
    const auto body = json::parseObject(QByteArray::fromStdString(sent->body));
    ASSERT_TRUE(body);
    // The ids are sent as objects, not as bare numbers: the array holds one object whose id is the
    // deal's.
    const json::Array ids = body->at("deal_ids").as_array();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids.front().as_object().at("id").to_number<qint64>(), deal_screens_gallery::kUnallocatedDeal);
    // The deal comes again with its partner, shown on the tab that stays open.
    ASSERT_TRUE(spinUntil([&] {
        // The label is looked up anew on each try, as it only appears once the deal has been
        // loaded again. The picker's title may hold more than the name, so it only has to start
        // with it.
        QLabel* name = shownLabel(screen, QStringLiteral("assignedPartnerName"));
        return name && chosen.startsWith(name->text());
    }));
    EXPECT_EQ(screen->tabController()->index(), 1);
    // Asked of the server itself, so the partner is known to be stored and not merely shown.
    const json::Object after = rawDeal(deal_screens_gallery::kUnallocatedDeal);
    EXPECT_TRUE(after.contains("partners_data") && !after.at("partners_data").is_null());
}

TEST_F(DealDetailScreenTest, aCustomLogIsSentOnceShownAsTheUsersOwnAndAnEmptyOneRefused)
{
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal with every block"));
    ASSERT_TRUE(screen);
    selectTab(screen, 2);
    auto* input = screen->findChild<QPlainTextEdit*>(QStringLiteral("customLogInput"));
    ASSERT_NE(input, nullptr);
    reveal(screen, input);
    // Nothing has been typed yet: the send is refused with a toast, and the count below shows that
    // no request went out.
    click(shownButton(screen, "customLogSend"));
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("Please enter a message")));
    EXPECT_EQ(calls("/deals/custom_log/"), 0);

    const int before = int(deals()->dealLogs.peek()->logs.size());
    click(input);
    QTest::keyClicks(input, QStringLiteral("Called the buyer about the renewal"));
    // The 300 ms keep the first send unanswered while the second Return and the click on the
    // button follow.
    server().delayNext("/deals/custom_log/", 300);
    // Return sends the message instead of adding a line to the input.
    QTest::keyClick(input, Qt::Key_Return);
    // A second send while the first runs sends nothing.
    QTest::keyClick(input, Qt::Key_Return);
    click(shownButton(screen, "customLogSend"));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Custom log added successfully")); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Three attempts, one request: while a send is running, both the key and the button are
    // ignored.
    EXPECT_EQ(calls("/deals/custom_log/"), 1);
    const auto sent = server().lastRequest("/deals/custom_log/", "POST");
    ASSERT_TRUE(sent);
    const auto body = json::parseObject(QByteArray::fromStdString(sent->body));
    EXPECT_EQ(json::Reader(*body).string("message"), QStringLiteral("Called the buyer about the renewal"));
    EXPECT_TRUE(input->toPlainText().isEmpty());
    // Exactly one more entry than before, counted in the controller's logs after they have been
    // refreshed.
    ASSERT_TRUE(spinUntil([&] { return int(deals()->dealLogs.peek()->logs.size()) == before + 1; }));
    flushEvents();
    bool ownShown = false;
    // The entry must be marked as own and also name its performer as You; either one alone is not
    // enough.
    for (QWidget* entry : screen->findChildren<QWidget*>(QStringLiteral("dealLogEntry")))
        if (entry->isVisible() && entry->property("own").toBool())
            ownShown = ownShown || entry->findChild<QLabel*>(QStringLiteral("dealLogPerformer"))->text() == u"You";
    EXPECT_TRUE(ownShown);
    // The log shows the text typed, never "custom log".
    const auto described = [screen](const QString& text) {
        // A description may be drawn by an HTML view or by a plain label under the same object
        // name, so both kinds are searched.
        for (AppHtmlView* v : screen->findChildren<AppHtmlView*>(QStringLiteral("dealLogDescription")))
            if (v->isVisible() && v->html().contains(text))
                return true;
        for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("dealLogDescription")))
            if (l->isVisible() && l->text().contains(text))
                return true;
        return false;
    };
    EXPECT_TRUE(described(QStringLiteral("Called the buyer about the renewal")));
    EXPECT_FALSE(described(QStringLiteral("custom log")));
}

TEST_F(DealDetailScreenTest, theOverviewsEditOpensTheAboutSheetAndItsSaveReloadsTheDeal)
{
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal with every block"));
    ASSERT_TRUE(screen);
    QPushButton* edit = shownButton(screen, "editAboutDeal");
    ASSERT_NE(edit, nullptr);
    reveal(screen, edit);
    click(edit);
    DealEditorBase* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // A sheet can be visible before its fields hold the deal's values. Saving before it is
        // filled would not test a save of the deal as shown.
        for (auto* e : host->findChildren<DealAboutEditor*>())
            if (e->isVisible() && e->isFilled())
                sheet = e;
        return sheet != nullptr;
    }));
    testing_support::waitUntilStill(host);
    // Counted once the sheet is filled, so requests made while opening it do not pass for the
    // reload after the save.
    const int loads = calls(everyBlockPath().c_str());
    click(sheet->saveButton());
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Deal updated successfully")); }))
        << toasts->messages().join(u'|').toStdString();
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_GT(calls(everyBlockPath().c_str()), loads);
    EXPECT_EQ(screen->bodyState(), QStringLiteral("profile"));
}

TEST_F(DealDetailScreenTest, ownEntriesFollowTheSignedInNameIgnoringCaseAndBlanks)
{
    Session::userName = QStringLiteral("  Maria Souza ");
    EXPECT_TRUE(compact_record::isOwnEntry(QStringLiteral("maria souza")));
    EXPECT_FALSE(compact_record::isOwnEntry(QStringLiteral("Mario Souza")));
    Session::userName.clear();
    // With nobody signed in, an entry without a performer must not count as own, although both
    // names are empty and would compare equal.
    EXPECT_FALSE(compact_record::isOwnEntry(QString()));
    EXPECT_FALSE(compact_record::isOwnEntry(QStringLiteral("maria souza")));
}

TEST_F(DealDetailScreenTest, aCompanyAndAContactAreAssociatedThroughTheirPickers)
{
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal without contact or company"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shows(screen, QStringLiteral("No company associated")));
    EXPECT_TRUE(shows(screen, QStringLiteral("No contact associated")));
    // Both rounds use the same open screen: the contact is added to the deal as it stands after
    // the company was added.
    for (const bool company : { true, false }) {
        SCOPED_TRACE(company ? "company" : "contact");
        QPushButton* add = shownButton(screen, company ? "dealCompanyAction" : "dealContactAction");
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->text(), QStringLiteral("Add"));
        reveal(screen, add);
        click(add);
        ASSERT_TRUE(spinUntil([this] { return !pickerRows().isEmpty(); }));
        testing_support::waitUntilStill(host);
        EXPECT_TRUE(shows(host, company ? QStringLiteral("Associate Company") : QStringLiteral("Associate Contact")));
        click(pickerRows().first());
        // The confirm button is clicked only if the picker shows one, so the test holds whether or
        // not a picked row needs confirming.
        if (QWidget* confirm = shownPickerConfirm())
            click(confirm);
        const QString done = company ? QStringLiteral("Company assigned successfully")
                                     : QStringLiteral("Contact assigned successfully");
        ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(done); }))
            << toasts->messages().join(u'|').toStdString();
        const auto sent
            = server().lastRequest("/deals/" + std::to_string(deal_screens_gallery::kUnassociatedDeal) + "/", "PATCH");
        ASSERT_TRUE(sent);
        const auto body = json::parseObject(QByteArray::fromStdString(sent->body));
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->contains(company ? "company_id" : "contact_id"));
        // The wait for the button to turn from Add to Edit shows that the changed deal has reached
        // the screen, and the button is looked up again on each try instead of being kept from
        // before the save.
        ASSERT_TRUE(spinUntil([&] {
            QPushButton* b = shownButton(screen, company ? "dealCompanyAction" : "dealContactAction");
            return b && b->text() == u"Edit";
        }));
        // Lets the first round's requests and redraws finish, so the second picker does not open
        // on a screen that is still changing.
        testing_support::waitForAnswers();
        flushEvents();
    }
    EXPECT_TRUE(shownLabel(screen, QStringLiteral("dealCompanyName")));
    EXPECT_TRUE(shownLabel(screen, QStringLiteral("dealContactName")));
}

TEST_F(DealDetailScreenTest, theDeleteRemovesTheShownDealAloneAndTellsARefusalAsAFailure)
{
    // Two rows of a list are still selected: the compact delete leaves them be.
    const QList<qint64> listed { 10, 11 };
    // Puts two other deals into the list's selection directly. A delete that worked from the
    // selection would remove these, or these along with the shown deal, and the checks at the end
    // would catch it.
    for (qint64 id : listed)
        deals()->all.state.selectedIds.append(id);
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal without a partner"));
    ASSERT_TRUE(screen);
    pickMore(screen, QStringLiteral("Delete deal"));
    DtConfirmDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete deal"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 1 deal?"));
    // Cancel sends nothing.
    click(dialog->cancelButton());
    // Waits until the dialog has gone, so that the next search for a visible dialog cannot return
    // this one.
    testing_support::waitUntilStill(host);
    ASSERT_TRUE(testing_support::waitForAnswers());
    const std::string shown = "/deals/" + std::to_string(deal_screens_gallery::kUnallocatedDeal) + "/";
    EXPECT_FALSE(server().lastRequest(shown, "DELETE"));

    // A refusal is a failure, and the screen stays.
    server().failNext(shown, 500);
    // The same path as the shown deal's is set to fail once with 500, so the dialog is confirmed
    // here and the server refuses.
    pickMore(screen, QStringLiteral("Delete deal"));
    dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([this] { return !toasts->failures().isEmpty(); }));
    EXPECT_TRUE(toasts->messages().filter(QStringLiteral("deleted successfully")).isEmpty());
    EXPECT_EQ(core::Navigator::instance().currentPage(), screen);
    // A direct request shows that the deal still exists, whatever the screen says. It comes after
    // the failed answer, so the one planned failure is already used up.
    EXPECT_EQ(rawGet(shown)->status, 200);

    testing_support::waitUntilStill(host);
    pickMore(screen, QStringLiteral("Delete deal"));
    dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Deals deleted successfully")); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // 404 proves that the deal is gone on the server, and the loop below that the two selected
    // deals are neither deleted nor deselected.
    EXPECT_EQ(rawGet(shown)->status, 404);
    for (qint64 id : listed) {
        EXPECT_EQ(rawGet("/deals/" + std::to_string(id) + "/")->status, 200) << id;
        EXPECT_TRUE(deals()->all.state.selectedIds.peek().contains(id)) << id;
    }
    EXPECT_NE(core::Navigator::instance().currentRoute(), QStringLiteral("/deal-detail"));
}

// A deal the server could not be asked for is a failure with Retry, not
// "Deal not found".
TEST_F(DealDetailScreenTest, aDealThatCannotBeLoadedSaysWhyWithRetryNotThatItWasNotFound)
{
    testing_support::RawHttpPeer peer; // every connection dropped
    // Switched only now, because SetUp still needs the answering server for the session and the
    // signed-in name.
    testing_support::useBaseUrl(peer.baseUrl());
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal with every block"), "failed");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shows(screen, QStringLiteral("Deal not found")));
    QPushButton* retry = nullptr;
    // The button is searched for by name among the visible ones, as hidden lists may hold a Retry
    // of their own.
    for (QPushButton* b : screen->findChildren<QPushButton*>(QStringLiteral("compactListRetry")))
        if (b->isVisible())
            retry = b;
    ASSERT_TRUE(retry);
    testing_support::saveScreenshot(screen->window(), QStringLiteral("deal_detail_unreachable_360x724"));
    // Counted before the click, so only a new attempt to connect satisfies the wait below.
    const int asked = peer.requestCount();
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > asked; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
}

TEST_F(DealDetailScreenTest, anUnknownDealSaysItWasNotFoundAndNoIdWithNoCurrentDealSaysNotFound)
{
    // A deal unknown to the server ends in the same failed state as an unreachable server; the
    // text is what tells them apart.
    DealDetailScreen* unknown = openEntry(QStringLiteral("Unknown deal"), "failed");
    ASSERT_TRUE(unknown);
    EXPECT_NE(unknown->findChild<QWidget*>(QStringLiteral("dealLoadFailed")), nullptr);
    EXPECT_TRUE(shows(unknown, QStringLiteral("Deal not found")));
    EXPECT_FALSE(shows(unknown, QStringLiteral("No Deals Yet")));
    testing_support::saveScreenshot(unknown->window(), QStringLiteral("deal_detail_compact_not_found"));
    // "Back", in the page as well as in the bar, leaves it.
    click(unknown->findChild<QWidget*>(QStringLiteral("emptyStateSecondary")));
    // Only the pointers are compared: the closed screen may already be destroyed and must not be
    // used any more.
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentPage() != unknown; }));
    flushEvents();

    // Without an id the current deal is shown.
    deals()->currentDealId = deal_screens_gallery::kEveryBlockDeal;
    DealDetailScreen* current = openEntry(QStringLiteral("Deal detail without id"));
    ASSERT_TRUE(current);
    EXPECT_EQ(deals()->dealDetail.peek()->id, deal_screens_gallery::kEveryBlockDeal);
    core::Navigator::instance().back();
    flushEvents();
    // Opened again, the held deal is not asked for again.
    const int loads = calls(everyBlockPath().c_str());
    openEntry(QStringLiteral("Deal detail without id"));
    // Equal counts mean that the screen was filled from the deal the controller still holds.
    EXPECT_EQ(calls(everyBlockPath().c_str()), loads);
    core::Navigator::instance().back();
    flushEvents();

    // With neither an id nor a current deal there is nothing to load, so the state is notFound and
    // not failed, though the text reads the same.
    deals()->currentDealId = std::nullopt;
    DealDetailScreen* none = openEntry(QStringLiteral("Deal detail without id"), "notFound");
    ASSERT_TRUE(none);
    EXPECT_TRUE(shows(none, QStringLiteral("Deal not found")));
}

// Opened without an id after a deal the server does not have, the screen has
// nothing it could ask again: "Back" only, no "Try again".
TEST_F(DealDetailScreenTest, aDealOpenedWithoutAnIdThatWasNotFoundOffersOnlyBack)
{
    // This first visit leaves the controller with the failed lookup, which the second visit, made
    // without an id, then finds.
    DealDetailScreen* unknown = openEntry(QStringLiteral("Unknown deal"), "failed");
    ASSERT_TRUE(unknown);
    const auto visible = [](QWidget* root, const QString& name) {
        for (QWidget* w : root->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        // The cast gives both returns the type QWidget*; with a bare nullptr the lambda's return
        // type could not be deduced.
        return static_cast<QWidget*>(nullptr);
    };
    // Opened with an id, the screen has something to ask for again, so the primary button is
    // offered. This also proves that the name searched for below is the right one.
    EXPECT_TRUE(visible(unknown, QStringLiteral("emptyStatePrimary")));
    core::Navigator::instance().back();
    flushEvents();

    DealDetailScreen* screen = openEntry(QStringLiteral("Deal detail without id"), "failed");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shows(screen, QStringLiteral("Deal not found")));
    EXPECT_FALSE(visible(screen, QStringLiteral("emptyStatePrimary")));
    QWidget* back = visible(screen, QStringLiteral("emptyStateSecondary"));
    ASSERT_TRUE(back);
    testing_support::saveScreenshot(screen->window(), QStringLiteral("deal_detail_without_id_not_found_360x724"));
    click(back);
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentPage() != screen; }));
}

TEST_F(DealDetailScreenTest, aSlowLoadShowsTheDetailPlaceholder)
{
    // Long enough that a loaded machine is still waiting when the placeholder is checked.
    server().delayNext("/deals/" + std::to_string(deal_screens_gallery::kUnassociatedDeal) + "/", 3000);
    // Clicked by hand and not through openEntry, which would wait for the answer and so miss the
    // loading state.
    click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:Deal without contact or company")));
    auto* screen = qobject_cast<DealDetailScreen*>(core::Navigator::instance().currentPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->bodyState(), QStringLiteral("loading"));
    auto* shimmer = screen->findChild<DealDetailShimmer*>();
    ASSERT_NE(shimmer, nullptr);
    flushEvents();
    EXPECT_TRUE(shimmer->shimmer()->isAnimating());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_detail_compact_loading"));
    // The placeholder must give way to the deal once the delayed answer comes; this wait outlasts
    // the rest of the 3 seconds.
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == QLatin1String("profile"); }));
}

TEST_F(DealDetailScreenTest, theTilePlaceholderShowsEightTilesAndScrollsWhenShort)
{
    auto* tiles = new DealsListShimmer;
    // The layout gives the new widget its parent, so it is destroyed with the window.
    frame()->layout()->addWidget(tiles);
    // With the routes cleared and their stack hidden, the placeholder has the frame to itself;
    // otherwise the two would share the height.
    core::Navigator::instance().clear();
    frame()->findChild<QWidget*>(QStringLiteral("galleryRouteStack"))->hide();
    flushEvents();
    EXPECT_EQ(tiles->findChildren<QWidget*>(QStringLiteral("dealTileSkeleton")).size(), DealsListShimmer::kTileCount);
    EXPECT_TRUE(tiles->shimmer()->isAnimating());
    testing_support::saveScreenshot(tiles, QStringLiteral("deals_list_shimmer"));
    auto* scroll = tiles->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A maximum above 0 means that the tiles are taller than the view, so they scroll instead of
    // being squeezed.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    frame()->setFixedSize(360, 2000);
    flushEvents();
    // At 2000 pixels the number of tiles is the same as before: it is fixed and does not follow
    // the height.
    EXPECT_EQ(tiles->findChildren<QWidget*>(QStringLiteral("dealTileSkeleton")).size(), DealsListShimmer::kTileCount);
}

} // namespace

// Checks by pixels that the collapsed toolbar is opaque. The screen is scrolled until the header
// has folded, the toolbar's area is grabbed from its parent, the places where the toolbar draws
// its own content are left out, and what remains must be nearly white. Grabbing the parent
// matters: a grab of the toolbar alone would not contain the header drawn beneath it.
TEST_F(DealDetailScreenTest, theCollapsedHeaderMasksWhatScrollsUnderIt)
{
    DealDetailScreen* screen = openEntry(QStringLiteral("Deal with every block"));
    ASSERT_TRUE(screen);
    auto* bar = screen->findChild<CustomSliverAppBar*>(QStringLiteral("dealDetailAppBar"));
    ASSERT_NE(bar, nullptr);
    // Scrolled down with the keyboard until the header has collapsed.
    bar->scrollArea()->setFocus();
    // Stops as soon as the header is down to 56 pixels, and after six pages at the latest, so a
    // header that never folds fails the check below instead of looping forever.
    for (int i = 0; i < 6 && bar->currentHeight() > 56; ++i)
        QTest::keyClick(bar->scrollArea(), Qt::Key_PageDown);
    flushEvents();
    ASSERT_EQ(bar->currentHeight(), 56);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_detail_compact_collapsed"));
    QWidget* toolbar = bar->findChild<QWidget*>(QStringLiteral("collapsingToolbar"));
    ASSERT_NE(toolbar, nullptr);
    // The bar as drawn, the header under the toolbar included.
    const QImage shot = toolbar->parentWidget()->grab(toolbar->geometry()).toImage();
    // Besides the back arrow, the title's text and the menu, the toolbar is plain white.
    QList<QRect> own;
    for (QWidget* child : toolbar->findChildren<QWidget*>()) {
        // Only visible widgets without children are left out. A container would cover the area
        // around its content too and hide the very pixels that are to be checked.
        if (!child->isVisible() || !child->findChildren<QWidget*>().isEmpty())
            continue;
        QRect r(child->mapTo(toolbar, QPoint(0, 0)), child->size());
        if (auto* title = qobject_cast<QLabel*>(child)) {
            // A label can be much wider than its text. Only the text's width plus 4 pixels around
            // the middle is left out: in a label 200 wide with a text of 90, that is 94, and the
            // blank rest is still checked.
            const int w = title->fontMetrics().horizontalAdvance(title->text()) + 4;
            r = QRect(r.center().x() - w / 2, r.top(), w, r.height());
        }
        own.append(r);
    }
    int foreign = 0;
    const qreal ratio = shot.devicePixelRatio();
    for (int y = 0; y < toolbar->height(); ++y)
        for (int x = 0; x < toolbar->width(); ++x) {
            const QPoint at(x, y);
            if (std::any_of(own.begin(), own.end(), [&](const QRect& r) { return r.contains(at); }))
                continue;
            // The grab is in device pixels and the loop in logical ones: at a ratio of 2 the point
            // 10, 5 is read at 20, 10.
            const QColor c = shot.pixelColor(int(x * ratio), int(y * ratio));
            // A pixel counts as foreign when any one channel is below 235, so slight shades of
            // white pass while coloured or dark content does not.
            foreign += (c.red() < 235 || c.green() < 235 || c.blue() < 235) ? 1 : 0;
        }
    EXPECT_EQ(foreign, 0) << "pixels of the header drawn under the toolbar";
}

namespace {

// The labels are taken from the gallery's own list, so an entry added there is walked without a
// change here. The walker calls back with an index, and the click on that entry opens its screen
// in the frame.
TEST_F(DealDetailScreenTest, eachGalleryEntryFitsThePhone)
{
    const auto& entries = deal_screens_gallery::kGallery.entries;
    QStringList labels;
    for (const auto& e : entries)
        labels << e.label;
    testing_support::walkTheGallery(frame(), host, QStringLiteral("deals"), labels, [this, &labels](int i) {
        click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + labels.at(i)));
    });
}

} // namespace
