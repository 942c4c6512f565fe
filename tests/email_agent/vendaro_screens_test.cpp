// The outreach agent's screen from its gallery, against the stand-in, driven
// by clicks and keys.

#include "../support/screen_support.h"
#include "../service/service_fixture.h"
#include "../support/time_zone.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/import_preview/mapping_cards.h"
#include "common_widgets/notification_banner/notification_banner.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "controller/deal_list_controller.h"
#include "controller/my_deals_controller.h"
#include "controller/vendaro_v2/vendaro_v2_activity_controller.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "controller/vendaro_v2/vendaro_v2_csv_import_controller.h"
#include "pages/deals/deals_screen_desktop.h"
#include "pages/dev/outreach_agent_gallery.h"
#include "pages/vendaro_v2/vendaro_v2_activity_tab.h"
#include "pages/vendaro_v2/vendaro_v2_dashboard_tab.h"
#include "pages/vendaro_v2/vendaro_v2_pipeline_tab.h"
#include "pages/vendaro_v2/vendaro_v2_widgets.h"
#include "utils/csv_file_mixin.h"
#include "utils/screen_util.h"

#include "common_widgets/date_picker/dt_calendar.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

class VendaroScreensTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Tests such as the CSV import add records, so the data is reset before the first load;
        // otherwise fixed counts like 300 mails or 150 people would depend on the order of the
        // tests.
        server().resetData();
        env::loadText(QStringLiteral("BASE_URL=%1\nFAVICON_BASE_URL=").arg(QString::fromStdString(server().baseUrl())));
        env::captureServerAddresses();
        signIn();
        core::Navigator::instance().clear();
        // The recorder stands before any page does, so a toast raised during the first load is
        // kept as well.
        toasts = std::make_unique<testing_support::ToastCapture>();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The gallery supplies the frame and this callback builds the root view inside it. The
        // callback captures the fixture, which outlives the gallery because TearDown destroys the
        // window first.
        gallery = createOutreachAgentGallery(
            [this](QWidget* frame) {
                auto* root = new QWidget(frame);
                auto* l = new QVBoxLayout(root);
                l->setContentsMargins(0, 0, 0, 0);
                routes = new QStackedWidget(root);
                l->addWidget(routes);
                // From here on the navigator shows its routes in this stack; TearDown takes the
                // stack away from it again before the window is deleted.
                core::Navigator::instance().setHost(routes);
                return root;
            },
            window.get());
        layout->addWidget(gallery);
        // The overlay is a sibling of the gallery made after it, and Qt stacks later siblings on
        // top, so sheets and pickers lie over the pages.
        overlay = new OverlayHost(window.get());
        window->show();
        core::Navigator::instance().to(QStringLiteral("/home"));
        // The gallery opens the agent once the root view shows its first page.
        EXPECT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/vendarov2"; }));
        // The controller lives as long as the agent's route, so it is looked up once that route is
        // current. The pointer is borrowed and dangles after the route has closed.
        agent = core::find<VendaroV2Controller>();
        EXPECT_TRUE(spinUntil([this] { return agent && !agent->isLoading.peek(); }));
        // The loading flag speaks for one controller only. Waiting for the other answers too keeps
        // a late one from slipping into a test's call counts or using up a prepared reply.
        EXPECT_TRUE(waitForAnswers());
        flushEvents();
    }
    void TearDown() override
    {
        // The routes close while their host still stands, then the host is withdrawn, and the
        // events this queued run before the window goes.
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        flushEvents();
        window.reset();
        // The recorder goes after the window, so a toast raised while the widgets are destroyed
        // still has somewhere to go.
        toasts.reset();
        ServiceTest::TearDown();
    }

    // Gives the first visible widget of that name and type, or null. A widget counts as hidden
    // when one of its parents is, so a null result also proves that a page built earlier is not
    // shown now.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QLabel* label(const QString& text) const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return l;
        return nullptr;
    }
    // An ASSERT in this helper and the ones below returns from the helper only: the failure is
    // recorded, and the test goes on with its next line.
    void clickTab(int index)
    {
        auto* bar = find<AppTabBarCommonWidget>(QStringLiteral("vendaroTabBar"));
        ASSERT_TRUE(bar);
        // The bar tells where a tab lies in its own coordinates, so the click is sent to the bar
        // at that point.
        click(bar, bar->buttonRect(index).center());
        flushEvents();
    }
    // Positions count from 0. Events are not flushed here, so a caller that needs widgets rebuilt
    // by the change has to wait for them itself.
    void clickSegment(const char* name, int position)
    {
        auto* s = find<TabSwitcher>(QString::fromLatin1(name));
        ASSERT_TRUE(s) << name;
        click(s, s->segmentRect(position).center());
    }
    void chip(const QString& label)
    {
        // The name is fixed when the chip is made: the custom chip is still found as "Custom"
        // after its label has turned into a date range.
        auto* c = find<vendaro_ui::FilterChip>(QStringLiteral("vendaroChip:") + label);
        ASSERT_TRUE(c) << label.toStdString();
        click(c);
    }
    // Opens the picker from the named row, chooses a day and confirms it with OK.
    void pickDate(const char* row, const QDate& day)
    {
        click(find(QString::fromLatin1(row)));
        DtCalendar* calendar = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            calendar = overlay->findChild<DtCalendar*>(QStringLiteral("datePickerCalendar"));
            return calendar != nullptr && calendar->isVisible();
        }));
        // The day is set on the calendar directly, so it may lie in another month than the one
        // shown when the picker opens.
        calendar->setSelectedDate(day);
        click(overlay->findChild<QPushButton*>(QStringLiteral("pickerOk")));
        // Returns once the calendar is gone and not merely hidden, so the next pickDate cannot
        // take hold of the old one.
        ASSERT_TRUE(spinUntil([&] { return !overlay->findChild<DtCalendar*>(QStringLiteral("datePickerCalendar")); }));
    }
    void typeInto(QLineEdit* edit, const QString& text)
    {
        ASSERT_TRUE(edit);
        click(edit);
        // Select all and Backspace make the text replace what was there; an empty text therefore
        // clears the field. The click comes first because the typing goes to whichever widget has
        // the focus.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        testing_support::typeIntoFocus(text);
        flushEvents();
    }
    // Takes the picture at two window sizes and then returns to 1280 x 800, so that the steps
    // after it find the layout they started with.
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
    // The pushed page or sheet of that name, once it has settled.
    QWidget* shownOverlay(const char* name)
    {
        // Stays null when nothing of that name is ever created, and the result of the wait is not
        // checked here, so callers assert on the returned pointer.
        QWidget* w = nullptr;
        spinUntil([&] {
            w = overlay->findChild<QWidget*>(QString::fromLatin1(name));
            return w && w->isVisible();
        });
        // A sheet that is still moving would be clicked at a place it is about to leave.
        testing_support::waitUntilStill(overlay);
        return w;
    }

    std::unique_ptr<QWidget> window;
    // The gallery, the route stack and the overlay belong to the window through Qt's parent links;
    // these pointers end with it.
    QWidget* gallery = nullptr;
    QStackedWidget* routes = nullptr;
    OverlayHost* overlay = nullptr;
    VendaroV2Controller* agent = nullptr;
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

} // namespace

