// The add-leads screens opened from their gallery in the 360 x 724 frame
// against the stand-in, driven with clicks: the tab with and without
// callbacks, the CSV wizard end to end, the saved-list import and the two
// pickers with succeeding and failing callbacks.

#include "../contacts/contacts_fixture.h"

#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "controller/add_from_leads_controller.h"
#include "common_widgets/import_preview/mapping_cards.h"
#include "common_widgets/import_preview/shared_preview_table.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/dev/lead_screens_gallery.h"
#include "pages/leads/compact/add_lead_screen.h"
#include "pages/shared/add_leads/compact/add_via_list_screen.h"
#include "pages/shared/add_leads/compact/import_csv_screen.h"
#include "pages/shared/add_leads/compact/picker_screens.h"
#include "pages/shared/add_leads/tabs/add_leads_tab.h"
#include "utils/csv_file_mixin.h"

#include "../support/test_support.h"
#include "../support/screen_support.h"
#include "utils/env.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// The endpoint that both the CSV wizard and the saved-list import post to. Tests pass it to
// calls() to count requests and to lastBody() to read what was sent, so a count of 0 shows that a
// callback took the contacts instead.
constexpr const char* kAgentImport = "/outreach/emails/import-contacts/";

// Puts the gallery, an overlay host and the navigator's page stack into one window. A test opens
// an entry by its label, takes the page the navigator then shows, and finds widgets inside it by
// object name, so renaming an object in a screen breaks the lookups here.
class AddLeadsScreensTest : public ContactsTest {
protected:
    // The order matters. The navigator is emptied before a new gallery hands it a new stack, the
    // first route is opened only once that stack is set, and the toast capture starts last, so a
    // test counts only toasts raised after the start-up.
    void SetUp() override
    {
        ContactsTest::SetUp();
        auto& navigator = core::Navigator::instance();
        navigator.clear();
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        host = new OverlayHost(window.get());
        // The gallery calls this to get the widget its routes are drawn in. The new stack goes
        // straight to the navigator as its host, so pages opened by route appear inside the
        // gallery's frame.
        gallery = createLeadScreensGallery([](QWidget* parent) {
            auto* stack = new QStackedWidget(parent);
            stack->setObjectName(QStringLiteral("galleryRouteStack"));
            core::Navigator::instance().setHost(stack);
            return stack;
        });
        layout->addWidget(gallery);
        // The route that lies under whatever an entry opens. The wizard test waits for it to be
        // current again as the sign that the import closed the screen.
        navigator.to(QStringLiteral("/academy"));
        window->show();
        // The gallery joined the window after the overlay host was made and so lies above it.
        // Raising the host puts its sheets back on top, where they can be seen and clicked.
        host->raise();
        flushEvents();
        toasts = std::make_unique<testing_support::ToastCapture>();
        // The switch is set through a free function, not on this gallery, so it is put back at
        // both ends of a test. One that makes callbacks fail can then leave nothing behind for the
        // next.
        lead_screens_gallery::setCallbacksFail(false);
        // The picker reads nextFile when it is asked for a file, not when it is installed, so a
        // test sets nextFile just before it clicks the upload box. While nextFile holds nothing,
        // the picker answers as if no file had been picked. The picker that was there before is
        // kept for TearDown.
        m_previousPicker = CsvFileMixin::setFilePicker(
            [this]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> { co_return nextFile; });
    }
    // Undoes SetUp before the window goes. The picker holds this fixture's address, so it is
    // replaced first; the navigator lets go of its stack while that stack still exists, since the
    // window owns it and takes it along. The flush then runs what the destruction left queued,
    // before the base fixture takes down what it set up.
    void TearDown() override
    {
        CsvFileMixin::setFilePicker(m_previousPicker);
        lead_screens_gallery::setCallbacksFail(false);
        toasts.reset();
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        window.reset();
        flushEvents();
        ContactsTest::TearDown();
    }

    // The phone-sized part of the gallery, 360 x 724, and not the whole 1000 x 800 window.
    // Screenshots and the checks for cut-off widgets use it, so the gallery's own entry list does
    // not count against a screen's fit.
    QWidget* frame() const { return lead_screens_gallery::rootView(gallery); }

    // Every answer in and the lists rebuilt from it.
    static void settle()
    {
        // Answers come first, because handling them queues the rebuild. Two flushes follow, so
        // that work queued by the first one is done as well. Nothing is asserted here: a caller
        // still has to check for the state it needs.
        testing_support::waitForAnswers();
        flushEvents();
        flushEvents();
    }

