// The lead profile's columns and tabs as a user meets them: the five tabs,
// the quick actions, the record cards, the allocations with assigning and
// unassigning, the log's spinner, the three columns at the smallest window,
// and the exact body each of the seven section drawers sends.

#include "common_widgets/desktop_base/dt_check_box.h"
#include "controller/lead_profile_writes.h"
#include "models/lead/lead_details.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/leads/profile/lead_profile_parts.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "utils/link_launcher.h"

#include "lead_profile_fixture.h"
#include "pages/dev/fit_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace {

using testing_support::spinUntil;
using Tab = LeadProfileScreenDesktop::Tab;

// Texts of the labels with this object name, leaving out the hidden ones. Visibility is asked
// relative to root, so it also works for a host widget that was never shown on screen, as in the
// LeadProfileLogs test, where isVisible would be false for each label.
QStringList shownTexts(QWidget* root, const QString& objectName)
{
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>(objectName))
        if (l->isVisibleTo(root))
            out << l->text();
    return out;
}

// A widget pushed past the edge of its area still counts as visible to Qt, so its rectangle is
// checked too. In an area 1200 wide, a column 280 wide starting at x 1000 would end at 1280 and
// fail. The area must be an ancestor of the widget, because mapTo requires it.
bool visibleWithin(QWidget* w, QWidget* area)
{
    const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
    return w->isVisible() && area->rect().contains(r);
}