TEST(VendaroFunnel, sharesAndChangesHalveAwayFromZero)
{
    struct Case {
        qint64 a, b;
        const char* pct;
        const char* delta;
    };
    // Half a percent goes away from zero in both columns: 1 of 8 is 12.5%, shown as 13%, and its
    // change of -87.5% is shown as -88%, so the two need not add up. With a base of 0 there is no
    // share to give: a dash stands for it and the change is empty.
    for (const Case& c : { Case { 0, 0, "\u2014", "" }, Case { 4, 10, "40%", "-60%" }, Case { 0, 4, "0%", "-100%" },
             Case { 10, 10, "100%", "+0%" }, Case { 3, 2, "150%", "+50%" }, Case { 1, 8, "13%", "-88%" },
             Case { 7, 8, "88%", "-13%" }, Case { 1, 3, "33%", "-67%" } }) {
        EXPECT_EQ(vendaroFunnelPct(c.a, c.b), QString::fromUtf8(c.pct)) << c.a << "/" << c.b;
        EXPECT_EQ(vendaroFunnelDelta(c.a, c.b), QString::fromUtf8(c.delta)) << c.a << "/" << c.b;
    }
    // The share is drawn on a height of 120 and never below 20: 5 of 10 gives 60, while 1 of 100
    // would give 1.2 and is raised to 20.
    EXPECT_EQ(vendaroFunnelBarHeight(0, 0), 20);
    EXPECT_EQ(vendaroFunnelBarHeight(5, 10), 60);
    EXPECT_EQ(vendaroFunnelBarHeight(10, 10), 120);
    EXPECT_EQ(vendaroFunnelBarHeight(1, 100), 20);
}

TEST(VendaroActivityTexts, rangesEventsAndLevels)
{
    const QDateTime start(QDate(2025, 1, 7), QTime(9, 5));
    // Only the day of the start is written. The run below that passes midnight therefore ends at
    // 00:20 with no second date.
    EXPECT_EQ(vendaroRunRange(start, QDateTime(QDate(2025, 1, 7), QTime(11, 30))),
        QStringLiteral("7 Jan 2025 · 09:05 \u2013 11:30"));
    EXPECT_EQ(vendaroRunRange(QDateTime(QDate(2025, 1, 7), QTime(23, 50)), QDateTime(QDate(2025, 1, 8), QTime(0, 20))),
        QStringLiteral("7 Jan 2025 · 23:50 \u2013 00:20"));
    EXPECT_EQ(vendaroEventMeta(QStringLiteral("draft")).label, QStringLiteral("Drafted"));
    {
        // A day of last year carries its year on 1 January.
        const testing_support::ScopedNow newYear(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
        // The year is written only when it differs from the current one. With the clock held at 1
        // January 2027, a date eighteen days back already needs it, and the same day does not.
        EXPECT_EQ(
            VendaroV2Controller::shortDate(QDateTime(QDate(2026, 12, 14), QTime(0, 0))), QStringLiteral("14 Dec 2026"));
        EXPECT_EQ(VendaroV2Controller::shortDate(QDateTime(QDate(2027, 1, 1), QTime(0, 0))), QStringLiteral("1 Jan"));
    }
    // A step the table does not name still reads as words, never as its key.
    EXPECT_EQ(vendaroEventMeta(QStringLiteral("reconcile_bounces")).label, QStringLiteral("Reconcile bounces"));
    // An unknown step gets a fixed colour as well as a label made from its key.
    EXPECT_EQ(vendaroEventMeta(QStringLiteral("reconcile_bounces")).color, QColor::fromRgba(0xFF677489));
    EXPECT_EQ(vendaroLevelColor(QStringLiteral("SUCCESS")), QColor::fromRgba(0xFF10B981));
    EXPECT_EQ(vendaroLevelColor(QStringLiteral("debug")), QColor::fromRgba(0xFF3B82F6));
    // The double space adds no empty word: the initials come from the first two words, and the
    // third is left out. A name of blanks only gives a question mark.
    EXPECT_EQ(vendaroInitials(QStringLiteral("Ana  Maria Lopez")), QStringLiteral("AM"));
    EXPECT_EQ(vendaroInitials(QStringLiteral("   ")), QStringLiteral("?"));
    // The same status reads differently by kind: "queued" is a state of its own for a company but
    // falls under Discovered for a contact.
    EXPECT_EQ(vendaroCompanyPill(QStringLiteral("queued")).label, QStringLiteral("Queued"));
    EXPECT_EQ(vendaroContactPill(QStringLiteral("queued")).label, QStringLiteral("Discovered"));
    EXPECT_EQ(vendaroEmailPill(QStringLiteral("Sent")).color, QColor::fromRgba(0xFFF59E0B));
    EXPECT_EQ(vendaroContactPill(QStringLiteral("failed")).color, QColor::fromRgba(0xFFEF4444));
}

TEST_F(VendaroScreensTest, theDashboardShowsItsFiguresAndACustomRange)
{
    EXPECT_EQ(agent->emails.size(), 300);
    auto* kpi = find(QStringLiteral("vendaroKpi2"));
    ASSERT_TRUE(kpi);
    shoot(QStringLiteral("outreach_dashboard"));
    // A custom range through the chip and its sheet.
    chip(QStringLiteral("Custom"));
    ASSERT_TRUE(shownOverlay("vendaroCustomDateSheet"));
    auto* apply = find<PrimaryButton>(QStringLiteral("vendaroApplyCustom"));
    ASSERT_TRUE(apply);
    // With neither date chosen, the button is there but disabled.
    EXPECT_TRUE(apply->isDisabledState());
    // The day is read once and used both for the picks and for the expected texts, so the two are
    // always reckoned from the same date.
    const QDate today = QDate::currentDate();
    pickDate("vendaroFromRow", today.addDays(-6));
    EXPECT_TRUE(apply->isDisabledState()) << "Apply waits for both dates";
    pickDate("vendaroToRow", today.addDays(-1));
    ASSERT_FALSE(apply->isDisabledState());
    click(apply);
    ASSERT_TRUE(spinUntil([this] { return agent->dateFilter.peek() == VendaroDateFilter::custom; }));
    EXPECT_EQ(agent->customStart.peek()->date(), today.addDays(-6));
    // The label is made of the two short dates with a dash between them, so the expectation goes
    // through the same shortDate and holds in any year.
    EXPECT_EQ(agent->filterLabel(),
        VendaroV2Controller::shortDate(QDateTime(today.addDays(-6), QTime(0, 0))) + QStringLiteral(" \u2013 ")
            + VendaroV2Controller::shortDate(QDateTime(today.addDays(-1), QTime(0, 0))));
    auto* customChip = find<vendaro_ui::FilterChip>(QStringLiteral("vendaroChip:Custom"));
    ASSERT_TRUE(customChip);
    EXPECT_TRUE(customChip->isSelected());
    // Once applied, the chip shows the range in place of its own name.
    EXPECT_EQ(customChip->label(), agent->filterLabel());
    // Reopened, the sheet shows the range; a From after To empties To.
    click(customChip);
    ASSERT_TRUE(shownOverlay("vendaroCustomDateSheet"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("vendaroToText"))->text(), vendaro_ui::dateText(today.addDays(-1)));
    // Today lies after the stored end, which is yesterday. The end is emptied instead of being
    // kept as a reversed range, and Apply is disabled again.
    pickDate("vendaroFromRow", today);
    EXPECT_EQ(find<QLabel>(QStringLiteral("vendaroToText"))->text(), QStringLiteral("Select date"));
    EXPECT_TRUE(find<PrimaryButton>(QStringLiteral("vendaroApplyCustom"))->isDisabledState());
    // Escape closes the sheet without applying the half-filled range, and the preset chosen next
    // replaces the custom filter.
    QTest::keyClick(overlay, Qt::Key_Escape);
    flushEvents();
    chip(QStringLiteral("Today"));
    EXPECT_EQ(agent->dateFilter.peek(), VendaroDateFilter::today);
}

TEST_F(VendaroScreensTest, aDoubleClickOnTheDraftButtonSendsOneRequest)
{
    auto* run = find<QAbstractButton>(QStringLiteral("vendaroRunDraft"));
    ASSERT_TRUE(run);
    server().resetCounts();
    // The delay keeps the first request under way while the second click is made; with an
    // immediate answer the button might already be enabled again.
    server().delayNext("/outreach/emails/draft/", 400);
    click(run);
    // The button must be disabled by the click itself and not when the answer comes, or the second
    // click would still get through.
    EXPECT_FALSE(run->isEnabled());
    click(run);
    ASSERT_TRUE(spinUntil([this] { return !toasts->messages().isEmpty(); }));
    // The toast has been shown by now, so the first request has ended, and a second one sent by
    // the other click would be in the count.
    EXPECT_EQ(server().callCount("/outreach/emails/draft/"), 1);
    EXPECT_TRUE(toasts->messages().first().startsWith(QStringLiteral("Drafting queued for")));
    EXPECT_TRUE(run->isEnabled());
    // The next request is refused with status 400. The failures are recorded apart from the other
    // messages, so the earlier success does not end the wait below.
    server().failNext("/outreach/emails/draft/", 400);
    click(run);
    ASSERT_TRUE(spinUntil([this] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("Failed to start pipeline") });
}

TEST_F(VendaroScreensTest, theLeadsFilterAndTheCompanySheetLeadToALeadsMail)
{
    clickTab(2);
    auto* searchBar = find<QWidget>(QStringLiteral("vendaroLeadsSearch"));
    ASSERT_TRUE(searchBar);
    QLineEdit* search = searchBar->findChild<QLineEdit*>();
    typeInto(search, QStringLiteral("procurement"));
    // The search leaves 45 of the 150 people.
    EXPECT_EQ(find<QLabel>(QStringLiteral("vendaroLeadsCount"))->text(), QStringLiteral("45 leads"));
    // The filter sheet: status "Sent" and Apply.
    auto* bar = find<QWidget>(QStringLiteral("vendaroLeadsSearch"));
    ASSERT_TRUE(bar);
    QToolButton* filter = nullptr;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->isVisible() && b->objectName().contains(QStringLiteral("filter"), Qt::CaseInsensitive))
            filter = b;
    if (!filter)
        filter = bar->findChildren<QToolButton*>().last();
    // The button is sought by its object name first; where no name mentions a filter, the last
    // tool button of the search bar is taken.
    click(filter);
    ASSERT_TRUE(shownOverlay("vendaroLeadsFilterSheet"));
    chip(QStringLiteral("Sent"));
    click(find(QStringLiteral("vendaroApplyFilters")));
    ASSERT_TRUE(spinUntil([this] { return agent->leadsStatus.peek() == u"sent"; }));
    // The search text still stands, so this counts the people who match both it and the status.
    const int sent = agent->totalLeadsCount();
    EXPECT_EQ(find<QLabel>(QStringLiteral("vendaroLeadsCount"))->text(),
        vendaro_ui::counted(sent, QStringLiteral("lead"), QStringLiteral("leads")));
    ASSERT_TRUE(find(QStringLiteral("vendaroActiveFilter:Sent")));
    // Removing the chip resets the status only. The search text stays, which is why it is cleared
    // on its own before the list is grouped by company.
    click(find(QStringLiteral("vendaroActiveFilter:Sent"))->findChild<QWidget*>(QStringLiteral("vendaroRemoveFilter")));
    EXPECT_EQ(agent->leadsStatus.peek(), QStringLiteral("all"));
    typeInto(search, QString());

    // By company: a company's sheet, then one of its people's mail.
    clickSegment("vendaroLeadsGroup", 1);
    EXPECT_TRUE(agent->isLeadsByCompany());
    // A copy taken before the click, so the ids used below do not depend on the list staying as it
    // is.
    const VendaroV2Company company = agent->searchedCompanies().first();
    const QList<VendaroV2People> people = agent->peopleForCompany(company);
    // The sheet is opened to click one of its people, so a company without any would leave nothing
    // to test.
    ASSERT_FALSE(people.isEmpty());
    click(find(QStringLiteral("vendaroCompanyCard:") + QString::number(company.id)));
    ASSERT_TRUE(shownOverlay("vendaroCompanyContactsSheet"));
    click(find(QStringLiteral("vendaroCompanyContact:") + QString::number(people.first().id)));
    QWidget* page = shownOverlay("vendaroLeadEmailScreen");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("vendaroLeadName"))->text(), people.first().name);
    const auto mail = agent->emailForPerson(people.first());
    // A person may have no mail; the page is then checked for the name alone.
    if (mail) {
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("vendaroLeadSubject"))->text(), mail->subject);
        auto* body = page->findChild<QTextBrowser*>(QStringLiteral("vendaroMailBody"));
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->toPlainText().contains(QStringLiteral("Worth a short call?")));
    }
    shoot(QStringLiteral("outreach_lead_email"));
}