    void openEntry(const QString& label)
    {
        // The label has to match the gallery's entry exactly, since it is part of the object name
        // searched for. Waiting until the window is still keeps the next click from landing on a
        // page that is moving.
        click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + label));
        testing_support::waitUntilStill(window.get());
    }

    // Waits for the navigator's current page to be a W and returns it, or null when the wait runs
    // out, so callers assert on the result. A page of that type that is already current satisfies
    // it at once: to go from one page to another of the same type, a test needs a further
    // condition, as the edit form does.
    template <class W> W* shown() const
    {
        W* w = nullptr;
        spinUntil([&] { return (w = qobject_cast<W*>(core::Navigator::instance().currentPage())) != nullptr; });
        return w;
    }

    QWidget* sheetRow(const QString& label) const
    {
        // Sheets open in the overlay host and not in the screen, so the rows are searched there.
        // Hidden rows are passed over, as a row of a sheet that is closing could carry the same
        // label. Null means that no such row shows yet, which lets callers poll.
        for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("sheetRow"))) {
            if (!row->isVisible())
                continue;
            for (QLabel* l : row->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
                if (l->text() == label)
                    return row;
        }
        return nullptr;
    }

    // Maps one column as a user would: open the card's dropdown, wait for the row, click it. The
    // card index counts from 0. A failed ASSERT leaves only this helper and the calling test runs
    // on, so callers check the resulting card or progress themselves.
    void chooseAttribute(ImportCsvScreen* screen, int card, const QString& label)
    {
        const auto cards = screen->body()->findChildren<ColumnMappingCard*>();
        ASSERT_GT(cards.size(), card);
        click(cards.at(card)->dropdown()->button());
        QWidget* row = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (row = sheetRow(label)) != nullptr; })) << label.toStdString();
        // The row exists before the sheet has finished sliding in, and a click sent then could
        // miss it. The second wait, after the click, lets the sheet leave so that it does not
        // cover the next card's dropdown.
        testing_support::waitUntilStill(host);
        click(row);
        testing_support::waitUntilStill(host);
        flushEvents();
    }

    // Gives the whole text of each visible label, leaving out hidden and empty ones. Tests call
    // contains() on the list, which compares complete strings: "Total Rows: 2" has to be the full
    // text of a label, not a part of one.
    QStringList visibleTexts(QWidget* root) const
    {
        QStringList out;
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty())
                out << l->text();
        return out;
    }

    void shoot(const QString& name) { testing_support::saveScreenshot(frame(), name); }

    // Finds the card through its visible name label, as the label's direct parent. It returns null
    // while the list is being rebuilt, so the waits below test the card before they look inside
    // it, and look it up again each time instead of keeping the pointer.
    QWidget* listCard(QWidget* screen, const QString& name) const
    {
        for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("viaListName")))
            if (l->text() == name && l->isVisible())
                return l->parentWidget();
        return nullptr;
    }

    // The shown card of that object name (a rebuilt list hides the old ones until they go).
    static QWidget* shownCard(QWidget* screen, const QString& name)
    {
        for (QWidget* w : screen->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    // Owns the overlay host and the gallery, which are plain pointers into its widget tree. Both
    // are dead once TearDown resets the window.
    std::unique_ptr<QWidget> window;
    OverlayHost* host = nullptr;
    QWidget* gallery = nullptr;
    // The tab the gallery draws in its phone-wide frame fits it as a screen fits the phone.
    void expectTheFrameFits() const
    {
        // These helpers return the offending widgets as a list. Comparing with an empty list, and
        // not just testing for emptiness, makes a failure print what did not fit.
        EXPECT_EQ(testing_support::cutAtTheSides(frame()), QStringList());
        EXPECT_EQ(testing_support::textsCutShort(frame()), QStringList());
        EXPECT_EQ(testing_support::wideScrollBars(frame()), QStringList());
        EXPECT_EQ(frame()->width(), testing_support::kPhoneSize.width());
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
    // What the replaced picker hands back at the next click on the upload box. It stays set after
    // use, so a second click picks the same file again unless the test changes it.
    std::optional<CsvFileMixin::PickedFile> nextFile;

private:
    CsvFileMixin::FilePicker m_previousPicker;
};

// The two entries differ in one card: without callbacks the tab offers "Add via list", with them
// "Add From Leads". The exact list of titles is compared, so an extra card or a changed order
// fails as well.
TEST_F(AddLeadsScreensTest, TheTabShowsViaListOrFromLeadsNeverBoth)
{
    EXPECT_EQ(frame()->size(), QSize(360, 724));
    openEntry(QStringLiteral("Add leads tab"));
    auto* tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->cardTitles(),
        (QStringList { QStringLiteral("Add contacts"), QStringLiteral("Add via list"), QStringLiteral("Import CSV") }));
    shoot(QStringLiteral("add_leads_tab"));
    expectTheFrameFits();

    openEntry(QStringLiteral("Add leads tab with callbacks"));
    spinUntil([&] { return lead_screens_gallery::shownTab(gallery) != nullptr; });
    tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->cardTitles(),
        (QStringList {
            QStringLiteral("Add contacts"), QStringLiteral("Import CSV"), QStringLiteral("Add From Leads") }));
    shoot(QStringLiteral("add_leads_tab_callbacks"));
    expectTheFrameFits();

    click(tab->card(QStringLiteral("Import CSV")));
    EXPECT_NE(shown<ImportCsvScreen>(), nullptr);
}

