// The compact import screens at 360 x 724 against the stand-in, opened from
// the gallery's entries and driven by clicks and keys: a file import from
// the entry screen through Upload, Mapping (with a product tag), Assign and
// Review to a submitted upload whose contacts are listed; a sheet import
// from the saved sheet imports, with a typed link, another tab and the
// assignment switched off; the partner's three steps.

#include "../contacts/contacts_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/import_preview/import_step_indicator.h"
#include "common_widgets/import_preview/mapping_cards.h"
#include "common_widgets/import_preview/shared_preview_table.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/notification_banner/notification_banner.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "controller/access/access_controller.h"
#include "controller/bulk_import_controller.h"
#include "controller/deals_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/bulk_import/compact/import_contact_from_source_screen.h"
#include "pages/bulk_import/compact/import_source_screens.h"
#include "pages/bulk_import/compact/import_steps.h"
#include "pages/dev/import_screens_gallery.h"
#include "utils/csv_file_mixin.h"
#include "utils/link_launcher.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

// The test below that counts tab requests holds its own copy of the id between /d/ and /edit, so
// the two must change together. The id has an underscore and a hyphen among its letters and
// digits.
const QString kSheetLinkTyped
    = QStringLiteral("https://docs.google.com/spreadsheets/d/1Qf3x9HarborPineTradeFair2026_leads-A7/edit#gid=0");

class ImportCompactTest : public testing_support::PhoneWindowTest<ContactsTest> {
protected:
    void SetUp() override
    {
        testing_support::PhoneWindowTest<ContactsTest>::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
        // The picker reads `picked` at the moment it is called, so a test has to fill it before
        // clicking the upload box; until then it answers with an empty optional. It captures this
        // fixture, which is why the former picker is kept for TearDown.
        m_previousPicker = CsvFileMixin::setFilePicker(
            [this]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> { co_return picked; });
    }
    void TearDown() override
    {
        // The replaced picker points at this fixture and must be gone before the fixture is.
        CsvFileMixin::setFilePicker(m_previousPicker);
        // May be null already, since one test drops the capture itself; resetting it again does
        // nothing.
        toasts.reset();
        testing_support::PhoneWindowTest<ContactsTest>::TearDown();
        // The controller holds the parsed rows, mapping, assignees and saved sheets, and it
        // outlives a closed stepper, so it is removed by hand to keep one test's choices out of
        // the next.
        core::ServiceLocator::instance().remove<BulkImportController>({}, true);
        core::ServiceLocator::instance().reset();
    }

    void setRole(UserRole role)
    {
        // Uses the registered controller when there is one and otherwise registers a new one. The
        // role decides the stepper's steps (four for masterAdmin, three for partner), so call this
        // before openEntry.
        auto* access = core::isRegistered<AccessController>()
            ? core::find<AccessController>()
            : core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = role;
    }
    // A label that matches no entry opens nothing and reports nothing here; the failure then
    // appears in the caller's wait for the screen.
    void openEntry(const QString& label)
    {
        for (const auto& entry : import_screens_gallery::kGallery.entries)
            if (entry.label == label)
                import_screens_gallery::kGallery.open(entry);
        flushEvents();
    }
    // Returns the first match that is not hidden inside the window, or null. With no name given,
    // any object name matches. The visibility check matters because widgets of a covered screen
    // can share a name with those of the current one.
    template <class T> T* shown(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    // Null when no stepper is showing, so tests wait on it both ways: for the import to open and,
    // after a successful upload, for it to close.
    ImportContactFromSourceScreen* stepper() const { return shown<ImportContactFromSourceScreen>(); }
    // Looked up at each call instead of being kept in the fixture; the tests ask for it only once
    // an import screen is open.
    BulkImportController* importer() const { return core::find<BulkImportController>(); }
    // Compares whole messages against everything captured so far. It cannot tell a second toast
    // from an earlier one with the same text; compare the message count for that.
    bool toasted(const QString& text) const { return toasts->messages().contains(text); }
    // Finds a row by the text of its label child but returns the row, because the row is what gets
    // clicked. Hidden rows are passed over.
    QWidget* sheetRow(const QString& label) const
    {
        for (QWidget* row : window->findChildren<QWidget*>(QStringLiteral("sheetRow"))) {
            if (!row->isVisibleTo(window.get()))
                continue;
            for (QLabel* l : row->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
                if (l->text() == label)
                    return row;
        }
        return nullptr;
    }
    void pickInSheet(const QString& label)
    {
        // An ASSERT in a void helper leaves only the helper: the failure is recorded, but the
        // calling test runs on to its next line.
        QWidget* row = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (row = sheetRow(label)); })) << label.toStdString();
        // The sheet may still be sliding when its row is first found, and a click needs the row at
        // its final place.
        waitUntilStill(window.get());
        click(row);
        flushEvents();
    }
    // Picks `label` for the mapping card of column `column`.
    void mapColumn(int column, const QString& label)
    {
        QList<ColumnMappingCard*> cards;
        // The cards are collected anew on every turn, as the step may still be building them.
        // Hidden ones are removed first, because the index into what remains is taken as the
        // column: column 3 needs at least four visible cards.
        ASSERT_TRUE(spinUntil([&] {
            cards = stepper()->stepContent()->findChildren<ColumnMappingCard*>();
            cards.erase(
                std::remove_if(cards.begin(), cards.end(), [](ColumnMappingCard* c) { return !c->isVisible(); }),
                cards.end());
            return cards.size() > column;
        }));
        click(cards.at(column)->dropdown()->button());
        pickInSheet(label);
        // Waits for the controller and not for the card, since Next and the review work from this
        // mapping. The label picked in the sheet is also the attribute stored.
        ASSERT_TRUE(spinUntil([&] {
            const auto& m = importer()->columnMapping.peek();
            return m.contains(column) && m.value(column).attribute == label;
        }));
    }
    // Does not wait for, or check, a change of step, so it serves both for going on and for being
    // refused; the caller checks currentStep afterwards. On the last step the same button submits.
    void pressNext()
    {
        click(stepper()->nextButton());
        flushEvents();
    }
    void shot(const char* name)
    {
        // Pending answers come first, since an answer can start a new animation; only then is the
        // window awaited at rest, so that the picture shows a settled screen.
        waitForAnswers();
        waitUntilStill(window.get());
        saveScreenshot(window.get(), QString::fromLatin1(name));
    }

    // What the replaced file dialog hands back; empty stands for no file chosen.
    std::optional<CsvFileMixin::PickedFile> picked;
    std::unique_ptr<testing_support::ToastCapture> toasts;

