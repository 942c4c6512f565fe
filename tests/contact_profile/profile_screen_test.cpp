/*
 * Drives the contact profile page in a real window against the fixture's local server, and checks
 * both what the page shows and what the server was sent. Most tests read a seeded contact over
 * HTTP, open its page, act through clicks and keys, then compare labels, toasts, request counts
 * and request bodies. Widgets are found by object name or dynamic property, so those names are
 * part of what is tested. Server delays and failures last for a set number of requests and have to
 * be armed before the action that sends them. The later tests use a page stack as well, to take
 * pages and drawers away while a request is still running.
 */
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "../support/screen_support.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/contact_detail_controller.h"
#include "service/contact_service.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/shell/unopened_link_offer.h"
#include "utils/link_launcher.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/contacts/profile/contact_profile_screen_desktop.h"

#include "pages/dev/fit_check.h"
#include "profile_fixture.h"
#include "../support/time_zone.h"
#include "utils/locale_format.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <QLineEdit>
#include <boost/json.hpp>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Adds the ways to open a profile and to reach its rows, edit links and drawer fields. The lookups
// hold no state, so each call sees the widgets as they are now; after a save or a tab change, look
// a widget up again and don't keep the old pointer.
class ProfileScreenTest : public ProfileWindowTest {
protected:
    // As the contact tables open it: through the page catalogue, whose
    // binding gives the page its own detail controller.
    static ContactProfileScreenDesktop* build(qint64 id)
    {
        // The cast gives null if the catalogue answers with a page of another type.
        return qobject_cast<ContactProfileScreenDesktop*>(desktoppages::freshPage(
            QStringLiteral("ContactProfileScreenDesktop"), contact_links::profileArgument(id, false), QString()));
    }

    // Opens the page and returns once its load has ended, well or badly. "notFound" ends the wait
    // just as "profile" does, so a test that needs the record asserts `bodyState()` itself. A test
    // that wants to see the skeleton uses `place(build(id))` directly.
    ContactProfileScreenDesktop* open(qint64 id)
    {
        auto* page = place(build(id));
        // EXPECT and not ASSERT, because a fatal check can't be used in a function that returns a
        // value; after a timeout the page is still handed back.
        EXPECT_TRUE(testing_support::spinUntil([page] { return page->bodyState() != QLatin1String("skeleton"); }));
        testing_support::flushEvents();
        return page;
    }

    // The value text of the overview field row labelled `label`.
    static QString fieldValue(QWidget* page, const QString& label)
    {
        // The row is known by its property because its caption is painted and has no label to
        // search for. Hidden rows are passed over, so a field on a tab that isn't shown doesn't
        // count.
        for (QWidget* w : page->findChildren<QWidget*>())
            if (w->property("fieldLabel").toString() == label && w->isVisible())
                if (auto* v = w->findChild<QLabel*>(QStringLiteral("fieldValue")))
                    return v->text();
        // No such row gives an empty string, so a comparison with real text fails and nothing is
        // dereferenced.
        return {};
    }

    // The "Edit" link of the section titled `section`. Null means either that no section has this
    // title or that the section has no link. Visibility isn't looked at here, unlike in
    // `shownSection`.
    static QWidget* editLinkOf(QWidget* page, const QString& section)
    {
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("overviewSection")))
            if (w->property("sectionTitle").toString() == section)
                return w->findChild<QWidget*>(QStringLiteral("sectionEdit"));
        // Also the answer for a while when the sections are being rebuilt, which is why a test may
        // wait for this to turn non-null after a save.
        return nullptr;
    }

    // The drawer's line edits by position, counted from 0 in the order of the widget tree. Every
    // QLineEdit below the panel counts, so adding or moving a field in a drawer shifts the indexes
    // the tests use.
    QLineEdit* drawerInput(int index) const
    {
        const QList<QLineEdit*> edits = panel()->findChildren<QLineEdit*>();
        // Past the last field the result is null, which callers can assert on.
        return index < edits.size() ? edits.at(index) : nullptr;
    }

    // Presses the Save button in the open drawer's header. It doesn't wait for anything: the
    // caller waits for the drawer to close, or checks that it stayed open.
    void pressDrawerSave()
    {
        // A failed ASSERT returns from this helper only, and the test that called it runs on to
        // its own next check.
        auto* header = panel()->findChild<EditDrawerHeader*>();
        ASSERT_NE(header, nullptr);
        click(header->saveButton());
    }
};

} // namespace

// The expected values come from the server's list at run time and aren't written here, so the test
// doesn't depend on which contact the seed puts first.
TEST_F(ProfileScreenTest, opensOnOverviewAndShowsTheContactsOwnRecord)
{
    const json::Object row = firstContact();
    const qint64 id = json::Reader(row).integer("id");
    // `firstContact` answers with an empty object when the list can't be read; this stops the test
    // before a page is opened without a usable id.
    ASSERT_GT(id, 0);
    ContactProfileScreenDesktop* page = open(id);
    ASSERT_EQ(page->bodyState(), QStringLiteral("profile"));
    EXPECT_EQ(page->activeTab(), ContactProfileScreenDesktop::Tab::overview);
    auto* name = page->findChild<QLabel*>(QStringLiteral("profileName"));
    ASSERT_NE(name, nullptr);
    // Only the start is compared: the record holds `last_name` apart from `name`, and the heading
    // may go on after the first name.
    EXPECT_TRUE(name->text().startsWith(json::Reader(row).string("name")));
    EXPECT_EQ(page->tabStrip()->count(), 4);
    const QString shot = testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_1280x800"));
    EXPECT_FALSE(shot.isEmpty());
}

