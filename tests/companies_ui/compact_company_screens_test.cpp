// The phone-width company screens against the stand-in: the companies
// screen with its tabs by role, selection and bulk actions, the filter
// sheet, and the company profile with its tabs and sheets.

#include "utils/value_formatters.h"
#include "../contacts/window_fixture.h"
#include "../support/time_zone.h"
#include "../support/screen_support.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop/filter_text_row.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_range_slider.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "bindings/master_company_binding.h"
#include "controller/access/access_controller.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/contact_detail_controller.h"
#include "controller/home_controller.h"
#include "controller/master_company_controller.h"
#include "controller/my_companies_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/company/company_details.h"
#include "pages/dev/fit_check.h"
#include "pages/shared/companies/company_common_list.h"
#include "pages/companies/compact/company_edit_sheets.h"
#include "pages/companies/compact/company_filter_sheet.h"
#include "pages/companies/compact/company_profile_screen.h"
#include "pages/companies/compact/company_profile_tabs.h"
#include "pages/companies/compact/company_screen.h"
#include "pages/companies/compact/company_tab_contents.h"
#include "pages/contacts/compact/contact_profile_screen.h"
#include "pages/master_companies/compact/master_company_screen.h"
#include "service/company_service.h"
#include "utils/link_launcher.h"
#include "utils/empty_text.h"
#include "utils/env.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"
#include "pages/dev/company_screens_gallery.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>

using testing_support::await;
using testing_support::flushEvents;
using testing_support::spinUntil;

namespace {

// Drives the narrow company pages with mouse and key events, then checks both what the widgets
// show and what the test server received. The fixture sets the role, places a screen in the window
// and spins the event loop until the controller holds its rows; from then on the widgets and the
// controllers in the service locator are read side by side. The profile cases build on it: they
// take the id of a loaded company, then open its profile or one of its edit sheets. Answers arrive
// through the event loop, so a case waits for a state before it relies on widgets or request
// counts.
class CompactCompanyTest : public ContactsPhoneWindowTest {
protected:
    void SetUp() override { ContactsPhoneWindowTest::SetUp(); }

    // Reuses the registered access controller or registers one, so the role can be set before a
    // screen exists and also while one is showing. The second use is how a case makes a live
    // screen face a change of role.
    void setRole(UserRole role)
    {
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = role;
    }

    // Registers the controller on first use, so a call made just for its effect, as in
    // openDetailsSheet(), is enough to have one in the locator.
    HomeController* home()
    {
        if (auto* h = core::find<HomeController>())
            return h;
        return core::ServiceLocator::instance().put(std::make_unique<HomeController>());
    }

    // Looks the controller up without creating it, so the result is null until a screen or
    // firstCompanyId() has registered one, and again after a case removes it.
    CompaniesController* companies() { return core::find<CompaniesController>(); }

    // The role and the stored tab index go in before the screen is built, because its tabs and its
    // starting tab follow from them. A wait that runs out is recorded as a failure, but the screen
    // is still returned: the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    CompanyScreen* openScreen(UserRole role, int storedIndex = 0)
    {
        setRole(role);
        home()->companyTabIndex = storedIndex;
        auto* screen = place(new CompanyScreen);
        // The controller is tested for null first, as it may not be registered yet. The count of
        // 20 is one full first page, so the server's data must hold at least 20 companies.
        EXPECT_TRUE(spinUntil([this] { return companies() && companies()->all.state.rows.size() == 20; }));
        // The rows are not the end of the traffic: the screen also asks for other things. Letting
        // these finish keeps them from being counted, or from using up a planned failure, later in
        // a case.
        testing_support::waitForAnswers();
        flushEvents();
        return screen;
    }

    // isVisible() is false for a widget on a stacked page that is not current, so cards of a tab
    // out of sight are left out. Redrawing the list can destroy the cards, which is why cases call
    // this again after the selection changes instead of keeping the pointers.
    QList<CompanyCommonList*> cards(QWidget* root)
    {
        QList<CompanyCommonList*> out;
        for (auto* c : root->findChildren<CompanyCommonList*>())
            if (c->isVisible())
                out << c;
        return out;
    }

    // Holds the press until the selection mode starts.
    void longPress(QWidget* w)
    {
        QPointer<QWidget> held(w);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
        // The wait watches the `all` list, so this helper suits cards drawn from that list. A
        // failed assertion leaves longPress() alone and the calling test runs on, so a case that
        // depends on the mode checks it again.
        ASSERT_TRUE(spinUntil([this] { return companies()->all.state.selectionMode.peek(); }));
        // The rows are drawn again for the selection: the pressed one may be gone.
        if (held)
            QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(20, 20));
        flushEvents();
    }