private:
    CsvFileMixin::FilePicker m_previousPicker;
};

// The toast that tells why Next did not go on stands above the Back and Next
// bar, so both stay free to press while it shows.
TEST_F(ImportCompactTest, TheToastOfAStepThatDoesNotGoOnLeavesTheButtonBarFree)
{
    // Ends the capture, so that the presenter set below really draws its toasts in the window
    // instead of having them only recorded.
    toasts.reset();
    // The window's own toasts, kept long enough to be looked at.
    struct Restore {
        // Filled from the return value of setToastPresenter, which is the presenter that was
        // active before. The destructor puts it back on every way out, including the early return
        // of a failed ASSERT.
        ToastPresenter previous;
        ~Restore() { setToastPresenter(previous); }
    } restore { setToastPresenter(
        [](const QString& message, ToastType type) { DesktopToasts::show(message, type, std::chrono::seconds(30)); }) };
    setRole(UserRole::masterAdmin);
    openEntry(QStringLiteral("Import entry"));
    BulkImportContactScreen* entry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (entry = shown<BulkImportContactScreen>()); }));
    click(entry->cards().at(0));
    ASSERT_TRUE(spinUntil([&] { return stepper(); }));
    ASSERT_TRUE(spinUntil([&] { return !importer()->isLoadingUsers.peek(); }));
    pressNext();
    ASSERT_TRUE(spinUntil([] { return DesktopToasts::visibleMessages().contains(u"Please upload a file first"); }));
    waitUntilStill(window.get());
    shot("import_upload_toast_360x724");
    QWidget* bar = shown<QWidget>(QStringLiteral("importButtonBar"));
    ASSERT_TRUE(bar);
    // Bar and card have different parents, so both are mapped to window coordinates before they
    // are compared. A card at y 600 with height 48 covers rows 600 to 647 and would clear a bar
    // starting at 660.
    const QRect barAt(bar->mapTo(window.get(), QPoint(0, 0)), bar->size());
    // The wait for the message above is what establishes that a toast is up; this loop only
    // measures the cards that are visible.
    for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("toastCard"))) {
        if (!card->isVisible())
            continue;
        const QRect cardAt(card->mapTo(window.get(), QPoint(0, 0)), card->size());
        EXPECT_FALSE(cardAt.intersects(barAt)) << cardAt.y() << "+" << cardAt.height() << " over " << barAt.y();
    }
    // What lies under the middle of Next is Next.
    QWidget* next = stepper()->nextButton();
    // childAt returns the deepest widget at the point, which may be a child of the button, so a
    // descendant of Next counts as Next. It returns null when nothing lies there, and the message
    // then stays empty.
    const QPoint middle = next->mapTo(window.get(), next->rect().center());
    QWidget* under = window->childAt(middle);
    EXPECT_TRUE(under == next || next->isAncestorOf(under)) << (under ? under->objectName().toStdString() : "");
}