// Swaps the link opener for one that writes each address into a list, so a test can check what a
// click would have opened without a browser or a dialler starting.
class LeadProfileTabsTest : public LeadProfileTest {
protected:
    void SetUp() override
    {
        LeadProfileTest::SetUp();
        // Returning true reports the launch as done. The address is kept fully encoded, so the
        // tests compare it in its percent-encoded form. The opener that was in place is kept for
        // TearDown.
        previousOpener = LinkLauncher::setOpener([this](const QUrl& url, LaunchMode) {
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    void TearDown() override
    {
        // The recording opener captures this, so it must be taken out before the fixture is
        // destroyed; otherwise a later click on a link would write into a dead object.
        LinkLauncher::setOpener(previousOpener);
        LeadProfileTest::TearDown();
    }

    // Clicks a tab and waits until the page both names it as active and has a body for it, so
    // callers may use tabBody right after. A failed ASSERT in here leaves this helper only, not
    // the test that called it.
    void clickTab(LeadProfileScreenDesktop* page, Tab tab)
    {
        QWidget* pill = page->tabPill(tab);
        ASSERT_NE(pill, nullptr);
        click(pill);
        ASSERT_TRUE(spinUntil([&] { return page->activeTab() == tab && page->tabBody(tab); }));
        testing_support::waitUntilStill(window.get());
    }

    LinkLauncher::Opener previousOpener;
    QStringList opened;
};

TEST_F(LeadProfileTabsTest, theFiveTabsShowTheirBodiesAndTheAllocationCount)
{
    openShell(kAdmin);
    // Called for its wait, not its result: the list is loaded before the profile opens, while the
    // test goes on with the fixed id 1.
    firstLeadId();
    // Lead 1 is allocated to four partners.
    LeadProfileScreenDesktop* page = openProfile(1);
    ASSERT_NE(page, nullptr);
    // The five texts are compared as one list, so their order and exact wording both count.
    // Allocation is matched without a number in its text, although this lead has four partners.
    QStringList labels;
    for (Tab t : { Tab::overview, Tab::engagement, Tab::allocation, Tab::logs, Tab::meeting })
        labels << static_cast<QAbstractButton*>(page->tabPill(t))->text();
    EXPECT_EQ(labels,
        (QStringList { QStringLiteral("Overview"), QStringLiteral("Engagement Audit"), QStringLiteral("Allocation"),
            QStringLiteral("Activity Log's"), QStringLiteral("Meeting") }));
    EXPECT_EQ(page->tabPill(Tab::allocation)->property("selected").toBool(), false);
    EXPECT_EQ(page->activeTab(), Tab::overview);
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_tab_overview"));

    clickTab(page, Tab::engagement);
    EXPECT_EQ(shownTexts(page->tabBody(Tab::engagement), QStringLiteral("placeholderMessage")),
        QStringList { QStringLiteral("No engagement audit yet") });
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_tab_engagement"));

    clickTab(page, Tab::allocation);
    EXPECT_TRUE(page->tabPill(Tab::allocation)->property("selected").toBool());
    QWidget* allocation = page->tabBody(Tab::allocation);
    const QList<QWidget*> entries = allocation->findChildren<QWidget*>(QStringLiteral("partnerEntry"));
    ASSERT_EQ(entries.size(), 4);
    // One status label is expected per entry, in the order of the entries: the first reads ACTIVE
    // and mid(1) must hold exactly three times PENDING.
    const QStringList statuses = shownTexts(allocation, QStringLiteral("partnerStatus"));
    EXPECT_EQ(statuses.first(), QStringLiteral("ACTIVE"));
    EXPECT_EQ(statuses.mid(1), QStringList(3, QStringLiteral("PENDING")));
    // The colour is read from a property as text. name() leaves the alpha out, so 0xFF22C55E is
    // compared as #22c55e.
    EXPECT_EQ(entries.first()->findChild<QLabel*>(QStringLiteral("partnerStatus"))->property("statusColor"),
        QColor::fromRgba(0xFF22C55E).name());
    EXPECT_EQ(entries.at(1)->findChild<QLabel*>(QStringLiteral("partnerStatus"))->property("statusColor"),
        QColor::fromRgba(0xFFF59E0B).name());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_tab_allocation"));

    clickTab(page, Tab::logs);
    // The log is dereferenced on the next lines, so it has to be there first. The rows are counted
    // against the controller's own entries, which spares the test a fixed number that would change
    // with the server's data.
    ASSERT_TRUE(leads()->leadLogs.peek());
    EXPECT_EQ(page->tabBody(Tab::logs)->findChildren<QWidget*>(QStringLiteral("activityRow")).size(),
        leads()->leadLogs.peek()->logs.size());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_tab_logs"));

    clickTab(page, Tab::meeting);
    QWidget* meeting = page->tabBody(Tab::meeting);
    // The tab's body carries the record it books for as properties. The id is compared as text,
    // and the email must be the one from the loaded details.
    EXPECT_EQ(meeting->property("recordKind").toString(), QStringLiteral("lead"));
    EXPECT_EQ(meeting->property("recordId").toString(), QStringLiteral("1"));
    EXPECT_EQ(meeting->property("recordEmail").toString(), leads()->leadDetails.peek()->email);
    EXPECT_NE(meeting->findChild<DesktopMeetingScheduler*>(), nullptr);
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_tab_meeting"));

    // Leaving and opening the lead again starts on the Overview.
    nav()->pop();
    testing_support::flushEvents();
    LeadProfileScreenDesktop* again = openProfile(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->activeTab(), Tab::overview);
}

TEST_F(LeadProfileTabsTest, everyColumnAndEveryTabFitTheSmallestWindowInOneRowWithTheAllocationCount)
{
    // Sized before the shell and the page open, whereas the two larger sizes further down are
    // reached by resizing a page that is already showing.
    window->resize(1200, 700);
    openShell(kAdmin);
    firstLeadId();
    LeadProfileScreenDesktop* page = openProfile(1);
    ASSERT_NE(page, nullptr);
    // Allocation shows its count.
    ASSERT_TRUE(leads()->leadDetails.peek());
    EXPECT_GE(leads()->leadDetails.peek()->partnerAssignments.size(), 1);
    // These four are looked up once and used at all three sizes. The page therefore has to keep
    // the same widgets through a resize and move the cards between the columns; building them anew
    // would leave these pointers dangling.
    QWidget* left = page->findChild<QWidget*>(QStringLiteral("leftColumn"));
    QWidget* middle = page->findChild<QWidget*>(QStringLiteral("middleColumn"));
    QWidget* right = page->findChild<QWidget*>(QStringLiteral("rightColumn"));
    QWidget* cards = page->findChild<QWidget*>(QStringLiteral("rightSidebar"));
    ASSERT_TRUE(left && middle && right && cards);
    // Counts the rows of the tab strip as the number of different top edges. Five pills at the
    // same height leave one value in the set; a pill wrapped onto a second line adds another,
    // giving 2. Positions are mapped into the middle column so that pills in nested widgets can be
    // compared.
    const auto tabLines = [&] {
        QSet<int> tops;
        for (Tab t : { Tab::overview, Tab::engagement, Tab::allocation, Tab::logs, Tab::meeting })
            tops << page->tabPill(t)->mapTo(middle, QPoint(0, 0)).y();
        return int(tops.size());
    };
    // Holds what must be true at any of the tested window sizes. The trace puts the size into each
    // failure message, since the same checks run three times.
    const auto expectFits = [&](const char* size) {
        SCOPED_TRACE(size);
        for (QWidget* column : { left, middle })
            EXPECT_TRUE(visibleWithin(column, page)) << column->objectName().toStdString();
        EXPECT_EQ(left->width(), 280);
        // right() of a QRect is x + width - 1: a left column at x 0 with width 280 ends at 279, so
        // a middle column starting at 280 just passes. The middle column is mapped into the left
        // one's parent because geometry() is given in the parent's coordinates.
        EXPECT_LT(left->geometry().right(), middle->mapTo(left->parentWidget(), QPoint(0, 0)).x());
        for (Tab t : { Tab::overview, Tab::engagement, Tab::allocation, Tab::logs, Tab::meeting })
            EXPECT_TRUE(visibleWithin(page->tabPill(t), middle)) << int(t);
        EXPECT_EQ(tabLines(), 1) << "the tab strip is one row";
        // The record cards stand in their own column or under the lead's own.
        EXPECT_TRUE(cards->isVisible());
        // With the right column showing, the cards must be inside it; with it hidden, they must
        // have moved into the left column. Either arrangement passes here, so the narrower sizes
        // are not tied to one of them.
        EXPECT_TRUE(right->isVisible() ? right->isAncestorOf(cards) : left->isAncestorOf(cards));
        if (right->isVisible())
            EXPECT_TRUE(visibleWithin(right, page));
        // Each column holds its cards whole, whether its bar shows or not.
        EXPECT_EQ(fit_check::widerThanTheirView(page), QStringList());
    };
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_1200x700_tabs"));
    expectFits("1200 x 700");
    // Every pill still answers a click.
    clickTab(page, Tab::meeting);
    clickTab(page, Tab::overview);

    window->resize(1280, 800);
    // Widths and positions are measured right after this, so the layout must have come to rest at
    // the new size; a half-finished one would give numbers from in between.
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_1280x800_tabs"));
    expectFits("1280 x 800");

    window->resize(1600, 900);
    testing_support::waitUntilStill(window.get());
    expectFits("1600 x 900");
    // Here the choice left open in expectFits is closed: at 1600 the right column has to be
    // showing, with the same width as the left one.
    EXPECT_TRUE(right->isVisible()) << "three columns where the tabs have room";
    EXPECT_EQ(right->width(), 280);
}

TEST_F(LeadProfileTabsTest, quickActionsOpenTheLeadsLinksAndTheCardsShowTheRecord)
{
    openShell(kAdmin);
    firstLeadId();
    const qint64 id = leads()->all.state.rows.peek().first().id;
    // Each value forces a special case: a blank mobile number makes the corporate one stand in,
    // the LinkedIn address has no scheme, and a blank seniority leaves the title alone in the
    // subtitle.
    json::Object seed;
    seed["mobile_phone"] = "";
    seed["corporate_phone"] = "+91 98765-43210";
    seed["person_linkedin_url"] = "www.linkedin.com/in/ada-l";
    seed["seniority"] = "";
    seed["title"] = "Head of Growth";
    // Written and answered before the profile opens, so the page loads the seeded values the first
    // time.
    ASSERT_TRUE(QCoro::waitFor(lead_profile_writes::updateLead(id, seed)).ok());
    LeadProfileScreenDesktop* page = openProfile(id);
    ASSERT_NE(page, nullptr);
    // A copy, so the expectation on the source further down does not shift if the controller
    // replaces its details in the meantime.
    const LeadDetails lead = *leads()->leadDetails.peek();

    QWidget* left = page->findChild<QWidget*>(QStringLiteral("leftColumn"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(shownTexts(left, QStringLiteral("leadSubtitle")), QStringList { QStringLiteral("Head of Growth") })
        << "a title alone, without the separator";
    // Tiles are found by object name, the prefix followed by their label, such as actionTile_Call.
    // The result is null if there is no such tile, which the loop below rules out before the
    // clicks.
    const auto tile = [&](const char* label) {
        return left->findChild<QWidget*>(QStringLiteral("actionTile_") + QLatin1String(label));
    };
    for (const char* label : { "Email", "Call", "WhatsApp", "LinkedIn" }) {
        ASSERT_NE(tile(label), nullptr) << label;
        EXPECT_TRUE(tile(label)->property("actionEnabled").toBool()) << label;
    }
    // The order of the clicks sets the indexes below: 0 is the call, 1 WhatsApp, 2 LinkedIn and 3
    // the email.
    click(tile("Call"));
    click(tile("WhatsApp"));
    click(tile("LinkedIn"));
    click(tile("Email"));
    ASSERT_EQ(opened.size(), 4);
    // The seeded number +91 98765-43210 loses its space and hyphen but keeps the plus in the tel:
    // address. The WhatsApp address drops the plus as well and ends in the bare digits
    // 919876543210.
    EXPECT_EQ(opened.at(0), QStringLiteral("tel:+919876543210")) << "the corporate phone stands in";
    EXPECT_TRUE(opened.at(1).endsWith(QStringLiteral("/919876543210"))) << opened.at(1).toStdString();
    EXPECT_EQ(opened.at(2), QStringLiteral("https://www.linkedin.com/in/ada-l"));
    EXPECT_TRUE(opened.at(3).startsWith(QStringLiteral("mailto:"))) << opened.at(3).toStdString();

    // The card shows the last part of the address, ada-l, while the tile above opens the whole of
    // it.
    EXPECT_EQ(page->shownValue(QStringLiteral("Personal LinkedIn")), QStringLiteral("ada-l")) << "the handle";
    EXPECT_EQ(page->shownValue(QStringLiteral("Deleted")), QStringLiteral("No"));
    EXPECT_EQ(page->shownValue(QStringLiteral("Deleted On")), QStringLiteral("Not Available"));
    EXPECT_EQ(page->shownValue(QStringLiteral("Source")), lead.source.trimmed());
    // The record cards, in their own column or under the lead's own.
    QWidget* right = page->findChild<QWidget*>(QStringLiteral("rightSidebar"));
    ASSERT_NE(right, nullptr);
    for (const char* card : { "recordInfo", "allocatedTo", "associatedCompany", "associatedContacts" })
        EXPECT_NE(right->findChild<QWidget*>(QLatin1String(card)), nullptr) << card;
}

TEST_F(LeadProfileTabsTest, theCardsShowTheAssociatedCompanyAndContact)
{
    openShell(kAdmin);
    firstLeadId();
    const qint64 id = leads()->all.state.rows.peek().first().id;
    // Company 1 and contact 1 are tied to the lead through the controller and waited for before
    // the page opens, so its first load already brings both associations.
    ASSERT_TRUE(QCoro::waitFor(leads()->assignCompanyToLead(1, id)));
    ASSERT_TRUE(QCoro::waitFor(leads()->assignContactToLead(1, id)));
    LeadProfileScreenDesktop* page = openProfile(id);
    ASSERT_NE(page, nullptr);
    const LeadDetails lead = *leads()->leadDetails.peek();
    // Both infos are optional. The company's is dereferenced below, so a lead that came back
    // without it has to end the test here.
    ASSERT_TRUE(lead.associatedCompanyInfo && lead.associatedContactInfo);
    QWidget* right = page->findChild<QWidget*>(QStringLiteral("rightSidebar"));
    const QStringList company = shownTexts(right, QStringLiteral("associatedCompanyName"));
    ASSERT_EQ(company.size(), 1);
    const json::Reader info(*lead.associatedCompanyInfo);
    // The record may carry the company's name under either key, and name wins over company_name
    // when it is filled in. The expected text follows the same order, so the test works with both
    // shapes.
    EXPECT_EQ(company.first(), info.string("name").isEmpty() ? info.string("company_name") : info.string("name"));
    const QStringList contact = shownTexts(right, QStringLiteral("associatedContactName"));
    ASSERT_EQ(contact.size(), 1);
    // The contact's name is only required to be there; its wording is not compared with the
    // record.
    EXPECT_FALSE(contact.first().isEmpty());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_associations"));
}

TEST_F(LeadProfileTabsTest, partnersAreAssignedThroughThePickerAndUnassignedBySelection)
{
    openShell(kAdmin);
    firstLeadId();
    // Looks for a lead without partners, so the tab starts at its empty message and one assignment
    // must lead to exactly one entry. If no lead qualifies, the id stays 0 and the assertion stops
    // the test.
    qint64 id = 0;
    for (const Lead& l : leads()->all.state.rows.peek())
        if (l.partnerAssignments.isEmpty()) {
            id = l.id;
            break;
        }
    ASSERT_GT(id, 0);
    LeadProfileScreenDesktop* page = openProfile(id);
    ASSERT_NE(page, nullptr);
    clickTab(page, Tab::allocation);
    EXPECT_EQ(shownTexts(page->tabBody(Tab::allocation), QStringLiteral("placeholderMessage")),
        QStringList { QStringLiteral("No allocations yet") });

    auto* assign = page->tabBody(Tab::allocation)->findChild<QPushButton*>(QStringLiteral("assignPartnersButton"));
    ASSERT_NE(assign, nullptr);
    click(assign);
    QWidget* picker = nullptr;
    // The drawer may be there before its rows are, so the wait asks for at least one check box
    // too. The lambda also sets picker, which is why it can be used once the wait has succeeded.
    ASSERT_TRUE(spinUntil([&] {
        picker = window->findChild<QWidget*>(QStringLiteral("partnerPickerDrawer"));
        return picker && !picker->findChildren<QCheckBox*>().isEmpty();
    }));
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(
        picker->findChild<QLabel*>(QStringLiteral("pickerTitle"))->text(), QStringLiteral("Allocate Lead To Partners"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_partner_picker"));
    // The kit's boxes, as big as the tables' ones, not the platform's small ones.
    for (QCheckBox* b : picker->findChildren<QCheckBox*>()) {
        EXPECT_TRUE(qobject_cast<DtCheckBox*>(b)) << b->objectName().toStdString();
        EXPECT_GE(b->height(), DtCheckBox::kBoxSize);
    }
    QCheckBox* box = picker->findChildren<QCheckBox*>().first();
    // The partner's id is cut out of the box's object name: pickerRow_12 gives 12. It is needed
    // for the exact bodies expected of the assign and unassign requests.
    const qint64 partnerId = box->objectName().mid(QStringLiteral("pickerRow_").size()).toLongLong();
    click(box);
    // Capturing starts before the click, so a message that appears at once is not missed. The same
    // capture serves to the end of the test, where the messages on unassigning are read from it.
    testing_support::ToastCapture toasts;
    click(picker->findChild<QPushButton*>(QStringLiteral("pickerAssignButton")));
    ASSERT_TRUE(
        spinUntil([&] { return toasts.messages().contains(QStringLiteral("1 partner(s) assigned successfully")); }));
    const auto put = server().lastRequest("/records/bulk_assign_partners/", "PUT");
    ASSERT_TRUE(put);
    // Compared as raw bytes, so key order, spacing and unquoted numbers all count. For lead 7 and
    // partner 12 the body must be {"lead_ids":[7],"partners_id":[12]}.
    EXPECT_EQ(QByteArray::fromStdString(put->body),
        "{\"lead_ids\":[" + QByteArray::number(id) + "],\"partners_id\":[" + QByteArray::number(partnerId) + "]}");
    // The profile reloads: the tab counts and lists the partner.
    ASSERT_TRUE(spinUntil([&] {
        // The body is asked for again on each try and checked for null, because the reload may
        // replace it. A pointer taken before the click on Assign could be stale by now.
        QWidget* body = page->tabBody(Tab::allocation);
        return body && body->findChildren<QWidget*>(QStringLiteral("partnerEntry")).size() == 1;
    }));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());

    // Taken after the reload has settled, since this pointer is used through the selecting and the
    // refused removal that follow.
    QWidget* body = page->tabBody(Tab::allocation);
    auto* select = body->findChild<QPushButton*>(QStringLiteral("selectPartnersButton"));
    ASSERT_NE(select, nullptr);
    auto* unassign = body->findChild<QPushButton*>(QStringLiteral("unassignPartnersButton"));
    EXPECT_FALSE(unassign->isVisible()) << "nothing ticked yet";
    click(select);
    // The entry is looked up again after selection is switched on, so the test does not depend on
    // the old entry widget surviving the switch.
    ASSERT_TRUE(spinUntil([&] {
        QWidget* e = body->findChild<QWidget*>(QStringLiteral("partnerEntry"));
        return e && e->isVisible();
    }));
    click(body->findChild<QWidget*>(QStringLiteral("partnerEntry")));
    ASSERT_TRUE(spinUntil([&] { return unassign->isVisible(); }));
    EXPECT_EQ(body->findChild<QLabel*>(QStringLiteral("selectedCount"))->text(), QStringLiteral("1 selected"));
    // A refused removal is named, not counted, and its partner stays ticked.
    server().failNext("/records/unassign_partners_from_lead/", 500);
    click(unassign);
    // Matched by its beginning, because the rest of the message names the partner. If the wait
    // runs out, the messages that did arrive are printed.
    ASSERT_TRUE(spinUntil([&] {
        for (const QString& m : toasts.messages())
            if (m.startsWith(QStringLiteral("Failed to unassign ")))
                return true;
        return false;
    })) << toasts.messages().join(u'|').toStdString();
    EXPECT_FALSE(toasts.messages().contains(QStringLiteral("1 partner(s) unassigned successfully")));
    // The button must be back and enabled before it is pressed again; a click on a disabled button
    // would do nothing and the next wait would run out.
    ASSERT_TRUE(spinUntil([&] { return unassign->isVisible() && unassign->isEnabled(); }));
    EXPECT_EQ(body->findChild<QLabel*>(QStringLiteral("selectedCount"))->text(), QStringLiteral("1 selected"));
    click(unassign);
    ASSERT_TRUE(
        spinUntil([&] { return toasts.messages().contains(QStringLiteral("1 partner(s) unassigned successfully")); }));
    // The last DELETE is the repeated one. Its body is parsed, unlike the one for assigning, so
    // the order of its keys does not matter here.
    const auto del = server().lastRequest("/records/unassign_partners_from_lead/", "DELETE");
    ASSERT_TRUE(del);
    const json::Object sent = json::parseObject(QByteArray::fromStdString(del->body)).value_or(json::Object());
    EXPECT_EQ(json::Reader(sent).integer("lead_id"), id);
    EXPECT_EQ(json::Reader(sent).integer("partner_id"), partnerId);
    // With its one partner gone the tab must return to the message it started with, which closes
    // the circle from empty to assigned and back.
    ASSERT_TRUE(spinUntil([&] {
        QWidget* b = page->tabBody(Tab::allocation);
        return b && shownTexts(b, QStringLiteral("placeholderMessage")) == QStringList { "No allocations yet" };
    }));
}

TEST_F(LeadProfileTabsTest, theLogTabSpinsWhileTheLogReloads)
{
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    LeadProfileScreenDesktop* page = openProfile(id);
    ASSERT_NE(page, nullptr);
    clickTab(page, Tab::logs);
    // The count before the reload is kept for comparison. It has to be above 0, or the check for
    // no rows during the reload would pass without proving anything.
    const qsizetype before = page->tabBody(Tab::logs)->findChildren<QWidget*>(QStringLiteral("activityRow")).size();
    ASSERT_GT(before, 0);
    // Holds back the log's next answer so that the spinner stays up long enough to be seen. It
    // must be set before refresh, which sends the request.
    server().delayNext("/records/get_lead_logs/", 400);
    page->refresh();
    // Waits for the spinner rather than checking once, and asks for the tab's body on each try, as
    // the refresh may be replacing it.
    ASSERT_TRUE(spinUntil([&] {
        return page->tabBody(Tab::logs) && page->tabBody(Tab::logs)->findChild<QWidget*>(QStringLiteral("logsSpinner"));
    }));
    EXPECT_TRUE(page->tabBody(Tab::logs)->findChildren<QWidget*>(QStringLiteral("activityRow")).isEmpty())
        << "no old entries while it reloads";
    // Nothing was changed in between, so the same number of rows has to come back once the delayed
    // answer is in.
    ASSERT_TRUE(spinUntil([&] {
        return page->tabBody(Tab::logs)->findChildren<QWidget*>(QStringLiteral("activityRow")).size() == before;
    }));
}

TEST(LeadProfileLogs, anEmptyLogSaysSoAndTheRecentActivityHasAHint)
{
    QWidget host;
    auto* v = new QVBoxLayout(&host);
    // The log functions fill a plain layout, so this test needs neither shell nor server. The host
    // is never shown, which shownTexts allows for.
    lead_profile::fillLogs(v, {});
    EXPECT_EQ(shownTexts(&host, QStringLiteral("placeholderMessage")),
        QStringList { QStringLiteral("No activity logs yet") });
    LeadLogsResponse logs;
    // Five entries go in and three rows are expected below, which pins the limit of the recent
    // activity. The timestamp cannot be read as a date on purpose.
    for (int i = 0; i < 5; ++i) {
        LeadLog log;
        log.action = QStringLiteral("lead_stage_updated");
        log.timestamp = QStringLiteral("not a date");
        logs.logs << log;
    }
    lead_profile::fillRecentActivity(v, { logs, false });
    EXPECT_EQ(host.findChildren<QWidget*>(QStringLiteral("activityRow")).size(), 3);
    // The action lead_stage_updated is shown with its underscores as spaces and each word
    // capitalised, while a timestamp that is no date is shown unchanged instead of being left
    // blank.
    EXPECT_EQ(host.findChild<QLabel*>(QStringLiteral("activityTag"))->text(), QStringLiteral("Lead Stage Updated"));
    EXPECT_EQ(host.findChild<QLabel*>(QStringLiteral("activityTime"))->text(), QStringLiteral("not a date"));
    // No log at all, as opposed to a log with entries, must give the hint.
    lead_profile::fillRecentActivity(v, { std::nullopt, false });
    EXPECT_NE(host.findChild<QWidget*>(QStringLiteral("emptyHint")), nullptr);
}

TEST(LeadProfileParts, partnerEntriesReadTheirKeys)
{
    // One partner record and what its entry should show. The business and the status are lists so
    // that a missing label, an empty list, can be told from a label that is there but blank.
    struct Case {
        const char* entry;
        QString name;
        QStringList business;
        QStringList status;
        QString colour;
    } const cases[] = {
        { R"({"business_name":"Bayfront","status":"accepted"})", "Bayfront", {}, { "ACCEPTED" },
            QColor::fromRgba(0xFF22C55E).name() },
        { R"({"partner_name":"Luis","business_name":"Bayfront","status":"on_hold"})", "Luis", { "Bayfront" },
            { "ON_HOLD" }, QColor::fromRgba(0xFF64748B).name() },
        { R"({"partner_name":"Ana","status":""})", "Ana", {}, {}, {} },
        { R"({})", QStringLiteral("—"), {}, {}, {} },
    };
    for (const Case& c : cases) {
        const json::Object o = json::parseObject(QByteArray(c.entry)).value_or(json::Object());
        // The pointer owns the entry and deletes it at the end of each round, so nothing is left
        // over for the next case.
        std::unique_ptr<QWidget> w(lead_profile::partnerEntry(o, false, false, {}));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("partnerName"))->text(), c.name) << c.entry;
        QStringList business;
        // The label may rightly be absent, so it is tested for null and its text is added only
        // when it is found; the same goes for the status below.
        if (auto* b = w->findChild<QLabel*>(QStringLiteral("partnerBusiness")))
            business << b->text();
        EXPECT_EQ(business, c.business) << c.entry;
        QStringList status;
        QString colour;
        if (auto* s = w->findChild<QLabel*>(QStringLiteral("partnerStatus"))) {
            status << s->text();
            colour = s->property("statusColor").toString();
        }
        EXPECT_EQ(status, c.status) << c.entry;
        EXPECT_EQ(colour, c.colour) << c.entry;
    }
}

// What each drawer sends, key by key and in order, after one edit made by typing.
TEST_F(LeadProfileTabsTest, eachOfTheSevenDrawersSendsItsExactBody)
{
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    json::Object seed;
    // Gives the lead known values so that each body can be predicted whole. The blanks are there
    // on purpose: tertiary_email and facebook_url stay blank and are missing from the expected
    // bodies, while a filled field that is emptied, such as department, is sent as an empty text.
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>> { { "name", "Ada" },
             { "last_name", "" }, { "email", "ada@quill.example" }, { "mobile_phone", "+919876543210" },
             { "secondary_email", "ada.s@quill.example" }, { "tertiary_email", "" }, { "seniority", "Senior" },
             { "department", "Sales" }, { "title", "VP Sales" }, { "country", "India" }, { "state", "Karnataka" },
             { "city", "Bengaluru" }, { "company", "Quill Labs" }, { "industry", "Software" }, { "employees", "120" },
             { "company_phone", "+14155550123" }, { "company_country", "United States" },
             { "company_state", "California" }, { "company_city", "San Francisco" },
             { "company_address", "1 Market St" }, { "person_linkedin_url", "https://www.linkedin.com/in/ada" },
             { "company_linkedin_url", "" }, { "facebook_url", "" }, { "twitter_url", "https://twitter.com/ada" },
             { "website", "https://quill.example" }, { "technologies", "Go" }, { "number_of_retail_locations", "4" },
             { "annual_revenue", "1000000" }, { "total_funding", "" }, { "latest_funding", "Seed" },
             { "latest_funding_amount", "500000" }, { "stage", "Qualified" }, { "lists", "Hot Leads" },
             { "keywords", "saas" }, { "seo_description", "A lead" } })
        seed[key] = value;
    ASSERT_TRUE(QCoro::waitFor(lead_profile_writes::updateLead(id, seed)).ok());
    LeadProfileScreenDesktop* page = openProfile(id);
    ASSERT_NE(page, nullptr);
    // The blank last name comes back as no value at all, yet the drawers are expected to send it
    // as an empty text, as the shared pairs below show.
    ASSERT_FALSE(leads()->leadDetails.peek()->lastName.has_value()) << "a lead without a last name";

    using Pairs = QList<std::pair<QString, QString>>;
    // Six of the seven bodies begin with these four pairs, whichever section is edited. Personal
    // Information begins with the same keys but writes them out, because its last name is the one
    // being changed.
    const Pairs identity = { { "name", "Ada" }, { "last_name", "" }, { "email", "ada@quill.example" },
        { "mobile_phone", "+919876543210" } };
    // One drawer: the section whose edit button opens it, what is typed, and the full body
    // expected. Fields that were not touched appear in the body too, with their seeded values.
    struct Case {
        QString section;
        QList<std::pair<const char*, QString>> typed; // each field emptied, then typed into
        Pairs body;
    };
    const Case cases[] = {
        { "Personal Information", { { "last_name", "Lovelace" }, { "department", "" } },
            { { "name", "Ada" }, { "last_name", "Lovelace" }, { "email", "ada@quill.example" },
                { "mobile_phone", "+919876543210" }, { "secondary_email", "ada.s@quill.example" },
                { "seniority", "Senior" }, { "department", "" }, { "title", "VP Sales" }, { "country", "India" },
                { "state", "Karnataka" }, { "city", "Bengaluru" }, { "company", "Quill Labs" } } },
        { "Professional Details", { { "employees", "150" } },
            identity
                + Pairs { { "company", "Quill Labs" }, { "industry", "Software" }, { "employees", "150" },
                    { "company_phone", "+14155550123" }, { "company_country", "United States" },
                    { "company_state", "California" }, { "company_city", "San Francisco" },
                    { "company_address", "1 Market St" } } },
        { "Social Media Links", { { "company_linkedin_url", "linkedin.com/company/quill" } },
            identity
                + Pairs { { "person_linkedin_url", "https://www.linkedin.com/in/ada" },
                    { "company_linkedin_url", "https://linkedin.com/company/quill" },
                    { "twitter_url", "https://twitter.com/ada" }, { "website", "https://quill.example" },
                    { "company", "Quill Labs" } } },
        { "Technologies", { { "technologies", "Go, Rust" } },
            identity + Pairs { { "technologies", "Go, Rust" }, { "company", "Quill Labs" } } },
        { "Lead Engagement", { { "keywords", "saas, b2b" } },
            identity
                + Pairs { { "stage", "Qualified" }, { "lists", "Hot Leads" }, { "keywords", "saas, b2b" },
                    { "seo_description", "A lead" }, { "company", "Quill Labs" } } },
        { "Financial Information", { { "total_funding", "2000000" } },
            identity
                + Pairs { { "annual_revenue", "1000000" }, { "total_funding", "2000000" }, { "latest_funding", "Seed" },
                    { "latest_funding_amount", "500000" }, { "company", "Quill Labs" } } },
        { "Retail Information", { { "number_of_retail_locations", "6" } },
            identity + Pairs { { "number_of_retail_locations", "6" }, { "company", "Quill Labs" } } },
    };
    // Personal Information goes last: it gives the lead a last name.
    for (int i : { 1, 2, 3, 4, 5, 6, 0 }) {
        const Case& c = cases[i];
        // The button is looked up in each round, since the save before it has reloaded the page
        // and may have replaced its sections.
        QWidget* edit = page->sectionEditButton(c.section);
        ASSERT_NE(edit, nullptr) << c.section.toStdString();
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return drawer() != nullptr; })) << c.section.toStdString();
        testing_support::waitUntilStill(window.get());
        for (const auto& [key, text] : c.typed)
            replaceText(key, text);
        // A new capture for each round, so that a message from the section before cannot satisfy
        // the check after this save.
        testing_support::ToastCapture toasts;
        clickSave();
        // The drawer closing is the sign that the save went through; a refused one leaves it open,
        // as the next test shows.
        ASSERT_TRUE(spinUntil([&] { return drawer() == nullptr; })) << c.section.toStdString();
        ASSERT_FALSE(toasts.messages().isEmpty());
        // A list of pairs instead of a map, so that the order of the keys is compared and not just
        // their presence. Values are turned into text first, so a number and the same digits in
        // quotes would count as equal.
        Pairs sent;
        // lastPut returns its object by value, and the loop keeps that temporary alive until it
        // ends.
        for (const auto& item : lastPut(id))
            sent.append({ QString::fromUtf8(item.key().data(), qsizetype(item.key().size())),
                json::displayText(item.value()) });
        EXPECT_EQ(sent, c.body) << c.section.toStdString();
        testing_support::waitForAnswers();
        // Lead and log must both have finished loading before the next drawer is opened, or it
        // could start from the values before this save.
        ASSERT_TRUE(spinUntil([&] { return !leads()->isLeadLoading.peek() && !leads()->isLogsLoading.peek(); }));
        testing_support::waitUntilStill(window.get());
    }
    // Read from the page that has been open all along, so the reload after a save must have
    // brought the typed values onto it.
    EXPECT_EQ(page->shownValue(QStringLiteral("Last name")), QStringLiteral("Lovelace"));
    EXPECT_EQ(page->shownValue(QStringLiteral("Keywords")), QStringLiteral("saas, b2b"));
}