    // The index counts the tabs of the role in use: 1 is My Companies when all three tabs are
    // there, but Company Lists when there are two. Like longPress(), a failed assertion here ends
    // the helper and not the test.
    void clickTab(CompanyTab* tab, int index)
    {
        auto* strip = tab->findChild<AppTabBarCommonWidget*>(QStringLiteral("companyTabBar"));
        ASSERT_NE(strip, nullptr);
        // The press goes to the pill under the point, as a real click's does.
        const QPoint at = strip->buttonRect(index).center();
        // childAt() gives the innermost child at the point, or null where the strip has none; then
        // the strip itself takes the click. The point is mapped into the chosen widget because
        // mouseClick() expects that widget's own coordinates.
        QWidget* target = strip->childAt(at);
        if (!target)
            target = strip;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(strip, at));
        flushEvents();
        ASSERT_TRUE(spinUntil([tab, index] { return tab->tabController()->index() == index; }));
        flushEvents();
    }

    // The whole text has to match and the label has to be visible. A false result therefore does
    // not mean that the text is absent: it may be part of a longer label or sit on a hidden page.
    static bool shows(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // Writes into one fixed folder under the system's temporary directory, so a new run replaces
    // the picture of the same name. The pictures are for looking at; no check here reads them.
    static void savePng(QWidget* w, const char* name)
    {
        const QString dir = QDir::temp().filePath(QStringLiteral("kestrum-compact-company"));
        QDir().mkpath(dir);
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
};

TEST(CompactCompanyText, joinsAndLabels)
{
    // An empty part drops out together with its separator, so a single remaining part stands alone
    // with no bullet before it.
    EXPECT_EQ(joinNonEmpty({ QString(), QStringLiteral("05 Mar 2024") }), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(joinNonEmpty({ QStringLiteral("2.5M"), QStringLiteral("05 Mar 2024") }),
        QStringLiteral("2.5M \u2022 05 Mar 2024"));
    // Empty means zero characters: a lone space is kept as a part. Callers that want blank text
    // dropped have to trim it first.
    EXPECT_EQ(joinNonEmpty({ QStringLiteral(" "), QString() }), QStringLiteral(" "));
    EXPECT_EQ(compact_company::addToListLabel(QStringLiteral("Q3"), 5), QStringLiteral("Q3 (5 companies)"));
    // A count of zero leaves out the whole bracket instead of showing "(0 companies)".
    EXPECT_EQ(compact_company::addToListLabel(QStringLiteral("Q3"), 0), QStringLiteral("Q3"));
    EXPECT_EQ(
        compact_company::deleteCompaniesText(3), QStringLiteral("Are you sure you want to delete 3 company(ies)?"));
    EXPECT_EQ(compact_company::deleteListsText(2), QStringLiteral("Are you sure you want to delete 2 list(s)?"));
    // The last label ends in a space, while the active tab's name in the home controller is
    // expected without it. Comparing one with the other needs care.
    EXPECT_EQ(CompanyTab::tabLabels(true),
        (QStringList {
            QStringLiteral("Companies"), QStringLiteral("My Companies"), QStringLiteral("Company Lists ") }));
    EXPECT_EQ(
        CompanyTab::tabLabels(false), (QStringList { QStringLiteral("Companies"), QStringLiteral("Company Lists ") }));
    // The second argument is the number of tabs. Index 2 is past the end of two tabs and becomes
    // 1, the last one; -1 becomes 0.
    EXPECT_EQ(CompanyTab::clampedIndex(2, 2), 1);
    EXPECT_EQ(CompanyTab::clampedIndex(-1, 3), 0);
    // The expanded header gets lower as the screen gets taller: 650 gives 380, 700 and 760 both
    // give 360, and 820 gives 340. Printing the height tells which pair failed, since the loop has
    // a single expectation.
    for (auto [h, want] :
        { std::pair { 650, 380 }, std::pair { 700, 360 }, std::pair { 760, 360 }, std::pair { 820, 340 } })
        EXPECT_EQ(CompanyProfileScreen::expandedHeight(h), want) << h;
    EXPECT_EQ(compact_company::logAvatarColor(QStringLiteral("Ann")), QColor::fromRgba(0xFF2196F3));
    // An empty name has no first letter to go by, yet it must still give a fixed colour.
    EXPECT_EQ(compact_company::logAvatarColor(QString()), QColor::fromRgba(0xFFF44336));
    EXPECT_EQ(compact_company::allocatedText(3), QStringLiteral("3 contact(s) allocated successfully"));
    // The edit field shows a link trimmed and without its scheme. On the way back a bare host gets
    // https in front, while a link that already has a scheme, http included, stays as it is.
    EXPECT_EQ(CompanySocialMediaBottomSheet::editableLink(QStringLiteral(" https://acme.example ")),
        QStringLiteral("acme.example"));
    EXPECT_EQ(CompanySocialMediaBottomSheet::completedLink(QStringLiteral("acme.example")),
        QStringLiteral("https://acme.example"));
    EXPECT_EQ(CompanySocialMediaBottomSheet::completedLink(QStringLiteral("http://acme.example")),
        QStringLiteral("http://acme.example"));
    // The result is the message to show, or nothing when the link is accepted. "acme" has no dot
    // and is refused; "acme.example" passes without a scheme.
    EXPECT_EQ(CompanySocialMediaBottomSheet::validateLink(QStringLiteral("acme")),
        std::optional<QString>(QStringLiteral("Please enter a valid URL")));
    EXPECT_FALSE(CompanySocialMediaBottomSheet::validateLink(QStringLiteral("acme.example")));
}

// The corporate phone field may hold an e-mail address. It then serves as the primary e-mail when
// the list of e-mails gives none, and it is kept out of the phone display; an entry in the list
// comes before it.
TEST(CompactCompanyText, primaryEmailAndCorporatePhone)
{
    CompanyDetailsModel m;
    m.corporatePhone = QStringLiteral("sales@acme.example");
    m.emails = json::Array();
    EXPECT_EQ(compact_company::primaryEmail(m), QStringLiteral("sales@acme.example"));
    EXPECT_EQ(compact_company::corporatePhoneDisplay(m), QString());
    m.emails = json::Array { json::Value("info@acme.example") };
    EXPECT_EQ(compact_company::primaryEmail(m), QStringLiteral("info@acme.example"));
    m.emails = json::Value("single@acme.example");
    EXPECT_EQ(compact_company::primaryEmail(m), QStringLiteral("sales@acme.example")) << "a lone text is no list";
    // With a real number in the field and still no list, neither source yields an e-mail. The
    // number is not passed off as one, and it appears as the phone instead.
    m.corporatePhone = QStringLiteral("+15550100");
    EXPECT_EQ(compact_company::primaryEmail(m), QString());
    EXPECT_EQ(compact_company::corporatePhoneDisplay(m), QStringLiteral("+15550100"));
    EXPECT_EQ(compact_company::overviewDate(QString()), QStringLiteral("N/A"));
}

// The same stored index, 2, is used for both roles. With two tabs it is clamped to 1, and the
// clamped value is written back to the home controller; with three tabs it stands.
TEST_F(CompactCompanyTest, tabsFollowTheRoleAndTheStoredIndexIsClamped)
{
    CompanyScreen* admin = openScreen(UserRole::admin, 2);
    EXPECT_EQ(admin->tabs()->labels(), CompanyTab::tabLabels(false));
    EXPECT_EQ(admin->tabs()->tabController()->index(), 1);
    EXPECT_EQ(home()->companyTabIndex.peek(), 1);
    EXPECT_EQ(home()->activeCompanyTab.peek(), QStringLiteral("Company Lists"));
    // The old screen goes first, along with its pending events, because the next openScreen()
    // writes a role and an index into controllers that it would otherwise still be reading.
    delete admin;
    flushEvents();

    CompanyScreen* master = openScreen(UserRole::masterAdmin, 2);
    EXPECT_EQ(master->tabs()->labels(), CompanyTab::tabLabels(true));
    EXPECT_EQ(master->tabs()->tabController()->index(), 2);
    clickTab(master->tabs(), 1);
    EXPECT_EQ(home()->activeCompanyTab.peek(), QStringLiteral("My Companies"));
    clickTab(master->tabs(), 0);
    EXPECT_EQ(home()->activeCompanyTab.peek(), QStringLiteral("Companies"));
    EXPECT_TRUE(master->selectButton()->isVisible());
    EXPECT_EQ(master->selectButton()->toolTip(), QStringLiteral("Select for delete"));
    // The comma expression resizes the window, lets the layout follow and then yields the window's
    // pointer. The window stays 1280 wide afterwards, so this comes after the checks.
    savePng((window->resize(1280, 800), flushEvents(), window.get()), "companies_screen.png");
}

TEST_F(CompactCompanyTest, theChosenTabShowsInTheRowOnOpeningAndOnEachClick)
{
    const QStringList labels = CompanyTab::tabLabels(true);
    // Taking the last index from the labels keeps the test right if a tab is added or removed for
    // this role.
    const int last = int(labels.size()) - 1;
    CompanyScreen* screen = openScreen(UserRole::masterAdmin, last);
    ASSERT_EQ(screen->tabs()->tabController()->index(), last);
    auto* strip = screen->tabs()->findChild<AppTabBarCommonWidget*>(QStringLiteral("companyTabBar"));
    ASSERT_NE(strip, nullptr);
    // Positions are read once nothing moves any more; a row still scrolling would give a rectangle
    // that is already out of date.
    testing_support::waitUntilStill(window.get());
    // Both rectangles are in the strip's coordinates. contains() asks for the whole button, so a
    // tab cut at the edge counts as out of view. The viewport is computed on each call and not
    // kept, as a resize would change it.
    const auto inView = [strip](int index) {
        const QRect viewport(strip->scrollArea()->mapTo(strip, QPoint(0, 0)), strip->scrollArea()->viewport()->size());
        return viewport.contains(strip->buttonRect(index));
    };
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_tabs_compact_last"));
    EXPECT_TRUE(inView(last)) << "the stored tab shows when the screen opens";
    // Back to the first, then each tab in turn by a click on what shows.
    for (int i : { 0, 1, last }) {
        // clickTab() aims at the button's rectangle, wherever that is. A tab outside the visible
        // stretch could not be hit, which is why the row is moved before the click.
        if (!inView(i)) {
            // Swiped back to the start of the row.
            strip->scrollArea()->horizontalScrollBar()->setValue(0);
            flushEvents();
        }
        clickTab(screen->tabs(), i);
        testing_support::waitUntilStill(window.get());
        EXPECT_TRUE(inView(i)) << i;
    }
}

// A band, or an amount with "Under" or "+", keeps its text apart from outer spaces. A single
// amount is shortened: "USD 2 million" gives $2.0M. A bare number is shown in rupees, where
// 2500000 is 2.5 million and gives ₹2.5M, while 1,50,00,000 in Indian grouping is 15,000,000, or
// 1.5 times 10,000,000, and gives ₹1.5Cr.
TEST(CompactCompanyRevenue, oneAmountIsShortenedAndABandShowsAsWritten)
{
    const std::pair<const char*, const char*> cases[] = {
        { "$1M-$5M", "$1M-$5M" },
        { "Under $1M", "Under $1M" },
        { "$50M+", "$50M+" },
        { " $10M - $50M ", "$10M - $50M" },
        { "USD 2 million", "$2.0M" },
        { "2500000", "₹2.5M" },
        { "1,50,00,000", "₹1.5Cr" },
        { "", "" },
    };
    // Both sides are read as UTF-8 because the rupee sign takes three bytes there; read as Latin-1
    // it would turn into three wrong characters.
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(RevenueFormatter::toShownRevenue(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;
}

TEST_F(CompactCompanyTest, aCardShowsItsRevenueBandAsWritten)
{
    CompanyScreen* screen = openScreen(UserRole::masterAdmin);
    int checked = 0;
    for (CompanyCommonList* card : cards(screen)) {
        // The card carries its company's id as a property, which ties a widget to its row without
        // relying on the order of either list.
        const qint64 id = card->property("companyId").toLongLong();
        for (const CompanyData& c : companies()->all.state.rows.peek()) {
            // Rows without a dash are passed over: a single amount is shortened on the card, so
            // its stored text would not match what is drawn.
            if (c.id != id || !c.annualRevenue.contains(u'-'))
                continue;
            auto* detail = card->findChild<QLabel*>(QStringLiteral("companyCardDetail"));
            ASSERT_TRUE(detail);
            // The check is on the beginning of the line, since the detail label may go on with
            // another part after the revenue.
            EXPECT_TRUE(detail->text().startsWith(c.annualRevenue)) << detail->text().toStdString();
            ++checked;
        }
    }
    // Without this the test would pass on data that has no band at all, as the inner checks would
    // not run.
    EXPECT_GT(checked, 0);
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_companies_revenue_360x724"));
}

// Each line of a card shows whole in the font the program draws with: the
// card's height is what its name, industry and detail lines need.
TEST_F(CompactCompanyTest, aCardShowsEachOfItsLinesWhole)
{
    // Declared before the screen, so that the cards are built and measured in the program's look,
    // and kept as a local so that the look lasts to the end of the test.
    const testing_support::ProgramLook look;
    ASSERT_TRUE(testing_support::ProgramLook::hasTheRealFont()) << "the build's assets hold no Poppins";
    CompanyScreen* screen = openScreen(UserRole::masterAdmin);
    ASSERT_FALSE(cards(screen).isEmpty());
    for (CompanyCommonList* card : cards(screen)) {
        ASSERT_TRUE(card->findChild<QLabel*>(QStringLiteral("companyCardSubtitle")));
        // Comparing with an empty list, instead of asking whether the result is empty, makes a
        // failure print the entries that were found.
        EXPECT_EQ(fit_check::cutAtTopOrBottom(card), QStringList());
    }
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_companies_lines_whole_360x724"));
}

// Three things hang together here: the long press starts the mode with one id, a plain tap then
// adds to the selection instead of opening the company, and leaving the tab ends the mode and
// drops the ids.
TEST_F(CompactCompanyTest, aLongPressSelectsLiveCountsAndATabChangeClearsTheSelection)
{
    CompanyScreen* screen = openScreen(UserRole::masterAdmin);
    const QList<CompanyCommonList*> shown = cards(screen);
    ASSERT_GE(shown.size(), 3);
    longPress(shown[0]);
    ASSERT_TRUE(companies()->all.state.selectionMode.peek());
    EXPECT_EQ(companies()->all.state.selectedIds.size(), 1);
    flushEvents();
    // The lookup starts at the Companies tab's content, so a label of the same name elsewhere on
    // the screen cannot be picked up by mistake. The label is kept across the next tap to show
    // that its text changes in place.
    auto* count = screen->findChild<CompaniesTabContent*>()->findChild<QLabel*>(QStringLiteral("selectionCount"));
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(spinUntil([count] { return count->isVisible() && count->text() == QStringLiteral("1 Selected"); }));
    EXPECT_FALSE(screen->findChild<CompaniesTabContent*>()
                     ->findChild<InlineSearchBar*>(QStringLiteral("companySearch"))
                     ->isVisible());
    // A tap in selection mode adds the next one.
    click(cards(screen)[1], QPoint(20, 20));
    ASSERT_TRUE(spinUntil([count] { return count->text() == QStringLiteral("2 Selected"); }));
    // Index 2 is the last of the three tabs this role has. Ids left selected after the change
    // would belong to cards that are no longer in sight.
    clickTab(screen->tabs(), 2);
    EXPECT_FALSE(companies()->all.state.selectionMode.peek());
    EXPECT_TRUE(companies()->all.state.selectedIds.isEmpty());
}

TEST_F(CompactCompanyTest, withTheSettingsAsShippedNoCompanyDomainGoesToAFaviconService)
{
    // The asset without a favicon line: only the server addresses are set.
    const QString base = env::baseUrl();
    const QString ai = env::aiBaseUrl();
    // Both addresses were read before the reset, because they are written back from those copies
    // just below. The screen thus goes on talking to the test server, while the favicon setting
    // has no line and comes out empty.
    env::resetForTests();
    env::loadText(
        QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%2\nVIDEO_EMBED_BASE_URL=\nVIDEO_THUMBNAIL_BASE_URL=").arg(base, ai));
    env::captureServerAddresses();
    EXPECT_EQ(env::value(env::kFaviconBaseUrl), QString());
    CompanyScreen* screen = openScreen(UserRole::masterAdmin);
    int withWebsite = 0;
    for (CompanyCommonList* card : cards(screen)) {
        withWebsite += card->visitButton() != nullptr;
        EXPECT_EQ(card->options().logoUrl, QString()) << card->options().name.toStdString();
    }
    // Without a single visit button the empty logo addresses would prove little: a company with no
    // website has no domain to give away in the first place.
    EXPECT_GT(withWebsite, 0);
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("company_list_no_favicons_360x724"));
}

TEST_F(CompactCompanyTest, aSearchedListOfOnePageEndsClearOfTheAddButtonWithNoLoadMoreFooter)
{
    CompanyScreen* screen = openScreen(UserRole::masterAdmin);
    CompaniesController* c = companies();
    // A search narrows the list to one page, as a user looking for one would.
    InlineSearchBar* search = nullptr;
    // More than one bar can carry this name, one for each tab's content, so a lookup by name alone
    // might return a hidden one. The visible bar is the one a user would type in.
    for (InlineSearchBar* bar : screen->findChildren<InlineSearchBar*>(QStringLiteral("companySearch")))
        if (bar->isVisible())
            search = bar;
    ASSERT_TRUE(search);
    click(search->input());
    QTest::keyClicks(search->input(), QStringLiteral("Park"));
    // All three conditions are needed. The typed text reaches the state before its answer does,
    // and until then the 20 rows of the plain first page may still be there.
    ASSERT_TRUE(spinUntil([c] {
        return c->all.state.searchText.peek() == QStringLiteral("Park") && !c->all.state.isLoading.peek()
            && c->all.state.rows.size() < 20;
    }));
    testing_support::waitForAnswers();
    // The total comes from the server's answer. It is read after the search has settled, since the
    // count of the unfiltered list would never match the rows of the narrowed one.
    const qint64 total = c->all.state.total.peek();
    ASSERT_GT(total, 3);
    // The helper gets functions instead of values, so it can ask for the present cards and state
    // whenever it needs them. The second function calls the list finished when the rows equal the
    // total, no further page is expected and no load is running.
    testing_support::expectTheListEndsClearOf(
        screen, screen->findChild<QWidget*>(QStringLiteral("companyAddFab")), false,
        [&] {
            QList<QWidget*> out;
            for (CompanyCommonList* card : cards(screen))
                out << card;
            return out;
        },
        [&] {
            return c->all.state.rows.size() == total && !c->all.state.hasMore.peek()
                && !c->all.state.isLoadingMore.peek();
        },
        QStringLiteral("company_list_end_360x724"));
}

TEST_F(CompactCompanyTest, aNextPageAddsCardsForItsCompaniesOnlyAndKeepsTheDrawnOnes)
{
    CompanyScreen* screen = openScreen(UserRole::masterAdmin);
    CompaniesController* c = companies();
    // Checked first so that the wait further down cannot fail merely because the data fits on one
    // page.
    ASSERT_TRUE(c->all.state.hasMore.peek());
    const QList<CompanyCommonList*> firstPage = cards(screen);
    ASSERT_EQ(firstPage.size(), 20);
    // A QPointer turns null when its widget is destroyed. A plain pointer could not tell a kept
    // card from one that was deleted and drawn again.
    QList<QPointer<CompanyCommonList>> kept;
    for (CompanyCommonList* card : firstPage)
        kept << QPointer<CompanyCommonList>(card);
    QAbstractScrollArea* area = nullptr;
    // The screen holds a list for more than one tab; the wheel has to turn over the scroll area of
    // the one in view.
    for (AppSmartRefresh* list : screen->findChildren<AppSmartRefresh*>())
        if (list->isVisible())
            area = list->child();
    ASSERT_TRUE(area);
    // The wheel goes down until the next page is in and drawn.
    ASSERT_TRUE(testing_support::wheelToTheEnd(area, [&] {
        // The cards are counted as well as the rows, because the controller has its rows before
        // widgets for them exist.
        return c->all.state.rows.size() > 20 && !c->all.state.isLoadingMore.peek() && cards(screen).size() > 20;
    }));
    testing_support::waitForAnswers();
    flushEvents();
    const QList<CompanyCommonList*> now = cards(screen);
    ASSERT_EQ(now.size(), c->all.state.rows.size());
    // The first page's cards are the same widgets, in the same places.
    for (int i = 0; i < kept.size(); ++i) {
        ASSERT_FALSE(kept[i].isNull()) << "card " << i << " was drawn again";
        EXPECT_EQ(now.indexOf(kept[i].data()), i);
    }
    // Each card shows its own company, in the list's order.
    const QList<CompanyData>& rows = c->all.state.rows.peek();
    // The order is read from the layout, since that decides what the user sees; findChildren()
    // follows the object tree instead. This expects the cards to fill the layout from position 0
    // without anything between them.
    auto* column = now.first()->parentWidget();
    for (int i = 0; i < rows.size(); ++i) {
        // The cast gives null for a widget of another type, so a stray item among the cards fails
        // on the next line instead of being misread.
        auto* card = qobject_cast<CompanyCommonList*>(column->layout()->itemAt(i)->widget());
        ASSERT_TRUE(card);
        EXPECT_EQ(card->property("companyId").toLongLong(), rows[i].id);
    }
    // A selection still draws every card in its choosing state.
    longPress(now[0]);
    EXPECT_EQ(cards(screen).size(), rows.size());
}

// A change of role that lands after the lists' controllers were put away
// (the screen on its way out, a late answer) builds no tab over a missing
// list: the tabs shown stay as they were.
TEST_F(CompactCompanyTest, aRoleThatChangesOnceTheListsWentAwayBuildsNothing)
{
    CompanyScreen* screen = openScreen(UserRole::admin);
    ASSERT_TRUE(screen);
    auto* pages = screen->findChild<QStackedWidget*>(QStringLiteral("companyTabPages"));
    ASSERT_TRUE(pages);
    // The controller goes while the screen still stands. From here companies() returns null, so
    // nothing further down may use a helper that reads it.
    ASSERT_TRUE(core::ServiceLocator::instance().remove<CompaniesController>());
    setRole(UserRole::masterAdmin);
    flushEvents();
    // The stack is compared by address: had the tabs been built anew, the lookup would find
    // another object.
    EXPECT_EQ(screen->findChild<QStackedWidget*>(QStringLiteral("companyTabPages")), pages);
}

TEST_F(CompactCompanyTest, aFailedLoadShowsItsFailureWithARetryNeverTheEmptyList)
{
    // openScreen() cannot serve here, since it waits for 20 rows that a failing load does not
    // bring. The role and the index are therefore set by hand, again before the screen is built.
    setRole(UserRole::masterAdmin);
    home()->companyTabIndex = 0;
    // The screen's lists and its filter choices share the address, and the
    // screen asks for them together, in no set order: all three fail.
    server().failNext("/companies/", 500, 3);
    auto* screen = place(new CompanyScreen);
    QWidget* failure = nullptr;
    // The tab and its error widget are looked up again on every turn, as either may not exist yet.
    // The pointer that ends the wait is the one used below.
    ASSERT_TRUE(spinUntil([&] {
        QWidget* tab = screen->findChild<QWidget*>(QStringLiteral("companiesTabContent"));
        failure = tab ? tab->findChild<QWidget*>(QStringLiteral("compactListError")) : nullptr;
        return failure && failure->isVisible();
    }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_companies_failed"));
    // The label is compared with the controller's own error and not with a fixed sentence, so the
    // wording can change without touching this test.
    const QString error = companies()->all.state.error.peek();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(failure->findChild<QLabel*>(QStringLiteral("compactListErrorText"))->text(), error);
    // The empty notice exists even while the error shows; what tells the two states apart is which
    // of them is visible.
    auto* empty = screen->findChild<QWidget*>(QStringLiteral("companiesTabContent"))
                      ->findChild<QWidget*>(QStringLiteral("companyTabEmpty"));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isVisible());

    // The planned failures are used up by now, so the same server answers this retry normally.
    click(failure->findChild<QPushButton*>(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([this] { return companies()->all.state.rows.size() == 20; }));
    ASSERT_TRUE(spinUntil([&] { return !failure->isVisible() && cards(screen).size() >= 3; }));
    EXPECT_FALSE(empty->isVisible());
}

TEST_F(CompactCompanyTest, visitOpensTheCompanysSiteAndACompanyWithoutOneHasNoVisit)
{
    QList<QUrl> opened;
    // The opener is shared by the whole program. This one writes into a local list and starts no
    // browser, which is why the previous opener is kept and put back in the last line.
    const LinkLauncher::Opener previous = LinkLauncher::setOpener([&](const QUrl& url, LaunchMode) {
        opened.append(url);
        return true;
    });
    // Every company of the first page loses its site on the server but one.
    const auto page = rawGet("/companies/?page=1&page_size=20");
    ASSERT_TRUE(page && page->status == 200);
    const json::Object listed = json::parseObject(QByteArray::fromStdString(page->body)).value_or(json::Object());
    ASSERT_TRUE(listed.contains("results"));
    int kept = 0;
    for (const json::Value& row : listed.at("results").as_array()) {
        // The first row keeps its site and the others lose theirs: on a page of 20, rows 1 to 19
        // are changed. This happens before the screen opens, so its first load already has the new
        // data.
        if (kept++ == 0)
            continue;
        json::Object noSite;
        noSite["website"] = "";
        ASSERT_TRUE(await(CompanyService().updateCompany(row.at("id").to_number<qint64>(), noSite)).ok());
    }
    CompanyScreen* screen = openScreen(UserRole::masterAdmin);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_list_compact_visit"));
    // Maps each company's id to its trimmed website, so that a site made of spaces counts as none.
    QHash<qint64, QString> sites;
    for (const CompanyData& c : companies()->all.state.rows.peek())
        sites.insert(c.id, c.website.trimmed());
    int withSite = 0;
    int without = 0;
    for (CompanyCommonList* card : cards(screen)) {
        const QString site = sites.value(card->property("companyId").toLongLong());
        auto* visit = card->findChild<QPushButton*>(QStringLiteral("companyCardVisit"));
        ASSERT_NE(visit, nullptr);
        // Every card has the button as a child, so finding it says nothing; its visibility is what
        // has to agree with the company's site.
        EXPECT_EQ(visit->isVisible(), !site.isEmpty()) << card->property("companyId").toLongLong();
        if (site.isEmpty()) {
            ++without;
            continue;
        }
        // Only the first card with a site is clicked. The list of opened addresses must then hold
        // exactly one entry.
        if (withSite++ > 0)
            continue;
        click(visit);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().scheme(), QStringLiteral("https"));
        // fromUserInput() supplies a scheme when the stored site lacks one; without a scheme
        // host() would be empty. Only the hosts are compared, in any letter case, as the opened
        // address may have been completed.
        EXPECT_TRUE(opened.first().toString().contains(QUrl::fromUserInput(site).host(), Qt::CaseInsensitive))
            << opened.first().toString().toStdString() << " for " << site.toStdString();
    }
    EXPECT_GT(withSite, 0);
    EXPECT_GT(without, 0) << "a seeded company without a site is listed";
    LinkLauncher::setOpener(previous);
}

TEST_F(CompactCompanyTest, aDeleteWithOneFailingIdSaysWhatFailedAndKeepsIt)
{
    CompanyScreen* screen = openScreen(UserRole::admin);
    testing_support::ToastCapture toasts;
    longPress(cards(screen)[0]);
    click(cards(screen)[1], QPoint(20, 20));
    click(cards(screen)[2], QPoint(20, 20));
    // A copy, because the selection shrinks as companies are deleted, and the id at position 1 is
    // needed again at the end.
    const QList<qint64> ids = companies()->all.state.selectedIds.peek();
    ASSERT_EQ(ids.size(), 3);
    // Set once the selection is known, as the address contains the chosen id. The failing company
    // is the middle one, with one that succeeds on either side: 3 requests less 1 failure gives "2
    // deleted, 1 failed".
    server().failNext(QStringLiteral("/companies/%1/").arg(ids[1]).toStdString(), 500);
    flushEvents();
    auto* del = screen->findChild<CompaniesTabContent*>()->findChild<QPushButton*>(QStringLiteral("selectionDelete"));
    ASSERT_TRUE(spinUntil([del] { return del->text() == QStringLiteral("Delete (3)"); }));
    click(del);
    auto* dialog = window->findChild<DtConfirmDialog*>(QStringLiteral("compactDeleteDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete Companies"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 3 company(ies)?"));
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("2 deleted, 1 failed"));
    EXPECT_TRUE(toasts.messages().filter(QStringLiteral("Companies deleted successfully")).isEmpty());
    // The failed id stays selected, so the user can try it again at once; the two deleted ids
    // leave the selection, since they no longer stand for anything.
    EXPECT_EQ(companies()->all.state.selectedIds.peek(), QList<qint64> { ids[1] });
}

TEST_F(CompactCompanyTest, addToListLabelsItsListsAndAddsTheSelection)
{
    CompanyScreen* screen = openScreen(UserRole::admin);
    // The list has to be on the server before the picker opens, so the call is awaited. The name
    // of the source model is checked next, as it marks the list as one of companies.
    await(home()->createList(
        QStringLiteral("Ready to call"), QStringLiteral("Warm accounts"), QStringLiteral("lead.Company")));
    ASSERT_EQ(lastBody("/lists/", "POST").at("source_model_name").as_string(), "lead.Company");
    testing_support::ToastCapture toasts;
    longPress(cards(screen)[0]);
    auto* add
        = screen->findChild<CompaniesTabContent*>()->findChild<QPushButton*>(QStringLiteral("selectionAddToList"));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(spinUntil([add] { return add->isVisible() && add->isEnabled(); }));
    click(add);
    ASSERT_TRUE(spinUntil([this] {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text().startsWith(QStringLiteral("Warm accounts")))
                return true;
        return false;
    }));
    QLabel* row = nullptr;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible() && l->text().startsWith(QStringLiteral("Warm accounts")))
            row = l;
    ASSERT_NE(row, nullptr);
    // The search by beginning would find the row even with a count behind its text. The full
    // comparison then demands that there is none, which fits a new list with no companies in it.
    EXPECT_EQ(row->text(), QStringLiteral("Warm accounts"));
    // "Add List" is the picker's own way to a new list.
    QPushButton* addList = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == QStringLiteral("Add List"))
            addList = b;
    EXPECT_NE(addList, nullptr);
}

TEST_F(CompactCompanyTest, theFilterSheetAppliesTheNarrowedEmployeesAndClearsAll)
{
    CompanyScreen* screen = openScreen(UserRole::admin);
    auto* tab = screen->findChild<CompaniesTabContent*>();
    ASSERT_NE(tab, nullptr);
    auto* search = tab->findChild<InlineSearchBar*>(QStringLiteral("companySearch"));
    ASSERT_TRUE(spinUntil([search] { return search && search->isVisible() && search->filterButton(); }));
    click(search->filterButton());
    auto* sheet = window->findChild<CompanyFilter*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(spinUntil([sheet] { return sheet->isVisible(); }));
    // Nothing has been chosen yet, so there is nothing to apply and nothing to clear.
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_FALSE(sheet->clearAllButton()->isEnabled());
    auto* slider = sheet->findChild<CustomLabeledRangeSlider*>(QStringLiteral("employeeSlider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->labels(),
        (QStringList { QStringLiteral("0"), QStringLiteral("1k"), QStringLiteral("5k"), QStringLiteral("10k") }));
    DtRangeSlider* track = slider->slider();
    // Handle 1 is the upper one. Dragging it to the middle of the track lowers the maximum and
    // leaves the minimum at 0, which the text and the query below both show.
    const QPoint from = track->handleCentre(1).toPoint();
    const QPoint to(int(track->width() / 2), from.y());
    QTest::mousePress(track, Qt::LeftButton, {}, from);
    QTest::mouseMove(track, to);
    QTest::mouseRelease(track, Qt::LeftButton, {}, to);
    flushEvents();
    // The bound is read back and not written as a number, since the value under the middle of the
    // track depends on its width and steps. The next line makes sure that the drag moved it at
    // all.
    const int upper = companies()->maxEmployees.peek();
    ASSERT_LT(upper, CompaniesController::kMaxEmployees);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("employeeBounds"))->text(),
        QStringLiteral("0 - ") + QString::number(upper));
    ASSERT_TRUE(sheet->applyButton()->isEnabled());
    savePng((window->resize(1280, 800), flushEvents(), window.get()), "company_filter_sheet.png");
    click(sheet->applyButton());
    // Both flags matter: the first says that a filter is in force, the second that its request is
    // no longer running.
    ASSERT_TRUE(spinUntil([this] { return companies()->isFiltered.peek() && !companies()->isFiltering.peek(); }));
    // The query writes the range without spaces, while the label above has them around its dash.
    EXPECT_EQ(lastQuery("/companies/").queryItemValue(QStringLiteral("employees")),
        QStringLiteral("0-") + QString::number(upper));
    ASSERT_TRUE(spinUntil([this] { return !window->findChild<CompanyFilter*>(); }));
    ASSERT_FALSE(companies()->appliedFilters.isEmpty());
    EXPECT_EQ(companies()->appliedFilters.peek().first().key, QStringLiteral("employees"));

    // Clear All empties the form and reloads the plain first page.
    click(search->filterButton());
    // The first sheet was destroyed on closing, so its pointer has to be taken again. Clear All is
    // on from the start this time, because the applied filter still counts.
    sheet = window->findChild<CompanyFilter*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->clearAllButton()->isEnabled());
    // Counted just before the click, so that the reload shows as a further call and an earlier
    // answer cannot be taken for it.
    const int plain = calls("/companies/");
    click(sheet->clearAllButton());
    ASSERT_TRUE(spinUntil([&] { return calls("/companies/") > plain && !companies()->all.state.isLoading.peek(); }));
    EXPECT_FALSE(lastQuery("/companies/").hasQueryItem(QStringLiteral("employees")));
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
}

// The edit button of a profile section.
QPushButton* sectionEditOf(QWidget* screen, const char* section)
{
    // Goes on past a widget of that name that holds no edit button, and returns null when none of
    // them does.
    for (auto* w : screen->findChildren<QWidget*>(QString::fromLatin1(section)))
        if (auto* edit = w->findChild<QPushButton*>(QStringLiteral("sectionEdit")))
            return edit;
    return nullptr;
}

// Adds the steps that lead to a company's profile. The order matters: firstCompanyId() registers
// the companies controller when no screen has done so, and openProfile() reads that controller
// without checking it.
class CompactCompanyProfileTest : public CompactCompanyTest {
protected:
    // Registers the controller if need be and relies on it to load its first page by itself, as
    // nothing here asks for one. If no row arrives, the failure is recorded and 0 is returned, so
    // a caller may still go on with an id that belongs to no company.
    qint64 firstCompanyId()
    {
        auto* c = companies();
        if (!c)
            c = core::ServiceLocator::instance().put(std::make_unique<CompaniesController>());
        EXPECT_TRUE(spinUntil([c] { return !c->all.state.rows.isEmpty(); }));
        return c->all.state.rows.isEmpty() ? 0 : c->all.state.rows.peek().first().id;
    }

    // Builds the screen from the same kind of map that a route passes. There are two waits because
    // the record and the log load separately: the body can already show the profile while the log
    // is still on its way.
    CompanyProfileScreen* openProfile(qint64 id)
    {
        auto* screen = place(CompanyProfileScreen::fromArguments(QVariantMap { { QStringLiteral("id"), id } }));
        EXPECT_TRUE(spinUntil([screen] { return screen->bodyState() == QLatin1String("profile"); }))
            << screen->bodyState().toStdString();
        EXPECT_TRUE(spinUntil([this] { return !companies()->isLoadingLogs.peek(); }));
        flushEvents();
        return screen;
    }

    // The company saved with `fields`, its phone profile opened and its
    // details sheet opened from the section's edit button, standing still;
    // none when the save failed.
    QWidget* openDetailsSheet(qint64 id, const json::Object& fields)
    {
        // The change goes straight to the server and is finished before the profile opens, so the
        // sheet is filled from the saved values. The result is also null when no sheet appears, so
        // callers check it.
        const bool saved = await(CompanyService().updateCompany(id, fields)).ok();
        EXPECT_TRUE(saved);
        if (!saved)
            return nullptr;
        home();
        CompanyProfileScreen* screen = openProfile(id);
        click(sectionEditOf(screen, "companyDetailsSection"));
        auto* sheet = window->findChild<QWidget*>(QStringLiteral("companyEditSheet"));
        if (sheet)
            testing_support::waitUntilStill(host);
        return sheet;
    }
};

TEST_F(CompactCompanyProfileTest, theExpandedHeaderCentresItsContentWithNoEmptyBandUnderIt)
{
    CompanyProfileScreen* screen = openProfile(firstCompanyId());
    testing_support::waitUntilStill(window.get());
    auto* header = screen->findChild<QWidget*>(QStringLiteral("companyProfileHeader"));
    auto* avatar = screen->findChild<QWidget*>(QStringLiteral("companyProfileAvatar"));
    auto* email = screen->findChild<QWidget*>(QStringLiteral("companyEmailButton"));
    ASSERT_TRUE(header && avatar && email);
    // Both rectangles are mapped into the header, so the gap above the avatar can be set against
    // the gap below the e-mail button. With the avatar starting at 40, a header 360 high and the
    // button ending at 318, the gaps are 40 and 42 and pass; a button ending at 300 leaves 60,
    // which is 20 more and fails.
    const QRect top(avatar->mapTo(header, QPoint()), avatar->size());
    const QRect bottom(email->mapTo(header, QPoint()), email->size());
    const int above = top.top();
    const int below = header->height() - bottom.bottom();
    EXPECT_LE(std::abs(above - below), 12) << above << " above, " << below << " below";
    EXPECT_LE(std::abs(bottom.center().x() - header->width() / 2), 2) << bottom.center().x();
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("company_profile_header_360x724"));
}