TEST_F(ImportCompactTest, AFileImportGoesThroughEveryStepToItsListedContacts)
{
    setRole(UserRole::masterAdmin);
    openEntry(QStringLiteral("Import entry"));
    BulkImportContactScreen* entry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (entry = shown<BulkImportContactScreen>()); }));
    shot("import_entry_360x724");
    click(entry->cards().at(0));
    ASSERT_TRUE(spinUntil([&] { return stepper(); }));
    // masterAdmin gets the Assign step; the partner's test further down expects the same list
    // without it.
    EXPECT_EQ(stepper()->stepTitles(), (QStringList { "Upload", "Mapping", "Assign", "Review" }));
    EXPECT_FALSE(stepper()->backButton()->isVisible());
    ASSERT_TRUE(spinUntil([&] { return !importer()->isLoadingUsers.peek(); }));
    shot("import_upload_empty_360x724");

    // Next without a file stays; a picked file shows its preview.
    pressNext();
    // A refusal has two signs that are checked together throughout: the toast with its reason and
    // an unchanged step index, which counts from 0.
    EXPECT_TRUE(toasted(QStringLiteral("Please upload a file first")));
    EXPECT_EQ(stepper()->currentStep(), 0);
    // One header line and three contacts, the second without a mobile number. parsedRows keeps the
    // header, so the wait below is for 4, while the review later counts 3.
    picked = CsvFileMixin::PickedFile { QStringLiteral("fair.csv"),
        QByteArray("Given,Family,Work email,Mobile\r\n"
                   "Imogen,Vale,imogen.vale@quarry.example,98450 12345\r\n"
                   "Jonas,Brandt,jonas@ostsee.example,\r\n"
                   "Keiko,Mori,keiko@sakura.example,90210 55501\r\n") };
    click(shown<QWidget>(QStringLiteral("uploadBox")));
    ASSERT_TRUE(spinUntil([&] { return importer()->parsedRows.peek().size() == 4; }));
    NotificationBanner* detected = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detected = shown<NotificationBanner>("detectedColumnsBanner")); }));
    EXPECT_TRUE(shown<SharedPreviewTable>());
    // The example download belongs to the empty step and goes away once a file is in.
    EXPECT_FALSE(shown<QWidget>(QStringLiteral("downloadExample")));
    shot("import_upload_file_360x724");

    // Mapping: Next without a name column warns on the step; a name column clears it.
    pressNext();
    ASSERT_EQ(stepper()->currentStep(), 1);
    EXPECT_TRUE(stepper()->backButton()->isVisible());
    // Nothing is mapped yet, so this press is meant to be refused.
    pressNext();
    EXPECT_TRUE(toasted(QStringLiteral("Action Required! Please map the First Name column to continue.")));
    EXPECT_EQ(stepper()->currentStep(), 1);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("nameMappingWarning")); }));
    shot("import_mapping_warning_360x724");
    // Last Name alone removes the warning although the toast asks for First Name: the step accepts
    // either as a name column. The partner's test relies on the same rule.
    mapColumn(1, QStringLiteral("Last Name"));
    ASSERT_TRUE(spinUntil([&] { return !shown<QWidget>(QStringLiteral("nameMappingWarning")); }));
    mapColumn(0, QStringLiteral("First Name"));
    mapColumn(2, QStringLiteral("Email"));
    mapColumn(3, QStringLiteral("Mobile Phone"));
    // The test picks only the attribute; the country code comes along with the phone mapping.
    EXPECT_EQ(importer()->columnMapping.peek().value(3).countryCode, QStringLiteral("91"));
    MappingProgressCard* progress = shown<MappingProgressCard>();
    ASSERT_TRUE(progress);
    // Mapped columns over all columns: the file has four and each has now been given an attribute.
    EXPECT_EQ(progress->countLabel()->text(), QStringLiteral("4/4"));

    // A product tag typed and created from the suggestion list.
    auto* tags = shown<ProductTagsCard>();
    ASSERT_TRUE(tags);
    // Clicking the field and typing brings up the suggestions. The create row appears because no
    // existing tag equals the typed name; the rule is checked on its own in the last test of
    // ImportReviewRules.
    click(tags->searchField());
    QTest::keyClicks(tags->searchField(), "Expo North 2026");
    QPushButton* create = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (create = shown<QPushButton>(QStringLiteral("tagCreateRow"))); }));
    click(create);
    // The controller must hold exactly this one tag. After that the field has to be empty and the
    // list closed, ready for another tag.
    ASSERT_TRUE(spinUntil([&] { return importer()->productTags.peek() == QList<QString> { "Expo North 2026" }; }));
    ASSERT_TRUE(spinUntil([&] { return shown<AppFilterChip>(QStringLiteral("productTagChip")); }));
    EXPECT_TRUE(tags->searchField()->text().isEmpty());
    EXPECT_FALSE(tags->isOpen());
    EXPECT_EQ(testing_support::wideScrollBars(window.get()), QStringList()) << "the steps scroll with the thin bar";
    shot("import_mapping_360x724");

    // Assign: the switch is on, so somebody must be chosen.
    pressNext();
    ASSERT_EQ(stepper()->currentStep(), 2);
    pressNext();
    EXPECT_TRUE(toasted(QStringLiteral("Please select at least one team member to continue.")));
    EXPECT_EQ(stepper()->currentStep(), 2);
    QPushButton* picker = shown<QPushButton>(QStringLiteral("memberPickerField"));
    ASSERT_TRUE(picker);
    click(picker);
    // Copied before anything is ticked, because the same two names are needed again on the review.
    const QList<AssignableUser> users = importer()->assignableUsers.peek();
    ASSERT_GE(users.size(), 2);
    // The first two users are ticked in list order, and the review expects row 0 under the first
    // and row 1 under the second.
    for (int i = 0; i < 2; ++i) {
        QCheckBox* box = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            for (QCheckBox* b : window->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")))
                if (b->isVisibleTo(window.get()) && b->text() == users.at(i).name)
                    box = b;
            return box != nullptr;
        })) << users.at(i).name.toStdString();
        waitUntilStill(window.get());
        click(box);
    }
    // The ticks are confirmed with Done, and the assignees are checked only after it.
    QWidget* done = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (done = shown<QWidget>(QStringLiteral("sheetDone"))); }));
    click(done);
    ASSERT_TRUE(spinUntil([&] { return importer()->assignees.peek().size() == 2; }));
    ASSERT_TRUE(spinUntil([&] { return shown<QLabel>(QStringLiteral("memberPickerText")); }));
    // The field changes its wording once somebody is chosen, from choosing members to adding more.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("memberPickerText"))->text(), QStringLiteral("Add more members"));
    // The distribution method is the kit's picker field, as the tab choice
    // is, and its sheet offers the one method.
    auto* method = shown<CustomPickerField>(QStringLiteral("distributionMethod"));
    ASSERT_TRUE(method);
    EXPECT_EQ(method->shownText(), QStringLiteral("Round Robin"));
    click(method);
    pickInSheet(QStringLiteral("Round Robin"));
    EXPECT_EQ(method->shownText(), QStringLiteral("Round Robin"));
    shot("import_assign_360x724");

    // Review: three rows shared out 2 and 1, the mapped columns under their labels.
    pressNext();
    ASSERT_EQ(stepper()->currentStep(), 3);
    EXPECT_EQ(stepper()->nextButton()->label(), QStringLiteral("Finish"));
    QLabel* total = nullptr;
    // Four parsed rows less the header make three.
    ASSERT_TRUE(spinUntil([&] { return (total = shown<QLabel>(QStringLiteral("totalRows"))); }));
    EXPECT_EQ(total->text(), QStringLiteral("Total Rows: 3"));
    auto* table = shown<SharedPreviewTable>();
    ASSERT_TRUE(table);
    // Row -1 of cellAt is the header, and column 1 holds the assignee while the switch is on.
    // Round Robin over two people gives rows 0 and 2 to the first and row 1 to the second, hence 2
    // and 1.
    EXPECT_EQ(table->cellAt(-1, 1)->text(), QStringLiteral("ASSIGNED TO"));
    EXPECT_EQ(table->cellAt(0, 1)->text(), users.at(0).name);
    EXPECT_EQ(table->cellAt(1, 1)->text(), users.at(1).name);
    shot("import_review_360x724");

    // Going back by the indicator keeps every choice.
    ImportStepIndicator* steps = stepper()->indicator();
    // Nodes count from 0 like the steps, so node 1 is Mapping. The indicator paints its nodes
    // itself, which is why a point is clicked and not a child widget.
    click(steps, steps->nodeRect(1).center().toPoint());
    ASSERT_EQ(stepper()->currentStep(), 1);
    EXPECT_EQ(importer()->columnMapping.peek().size(), 4);
    // Two presses pass Mapping and Assign without a refusal, which they could do only with the
    // name column and the assignees still in place.
    pressNext();
    pressNext();
    ASSERT_EQ(stepper()->currentStep(), 3);

    // The button now reads Finish, and this press sends the upload.
    pressNext();
    ASSERT_TRUE(spinUntil([&] { return toasted(QStringLiteral("Contacts imported successfully!")); }))
        << toasts->messages().join(u'|').toStdString();
    // Success closes the stepper, yet the controller can still be asked, so the clearing of its
    // rows and tags is checked on the same object the import used.
    ASSERT_TRUE(spinUntil([&] { return !stepper(); }));
    EXPECT_TRUE(importer()->parsedRows.peek().isEmpty()) << "a finished import starts the next one clean";
    EXPECT_TRUE(importer()->productTags.peek().isEmpty());
    const auto seen = server().lastRequest("/contacts/bulk_upload/");
    ASSERT_TRUE(seen);
    auto listed = rawGet("/contacts/?search=Keiko");
    ASSERT_TRUE(listed);
    EXPECT_NE(listed->body.find("Keiko"), std::string::npos) << listed->body;
}