TEST_F(VendaroScreensTest, aMailBodyNeverFetchesWhatItNames)
{
    // Mail 5 carries a tracking image.
    std::optional<VendaroV2Email> tracked;
    for (const VendaroV2Email& m : agent->emails.peek())
        if (m.id == 5)
            tracked = m;
    ASSERT_TRUE(tracked);
    ASSERT_TRUE(tracked->body.contains(QStringLiteral("<img")));
    // The card opens the page of the mail's person, so the mail has to belong to one of the loaded
    // people.
    const auto person = agent->personForEmail(*tracked);
    ASSERT_TRUE(person);
    clickTab(1);
    // Searching for the exact subject brings the card up wherever mail 5 stands among the 300.
    agent->pipelineSearchController.setText(tracked->subject);
    agent->onPipelineSearchChanged(tracked->subject);
    flushEvents();
    QWidget* card = find(QStringLiteral("vendaroPipelineEmail:5"));
    ASSERT_TRUE(card);
    click(card);
    QWidget* page = shownOverlay("vendaroLeadEmailScreen");
    ASSERT_TRUE(page);
    auto* body = page->findChild<QTextBrowser*>(QStringLiteral("vendaroMailBody"));
    ASSERT_TRUE(body);
    // With openLinks off, QTextBrowser does not follow a clicked link by itself.
    EXPECT_FALSE(body->openLinks());
    // QTextBrowser gets an image through loadResource. Asking it directly, with an address on the
    // tracking host, shows that nothing is supplied, whether or not the image has been laid out
    // yet.
    EXPECT_TRUE(body->loadResource(
                        QTextDocument::ImageResource, QUrl(QStringLiteral("https://track.harborpine.example/o/5.gif")))
                    .isNull());
}

