// The desktop import pages in the shell against the stand-in, driven by
// clicks on what is shown at the smallest window: from the contacts header
// to a submitted file import; the company and lead landings aiming the
// import at their entity and back at contacts when they close; the saved
// sheets list and a new sheet import that starts clean.

#include "../shell_nav/shell_nav_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "controller/bulk_import_controller.h"
#include "controller/companies_controller.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_screen_desktop.h"
#include "common_widgets/import_preview/shared_preview_table.h"
#include "pages/bulk_import/desktop/file_import_desktop.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "pages/bulk_import/desktop/import_landing_desktop.h"
#include "pages/bulk_import/desktop/map_assign_preview_desktop.h"
#include "pages/bulk_import/desktop/sheet_import_desktop.h"
#include "pages/bulk_import/desktop/uploaded_sheets_list_desktop.h"
#include "common_widgets/import_preview/shared_preview_table.h"
#include "utils/csv_file_mixin.h"

#include <QAbstractItemModelTester>
#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

class ImportPagesTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down after the toasts and the picker, so what
        // this class adds lives inside the span of the shell's own set-up.
        ShellNavTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
        // The picker reads `next` through `this` when it is called, not when it is installed, so a
        // test may set the file later. It copies the value, so `next` stays in place for further
        // picks until a test assigns it again. An unset `next` answers with no file at all.
        m_previousPicker = CsvFileMixin::setFilePicker(
            [this]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> { co_return next; });
    }
    void TearDown() override
    {
        // The installed picker holds `this`, so it has to be replaced before the fixture is
        // destroyed; a pick in a later test would otherwise reach a dead object.
        CsvFileMixin::setFilePicker(m_previousPicker);
        toasts.reset();
        ShellNavTest::TearDown();
        // The importer is found through a process-wide locator. Dropping it here keeps one test's
        // mapping, assignees and parsed rows from being found by the next test.
        core::ServiceLocator::instance().remove<BulkImportController>({}, true);
    }

    // Opens a workspace from the sidebar (the shell first, at the smallest window) and clicks
    // its header button `label`.
    ImportLandingDesktop* openLanding(const char* entry, const QString& label)
    {
        // The shell is opened once per test: a later call finds the controller and the sidebar and
        // goes on in the same window. That lets a test walk through several workspaces, or come
        // back to a page it already holds a pointer to.
        if (!core::isRegistered<DesktopNavController>() || !sidebar()) {
            openShell(kMasterAdmin);
            window->resize(1200, 700);
        }
        click(sidebar()->itemFor(QLatin1String(entry)));
        flushEvents();
        waitForAnswers();
        QAbstractButton* button = nullptr;
        // The label alone is not enough, since pages lower in the stack may hold hidden buttons
        // with the same text. Only a visible button counts, and the last one found wins.
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->text() == label && b->isVisible())
                button = b;
        // The function returns a pointer, so gtest's ASSERT macros, which return nothing, cannot
        // be used here. Failures are recorded with EXPECT and answered with null, which is why
        // callers assert the result before using it.
        EXPECT_TRUE(button) << label.toStdString();
        if (!button)
            return nullptr;
        click(button);
        flushEvents();
        auto* landing = qobject_cast<ImportLandingDesktop*>(top());
        EXPECT_TRUE(landing);
        // The header button's text doubles as the title of the landing it opens, so `label` serves
        // for both checks.
        EXPECT_EQ(nav()->pageTitleValue(), label);
        // Waiting for the window to settle lets callers take screenshots and click by position
        // without meeting a page that is still moving.
        waitUntilStill(window.get());
        return landing;
    }
    // The page the user sees, which is the last on the navigation stack. An empty stack gives
    // null, and qobject_cast passes null on, so the callers' ASSERT after the cast covers an empty
    // stack and a wrong page type alike.
    QWidget* top() const
    {
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    BulkImportController* importer() const { return core::find<BulkImportController>(); }
    // Picks row `i`, counted from 0, by opening the dropdown and clicking the middle of that row
    // as it is laid out. The ASSERT leaves only this helper and not the calling test, so callers
    // check the effect of the choice afterwards or wait for something that depends on it.
    void choose(FilterDropdown* dropdown, int i)
    {
        click(dropdown->box(), dropdown->box()->rect().center());
        DtMenu* menu = overlay->findChild<DtMenu*>();
        ASSERT_TRUE(menu);
        click(menu->list(), menu->itemRect(i).center());
        flushEvents();
    }

    // The saved sheets list while every load of it meets `fail`: the
    // failure with Refresh, never "No imports yet"; Refresh once the server
    // answers brings the rows.
    void savedSheetsFailThenRefresh(const std::function<void(const std::string&)>& fail)
    {
        const std::string path = "/google-sheet-configs/";
        // The failure is armed before the landing is opened, so the list's first load meets it no
        // matter how early that load starts.
        fail(path);
        ImportLandingDesktop* landing = openLanding("contacts", QStringLiteral("Import Contacts"));
        ASSERT_TRUE(landing);
        click(landing->sheetCard());
        flushEvents();
        auto* list = qobject_cast<UploadedSheetsListDesktop*>(top());
        ASSERT_TRUE(list);
        // "Not loading" is also true before the load has begun, so the error text is awaited as
        // well; together they mean that a load ran and failed.
        ASSERT_TRUE(spinUntil([&] {
            return !importer()->configs.state.isLoading.peek() && !importer()->configs.state.error.peek().isEmpty();
        }));
        waitForAnswers();
        flushEvents();
        auto* page = list->findChild<QWidget*>(QStringLiteral("workspaceErrorPage"));
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisible());
        // The empty state and the failure both come with zero rows, so the row count below cannot
        // tell them apart. This check makes sure a failed load is not shown as an empty list.
        EXPECT_FALSE(list->findChild<QWidget*>(QStringLiteral("uploadedSheetsEmpty"))->isVisible());
        EXPECT_EQ(list->model()->rowCount(), 0);
        // Any failures still armed are cleared before Refresh is clicked; otherwise the reload
        // could meet one and the rows would not come.
        server().resetControls();
        click(page->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
        ASSERT_TRUE(spinUntil([&] { return list->model()->rowCount() == 20; }));
        flushEvents();
        EXPECT_FALSE(page->isVisible());
    }

    std::optional<CsvFileMixin::PickedFile> next;
    // Records the toasts shown during the test. It is made anew in SetUp, so messages().last() and
    // failures().last() speak of this test alone.
    std::unique_ptr<testing_support::ToastCapture> toasts;

private:
    // The picker found on entry, put back in TearDown even when a test has swapped in another one
    // meanwhile.
    CsvFileMixin::FilePicker m_previousPicker;
};