TEST_F(ImportCompactTest, ASheetImportFromTheSavedSheetsWithATypedLinkAndAnotherTab)
{
    setRole(UserRole::masterAdmin);
    openEntry(QStringLiteral("Saved sheet imports"));
    ImportGoogleSheetScreen* saved = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (saved = shown<ImportGoogleSheetScreen>()); }));
    ASSERT_TRUE(spinUntil([&] { return saved->shownCards().size() == 20; }));
    shot("import_saved_sheets_360x724");

    click(saved->addButton());
    ASSERT_TRUE(spinUntil([&] { return stepper(); }));
    AppTextField* link = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (link = shown<AppTextField>(QStringLiteral("sheetLinkField"))); }));
    click(link->lineEdit());
    // A link without a /d/ part has no sheet id, so it must give an error.
    QTest::keyClicks(link->lineEdit(), "https://docs.google.com/spreadsheets/u/0/");
    ASSERT_TRUE(spinUntil([&] { return importer()->sheetUrlError.peek().has_value(); }));
    EXPECT_FALSE(shown<QLabel>(QStringLiteral("noTabs"))) << "a link error hides the no-tabs line";
    // Selecting everything makes the next typing replace the bad link; without it the two links
    // would be joined.
    link->lineEdit()->selectAll();
    QTest::keyClicks(link->lineEdit(), kSheetLinkTyped);
    // The row count alone could be met while the loading flag is still up, so both are awaited
    // before anything is checked.
    ASSERT_TRUE(
        spinUntil([&] { return importer()->parsedRows.peek().size() == 7 && !importer()->isLoadingSheetData.peek(); }));
    waitForAnswers();
    EXPECT_EQ(importer()->sheetUrlError.peek(), std::nullopt);
    // The tabs were asked for once, after the typing: never for a part of the id.
    const QString id = QStringLiteral("1Qf3x9HarborPineTradeFair2026_leads-A7");
    int tabRequests = 0;
    // Sums the requests for every beginning of the id: "1", "1Q", "1Qf" and so on up to all 38
    // characters. The link is typed key by key, so a request sent at each key would show up under
    // these shorter ids and push the sum above 1.
    for (qsizetype n = 1; n <= id.size(); ++n)
        tabRequests += server().callCount("/google/sheets/" + id.left(n).toStdString());
    EXPECT_EQ(tabRequests, 1);
    CustomPickerField* tab = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (tab = shown<CustomPickerField>(QStringLiteral("sheetTabPicker"))); }));
    // Nothing was picked yet, so this is the tab the step selects by itself.
    EXPECT_EQ(tab->shownText(), QStringLiteral("Trade fair"));
    ASSERT_TRUE(spinUntil([&] { return shown<SharedPreviewTable>(); }));
    shot("import_upload_sheet_360x724");

    click(tab);
    // Choosing the other tab replaces the seven rows with its three, and the wait below sees the
    // new count. The name has a slash in it, which must not be taken for a separator.
    pickInSheet(QStringLiteral("North/South"));
    ASSERT_TRUE(
        spinUntil([&] { return importer()->parsedRows.peek().size() == 3 && !importer()->isLoadingSheetData.peek(); }));

    pressNext();
    ASSERT_EQ(stepper()->currentStep(), 1);
    // Only two columns are mapped, one of them a name column, which is enough for Mapping to let
    // Next through.
    mapColumn(0, QStringLiteral("First Name"));
    mapColumn(1, QStringLiteral("Email"));
    pressNext();
    ASSERT_EQ(stepper()->currentStep(), 2);
    // With the switch off nobody has to be chosen.
    auto* toggle = shown<LinkedinSwitch>(QStringLiteral("autoAssignSwitch"));
    ASSERT_TRUE(toggle);
    click(toggle);
    ASSERT_TRUE(spinUntil([&] { return !importer()->autoAssignEnabled.peek(); }));
    // The member picker goes away together with the switch.
    EXPECT_FALSE(shown<QPushButton>(QStringLiteral("memberPickerField")));
    pressNext();
    ASSERT_EQ(stepper()->currentStep(), 3);
    auto* table = shown<SharedPreviewTable>();
    ASSERT_TRUE(table);
    // Just the two mapped columns remain. With the switch on, column 1 would be the assignee, as
    // in the file import.
    EXPECT_EQ(table->shownColumnCount(), 2) << "no Assigned To column with the switch off";
    EXPECT_EQ(table->cellAt(-1, 0)->text(), QStringLiteral("FIRST NAME"));
    shot("import_review_sheet_360x724");

    pressNext();
    ASSERT_TRUE(spinUntil([&] { return toasted(QStringLiteral("Contacts imported successfully!")); }))
        << toasts->messages().join(u'|').toStdString();
    const auto upload = server().lastRequest("/contacts/bulk_upload/");
    ASSERT_TRUE(upload);
    auto listed = rawGet("/contacts/?search=Ivan");
    ASSERT_TRUE(listed);
    EXPECT_NE(listed->body.find("Ivan Petrov"), std::string::npos);
}