// At a phone's width a long subject takes the card's two lines, the second
// ending in "…": never a third line cut through at the card's edge.
TEST_F(VendaroScreensTest, aPipelineSubjectIsTwoLinesEndingInAnEllipsisAtPhoneWidth)
{
    // The tab alone in a phone's frame.
    auto phone = std::make_unique<QWidget>();
    // A fixed size keeps the layout from widening the frame to fit a long subject, which would
    // hide the case under test.
    phone->setFixedSize(360, 724);
    auto* layout = new QVBoxLayout(phone.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // A second pipeline tab on the same controller, in a window of its own. The frame is destroyed
    // at the end of the test, before TearDown closes the route that holds the controller.
    layout->addWidget(createVendaroV2PipelineTab(agent, phone.get()));
    phone->show();
    ASSERT_TRUE(
        spinUntil([&] { return !phone->findChildren<AppText*>(QStringLiteral("vendaroPipelineSubject")).isEmpty(); }));
    testing_support::waitUntilStill(phone.get());
    testing_support::saveScreenshot(phone.get(), QStringLiteral("outreach_pipeline_phone"));
    // Counts the shortened subjects, so the test cannot pass merely because none was long enough
    // to be cut.
    int cut = 0;
    for (AppText* subject : phone->findChildren<AppText*>(QStringLiteral("vendaroPipelineSubject"))) {
        if (!subject->isVisible())
            continue;
        EXPECT_LE(subject->visibleLines().size(), 2) << subject->text().toStdString();
        // Two lines alone are not enough: the widget must be at least as high as its text needs at
        // this width, or the second line would be cropped.
        EXPECT_GE(subject->height(), subject->heightForWidth(subject->width())) << subject->text().toStdString();
        // Only a text that did not fit has to end in an ellipsis; a short subject is left as it
        // is.
        if (subject->didExceedMaxLines()) {
            ++cut;
            EXPECT_TRUE(subject->visibleLines().last().endsWith(QStringLiteral("\u2026")))
                << subject->visibleLines().last().toStdString();
        }
    }
    EXPECT_GT(cut, 0) << "the seed holds a subject longer than two lines at this width";
}

TEST_F(VendaroScreensTest, pipelineTypesAndStatusChips)
{
    clickTab(1);
    EXPECT_TRUE(agent->isPipelineEmail());
    auto* count = find<QLabel>(QStringLiteral("vendaroPipelineCount"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), QStringLiteral("300 emails"));
    chip(QStringLiteral("Failed"));
    EXPECT_EQ(agent->pipelineStatus.peek(), QStringLiteral("failed"));
    // The expected text is built from the controller's own count, so it follows the seed data and
    // this line tests only that the label agrees.
    EXPECT_EQ(find<QLabel>(QStringLiteral("vendaroPipelineCount"))->text(),
        vendaro_ui::counted(agent->totalPipelineCount(), QStringLiteral("email"), QStringLiteral("emails")));
    shoot(QStringLiteral("outreach_pipeline"));
    // Contacts: the status goes back to All; the failed bucket has its chip.
    clickSegment("vendaroPipelineType", 1);
    // The failed filter set for the mails must not carry over to the contacts, so the full 150 are
    // counted.
    EXPECT_EQ(agent->pipelineType.peek(), QStringLiteral("contact"));
    EXPECT_EQ(agent->pipelineStatus.peek(), QStringLiteral("all"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("vendaroPipelineCount"))->text(), QStringLiteral("150 contacts"));
    chip(QStringLiteral("Failed"));
    EXPECT_EQ(agent->pipelineStatus.peek(), QStringLiteral("failed"));
    const int failed = agent->totalPipelineCount();
    // The loop below would pass on an empty list, so there has to be at least one failed contact.
    EXPECT_GT(failed, 0);
    for (const VendaroV2People& p : agent->pipelineContacts())
        EXPECT_EQ(agent->contactBucket(p), QStringLiteral("failed"));
    // Load more to the end of the contacts.
    chip(QStringLiteral("All"));
    clickSegment("vendaroPipelineType", 2);
    EXPECT_EQ(find<QLabel>(QStringLiteral("vendaroPipelineCount"))->text(), QStringLiteral("60 companies"));
    chip(QStringLiteral("Failed"));
    for (const VendaroV2Company& co : agent->pipelineCompanies())
        EXPECT_EQ(VendaroV2Controller::companyBucket(co), QStringLiteral("failed"));
    // A status stored with blanks around it and a capital must still land in the failed bucket.
    EXPECT_GT(agent->totalPipelineCount(), 0) << "\" Failed \" companies";
    // The date sheet: "7 Days" and Apply; the chip shows, its removal clears it.
    auto* bar = find<QWidget>(QStringLiteral("vendaroPipelineSearch"));
    ASSERT_TRUE(bar);
    // The filter button is the last tool button in the search bar.
    click(bar->findChildren<QToolButton*>().last());
    ASSERT_TRUE(shownOverlay("vendaroPipelineFilterSheet"));
    chip(QStringLiteral("7 Days"));
    click(find(QStringLiteral("vendaroApplyFilters")));
    ASSERT_TRUE(spinUntil([this] { return agent->dateFilter.peek() == VendaroDateFilter::days7; }));
    QWidget* active = nullptr;
    // The page builds the chip for the active filter after the filter has changed, so the wait
    // looks it up again each time until it is there.
    ASSERT_TRUE(spinUntil([&] { return (active = find(QStringLiteral("vendaroActiveFilter:7 Days"))) != nullptr; }));
    click(active->findChild<QWidget*>(QStringLiteral("vendaroRemoveFilter")));
    // Removing the chip leads back to the whole time span, not to the filter that was set before.
    EXPECT_EQ(agent->dateFilter.peek(), VendaroDateFilter::allTime);
}

TEST_F(VendaroScreensTest, activityLevelAndTheRunSheet)
{
    clickTab(8);
    // The controller is asked for once the activity tab is open, and its runs may still be loading
    // then, hence the wait for all six.
    auto* activity = core::find<VendaroV2ActivityController>();
    ASSERT_TRUE(activity);
    ASSERT_TRUE(spinUntil([activity] { return !activity->isLoading.peek() && activity->runs.size() == 6; }));
    flushEvents();
    shoot(QStringLiteral("outreach_activity"));
    // Level "Error" through the filter sheet: only runs with errors stay.
    auto* bar = find<QWidget>(QStringLiteral("vendaroActivitySearch"));
    ASSERT_TRUE(bar);
    click(bar->findChildren<QToolButton*>().last());
    ASSERT_TRUE(shownOverlay("vendaroActivityFilterSheet"));
    auto* error = find<vendaro_ui::FilterChip>(QStringLiteral("vendaroLevel:error"));
    ASSERT_TRUE(error);
    // Only the start of the label is compared, since what follows the word depends on the data.
    EXPECT_TRUE(error->label().startsWith(QStringLiteral("Error ")));
    click(error);
    click(find(QStringLiteral("vendaroApplyLevel")));
    // The filter takes effect with Apply, not with the choice of the chip.
    ASSERT_TRUE(spinUntil([activity] { return activity->levelFilter.peek() == u"error"; }));
    for (const ActivityRun& r : activity->filteredRuns())
        EXPECT_GT(r.errors, 0);
    // A run's sheet: one group per event of its lines.
    const ActivityRun run = activity->filteredRuns().first();
    // Reset just before the click, so the count covers the requests made for the sheet and not
    // those of the tab's first load.
    server().resetCounts();
    click(find(QStringLiteral("vendaroRunCard:") + run.runId));
    QWidget* sheet = shownOverlay("vendaroRunDetailSheet");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(
        spinUntil([sheet] { return sheet->findChild<QWidget*>(QStringLiteral("vendaroEventGroup:send")) != nullptr; }));
    // The sheet sends one request per event type but leaves out two of them: a run with five event
    // types makes three. One of those without a group is sweep_start, as the next line checks.
    EXPECT_EQ(server().callCount("/outreach/logs/"), int(run.byEvent.size()) - 2);
    EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("vendaroEventGroup:sweep_start")));
    // The timeline view.
    QTest::keyClick(overlay, Qt::Key_Escape);
    flushEvents();
    clickSegment("vendaroActivityView", 1);
    EXPECT_EQ(activity->viewMode.peek(), QStringLiteral("Timeline"));
}