// The card's quick actions keep their captions apart at both window sizes:
// each caption whole, none touching the next ("WhatsAppLinkedIn").
TEST_F(ProfileScreenTest, theQuickActionCaptionsStandApartAtBothSizes)
{
    ContactProfileScreenDesktop* page = open(json::Reader(firstContact()).integer("id"));
    ASSERT_EQ(page->bodyState(), QStringLiteral("profile"));
    // The same page is resized and not built again, so the second round also covers a layout that
    // has to adapt while shown.
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        // Positions are read below, so the new layout has to have settled first.
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("contact_profile_actions_%1x%2").arg(size.width()).arg(size.height()));
        QList<QRect> captions;
        for (const char* name : { "Email", "Call", "WhatsApp", "LinkedIn", "Chat" }) {
            auto* tile = page->findChild<QWidget*>(QStringLiteral("actionTile_") + QString::fromLatin1(name));
            ASSERT_NE(tile, nullptr) << name;
            ASSERT_TRUE(tile->isVisible()) << name;
            // A tile can hold other labels than its caption, so the caption is picked by its text.
            QLabel* caption = nullptr;
            for (QLabel* l : tile->findChildren<QLabel*>())
                if (l->text() == QString::fromLatin1(name))
                    caption = l;
            ASSERT_NE(caption, nullptr) << name;
            // Whole captions are checked on their own, since a shortened text could stand well
            // apart from its neighbours and still be wrong.
            EXPECT_EQ(fit_check::textsCutShort(tile), QStringList());
            // The caption's ink: its text's advance, centred where it is drawn.
            const int ink = caption->fontMetrics().horizontalAdvance(caption->text());
            // Window coordinates, so that captions of different tiles can be compared with each
            // other.
            const QRect at(caption->mapTo(window.get(), QPoint()), caption->size());
            // The label may be wider than its text, so its own rectangle would say too much. For a
            // label at x 100, 80 wide, with a text 50 wide: the centre is 139, and the ink runs
            // from 114 to 163.
            captions << QRect(at.center().x() - ink / 2, at.top(), ink, at.height());
        }
        // Every pair is compared once, not just neighbours, because the tiles may wrap into rows.
        // Widening one of the two by 3 on both sides is enough whichever stands left: ink ending
        // at 163 reaches to 166, so the next may start at 167, with three free pixels between
        // them.
        for (int i = 0; i < captions.size(); ++i)
            for (int j = i + 1; j < captions.size(); ++j)
                EXPECT_FALSE(captions.at(i).adjusted(-3, 0, 3, 0).intersects(captions.at(j)))
                    << "captions " << i << " and " << j << " touch";
        EXPECT_EQ(fit_check::widerThanTheirView(page), QStringList());
    }
}

// The zone is set before the page is opened and holds until the test ends, so the page formats its
// times under it.
TEST_F(ProfileScreenTest, theCreatedTimeIsShownInTheUsersZone)
{
    // UTC+05:30: a record's moment reads 5 h 30 min later than its UTC text.
    const testing_support::ScopedTimeZone zone("Asia/Kolkata");
    const json::Object row = firstContact();
    const qint64 id = json::Reader(row).integer("id");
    const auto created = locale_format::parseIso8601(json::Reader(row).string("created_on"));
    // A text without an offset parses as local time and would name no fixed moment; the conversion
    // below would then prove nothing about zones.
    ASSERT_TRUE(created && created->timeSpec() != Qt::LocalTime) << "the seed stamps a moment";
    ContactProfileScreenDesktop* page = open(id);
    ASSERT_EQ(page->bodyState(), QStringLiteral("profile"));
    // Worked out here from the server's text, apart from the page. A record made at 20:00 UTC on
    // March 1 reads 01:30 on March 2, so the date can change as well as the hour. The C locale
    // keeps the month names English on any machine.
    const QString local = QLocale::c().toString(created->toTimeZone(QTimeZone("Asia/Kolkata")), u"MMM dd, yyyy, HH:mm");
    EXPECT_EQ(fieldValue(page, QStringLiteral("Created")), local);
}

// The id is far above what the test expects the seed to hold. `open` returns here too, since the
// skeleton gives way to the not-found body.
TEST_F(ProfileScreenTest, anUnknownContactEndsInNotFound)
{
    ContactProfileScreenDesktop* page = open(987654);
    EXPECT_EQ(page->bodyState(), QStringLiteral("notFound"));
    EXPECT_TRUE(shownText(page, QStringLiteral("Contact not found")));
}

// A page for a second contact, opened after the first one's page is gone, has to show its skeleton
// until its own record arrives, not the record loaded before.
TEST_F(ProfileScreenTest, anotherContactsRecordLeftInTheControllerIsNeverShown)
{
    const qint64 first = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* a = open(first);
    ASSERT_EQ(a->bodyState(), QStringLiteral("profile"));
    // Deleted directly, so that only what outlives a page could carry the first record over.
    delete a;
    auto res = rawGet("/contacts/?page=1&page_size=5");
    const auto body = json::parseObject(QByteArray::fromStdString(res->body));
    // Needs two contacts in the seed; `at(1)` throws on a shorter list and fails the test.
    const qint64 second = json::Reader(body->at("results").as_array().at(1)).integer("id");
    // Armed before the page is built, because the load may start as soon as the page exists.
    // Without the 300 ms the answer could be in before the skeleton is looked at.
    server().delayNext("/contacts/" + std::to_string(second) + "/", 300, 1);
    // Not `open`, which would wait until the skeleton is gone.
    auto* b = place(build(second));
    EXPECT_EQ(b->bodyState(), QStringLiteral("skeleton"));
    ASSERT_TRUE(testing_support::spinUntil([b] { return b->bodyState() == QLatin1String("profile"); }));
    EXPECT_EQ(b->controller()->contactDetails.peek()->id, second);
}

// One edit followed all the way: the drawer, the request, the toast, the page's own row and the
// record on the server.
TEST_F(ProfileScreenTest, basicInformationDrawerSavesAndTheProfileShowsTheNewValue)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    // Taken before the edit, as the measure for the fields the save must leave alone.
    const json::Object before = contactOnServer(id);
    click(editLinkOf(page, QStringLiteral("Identity")));
    ASSERT_TRUE(drawerOpen());
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_basic_drawer"));
    QLineEdit* title = drawerInput(1); // Name, Job Title, Seniority, ...
    ASSERT_NE(title, nullptr);
    // With the whole text selected, the first key typed replaces it; otherwise the new title would
    // be added to the old one.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Head of Procurement"));
    // Made before Save is pressed, so that it is in place when the save reports its result.
    testing_support::ToastCapture toasts;
    pressDrawerSave();
    ASSERT_TRUE(drawerClosed());
    // The drawer closing doesn't mean that the page has drawn the new record yet, so the row is
    // waited for.
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return fieldValue(page, QStringLiteral("Job title")) == QLatin1String("Head of Procurement"); }));
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Contact updated successfully")));

    // Untouched phones go back exactly as stored, whatever their form.
    const json::Object sent = lastBody(("/contacts/" + std::to_string(id) + "/").c_str(), "PUT");
    EXPECT_EQ(json::Reader(sent).string("mobile_phone"), json::Reader(before).string("mobile_phone"));
    EXPECT_EQ(json::Reader(sent).string("corporate_phone"), json::Reader(before).string("corporate_phone"));
    // The request body shows what was sent; this shows that it was also stored.
    EXPECT_EQ(json::Reader(contactOnServer(id)).string("title"), QStringLiteral("Head of Procurement"));
}