// Opened again, the sheet step shows the link the controller kept together
// with what is wrong with it.
TEST_F(ImportCompactTest, aSheetLinkShownAgainStillSaysWhatIsWrongWithIt)
{
    setRole(UserRole::masterAdmin);
    const QString typed = QStringLiteral("https://docs.google.com/spreadsheets/u/0/");
    // A guarded pointer turns null when the first field is destroyed. A plain pointer could still
    // hold the old address, and a new field created at that same address would then be mistaken
    // for the old one.
    QPointer<AppTextField> first;
    // The first round types the bad link and waits for its error. The second opens the step again
    // and types nothing, so whatever it shows must come from the controller.
    for (int opening = 0; opening < 2; ++opening) {
        openEntry(QStringLiteral("Saved sheet imports"));
        ImportGoogleSheetScreen* saved = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (saved = shown<ImportGoogleSheetScreen>()); }));
        click(saved->addButton());
        AppTextField* link = nullptr;
        // Waits for a field other than the first, because the earlier one may still be found while
        // the new screen is coming up.
        ASSERT_TRUE(spinUntil([&] {
            link = shown<AppTextField>(QStringLiteral("sheetLinkField"));
            return link && link != first.data();
        }));
        if (opening == 0) {
            first = link;
            click(link->lineEdit());
            QTest::keyClicks(link->lineEdit(), typed);
            ASSERT_TRUE(spinUntil([&] { return link->currentError().has_value(); }));
            continue;
        }
        EXPECT_EQ(link->lineEdit()->text(), typed);
        EXPECT_EQ(link->currentError(),
            std::optional<QString>(QStringLiteral("Invalid Google Sheet URL – look for /d/ part")))
            << "the kept link is no longer marked invalid";
        shot("import_sheet_link_again_360x724");
    }
}