// Walks the whole file import: landing, file page, mapping page and back to the landing. On the
// way it checks that the steps and buttons open up only as their input arrives, and that a submit
// without a name column is refused on the page and not by the server.
TEST_F(ImportPagesTest, FromTheContactsHeaderToASubmittedFileImport)
{
    ImportLandingDesktop* landing = openLanding("contacts", QStringLiteral("Import Contacts"));
    ASSERT_TRUE(landing);
    EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty());
    saveScreenshot(window.get(), QStringLiteral("import_contact_landing"));

    click(landing->fileCard());
    flushEvents();
    auto* file = qobject_cast<FileImportDesktop*>(top());
    ASSERT_TRUE(file);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Import Contacts From A File"));
    // The steps unlock as the import advances: step 2 is still inactive with no file, and step 4
    // is active once the file below has been read.
    EXPECT_FALSE(file->stepActive(2));
    EXPECT_FALSE(file->continueButton()->isEnabled());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("import_file_page_empty"));

    // Three columns and two data rows: the mapping page must offer three pickers, and the
    // description must say "First 2 rows", with the header line left out of the count.
    next = CsvFileMixin::PickedFile { QStringLiteral("fair.csv"),
        "Given,Family,Work email\nSelma,Lagerlof,selma@marbacka.example\nTove,Jansson,tove@muumi.example\n" };
    click(file->dropZone());
    // The file is read after the click has returned, so the enabled Continue button is the sign
    // that it is ready. Clicking Continue straight away could hit a disabled button.
    ASSERT_TRUE(spinUntil([&] { return file->continueButton()->isEnabled(); }));
    EXPECT_EQ(file->dropZoneText()->text(), QStringLiteral("fair.csv"));
    EXPECT_TRUE(file->stepActive(4));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("import_file_page_loaded"));

    click(file->continueButton());
    flushEvents();
    auto* map = qobject_cast<MapAssignPreviewDesktop*>(top());
    ASSERT_TRUE(map);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Map & Preview"));
    ASSERT_EQ(map->attributePickers().size(), 3);
    EXPECT_EQ(map->previewDescriptionLabel()->text(), QStringLiteral("First 2 rows from your file."));

    // Submitting without a name column sends nothing.
    click(map->submitButton());
    flushEvents();
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Map at least the Name column before submitting."));
    // The toast alone would not prove that nothing was sent. The same counter is read again at the
    // end, where it must be exactly 1, so a request sent by this refused submit would show up
    // there too.
    EXPECT_EQ(server().callCount("/contacts/bulk_upload/"), 0);

    // A picker's position is its column's position in the file: 0 is "Given" and 2 is "Work
    // email". "Family" at 1 is left unmapped, which must not stop the submit.
    choose(map->attributePickers().at(0), 1); // First Name
    choose(map->attributePickers().at(2), 2); // Email
    EXPECT_EQ(importer()->columnMapping.peek().value(0).attribute, QStringLiteral("First Name"));
    // The members are fetched from the server, so their chips may appear some time after the page
    // itself.
    ASSERT_TRUE(spinUntil([&] { return !map->memberChips().isEmpty(); }));
    click(map->memberChips().at(1));
    EXPECT_EQ(importer()->assignees.peek().size(), 1);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("import_map_preview"));

    click(map->submitButton());
    // isSubmitting is false before the submit starts as well as after it ends. The return to the
    // landing is what shows that the import went through, and the submit error is printed if it
    // does not.
    ASSERT_TRUE(spinUntil([&] {
        return !importer()->isSubmitting.peek() && qobject_cast<ImportLandingDesktop*>(top());
    })) << importer()->submitError.peek().toStdString();
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Import submitted successfully"));
    EXPECT_EQ(server().callCount("/contacts/bulk_upload/"), 1);
}

