// The compact lead detail against the stand-in, opened from the lead screens
// gallery in its 360 x 724 frame and driven with real clicks and keys: the
// states of the page, the header, the delete of the shown lead, a failed
// association look-up, the business switches, an association, the log with
// a custom entry and the allocation with a partial unassign.

#include "../contacts/contacts_fixture.h"
#include "../support/time_zone.h"

#include "common_widgets/app_bar/collapsing_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/shimmers/contact_detail_shimmer.h"
#include "controller/leads_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/lead/lead_details.h"
#include "pages/dev/lead_screens_gallery.h"
#include "pages/leads/compact/lead_details_screen.h"
#include "pages/leads/compact/lead_tabs.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"

#include "../support/test_support.h"
#include "../support/screen_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Builds a window holding an overlay host and the gallery, whose inner route stack becomes the
// navigator's host, so a page opened by route lands inside the gallery's frame while dialogs and
// pickers are looked up under the overlay host. A test opens a lead, waits for the page to name
// its body state and settle, acts on visible widgets, then checks three sides: the widgets, the
// shared LeadsController, and the server's records or received requests. The raw helpers talk to
// the server past the app, which lets a test confirm what was really stored or change it behind
// the page's back. Widgets are looked up again after an action that may rebuild the page, so
// pointers taken before it are not relied on.
class LeadDetailsScreenTest : public ContactsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the name look-up on the next line already sends a
        // request to the server.
        ContactsTest::SetUp();
        // The session name is in place before a page is built. Without it the log test could not
        // expect the user's own entry to read "You".
        Session::userName = signedInName();
        auto& navigator = core::Navigator::instance();
        // The navigator is a singleton, so routes left from an earlier test are dropped before a
        // new host is attached.
        navigator.clear();
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        host = new OverlayHost(window.get());
        // The callback hands the gallery a stack for its frame and makes that same stack the
        // navigator's host. Both must be the same widget, or the routes would open outside the
        // frame that the screenshots capture.
        gallery = createLeadScreensGallery([](QWidget* parent) {
            auto* stack = new QStackedWidget(parent);
            stack->setObjectName(QStringLiteral("galleryRouteStack"));
            core::Navigator::instance().setHost(stack);
            return stack;
        });
        layout->addWidget(gallery);
        // A neutral page goes under the lead screens. Leaving a lead then uncovers a page that is
        // no LeadDetailsScreen, which is why current() turns null after a delete.
        navigator.to(QStringLiteral("/academy"));
        // The home binding keeps one for the run, as the shell does.
        core::ServiceLocator::instance().putPermanent(std::make_unique<LeadsController>());
        window->show();
        // The gallery was added after the overlay host and would lie above it in the stacking
        // order. Raising the host puts dialogs and pickers on top, where clicks reach them.
        host->raise();
        flushEvents();
        // Capturing starts last, so the lists hold only toasts from the test body on.
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        // The order matters here: the capture ends first, then the pages are cleared and the
        // navigator lets go of its stack, and only then is the window destroyed, because the
        // window owns that stack. Otherwise the singleton would keep a pointer to a deleted
        // widget.
        toasts.reset();
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        window.reset();
        // Runs what the destruction left in the event queue before the base class takes its own
        // part down.
        flushEvents();
        Session::userName.clear();
        ContactsTest::TearDown();
    }

    // Finds the controller that SetUp registered; the tests and the page share this one instance
    // and its state.
    LeadsController* leads() const { return core::find<LeadsController>(); }

    // Asks the server for the user's own record. A missing answer, a status other than 200 or a
    // body that is no JSON object all give an empty name.
    QString signedInName() const
    {
        const auto r = rawGet("/user/self_detail/");
        if (r && r->status == 200)
            if (auto o = json::parseObject(QByteArray::fromStdString(r->body)))
                return json::Reader(*o, json::Rule::Convert).string("name");
        return {};
    }

    // Reads the record as the server holds it, past the controller's cached copy. The result is
    // empty both for a lead that is gone and for a request that failed, so an empty object alone
    // does not tell the two apart.
    json::Object rawLead(qint64 id) const
    {
        const auto r = rawGet("/records/" + std::to_string(id) + "/");
        if (!r || r->status != 200)
            return {};
        return json::parseObject(QByteArray::fromStdString(r->body)).value_or(json::Object());
    }

    // A DELETE straight to the stand-in, as another session of the user.
    int rawDelete(const std::string& path, const std::string& body = {}) const
    {
        // A client of its own keeps this request out of the app's network layer, so the controller
        // does not learn of the deletion and the page goes on showing old data.
        httplib::Client client("127.0.0.1", server().port());
        const httplib::Headers auth { { "Authorization", "Bearer " + accessToken.toStdString() } };
        const auto r = body.empty() ? client.Delete(path, auth) : client.Delete(path, auth, body, "application/json");
        // Zero means that no answer came at all. It equals no HTTP status, so a comparison with
        // 204 fails clearly.
        return r ? r->status : 0;
    }

    // The gallery's framed view, without the list of entries around it; most screenshots are taken
    // of this part.
    QWidget* frame() const { return lead_screens_gallery::rootView(gallery); }

    // The cast gives null when there is no page or when the top page is of another type, so null
    // reads as "no lead detail is open".
    LeadDetailsScreen* current() const
    {
        return qobject_cast<LeadDetailsScreen*>(core::Navigator::instance().currentPage());
    }

    // Polls until the top page is a lead detail in the named state. The check is an EXPECT because
    // a function with a return value cannot use ASSERT; after a timeout the result may be null or
    // a page in another state, so callers still test the pointer.
    LeadDetailsScreen* waitFor(const char* state)
    {
        LeadDetailsScreen* screen = nullptr;
        // The page is fetched anew in each round, since navigation may replace it while waiting.
        // On failure the message gives the state that was reached instead.
        EXPECT_TRUE(spinUntil([&] {
            screen = current();
            return screen && screen->bodyState() == QLatin1String(state);
        })) << (current() ? current()->bodyState().toStdString() : std::string("no screen"));
        // Reaching the state is not enough for clicks: later answers can still change the layout
        // and animations can still move the targets. So the outstanding answers, the queued events
        // and the movement are waited out in that order.
        testing_support::waitForAnswers();
        flushEvents();
        testing_support::waitUntilStill(window.get());
        return screen;
    }

    // Takes the way a user takes through the gallery. Entries are found by object name, so the
    // label must match the entry's text exactly.
    LeadDetailsScreen* openEntry(const QString& label, const char* state = "profile")
    {
        click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + label));
        return waitFor(state);
    }

    // Goes straight to the route, for leads without a gallery entry and for arguments that an
    // entry would not pass.
    LeadDetailsScreen* openLead(const QVariant& argument, const char* state = "profile")
    {
        core::Navigator::instance().to(QStringLiteral("/lead-detail"), argument);
        flushEvents();
        return waitFor(state);
    }

    // The id travels as a 64-bit integer. The type counts: the first test shows that the text "12"
    // is not taken as an id.
    static QVariantMap idArg(qint64 id) { return { { QStringLiteral("id"), id } }; }

    // Several widgets can carry the same object name, for example on hidden pages or tabs. The
    // visibility test skips those and the first visible match wins; null means nothing is on
    // display under that name.
    static QLabel* shownLabel(QWidget* root, const QString& name)
    {
        for (QLabel* l : root->findChildren<QLabel*>(name))
            if (l->isVisible())
                return l;
        return nullptr;
    }

    // Compares the whole text, so a label that merely contains the words does not count.
    static bool shows(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // The same visible-only search for other widget types; the template argument also filters by
    // class, which spares the caller a cast.
    template <class W = QWidget> static W* shownNamed(QWidget* root, const QString& name)
    {
        for (W* w : root->findChildren<W*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    // Scrolls the screen's body until `w` is in view.
    static void reveal(LeadDetailsScreen* screen, QWidget* w)
    {
        auto* bar = screen->findChild<CustomSliverAppBar*>(QStringLiteral("leadDetailAppBar"));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(bar, nullptr);
        // The 120 pixels are a vertical margin around the widget, so it does not come to rest
        // right at the edge of the view.
        bar->scrollArea()->ensureWidgetVisible(w, 0, 120);
        flushEvents();
    }

    void selectTab(LeadDetailsScreen* screen, int index)
    {
        auto* strip = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("leadDetailTabs"));
        ASSERT_NE(strip, nullptr);
        reveal(screen, strip);
        const QPoint at = strip->buttonRect(index).center();
        // The strip is clicked through whatever child lies at the middle of the button, since the
        // event has to go to the widget that a real mouse press would hit. The point is then
        // translated into that child's own coordinates.
        QWidget* target = strip->childAt(at);
        ASSERT_NE(target, nullptr);
        click(target, target->mapFrom(strip, at));
        // The controller's index proves that the click arrived. For the tab already shown this
        // holds at once; for another one the slide is waited out afterwards, so that its widgets
        // are in place.
        ASSERT_TRUE(spinUntil([screen, index] { return screen->tabController()->index() == index; }));
        testing_support::waitUntilStill(window.get());
    }

    // Opens the menu with a click and then clicks the row whose text matches exactly. The menu
    // paints its entries in one list, so the row is hit by its rectangle and not as a widget.
    // Running through all entries without a match fails the test.
    void pickMore(LeadDetailsScreen* screen, const QString& label)
    {
        auto* more = screen->findChild<CommonPopMenu*>(QStringLiteral("leadMoreMenu"));
        ASSERT_NE(more, nullptr);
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

    // Waits for a dialog, as it may appear some events after the click. It returns null when the
    // wait runs out, so callers assert on it.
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

    // Takes a snapshot without waiting; callers poll until it is not empty, because the picker
    // fills from an answer.
    QList<QWidget*> pickerRows()
    {
        QList<QWidget*> rows;
        for (QWidget* r : host->findChildren<QWidget*>(QStringLiteral("pickerRow")))
            if (r->isVisible())
                rows.append(r);
        return rows;
    }

    // The captured list grows over the whole test, so a text that was seen earlier satisfies this
    // at once. Each text is therefore awaited only once in a test.
    bool toastSeen(const QString& text) const
    {
        return spinUntil([&] { return toasts->messages().contains(text); });
    }

    // The first seeded lead of the signed-in business whose detail lacks `key`.
    qint64 leadWithout(const char* key) const
    {
        // Asks for one lead after another, from 11 to 79. An id that is not served gives an empty
        // object and is passed over; a key that is absent and a key that is null both count as
        // lacking. Zero means none was found.
        for (qint64 id = 11; id < 80; ++id) {
            const json::Object o = rawLead(id);
            if (!o.empty() && (!o.contains(key) || o.at(key).is_null()))
                return id;
        }
        return 0;
    }

    // Owns the overlay host and the gallery through Qt's parent chain, so the two plain pointers
    // below are valid only as long as the window is.
    std::unique_ptr<QWidget> window;
    OverlayHost* host = nullptr;
    QWidget* gallery = nullptr;
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

// Covers three kinds of argument: none at all, an id the server does not know, and an id of the
// wrong type.
TEST_F(LeadDetailsScreenTest, withoutAnIdItSaysSoAndAFailedLoadSaysTheLeadWasNotFound)
{
    LeadDetailsScreen* screen = openLead(QVariant(), "invalid");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shows(screen, QStringLiteral("Invalid Lead ID")));
    EXPECT_EQ(leads()->currentLeadId.peek(), std::nullopt);

    // A lead the server does not have: its own state, not an empty list.
    screen = openEntry(QStringLiteral("Lead detail that fails"), "notFound");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shownNamed(screen, QStringLiteral("leadNotFound")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Lead not found")));
    EXPECT_FALSE(shows(screen, QStringLiteral("No Leads In This List")));
    EXPECT_FALSE(shows(screen, QStringLiteral("Lead Lists")));
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_compact_failed"));
    // "Try again" asks once more; "Back" leaves the page.
    const int asked = calls(("/records/" + std::to_string(lead_screens_gallery::kMissingLead) + "/").c_str());
    click(shownNamed(screen, QStringLiteral("emptyStatePrimary")));
    // The page may still read "notFound" from the first attempt right after the click, so the
    // state alone proves little. The loading flag and the wait for outstanding answers make sure
    // the second attempt is over before requests are counted.
    ASSERT_TRUE(
        spinUntil([&] { return screen->bodyState() == QLatin1String("notFound") && !leads()->isLeadLoading.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls(("/records/" + std::to_string(lead_screens_gallery::kMissingLead) + "/").c_str()), asked + 1);
    flushEvents();
    click(shownNamed(screen, QStringLiteral("emptyStateSecondary")));
    ASSERT_TRUE(spinUntil([&] { return current() != screen; }));

    // An id that is no integer keeps the lead in force.
    leads()->currentLeadId = lead_screens_gallery::kDetailLead;
    screen = openLead(QVariantMap { { QStringLiteral("id"), QStringLiteral("12") } });
    ASSERT_TRUE(screen);
    EXPECT_EQ(leads()->currentLeadId.peek(), std::optional<qint64>(lead_screens_gallery::kDetailLead));
}

// A lead the server could not be asked for is a failure with Retry, not
// "Lead not found".
TEST_F(LeadDetailsScreenTest, aLeadThatCannotBeLoadedSaysWhyWithRetryNotThatItWasNotFound)
{
    testing_support::RawHttpPeer peer; // every connection dropped
    // The base URL is switched before the page opens, so its very first load already meets the
    // broken connection.
    testing_support::useBaseUrl(peer.baseUrl());
    // An unreachable server leads to the same body state as a missing lead; only the words and the
    // button differ, which is what the checks below compare.
    LeadDetailsScreen* screen = openLead(idArg(lead_screens_gallery::kDetailLead), "notFound");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_FALSE(shows(screen, QStringLiteral("Lead not found")));
    // What happened, in the words every page uses for it.
    EXPECT_TRUE(
        shows(screen, QStringLiteral("The connection broke off before the answer was complete. Please try again.")));
    EXPECT_FALSE(shows(screen, QStringLiteral("Something went wrong while loading lead")));
    QWidget* retry = shownNamed(screen, QStringLiteral("compactListRetry"));
    ASSERT_TRUE(retry);
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_unreachable_360x724"));
    const int asked = peer.requestCount();
    click(retry);
    // Any growth in the count is enough here, since the point is that Retry reaches the network
    // again and not how many attempts it makes.
    ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > asked; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
}

// Opens a good lead, then a failing one, then the good one again. The error lives in the shared
// controller and would outlast the failed page unless opening the next lead clears it.
TEST_F(LeadDetailsScreenTest, aFailedLeadLeavesNoErrorOnTheLeadOpenedNext)
{
    // The good lead is held from an earlier visit, so it is not loaded again.
    LeadDetailsScreen* screen = openEntry(QStringLiteral("Lead detail"));
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shownNamed(screen, QStringLiteral("leadLookupNotice")));
    core::Navigator::instance().back();
    flushEvents();
    screen = openEntry(QStringLiteral("Lead detail that fails"), "notFound");
    ASSERT_TRUE(screen);
    // Makes sure there really is an error to clear; without it the later check for an empty error
    // would pass for nothing.
    ASSERT_FALSE(leads()->leadError.peek().isEmpty());
    click(shownNamed(screen, QStringLiteral("emptyStateSecondary")));
    ASSERT_TRUE(spinUntil([&] { return current() != screen; }));
    flushEvents();

    screen = openEntry(QStringLiteral("Lead detail"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(leads()->leadError.peek().isEmpty());
    // Each tab is brought to the front first, because the search counts visible widgets only and
    // would miss a notice on a tab that is not shown.
    for (int tab = 0; tab < 3; ++tab) {
        selectTab(screen, tab);
        EXPECT_FALSE(shownNamed(screen, QStringLiteral("leadLookupNotice"))) << "tab " << tab;
    }
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_compact_after_failed"));
}

TEST_F(LeadDetailsScreenTest, anotherLeadHeldShowsTheShimmerUntilThisOneArrives)
{
    // Lead 7 is put into the controller beforehand, so there is something wrong the page could
    // show while lead 12 is on its way.
    testing_support::await(leads()->fetchLeadById(7));
    ASSERT_TRUE(leads()->leadDetails.peek());
    // Holding back the answer keeps the loading state open long enough to be seen. The delay is
    // set before the navigation that triggers the request.
    server().delayNext("/records/12/", 600);
    // openLead is not used here because it waits for a finished page, and by then the shimmer
    // would be gone.
    core::Navigator::instance().to(QStringLiteral("/lead-detail"), idArg(12));
    flushEvents();
    LeadDetailsScreen* screen = current();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([&] { return screen->bodyState() == QLatin1String("loading"); }));
    EXPECT_NE(screen->findChild<ContactDetailShimmer*>(), nullptr);
    screen = waitFor("profile");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(leads()->leadDetails.peek());
    // The id settles that the held lead was replaced; the name below settles that the header was
    // rebuilt from it.
    EXPECT_EQ(leads()->leadDetails.peek()->id, 12);
    EXPECT_EQ(shownLabel(screen, QStringLiteral("leadDetailName"))->text(),
        LeadDetailsScreen::headerOf(*leads()->leadDetails.peek()).name);
}

// Checks the static header functions on hand-made leads, so no page or request is involved.
TEST_F(LeadDetailsScreenTest, theChipsFollowTheSeniorityTitleAssignmentAndStage)
{
    BusinessInfo stage;
    stage.leadStage = QStringLiteral("OUTREACH_STARTED");
    json::Object assignment;
    assignment["status"] = "active";
    json::Array assigned;
    assigned.push_back(assignment);
    const QString stageChip = QStringLiteral("Stage: ") + formatLeadStage(QStringLiteral("OUTREACH_STARTED"));
    const QString statusChip = QStringLiteral("Status: ") + formatStatus(QStringLiteral("active"));
    // Each case pairs the input with the expected chips in display order and with the height they
    // add to the header.
    struct Case {
        const char* name;
        QString seniority, title;
        bool withAssignment, withBusiness;
        QStringList chips;
        int extra;
    };
    // Seniority and title share one chip, joined by a bullet only when both are there. The status
    // chip appears only with an assignment, while the stage chip stays and reads "N/A" without
    // business details. Only the case with three chips adds 20 to the height.
    const QList<Case> cases {
        { "both", QStringLiteral("Director"), QStringLiteral("Head of Sales"), true, true,
            { QStringLiteral("Director \u2022 Head of Sales"), statusChip, stageChip }, 20 },
        { "title only", {}, QStringLiteral("Head of Sales"), false, true,
            { QStringLiteral("Head of Sales"), stageChip }, 0 },
        { "neither, no business", {}, {}, false, false, { QStringLiteral("Stage: N/A") }, 0 },
        { "neither, assigned", {}, {}, true, true, { statusChip, stageChip }, 0 },
    };
    for (const Case& c : cases) {
        LeadDetails d;
        d.id = 1;
        d.seniority = c.seniority;
        d.title = c.title;
        if (c.withAssignment)
            d.partnerAssignments = assigned;
        if (c.withBusiness)
            d.businessInfo = stage;
        EXPECT_EQ(LeadDetailsScreen::headerOf(d).chips, c.chips) << c.name;
        // The heights sit on both sides of the two limits: 700 to 819 has a base of 310, while 699
        // and 820 have 330. In the frame's 724 the three-chip case gives 310 + 20 = 330, and the
        // others stay at 310.
        for (const auto& [height, base] : { std::pair { 699, 330 }, std::pair { 700, 310 }, std::pair { 724, 310 },
                 std::pair { 819, 310 }, std::pair { 820, 330 } })
            EXPECT_EQ(LeadDetailsScreen::expandedHeight(height, d), base + c.extra) << c.name << " " << height;
    }
}

// The corporate phone comes first and the mobile one steps in when the corporate one is blank.
// Either is trimmed, with each inner run of white space reduced to one blank.
TEST_F(LeadDetailsScreenTest, theCallButtonTakesTheMobilePhoneWithSingleBlanks)
{
    LeadDetails d;
    // Blanks alone count as no number, so the mobile phone is taken and " +91  98765   43210 "
    // becomes "+91 98765 43210".
    d.corporatePhone = QStringLiteral("   ");
    d.mobilePhone = QStringLiteral(" +91  98765   43210 ");
    EXPECT_EQ(LeadDetailsScreen::headerOf(d).phone, QStringLiteral("+91 98765 43210"));
    // The mobile number is still set, so this shows that a filled corporate phone wins, and that a
    // tab is treated like a blank.
    d.corporatePhone = QStringLiteral("+1 555\t0100");
    EXPECT_EQ(LeadDetailsScreen::headerOf(d).phone, QStringLiteral("+1 555 0100"));

    // On the screen: the seeded lead's corporate phone emptied, its mobile one spaced out.
    json::Object change;
    change["corporate_phone"] = "";
    change["mobile_phone"] = "+91  98765   43210";
    // The change is saved before the page opens, so the header is built from the changed numbers
    // from the start.
    ASSERT_TRUE(testing_support::await(leads()->updateLead(lead_screens_gallery::kDetailLead, change)));
    LeadDetailsScreen* screen = openEntry(QStringLiteral("Lead detail"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(frame()->size(), QSize(360, 724));
    QWidget* call = shownNamed(screen, QStringLiteral("leadCallButton"));
    ASSERT_NE(call, nullptr);
    // The button carries the number it would dial as a property, which can be checked without
    // placing a call.
    EXPECT_EQ(call->property("phone").toString(), QStringLiteral("+91 98765 43210"));
    EXPECT_TRUE(shownNamed(screen, QStringLiteral("leadMeetButton")));
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_compact_header"));
}

TEST_F(LeadDetailsScreenTest, deleteRemovesOnlyThisLeadAndSaysWhenTheServerRefuses)
{
    // Two leads selected in a list elsewhere stay out of it.
    leads()->all.state.selectedIds.append(2);
    leads()->all.state.selectedIds.append(4);
    LeadDetailsScreen* screen = openEntry(QStringLiteral("Lead detail"));
    ASSERT_TRUE(screen);
    pickMore(screen, QStringLiteral("Delete lead"));
    DtConfirmDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    // The count of one already shows that the two selected leads are not part of this delete.
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 1 lead?"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_detail_compact_delete"));
    click(dialog->confirmButton());
    ASSERT_TRUE(toastSeen(QStringLiteral("Leads deleted successfully"))) << toasts->messages().join(u'|').toStdString();
    // Both sides are checked: no delete request went out for the selected leads, and the server
    // still has lead 2 while the shown lead is gone.
    EXPECT_FALSE(server().lastRequest("/records/2/", "DELETE"));
    EXPECT_FALSE(server().lastRequest("/records/4/", "DELETE"));
    EXPECT_TRUE(rawLead(2).contains("id"));
    EXPECT_TRUE(rawLead(lead_screens_gallery::kDetailLead).empty());
    EXPECT_EQ(leads()->all.state.selectedIds.peek(), (QList<qint64> { 2, 4 }));
    // After a successful delete the page closes, and the one beneath is no lead detail, hence
    // null.
    ASSERT_TRUE(spinUntil([this] { return current() == nullptr; }));

    // Another session deleted the lead meanwhile: the page stays and says so.
    screen = openLead(idArg(5));
    ASSERT_TRUE(screen);
    // This has to follow the opening of the page; removed any earlier, lead 5 would end in
    // "notFound" and offer no menu to delete from.
    ASSERT_EQ(rawDelete("/records/5/"), 204);
    pickMore(screen, QStringLiteral("Delete lead"));
    dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    // The first delete succeeded, so the first failure to turn up belongs to this one.
    ASSERT_TRUE(spinUntil([this] { return !toasts->failures().isEmpty(); }));
    // Nothing was deleted: the server's reason is the message.
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("No DynamicDataRecord matches the given query."));
    EXPECT_EQ(current(), screen);
}

// A broken look-up of the company or contact must not cost the user the lead itself. Both openings
// therefore expect the "profile" state, with only a notice added.
TEST_F(LeadDetailsScreenTest, aFailedAssociatedLookUpStillShowsTheLead)
{
    LeadDetailsScreen* screen = openEntry(QStringLiteral("Lead with a deleted company"));
    ASSERT_TRUE(screen);
    QLabel* notice = shownLabel(screen, QStringLiteral("leadLookupNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Failed to load associated company"));
    EXPECT_TRUE(shownLabel(screen, QStringLiteral("leadDetailName")));
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_compact_lookup_failed"));

    // Lead 3 names a contact that is gone.
    screen = openLead(idArg(3));
    ASSERT_TRUE(screen);
    notice = shownLabel(screen, QStringLiteral("leadLookupNotice"));
    ASSERT_NE(notice, nullptr);
    // The wording differs from the company case above: here the contact is reported as not found,
    // there the company as failed to load.
    EXPECT_EQ(notice->text(), QStringLiteral("Associated contact not found"));
}

// The engagement card's stage reads as the stage's label, as the desktop
// profile and the allocation tab show it, whatever wording the row holds.
TEST_F(LeadDetailsScreenTest, theEngagementStageReadsAsTheStagesLabel)
{
    struct Case {
        qint64 lead;
        const char* held; // the record's stage, as the stand-in seeds it
        const char* shown;
    };
    // The cases cover a different word for the stage ("contacted"), a bare code in capitals, a
    // code with an underscore, and a text that is already the label and has to come through
    // unchanged.
    const Case cases[] = {
        { lead_screens_gallery::kDetailLead, "contacted", "Outreach Started" },
        { 4, "LOST", "Lost" },
        { 20, "OUTREACH_STARTED", "Outreach Started" },
        { 10, "Sales Qualified", "Sales Qualified" },
    };
    for (const Case& c : cases) {
        // Names the lead in any failure message, since all cases run through the same lines.
        SCOPED_TRACE(c.lead);
        // Confirms the seeded wording first. If the seed held the finished label, the relabelling
        // would not be tested.
        ASSERT_EQ(json::Reader(rawLead(c.lead), json::Rule::Convert).string("stage"), QString::fromLatin1(c.held));
        LeadDetailsScreen* screen = c.lead == lead_screens_gallery::kDetailLead
            ? openEntry(QStringLiteral("Lead detail"))
            : openLead(idArg(c.lead));
        ASSERT_TRUE(screen);
        // The screen asks for the stages it labels with when it first opens,
        // and relabels the row when they come.
        ASSERT_TRUE(spinUntil([this] { return leads()->leadStages.peek().size() == 5; }));
        // Searched anew on each call, because the row may be rebuilt when the stages arrive. It
        // goes by the row's property and not its position, and gives null while the card or the
        // row is not on display.
        const auto stageRow = [screen]() -> LabeledValue* {
            QWidget* card = shownNamed(screen, QStringLiteral("leadEngagementCard"));
            if (!card)
                return nullptr;
            for (LabeledValue* row : card->findChildren<LabeledValue*>())
                if (row->property("fieldLabel").toString() == u"Stage" && row->isVisible())
                    return row;
            return nullptr;
        };
        // Having the stages in the controller does not mean that the row is repainted already, so
        // the text is polled as well.
        EXPECT_TRUE(spinUntil([&] {
            LabeledValue* row = stageRow();
            return row && row->valueView()->text() == QString::fromLatin1(c.shown);
        }));
        LabeledValue* stage = stageRow();
        ASSERT_TRUE(stage);
        reveal(screen, stage);
        EXPECT_EQ(stage->valueView()->text(), QString::fromLatin1(c.shown));
        if (c.lead == lead_screens_gallery::kDetailLead)
            testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_engagement_stage_360x724"));
    }
}

TEST_F(LeadDetailsScreenTest, aBusinessSwitchAndACompanyAssociationAreSaved)
{
    // A lead without a company is needed for the button to read "Add"; one that has a company
    // would show "Edit" from the start.
    const qint64 id = leadWithout("associated_company");
    ASSERT_GT(id, 0);
    LeadDetailsScreen* screen = openLead(idArg(id));
    ASSERT_TRUE(screen);
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_compact_overview"));
    auto* toggle = screen->findChild<LinkedinSwitch*>(QStringLiteral("businessSwitch:address_shared"));
    ASSERT_NE(toggle, nullptr);
    // Remembered before the click, as the expected value is its opposite whatever the seed holds:
    // a switch that was off must send true.
    const bool before = toggle->isChecked();
    reveal(screen, toggle);
    click(toggle);
    ASSERT_TRUE(toastSeen(QStringLiteral("Updated successfully"))) << toasts->messages().join(u'|').toStdString();
    const json::Object sent = lastBody(("/records/" + std::to_string(id) + "/update_business_stage/").c_str(), "POST");
    EXPECT_EQ(sent.at("lead_id").to_number<qint64>(), id);
    EXPECT_EQ(sent.at("address_shared").as_bool(), !before);
    // The first pointer is not reused, since saving may rebuild the page. The switch is looked up
    // on the current page until it shows the new value.
    ASSERT_TRUE(spinUntil([&] {
        auto* now = current() ? current()->findChild<LinkedinSwitch*>(QStringLiteral("businessSwitch:address_shared"))
                              : nullptr;
        return now && now->isChecked() == !before;
    }));

    screen = current();
    QPushButton* add = shownNamed<QPushButton>(screen, QStringLiteral("leadCompanyAction"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Add"));
    reveal(screen, add);
    click(add);
    // The rows come with an answer, and the panel may still be moving when they do, so both are
    // waited for before a row is clicked.
    ASSERT_TRUE(spinUntil([this] { return !pickerRows().isEmpty(); }));
    testing_support::waitUntilStill(host);
    EXPECT_TRUE(shows(host, QStringLiteral("Associate Company")));
    // The title is read before the click, because the row may go away together with the picker.
    const QString chosen = pickerRows().first()->findChild<QLabel*>(QStringLiteral("pickerRowTitle"))->text();
    click(pickerRows().first());
    // The confirm button is clicked only if it is on display, so the step works whether or not a
    // single choice has to be confirmed.
    QWidget* confirm = shownNamed(host, QStringLiteral("pickerConfirm"));
    if (confirm)
        click(confirm);
    ASSERT_TRUE(toastSeen(QStringLiteral("Company assigned successfully")))
        << toasts->messages().join(u'|').toStdString();
    const json::Object patched = lastBody(("/records/" + std::to_string(id) + "/").c_str(), "PATCH");
    EXPECT_TRUE(patched.contains("associated_company"));
    ASSERT_TRUE(spinUntil([&] {
        QLabel* name = current() ? shownLabel(current(), QStringLiteral("leadCompanyName")) : nullptr;
        // The name on the page must equal the title picked above, which ties the stored company to
        // the row that was chosen.
        return name && name->text() == chosen;
    }));
    EXPECT_EQ(shownNamed<QPushButton>(current(), QStringLiteral("leadCompanyAction"))->text(), QStringLiteral("Edit"));
}

TEST_F(LeadDetailsScreenTest, theLogGroupsByDayShowsOwnEntriesAsYouAndTakesACustomLog)
{
    // The user's day is not UTC's: an entry made a moment ago is still today's.
    const testing_support::ScopedTimeZone zone(testing_support::zoneOnAnotherDayThanUtc());
    LeadDetailsScreen* screen = openEntry(QStringLiteral("Lead detail"));
    ASSERT_TRUE(screen);
    selectTab(screen, 2);
    QWidget* tab = shownNamed(screen, QStringLiteral("leadActivityLogsTab"));
    ASSERT_NE(tab, nullptr);
    // The basis for the check that exactly one entry is added. It counts the entries inside this
    // tab only, not across the page.
    const int before = int(tab->findChildren<QWidget*>(QStringLiteral("leadLogEntry")).size());
    ASSERT_GT(before, 0);
    // A separator before the first entry and before each new day.
    EXPECT_GE(tab->findChildren<QWidget*>(QStringLiteral("leadLogDaySeparator")).size(), 1);

    auto* input = shownNamed<QLineEdit>(tab, QStringLiteral("customLogInput"));
    ASSERT_NE(input, nullptr);
    // An empty message has to be stopped before it reaches the network, so the number of requests
    // must be the same after the click.
    const int sentBefore = server().callCount("/records/custom_log/");
    reveal(screen, input);
    click(shownNamed(tab, QStringLiteral("customLogSubmit")));
    EXPECT_TRUE(toastSeen(QStringLiteral("Please enter a message")));
    EXPECT_EQ(server().callCount("/records/custom_log/"), sentBefore);

    click(input);
    QTest::keyClicks(input, QStringLiteral("Called, left a voicemail"));
    click(shownNamed(tab, QStringLiteral("customLogSubmit")));
    ASSERT_TRUE(toastSeen(QStringLiteral("Custom log added successfully")))
        << toasts->messages().join(u'|').toStdString();
    EXPECT_TRUE(input->text().isEmpty());
    // The tab is looked up again in each round and tested for null, as adding an entry rebuilds
    // it. The wait ends once the log holds one entry more than before.
    ASSERT_TRUE(spinUntil([&] {
        return current() && current()->findChildren<QWidget*>(QStringLiteral("leadLogEntry")).size() > 0
            && shownNamed(current(), QStringLiteral("leadActivityLogsTab"))
            && shownNamed(current(), QStringLiteral("leadActivityLogsTab"))
                   ->findChildren<QWidget*>(QStringLiteral("leadLogEntry"))
                   .size()
            == before + 1;
    }));
    tab = shownNamed(current(), QStringLiteral("leadActivityLogsTab"));
    // The newest entry sits at the bottom, on the right, as "You", under today.
    const QList<QWidget*> entries = tab->findChildren<QWidget*>(QStringLiteral("leadLogEntry"));
    flushEvents(); // the rebuilt entries are shown once their show is delivered
    // Finds the lowest visible entry. The positions are mapped to the tab because y() is relative
    // to the direct parent and could not be compared between entries in different containers.
    QWidget* last = nullptr;
    for (QWidget* e : entries)
        if (e->isVisible() && (!last || e->mapTo(tab, QPoint()).y() > last->mapTo(tab, QPoint()).y()))
            last = e;
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->property("own").toBool());
    EXPECT_EQ(last->findChild<QLabel*>(QStringLiteral("leadLogPerformer"))->text(), QStringLiteral("You"));
    // The lowest separator is the heading of the last day, found in the same way as the lowest
    // entry.
    QWidget* lastDay = nullptr;
    for (QWidget* s : tab->findChildren<QWidget*>(QStringLiteral("leadLogDaySeparator")))
        if (s->isVisible() && (!lastDay || s->mapTo(tab, QPoint()).y() > lastDay->mapTo(tab, QPoint()).y()))
            lastDay = s;
    ASSERT_NE(lastDay, nullptr);
    EXPECT_EQ(lastDay->property("dayLabel").toString(), QStringLiteral("TODAY"));
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_compact_logs"));
}

TEST_F(LeadDetailsScreenTest, unassignCountsOnlyConfirmedRemovalsAndNamesTheFailures)
{
    // Kept for the whole test, because the assignments below are a reference into this object.
    const json::Object lead = rawLead(lead_screens_gallery::kDetailLead);
    ASSERT_TRUE(lead.contains("partner_assignments"));
    const json::Array& assignments = lead.at("partner_assignments").as_array();
    // Two partners are needed: one that is removed normally and one whose removal has to fail.
    ASSERT_GE(assignments.size(), 2u);
    LeadDetailsScreen* screen = openEntry(QStringLiteral("Lead detail"));
    ASSERT_TRUE(screen);
    selectTab(screen, 1);
    QWidget* tab = shownNamed(screen, QStringLiteral("leadAllocationTab"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(
        tab->findChildren<QWidget*>(QStringLiteral("partnerAssignmentCard")).size(), qsizetype(assignments.size()));
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_compact_allocation"));

    click(shownNamed(tab, QStringLiteral("partnerSelectionMode")));
    // Collects the visible cards from the current page and sorts them from top to bottom, so that
    // index 0 is the upper card whatever order the children were created in. It runs anew each
    // time, since selecting a card may rebuild the tab.
    const auto cards = [&] {
        QList<QWidget*> out;
        for (QWidget* w : shownNamed(current(), QStringLiteral("leadAllocationTab"))
                              ->findChildren<QWidget*>(QStringLiteral("partnerAssignmentCard")))
            if (w->isVisible())
                out.append(w);
        std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return out;
    };
    const qint64 first = cards().at(0)->property("partnerId").toLongLong();
    const qint64 second = cards().at(1)->property("partnerId").toLongLong();
    // The name comes from the server's second assignment and the id from the second card, so the
    // cards are expected in the server's order.
    const QString secondName = compact_lead::assignmentPartnerName(assignments.at(1).as_object());
    // Each card is scrolled into view just before its click, since the second one may lie outside
    // the frame until then.
    reveal(current(), cards().at(0));
    click(cards().at(0));
    reveal(current(), cards().at(1));
    click(cards().at(1));
    tab = shownNamed(current(), QStringLiteral("leadAllocationTab"));
    EXPECT_EQ(shownLabel(tab, QStringLiteral("selectedPartnersCount"))->text(), QStringLiteral("2 selected"));
    testing_support::saveScreenshot(frame(), QStringLiteral("lead_detail_compact_allocation_selected"));

    // Another session took the second partner off meanwhile.
    ASSERT_EQ(rawDelete("/records/unassign_partners_from_lead/",
                  "{\"lead_id\":" + std::to_string(lead_screens_gallery::kDetailLead)
                      + ",\"partner_id\":" + std::to_string(second) + "}"),
        204);
    click(shownNamed(tab, QStringLiteral("unassignPartners")));
    ASSERT_TRUE(spinUntil([this] { return !toasts->failures().isEmpty(); }))
        << toasts->messages().join(u'|').toStdString();
    // Of the two selected, one removal is confirmed and one is refused. The message therefore
    // counts 1 and not 2, names the partner that failed, and is reported as a failure.
    EXPECT_EQ(toasts->failures().last(),
        QStringLiteral("1 partner(s) unassigned successfully; failed to unassign ") + secondName);
    // Read from the server and not from the page: the first partner must really be gone from the
    // stored lead.
    const json::Object after = rawLead(lead_screens_gallery::kDetailLead);
    for (const json::Value& v : after.at("partner_assignments").as_array())
        EXPECT_NE(v.as_object().at("partner_id").to_number<qint64>(), first);

    // Assigning: the picker's first partner, with the count in the toast.
    ASSERT_TRUE(spinUntil([&] { return shownNamed(current(), QStringLiteral("assignPartners")) != nullptr; }));
    click(shownNamed(current(), QStringLiteral("assignPartners")));
    ASSERT_TRUE(spinUntil([this] { return !pickerRows().isEmpty(); }));
    testing_support::waitUntilStill(host);
    EXPECT_TRUE(shows(host, QStringLiteral("Allocate Lead To Partners")));
    click(pickerRows().first());
    // Here the confirm step is required, as the partner picker can take several choices; the count
    // in the toast is that of the chosen rows.
    click(shownNamed(host, QStringLiteral("pickerConfirm")));
    ASSERT_TRUE(toastSeen(QStringLiteral("1 partner(s) assigned successfully")))
        << toasts->messages().join(u'|').toStdString();
    // Even a single partner goes through the bulk request.
    EXPECT_TRUE(server().lastRequest("/records/bulk_assign_partners/", "PUT"));
}

} // namespace