// A saved sheet's sync and delete icons do what they show; only a tap on
// the rest of the card opens the sheet's link.
TEST_F(ImportCompactTest, aSavedSheetsSyncAndDeleteIconsSyncAndDeleteIt)
{
    setRole(UserRole::masterAdmin);
    // The opener records each link here and reports success without opening anything, so an empty
    // list means that no tap reached the card's own link.
    std::vector<QUrl> launched;
    const auto previous = LinkLauncher::setOpener([&launched](const QUrl& url, LaunchMode) {
        launched.push_back(url);
        return true;
    });
    openEntry(QStringLiteral("Saved sheet imports"));
    ImportGoogleSheetScreen* saved = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (saved = shown<ImportGoogleSheetScreen>()); }));
    ASSERT_TRUE(spinUntil([&] { return !saved->shownCards().isEmpty(); }));
    waitUntilStill(window.get());
    GoogleSheetConfigCard* card = saved->shownCards().first();
    auto* sync = card->findChild<QPushButton*>(QStringLiteral("configSync"));
    ASSERT_TRUE(sync && sync->isVisible());
    // The id of the first row, which the first card stands for. It is copied now because the row
    // will be gone when the deletion is checked.
    const qint64 first = *importer()->configs.state.rows.peek().first().id;
    // Through the window, as a finger's tap is routed.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, sync->mapTo(window.get(), sync->rect().center()));
    flushEvents();
    ASSERT_TRUE(spinUntil([&] { return !toasts->messages().isEmpty(); }));
    EXPECT_TRUE(toasted(QStringLiteral("Sync started successfully"))) << toasts->messages().join(u'|').toStdString();
    // This toast would mean that the card had tried to open its link as well.
    EXPECT_FALSE(toasted(QStringLiteral("Could not launch URL")));
    EXPECT_TRUE(launched.empty());

    // A press on the icon that ends off it, on the card, is no tap on the card.
    const QPoint onIcon = sync->mapTo(window.get(), sync->rect().center());
    // The middle of the card, used as a point away from the sync icon.
    const QPoint offIcon = card->mapTo(window.get(), QPoint(card->width() / 2, card->height() / 2));
    // The sync toast from before is still in the list, so only an unchanged count can show that
    // nothing more happened.
    const int toastsBefore = int(toasts->messages().size());
    // Qt keeps sending the move and the release to the widget that took the press. The button gets
    // a release outside itself, which is no click, and the card must not treat it as a tap either.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, onIcon);
    QTest::mouseMove(window->windowHandle(), offIcon);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, offIcon);
    flushEvents();
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(int(toasts->messages().size()), toastsBefore) << toasts->messages().join(u'|').toStdString();

    auto* remove = card->findChild<QPushButton*>(QStringLiteral("configDelete"));
    ASSERT_TRUE(remove && remove->isVisible());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, remove->mapTo(window.get(), remove->rect().center()));
    flushEvents();
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<DtConfirmDialog*>()) != nullptr; }));
    waitUntilStill(window.get());
    // The delete icon only asks; the configuration is removed after this confirmation.
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return toasted(QStringLiteral("Configuration deleted successfully")); }))
        << toasts->messages().join(u'|').toStdString();
    // Searches by id and not by row count, so it holds whether the list is loaded again or the row
    // is just taken out. A row with an empty id never equals the kept one.
    ASSERT_TRUE(spinUntil([&] {
        for (const GoogleSheetConfigModel& m : importer()->configs.state.rows.peek())
            if (m.id == first)
                return false;
        return true;
    }));
    EXPECT_FALSE(toasted(QStringLiteral("Could not launch URL")));
    EXPECT_TRUE(launched.empty());
    LinkLauncher::setOpener(previous);
}