TEST_F(AddLeadsScreensTest, TheWizardUploadsMapsPreviewsAndImports)
{
    openEntry(QStringLiteral("Import CSV"));
    ImportCsvScreen* screen = shown<ImportCsvScreen>();
    ASSERT_NE(screen, nullptr);
    // With no file loaded the main button only raises the notice. The hidden back button shows
    // that the wizard is still on its first step.
    click(screen->primaryButton());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Please upload a file first"));
    EXPECT_FALSE(screen->backButton()->isVisible());

    // Three columns and two data rows, the last one ending in a comma, so Grace has a third field
    // that is empty. Cells are counted from 0 without the header: cellAt(1, 2) is Grace's Company,
    // which the table draws as a dash.
    nextFile = CsvFileMixin::PickedFile { QStringLiteral("people.csv"),
        "Name,Email,Company\nAda Lovelace,ada@engines.io,Analytical\nGrace Hopper,grace@navy.mil,\n" };
    click(screen->body()->findChild<QWidget*>(QStringLiteral("uploadBox")));
    ASSERT_TRUE(spinUntil([&] { return screen->body()->findChild<SharedPreviewTable*>() != nullptr; }));
    auto* table = screen->body()->findChild<SharedPreviewTable*>();
    EXPECT_EQ(table->countLabel()->text(), QStringLiteral("Showing 2 of 2 rows"));
    EXPECT_EQ(table->cellAt(1, 2)->text(), QStringLiteral("—")) << "an empty cell";
    EXPECT_TRUE(visibleTexts(screen).contains(QStringLiteral("people.csv")));
    shoot(QStringLiteral("import_csv_upload"));

    click(screen->primaryButton());
    ASSERT_NE(screen->body()->findChild<MappingProgressCard*>(), nullptr);
    // The headers read Name, Email and Company, yet no column starts out mapped. The wizard leaves
    // the choice to the user, which is why the next click is refused.
    EXPECT_EQ(screen->body()->findChild<MappingProgressCard*>()->countLabel()->text(), QStringLiteral("0/3"));
    const auto cards = screen->body()->findChildren<ColumnMappingCard*>();
    ASSERT_EQ(cards.size(), 3);
    // Next without Name: the notice, and the red line until a column is Name.
    click(screen->primaryButton());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Please map at least the Name column to continue"));
    EXPECT_NE(screen->body()->findChild<QWidget*>(QStringLiteral("nameMappingWarning")), nullptr);
    // Skipping is a choice of its own, but it does not count as mapped: the badge stays "Not
    // Mapped", and after Name and Email are chosen the progress reads 2/3, not 3/3. The cards are
    // searched for again after each choice, since a choice may rebuild them.
    chooseAttribute(screen, 2, QStringLiteral("Skip this column"));
    EXPECT_EQ(screen->body()->findChildren<ColumnMappingCard*>().at(2)->dropdown()->shownText(),
        QStringLiteral("Skip this column"));
    EXPECT_EQ(screen->body()->findChildren<ColumnMappingCard*>().at(2)->badge()->text(), QStringLiteral("Not Mapped"));
    chooseAttribute(screen, 0, QStringLiteral("Name"));
    EXPECT_EQ(screen->body()->findChild<QWidget*>(QStringLiteral("nameMappingWarning")), nullptr);
    chooseAttribute(screen, 1, QStringLiteral("Email"));
    EXPECT_EQ(screen->body()->findChild<MappingProgressCard*>()->countLabel()->text(), QStringLiteral("2/3"));
    shoot(QStringLiteral("import_csv_mapping"));

    click(screen->primaryButton());
    EXPECT_EQ(screen->primaryButton()->label(), QStringLiteral("Import"));
    auto* preview = screen->body()->findChild<SharedPreviewTable*>();
    ASSERT_NE(preview, nullptr);
    // Three columns less the skipped Company leave two. Row -1 in cellAt is the header, drawn in
    // capitals, so the mapped Name appears as "NAME".
    EXPECT_EQ(preview->shownColumnCount(), 2) << "the skipped column is left out";
    EXPECT_EQ(preview->cellAt(-1, 0)->text(), QStringLiteral("NAME"));
    EXPECT_TRUE(visibleTexts(screen).contains(QStringLiteral("Total Rows: 2")));
    shoot(QStringLiteral("import_csv_preview"));

    click(screen->primaryButton());
    // Waits for the request first and the return to the base route second. The success toast is
    // read only after both, because by then it is the last message.
    ASSERT_TRUE(spinUntil([&] { return calls(kAgentImport) == 1; }));
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == QStringLiteral("/academy"); }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Contacts imported successfully!"));
    // The body is kept in a named variable because the array pointer below points into it. Reading
    // the array from a temporary would leave the pointer dangling.
    const json::Object body = lastBody(kAgentImport);
    const json::Array* sent = json::Reader(body).array("contacts");
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(sent->size(), 2u);
    // The contacts go out in the order of the file's rows, so index 1 is Grace, under the
    // lower-case key "email" that belongs to the chosen attribute and not under the column's
    // header.
    EXPECT_EQ(json::Reader(sent->at(1).as_object()).string("email"), QStringLiteral("grace@navy.mil"));
}

// The platform's own file dialog, answered with keys: Escape picks nothing
// and leaves the upload ready; a typed path arrives as the file.
TEST_F(AddLeadsScreensTest, TheRealFileDialogHandsBackThePickedCsv)
{
    // An empty picker takes away the one SetUp installed, so the upload box opens the real dialog.
    // TearDown still puts back the picker that was there before the test.
    CsvFileMixin::setFilePicker({});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("people.csv"));
    {
        // The file lives in a block of its own so that it is flushed and closed before the dialog
        // hands its path to the wizard, which could otherwise read an empty or partial file.
        QFile sheet(path);
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write("Name,Email\nAda Lovelace,ada@engines.io\n");
    }
    openEntry(QStringLiteral("Import CSV"));
    ImportCsvScreen* screen = shown<ImportCsvScreen>();
    ASSERT_NE(screen, nullptr);
    click(screen->body()->findChild<QWidget*>(QStringLiteral("uploadBox")));
    // A cancelled dialog must leave the wizard able to ask again. No table appears, and the second
    // click on the same box opens the dialog once more.
    ASSERT_TRUE(testing_support::cancelFileDialog());
    flushEvents();
    EXPECT_EQ(screen->body()->findChild<SharedPreviewTable*>(), nullptr);

    click(screen->body()->findChild<QWidget*>(QStringLiteral("uploadBox")));
    ASSERT_TRUE(testing_support::answerFileDialog(path));
    ASSERT_TRUE(spinUntil([&] { return screen->body()->findChild<SharedPreviewTable*>() != nullptr; }));
    EXPECT_EQ(
        screen->body()->findChild<SharedPreviewTable*>()->countLabel()->text(), QStringLiteral("Showing 1 of 1 rows"));
    click(screen->primaryButton());
    EXPECT_NE(screen->body()->findChild<MappingProgressCard*>(), nullptr)
        << "the picked file is there: no 'upload first'";
}