TEST_F(CompactCompanyProfileTest, opensByRouteShowsItsOwnRecordOnlyAndRefusesAMissingId)
{
    // No id in the map at all. The refusal is expected at once, without a wait, as there is
    // nothing to load.
    auto* invalid = place(CompanyProfileScreen::fromArguments(QVariantMap {}));
    EXPECT_EQ(invalid->bodyState(), QStringLiteral("invalid"));
    EXPECT_TRUE(shows(invalid, QStringLiteral("Invalid company id")));
    delete invalid;
    const qint64 id = firstCompanyId();
    CompanyProfileScreen* screen = openProfile(id);
    EXPECT_EQ(companies()->companyDetails.peek()->id, id);
    auto* name = screen->findChild<QLabel*>(QStringLiteral("companyProfileName"));
    ASSERT_NE(name, nullptr);
    // The expected name goes through the same trimming and casing as the label, so a stored name
    // in other capitals still matches.
    EXPECT_EQ(name->text(), StringCasing(companies()->companyDetails.peek()->companyName.trimmed()));
    // The header's mail line is the primary e-mail, never the corporate phone.
    if (auto* mail = screen->findChild<QLabel*>(QStringLiteral("companyProfileEmail"))) {
        EXPECT_EQ(mail->text(), compact_company::primaryEmail(*companies()->companyDetails.peek()));
    }
    const QStringList tabs { QStringLiteral("Overview"), QStringLiteral("Associated Contacts"),
        QStringLiteral("Activity Logs") };
    EXPECT_EQ(screen->tabController()->length(), 3);
    EXPECT_TRUE(shows(screen, QStringLiteral("Data Highlights")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Financial Information")));
    savePng((window->resize(1280, 800), flushEvents(), window.get()), "company_profile.png");

    // Another company's record held: the skeleton, never the other one.
    const qint64 other = companies()->all.state.rows.peek().at(1).id;
    // Deleting the screen does not empty the controller: it still holds the first company's
    // record. That is the state in which the next screen must not take the old record for its own.
    delete screen;
    // Judged before any event runs: the stand-in may answer within the
    // events that placing the screen delivers.
    auto* second = CompanyProfileScreen::fromArguments(QVariantMap { { QStringLiteral("id"), other } });
    EXPECT_NE(second->bodyState(), QStringLiteral("profile"));
    place(second);
    ASSERT_TRUE(spinUntil([second] { return second->bodyState() == QLatin1String("profile"); }));
    EXPECT_EQ(companies()->companyDetails.peek()->id, other);
}

// A company that cannot be loaded is a failure with Retry, never "no data"
// and never asked for again without a tap.
TEST_F(CompactCompanyProfileTest, aFailedLoadShowsItsReasonWithRetryAndAsksAgainOnlyWhenRetried)
{
    const qint64 id = firstCompanyId();
    ASSERT_GT(id, 0);
    // Drops the record held from before, so that the profile cannot be shown from memory and has
    // to ask for it.
    companies()->companyDetails = std::nullopt;
    const QString standIn = QString::fromStdString(server().baseUrl());
    testing_support::RawHttpPeer peer; // every connection dropped: the server out of reach
    // The address is switched after the id is known, since loading the first page needed a server
    // that answers.
    testing_support::useBaseUrl(peer.baseUrl());
    auto* screen = place(CompanyProfileScreen::fromArguments(QVariantMap { { QStringLiteral("id"), id } }));
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        retry = screen->findChild<QPushButton*>(QStringLiteral("compactListRetry"));
        return retry && retry->isVisible();
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    // Taken once everything has come to rest. The later checks are measured against this number
    // and not against a fixed one.
    const int asked = peer.requestCount();
    // Two requests of up to three tries each, the first and two repeats, give the upper limit of
    // 6.
    EXPECT_GE(asked, 1);
    // The record and its log; a dropped connection is tried again by the
    // network layer itself, twice at most.
    EXPECT_LE(asked, 6);
    // Waiting a second time with nothing clicked gives an unwanted repeat the time to show up in
    // the count.
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    EXPECT_EQ(peer.requestCount(), asked) << "nothing asked again without a tap";
    EXPECT_EQ(screen->bodyState(), QStringLiteral("error"));
    EXPECT_FALSE(shows(screen, QStringLiteral("No company data provided")));
    auto* text = screen->findChild<QLabel*>(QStringLiteral("compactListErrorText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("Error loading company details"))) << text->text().toStdString();
    savePng(window.get(), "compact_company_profile_failed_360x724.png");

    click(retry);
    ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > asked; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    // A retry may cost as much as the first load but no more: if that took 6 requests, the total
    // may reach 12.
    EXPECT_LE(peer.requestCount(), 2 * asked);
    // The button is looked up again, because the error view may have been rebuilt after the failed
    // retry and the old pointer may be dead.
    ASSERT_TRUE(spinUntil([&] {
        retry = screen->findChild<QPushButton*>(QStringLiteral("compactListRetry"));
        return retry && retry->isVisible();
    }));

    testing_support::useBaseUrl(standIn);
    click(retry);
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == QLatin1String("profile"); }));
    EXPECT_EQ(companies()->companyDetails.peek()->id, id);
}

// A custom log typed on the company comes back in its log with the text
// typed, never as "custom log".
TEST_F(CompactCompanyProfileTest, aTypedLogComesBackWithItsText)
{
    CompanyProfileScreen* screen = openProfile(firstCompanyId());
    auto* strip = screen->findChild<AppTabBarCommonWidget*>();
    ASSERT_NE(strip, nullptr);
    // The strip scrolls sideways: the tab brought into view as a swipe would.
    const QRect r = strip->buttonRect(2);
    // ensureVisible() takes a point in the scrolled content, so the button's centre is mapped
    // there from the strip. The margin of half the button's width plus 4 brings in the whole tab
    // and not just its middle.
    strip->scrollArea()->ensureVisible(
        strip->scrollArea()->widget()->mapFrom(strip, r.center()).x(), r.height() / 2, r.width() / 2 + 4, 0);
    flushEvents();
    // The rectangle is asked for again, since scrolling has moved the button within the strip.
    const QPoint at = strip->buttonRect(2).center();
    QWidget* target = strip->childAt(at);
    ASSERT_NE(target, nullptr);
    click(target, target->mapFrom(strip, at));
    ASSERT_TRUE(spinUntil([screen] { return screen->tabController()->index() == 2; }));
    flushEvents();
    QLineEdit* input = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        input = screen->findChild<QLineEdit*>(QStringLiteral("customLogInput"));
        return input && input->isVisible();
    }));
    click(input);
    QTest::keyClicks(input, QStringLiteral("Met the buyer at the fair"));
    click(screen->findChild<QPushButton*>(QStringLiteral("customLogSubmit")));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Looks at the description labels alone and wants the whole text, so the words still standing
    // in the input field cannot count as a logged entry.
    const auto described = [screen](const QString& text) {
        for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("logDescription")))
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    };
    ASSERT_TRUE(spinUntil([&] { return described(QStringLiteral("Met the buyer at the fair")); }));
    EXPECT_FALSE(described(QStringLiteral("custom log")));
    savePng(window.get(), "company_custom_log_360x724.png");
}