// Saved sheets that could not be loaded are a failure with Retry, never
// "No Google Sheet configurations found".
TEST_F(ImportCompactTest, savedSheetsThatFailToLoadShowTheFailureWithRetry)
{
    setRole(UserRole::masterAdmin);
    testing_support::RawHttpPeer peer; // every connection dropped
    // Set before the entry is opened, so that the very first load of the list already meets the
    // dropped connections.
    testing_support::useBaseUrl(peer.baseUrl());
    openEntry(QStringLiteral("Saved sheet imports"));
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = shown<QPushButton>(QStringLiteral("compactListRetry"))) != nullptr; }));
    // The line for an empty list is checked only when no answer is outstanding, since a late one
    // could still change what the screen shows.
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(shown<QLabel>(QStringLiteral("noSheetConfigs")));
    shot("import_saved_sheets_unreachable_360x724");
    // Read after everything has settled, so that a higher count can come only from a request made
    // after the click on Retry.
    const int asked = peer.requestCount();
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > asked; }));
    // The peer lives in this test's scope, so the retried request is awaited before the peer goes.
    ASSERT_TRUE(waitForAnswers());
}

TEST_F(ImportCompactTest, APartnerHasThreeStepsAndARefusedUploadKeepsTheLastStep)
{
    setRole(UserRole::partner);
    openEntry(QStringLiteral("Import from a file"));
    ASSERT_TRUE(spinUntil([&] { return stepper(); }));
    EXPECT_EQ(stepper()->stepTitles(), (QStringList { "Upload", "Mapping", "Review" }));
    // A header row alone: no data rows, so the review shows the empty state.
    picked = CsvFileMixin::PickedFile { QStringLiteral("only header.csv"), QByteArray("Name,Email\n") };
    click(shown<QWidget>(QStringLiteral("uploadBox")));
    // The header is the only row, and that is enough for Upload to let Next through.
    ASSERT_TRUE(spinUntil([&] { return importer()->parsedRows.peek().size() == 1; }));
    pressNext();
    // The stepper counts any name column; the stand-in asks for First Name and refuses.
    mapColumn(0, QStringLiteral("Last Name"));
    pressNext();
    ASSERT_EQ(stepper()->currentStep(), 2);
    EXPECT_EQ(stepper()->nextButton()->label(), QStringLiteral("Finish"));
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>(QStringLiteral("emptyPreview")); }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("totalRows"))->text(), QStringLiteral("Total Rows: 0"));
    shot("import_review_empty_360x724");
    pressNext();
    // The refusal comes from the server, so it arrives later and is awaited, unlike the checks the
    // steps make themselves.
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Map a column to First Name before importing."));
    // The same text is kept in the controller as well as shown in the toast.
    EXPECT_EQ(importer()->submitError.peek(), toasts->failures().last());
    EXPECT_TRUE(stepper()) << "a refused upload stays on the last step";
    // After a refusal the rows stay for another attempt, whereas a successful upload empties them.
    EXPECT_EQ(importer()->parsedRows.peek().size(), 1);
}

// These rules are static functions of the widgets, so they are checked without a window, a server
// or the fixture.
TEST(ImportReviewRules, TheAssignmentEstimate)
{
    using D = QList<QPair<QString, int>>;
    // 7 over 3 is 2 each with 1 left over, and what is left goes to the first names: 3, 2, 2. With
    // 2 rows for three names the last one stays in the list with 0.
    EXPECT_EQ(
        ImportDataPreview::calculateDistribution(7, { "A", "B", "C" }), (D { { "A", 3 }, { "B", 2 }, { "C", 2 } }));
    EXPECT_EQ(
        ImportDataPreview::calculateDistribution(2, { "A", "B", "C" }), (D { { "A", 1 }, { "B", 1 }, { "C", 0 } }));
    // The three positions get 2, 2 and 1. The second A overwrites the first one's 2 with its 1 but
    // keeps the first one's place, so the counts add up to 3 and not to 5.
    EXPECT_EQ(ImportDataPreview::calculateDistribution(5, { "A", "B", "A" }), (D { { "A", 1 }, { "B", 2 } }))
        << "a repeated name holds its later position's count";
    const spreadsheet::Rows rows { { "Name", "Mail", "Notes" }, { "a", "b", "c" } };
    ColumnMapping mapping;
    // With nothing mapped, every column is shown under its own header.
    EXPECT_EQ(ImportDataPreview::previewColumns(rows, mapping),
        (QList<QPair<int, QString>> { { 0, "Name" }, { 1, "Mail" }, { 2, "Notes" } }));
    // Once anything is mapped, only mapped columns are shown, under their attribute. Column 0 has
    // no mapping and drops out, column 2 drops out for "ignore", but "Do not import" is treated
    // here like any other label and keeps column 1.
    mapping.insert(1, { QStringLiteral("Do not import"), std::nullopt });
    mapping.insert(2, { QStringLiteral("ignore"), std::nullopt });
    EXPECT_EQ(
        ImportDataPreview::previewColumns(rows, mapping), (QList<QPair<int, QString>> { { 1, "Do not import" } }));
    // A new name is offered unless it equals an existing tag: "crm suite" merely contains "CRM"
    // and is offered, "crm" equals it apart from case and is not. Blank input is refused even when
    // there are no tags at all.
    EXPECT_TRUE(
        ProductTagsCard::offersCreate(QStringLiteral(" crm suite "), { json::Object { { "tag_name", "CRM" } } }));
    EXPECT_FALSE(ProductTagsCard::offersCreate(QStringLiteral("crm"), { json::Object { { "tag_name", "CRM" } } }));
    EXPECT_FALSE(ProductTagsCard::offersCreate(QStringLiteral("   "), {}));
}

} // namespace