// Opened through the tab that has callbacks, the same wizard ends in onImportCsv. The request
// count is read only after the callback has been seen, when a post from this import would already
// have been expected.
TEST_F(AddLeadsScreensTest, WithACallbackImportHandsOverTheMapsAndSendsNothing)
{
    openEntry(QStringLiteral("Add leads tab with callbacks"));
    auto* tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
    ASSERT_NE(tab, nullptr);
    click(tab->card(QStringLiteral("Import CSV")));
    ImportCsvScreen* screen = shown<ImportCsvScreen>();
    ASSERT_NE(screen, nullptr);
    // A file with a header and no data rows still loads: the table appears and counts 0 of 0 rows.
    // No error is raised, unlike for a file that cannot be parsed.
    nextFile = CsvFileMixin::PickedFile { QStringLiteral("only_header.csv"), "Name,Email\n" };
    click(screen->body()->findChild<QWidget*>(QStringLiteral("uploadBox")));
    ASSERT_TRUE(spinUntil([&] { return screen->body()->findChild<SharedPreviewTable*>() != nullptr; }));
    EXPECT_EQ(
        screen->body()->findChild<SharedPreviewTable*>()->countLabel()->text(), QStringLiteral("Showing 0 of 0 rows"));
    // A better file replaces it.
    nextFile = CsvFileMixin::PickedFile { QStringLiteral("people.csv"), "Name;Email\nAda;ada@engines.io\n" };
    click(screen->body()->findChild<QWidget*>(QStringLiteral("uploadBox")));
    // Waits for the new file's name and not for a table, because the table of the first file is
    // already there and would end the wait too early.
    ASSERT_TRUE(spinUntil([&] { return visibleTexts(screen).contains(QStringLiteral("people.csv")); }));
    click(screen->primaryButton());
    // Only the first column is mapped. The contact that arrives is therefore just name = Ada: the
    // semicolon was taken as the separator, or the name would hold the whole line, and the
    // unmapped Email is left out of the map.
    chooseAttribute(screen, 0, QStringLiteral("Name"));
    click(screen->primaryButton());
    click(screen->primaryButton());
    ASSERT_TRUE(
        spinUntil([&] { return lead_screens_gallery::lastReceived().callback == QStringLiteral("onImportCsv"); }));
    EXPECT_EQ(lead_screens_gallery::lastReceived().contacts,
        (QList<QVariantMap> { { { QStringLiteral("name"), QStringLiteral("Ada") } } }));
    EXPECT_EQ(calls(kAgentImport), 0);
}

TEST_F(AddLeadsScreensTest, AMalformedFileShowsWhyAndLoadsNothing)
{
    openEntry(QStringLiteral("Import CSV"));
    ImportCsvScreen* screen = shown<ImportCsvScreen>();
    ASSERT_NE(screen, nullptr);
    // The quote before Ada is never closed, so the parser reaches the end of the file inside a
    // field. The whole file is refused, including the header that reads well, and the toast names
    // both the file and the reason.
    nextFile = CsvFileMixin::PickedFile { QStringLiteral("broken.csv"), "Name\n\"Ada\n" };
    click(screen->body()->findChild<QWidget*>(QStringLiteral("uploadBox")));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(
        toasts->failures().last(), QStringLiteral("\"broken.csv\" was not loaded: a quoted field is never closed"));
    EXPECT_EQ(screen->body()->findChild<SharedPreviewTable*>(), nullptr);
    // Shows that the refused file left nothing behind: the wizard still asks for an upload, as it
    // does when just opened.
    click(screen->primaryButton());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Please upload a file first"));
    EXPECT_EQ(calls(kAgentImport), 0);
}

TEST_F(AddLeadsScreensTest, AddViaListImportsIntoTheAgentAndTellsEachOutcome)
{
    openEntry(QStringLiteral("Add via list"));
    AddViaListScreen* screen = shown<AddViaListScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return !screen->findChildren<QLabel*>(QStringLiteral("viaListName")).isEmpty(); }));
    settle();
    shoot(QStringLiteral("add_via_list"));
    // The first list of the page: a failed load says so and leaves Import; then its members go to the agent.
    QLabel* first = screen->findChildren<QLabel*>(QStringLiteral("viaListName")).first();
    // Name and id are copied out while the label exists, since the import rebuilds the cards and
    // the label may go with them. The id is all that follows the first colon of the card's object
    // name: a name ending in ":42" gives "42".
    const QString name = first->text();
    const QString id = first->parentWidget()->objectName().section(u':', 1);
    server().failNext("/lists/" + id.toStdString() + "/", 500);
    click(first->parentWidget()->findChild<QPushButton*>(QStringLiteral("viaListImport")));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Failed to import from \"") + name + u'"');
    // A failed import has to give the Import button back. The card is looked up anew at each poll,
    // and tested for null first, because it can be missing for a moment during the rebuild.
    ASSERT_TRUE(spinUntil([&] {
        return listCard(screen, name)
            && listCard(screen, name)->findChild<QPushButton*>(QStringLiteral("viaListImport"));
    }));
    settle();
    click(listCard(screen, name)->findChild<QPushButton*>(QStringLiteral("viaListImport")));
    ASSERT_TRUE(spinUntil([&] { return calls(kAgentImport) == 1; }));
    // After a successful import the card carries an "imported" label. Waiting for that label as
    // well as for the request makes sure that the answer has been handled before the toast is
    // read.
    ASSERT_TRUE(spinUntil([&] {
        return listCard(screen, name) && listCard(screen, name)->findChild<QLabel*>(QStringLiteral("viaListImported"));
    }));
    EXPECT_TRUE(toasts->messages().last().endsWith(QStringLiteral(" imported from \"") + name + u'"'))
        << toasts->messages().last().toStdString();
    const json::Object body = lastBody(kAgentImport);
    const json::Array* sent = json::Reader(body).array("contacts");
    ASSERT_NE(sent, nullptr);
    // What a list's members lack must not reach the agent as made-up values: the company name
    // reads as empty, and the LinkedIn key is not there at all.
    for (const json::Value& v : *sent) {
        EXPECT_EQ(json::Reader(v.as_object()).string("company_name"), QString());
        EXPECT_FALSE(v.as_object().contains("linkedin_url"));
    }

    // The archived list's members have no data.
    const QString archived = QStringLiteral("Imported 2022 (archived)");
    auto* bar = screen->findChild<QLineEdit*>();
    ASSERT_NE(bar, nullptr);
    bar->setFocus();
    bar->selectAll();
    testing_support::typeIntoFocus(QStringLiteral("Imported 2022"));
    ASSERT_TRUE(spinUntil([&] { return listCard(screen, archived) != nullptr; }));
    settle();
    // The card's number comes from the list itself, so it says 3 contacts although importing finds
    // none with data to send. The two are not meant to agree.
    EXPECT_EQ(listCard(screen, archived)->findChild<QLabel*>(QStringLiteral("viaListCount"))->text(),
        QStringLiteral("3 contacts"));
    // The last toast so far is from an earlier import. Counting the messages and waiting for one
    // more keeps the test from reading that old one.
    const int before = int(toasts->messages().size());
    click(listCard(screen, archived)->findChild<QPushButton*>(QStringLiteral("viaListImport")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().size() > before; }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("No contacts found in \"Imported 2022 (archived)\""));
    ASSERT_TRUE(spinUntil([&] {
        return listCard(screen, archived)
            && listCard(screen, archived)->findChild<QPushButton*>(QStringLiteral("viaListImport"));
    })) << "back to Import";
    // Still the single request from the first list: a list with no contacts to send posts nothing.
    EXPECT_EQ(calls(kAgentImport), 1);
}