// Runs, timeline steps and run lines the activity's answers held but could
// not be read are told over the readable ones ("2 records could not be
// read"), as the agent's other lists tell theirs.
TEST_F(VendaroScreensTest, theActivityTellsItsUnreadableRunsStepsAndLines)
{
    clickTab(8);
    auto* activity = core::find<VendaroV2ActivityController>();
    ASSERT_TRUE(activity);
    ASSERT_TRUE(spinUntil([activity] { return !activity->isLoading.peek() && activity->runs.size() == 6; }));
    // A prepared reply goes to the next request on its path, so earlier ones have to be answered
    // first or they would use it up.
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    // Nothing is unreadable in the seed data, so a notice seen later comes from the spoiled rows.
    EXPECT_FALSE(find(QStringLiteral("vendaroUnreadable")));
    // Two runs and three steps are spoiled, different numbers on purpose of the check: the notice
    // must follow the view shown and not give one total for both.
    server().rewriteNext(
        "/outreach/logs/runs/", [](const std::string& body) { return testing_support::spoilRows(body, 2); });
    server().rewriteNext(
        "/outreach/activity/", [](const std::string& body) { return testing_support::spoilRows(body, 3); });
    // Starts the load without waiting for it. The second argument ties the callback to the
    // controller's lifetime.
    QCoro::connect(activity->fetchAll(), activity, [] {});
    QLabel* notice = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        notice = find<QLabel>(QStringLiteral("vendaroUnreadable"));
        return notice && !activity->isLoading.peek();
    }));
    EXPECT_EQ(notice->text(), QStringLiteral("2 records could not be read"));
    EXPECT_EQ(activity->unreadableRuns.peek(), 2);
    // Six runs less the two unreadable ones; the readable rest stays in the list.
    EXPECT_EQ(activity->runs.size(), 4);
    ASSERT_FALSE(activity->filteredRuns().isEmpty());
    EXPECT_TRUE(find(QStringLiteral("vendaroRunCard:") + activity->filteredRuns().first().runId));
    shoot(QStringLiteral("vendaro_activity_unreadable_runs"));

    clickSegment("vendaroActivityView", 1);
    // The notice is looked up again and its text is part of the wait, since right after the switch
    // the label of the runs may still be there.
    ASSERT_TRUE(spinUntil([&] {
        notice = find<QLabel>(QStringLiteral("vendaroUnreadable"));
        return notice && notice->text() == QStringLiteral("3 records could not be read");
    }));
    EXPECT_EQ(activity->unreadableTimeline.peek(), 3);
    shoot(QStringLiteral("vendaro_activity_unreadable_timeline"));

    // A run's sheet tells the lines of its events it could not read.
    clickSegment("vendaroActivityView", 0);
    const ActivityRun run = activity->filteredRuns().first();
    // Works out the expected total from the run's real lines. Up to two lines are spoiled in each
    // event, and an event with a single line can lose only that one: events of 1 and 5 lines give
    // 1 + 2 = 3.
    qint64 spoiled = 0;
    for (const auto& [event, lines] : testing_support::await(activity->fetchRunLogs(run)).events)
        spoiled += std::min<qint64>(2, lines.size());
    ASSERT_GT(spoiled, 0);
    // This reply is prepared for as many requests as the run has event types, which is enough for
    // the sheet. It is set after the lines were fetched above, so that fetch still read them
    // unspoiled.
    server().rewriteNext(
        "/outreach/logs/", [](const std::string& body) { return testing_support::spoilRows(body, 2); },
        int(run.byEvent.size()));
    QWidget* card = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (card = find(QStringLiteral("vendaroRunCard:") + run.runId)) != nullptr; }));
    click(card);
    QWidget* sheet = shownOverlay("vendaroRunDetailSheet");
    ASSERT_TRUE(sheet);
    QLabel* lines = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        lines = sheet->findChild<QLabel*>(QStringLiteral("vendaroRunLogsUnreadable"));
        return lines && lines->isVisible();
    }));
    // The sheet gives one total over its events, worded by the same function as the lists use.
    EXPECT_EQ(lines->text(), core::ListStateBase::unreadableText(spoiled));
    shoot(QStringLiteral("vendaro_activity_unreadable_lines"));
    QTest::keyClick(overlay, Qt::Key_Escape);
    // Drops prepared replies the sheet did not use, so they do not reach later requests.
    server().resetControls();
}

TEST_F(VendaroScreensTest, closingTheRouteMidLoadIsSafe)
{
    // Both answers are held back for half a second, so they arrive after the route and its
    // controllers have gone.
    server().delayNext("/outreach/emails/", 500);
    server().delayNext("/outreach/logs/runs/", 500);
    // A QPointer becomes null when its object is deleted, so the end of the controller can be
    // awaited without touching freed memory. After that, the fixture's agent pointer must not be
    // used.
    QPointer<VendaroV2Controller> c = agent;
    QCoro::connect(agent->fetchAll(), agent, [](bool) {});
    clickTab(8);
    core::Navigator::instance().back();
    flushEvents();
    EXPECT_TRUE(spinUntil([&] { return c.isNull(); }));
    // The wait goes on past the deletion: the late answers must find no controller and do no harm.
    EXPECT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(core::isRegistered<VendaroV2Controller>());
    // The activity controller, registered by way of the tab opened just before, has to go with the
    // route as well.
    EXPECT_FALSE(core::isRegistered<VendaroV2ActivityController>());
}

// The home's tabs are built one a step after its first paint, by which time
// the agent is open over it: what they register is the home's, and stays
// when the agent closes (the deals tab then loads ahead with its lists).
TEST_F(VendaroScreensTest, homeTabsBuiltUnderTheAgentKeepTheirControllersWhenItCloses)
{
    // Searched with findChild and not with the helper, because the home lies under the agent and
    // the helper passes over widgets that are not visible.
    ASSERT_TRUE(spinUntil([this] { return window->findChild<DealsScreenDesktop*>() != nullptr; }));
    ASSERT_TRUE(core::isRegistered<MyDealsController>());
    core::Navigator::instance().back();
    flushEvents();
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    // Only what the agent registered goes with its route. The deals controllers were registered
    // while the agent was in front and must still count as the home's.
    EXPECT_FALSE(core::isRegistered<VendaroV2Controller>());
    EXPECT_TRUE(core::isRegistered<MyDealsController>());
    EXPECT_TRUE(core::isRegistered<DealListController>());
}