namespace {

// Walks the gallery's own list, so an entry added there is covered without a change here.
TEST_F(ImportCompactTest, eachGalleryEntryFitsThePhone)
{
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("import"),
        import_screens_gallery::kGallery.entries, import_screens_gallery::kGallery.open);
}

} // namespace

namespace {

// The import gallery as a developer sees it: its entries beside the
// 360 x 724 frame, which holds the route stack and the overlay host.
class ImportGalleryTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        auto* access = core::isRegistered<AccessController>()
            ? core::find<AccessController>()
            : core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        // Set before the gallery is built, so that any screen chosen from it finds the role in
        // place.
        access->currentRole = UserRole::masterAdmin;
        auto& nav = core::Navigator::instance();
        // The navigator is a single shared object, so routes left by an earlier test are dropped
        // first.
        nav.clear();
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The gallery calls this back to fill its frame. The stack becomes the navigator's host,
        // so chosen screens open inside the frame and not in the whole window.
        gallery = import_screens_gallery::kGallery.build([this](QWidget* parent) {
            auto* root = new QWidget(parent);
            auto* fill = new QVBoxLayout(root);
            fill->setContentsMargins(0, 0, 0, 0);
            auto* stack = new QStackedWidget(root);
            fill->addWidget(stack);
            // Not added to the layout: it is a sibling of the stack under the same root, so that
            // sheets can lie over the screens.
            host = new OverlayHost(root);
            core::Navigator::instance().setHost(stack);
            return root;
        });
        layout->addWidget(gallery);
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        // Requests still under way may report to the screens, so they are awaited while the window
        // exists.
        waitForAnswers();
        core::Navigator::instance().clear();
        // The stack belongs to the window, so the navigator has to let go of it before the window
        // is destroyed.
        core::Navigator::instance().setHost(nullptr);
        window.reset();
        // Lets deletions that were put off to the event loop happen before the controller is
        // removed.
        flushEvents();
        core::ServiceLocator::instance().remove<BulkImportController>({}, true);
        core::ServiceLocator::instance().reset();
        ContactsTest::TearDown();
    }
    void choose(const QString& entry)
    {
        // Each entry's button carries its label in the object name after this prefix, so the text
        // must match the gallery's exactly.
        auto* button = gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + entry);
        ASSERT_TRUE(button && button->isVisible()) << entry.toStdString();
        click(button);
        flushEvents();
    }
    template <class T> T* shown(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }

    // Owns the whole widget tree; gallery and host below are plain pointers into it and are valid
    // only as long as it is.
    std::unique_ptr<QWidget> window;
    QWidget* gallery = nullptr;
    OverlayHost* host = nullptr;
};

} // namespace

// A sheet belongs to the screen it was opened over: choosing the next
// screen closes it, so nothing of the last screen lies over the new one.
TEST_F(ImportGalleryTest, theSelectTabSheetClosesWhenTheNextScreenIsChosen)
{
    choose(QStringLiteral("Import from a sheet"));
    AppTextField* link = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (link = shown<AppTextField>(QStringLiteral("sheetLinkField"))); }));
    click(link->lineEdit());
    QTest::keyClicks(link->lineEdit(), kSheetLinkTyped);
    CustomPickerField* tab = nullptr;
    // The picker can be visible while the tab's rows are still loading, so the click waits for
    // both.
    ASSERT_TRUE(spinUntil([&] {
        tab = shown<CustomPickerField>(QStringLiteral("sheetTabPicker"));
        return tab && !core::find<BulkImportController>()->isLoadingSheetData.peek();
    }));
    waitForAnswers();
    click(tab);
    // One layer on the overlay host together with a visible row shows that the sheet is really
    // open; otherwise the later check for no layers would prove nothing.
    ASSERT_TRUE(spinUntil([&] { return host->layers().size() == 1 && shown<QWidget>(QStringLiteral("sheetRow")); }));

    choose(QStringLiteral("Import entry"));
    // The new route is awaited first, so that the check on the layers is made with the next screen
    // in place.
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/bulk-import-contact"; }));
    EXPECT_TRUE(spinUntil([&] { return host->layers().isEmpty(); })) << "the sheet stays over the next screen";
    waitUntilStill(window.get());
    EXPECT_FALSE(shown<QWidget>(QStringLiteral("sheetRow")));
    // Saves only the framed phone view, not the 1000 x 800 window with the list of entries.
    saveScreenshot(
        import_screens_gallery::kGallery.rootView(gallery), QStringLiteral("import_gallery_next_screen_360x724"));
}