// Lists that could not be loaded are not "No contact lists found": with the
// server out of reach the reason shows with Retry, which loads the lists.
TEST_F(AddLeadsScreensTest, AddViaListThatCannotLoadSaysWhyWithRetryNeverNoLists)
{
    const QString base = env::baseUrl();
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    openEntry(QStringLiteral("Add via list"));
    AddViaListScreen* screen = shown<AddViaListScreen>();
    ASSERT_NE(screen, nullptr);
    QWidget* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = shownCard(screen, QStringLiteral("compactListRetry"))) != nullptr; }));
    settle();
    shoot(QStringLiteral("add_via_list_unreachable"));
    const QStringList texts = visibleTexts(screen);
    EXPECT_FALSE(texts.contains(QStringLiteral("No contact lists found"))) << texts.join(u'|').toStdString();
    auto* reason = shownCard(screen, QStringLiteral("compactListErrorText"));
    ASSERT_NE(reason, nullptr);
    EXPECT_FALSE(static_cast<QLabel*>(reason)->text().isEmpty());

    // The real address has to be back before Retry is clicked, as Retry sends a new request and
    // would fail again otherwise.
    testing_support::useBaseUrl(base);
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return !screen->findChildren<QLabel*>(QStringLiteral("viaListName")).isEmpty(); }));
    settle();
    EXPECT_EQ(shownCard(screen, QStringLiteral("compactListError")), nullptr) << "the failure is gone";
}