TEST_F(VendaroScreensTest, aCsvImportFromAddLeadsListsTheNewPeople)
{
    // Stands in for the system's file dialog and hands back a file from memory. The previous
    // picker is kept and put back at the end, because it is shared beyond this test.
    const auto previous = CsvFileMixin::setFilePicker([]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> {
        co_return CsvFileMixin::PickedFile { QStringLiteral("fair.csv"),
            QByteArray(
                "name,email\nOla Nordmann,ola.nordmann@fjordfisk.example\nKari Berg,kari.berg@fjordfisk.example\n") };
    });
    clickTab(3);
    QWidget* card = find(QStringLiteral("addLeadsCard:Import CSV"));
    ASSERT_TRUE(card);
    click(card);
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/import-csv"; }));
    flushEvents();
    click(find(QStringLiteral("uploadBox")));
    auto* csv = core::find<VendaroV2CsvImportController>();
    ASSERT_TRUE(csv);
    // The heading row counts as a row here: one heading and two people make three.
    ASSERT_TRUE(spinUntil([csv] { return csv->rows.peek().size() == 3; }));
    flushEvents();
    // The same button carries each step of the import: from the file to the mapping, from there to
    // step 2, and at last to the import itself.
    click(find(QStringLiteral("importPrimary")));
    ASSERT_TRUE(spinUntil([csv] { return csv->currentStep.peek() == 1; }));
    flushEvents();
    // Column 0 is the name, column 1 the e-mail: chosen in each card's menu.
    ASSERT_EQ(window->findChildren<AttributeDropdown*>().size(), 2);
    const QStringList wanted { QStringLiteral("Name"), QStringLiteral("Email") };
    for (int i = 0; i < 2; ++i) {
        // A choice rebuilds the cards: the dropdown is looked up anew each time.
        const QList<AttributeDropdown*> dropdowns = window->findChildren<AttributeDropdown*>();
        ASSERT_EQ(dropdowns.size(), 2);
        click(dropdowns[i]->button());
        QWidget* row = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            // The rows of the menu share one object name, so the right one is told by its label,
            // and only a visible row is taken.
            for (QWidget* r : overlay->findChildren<QWidget*>(QStringLiteral("sheetRow"))) {
                auto* text = r->findChild<QLabel*>(QStringLiteral("sheetRowLabel"));
                if (r->isVisible() && text && text->text() == wanted[i])
                    row = r;
            }
            return row != nullptr;
        }));
        testing_support::waitUntilStill(overlay);
        click(row);
        // Waits until the menu is gone, or the next round could find a row of the old one.
        ASSERT_TRUE(spinUntil([&] { return !overlay->findChild<QWidget*>(QStringLiteral("singleSelectSheet")); }));
        flushEvents();
    }
    EXPECT_TRUE(csv->isNameMapped());
    click(find(QStringLiteral("importPrimary")));
    ASSERT_TRUE(spinUntil([csv] { return csv->currentStep.peek() == 2; }));
    flushEvents();
    click(find(QStringLiteral("importPrimary")));
    // The agent reloads and lists the two new people.
    ASSERT_TRUE(spinUntil([this] { return agent->peoples.size() == 152; }));
    // Both new addresses share this domain, and the search must find these two alone.
    agent->onLeadsSearchChanged(QStringLiteral("fjordfisk"));
    EXPECT_EQ(agent->totalLeadsCount(), 2);
    CsvFileMixin::setFilePicker(previous);
}

// One broken row of each kind between two good ones, by line: an unclosed
// quote (3), an empty row (4), a bad e-mail (5), extra columns (6).
constexpr char kBrokenRowsCsv[] = "name,email,company\n"
                                  "Ola Nordmann,ola.nordmann@fjordfisk.example,Fjordfisk\n"
                                  "\"Kari Berg,kari.berg@fjordfisk.example,Fjordfisk\n"
                                  "\n"
                                  "Per Hansen,not-an-address,Fjordfisk\n"
                                  "Liv Dahl,liv.dahl@fjordfisk.example,Fjordfisk,Oslo,extra\n"
                                  "Nils Lie,nils.lie@fjordfisk.example,Fjordfisk\n";

TEST_F(VendaroScreensTest, aCsvWithBrokenRowsReportsThemByLineAndTheGoodRowsGoOnToMapping)
{
    // Counts the openings of the picker and also decides which file it hands over. The lambda
    // holds a reference to it, so the picker is replaced before the test ends.
    int picks = 0;
    const auto previous
        = CsvFileMixin::setFilePicker([&picks]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> {
              ++picks;
              if (picks == 2) // the second pick: a file that is not even a spreadsheet
                  co_return CsvFileMixin::PickedFile { QStringLiteral("notes.txt"), QByteArray("x") };
              co_return CsvFileMixin::PickedFile { QStringLiteral("fair.csv"), QByteArray(kBrokenRowsCsv) };
          });
    clickTab(3);
    QWidget* card = find(QStringLiteral("addLeadsCard:Import CSV"));
    ASSERT_TRUE(card);
    click(card);
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/import-csv"; }));
    flushEvents();
    click(find(QStringLiteral("uploadBox")));
    auto* csv = core::find<VendaroV2CsvImportController>();
    ASSERT_TRUE(csv);
    ASSERT_TRUE(spinUntil([csv] { return csv->rows.peek().size() == 3; }));
    EXPECT_EQ(csv->rows.peek().at(1).first(), QStringLiteral("Ola Nordmann"));
    EXPECT_EQ(csv->rows.peek().at(2).first(), QStringLiteral("Nils Lie"));
    const QList<spreadsheet::RowProblem> expected { { 3, QStringLiteral("a quoted field is never closed") },
        { 4, QStringLiteral("the row is empty"), true },
        { 5, QStringLiteral("\"not-an-address\" is not an e-mail address") },
        { 6, QStringLiteral("it has 5 fields, the header has 3") } };
    EXPECT_EQ(csv->rowProblems.peek(), expected);
    flushEvents();
    auto* banner = find<NotificationBanner>(QStringLiteral("rowProblemsBanner"));
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->messageView()->text().startsWith(QStringLiteral("4 rows were left out:\nLine 3: a quoted")))
        << banner->messageView()->text().toStdString();
    testing_support::saveScreenshot(window.get(), QStringLiteral("vendaro_csv_broken_rows"));

    // The box opens the picker again after each pick, a refused one too.
    click(find(QStringLiteral("uploadBox")));
    // The counter rises as soon as the picker is called, so the flush after this wait gives the
    // refused file time to be dealt with before the rows are checked.
    ASSERT_TRUE(spinUntil([&] { return picks == 2; }));
    flushEvents();
    EXPECT_EQ(csv->rows.peek().size(), 3) << "a refused file keeps what was read";
    click(find(QStringLiteral("uploadBox")));
    ASSERT_TRUE(spinUntil([&] { return picks == 3; }));
    // The third pick hands over the first file again. Going on is only possible once it has been
    // read, so the wait covers the parsing and not just the picker.
    ASSERT_TRUE(spinUntil([csv] { return !csv->isParsing.peek(); }));
    flushEvents();

    click(find(QStringLiteral("importPrimary")));
    ASSERT_TRUE(spinUntil([csv] { return csv->currentStep.peek() == 1; }));
    flushEvents();
    // One dropdown for each column of the heading: name, email and company.
    EXPECT_EQ(window->findChildren<AttributeDropdown*>().size(), 3);
    CsvFileMixin::setFilePicker(previous);
}