// Checks that the list page kept in the stack under the import is reloaded on return. The footer's
// total is taken before the import and compared with the total afterwards, so the test does not
// depend on how many companies the server starts with.
TEST_F(ImportPagesTest, whatAFileImportAddedShowsInTheListTheUserComesBackTo)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    click(sidebar()->itemFor(QStringLiteral("companies2")));
    flushEvents();
    auto* companies = qobject_cast<CompanyScreenDesktop*>(top());
    ASSERT_TRUE(companies);
    ASSERT_TRUE(spinUntil([&] { return companies->companiesModel()->rowCount() > 0 && !companies->isBusy(); }));
    ASSERT_TRUE(waitForAnswers());
    // Read only after the model has rows, the page is idle and the requests are answered; a total
    // taken during a load would make the comparison below meaningless.
    const qint64 before = companies->footer()->total();
    ASSERT_GT(before, 0);

    ImportLandingDesktop* landing = openLanding("companies2", QStringLiteral("Import Companies"));
    ASSERT_TRUE(landing);
    click(landing->fileCard());
    flushEvents();
    auto* file = qobject_cast<FileImportDesktop*>(top());
    ASSERT_TRUE(file);
    // One header line and five company names, so the total must grow by exactly 5.
    next = CsvFileMixin::PickedFile { QStringLiteral("fair.csv"),
        "Company\nAlder Works\nBirch Forge\nCedar Mills\nDune Labs\nElm Yards\n" };
    click(file->dropZone());
    ASSERT_TRUE(spinUntil([&] { return file->continueButton()->isEnabled(); }));
    click(file->continueButton());
    flushEvents();
    auto* map = qobject_cast<MapAssignPreviewDesktop*>(top());
    ASSERT_TRUE(map);
    // The attribute options may arrive after the page is shown. Waiting for more than one keeps
    // the search below from running on a list that is not filled yet.
    ASSERT_TRUE(spinUntil([&] { return importer()->attributeOptions().size() > 1; }));
    int name = -1;
    const QStringList options = importer()->attributeOptions();
    // The loop ends at the first option that contains "Name", since `name` is then no longer
    // negative. The index found is used as the menu row, which relies on the menu listing the
    // options in the same order.
    for (int i = 0; i < options.size() && name < 0; ++i)
        if (options.at(i).contains(QStringLiteral("Name")))
            name = i;
    ASSERT_GE(name, 0) << options.join(u'|').toStdString();
    choose(map->attributePickers().at(0), name);
    click(map->submitButton());
    ASSERT_TRUE(spinUntil([&] {
        return !importer()->isSubmitting.peek() && qobject_cast<ImportLandingDesktop*>(top());
    })) << importer()->submitError.peek().toStdString();

    // Back on Companies: the five rows the import added are counted and shown.
    click(topBar()->backButton());
    flushEvents();
    // The same page object must come back to the top. A freshly built page would load the new rows
    // in any case and prove nothing about refreshing the old one.
    ASSERT_EQ(top(), companies);
    // Both conditions are needed: the page may be idle with the old total before its reload
    // starts, and the reload may still be under way when the total changes.
    ASSERT_TRUE(spinUntil([&] { return !companies->isBusy() && companies->footer()->total() == before + 5; }))
        << companies->footer()->total() << " after " << before;
    QStringList shown;
    for (int r = 0; r < companies->companiesModel()->rowCount(); ++r)
        shown << companies->companiesModel()->companyAt(r).companyName;
    EXPECT_TRUE(shown.contains(QStringLiteral("Elm Yards"))) << shown.join(u'|').toStdString();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("companies_after_import_1200x700"));
}

// Submits from the sheet page after a visit to the mapping page, then checks that the list
// underneath shows the new sheet. It must be the same list object, its total must grow by one and
// the new sheet must stand in the first row.
TEST_F(ImportPagesTest, aSheetImportShowsInTheUploadedSheetsOnReturn)
{
    ImportLandingDesktop* landing = openLanding("contacts", QStringLiteral("Import Contacts"));
    ASSERT_TRUE(landing);
    click(landing->sheetCard());
    flushEvents();
    auto* list = qobject_cast<UploadedSheetsListDesktop*>(top());
    ASSERT_TRUE(list);
    ASSERT_TRUE(
        spinUntil([&] { return list->model()->rowCount() == 20 && !importer()->configs.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    // Taken once the first load is over and the requests are answered, because the final check
    // compares against this number plus one.
    const qint64 before = importer()->configs.state.total.peek();

    click(list->newImportButton());
    flushEvents();
    auto* sheet = qobject_cast<SheetImportDesktop*>(top());
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->linkField(),
        QStringLiteral("https://docs.google.com/spreadsheets/d/1Qf3x9HarborPineTradeFair2026_leads-A7/edit"));
    ASSERT_TRUE(spinUntil([&] { return sheet->loadDataButton()->isEnabled(); }));
    click(sheet->loadDataButton());
    flushEvents();
    auto* map = qobject_cast<MapAssignPreviewDesktop*>(top());
    ASSERT_TRUE(map);
    choose(map->attributePickers().at(0), 1);
    // Going back keeps the mapping just made. The sheet page's own submit button becomes enabled
    // because of it.
    click(topBar()->backButton());
    flushEvents();
    ASSERT_TRUE(spinUntil([&] { return sheet->submitButton()->isEnabled(); }));
    click(sheet->submitButton());
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<UploadedSheetsListDesktop*>(top()) == list; }))
        << importer()->submitError.peek().toStdString();
    ASSERT_TRUE(spinUntil([&] {
        return !importer()->configs.state.isLoading.peek() && importer()->configs.state.total.peek() == before + 1;
    })) << importer()->configs.state.total.peek();
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_TRUE(list->model()
                    ->index(0, UploadedSheetsTableModel::SheetUrl)
                    .data()
                    .toString()
                    .contains(QStringLiteral("1Qf3x9HarborPineTradeFair2026")))
        << list->model()->index(0, UploadedSheetsTableModel::SheetUrl).data().toString().toStdString();
}