// The save is started by the Return key alone; the header's button isn't pressed.
TEST_F(ProfileScreenTest, enterInADrawerFieldSavesTheDrawer)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    click(editLinkOf(page, QStringLiteral("Identity")));
    ASSERT_TRUE(drawerOpen());
    QLineEdit* title = drawerInput(1);
    ASSERT_NE(title, nullptr);
    // The click gives the field the keyboard focus. The typing and the Return below go to whatever
    // has the focus, not to a widget named in the call.
    click(title);
    title->selectAll();
    testing_support::typeIntoFocus(QStringLiteral("Chief Buyer"));
    testing_support::ToastCapture toasts;
    testing_support::pressKey(Qt::Key_Return);
    ASSERT_TRUE(drawerClosed());
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return toasts.messages().contains(QStringLiteral("Contact updated successfully")); }));
    EXPECT_EQ(json::Reader(contactOnServer(id)).string("title"), QStringLiteral("Chief Buyer"));
}

// Goes through the picker with the keyboard, then checks the stored country and not only the text
// the field shows.
TEST_F(ProfileScreenTest, theBasicDrawersCountryTakesATypedChoiceAndSavesIt)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    click(editLinkOf(page, QStringLiteral("Identity")));
    ASSERT_TRUE(drawerOpen());
    SearchableDropdownFieldBase* picker = nullptr;
    // The picker can exist before it can be used, so the wait covers both. It is looked up in each
    // pass, so the pointer kept at the end is the one that was found ready.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        picker = panel()->findChild<SearchableDropdownFieldBase*>(QStringLiteral("countryPicker"));
        return picker && picker->isInteractive();
    }));
    // Scrolled into view as a user would, then opened with a click.
    if (auto* area = panel()->findChild<QScrollArea*>())
        area->ensureWidgetVisible(picker);
    // Lets the scroll take effect first, so that the click lands where the picker now is.
    testing_support::flushEvents();
    click(picker);
    ASSERT_TRUE(picker->isOpen());
    // Part of the name, in lower case, has to be enough for Return to take "Germany" from the
    // list.
    testing_support::typeIntoFocus(QStringLiteral("germ"));
    testing_support::pressKey(Qt::Key_Return);
    ASSERT_TRUE(testing_support::spinUntil([&] { return !picker->isOpen(); }));
    EXPECT_EQ(picker->shownText(), QStringLiteral("Germany"));
    testing_support::ToastCapture toasts;
    pressDrawerSave();
    ASSERT_TRUE(drawerClosed());
    EXPECT_EQ(json::Reader(contactOnServer(id)).string("country"), QStringLiteral("Germany"));
}

// A save that fails the drawer's own check has to stay in the drawer: the message is shown, no
// request goes out and the drawer remains open.
TEST_F(ProfileScreenTest, basicDrawerRefusesABlankNameAndABadEmailWithoutSending)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    click(editLinkOf(page, QStringLiteral("Identity")));
    ASSERT_TRUE(drawerOpen());
    // Select and delete leaves the name truly empty, as a user clearing the field would.
    drawerInput(0)->selectAll();
    QTest::keyClick(drawerInput(0), Qt::Key_Delete);
    // Opening the page has already asked for this path, so the count is compared with its value
    // just before the press and not with zero.
    const int before = calls(("/contacts/" + std::to_string(id) + "/").c_str());
    pressDrawerSave();
    EXPECT_TRUE(shownText(panel(), QStringLiteral("Please enter name")));
    // Read straight after the press, without a wait: the refusal has to happen within the click.
    EXPECT_EQ(calls(("/contacts/" + std::to_string(id) + "/").c_str()), before);
    EXPECT_FALSE(host->layers().isEmpty());
}

// A drawer that edits only the links still sends a PUT for the contact, so the fields it doesn't
// show have to be sent as they were stored.
TEST_F(ProfileScreenTest, socialDrawerSendsTheLinksAndLeavesTheNameAlone)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    const json::Object before = contactOnServer(id);
    ContactProfileScreenDesktop* page = open(id);
    click(editLinkOf(page, QStringLiteral("Social Profiles")));
    ASSERT_TRUE(drawerOpen());
    // Index 0 is the LinkedIn address and index 1 the Facebook one.
    QLineEdit* facebook = drawerInput(1);
    facebook->selectAll();
    QTest::keyClicks(facebook, QStringLiteral("facebook.com/harborpine"));
    pressDrawerSave();
    ASSERT_TRUE(drawerClosed());
    const json::Object sent = lastBody(("/contacts/" + std::to_string(id) + "/").c_str(), "PUT");
    // If the joined display name were sent as `name`, a contact stored as "Ann" and "Lee" would
    // become "Ann Lee" with the last name "Lee", and grow again with each save.
    EXPECT_EQ(json::Reader(sent).string("name"), json::Reader(before).string("name")); // not name + last name
    EXPECT_EQ(json::Reader(sent).string("facebook_url"), QStringLiteral("https://facebook.com/harborpine"));
    // The stored record is read again, because a right-looking request alone doesn't show that
    // both name fields came through unchanged.
    const json::Object after = contactOnServer(id);
    EXPECT_EQ(json::Reader(after).string("name"), json::Reader(before).string("name"));
    EXPECT_EQ(json::Reader(after).string("last_name"), json::Reader(before).string("last_name"));
}