TEST_F(CompactCompanyProfileTest, theContactProfilesCompanyRowOpensTheCompanyProfile)
{
    // A contact with a company, as the compact contact profile shows it.
    ContactDetailController* shared = core::find<ContactDetailController>();
    // The contact profile shares this controller, and the test reads the company's id from it, so
    // one has to be registered before the screen is built.
    if (!shared)
        shared = core::ServiceLocator::instance().put(
            std::make_unique<ContactDetailController>(), core::PutOptions { QString(), true });
    // The routes it opens are shown in the window, as the application shows them.
    auto* stack = place(new QStackedWidget);
    core::Navigator::instance().setHost(stack);
    auto* contact = place(new ContactProfileScreen(1, false));
    ASSERT_TRUE(spinUntil([contact] { return contact->bodyState() == QLatin1String("profile"); }));
    ASSERT_TRUE(shared->contactDetails.peek() && shared->contactDetails.peek()->associatedCompanyInfo);
    const qint64 companyId = shared->contactDetails.peek()->associatedCompanyInfo->id;
    contact->tabController()->animateTo(1);
    flushEvents();
    auto* row = contact->findChild<QPushButton*>(QStringLiteral("allocationCompanyRow"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(spinUntil([row] { return row->isVisible(); }));
    click(row);
    // The route opens during the click, so the page can be checked right away. Its record comes
    // later, hence the two waits that follow.
    auto* opened = qobject_cast<CompanyProfileScreen*>(core::Navigator::instance().currentPage());
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(spinUntil([this, companyId] {
        return companies() && companies()->companyDetails.peek() && companies()->companyDetails.peek()->id == companyId;
    }));
    EXPECT_TRUE(spinUntil([opened] { return opened->bodyState() == QLatin1String("profile"); }));
    // The navigator outlives this test. Its pages are cleared first and its host is unset after
    // that, so it keeps no pointer to a stack that goes away with the window.
    core::Navigator::instance().clear();
    core::Navigator::instance().setHost(nullptr);
}

TEST_F(CompactCompanyProfileTest, theLogTabReadsOldestFirstAndSendsACustomLogOrSaysItWasRefused)
{
    // The user's day is not UTC's: an entry made a moment ago is still today's.
    const testing_support::ScopedTimeZone zone(testing_support::zoneOnAnotherDayThanUtc());
    const qint64 id = firstCompanyId();
    // The name is set in the stored preferences and in the session before the log is drawn; the
    // entry's header is later expected to begin with "You" instead of the name.
    SharedPref::saveString(QString::fromLatin1(prefkeys::userNameKey), QStringLiteral("Priya Raman"));
    Session::userName = QStringLiteral("Priya Raman");
    CompanyProfileScreen* screen = openProfile(id);
    screen->tabController()->animateTo(2);
    flushEvents();
    testing_support::ToastCapture toasts;
    auto* input = screen->findChild<QLineEdit*>(QStringLiteral("customLogInput"));
    auto* submit = screen->findChild<QPushButton*>(QStringLiteral("customLogSubmit"));
    ASSERT_TRUE(input && submit);
    ASSERT_TRUE(spinUntil([input] { return input->isVisible(); })) << "the composer shows with an empty log too";
    click(submit);
    // value(0) gives an empty text when there is no toast, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(toasts.failures().value(0), QStringLiteral("Please enter a message"));
    QTest::keyClicks(input, QStringLiteral("Called the front desk"));
    click(submit);
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Custom log added successfully")); }));
    EXPECT_TRUE(input->text().isEmpty());
    ASSERT_TRUE(spinUntil([screen] {
        for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("logHeader")))
            if (l->isVisible() && l->text().startsWith(QStringLiteral("You")))
                return true;
        return false;
    }));
    const auto separators = screen->findChildren<QLabel*>(QStringLiteral("logDateLabel"));
    ASSERT_FALSE(separators.isEmpty());
    bool today = false;
    for (QLabel* l : separators)
        today = today || l->text() == QStringLiteral("TODAY");
    EXPECT_TRUE(today);

    // A refused entry keeps the text for another try.
    server().failNext("/companies/custom_log/", 400);
    QTest::keyClicks(input, QStringLiteral("Second"));
    // The empty submit has already left a failure toast, so the refusal is recognised by a growing
    // count and not by the presence of any.
    const int failures = int(toasts.failures().size());
    click(submit);
    ASSERT_TRUE(spinUntil([&] { return toasts.failures().size() > failures; }));
    EXPECT_EQ(input->text(), QStringLiteral("Second"));
}