// Checks what the open mapping list marks and where it lies on the smallest window. The column
// being mapped and the pickers of the other columns have to stay readable and clickable while the
// list is open.
TEST_F(ImportPagesTest, theMappingListMarksTheChosenAttribute)
{
    ImportLandingDesktop* landing = openLanding("contacts", QStringLiteral("Import Contacts"));
    ASSERT_TRUE(landing);
    click(landing->fileCard());
    flushEvents();
    auto* file = qobject_cast<FileImportDesktop*>(top());
    ASSERT_TRUE(file);
    next = CsvFileMixin::PickedFile { QStringLiteral("fair.csv"),
        "Given,Family,Work email\nSelma,Lagerlof,selma@marbacka.example\nTove,Jansson,tove@muumi.example\n" };
    click(file->dropZone());
    ASSERT_TRUE(spinUntil([&] { return file->continueButton()->isEnabled(); }));
    click(file->continueButton());
    flushEvents();
    auto* map = qobject_cast<MapAssignPreviewDesktop*>(top());
    ASSERT_TRUE(map);
    ASSERT_EQ(map->attributePickers().size(), 3);
    choose(map->attributePickers().at(0), 1); // First Name
    FilterDropdown* first = map->attributePickers().at(0);
    click(first->box(), first->box()->rect().center());
    DtMenu* menu = overlay->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("import_mapping_list_open_1200x700"));
    // Without a second item the loop below could pass without seeing the chosen one: an empty list
    // would check nothing at all.
    ASSERT_GT(menu->items().size(), 1);
    for (int i = 0; i < menu->items().size(); ++i)
        EXPECT_EQ(menu->items().at(i).checked, i == 1) << i;
    // The open list covers none of the other pickers.
    const QRect panel(
        menu->parentWidget()->mapTo(window.get(), menu->panelGeometry().topLeft()), menu->panelGeometry().size());
    // Panel and picker boxes are both brought into window coordinates before they are compared,
    // since each is otherwise measured in its own parent. mid(1) leaves out the first picker, to
    // which the open list belongs.
    for (FilterDropdown* other : map->attributePickers().mid(1)) {
        const QRect box(other->box()->mapTo(window.get(), QPoint()), other->box()->size());
        EXPECT_FALSE(panel.intersects(box)) << "the list lies over a picker below";
    }
    // Nor does it hide the column it maps: its name and example stay in sight.
    int read = 0;
    // Looks at the labels beside the picker in the same column's block. Labels inside the picker
    // itself are skipped, as are hidden and empty ones, which leaves the column's name and its
    // example.
    for (QLabel* l : first->parentWidget()->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || first->isAncestorOf(l))
            continue;
        ++read;
        const QRect text(l->mapTo(window.get(), QPoint()), l->size());
        EXPECT_FALSE(panel.intersects(text)) << "the list lies over " << l->text().toStdString();
    }
    // Guards the loop above: if the layout changed and no label were found, its checks would pass
    // without having looked at anything.
    EXPECT_EQ(read, 2) << "the column's name and its example";
    // A click aimed at the next picker picks nothing for the first column.
    FilterDropdown* second = map->attributePickers().at(1);
    // Remembered so that the click below can be shown to leave the first column's choice alone.
    const QString firstBefore = importer()->columnMapping.peek().value(0).attribute;
    // The click goes to the native window rather than straight to the picker, so Qt itself decides
    // which widget lies under that point. If the open list covered the second picker, the list
    // would get the click, as it would for a user.
    QTest::mouseClick(
        window->windowHandle(), Qt::LeftButton, {}, second->box()->mapTo(window.get(), second->box()->rect().center()));
    flushEvents();
    // The first list must be gone, whether or not the click opened another in its place. The old
    // pointer is only compared here and not followed, since its menu may already be deleted.
    ASSERT_TRUE(spinUntil([&] { return !overlay->findChild<DtMenu*>() || overlay->findChild<DtMenu*>() != menu; }));
    EXPECT_EQ(importer()->columnMapping.peek().value(0).attribute, firstBefore);
    if (DtMenu* open = overlay->findChild<DtMenu*>())
        open->close();
    flushEvents();
}

// Shows a mail address too long for its preview cell. It may be shortened only with an ellipsis,
// and the full value must remain available as the cell's tooltip.
TEST_F(ImportPagesTest, aLongValueInThePreviewEndsInAnEllipsis)
{
    ImportLandingDesktop* landing = openLanding("contacts", QStringLiteral("Import Contacts"));
    ASSERT_TRUE(landing);
    click(landing->fileCard());
    flushEvents();
    auto* file = qobject_cast<FileImportDesktop*>(top());
    ASSERT_TRUE(file);
    const QString longMail = QStringLiteral("selma.ottilia.lovisa.lagerlof.of.marbacka@northern-gardens.example");
    next = CsvFileMixin::PickedFile { QStringLiteral("fair.csv"),
        "Given,Family,Work email,Notes\nSelma,Lagerlof," + longMail.toUtf8()
            + ",Wrote the wonderful adventures of Nils across Sweden\nTove,Jansson,tove@muumi.example,Moomins\n" };
    click(file->dropZone());
    ASSERT_TRUE(spinUntil([&] { return file->continueButton()->isEnabled(); }));
    click(file->continueButton());
    flushEvents();
    auto* map = qobject_cast<MapAssignPreviewDesktop*>(top());
    ASSERT_TRUE(map);
    waitUntilStill(window.get());
    auto* table = map->findChild<SharedPreviewTable*>();
    ASSERT_TRUE(table);
    saveScreenshot(window.get(), QStringLiteral("import_preview_long_values_1200x700"));
    // No text in the table may be cut off by its cell's edge; a value that does not fit has to be
    // shortened visibly.
    EXPECT_TRUE(testing_support::textsCutShort(table).isEmpty())
        << testing_support::textsCutShort(table).join(u'\n').toStdString();
    bool told = false;
    // One and the same cell must both end in the ellipsis and carry the whole address as its
    // tooltip; two cells with one property each would not do.
    for (QLabel* cell : table->findChildren<QLabel*>())
        if (cell->text().endsWith(u'\u2026') && cell->toolTip() == longMail)
            told = true;
    EXPECT_TRUE(told) << "the long address ends in an ellipsis, whole in its tooltip";
}