// The drawer holds the LinkedIn address to the add-contact rule, but a
// stored one the user leaves alone (saved before that rule) never blocks a
// save and goes back as it came.
TEST_F(ProfileScreenTest, socialDrawerLetsAStoredLinkAloneAndRefusesATypedBadOne)
{
    const json::Object row = firstContact();
    const qint64 id = json::Reader(row).integer("id");
    // The address is written through the service, past the drawer and its rule, since the drawer
    // itself would refuse it. This has to be done before the page opens and loads the record.
    json::Object stored;
    stored["name"] = row.at("name");
    stored["email"] = row.at("email");
    stored["person_linkedin_url"] = "HTTP://x";
    ASSERT_TRUE(testing_support::await(ContactService().updateContact(id, stored)).ok());
    ContactProfileScreenDesktop* page = open(id);
    click(editLinkOf(page, QStringLiteral("Social Profiles")));
    ASSERT_TRUE(drawerOpen());
    // The field shows the stored address character for character; a tidied one would differ from
    // the record before the user had touched it.
    EXPECT_EQ(drawerInput(0)->text(), QStringLiteral("HTTP://x"));
    // Another field is changed, so that there is something to save while the LinkedIn address
    // stays untouched.
    QLineEdit* facebook = drawerInput(1);
    click(facebook);
    facebook->selectAll();
    QTest::keyClicks(facebook, QStringLiteral("facebook.com/harborpine"));
    const std::string path = "/contacts/" + std::to_string(id) + "/";
    pressDrawerSave();
    ASSERT_TRUE(drawerClosed()) << "the stored link held the save back";
    const json::Object sent = lastBody(path.c_str(), "PUT");
    // Sent back with its capitals and without any repair, while the address typed next to it did
    // get its scheme.
    EXPECT_EQ(json::Reader(sent).string("person_linkedin_url"), QStringLiteral("HTTP://x"));
    EXPECT_EQ(json::Reader(sent).string("facebook_url"), QStringLiteral("https://facebook.com/harborpine"));

    // Typed, the same kind of address is refused as on Add Contact.
    ASSERT_TRUE(testing_support::spinUntil([&] { return editLinkOf(page, QStringLiteral("Social Profiles")); }));
    // The drawer is opened anew, so the fields have to be looked up again; those found before
    // belonged to the closed one.
    click(editLinkOf(page, QStringLiteral("Social Profiles")));
    ASSERT_TRUE(drawerOpen());
    QLineEdit* linkedin = drawerInput(0);
    click(linkedin);
    linkedin->selectAll();
    // Of the same form as the stored address but not equal to it, so it can't pass as the one left
    // alone.
    QTest::keyClicks(linkedin, QStringLiteral("HTTP://y"));
    // Counted after the first save, so the comparison below covers this press only.
    const int puts = calls(path.c_str());
    pressDrawerSave();
    EXPECT_TRUE(testing_support::spinUntil(
        [&] { return shownText(panel(), QStringLiteral("Please enter a valid LinkedIn URL")); }));
    EXPECT_EQ(calls(path.c_str()), puts);
}

// Follows a draft from blanks to a saved note: nothing is sent for blanks, the draft outlives a
// change of tab, and the saved text is shown as written.
TEST_F(ProfileScreenTest, saveNoteSendsTheNoteAndTheTimelineShowsIt)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    page->selectTab(ContactProfileScreenDesktop::Tab::notes);
    testing_support::flushEvents();
    auto* editor = page->findChild<QPlainTextEdit*>(QStringLiteral("noteEditor"));
    ASSERT_NE(editor, nullptr);
    // Blanks only: nothing is sent.
    QTest::keyClicks(editor, QStringLiteral("   "));
    // The three blanks stay in the editor after this press, and the next text is typed behind
    // them.
    click(page->findChild<QPushButton*>(QStringLiteral("saveNoteButton")));
    EXPECT_EQ(calls("/contacts/notes/"), 0);
    QTest::keyClicks(editor, QStringLiteral("Call back after the budget review"));
    // The draft survives a trip to another tab.
    page->selectTab(ContactProfileScreenDesktop::Tab::overview);
    // The editor is looked up again below, since going to another tab and back may replace it.
    page->selectTab(ContactProfileScreenDesktop::Tab::notes);
    testing_support::flushEvents();
    editor = page->findChild<QPlainTextEdit*>(QStringLiteral("noteEditor"));
    // Trimmed because of the blanks typed first: the editor holds "   Call back after the budget
    // review".
    EXPECT_EQ(editor->toPlainText().trimmed(), QStringLiteral("Call back after the budget review"));
    click(page->findChild<QPushButton*>(QStringLiteral("saveNoteButton")));
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls("/contacts/notes/") == 1; }));
    // Compared untrimmed, so the leading blanks have to be gone from what is sent.
    EXPECT_EQ(json::Reader(lastBody("/contacts/notes/", "POST")).string("note"),
        QStringLiteral("Call back after the budget review"));
    // The draft is cleared and the timeline filled in their own time, so both are waited for
    // together. The editor is found again in each pass, as the tab may be rebuilt meanwhile.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        auto* e = page->findChild<QPlainTextEdit*>(QStringLiteral("noteEditor"));
        return e && e->toPlainText().isEmpty() && shownText(page, QStringLiteral("Added Note"));
    }));
    // The note reads back on its card, as written and as plain text.
    EXPECT_TRUE(shownText(page, QStringLiteral("Call back after the budget review")));
    // A note that looks like markup: the tags have to be shown as characters and must not make the
    // word bold.
    QTest::keyClicks(
        page->findChild<QPlainTextEdit*>(QStringLiteral("noteEditor")), QStringLiteral("<b>Bring</b> the quote"));
    click(page->findChild<QPushButton*>(QStringLiteral("saveNoteButton")));
    ASSERT_TRUE(testing_support::spinUntil([&] { return shownText(page, QStringLiteral("<b>Bring</b> the quote")); }));
    // The text alone can't tell, because a QLabel returns the same `text()` whether it renders the
    // tags or not. The format has to be plain on every note card.
    for (QLabel* l : page->findChildren<QLabel*>(QStringLiteral("activityNoteText")))
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_note_read_back"));
}

// An update of the contact reads by one name in the Overview's activity and
// in the Notes timeline.
TEST_F(ProfileScreenTest, anUpdateIsNamedAlikeInTheOverviewAndTheNotes)
{
    qint64 id = 0;
    auto page = rawGet("/contacts/?page=1&page_size=20");
    const auto body = json::parseObject(QByteArray::fromStdString(page ? page->body : std::string()));
    ASSERT_TRUE(body);
    // Looks for a contact whose log holds an update, since not every seeded contact needs to have
    // one. The first one found is used.
    for (const json::Value& row : *json::Reader(*body).array("results")) {
        const qint64 candidate = json::Reader(row.as_object()).integer("id");
        auto logs = rawGet("/contacts/get_contact_logs/?contact_id=" + std::to_string(candidate));
        // The quotes are part of the search, so a longer name that merely contains this one
        // doesn't match.
        if (logs && logs->body.find("\"contact_updated\"") != std::string::npos) {
            id = candidate;
            break;
        }
    }
    ASSERT_GT(id, 0) << "no seeded contact has an update in its log";
    ContactProfileScreenDesktop* profile = open(id);
    ASSERT_TRUE(testing_support::spinUntil([&] { return shownText(profile, QStringLiteral("Contact Updated")); }))
        << "the Overview's activity";
    // `shownText` counts visible labels only, so once the Overview is out of view the match has to
    // come from the timeline.
    profile->selectTab(ContactProfileScreenDesktop::Tab::notes);
    ASSERT_TRUE(testing_support::spinUntil([&] { return shownText(profile, QStringLiteral("Contact Updated")); }))
        << "the Notes timeline";
    // The other wording for the same event must not appear next to the shared one.
    EXPECT_FALSE(shownText(profile, QStringLiteral("Updated Contact")));
}