TEST_F(AddLeadsScreensTest, ContactsPickerHandsOverOnceAndAFailingCallbackEmptiesTheSelection)
{
    openEntry(QStringLiteral("Add leads tab with callbacks"));
    auto* tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
    click(tab->card(QStringLiteral("Add contacts")));
    SelectContactsScreen* screen = shown<SelectContactsScreen>();
    ASSERT_NE(screen, nullptr);
    // Three cards are needed: one to add at once, and two more to tick for the selection.
    ASSERT_TRUE(spinUntil([&] { return screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd")).size() >= 3; }));
    settle();
    shoot(QStringLiteral("select_contacts"));
    // A double click on Add (two clicks before the list is rebuilt) hands the contact over once.
    QPushButton* add = screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd")).first();
    // The object name outlives the card. Once the list has been rebuilt the button pointer may be
    // dead, so the card is found again by this name.
    const QString cardName = add->parentWidget()->objectName();
    // Two clicks in one go, before the list is rebuilt.
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    ASSERT_TRUE(spinUntil([&] {
        auto* card = shownCard(screen, cardName);
        return card && card->findChild<QLabel*>(QStringLiteral("pickerAdded"));
    }));
    EXPECT_EQ(lead_screens_gallery::lastReceived().callback, QStringLiteral("onAddContacts"));
    EXPECT_EQ(lead_screens_gallery::lastReceived().contacts.size(), 1);
    // Each run of the callback is expected to leave a toast, so one message in all shows that the
    // second click did nothing, which the last received contact alone could not show.
    EXPECT_EQ(toasts->messages().size(), 1) << "the callback ran once";

    // Tick two more: "Add 2 contacts"; a failing callback empties the selection.
    lead_screens_gallery::setCallbacksFail(true);
    QStringList ticked;
    // Takes the first two cards that still have a visible Add button. The card added above now has
    // the "added" label instead, so it is not picked again.
    for (QPushButton* b : screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd"))) {
        if (ticked.size() == 2)
            break;
        if (b->isVisible())
            ticked << b->parentWidget()->objectName();
    }
    // A click on the card itself ticks it, while a click on its Add button would hand it over at
    // once. The bar at the bottom appears with the first tick, and its label goes from "1 contact"
    // to "2 contacts".
    click(shownCard(screen, ticked.at(0)));
    settle();
    auto* bar = screen->findChild<QWidget*>(QStringLiteral("pickerSelectionBar"));
    ASSERT_TRUE(spinUntil([&] { return bar->isVisible(); }));
    EXPECT_EQ(bar->findChild<PrimaryButton*>()->label(), QStringLiteral("Add 1 contact"));
    click(shownCard(screen, ticked.at(1)));
    ASSERT_TRUE(
        spinUntil([&] { return bar->findChild<PrimaryButton*>()->label() == QStringLiteral("Add 2 contacts"); }));
    shoot(QStringLiteral("select_contacts_selection"));
    click(bar->findChild<PrimaryButton*>());
    ASSERT_TRUE(spinUntil([&] { return !bar->isVisible(); })) << "the contacts picker empties the selection";
    // The callback was given both contacts and then failed. The picker empties its selection all
    // the same, but the cards keep their Add buttons, since nothing was added.
    EXPECT_EQ(lead_screens_gallery::lastReceived().contacts.size(), 2);
    settle();
    ASSERT_NE(shownCard(screen, ticked.at(0)), nullptr);
    EXPECT_TRUE(shownCard(screen, ticked.at(0))->findChild<QPushButton*>(QStringLiteral("pickerAdd")))
        << "not marked added";
}

// Wheeling to the end of the contacts asks their next page once, and its
// cards join the list.
TEST_F(AddLeadsScreensTest, ContactsPickerLoadsTheNextPageAtTheEndOfItsList)
{
    openEntry(QStringLiteral("Add leads tab with callbacks"));
    auto* tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
    click(tab->card(QStringLiteral("Add contacts")));
    SelectContactsScreen* screen = shown<SelectContactsScreen>();
    ASSERT_NE(screen, nullptr);
    const auto cards = [&] { return screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd")).size(); };
    ASSERT_TRUE(spinUntil([&] { return cards() >= core::kPageSize; }));
    settle();
    const qsizetype firstPage = cards();
    // Clears the count of the request that brought the first page, so that the 1 expected at the
    // end is the next page alone.
    server().resetCounts();
    // One turn, then the page it asked for lands before the next turn.
    ASSERT_TRUE(spinUntil([&] {
        // Each round turns the wheel once and gives a page up to 600 ms to land. Turning on
        // without that wait could reach the new end and ask for a third page, and the count would
        // no longer be 1.
        testing_support::wheel(screen->list()->viewport(), 10);
        return spinUntil([&] { return cards() > firstPage; }, std::chrono::milliseconds(600));
    }));
    settle();
    EXPECT_EQ(server().callCount("/mastercontacts/"), 1);
}

// The leads picker's search is the kit's search bar (one rounded box, no
// square box inside it), and what is typed into it searches the leads.
TEST_F(AddLeadsScreensTest, TheLeadsPickersSearchIsTheKitsSearchBar)
{
    openEntry(QStringLiteral("Add leads tab with callbacks"));
    auto* tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
    click(tab->card(QStringLiteral("Add From Leads")));
    AddFromLeadsScreen* screen = shown<AddFromLeadsScreen>();
    ASSERT_NE(screen, nullptr);
    settle();
    QLineEdit* search = screen->searchField();
    ASSERT_TRUE(search);
    InlineSearchBar* bar = nullptr;
    // Climbs from the text field through its parents until it meets the kit's search bar. If it
    // reaches the top first, the bar stays null and the check below fails.
    for (QWidget* w = search; w && !bar; w = w->parentWidget())
        bar = qobject_cast<InlineSearchBar*>(w);
    EXPECT_TRUE(bar) << "a stock box inside a styled frame";
    click(search);
    testing_support::typeIntoFocus(QStringLiteral("Ana"));
    // The typed text has to arrive in the controller, not just in the field, so the query is read
    // there. The wait allows for a delay between typing and searching.
    EXPECT_TRUE(spinUntil([&] { return core::find<AddFromLeadsController>()->searchQuery.peek() == u"Ana"; }));
    shoot(QStringLiteral("add_from_leads_search"));
}

TEST_F(AddLeadsScreensTest, LeadsPickerKeepsItsSelectionWhenTheCallbackFails)
{
    openEntry(QStringLiteral("Add leads tab with callbacks"));
    auto* tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
    click(tab->card(QStringLiteral("Add From Leads")));
    AddFromLeadsScreen* screen = shown<AddFromLeadsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd")).size() >= 2; }));
    settle();
    // Set before the selection is made so that the one click on the bar's button runs into the
    // failure.
    lead_screens_gallery::setCallbacksFail(true);
    const QString first
        = screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd")).at(0)->parentWidget()->objectName();
    click(shownCard(screen, first));
    auto* bar = screen->findChild<QWidget*>(QStringLiteral("pickerSelectionBar"));
    ASSERT_TRUE(spinUntil([&] { return bar->isVisible(); }));
    EXPECT_EQ(bar->findChild<PrimaryButton*>()->label(), QStringLiteral("Add 1 lead"));
    click(bar->findChild<PrimaryButton*>());
    ASSERT_TRUE(
        spinUntil([&] { return lead_screens_gallery::lastReceived().callback == QStringLiteral("onAddFromLeads"); }));
    // The callback is recorded before its failure has been dealt with. The flush lets that
    // handling run, or the bar would be found visible simply because nothing had yet had the
    // chance to hide it. The contacts picker behaves the other way and empties its selection.
    flushEvents();
    EXPECT_TRUE(bar->isVisible()) << "the leads picker keeps its selection";
    shoot(QStringLiteral("add_from_leads"));
}

// A failed load of either picker says why with the list's Retry, never its
// empty text; Retry then loads the rows.
TEST_F(AddLeadsScreensTest, APickerWhoseLoadFailedSaysWhyAndRetries)
{
    // One pass for each picker: the entry and card that open it, the request path that is to fail,
    // the text it shows for an empty list, and the name of the screenshot.
    struct Case {
        const char* entry;
        const char* card;
        std::string path;
        const char* emptyText;
        const char* shot;
    };
    const Case cases[] = {
        { "Add leads tab with callbacks", "Add contacts", "/mastercontacts/", "No contacts found",
            "select_contacts_failed" },
        { "Add leads tab with callbacks", "Add From Leads", "/records/", "No leads found", "add_from_leads_failed" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.card);
        // Leaves the picker that the previous pass opened. Without this the second pass could find
        // the old screen as the current page and test that one.
        core::Navigator::instance().to(QStringLiteral("/academy"));
        openEntry(QString::fromLatin1(k.entry));
        auto* tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
        ASSERT_NE(tab, nullptr);
        // Whatever the tab asked is answered before the picker's own request fails.
        settle();
        server().resetCounts();
        server().failNext(k.path, 500);
        click(tab->card(QString::fromLatin1(k.card)));
        QWidget* screen = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            QWidget* page = core::Navigator::instance().currentPage();
            // Both pickers are handled through the plain widget type, so one loop serves the two.
            // Any other page counts as not opened yet, and the wait goes on.
            screen = (qobject_cast<SelectContactsScreen*>(page) || qobject_cast<AddFromLeadsScreen*>(page)) ? page
                                                                                                            : nullptr;
            return screen != nullptr;
        }));
        QWidget* retry = nullptr;
        ASSERT_TRUE(
            spinUntil([&] { return (retry = shownCard(screen, QStringLiteral("compactListRetry"))) != nullptr; }));
        settle();
        testing_support::waitUntilStill(window.get());
        shoot(QString::fromLatin1(k.shot));
        // The failed load is not repeated by itself: a second request goes out only when Retry is
        // clicked.
        EXPECT_EQ(server().callCount(k.path), 1) << "one request, failed";
        const QStringList texts = visibleTexts(screen);
        EXPECT_FALSE(texts.contains(QString::fromLatin1(k.emptyText))) << texts.join(u'|').toStdString();
        auto* reason = shownCard(screen, QStringLiteral("compactListErrorText"));
        ASSERT_NE(reason, nullptr);
        EXPECT_FALSE(static_cast<QLabel*>(reason)->text().isEmpty());
        EXPECT_TRUE(screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd")).isEmpty());

        click(shownCard(screen, QStringLiteral("compactListRetry")));
        // Only visible Add buttons count, because cards being replaced can remain in the tree,
        // hidden, for a while.
        ASSERT_TRUE(spinUntil([&] {
            for (QPushButton* b : screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd")))
                if (b->isVisible())
                    return true;
            return false;
        })) << "Retry loads the rows";
        settle();
        EXPECT_EQ(shownCard(screen, QStringLiteral("compactListError")), nullptr) << "the failure is gone";
    }
}

// The leads picker's search, typed while its load had failed, still holds
// for the rows that Retry brings; typing narrows the cards to the matches.
TEST_F(AddLeadsScreensTest, TheLeadsPickerSearchesTheRowsThatRetryBrings)
{
    openEntry(QStringLiteral("Add leads tab with callbacks"));
    auto* tab = lead_screens_gallery::shownTab(gallery)->findChild<AddLeadsTab*>();
    ASSERT_NE(tab, nullptr);
    settle();
    server().failNext("/records/", 503);
    click(tab->card(QStringLiteral("Add From Leads")));
    AddFromLeadsScreen* screen = shown<AddFromLeadsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return shownCard(screen, QStringLiteral("compactListRetry")) != nullptr; }));
    settle();
    const auto shownNames = [&] {
        QStringList out;
        for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("pickerName")))
            if (l->isVisible())
                out << l->text();
        return out;
    };
    // Types as a user would: select all, delete, then enter the new text. An empty text only
    // clears the field. It settles before returning, so callers see the list as the new search
    // leaves it.
    const auto typeSearch = [&](const QString& text) {
        QLineEdit* field = screen->searchField();
        click(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(field, text);
        settle();
    };
    // Typed while the error and its Retry are showing. The search matches no lead, so when Retry
    // succeeds the list must say "No leads found". If the text had been lost with the failure, all
    // the rows would appear instead.
    typeSearch(QStringLiteral("nobody-is-called-this"));
    click(shownCard(screen, QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([&] { return visibleTexts(screen).contains(QStringLiteral("No leads found")); }))
        << "the typed search holds for the new answer";
    EXPECT_TRUE(shownNames().isEmpty());
    EXPECT_EQ(shownCard(screen, QStringLiteral("compactListError")), nullptr) << "the failure is gone";

    typeSearch(QString());
    ASSERT_TRUE(spinUntil([&] { return shownNames().size() > 1; }));
    const QStringList every = shownNames();
    // The first word of the first card's name, typed in capitals: a card named "Ana Ruiz" would be
    // searched as "ANA". That card has to stay, so the search must ignore case.
    const QString needle = every.first().section(u' ', 0, 0);
    typeSearch(needle.toUpper());
    // Fewer cards than before, but at least one. An empty list or an unchanged one would not show
    // that the search narrows anything.
    ASSERT_TRUE(spinUntil([&] {
        const QStringList now = shownNames();
        return !now.isEmpty() && now.size() < every.size();
    })) << "the search narrows the cards";
    for (const QString& name : shownNames())
        EXPECT_TRUE(every.contains(name)) << name.toStdString();
    EXPECT_TRUE(shownNames().contains(every.first()));
    EXPECT_EQ(screen->searchField()->text(), needle.toUpper());
    shoot(QStringLiteral("add_from_leads_searched"));
}

} // namespace