// Runs both landings in one shell, one after the other. The importer is shared between the
// workspaces, so the entity set by one landing has to be undone when it closes; otherwise the next
// import would be sent to the wrong address.
TEST_F(ImportPagesTest, TheCompanyAndLeadLandingsAimTheImportAndSetItBackWhenTheyClose)
{
    const struct {
        const char* entry;
        const char* label;
        BulkImportEntity entity;
        const char* fileTitle;
    } cases[] = {
        { "companies2", "Import Companies", BulkImportEntity::company, "Import Companies From A File" },
        { "leads", "Import Leads", BulkImportEntity::lead, "Import Leads From A File" },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        ImportLandingDesktop* landing = openLanding(k.entry, QString::fromLatin1(k.label));
        ASSERT_TRUE(landing);
        EXPECT_EQ(importer()->importEntity.peek(), k.entity);
        saveScreenshot(window.get(), QStringLiteral("import_landing_%1").arg(QLatin1String(k.entry)));
        // The card names the formats the file page takes: an .xls workbook is refused there.
        QStringList cardTexts;
        for (const QLabel* l : landing->fileCard()->findChildren<QLabel*>())
            cardTexts << l->text();
        EXPECT_TRUE(cardTexts.join(u' ').contains(QLatin1String("CSV or XLSX format")))
            << cardTexts.join(u'|').toStdString();
        click(landing->fileCard());
        flushEvents();
        EXPECT_EQ(nav()->pageTitleValue(), QString::fromLatin1(k.fileTitle));
        QStringList pageTexts;
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible())
                pageTexts << l->text();
        EXPECT_TRUE(pageTexts.contains(QStringLiteral("Accepted formats: .csv / .xlsx")))
            << pageTexts.join(u'|').toStdString();
        // The entity decides the upload address: leads go to the records address and companies to
        // their own. The test that submits contacts counts its calls on a third one.
        EXPECT_EQ(importer()->uploadUrl().endsWith(k.entity == BulkImportEntity::lead
                          ? QStringLiteral("/records/bulk_upload/")
                          : QStringLiteral("/companies/bulk_upload/")),
            true);
        // The first step back closes only the file page, so the aim must hold. The second closes
        // the landing, and only then may the entity return to contact.
        click(topBar()->backButton());
        flushEvents();
        EXPECT_EQ(importer()->importEntity.peek(), k.entity) << "the landing is still open";
        click(topBar()->backButton());
        ASSERT_TRUE(spinUntil([&] { return importer()->importEntity.peek() == BulkImportEntity::contact; }));
    }
}

// The platform's file dialog itself, answered with keys: Escape leaves the
// page ready for the next pick, and a path typed and entered arrives as the
// file, for each of the three imports.
TEST_F(ImportPagesTest, TheRealFileDialogHandsBackThePickedFileAndACancelLeavesThePageReady)
{
    // An empty picker makes the page use the platform's dialog. The fixture's own picker is
    // dropped here for the rest of the test; TearDown still puts back the one found before SetUp.
    CsvFileMixin::setFilePicker({});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("people.csv"));
    {
        // The inner scope closes the file, so its contents are written out before a dialog hands
        // over its path.
        QFile sheet(path);
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write("Name,Email\nSelma Lagerlof,selma@marbacka.example\nTove Jansson,tove@muumi.example\n");
    }
    const struct {
        const char* entry;
        const char* label;
    } cases[] = {
        { "contacts", "Import Contacts" },
        { "companies2", "Import Companies" },
        { "leads", "Import Leads" },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        ImportLandingDesktop* landing = openLanding(k.entry, QString::fromLatin1(k.label));
        ASSERT_TRUE(landing);
        click(landing->fileCard());
        flushEvents();
        auto* file = qobject_cast<FileImportDesktop*>(top());
        ASSERT_TRUE(file);
        // The prompt shown before any pick, kept so that the cancel can be checked against it
        // without repeating its wording here.
        const QString idle = file->dropZoneText()->text();

        click(file->dropZone());
        ASSERT_TRUE(testing_support::cancelFileDialog());
        ASSERT_TRUE(spinUntil([&] { return file->dropZoneText()->text() == idle; }))
            << file->dropZoneText()->text().toStdString();
        EXPECT_FALSE(file->continueButton()->isEnabled());

        // The second click goes to the same drop zone on the same page: a cancelled pick must not
        // leave it waiting for the first dialog.
        click(file->dropZone());
        ASSERT_TRUE(testing_support::answerFileDialog(path));
        ASSERT_TRUE(spinUntil([&] { return file->continueButton()->isEnabled(); }))
            << file->dropZoneText()->text().toStdString();
        EXPECT_EQ(file->dropZoneText()->text(), QStringLiteral("people.csv"));
        // Two steps back, from the file page to the landing and from there to the workspace, so
        // the next case starts with this import closed.
        click(topBar()->backButton());
        flushEvents();
        click(topBar()->backButton());
        flushEvents();
        waitForAnswers();
    }
}

namespace {

// Writes `bytes` to `path`; false when the file could not be written.
bool writeSheet(const QString& path, const QByteArray& bytes)
{
    QFile sheet(path);
    // write() returns the number of bytes taken, or -1 on an error, so comparing it with the full
    // size catches both a failure and a short write. If the file cannot be opened, nothing is
    // written.
    return sheet.open(QIODevice::WriteOnly) && sheet.write(bytes) == bytes.size();
}

} // namespace