// The note editor's "Clear" is the kit's secondary button, and empties the draft.
TEST_F(ProfileScreenTest, theNoteEditorsClearIsTheKitsSecondaryButton)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    page->selectTab(ContactProfileScreenDesktop::Tab::notes);
    testing_support::flushEvents();
    auto* editor = page->findChild<QPlainTextEdit*>(QStringLiteral("noteEditor"));
    ASSERT_NE(editor, nullptr);
    // Found by name as a plain widget and then cast, so a button of another class gives null here
    // just as a missing one does.
    auto* clear = qobject_cast<DtSecondaryButton*>(page->findChild<QWidget*>(QStringLiteral("clearNoteButton")));
    ASSERT_TRUE(clear) << "the kit's secondary button";
    EXPECT_EQ(clear->text(), QStringLiteral("Clear"));
    // Something has to be in the editor first, or its being empty after the click would show
    // nothing.
    QTest::keyClicks(editor, QStringLiteral("A draft to drop"));
    click(clear);
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_note_editor_buttons"));
}

// An address made of blanks has to count as no profile, and the button's tooltip then says what is
// missing.
TEST_F(ProfileScreenTest, enrichIsGreyWithoutALinkedInProfile)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    json::Object clear;
    clear["person_linkedin_url"] = "   ";
    // Sent as a PATCH by a client of its own, so only this one field of the record is named. It
    // comes before `open`, so the page loads the record with the blank address.
    httplib::Client client("127.0.0.1", server().port());
    client.Patch(("/contacts/" + std::to_string(id) + "/").c_str(),
        httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } }, boost::json::serialize(clear),
        "application/json");
    ContactProfileScreenDesktop* page = open(id);
    ASSERT_NE(page->enrichButton(), nullptr);
    EXPECT_EQ(page->enrichButton()->toolTip(), QStringLiteral("LinkedIn profile required to enrich"));
}

// Walks the picker from its first page to the chosen deal, with exact request counts: one request
// for each page, one empty page as the end, and none after that.
TEST_F(ProfileScreenTest, theDealPickerPagesUntilAnEmptyPageAndAssociatesTheChosenDeal)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    click(page->findChild<QWidget*>(QStringLiteral("addDealButton")));
    ASSERT_TRUE(drawerOpen());
    QWidget* drawer = panel()->findChild<QWidget*>(QStringLiteral("dealPickerDrawer"));
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->width(), 420);
    // The rows are counted by their radio buttons, fresh on each call, because paging adds rows
    // and a search replaces them.
    auto rows = [drawer] { return drawer->findChildren<QRadioButton*>().size(); };
    // A full first page is 20 rows, which the arithmetic below relies on.
    ASSERT_TRUE(testing_support::spinUntil([&] { return rows() == 20; }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_deal_picker"));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    auto* assign = drawer->findChild<QPushButton*>(QStringLiteral("pickerAssignButton"));
    EXPECT_FALSE(assign->isEnabled()) << "nothing chosen yet";

    // Scrolled to the end, page after page: every page of 20, then one empty
    // page, then nothing more. (The deals controller's own first page is in
    // before counting starts.)
    // The home area's own deal loads (the first page, then again after the
    // profile) come in a chain: wait until no further one is asked.
    for (int seen = -1; seen != calls("/deals/");) {
        seen = calls("/deals/");
        ASSERT_TRUE(testing_support::waitForAnswers());
        testing_support::flushEvents();
    }
    // The server's own total is the measure for the rows. One row is enough to ask for, since
    // `count` covers all of them.
    const auto countAnswer = rawGet("/deals/?page=1&page_size=1");
    ASSERT_TRUE(countAnswer);
    const int total
        = int(json::Reader(*json::parseObject(QByteArray::fromStdString(countAnswer->body))).integer("count"));
    const int firstPageCalls = calls("/deals/"); // the count asked just now included
    ASSERT_GT(total, 20);
    // With a total of 50 the last page would come back half full, and the picker might end there
    // without asking for an empty one.
    ASSERT_EQ(total % 20, 0) << "the seed fills whole pages, so the last page asked is empty";
    auto* list = drawer->findChild<QScrollArea*>(QStringLiteral("pickerList"));
    while (rows() < total) {
        // Each round asks for one more page by moving to the end, then waits until its rows are
        // in; the maximum grows with them, so it has to be read again each time.
        const int before = rows();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        ASSERT_TRUE(testing_support::spinUntil([&] { return rows() > before; }));
        testing_support::flushEvents();
    }
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // With 60 deals this is 3: page 1 was in before the counting began, so pages 2 and 3 and the
    // empty page 4 make three further requests.
    const int pages = total / 20;
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls("/deals/") == firstPageCalls + pages; }));
    testing_support::flushEvents();
    // Away from the end and back. Setting a scroll bar to the value it already has signals
    // nothing, so without this step the end wouldn't be reached a second time.
    list->verticalScrollBar()->setValue(0);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    testing_support::flushEvents();
    // A request sent too many would have been answered by now, so the count below is final.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/deals/"), firstPageCalls + pages);
    EXPECT_EQ(rows(), total);

    // A search starts over from page one with the trimmed text; a trailing blank asks nothing.
    auto* search = drawer->findChild<QLineEdit*>();
    const int beforeSearch = calls("/deals/");
    QTest::keyClicks(search, QStringLiteral("Renewal"));
    // Every letter asks again; only the answer to the whole text is shown.
    const auto onlyRenewals = [&] {
        const QList<QLabel*> names = drawer->findChildren<QLabel*>(QStringLiteral("pickerRowLabel"));
        // `all_of` is true for an empty list, so the list has to be checked for rows first;
        // otherwise the moment when the rows are cleared would pass as a finished search.
        return !names.isEmpty() && std::all_of(names.begin(), names.end(), [](QLabel* l) {
            return l->text().contains(QLatin1String("Renewal"));
        });
    };
    ASSERT_TRUE(testing_support::spinUntil(onlyRenewals));
    // The answers to the shorter texts typed on the way, one a letter, have come.
    ASSERT_TRUE(testing_support::waitForAnswers());
    // "Renewal" has seven letters, so at least seven requests. More are allowed, as the picker may
    // also ask for a further page.
    EXPECT_GE(calls("/deals/"), beforeSearch + 7);
    const int afterSearch = calls("/deals/");
    QTest::keyClicks(search, QStringLiteral(" "));
    EXPECT_TRUE(onlyRenewals()); // a new search would have cleared the rows at once
    ASSERT_TRUE(testing_support::waitForAnswers()); // and its request would be in by now
    EXPECT_EQ(calls("/deals/"), afterSearch);
    EXPECT_TRUE(onlyRenewals());

    testing_support::flushEvents(); // the new rows laid out before they are clicked
    QRadioButton* first = drawer->findChildren<QRadioButton*>().first();
    // The id is what follows the first underscore of the row's object name: a name ending in "_42"
    // gives 42.
    const qint64 dealId = first->objectName().section(QLatin1Char('_'), 1).toLongLong();
    click(first);
    // The button was disabled while nothing was chosen; choosing a row has to enable it.
    ASSERT_TRUE(testing_support::spinUntil([&] { return assign->isEnabled(); }));
    testing_support::ToastCapture toasts;
    click(assign);
    ASSERT_TRUE(drawerClosed());
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Deal associated successfully")));
    // Read from the deal's side, because the link to the contact is kept on the deal.
    auto deal = rawGet("/deals/" + std::to_string(dealId) + "/");
    ASSERT_TRUE(deal);
    EXPECT_EQ(json::Reader(*json::parseObject(QByteArray::fromStdString(deal->body))).integer("contact_id"), id);
}