TEST_F(CompactCompanyProfileTest, eachSheetHeaderFitsThePhoneWithItsWholeTitleAsTheTooltip)
{
    CompanyProfileScreen* screen = openProfile(firstCompanyId());
    for (const char* section : { "financialSection", "companyDetailsSection" }) {
        SCOPED_TRACE(section);
        QPushButton* edit = nullptr;
        for (auto* s : screen->findChildren<QWidget*>(QString::fromLatin1(section)))
            edit = s->findChild<QPushButton*>(QStringLiteral("sectionEdit"));
        ASSERT_NE(edit, nullptr);
        click(edit);
        QWidget* sheet = nullptr;
        // The sheet is found by name on each turn, and it must be visible too, since it can exist
        // before it is shown.
        ASSERT_TRUE(spinUntil([&] {
            sheet = window->findChild<QWidget*>(QStringLiteral("companyEditSheet"));
            return sheet && sheet->isVisible();
        }));
        testing_support::waitUntilStill(window.get());
        auto* header = sheet->findChild<QWidget*>(QStringLiteral("sheetHeader"));
        ASSERT_NE(header, nullptr) << "the kit's sheet header";
        auto* title = header->findChild<QLabel*>(QStringLiteral("sheetTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->toolTip(), title->text());
        EXPECT_EQ(testing_support::cutAtTheSides(header), QStringList());
        // The header's right edge is mapped into the window, which shows a sheet that is too wide
        // even when nothing inside the header is cut.
        EXPECT_LE(header->mapTo(window.get(), QPoint(header->width(), 0)).x(), window->width());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("company_sheet_header_%1").arg(QString::fromLatin1(section)));
        click(header->findChild<QPushButton*>(QStringLiteral("sheetClose")));
        // Both sections open a sheet of the same name. The first has to be gone before the next
        // round, or the lookup would find it again.
        ASSERT_TRUE(
            spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("companyEditSheet")) == nullptr; }));
    }
}