// A CSV in another encoding than UTF-8 shows its names as written and the
// mapping page says how it was read; a UTF-8 file picked next on the same
// file page says nothing of it.
TEST_F(ImportPagesTest, ACsvNotInUtf8ShowsItsNamesAndSaysHowItWasRead)
{
    CsvFileMixin::setFilePicker({});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString utf8 = dir.filePath(QStringLiteral("utf8.csv"));
    // In a C++ literal a \x escape takes in every hex digit that follows it. The names here work
    // because each last escape is followed by a space or a letter beyond f, such as the o in "oz";
    // check this when changing them.
    ASSERT_TRUE(writeSheet(utf8, "Name,Email\nJos\xc3\xa9 Mu\xc3\xb1oz,jose@example.com\n"));
    const struct {
        const char* file;
        QByteArray bytes;
        QString secondName;
        QString notice;
        const char* noticeNames; // a part the notice must hold, if any
        const char* screenshot;
    } cases[] = {
        // What a spreadsheet program saves as "CSV" on Windows: names in Windows-1252.
        { "export.csv", "Name,Email\r\nJos\xe9 Mu\xf1oz,jose@example.com\r\nZo\xeb K\xf6hler,zoe@example.com\r\n",
            QStringLiteral("Zo\u00eb K\u00f6hler"), BulkImportController::kWindows1252Notice, nullptr,
            "import_map_preview_windows_1252" },
        // UTF-8 but for one byte of the Windows code page, on line 3.
        { "stray.csv", "Name,Email\nJos\xc3\xa9 Mu\xc3\xb1oz,jose@example.com\nZo\xc3\xab K\xf6hler,zoe@example.com\n",
            QStringLiteral("Zo\u00eb K\ufffdhler"), BulkImportController::replacedBytesNotice({ 3 }), "line 3",
            "import_map_preview_stray_byte" },
    };
    // Each case picks an oddly encoded file first and the UTF-8 file second on the same file page.
    // That order shows that the notice belongs to the file just read and does not linger.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        const QString path = dir.filePath(QString::fromLatin1(k.file));
        ASSERT_TRUE(writeSheet(path, k.bytes));
        ImportLandingDesktop* landing = openLanding("contacts", QStringLiteral("Import Contacts"));
        ASSERT_TRUE(landing);
        click(landing->fileCard());
        flushEvents();
        auto* file = qobject_cast<FileImportDesktop*>(top());
        ASSERT_TRUE(file);
        click(file->dropZone());
        ASSERT_TRUE(testing_support::answerFileDialog(path));
        ASSERT_TRUE(spinUntil([&] { return file->continueButton()->isEnabled(); }))
            << file->dropZoneText()->text().toStdString();
        click(file->continueButton());
        flushEvents();
        auto* map = qobject_cast<MapAssignPreviewDesktop*>(top());
        ASSERT_TRUE(map);
        auto* table = map->findChild<SharedPreviewTable*>();
        ASSERT_TRUE(table);
        // Row 0 is the first data row, as the header is not counted. The second name is where the
        // cases differ: the Windows-1252 file gives its ö back, while the stray byte becomes the
        // replacement character U+FFFD and the ë before it stays intact.
        EXPECT_EQ(table->cellAt(0, 0)->text(), QStringLiteral("Jos\u00e9 Mu\u00f1oz"));
        EXPECT_EQ(table->cellAt(1, 0)->text(), k.secondName);
        auto* notice = map->findChild<QLabel*>(QStringLiteral("previewEncodingNotice"));
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->text(), k.notice);
        if (k.noticeNames)
            EXPECT_TRUE(notice->text().contains(QString::fromLatin1(k.noticeNames))) << notice->text().toStdString();
        ASSERT_TRUE(map->findChild<QWidget*>(QStringLiteral("dataPreviewCard")));
        // Scrolled to, the notice is seen with the table it speaks of.
        if (auto* scroll = map->findChild<QScrollArea*>())
            scroll->ensureWidgetVisible(notice);
        waitUntilStill(window.get());
        EXPECT_TRUE(notice->isVisible());
        // isVisible() stays true for a widget scrolled out of sight, so the visible region is
        // checked too: it is empty when nothing of the label is on the screen.
        EXPECT_TRUE(notice->visibleRegion().boundingRect().height() > 0);
        saveScreenshot(window.get(), QString::fromLatin1(k.screenshot));

        // A UTF-8 file says nothing of it.
        click(topBar()->backButton());
        flushEvents();
        file = qobject_cast<FileImportDesktop*>(top());
        ASSERT_TRUE(file);
        click(file->dropZone());
        ASSERT_TRUE(testing_support::answerFileDialog(utf8));
        // Waits for the file's name and not for the Continue button, which may still be enabled
        // from the first file and would end the wait too early.
        ASSERT_TRUE(spinUntil([&] { return file->dropZoneText()->text() == QStringLiteral("utf8.csv"); }));
        click(file->continueButton());
        flushEvents();
        // Continue brings up a mapping page again, so the pointer is taken anew; the table and the
        // notice found on the earlier one are not used past this point.
        map = qobject_cast<MapAssignPreviewDesktop*>(top());
        ASSERT_TRUE(map);
        ASSERT_TRUE(map->findChild<SharedPreviewTable*>());
        EXPECT_EQ(map->findChild<SharedPreviewTable*>()->cellAt(0, 0)->text(), QStringLiteral("Jos\u00e9 Mu\u00f1oz"));
        EXPECT_FALSE(map->findChild<QLabel*>(QStringLiteral("previewEncodingNotice")));
        // Mapping page, file page and landing are closed in turn, which leaves the contacts
        // workspace for the next case.
        for (int i = 0; i < 3; ++i) {
            click(topBar()->backButton());
            flushEvents();
        }
        waitForAnswers();
    }
}