// Both record pickers: a refused first page says why with a Refresh in the
// rows' place, never "No partners found" / "No deals found"; Refresh loads it.
TEST_F(ProfileScreenTest, aRecordPickerWhoseLoadWasRefusedSaysWhyAndRefreshes)
{
    struct Case {
        const char* button;
        const char* drawer;
        std::string path;
    };
    const Case cases[] = {
        { "addPartnerButton", "partnerPickerDrawer", "/partners/" },
        { "addDealButton", "dealPickerDrawer", "/deals/" },
    };
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.drawer);
        // The profile's and the home area's own loads of the path are in first.
        for (int seen = -1; seen != calls(k.path.c_str());) {
            seen = calls(k.path.c_str());
            ASSERT_TRUE(testing_support::waitForAnswers());
            testing_support::flushEvents();
        }
        // Armed before the click, since opening the drawer sends the request.
        server().failNext(k.path, 500);
        click(page->findChild<QWidget*>(QString::fromLatin1(k.button)));
        ASSERT_TRUE(drawerOpen());
        QWidget* drawer = panel()->findChild<QWidget*>(QString::fromLatin1(k.drawer));
        ASSERT_NE(drawer, nullptr);
        QWidget* failure = nullptr;
        // An error page that exists but is still hidden doesn't count.
        ASSERT_TRUE(testing_support::spinUntil([&] {
            failure = drawer->findChild<QWidget*>(QStringLiteral("workspaceErrorPage"));
            return failure && failure->isVisible();
        }));
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_%1_failed").arg(k.drawer));
        EXPECT_EQ(drawer->findChild<QWidget*>(QStringLiteral("pickerEmpty")), nullptr);
        EXPECT_FALSE(failure->findChild<QLabel*>(QStringLiteral("workspaceErrorText"))->text().isEmpty());
        click(failure->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
        // Rows are matched by the start of their name and as plain buttons, so the same check
        // serves the partners' check boxes and the deals' radio buttons.
        ASSERT_TRUE(testing_support::spinUntil([&] {
            return !drawer->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^pickerRow_"))).isEmpty();
        })) << "Refresh loads the rows";
        EXPECT_EQ(drawer->findChild<QWidget*>(QStringLiteral("workspaceErrorPage")), nullptr);
        // The drawer has to be gone before the next round, which presses another button on the
        // page beneath it.
        click(drawer->findChild<QPushButton*>(QStringLiteral("pickerCancelButton")));
        ASSERT_TRUE(drawerClosed());
    }
}

// The order of the ticks, not of the rows, has to reach the server. The test also goes through a
// refusal first, which must lose neither the ticks nor their order.
TEST_F(ProfileScreenTest, thePartnerPickerSendsEveryTickedPartnerInTheOrderTicked)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    click(page->findChild<QWidget*>(QStringLiteral("addPartnerButton")));
    ASSERT_TRUE(drawerOpen());
    QWidget* drawer = panel()->findChild<QWidget*>(QStringLiteral("partnerPickerDrawer"));
    ASSERT_NE(drawer, nullptr);
    // Two rows are needed, or there would be no order to tell apart.
    ASSERT_TRUE(testing_support::spinUntil([&] { return drawer->findChildren<QCheckBox*>().size() >= 2; }));
    testing_support::flushEvents();
    const QList<QCheckBox*> boxes = drawer->findChildren<QCheckBox*>();
    const auto idOf = [](QCheckBox* b) { return b->objectName().section(QLatin1Char('_'), 1).toLongLong(); };
    const qint64 second = idOf(boxes.at(1));
    const qint64 first = idOf(boxes.at(0));
    // The lower row is ticked first, so that the order ticked and the order listed differ.
    click(boxes.at(1));
    click(boxes.at(0));
    testing_support::ToastCapture toasts;
    auto* assign = drawer->findChild<QPushButton*>(QStringLiteral("pickerAssignButton"));
    // Refused: the drawer stays open with its ticks, and says so.
    server().failNext("/contacts/bulk_assign_partners/", 400);
    click(assign);
    // Once the failure is shown the drawer has to be still there, and the ticks are counted next.
    ASSERT_TRUE(testing_support::spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_FALSE(host->layers().isEmpty());
    int ticked = 0; // the rows are rebuilt while saving: look them up again
    for (QCheckBox* b : drawer->findChildren<QCheckBox*>())
        if (b->isChecked())
            ticked += idOf(b) == first || idOf(b) == second ? 1 : 100;
    EXPECT_EQ(ticked, 2);
    // The second press has to wait until the button can be used again after the refused save.
    ASSERT_TRUE(testing_support::spinUntil([&] { return assign->isEnabled(); }));
    click(assign);
    ASSERT_TRUE(drawerClosed());
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("2 partner(s) assigned successfully")));
    const json::Object sent = lastBody("/contacts/bulk_assign_partners/", "PUT");
    const json::Array* ids = json::Reader(sent).array("partners_id");
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(ids->size(), 2u);
    // The second row's id comes first, as it was ticked first, and the refused try in between
    // hasn't changed that.
    EXPECT_EQ(ids->at(0).as_int64(), second);
    EXPECT_EQ(ids->at(1).as_int64(), first);
}