TEST_F(VendaroScreensTest, everyTabIsInViewAndAnswersAClickAtTheSmallestWindow)
{
    // Scaled as the main window scales its screens.
    ScreenUtil::update(QSize(1200, 700));
    window->resize(1200, 700);
    flushEvents();
    auto* bar = find<AppTabBarCommonWidget>(QStringLiteral("vendaroTabBar"));
    ASSERT_TRUE(bar);
    QScrollArea* area = bar->scrollArea();
    // The tab rectangles are given in the bar's coordinates, so the visible part of the scroll
    // area is mapped into the same ones before they are compared.
    const QRect visible(area->mapTo(bar, QPoint(0, 0)), area->viewport()->size());
    testing_support::saveScreenshot(window.get(), QStringLiteral("vendaro_tabs_1200x700"));
    // Indexed by tab. Position 3 is Add Leads, which has no page name to look for.
    const char* pages[]
        = { "vendaroDashboardTab", "vendaroPipelineTab", "vendaroLeadsTab", nullptr, "vendaroSendersTab",
              "vendaroTemplatesTab", "vendaroSettingsTab", "vendaroSpamProtectionTab", "vendaroActivityTab" };
    // Starts at the last tab, the one a row too wide would push out first, before another click
    // could have scrolled the bar.
    for (int i = 8; i >= 0; --i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(visible.contains(bar->buttonRect(i))) << "off the row's visible part";
        EXPECT_EQ(area->horizontalScrollBar()->value(), 0) << "nothing to scroll";
        click(bar, bar->buttonRect(i).center());
        flushEvents();
        if (pages[i])
            EXPECT_TRUE(spinUntil([&] { return find(QString::fromLatin1(pages[i])) != nullptr; }));
    }
    // The scale is static and would reach the tests that follow, so the design size is put back.
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

// Every text shown on a card, with the pixel size it is drawn at.
static QList<std::pair<QString, int>> vendaroCardTexts(const QList<QWidget*>& cards)
{
    QList<std::pair<QString, int>> out;
    for (QWidget* card : cards)
        for (QWidget* w : card->findChildren<QWidget*>()) {
            // Hidden texts are not drawn, so their size does not matter.
            if (!w->isVisible())
                continue;
            // QFontInfo gives the size really used; QFont itself answers -1 when the size was set
            // in points. Labels and AppText are asked for separately, and a widget is listed once
            // at most.
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
                out.append({ l->text(), QFontInfo(l->font()).pixelSize() });
            else if (auto* t = qobject_cast<AppText*>(w); t && !t->text().isEmpty())
                out.append({ t->text(), QFontInfo(t->font()).pixelSize() });
        }
    return out;
}

TEST_F(VendaroScreensTest, theLargeCardsLabelsAreReadableAtTheSmallestWindow)
{
    ScreenUtil::update(QSize(1200, 700));
    window->resize(1200, 700);
    flushEvents();
    // The dashboard is left and opened again, so that it is shown after the new scale was set.
    clickTab(1);
    clickTab(0);
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("vendaroKpi0")) != nullptr; }));
    QList<QWidget*> kpis;
    for (int i = 0; i < 4; ++i)
        kpis << find(QStringLiteral("vendaroKpi%1").arg(i));
    // A card that was not found is a null entry, which vendaroCardTexts would dereference.
    ASSERT_FALSE(kpis.contains(nullptr));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("vendaro_dashboard_1200x700"));
    const auto kpiTexts = vendaroCardTexts(kpis);
    // Four cards with three texts each make twelve. Without this floor, the size check below could
    // pass on an empty list.
    EXPECT_GE(kpiTexts.size(), 12) << "caption, figure and line of each card";
    for (const auto& [text, px] : kpiTexts)
        EXPECT_GE(px, 11) << text.toStdString();

    clickTab(4);
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("vendaroSendersTab")) != nullptr; }));
    // The page is there before its senders are, so their cards are awaited on their own.
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QStringLiteral("senderCard:")))
                return true;
        return false;
    }));
    testing_support::waitUntilStill(window.get());
    QList<QWidget*> senders;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->objectName().startsWith(QStringLiteral("senderCard:")))
            senders << w;
    testing_support::saveScreenshot(window.get(), QStringLiteral("vendaro_senders_1200x700"));
    const auto senderTexts = vendaroCardTexts(senders);
    EXPECT_FALSE(senderTexts.isEmpty());
    for (const auto& [text, px] : senderTexts)
        EXPECT_GE(px, 11) << text.toStdString();
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

// The window's size does not scale the agent's texts: the recipients box
// of Spam Protection writes at its design size at 1200 x 700 as at
// 1920 x 1080 (its column is as wide at both).
TEST_F(VendaroScreensTest, theRecipientsBoxWritesAtOneSizeAtEveryWindow)
{
    QList<int> sizes;
    // The smaller window comes first, so sizes holds the font at 1200 x 700 and then the one at
    // 1920 x 1080.
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        ScreenUtil::update(size);
        window->resize(size);
        flushEvents();
        clickTab(7);
        ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("vendaroSpamProtectionTab")) != nullptr; }));
        auto* recipients = find<AppTextField>(QStringLiteral("warmupRecipients"));
        ASSERT_TRUE(recipients);
        sizes << QFontInfo(recipients->editor()->font()).pixelSize();
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("vendaro_spam_protection_%1x%2").arg(size.width()).arg(size.height()));
        // Leaves the tab so that the next round opens it anew at the other size.
        clickTab(0);
    }
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
    // value gives 0 for a missing entry, so an incomplete list fails here and is not read past its
    // end.
    EXPECT_EQ(sizes.value(0), 16) << "the design size";
    EXPECT_EQ(sizes.value(0), sizes.value(1));
}

TEST_F(VendaroScreensTest, everyTabOfTheAgentOpensItsOwnPage)
{
    // Add Leads is the shared tab, found by what it shows.
    const char* pages[]
        = { "vendaroDashboardTab", "vendaroPipelineTab", "vendaroLeadsTab", nullptr, "vendaroSendersTab",
              "vendaroTemplatesTab", "vendaroSettingsTab", "vendaroSpamProtectionTab", "vendaroActivityTab" };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        clickTab(i);
        if (!pages[i])
            continue;
        EXPECT_TRUE(spinUntil([&] { return find(QString::fromLatin1(pages[i])) != nullptr; }));
        // The other pages must not be visible at the same time; one that is built but hidden
        // passes, because the helper only sees visible widgets.
        for (int j = 0; j < 9; ++j) {
            if (j != i && pages[j]) {
                EXPECT_EQ(find(QString::fromLatin1(pages[j])), nullptr) << pages[j];
            }
        }
    }
    EXPECT_TRUE(waitForAnswers());
    clickTab(4);
    // The sender's card shows that the page has also received its data, not only opened.
    EXPECT_TRUE(spinUntil([this] { return find(QStringLiteral("senderCard:1")) != nullptr; }));
}