// Goes through the saved sheets list (sync, search, new import) and then the sheet page with a
// wrong link, a right one and a second visit. The second visit matters because the importer
// outlives the page: what it kept from the last import would otherwise show up again.
TEST_F(ImportPagesTest, TheSavedSheetsListAndANewSheetImportThatStartsClean)
{
    ImportLandingDesktop* landing = openLanding("contacts", QStringLiteral("Import Contacts"));
    ASSERT_TRUE(landing);
    click(landing->sheetCard());
    flushEvents();
    auto* list = qobject_cast<UploadedSheetsListDesktop*>(top());
    ASSERT_TRUE(list);
    // Attached before the rows are awaited, so it follows the loading and both searches. Fatal
    // mode aborts the run at the first breach of the model's rules, so a crash here points to the
    // model and not to the clicks.
    QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(spinUntil([&] { return list->model()->rowCount() == 20; }));
    EXPECT_EQ(list->model()->headerData(UploadedSheetsTableModel::SheetUrl, Qt::Horizontal).toString(),
        QStringLiteral("Sheet URL"));
    EXPECT_EQ(list->model()->index(0, UploadedSheetsTableModel::Id).data().toString(),
        QString::number(*importer()->configs.state.rows.peek().first().id));
    waitUntilStill(window.get());
    EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty());
    saveScreenshot(window.get(), QStringLiteral("import_uploaded_sheets"));
    // "Sync now" on the first row, clicked where it is drawn.
    const QModelIndex action = list->model()->index(0, UploadedSheetsTableModel::Action);
    // The actions are painted by a delegate and are no widgets, so there is no button to find. The
    // delegate works out the rectangle of action 0 from the cell's rectangle, and the click goes
    // to the viewport, whose coordinates visualRect() uses.
    auto* actions = qobject_cast<DtHoverActionsDelegate*>(list->view()->itemDelegateForColumn(action.column()));
    ASSERT_TRUE(actions);
    const QPoint syncAt = actions->actionRect(list->view()->visualRect(action), 0).center();
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, syncAt);
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Sync triggered")); }));
    QTest::keyClicks(list->searchField(), QStringLiteral("north/"));
    ASSERT_TRUE(spinUntil([&] { return list->model()->rowCount() == 4; })) << list->model()->rowCount();
    // Typed after the text already there, so the search becomes "north/zzz" and matches nothing.
    QTest::keyClicks(list->searchField(), QStringLiteral("zzz"));
    ASSERT_TRUE(spinUntil([&] { return list->model()->rowCount() == 0; }));

    click(list->newImportButton());
    flushEvents();
    auto* sheet = qobject_cast<SheetImportDesktop*>(top());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->linkField()->text().isEmpty());
    EXPECT_FALSE(sheet->submitButton()->isEnabled());
    // The link is on the right host but has no /d/ part, and so no sheet id to load.
    QTest::keyClicks(sheet->linkField(), QStringLiteral("https://docs.google.com/spreadsheets/u/0/"));
    ASSERT_TRUE(spinUntil([&] { return sheet->linkError()->isVisible(); }));
    EXPECT_EQ(sheet->linkError()->text(), QStringLiteral("Invalid Google Sheet URL – look for /d/ part"));
    // The link is pasted over the wrong one.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("https://docs.google.com/spreadsheets/d/1Qf3x9HarborPineTradeFair2026_leads-A7/edit"));
    // Ctrl+A selects the wrong link so that the paste replaces it. Without this the new link would
    // be added to the end of the old one.
    QTest::keyClick(sheet->linkField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(sheet->linkField(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(spinUntil([&] { return sheet->loadDataButton()->isEnabled(); }));
    EXPECT_FALSE(sheet->linkError()->isVisible());
    EXPECT_FALSE(sheet->submitButton()->isEnabled()) << "no name column is mapped yet";
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("import_sheet_page"));

    click(sheet->loadDataButton());
    flushEvents();
    auto* map = qobject_cast<MapAssignPreviewDesktop*>(top());
    ASSERT_TRUE(map);
    // The sheet has six data rows and the preview shows at most five, so the text names both
    // numbers. A file with five rows or fewer gets the shorter form.
    EXPECT_EQ(map->previewDescriptionLabel()->text(), QStringLiteral("First 5 of 6 rows from your file."));
    choose(map->attributePickers().at(0), 1);
    click(topBar()->backButton());
    flushEvents();
    ASSERT_TRUE(spinUntil([&] { return sheet->submitButton()->isEnabled(); }));
    click(sheet->submitButton());
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<UploadedSheetsListDesktop*>(top()) != nullptr; }))
        << importer()->submitError.peek().toStdString();
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Sheet imported successfully"));

    // Opened again, the sheet page holds nothing of the last import.
    click(list->newImportButton());
    flushEvents();
    auto* again = qobject_cast<SheetImportDesktop*>(top());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->linkField()->text().isEmpty());
    // The tabs belong to the importer and not to the page, so an empty link field alone would not
    // show that the last import was cleared.
    EXPECT_TRUE(importer()->sheetTabs.peek().isEmpty());
    EXPECT_FALSE(again->loadDataButton()->isEnabled());
    EXPECT_FALSE(again->submitButton()->isEnabled());
}