// ---- Lifetimes: pages, drawers and controllers that go while a request runs ----

namespace {

// Puts the profile on the page stack, so that popping it takes the page and its controller away as
// leaving the profile does.
class ProfileLifetimeTest : public ProfileScreenTest {
protected:
    void SetUp() override
    {
        ProfileScreenTest::SetUp();
        // The locator is handed ownership; `nav` is only a borrowed pointer to it. It has to be
        // there before `push`, which opens the profile by way of the stack.
        nav = core::ServiceLocator::instance().put(std::make_unique<DesktopNavController>());
    }

    // Opens the profile on the page stack, as a click on a contact's name does.
    ContactProfileScreenDesktop* push(qint64 id)
    {
        contact_links::openContactProfile(id, false, QStringLiteral("Profile"));
        // On an empty stack `value(-1)` gives null and the cast keeps it null, so `push` then
        // returns null and the caller can assert on it. Unlike `open`, it doesn't wait for the
        // record.
        auto* page = qobject_cast<ContactProfileScreenDesktop*>(nav->stackPages().value(nav->stackPages().size() - 1));
        return page ? place(page) : nullptr;
    }

    // The path of one contact, in the form the server's counts, delays and failures are keyed by.
    static std::string detailPath(qint64 id) { return "/contacts/" + std::to_string(id) + "/"; }
    // The client logs "API => <url>" once the answer to a GET has arrived.
    static bool answered(const testing_support::LogCapture& log, const QString& part)
    {
        // Both parts have to be on the same line: the requested path may also be logged in lines
        // that don't report an answer.
        for (const QString& line : log.text().split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("API =>")) && line.contains(part))
                return true;
        return false;
    }

    // Not owned here.
    DesktopNavController* nav = nullptr;
};

} // namespace

// Two profiles open at once must not share a controller, or loading the second would change the
// record under the first.
TEST_F(ProfileLifetimeTest, twoOpenProfilesHaveADetailControllerEachAndTheTopOneGoesWithItsPage)
{
    auto res = rawGet("/contacts/?page=1&page_size=5");
    const auto body = json::parseObject(QByteArray::fromStdString(res->body));
    const json::Array& rows = body->at("results").as_array();
    const qint64 first = json::Reader(rows.at(0)).integer("id");
    const qint64 second = json::Reader(rows.at(1)).integer("id");

    ContactProfileScreenDesktop* a = push(first);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(testing_support::spinUntil([a] { return a->bodyState() == QLatin1String("profile"); }));
    ContactProfileScreenDesktop* b = push(second);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(testing_support::spinUntil([b] { return b->bodyState() == QLatin1String("profile"); }));
    // A QPointer turns null when its object is destroyed, so it can be asked about the controller
    // after the page is gone.
    QPointer<ContactDetailController> ca = a->controller();
    QPointer<ContactDetailController> cb = b->controller();
    ASSERT_TRUE(ca && cb);
    EXPECT_NE(ca.data(), cb.data());
    EXPECT_EQ(ca->contactDetails.peek()->id, first);
    EXPECT_EQ(cb->contactDetails.peek()->id, second);

    nav->pop();
    // Gives deletions left to the event loop time to run before the pointers are read.
    testing_support::flushEvents();
    EXPECT_FALSE(cb);
    ASSERT_TRUE(ca);
    // The page beneath keeps both its state and its own record when the one above it is popped.
    EXPECT_EQ(a->bodyState(), QStringLiteral("profile"));
    EXPECT_EQ(ca->contactDetails.peek()->id, first);
}

// The page is popped while two answers are outstanding. Handling them must not reach into the
// destroyed page or controller.
TEST_F(ProfileLifetimeTest, leavingAProfileWhileItsLoadRunsTouchesNothingOfThePage)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    // Both of the page's loads are held back for 600 ms, and armed before `push` starts them.
    server().delayNext(detailPath(id), 600, 1);
    server().delayNext("/contacts/get_contact_logs/", 600, 1);
    testing_support::LogCapture log;
    QPointer<ContactProfileScreenDesktop> page = push(id);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bodyState(), QStringLiteral("skeleton"));
    QPointer<ContactDetailController> controller = page->controller();
    // The request has to have reached the server before the page leaves; otherwise there might be
    // no answer left to arrive late.
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls(detailPath(id).c_str()) == 1; }));

    nav->pop();
    testing_support::flushEvents();
    EXPECT_FALSE(page);
    EXPECT_FALSE(controller);
    // Both answers arrive after the page and its controller are gone.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        // With the page and controller gone, the client's log is what still tells that the answers
        // came. Ending the test earlier would miss the moment it is about.
        return answered(log, QStringLiteral("/contacts/%1/").arg(id))
            && answered(log, QStringLiteral("get_contact_logs"));
    }));
    testing_support::flushEvents();
    EXPECT_FALSE(core::ServiceLocator::instance().findAll<ContactDetailController>().contains(controller.data()));
}

// The CRM drawer saves in several requests, one after another. Closing it stops the ones not yet
// sent but can't take back the one already on its way.
TEST_F(ProfileLifetimeTest, closingTheCrmDrawerInTheMiddleOfItsSaveStopsTheSave)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = push(id);
    ASSERT_TRUE(testing_support::spinUntil([page] { return page->bodyState() == QLatin1String("profile"); }));
    // Pressed while not shown, as this test always has.
    click(editLinkOf(page, QStringLiteral("CRM Activity")), {}, testing_support::Hidden::Allowed);
    ASSERT_TRUE(drawerOpen());
    QLineEdit* remark = drawerInput(0); // Call remark, Call status, Remarks, ...
    QLineEdit* status = drawerInput(1);
    ASSERT_TRUE(remark && status);
    remark->selectAll();
    QTest::keyClicks(remark, QStringLiteral("Call back in March"));
    // Changing a second field gives the save a second call-status request to make, the one that
    // must never be sent.
    status->selectAll();
    QTest::keyClicks(status, QStringLiteral("INTERESTED"));
    // The number of requests for the contact itself before the save, to show later that this part
    // didn't go out either.
    const int writes = calls(detailPath(id).c_str());
    // Long enough to close the drawer within the first request. The delay covers two, so a second
    // one, if sent, would be slow as well.
    server().delayNext("/contacts/update_call_status/", 1500, 2);
    testing_support::ToastCapture toasts;
    pressDrawerSave();
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls("/contacts/update_call_status/") == 1; }));

    // A click beside the drawer closes it while the first change is on its way.
    ASSERT_FALSE(host->layers().isEmpty());
    // The last layer is the topmost one, and the point lies near its left edge, outside the
    // drawer.
    QTest::mouseClick(host->layers().last(), Qt::LeftButton, {}, QPoint(40, 300));
    ASSERT_TRUE(drawerClosed());
    testing_support::flushEvents();
    // The drawer has to be destroyed, not just hidden, or the rest of the test wouldn't show what
    // happens without it.
    EXPECT_EQ(host->findChild<QWidget*>(QStringLiteral("contactEditDrawer")), nullptr);

    // The change that was sent is reported; the rest of the save is not sent.
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return toasts.messages().contains(QStringLiteral("Call Status updated!")); }));
    // Gives the save a chance to go on after the first answer, before the counts are read.
    testing_support::flushEvents();
    EXPECT_EQ(calls("/contacts/update_call_status/"), 1);
    EXPECT_EQ(calls(detailPath(id).c_str()), writes);
}