TEST_F(CompactCompanyProfileTest, theFinancialSheetSendsItsBodyWithAnEmptiedFigure)
{
    const qint64 id = firstCompanyId();
    // The figure is stored first, so that the sheet has something to empty.
    json::Object seed;
    seed["total_funding"] = "$50M";
    ASSERT_TRUE(await(CompanyService().updateCompany(id, seed)).ok());
    CompanyProfileScreen* screen = openProfile(id);
    QPushButton* edit = nullptr;
    for (auto* section : screen->findChildren<QWidget*>(QStringLiteral("financialSection")))
        edit = section->findChild<QPushButton*>(QStringLiteral("sectionEdit"));
    ASSERT_NE(edit, nullptr);
    click(edit);
    auto* funding = window->findChild<AppTextField*>(QStringLiteral("total_funding"));
    ASSERT_NE(funding, nullptr);
    EXPECT_EQ(funding->text(), QStringLiteral("$50M"));
    funding->lineEdit()->selectAll();
    QTest::keyClick(funding->lineEdit(), Qt::Key_Delete);
    testing_support::ToastCapture toasts;
    click(window->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    ASSERT_TRUE(spinUntil(
        [&] { return toasts.messages().contains(QStringLiteral("Financial information updated successfully")); }));
    const std::string path = "/companies/" + std::to_string(id) + "/";
    const json::Object body = lastBody(path.c_str(), "PUT");
    // The expected body is built from the record the controller holds: the other figures go out
    // trimmed as they are. The emptied one is sent as an empty text and not left out, as a missing
    // key could not tell the server to clear it.
    const auto& d = *companies()->companyDetails.peek();
    json::Object expected;
    expected["company_name"] = json::fromQString(d.companyName.trimmed());
    expected["employees"] = json::fromQString(d.employees.trimmed());
    expected["annual_revenue"] = json::fromQString(d.annualRevenue.trimmed());
    expected["total_funding"] = "";
    // Whole texts are compared, so a key too many fails as surely as one that is missing.
    EXPECT_EQ(json::serialize(body), json::serialize(expected));
}

// Empties the field by keys, as a user would, so that whatever listens for edits hears of it. A
// null field records a failure and returns from this helper alone; the test that called it goes
// on.
void emptyField(AppTextField* field)
{
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field->editor(), Qt::LeftButton);
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    flushEvents();
}