// People and companies the answers hold but cannot be read are told over
// the leads ("3 records could not be read"), never dropped unsaid; lists of
// the wrong shape are a failure with Retry, and Retry loads them again.
TEST_F(VendaroScreensTest, unreadableLeadsAreCountedAndAWrongShapeIsAFailureWithRetry)
{
    clickTab(2);
    server().rewriteNext(
        "/outreach/discovered-peoples/", [](const std::string& body) { return testing_support::spoilRows(body, 3); });
    agent->loadAllData();
    QLabel* notice = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (notice = find<QLabel>(QStringLiteral("vendaroUnreadable"))) != nullptr; }));
    EXPECT_EQ(notice->text(), QStringLiteral("3 records could not be read"));
    EXPECT_EQ(agent->unreadablePeoples.peek(), 3);
    // 150 people less the three spoiled ones.
    EXPECT_EQ(agent->peoples.size(), 147);
    shoot(QStringLiteral("vendaro_leads_unreadable"));

    server().rewriteNext(
        "/outreach/discovered-peoples/", [](const std::string& body) { return testing_support::listAsObject(body); });
    agent->loadAllData();
    QWidget* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = find(QStringLiteral("compactListRetry"))) != nullptr; }));
    auto* reason = find<QLabel>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(reason);
    EXPECT_EQ(
        reason->text(), QStringLiteral("Error loading the outreach lists: The server's answer could not be read."));
    shoot(QStringLiteral("vendaro_leads_wrong_shape"));
    // The altered reply was meant for one request, so the retry gets the real list.
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return agent->loadError.peek().isEmpty() && !agent->isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("compactListRetry")));
    // A clean load must also take away the count left from the earlier one.
    EXPECT_FALSE(find(QStringLiteral("vendaroUnreadable")));
    EXPECT_EQ(agent->peoples.size(), 150);
}

// The dashboard's figures are counted from the records: when none could be
// read, it says how many the answers held in place of figures of zeros; a
// list of the wrong shape is a failure with Retry over it, and Retry brings
// the figures back.
TEST_F(VendaroScreensTest, theDashboardTellsUnreadableRecordsAndAFailedLoadNeverZeros)
{
    clickTab(0);
    // The number is far above the length of these lists, so no row stays readable.
    const auto spoilAll = [](const std::string& body) { return testing_support::spoilRows(body, 100000); };
    server().rewriteNext("/outreach/discovered-peoples/", spoilAll);
    server().rewriteNext("/outreach/discovered-companies/", spoilAll);
    server().rewriteNext("/outreach/emails/", spoilAll);
    agent->loadAllData();
    QLabel* notice = nullptr;
    // The end of loading is part of the wait, because the notice may appear before the three lists
    // are all counted.
    ASSERT_TRUE(spinUntil([&] {
        notice = find<QLabel>(QStringLiteral("vendaroUnreadable"));
        return notice && notice->isVisible() && !agent->isLoading.peek();
    }));
    const qint64 unreadable
        = agent->unreadableEmails.peek() + agent->unreadablePeoples.peek() + agent->unreadableCompanies.peek();
    EXPECT_GT(unreadable, 0);
    EXPECT_TRUE(agent->emails.isEmpty() && agent->peoples.isEmpty() && agent->companies.isEmpty());
    // The dashboard tells one sum over mails, people and companies.
    EXPECT_EQ(notice->text(), QStringLiteral("%1 records could not be read").arg(unreadable));
    // find() sees shown widgets only: the figures are hidden.
    ASSERT_TRUE(window->findChild<QWidget*>(QStringLiteral("vendaroStatsGrid")));
    EXPECT_FALSE(find(QStringLiteral("vendaroStatsGrid")));
    EXPECT_FALSE(find(QStringLiteral("vendaroFunnel")));
    shoot(QStringLiteral("vendaro_dashboard_unreadable"));

    server().rewriteNext(
        "/outreach/discovered-peoples/", [](const std::string& body) { return testing_support::listAsObject(body); });
    agent->loadAllData();
    QWidget* retry = nullptr;
    // Looked up inside the dashboard's own message area, since the leads page uses the same object
    // names for its failure.
    ASSERT_TRUE(spinUntil([&] {
        QWidget* told = find(QStringLiteral("vendaroDashboardTold"));
        retry = told ? told->findChild<QWidget*>(QStringLiteral("compactListRetry")) : nullptr;
        return retry && retry->isVisible();
    }));
    auto* reason
        = find(QStringLiteral("vendaroDashboardTold"))->findChild<QLabel*>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(reason);
    EXPECT_EQ(
        reason->text(), QStringLiteral("Error loading the outreach lists: The server's answer could not be read."));
    shoot(QStringLiteral("vendaro_dashboard_wrong_shape"));
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return agent->loadError.peek().isEmpty() && !agent->isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    // The figures return only after the retry has loaded, and are awaited because the page is
    // rebuilt after the data.
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("vendaroStatsGrid")) != nullptr; }));
    EXPECT_TRUE(find(QStringLiteral("vendaroFunnel")));
    EXPECT_FALSE(find(QStringLiteral("vendaroDashboardTold")));
    EXPECT_EQ(agent->emails.size(), 300);
}

// A load the server answered with a refusal, a 401 that stands after the
// session's renewal or an empty 204 is a failure with Retry over the figures,
// never figures counted from lists read as empty; Retry brings them back.
TEST_F(VendaroScreensTest, theDashboardTellsALoadAnsweredWithAStatusAndRetriesIt)
{
    clickTab(0);
    // The last number says how often the path fails in a row. The 401 has to fail twice: the first
    // makes the session renew, and the repeated request must be refused too before the load counts
    // as failed.
    const struct {
        const char* path;
        int status;
        int count;
    } answers[] = { { "/outreach/emails/", 500, 1 }, { "/outreach/discovered-peoples/", 502, 1 },
        { "/outreach/discovered-companies/", 429, 1 }, { "/outreach/config/", 401, 2 },
        { "/outreach/emails/", 204, 1 } };
    for (const auto& a : answers) {
        SCOPED_TRACE(std::string(a.path) + " " + std::to_string(a.status));
        server().failNext(a.path, a.status, a.count);
        agent->loadAllData();
        QWidget* retry = nullptr;
        // The end of loading is awaited along with the button, so the lists checked below are in
        // their final state.
        ASSERT_TRUE(spinUntil([&] {
            QWidget* told = find(QStringLiteral("vendaroDashboardTold"));
            retry = told ? told->findChild<QWidget*>(QStringLiteral("compactListRetry")) : nullptr;
            return retry && retry->isVisible() && !agent->isLoading.peek();
        }));
        auto* reason
            = find(QStringLiteral("vendaroDashboardTold"))->findChild<QLabel*>(QStringLiteral("compactListErrorText"));
        ASSERT_TRUE(reason);
        EXPECT_TRUE(reason->text().startsWith(QStringLiteral("Error loading the outreach lists: ")))
            << reason->text().toStdString();
        // A failed load replaces nothing, not even the lists whose own answers were good.
        EXPECT_EQ(agent->emails.size(), 300) << "the lists stay as they were";
        EXPECT_EQ(agent->companies.size(), 60);
        if (a.status == 204)
            shoot(QStringLiteral("vendaro_dashboard_status_204"));
        click(retry);
        ASSERT_TRUE(spinUntil([&] { return agent->loadError.peek().isEmpty() && !agent->isLoading.peek(); }));
        ASSERT_TRUE(waitForAnswers());
        flushEvents();
        // Each round has to end without a failure, or the message of one status could be taken for
        // that of the next.
        EXPECT_FALSE(find(QStringLiteral("vendaroDashboardTold")));
        EXPECT_TRUE(find(QStringLiteral("vendaroStatsGrid")));
    }
}