namespace {

TEST(AddLeadsWizardParts, SamplesComeFromTheFirstTwoDataRowsThatHaveTheColumn)
{
    // The rows are uneven on purpose: Ada's has no third field, Grace's has an empty second one,
    // and the last row must not be used at all.
    const QList<QStringList> rows { { QStringLiteral("Name"), QStringLiteral("Email"), QStringLiteral("Title") },
        { QStringLiteral("Ada"), QStringLiteral("ada@engines.io") },
        { QStringLiteral("Grace"), QString(), QStringLiteral("Admiral") },
        { QStringLiteral("Never"), QStringLiteral("never@x.io"), QStringLiteral("Shown") } };
    const auto cols = ImportCsvScreen::mappingColumns(rows);
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols.at(0).samples, (QStringList { QStringLiteral("Ada"), QStringLiteral("Grace") }));
    // An empty field is kept as a sample, while a missing one gives none. Email therefore has two
    // samples, one of them empty, and Title has only "Admiral", without the fourth row stepping in
    // to make up a second.
    EXPECT_EQ(cols.at(1).samples, (QStringList { QStringLiteral("ada@engines.io"), QString() }));
    EXPECT_EQ(cols.at(2).samples, (QStringList { QStringLiteral("Admiral") })) << "a short row gives no sample";
    // No rows give no columns. A header alone gives its columns with no samples, so the mapping
    // step still has a card to show for each.
    EXPECT_TRUE(ImportCsvScreen::mappingColumns({}).isEmpty());
    EXPECT_TRUE(ImportCsvScreen::mappingColumns({ { QStringLiteral("Only") } }).at(0).samples.isEmpty());
}