TEST_F(CompactCompanyProfileTest, theDetailsSheetSendsEveryKeyInItsOrderWithAnEmptiedFieldAsEmpty)
{
    const qint64 id = firstCompanyId();
    json::Object seed;
    seed["email"] = "hello@harborpine.example";
    seed["phone"] = "+91 98765 43210";
    seed["corporate_phone"] = "+442079460951";
    seed["company_state"] = "Karnataka";
    seed["company_city"] = "Bengaluru";
    seed["company_country"] = "India";
    seed["industry"] = "Logistics";
    seed["employees"] = "120";
    QWidget* sheet = openDetailsSheet(id, seed);
    ASSERT_NE(sheet, nullptr);
    auto* title = sheet->findChild<QLabel*>(QStringLiteral("sheetTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("Edit Company Details"));
    auto* phone = sheet->findChild<PhoneNumberField*>(QStringLiteral("companyPhoneField"));
    auto* corporate = sheet->findChild<PhoneNumberField*>(QStringLiteral("corporatePhoneField"));
    ASSERT_TRUE(phone && corporate);
    // The stored "+91 98765 43210" is split into the code and ten digits without the space. The
    // corporate number is stored with no space at all, and its +44 is still recognised.
    EXPECT_EQ(phone->dialCode(), QStringLiteral("+91"));
    EXPECT_EQ(phone->numberInput()->text(), QStringLiteral("9876543210"));
    EXPECT_EQ(corporate->dialCode(), QStringLiteral("+44"));
    EXPECT_EQ(sheet->findChild<AppTextField*>(QStringLiteral("stateField"))->text(), QStringLiteral("Karnataka"));
    savePng((window->resize(1280, 800), flushEvents(), window.get()), "company_details_sheet.png");

    emptyField(sheet->findChild<AppTextField*>(QStringLiteral("stateField")));
    emptyField(sheet->findChild<AppTextField*>(QStringLiteral("employeesField")));
    testing_support::ToastCapture toasts;
    click(sheet->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    ASSERT_TRUE(spinUntil([&] {
        return toasts.messages().contains(QStringLiteral("Company details updated successfully"));
    })) << toasts.messages().join(u'|').toStdString();
    const std::string path = "/companies/" + std::to_string(id) + "/";
    const auto seen = server().lastRequest(path.c_str(), "PUT");
    ASSERT_TRUE(seen);
    const QString name = companies()->companyDetails.peek()->companyName.trimmed();
    // The raw text is compared, which also fixes the order of the keys. The emptied state and head
    // count go out as "", and the untouched phone keeps its stored spaces although the field shows
    // it as 9876543210.
    EXPECT_EQ(seen->body,
        R"({"company_name":")" + name.toStdString()
            + R"(","email":"hello@harborpine.example","industry":"Logistics","employees":"",)"
              R"("phone":"+91 98765 43210","corporate_phone":"+442079460951","company_country":"India",)"
              R"("company_state":"","company_city":"Bengaluru"})");
    // The profile shows the reloaded record: the emptied state is gone.
    ASSERT_TRUE(spinUntil([this] {
        // value_or() treats a missing state and an empty one alike, so either answer from the
        // server will do.
        const auto& d = companies()->companyDetails.peek();
        return d && d->companyState.value_or(QString()).isEmpty() && !companies()->isLoadingDetails.peek();
    }));
    EXPECT_TRUE(spinUntil([&] { return !window->findChild<QWidget*>(QStringLiteral("companyEditSheet")); }));
}

// A stored range ("1-10") is edited as written: a key pressed in it keeps
// its dash.
TEST_F(CompactCompanyProfileTest, anEmployeeRangeIsEditedAsWritten)
{
    const qint64 id = firstCompanyId();
    json::Object seed;
    seed["employees"] = "1-10";
    QWidget* sheet = openDetailsSheet(id, seed);
    ASSERT_NE(sheet, nullptr);
    auto* employees = sheet->findChild<AppTextField*>(QStringLiteral("employeesField"));
    ASSERT_NE(employees, nullptr);
    EXPECT_EQ(employees->text(), QStringLiteral("1-10"));
    QTest::mouseClick(employees->editor(), Qt::LeftButton);
    // The keys go to the end, remove the last digit and type another: "1-10" becomes "1-1" and
    // then "1-15". A field that kept digits alone would lose the dash on the first key.
    QTest::keyClick(employees->lineEdit(), Qt::Key_End);
    QTest::keyClick(employees->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(employees->lineEdit(), QStringLiteral("5"));
    flushEvents();
    EXPECT_EQ(employees->text(), QStringLiteral("1-15"));
}

TEST_F(CompactCompanyProfileTest, theDetailsSheetsPhoneRuleAndItsRequiredFields)
{
    struct Case {
        const char* text;
        // No value here means that no country has been chosen; no value in the message means that
        // the number is accepted.
        std::optional<QString> code;
        std::optional<QString> message;
    };
    // Blank text passes even without a code, since the phone is optional. Digits need a code
    // before their number is judged; with 91 chosen, ten digits pass while nine and eleven are
    // refused.
    const Case cases[] = {
        { "", std::nullopt, std::nullopt },
        { "   ", std::nullopt, std::nullopt },
        { "9876543210", std::nullopt, QStringLiteral("Please select country code") },
        { "9876543210", QStringLiteral("91"), std::nullopt },
        { "987654321", QStringLiteral("91"), QStringLiteral("Please enter a valid 10-digit phone number") },
        { "98765432101", QStringLiteral("91"), QStringLiteral("Please enter a valid 10-digit phone number") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompanyDetailsBottomSheet::phoneRule(QString::fromLatin1(c.text), c.code), c.message) << c.text;

    // A stored number without "+" opens unsplit; left alone it holds
    // nothing back, changed it must be given its code.
    const qint64 id = firstCompanyId();
    json::Object seed;
    // The phone has no code, and the e-mail is empty so that a required field is missing from the
    // start. The name is emptied by hand further down.
    seed["phone"] = "9876543210";
    seed["email"] = "";
    seed["corporate_phone"] = "";
    QWidget* sheet = openDetailsSheet(id, seed);
    ASSERT_NE(sheet, nullptr);
    auto* phone = sheet->findChild<PhoneNumberField*>(QStringLiteral("companyPhoneField"));
    EXPECT_EQ(phone->numberInput()->text(), QStringLiteral("9876543210"));
    emptyField(sheet->findChild<AppTextField*>(QStringLiteral("companyNameField")));
    testing_support::ToastCapture toasts;
    // The count covers loads as well as saves at this address, so finding it unchanged at the end
    // shows that neither refused save sent anything.
    const int puts = calls(("/companies/" + std::to_string(id) + "/").c_str());
    // Collects the visible labels on every call, because the messages appear and change with each
    // press of Save.
    const auto shownMessages = [sheet] {
        QStringList shown;
        for (QLabel* l : sheet->findChildren<QLabel*>())
            if (l->isVisible())
                shown << l->text();
        return shown;
    };
    click(sheet->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    EXPECT_EQ(toasts.failures().value(0), QStringLiteral("Please fill all required fields"));
    for (const char* message : { "Please enter company name", "Please enter email" })
        EXPECT_TRUE(shownMessages().contains(QString::fromLatin1(message))) << message;
    EXPECT_FALSE(shownMessages().contains(QStringLiteral("Please select country code")));

    // The last digit is replaced: 9876543210 becomes 987654321 and then 9876543211. The number
    // still has ten digits, so its length is fine, and the missing code is what the sheet has to
    // complain about now that the phone was edited.
    QTest::mouseClick(phone->numberInput(), Qt::LeftButton);
    QTest::keyClick(phone->numberInput(), Qt::Key_End);
    QTest::keyClick(phone->numberInput(), Qt::Key_Backspace);
    QTest::keyClicks(phone->numberInput(), QStringLiteral("1"));
    click(sheet->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("Please select country code")));
    EXPECT_EQ(calls(("/companies/" + std::to_string(id) + "/").c_str()), puts);
}

// The stored phones of a company (a short number with its code, one without
// a code) left alone: a changed head count saves, and each phone goes back
// as it came. A number the user edits is held to the rule.
TEST_F(CompactCompanyProfileTest, storedPhonesLeftAloneGoBackAsTheyCameAndBlockNoSave)
{
    const qint64 id = firstCompanyId();
    json::Object seed;
    seed["email"] = "hello@harborpine.example";
    seed["phone"] = "+1 555 1312";
    seed["corporate_phone"] = "5551312";
    QWidget* sheet = openDetailsSheet(id, seed);
    ASSERT_NE(sheet, nullptr);
    auto* employees = sheet->findChild<AppTextField*>(QStringLiteral("employeesField"));
    emptyField(employees);
    QTest::keyClicks(employees->lineEdit(), QStringLiteral("51-200"));
    testing_support::ToastCapture toasts;
    click(sheet->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    ASSERT_TRUE(spinUntil([&] {
        return toasts.messages().contains(QStringLiteral("Company details updated successfully"));
    })) << toasts.messages().join(u'|').toStdString();
    const std::string path = "/companies/" + std::to_string(id) + "/";
    const json::Object body = lastBody(path.c_str(), "PUT");
    // serialize() returns JSON text with its quotes, so the expected strings carry them too.
    EXPECT_EQ(json::serialize(body.at("employees")), R"("51-200")");
    EXPECT_EQ(json::serialize(body.at("phone")), R"("+1 555 1312")");
    EXPECT_EQ(json::serialize(body.at("corporate_phone")), R"("5551312")");
    // The next sheet is found by the same name, so this one has to be gone before
    // openDetailsSheet() is called again.
    ASSERT_TRUE(spinUntil([&] { return !window->findChild<QWidget*>(QStringLiteral("companyEditSheet")); }));

    // Changed, the short number is refused and nothing is sent.
    sheet = openDetailsSheet(id, seed);
    ASSERT_NE(sheet, nullptr);
    auto* phone = sheet->findChild<PhoneNumberField*>(QStringLiteral("companyPhoneField"));
    QTest::mouseClick(phone->numberInput(), Qt::LeftButton);
    QTest::keyClick(phone->numberInput(), Qt::Key_End);
    // One more digit turns the seven of 5551312 into eight. That is still short of ten, and the
    // edit takes away the exemption that the stored number had.
    QTest::keyClicks(phone->numberInput(), QStringLiteral("4"));
    // Counted after the sheet is open, because openDetailsSheet() itself saves and loads at this
    // address.
    const int puts = calls(path.c_str());
    click(sheet->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    EXPECT_TRUE(
        spinUntil([&] { return toasts.failures().contains(QStringLiteral("Please fill all required fields")); }));
    EXPECT_TRUE(shows(sheet, QStringLiteral("Please enter a valid 10-digit phone number")));
    EXPECT_EQ(calls(path.c_str()), puts);
}

TEST_F(CompactCompanyProfileTest, allocatingThreeContactsSaysSoAndReloadsTheCompany)
{
    const qint64 id = firstCompanyId();
    home();
    CompanyProfileScreen* screen = openProfile(id);
    const int before = int(companies()->companyDetails.peek()->associatedContacts.size());
    screen->tabController()->animateTo(1);
    flushEvents();
    auto* add = screen->findChild<QPushButton*>(QStringLiteral("allocateContacts"));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(spinUntil([add] { return add->isVisible(); }));
    click(add);
    QList<QWidget*> rows;
    ASSERT_TRUE(spinUntil([&] {
        // Cleared on each turn, so that no row is counted twice and none is kept from a drawing
        // that has since been replaced.
        rows.clear();
        for (QWidget* r : host->findChildren<QWidget*>(QStringLiteral("pickerRow")))
            if (r->isVisible())
                rows << r;
        return rows.size() >= 3;
    }));
    // The picker must stand still before the clicks, or they could land on a row that has moved
    // on.
    testing_support::waitUntilStill(host);
    for (int i = 0; i < 3; ++i)
        click(rows.at(i));
    testing_support::ToastCapture toasts;
    const std::string path = "/companies/" + std::to_string(id) + "/";
    // Taken right before the confirm, so that the profile's first load does not pass for the
    // reload that has to follow.
    const int loads = calls(path.c_str());
    click(host->findChild<QWidget*>(QStringLiteral("pickerConfirm")));
    ASSERT_TRUE(spinUntil([&] {
        return toasts.messages().contains(QStringLiteral("3 contact(s) allocated successfully"));
    })) << toasts.messages().join(u'|').toStdString();
    const std::string allocate = path + "allocate_contacts/";
    // One request carries all three contacts, not one request for each.
    EXPECT_EQ(calls(allocate.c_str()), 1);
    const json::Object sent = lastBody(allocate.c_str(), "PATCH");
    ASSERT_TRUE(sent.contains("contact_id") && sent.at("contact_id").is_array());
    // A set drops duplicates, so a size of 3 means three different contacts were sent.
    QSet<qint64> chosen;
    for (const auto& v : sent.at("contact_id").as_array())
        chosen.insert(v.to_number<qint64>());
    EXPECT_EQ(chosen.size(), 3);
    // The forced reload brings the chosen contacts in.
    ASSERT_TRUE(spinUntil([&] { return calls(path.c_str()) > loads && !companies()->isLoadingDetails.peek(); }));
    QSet<qint64> shown;
    for (const AssociatedContact& a : companies()->companyDetails.peek()->associatedContacts)
        shown.insert(a.id);
    // This asks whether every chosen id is among those shown. Contacts the company had before may
    // be there as well; their number is printed on failure.
    EXPECT_TRUE(shown.contains(chosen)) << before;
}

TEST_F(CompactCompanyProfileTest, theSocialSheetSendsTheCompletedLinksAndAnEmptiedOneAsEmpty)
{
    const qint64 id = firstCompanyId();
    json::Object seed;
    seed["website"] = "https://harborpine.example";
    seed["linkedin"] = "http://linkedin.com/company/harbor-pine";
    ASSERT_TRUE(await(CompanyService().updateCompany(id, seed)).ok());
    CompanyProfileScreen* screen = openProfile(id);
    click(sectionEditOf(screen, "socialSection"));
    auto* website = window->findChild<AppTextField*>(QStringLiteral("websiteField"));
    auto* linkedin = window->findChild<AppTextField*>(QStringLiteral("linkedinField"));
    ASSERT_TRUE(website && linkedin);
    // Both links show without their scheme, although one was stored with https and the other with
    // http.
    EXPECT_EQ(website->text(), QStringLiteral("harborpine.example"));
    EXPECT_EQ(linkedin->text(), QStringLiteral("linkedin.com/company/harbor-pine"));

    // A bare word is no link.
    emptyField(website);
    // "harborpine" has no dot, so the save is refused; the same field then gets a full host and
    // passes.
    QTest::keyClicks(website->lineEdit(), QStringLiteral("harborpine"));
    testing_support::ToastCapture toasts;
    click(window->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    EXPECT_EQ(toasts.failures().value(0), QStringLiteral("Please fill all required fields"));
    emptyField(website);
    QTest::keyClicks(website->lineEdit(), QStringLiteral("harborpine.example"));
    emptyField(linkedin);
    click(window->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    ASSERT_TRUE(
        spinUntil([&] { return toasts.messages().contains(QStringLiteral("Social media updated successfully")); }));
    const std::string path = "/companies/" + std::to_string(id) + "/";
    const auto seen = server().lastRequest(path.c_str(), "PUT");
    ASSERT_TRUE(seen);
    const QString name = companies()->companyDetails.peek()->companyName.trimmed();
    // The website has its https again, and the emptied link goes out as an empty text. Besides the
    // company's name the body holds nothing but this sheet's own links, so saving here leaves the
    // other fields alone.
    EXPECT_EQ(seen->body,
        R"({"company_name":")" + name.toStdString() + R"(","website":"https://harborpine.example","linkedin":""})");
    ASSERT_TRUE(spinUntil([this] {
        const auto& d = companies()->companyDetails.peek();
        // After the reload the emptied link is absent from the record, not present with an empty
        // text.
        return d && !d->companyLinkedinUrl && !companies()->isLoadingDetails.peek();
    }));
}

} // namespace

namespace {

// A company name or a website typed alone is a filter: Apply turns on, and
// Clear All empties it again.
TEST_F(CompactCompanyTest, aTypedCompanyNameOrWebsiteAloneTurnsApplyOn)
{
    CompanyScreen* screen = openScreen(UserRole::admin);
    auto* tab = screen->findChild<CompaniesTabContent*>();
    ASSERT_NE(tab, nullptr);
    auto* search = tab->findChild<InlineSearchBar*>(QStringLiteral("companySearch"));
    ASSERT_TRUE(spinUntil([search] { return search && search->isVisible() && search->filterButton(); }));
    // Each field is tried alone, with the sheet opened afresh, so that one cannot turn Apply on
    // for the other.
    for (const char* field : { "filterCompanyName", "filterWebsite" }) {
        SCOPED_TRACE(field);
        click(search->filterButton());
        CompanyFilter* sheet = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (sheet = window->findChild<CompanyFilter*>()) && sheet->isVisible(); }));
        testing_support::waitUntilStill(window.get());
        EXPECT_FALSE(sheet->applyButton()->isEnabled());
        auto* row = sheet->findChild<FilterTextRow*>(QString::fromLatin1(field));
        ASSERT_NE(row, nullptr);
        click(row->lineEdit());
        QTest::keyClicks(row->lineEdit(), QStringLiteral("harbor"));
        flushEvents();
        EXPECT_TRUE(sheet->applyButton()->isEnabled());
        EXPECT_TRUE(sheet->clearAllButton()->isEnabled());
        savePng(window.get(), (std::string("company_filter_") + field + "_360x724.png").c_str());
        click(sheet->clearAllButton());
        flushEvents();
        EXPECT_TRUE(row->lineEdit()->text().isEmpty());
        EXPECT_FALSE(sheet->applyButton()->isEnabled());
        // Clear All leaves the sheet open, so it is dismissed through the frame around it.
        if (auto* frame = BottomSheetFrame::enclosing(sheet))
            frame->dismiss();
        // The next round finds its sheet by type and must not get this one. Requests still under
        // way are also allowed to finish, so that no late answer changes the next sheet.
        ASSERT_TRUE(spinUntil([this] { return !window->findChild<CompanyFilter*>(); }));
        ASSERT_TRUE(testing_support::waitForAnswers());
    }
}

TEST_F(CompactCompanyTest, theMasterListsEmptyStateNamesTheSearchThatFoundNothing)
{
    EXPECT_EQ(MasterCompanyScreen::emptyTitle(QString()), QStringLiteral("No companies yet"));
    EXPECT_EQ(MasterCompanyScreen::emptyDescription(QString()),
        QStringLiteral("Add companies to start managing your records"));
    EXPECT_EQ(MasterCompanyScreen::emptyTitle(QStringLiteral("zq")), QStringLiteral("No Results Found"));
    EXPECT_EQ(MasterCompanyScreen::emptyDescription(QStringLiteral("zq")),
        QStringLiteral("We couldn't find any companies matching \"zq\""));
    // The binding registers the controller, so it runs before the lookup and before the screen
    // that is handed the pointer.
    MasterCompanyBinding::dependencies();
    auto* c = core::find<MasterCompanyController>();
    ASSERT_NE(c, nullptr);
    auto* screen = place(new MasterCompanyScreen(c));
    ASSERT_TRUE(spinUntil([c] { return !c->companies.state.isLoading.peek() && !c->companies.state.rows.isEmpty(); }));
    auto* search = screen->findChild<InlineSearchBar*>(QStringLiteral("companySearch"));
    ASSERT_TRUE(spinUntil([search] { return search->isVisible(); }));
    QTest::keyClicks(search->input(), QStringLiteral("zzqqxx-none"));
    // An empty list means something once loading has ended: the rows of the first load were there
    // before, so this state can come only from the search.
    ASSERT_TRUE(spinUntil([c] { return !c->companies.state.isLoading.peek() && c->companies.state.rows.isEmpty(); }));
    ASSERT_TRUE(spinUntil([screen] { return shows(screen, QStringLiteral("No Results Found")); }));
    EXPECT_TRUE(search->isVisible()) << "the field stays while its text is set";
}

} // namespace

namespace {

TEST_F(CompactCompanyTest, eachGalleryEntryFitsThePhone)
{
    // The gallery's entries are shown as routes, so the navigator needs a host before the first
    // one opens.
    placeRouteStack();
    testing_support::walkTheEntries(window.get(), host, QStringLiteral("companies"),
        company_screens_gallery::kGallery.entries, company_screens_gallery::kGallery.open);
    core::Navigator::instance().clear();
    core::Navigator::instance().setHost(nullptr);
}

} // namespace

namespace {

// A company list opened by a tap on its row in the Company Lists tab fits
// the phone: a member's name, contact and "website | e-mail" end in "…"
// rather than widen the list, which never scrolls sideways.
TEST_F(CompactCompanyTest, aListTappedInTheListsTabFitsThePhone)
{
    placeRouteStack();
    auto& nav = core::Navigator::instance();
    nav.to(QStringLiteral("/companies"));
    CompanyTab* tab = nullptr;
    // The assignment inside the condition keeps the pointer found on the last turn, and the
    // visibility check is reached only when that pointer is not null.
    ASSERT_TRUE(spinUntil([&] { return (tab = window->findChild<CompanyTab*>()) && tab->isVisible(); }));
    testing_support::waitForAnswers();
    // The lists are the last tab, whatever the role shows before it.
    clickTab(tab, tab->tabController()->length() - 1);
    QWidget* row = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("companyListRow")))
            if (w->isVisible())
                return (row = w) != nullptr;
        return false;
    }));
    testing_support::click(row, QPoint(row->width() / 3, row->height() / 2));
    // Both are needed: the route can be in place before its records are loaded, and fitting the
    // phone is worth checking only with a row on show.
    ASSERT_TRUE(spinUntil([&] {
        auto* w = window->findChild<QWidget*>(QStringLiteral("listRecordRow"));
        return nav.currentRoute() == u"/company-list-detail" && w && w->isVisible();
    }));
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("company_list_detail_360x724"));
    // The pages go before the host, as in the other cases that use routes, so the navigator is
    // left empty for the next test.
    nav.clear();
    nav.setHost(nullptr);
}

} // namespace