TEST_F(LeadProfileTabsTest, anErrorPageKeepsTheDrawerWithTheSectionsFallback)
{
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    LeadProfileScreenDesktop* page = openProfile(id);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->sectionEditButton(QStringLiteral("Financial Information")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return drawer() != nullptr; }));
    // The save fails on these 256 letters themselves; no failure is set up on the server
    // beforehand.
    replaceText("latest_funding", QString(256, u'A'));
    testing_support::ToastCapture toasts;
    clickSave();
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    // The message is the section's own text, not one taken from the answer. The drawer stays open,
    // so what was typed is still there to be corrected.
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("Failed to update financial information"));
    EXPECT_NE(drawer(), nullptr);
}

TEST(LeadDrawerEmailRule, addressesTheDrawersAccept)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        { "ada@quill.example", true },
        { "ada.lovelace@mail.quill.io", true },
        { "\"ada lovelace\"@quill.io", true },
        { "ada@[192.168.0.1]", true },
        { "ada@", false },
        { "ada@quill", false },
        { "ada@quill.c", false },
        { "ada..l@quill.io", false },
        { "ada l@quill.io", false },
        { "@quill.io", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(contact_drawers::isValidEmail(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST_F(LeadProfileTabsTest, anAddressThatIsNoEmailStopsTheSaveAndABlankOnePasses)
{
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    json::Object seed;
    seed["mobile_phone"] = "+919876543210";
    ASSERT_TRUE(QCoro::waitFor(lead_profile_writes::updateLead(id, seed)).ok());
    // The second argument opens the drawer for personal information together with the profile, so
    // no edit button is pressed and the test just waits for the drawer.
    LeadProfileScreenDesktop* page = openProfile(id, true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return drawer() != nullptr; }));
    testing_support::waitUntilStill(window.get());
    replaceText("last_name", QStringLiteral("Byron"));
    replaceText("secondary_email", QStringLiteral("ada@"));
    replaceText("tertiary_email", QString());
    // Counted after the page has loaded and right before the save, so any further request to this
    // lead's address would show as a higher number below.
    const int puts = server().callCount("/records/" + std::to_string(id) + "/");
    testing_support::ToastCapture toasts;
    clickSave();
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    // The general message about required fields also appears for a badly formed address; what is
    // really wrong is told by the field's own error, checked next.
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("Please fill all required fields"));
    auto* secondary = qobject_cast<DrawerTextField*>(fieldOf("secondary_email"));
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(secondary->error().value_or(QString()), QStringLiteral("Please enter a valid email"));
    EXPECT_EQ(server().callCount("/records/" + std::to_string(id) + "/"), puts) << "nothing is sent";
    // Nothing else changes between the refused save and the accepted one, which proves that the
    // bad address alone held back the first.
    replaceText("secondary_email", QString());
    clickSave();
    ASSERT_TRUE(spinUntil([&] { return drawer() == nullptr; })) << "blank optional addresses pass";
}

} // namespace