TEST(AddLeadsWizardParts, PreviewColumnsShareTheWidthOnlyWhenOneOrTwo)
{
    // Two pixels come off the width before it is shared: 330 gives 328 for one column and 164 for
    // each of two. Three columns get 170 each whatever the width, and so does a single column when
    // nothing is left, as with a width of 2.
    EXPECT_EQ(SharedPreviewTable::columnWidthFor(1, 330), 328);
    EXPECT_EQ(SharedPreviewTable::columnWidthFor(2, 330), 164);
    EXPECT_EQ(SharedPreviewTable::columnWidthFor(3, 330), 170);
    EXPECT_EQ(SharedPreviewTable::columnWidthFor(1, 2), 170);
    // A column past the end of a short row and a cell that is present but empty are both drawn as
    // a dash, so a row of uneven length needs no padding by the caller.
    EXPECT_EQ(SharedPreviewTable::cellText({ QStringLiteral("a") }, 3), QStringLiteral("—"));
    EXPECT_EQ(SharedPreviewTable::cellText({ QString() }, 0), QStringLiteral("—"));
    // Twelve rows of one column with two assignees. The table draws the first 5 rows and adds a
    // column for the assignee, at index 1 after the single data column.
    SharedPreviewTable table({ { 0, QStringLiteral("Name") } },
        QList<QStringList>(12, QStringList { QStringLiteral("x") }), { QStringLiteral("A"), QStringLiteral("B") },
        false);
    EXPECT_EQ(table.countLabel()->text(), QStringLiteral("Showing 5 of 12 rows"));
    EXPECT_EQ(table.statusLabel()->text(), QStringLiteral("Data Preview"));
    EXPECT_EQ(table.cellAt(-1, 1)->text(), QStringLiteral("ASSIGNED TO"));
    QStringList assigned;
    // The assignees take turns down the rows: rows 0 to 4 get A, B, A, B, A, starting over after
    // the last name.
    for (int r = 0; r < 5; ++r)
        assigned << table.cellAt(r, 1)->text();
    EXPECT_EQ(assigned,
        (QStringList {
            QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A") }));
}

TEST_F(AddLeadsScreensTest, TheLeadFormEntriesOpenEachSectionSheetAndTheAddAndEditForms)
{
    const char* sheets[] = { "basic information", "professional details", "social media", "engagement",
        "financial information", "technologies", "retail information" };
    for (const char* name : sheets) {
        SCOPED_TRACE(name);
        openEntry(QStringLiteral("Sheet: ") + QString::fromLatin1(name));
        QWidget* sheet = nullptr;
        // The sheet opens over the whole window, so it is searched for there and not in the phone
        // frame. It has to be visible as well as present before its close button is clicked.
        ASSERT_TRUE(spinUntil([&] {
            sheet = window->findChild<QWidget*>(QStringLiteral("leadEditSheet"));
            return sheet && sheet->isVisible();
        }));
        testing_support::waitUntilStill(window.get());
        click(sheet->findChild<QPushButton*>(QStringLiteral("sheetClose")));
        // Waits until the sheet is destroyed, not just hidden. All the sheets share one object
        // name, so the next pass could otherwise find this one again.
        ASSERT_TRUE(spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("leadEditSheet")) == nullptr; }));
    }
    openEntry(QStringLiteral("Add lead"));
    AddLeadScreen* add = shown<AddLeadScreen>();
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->isEdit());
    shoot(QStringLiteral("gallery_add_lead"));
    openEntry(QStringLiteral("Edit lead"));
    // The add form is the same class and may still be the current page, so shown() could return it
    // at once. Asking for isEdit() waits for the form that the second entry opens.
    ASSERT_TRUE(spinUntil([&] {
        auto* page = qobject_cast<AddLeadScreen*>(core::Navigator::instance().currentPage());
        return page && page->isEdit();
    }));
    settle();
    shoot(QStringLiteral("gallery_edit_lead"));
}

} // namespace

TEST_F(AddLeadsScreensTest, theSelectContactsCardsFitThePhone)
{
    openEntry(QStringLiteral("Select contacts"));
    SelectContactsScreen* screen = shown<SelectContactsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return screen->findChildren<QPushButton*>(QStringLiteral("pickerAdd")).size() >= 3; }));
    settle();
    // Cards that are still moving could be measured partly outside the frame, so the page is left
    // to come to rest before the widths are checked.
    testing_support::waitUntilStill(window.get());
    shoot(QStringLiteral("select_contacts_phone"));
    EXPECT_EQ(frame()->width(), testing_support::kPhoneSize.width());
    EXPECT_EQ(testing_support::cutAtTheSides(frame()), QStringList());
    // A long name or address ends in "…" with the whole of it as the tooltip.
    for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("pickerEmail")))
        if (l->isVisible() && l->property("fullText").toString() != l->text())
            EXPECT_EQ(l->toolTip(), l->property("fullText").toString());
}

namespace {

TEST_F(AddLeadsScreensTest, eachGalleryScreenFitsThePhone)
{
    // The screens on routes of their own; the sheets open over the whole window and are
    // shot at the phone's size with the lead form, and the tabs draw in the frame itself.
    QStringList labels;
    // The "Add leads tab" prefix drops both tab entries, with and without callbacks. "Callbacks
    // fail" is left out by its full name. An entry added to the gallery under any other label
    // joins the walk by itself.
    for (const QString& label : lead_screens_gallery::entryLabels())
        if (!label.startsWith(QLatin1String("Sheet:")) && !label.startsWith(QLatin1String("Add leads tab"))
            && label != QLatin1String("Callbacks fail"))
            labels << label;
    // Hands over the labels and a way to open the one at a given index, so the walk itself needs
    // to know nothing of this gallery's entries. The labels are captured by reference and have to
    // outlive the walk, which they do as locals of this test.
    testing_support::walkTheGallery(frame(), host, QStringLiteral("leads"), labels, [this, &labels](int i) {
        click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + labels.at(i)));
    });
}

} // namespace