// The picker drawer lives in the overlay host and outlasts the page that opened it. Its late
// answer has to be handled without the page's controller.
TEST_F(ProfileLifetimeTest, aPartnerAssignmentAnsweredAfterTheProfileLeftReadsNothingOfItsController)
{
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = push(id);
    ASSERT_TRUE(testing_support::spinUntil([page] { return page->bodyState() == QLatin1String("profile"); }));
    // Pressed while not shown, as this test always has.
    click(page->findChild<QWidget*>(QStringLiteral("addPartnerButton")), {}, testing_support::Hidden::Allowed);
    ASSERT_TRUE(drawerOpen());
    QWidget* drawer = panel()->findChild<QWidget*>(QStringLiteral("partnerPickerDrawer"));
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(testing_support::spinUntil([&] { return !drawer->findChildren<QCheckBox*>().isEmpty(); }));
    testing_support::flushEvents();
    click(drawer->findChildren<QCheckBox*>().at(0));
    testing_support::ToastCapture toasts;
    // Both settings meet in the same request: it is held for 800 ms and then refused.
    server().delayNext("/contacts/bulk_assign_partners/", 800, 1);
    server().failNext("/contacts/bulk_assign_partners/", 400);
    click(drawer->findChild<QPushButton*>(QStringLiteral("pickerAssignButton")));
    // Waited for, so that the page leaves after the request was sent and before it is answered.
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls("/contacts/bulk_assign_partners/") == 1; }));

    // The page leaves (and its controller with it) while the drawer waits.
    QPointer<ContactDetailController> controller = page->controller();
    nav->pop();
    testing_support::flushEvents();
    EXPECT_FALSE(controller);

    // The failure is still reported to the user, though the controller is gone.
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return toasts.failures().contains(QStringLiteral("Failed to assign partners")); }));
    EXPECT_FALSE(host->layers().isEmpty()); // a refused assignment keeps the drawer
}

// The link in the picker closes the drawer and opens the new-deal page with this contact's id as
// its argument.
TEST_F(ProfileScreenTest, aNewDealFromTheDealPickerIsMadeForThisContact)
{
    // `ProfileScreenTest` registers no page stack of its own, and the link needs one to open its
    // page on.
    auto* nav = core::ServiceLocator::instance().put(std::make_unique<DesktopNavController>());
    const qint64 id = json::Reader(firstContact()).integer("id");
    ContactProfileScreenDesktop* page = open(id);
    click(page->findChild<QWidget*>(QStringLiteral("addDealButton")));
    ASSERT_TRUE(drawerOpen());
    QWidget* drawer = panel()->findChild<QWidget*>(QStringLiteral("dealPickerDrawer"));
    ASSERT_NE(drawer, nullptr);
    auto* link = drawer->findChild<QPushButton*>(QStringLiteral("addNewDealLink"));
    ASSERT_NE(link, nullptr);
    // In a button's text "&&" is shown as a single "&"; one alone would mark the next character as
    // a shortcut.
    EXPECT_EQ(link->text(), QStringLiteral("Add && Associate New Deal"));
    click(link);
    ASSERT_TRUE(drawerClosed());
    ASSERT_FALSE(nav->entries.peek().isEmpty());
    // The new page has to be on top. Its name and argument are read back from the page, as the
    // catalogue knows them.
    const DesktopNavEntry top = nav->entries.peek().last();
    EXPECT_EQ(top.title, QStringLiteral("Create New Deal"));
    EXPECT_EQ(desktoppages::screenNameOf(top.page), QStringLiteral("AddDealScreenDesktop"));
    EXPECT_EQ(desktoppages::argumentOf(top.page), QString::number(id));
}

// Email with no mail program on the machine says so and offers the address
// to copy; the copy is on the clipboard.
TEST_F(ProfileScreenTest, emailWithNoMailProgramSaysSoAndOffersToCopyTheAddress)
{
    const json::Object row = firstContact();
    const qint64 id = json::Reader(row).integer("id");
    const QString address = json::Reader(row).string("email");
    ASSERT_FALSE(address.isEmpty());
    // Stands in for a machine where nothing opens a link: it refuses each one without starting a
    // program. The opener set before is kept, to be put back at the end.
    const LinkLauncher::Opener previous = LinkLauncher::setOpener([](const QUrl&, LaunchMode) { return false; });
    // Installed before the click, so that the refused link finds something to offer the address.
    unopened_link_offer::install();
    ContactProfileScreenDesktop* page = open(id);
    ASSERT_EQ(page->bodyState(), QStringLiteral("profile"));
    QWidget* email = page->findChild<QWidget*>(QStringLiteral("actionTile_Email"));
    ASSERT_TRUE(email);
    click(email);
    DtConfirmDialog* offer = nullptr;
    // The predicate also stores the dialog it finds, so `offer` is set once the wait succeeds.
    ASSERT_TRUE(testing_support::spinUntil([&] { return (offer = window->findChild<DtConfirmDialog*>()) != nullptr; }));
    EXPECT_TRUE(offer->message().contains(QStringLiteral("No e-mail program"))) << offer->message().toStdString();
    EXPECT_TRUE(offer->message().contains(address));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_profile_no_mail_program"));
    // Confirming is what copies the address; the dialog has to close after it as well.
    click(offer->confirmButton());
    ASSERT_TRUE(testing_support::spinUntil([this] { return !window->findChild<DtConfirmDialog*>(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
    // The offer and the opener are set through free and static functions, not on this fixture, so
    // they would stay in force for the tests that follow.
    unopened_link_offer::uninstall();
    LinkLauncher::setOpener(previous);
}