// A refused sheet load says why, and LOAD DATA asks again for the same link:
// it need not be typed anew.
TEST_F(ImportPagesTest, aRefusedSheetLoadIsAskedAgainByLoadData)
{
    ImportLandingDesktop* landing = openLanding("contacts", QStringLiteral("Import Contacts"));
    ASSERT_TRUE(landing);
    click(landing->sheetCard());
    flushEvents();
    auto* list = qobject_cast<UploadedSheetsListDesktop*>(top());
    ASSERT_TRUE(list);
    // The list's own load is let finish first, so that the request refused below is the one for
    // the sheet.
    ASSERT_TRUE(spinUntil([&] { return !importer()->configs.state.isLoading.peek(); }));
    // The path ends in the sheet id, the part of the link between /d/ and /edit. The link typed
    // below must carry the same id, or the failure is not met.
    server().failNext("/google/sheets/1Qf3x9HarborPineTradeFair2026_leads-A7", 400);
    click(list->newImportButton());
    flushEvents();
    auto* sheet = qobject_cast<SheetImportDesktop*>(top());
    ASSERT_TRUE(sheet);
    // The hint on sharing, as the page shows it before any link.
    QLabel* sharingHint = nullptr;
    for (QLabel* label : sheet->findChildren<QLabel*>())
        if (label->text().startsWith(QLatin1String("Make sure your document is shared")))
            sharingHint = label;
    ASSERT_TRUE(sharingHint);
    EXPECT_TRUE(sharingHint->isVisible());
    QTest::keyClicks(sheet->linkField(),
        QStringLiteral("https://docs.google.com/spreadsheets/d/1Qf3x9HarborPineTradeFair2026_leads-A7/edit"));
    // Waits for the loading to end as well as for the red line, because LOAD DATA is checked right
    // after this.
    ASSERT_TRUE(spinUntil([&] { return sheet->linkError()->isVisible() && !importer()->isLoadingTabs.peek(); }));
    EXPECT_TRUE(sheet->linkError()->text().startsWith(QStringLiteral("Failed to fetch sheets")))
        << sheet->linkError()->text().toStdString();
    // The red line asks to check the sharing: the hint would say it twice.
    EXPECT_FALSE(sharingHint->isVisible());
    ASSERT_TRUE(sheet->loadDataButton()->isEnabled()) << "a refused load can be asked for again";
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("import_sheet_refused"));

    click(sheet->loadDataButton());
    // The first click only fetches the sheet again: the rows arrive while the sheet page stays
    // open, and the error gives way to the hint.
    ASSERT_TRUE(spinUntil([&] { return !importer()->parsedRows.peek().isEmpty(); }));
    EXPECT_FALSE(sheet->linkError()->isVisible());
    EXPECT_TRUE(sharingHint->isVisible());
    // With the rows in place, the same button now leads on to the mapping page.
    click(sheet->loadDataButton());
    flushEvents();
    EXPECT_TRUE(qobject_cast<MapAssignPreviewDesktop*>(top()));
}

// These rules are static or free functions that need neither the shell nor the server, so a plain
// TEST without the fixture is enough.
TEST(ImportPageRules, PreviewDescriptionsDashesAndSearch)
{
    EXPECT_EQ(MapAssignPreviewDesktop::previewDescription(0), QStringLiteral("First 0 rows from your file."));
    EXPECT_EQ(MapAssignPreviewDesktop::previewDescription(5), QStringLiteral("First 5 rows from your file."));
    // The boundary lies between 5 and 6: up to five rows are all shown and need no total, and from
    // six on the total is named.
    EXPECT_EQ(MapAssignPreviewDesktop::previewDescription(6), QStringLiteral("First 5 of 6 rows from your file."));
    EXPECT_EQ(MapAssignPreviewDesktop::previewDescription(120), QStringLiteral("First 5 of 120 rows from your file."));
    // Dashes are 5 long with gaps of 4, so they start at 0, 9 and 18. The third would run to 23
    // and is cut at the length of 20.
    EXPECT_EQ(DottedBorder::dashes(20), (QList<QPair<int, int>> { { 0, 5 }, { 9, 14 }, { 18, 20 } }));

    QList<GoogleSheetConfigModel> rows(3);
    rows[0].sheetUrl = QStringLiteral("https://docs.google.com/spreadsheets/d/ABC/edit");
    rows[1].fileName = QStringLiteral("Webinar.csv");
    rows[2].sheetTabName = QStringLiteral("North/South");
    rows[2].id = 77;
    // A query of blanks counts as no query and keeps all three rows. Case does not matter, and the
    // link, the file name and the tab name are each searched. The id is not: "77" finds nothing
    // although the third row has it.
    const struct {
        const char* query;
        int count;
    } cases[] = { { "   ", 3 }, { "abc", 1 }, { "WEBINAR", 1 }, { "south", 1 }, { "77", 0 }, { "nothing", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(UploadedSheetsListDesktop::filterRows(rows, QString::fromLatin1(c.query)).size(), c.count) << c.query;

    EXPECT_EQ(import_desktop::dateTimeText(QString()), QStringLiteral("—"));
    // Only an empty value becomes a dash. Text that cannot be read as a date is shown as it came,
    // so nothing the server sent is hidden.
    EXPECT_EQ(import_desktop::dateTimeText(QStringLiteral("not a date")), QStringLiteral("not a date"));
}

} // namespace

TEST_F(ImportPagesTest, aSavedSheetsListThatIsRefusedSaysSoWithARefresh)
{
    // The server answers with an error status. The helper's own ASSERTs leave only the helper, so
    // nothing that relies on its success should be added after this call.
    savedSheetsFailThenRefresh([](const std::string& path) { server().failNext(path, 500, 10); });
}

// Here an answer does arrive but cannot be read. It must end in the same error page as a refusal,
// and not in an empty list.
TEST_F(ImportPagesTest, aSavedSheetsListThatCannotBeReadSaysSoWithARefresh)
{
    savedSheetsFailThenRefresh([](const std::string& path) { server().malformNext(path, 10); });
}
