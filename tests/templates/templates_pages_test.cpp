// The desktop Templates pages in the shell against the stand-in: the page
// opened from the sidebar, its search, paging over server pages, filters,
// preview, bulk delete, and the create page with the two form routes.

#include "../support/screen_support.h"
#include "../shell_nav/shell_nav_fixture.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/desktop/filter_single_select_row.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"
#include "controller/templates/template_controller.h"
#include "pages/templates/compact/add_template_screens.h"
#include "pages/templates/create_template_screen_desktop.h"
#include "pages/templates/template_preview_drawer.h"
#include "pages/templates/templates_screen_desktop.h"
#include "pages/templates/templates_table.h"
#include "utils/template_variables.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <QUrlQuery>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

class TemplatePagesTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        ShellNavTest::SetUp();
        // The recorder is made after the base fixture is up and dropped before it goes down, so it
        // lives only while the shell's surroundings exist.
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        ShellNavTest::TearDown();
    }

    // The shell, then its Templates page with its first server page shown.
    TemplatesScreenDesktop* openTemplates()
    {
        openShell(kMasterAdmin);
        click(sidebar()->itemFor(QStringLiteral("templates")));
        flushEvents();
        auto* page = qobject_cast<TemplatesScreenDesktop*>(rootPage());
        EXPECT_TRUE(page);
        // EXPECT does not leave the function, so the pointer is tested before use. A caller gets
        // null when another page is open and has to stop on it.
        if (page) {
            EXPECT_TRUE(spinUntil([page] { return page->model()->rowCount() == 20; }));
        }
        return page;
    }
    static TemplateController* ctrl() { return core::find<TemplateController>(); }
    static TemplateTableModel* model(TemplatesScreenDesktop* page) { return page->model(); }
    // The count runs on through a test, so compare it with a value taken just before the step of
    // interest.
    int templateCalls() const { return server().callCount("/templates/"); }
    static QUrlQuery lastQuery(const char* path)
    {
        // Before the first request to this path the result is an empty query, so a wait can poll
        // this without a check of its own.
        const auto seen = server().lastRequest(path);
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }

    static void clickPage(TemplatesScreenDesktop* page, int number)
    {
        DtFooterPagination* pages = page->footer()->pagination();
        // The page numbers are entries of one widget, not buttons, so the entry is looked up by
        // its number and clicked at the centre of its rectangle.
        const int i = pages->indexOf(DtFooterPagination::Kind::Page, number);
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its next
        // check.
        ASSERT_GE(i, 0);
        click(pages, pages->entryRect(i).center());
    }
    static void tickRow(TemplatesScreenDesktop* page, int row)
    {
        // The tick box and the name are clicked in the frozen view, the action icons in the
        // scrolling one.
        DtTableView* view = page->table()->frozenView();
        const QModelIndex index = view->model()->index(row, TemplateTableModel::Select);
        // Scroll before measuring: visualRect is in viewport coordinates, and the box of a row out
        // of sight could not be clicked.
        view->scrollTo(index);
        click(view->viewport(), DtCheckBoxDelegate::boxRect(view->visualRect(index)).center());
    }
    static void clickName(TemplatesScreenDesktop* page, int row)
    {
        DtTableView* view = page->table()->frozenView();
        const QRect cell = view->visualRect(view->model()->index(row, TemplateTableModel::Name));
        // 40 pixels in from the cell's left edge. Nothing is scrolled here, so the row must
        // already be in view.
        click(view->viewport(), QPoint(cell.left() + 40, cell.center().y()));
    }
    static void clickAction(TemplatesScreenDesktop* page, int row, int action)
    {
        // `action` counts the icons from 0: 0 is the eye that opens the preview, 1 the pencil that
        // edits.
        DtTableView* view = page->table()->scrollView();
        const QModelIndex index = view->model()->index(row, TemplateTableModel::Actions);
        view->scrollTo(index);
        // Lets the scrolling settle, so that the rectangle measured next is the one on screen.
        flushEvents();
        click(view->viewport(), templates_table::actionRect(view->visualRect(index), action).center());
    }
    // Picks entry `i` of a filter dropdown through its menu.
    void choose(FilterDropdown* dropdown, int i)
    {
        // The click on the box opens the menu in the overlay and not inside the dropdown, which is
        // why it is searched for there. Entries count from 0.
        click(dropdown->box(), dropdown->box()->rect().center());
        DtMenu* menu = overlay->findChild<DtMenu*>();
        ASSERT_TRUE(menu);
        click(menu->list(), menu->itemRect(i).center());
    }
    // The top layer's content, or what of that type it holds.
    template <class T> T* topContent() const
    {
        // Gives null while no layer is open or the layer holds no T, so it can serve as the
        // condition of a wait.
        QWidget* c = topLayerContent();
        if (!c)
            return nullptr;
        if (auto* t = qobject_cast<T*>(c))
            return t;
        return c->findChild<T*>();
    }
    QWidget* currentRoute() const { return core::Navigator::instance().currentPage(); }
    // The body shows the notice `text` (and not the table).
    static bool notice(TemplatesScreenDesktop* page, const QString& text)
    {
        // Hidden labels stay among the children, so the text alone would not prove that the notice
        // is on screen.
        for (QLabel* l : page->body()->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }
    bool shows(TemplatesScreenDesktop* page, const QString& name) const
    {
        // Looks only at the rows the table shows now, not at all those the controller has loaded.
        for (int r = 0; r < model(page)->rowCount(); ++r)
            if (model(page)->templateAt(r).templateName == name)
                return true;
        return false;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};

TEST_F(TemplatePagesTest, theSidebarOpensTheListWhichPagesOverServerPagesAndKeepsItsSearch)
{
    TemplatesScreenDesktop* page = openTemplates();
    ASSERT_TRUE(page);
    // Stays attached for the rest of the test, so paging, sorting and searching are all held to
    // the rules of Qt's item models.
    QAbstractItemModelTester tester(model(page), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The total is the server's count; only 20 rows are loaded at this point.
    EXPECT_EQ(page->footer()->total(), 60);
    testing_support::saveScreenshot(window.get(), QStringLiteral("templates_page"));

    // Page 3 needs 60 rows: server pages 2 and 3 load, one after the other.
    const int before = templateCalls();
    clickPage(page, 3);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy(); }));
    EXPECT_EQ(templateCalls() - before, 2);
    EXPECT_EQ(ctrl()->templates.state.rows.peek().size(), 60);
    EXPECT_EQ(page->currentPage(), 3);
    EXPECT_EQ(model(page)->rowCount(), 20);
    // firstIndex counts from 0: two pages of 20 lie before page 3, so it starts at 40.
    EXPECT_EQ(model(page)->firstIndex(), 40);

    // A bigger page keeps the first row shown: row 41 lies on page 1 of 50.
    click(page->footer()->sizeMenuButton());
    DtMenu* menu = overlay->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    click(menu->list(), menu->itemRect(1).center());
    // The size belongs to the condition because "not busy" alone could already be true before the
    // menu click has had its effect.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->pageSize() == 50; }));
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(model(page)->rowCount(), 50);

    // A header sorts the loaded rows, a second click the other way round.
    QHeaderView* header = page->table()->scrollView()->header();
    // The point lies 20 pixels into the Type section at half the header's height, in the
    // coordinates of the header's viewport.
    const QPoint typeHeader(header->sectionViewportPosition(TemplateTableModel::Type) + 20, header->height() / 2);
    click(header->viewport(), typeHeader);
    EXPECT_EQ(page->sortKey(), QStringLiteral("type"));
    EXPECT_EQ(model(page)->templateAt(0).templateType, QStringLiteral("EMAIL"));
    click(header->viewport(), typeHeader);
    EXPECT_FALSE(page->sortAscending());
    EXPECT_EQ(model(page)->templateAt(0).templateType, QStringLiteral("WHATSAPP"));
    // "Updated At" shows the update day as dd/MM/yyyy.
    int dated = -1;
    // Stops at the first row that has an update time; -1 is left if there is none.
    for (int r = 0; r < model(page)->rowCount() && dated < 0; ++r)
        if (model(page)->templateAt(r).updatedOn)
            dated = r;
    ASSERT_GE(dated, 0);
    // The day is that of local time, so it can differ from the stored one: 23:30 UTC is already
    // the next day two hours further east.
    EXPECT_EQ(model(page)->index(dated, TemplateTableModel::UpdatedAt).data().toString(),
        QDateTime::fromString(*model(page)->templateAt(dated).updatedOn, Qt::ISODateWithMs)
            .toLocalTime()
            .toString(QStringLiteral("dd/MM/yyyy")));

    // A search goes to the server and brings the table back to page 1.
    QLineEdit* search = page->searchToolbar()->searchBar()->lineEdit();
    // Taken as a copy before typing, since the search replaces the loaded rows. The first word of
    // the name is then typed, so the row it came from must be among the results.
    const QString name = ctrl()->templates.state.rows.peek().at(5).templateName;
    const QString word = name.section(u' ', 0, 0);
    QTest::keyClicks(search, word);
    // Waits until the latest request carries the whole word; a request for only part of it does
    // not count.
    ASSERT_TRUE(spinUntil([&] { return lastQuery("/templates/").queryItemValue("search") == word; }));
    // The request is recorded before its answer is shown, so the rows need a wait of their own.
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->templates.state.isLoading.peek() && shows(page, name); }));
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_LE(model(page)->rowCount(), 20);

    // Away and back: the search stays, paging and sorting start afresh.
    click(sidebar()->itemFor(QStringLiteral("contacts")));
    flushEvents();
    click(sidebar()->itemFor(QStringLiteral("templates")));
    flushEvents();
    // The page is looked up again, as leaving may have replaced it; the earlier pointer is not
    // used from here on.
    auto* again = qobject_cast<TemplatesScreenDesktop*>(rootPage());
    ASSERT_TRUE(again);
    // The search text is read from the controller as well as from the box: both must agree after
    // the return.
    EXPECT_EQ(ctrl()->templates.state.searchText.peek(), word);
    EXPECT_EQ(again->searchToolbar()->searchBar()->lineEdit()->text(), word);
    EXPECT_EQ(again->pageSize(), 20);
    EXPECT_TRUE(again->sortKey().isEmpty());
    EXPECT_TRUE(shows(again, name));
}

TEST_F(TemplatePagesTest, aFailedLoadShowsItsReasonAndRefreshNeverTheEmptyState)
{
    // The first page fails: the reason and Refresh take the table's place.
    openShell(kMasterAdmin);
    // Has to be set before the page opens, or the first load would succeed. For the same reason
    // the page is opened by hand here: openTemplates expects 20 rows.
    server().failNext("/templates/", 500);
    click(sidebar()->itemFor(QStringLiteral("templates")));
    flushEvents();
    auto* page = qobject_cast<TemplatesScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    // Both parts are needed, because "not loading" is also true before the load has begun.
    ASSERT_TRUE(spinUntil(
        [&] { return !ctrl()->templates.state.isLoading.peek() && !ctrl()->templates.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // An empty table after a failure must not claim that there are no templates.
    EXPECT_FALSE(notice(page, QStringLiteral("No templates yet")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("templates_load_failed"));
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && model(page)->rowCount() == 20; }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());

    // A refresh answered with a broken body: the reason over the rows kept.
    server().malformNext("/templates/");
    click(page->searchToolbar()->refreshButton());
    // The rows do not change here, so the error text is the sign that the refresh has ended.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !ctrl()->templates.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(model(page)->rowCount(), 20) << "the rows shown stay";
    EXPECT_FALSE(notice(page, QStringLiteral("No templates yet")));
    click(page->errorRefreshButton());
    // An empty error marks the successful reload; the row count would not tell, as it was 20 all
    // along.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && ctrl()->templates.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());
}

TEST_F(TemplatePagesTest, filtersNarrowTheTableAtOnceAndBecomeChipsOnApply)
{
    TemplatesScreenDesktop* page = openTemplates();
    ASSERT_TRUE(page);
    click(page->searchToolbar()->filterButton());
    // The drawer opens later than the click, so its body is fetched only once the top layer holds
    // one.
    ASSERT_TRUE(spinUntil([&] { return topContent<FilterDrawerBody>() != nullptr; }));
    auto* body = topContent<FilterDrawerBody>();
    auto rows = body->findChildren<FilterSingleSelectRow*>();
    ASSERT_EQ(rows.size(), 2);
    choose(rows[0]->dropdown(), 0); // Type: Email
    // The filter keeps the label of the menu, "Email", while the rows carry "EMAIL", so the two
    // have to be matched up when filtering.
    EXPECT_EQ(ctrl()->filterType.peek(), QStringLiteral("Email"));
    // Without a row the loop below would check nothing and pass.
    ASSERT_GT(model(page)->rowCount(), 0);
    for (int r = 0; r < model(page)->rowCount(); ++r)
        EXPECT_EQ(model(page)->templateAt(r).templateType, QStringLiteral("EMAIL"));
    // The table is already narrowed, but the bar lists only filters that were applied.
    EXPECT_EQ(page->appliedFiltersBar(0)->chipCount(), 0);

    // "Yes" under "Default templates only", then Apply: two chips.
    QList<QAbstractButton*> chips;
    for (QAbstractButton* b : body->findChildren<QAbstractButton*>())
        if (b->text() == u"Yes")
            chips << b;
    // The button is found by its text, so there must be exactly one "Yes" in the drawer.
    ASSERT_EQ(chips.size(), 1);
    click(chips[0]);
    flushEvents();
    // The filter is optional: a held true is more than merely "set", and an unset value would not
    // equal it.
    EXPECT_EQ(ctrl()->filterDefaultOnly.peek(), std::optional<bool>(true));
    click(body->header()->applyButton());
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));
    // One chip for the type and one for the default filter.
    EXPECT_EQ(page->appliedFiltersBar(0)->chipCount(), 2);
    for (int r = 0; r < model(page)->rowCount(); ++r)
        EXPECT_TRUE(model(page)->templateAt(r).isDefault);

    // Type SMS matches none of the loaded rows: the table's own notice.
    click(page->searchToolbar()->filterButton());
    ASSERT_TRUE(spinUntil([&] { return topContent<FilterDrawerBody>() != nullptr; }));
    // The drawer was closed in between, so its body is fetched anew instead of using the old
    // pointer.
    body = topContent<FilterDrawerBody>();
    // Clear all acts at once, without Apply: the chips go and the full page of 20 rows is back.
    click(body->header()->clearAllButton());
    flushEvents();
    EXPECT_EQ(page->appliedFiltersBar(0)->chipCount(), 0);
    EXPECT_EQ(model(page)->rowCount(), 20);
    choose(body->findChildren<FilterSingleSelectRow*>()[0]->dropdown(), 2);
    // This notice differs from "No templates yet": templates exist, but the filter leaves none of
    // those loaded.
    EXPECT_TRUE(notice(page, QStringLiteral("No templates on this page")));
    click(body->header()->applyButton());
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));
    // The filter is applied although it matches nothing, and its chip offers the way to see it.
    EXPECT_EQ(page->appliedFiltersBar(0)->chipCount(), 1);
}

TEST_F(TemplatePagesTest, aRowOpensThePreviewInBothViewsWithSampleValues)
{
    TemplatesScreenDesktop* page = openTemplates();
    ASSERT_TRUE(page);
    int row = -1;
    for (int r = 0; r < model(page)->rowCount() && row < 0; ++r) {
        const Template& t = model(page)->templateAt(r);
        // The row needs a subject, a body and {{name}} in the body, as both views are checked with
        // that placeholder. The body is tested for presence before it is read.
        if (t.templateType == u"EMAIL" && t.templateSubject && t.templateBody
            && t.templateBody->contains(QStringLiteral("{{name}}")))
            row = r;
    }
    ASSERT_GE(row, 0);
    clickName(page, row);
    ASSERT_TRUE(spinUntil([&] { return topContent<TemplatePreviewBody>() != nullptr; }));
    auto* preview = topContent<TemplatePreviewBody>();
    testing_support::waitUntilStill(window.get());
    // The drawer opens on the detail view, widget 0 of the stack; the preview button turns to
    // widget 1.
    EXPECT_FALSE(preview->isShowingPreview());
    // The raw box shows the placeholder as a chip.
    bool chip = false;
    for (AppHtmlView* v : preview->views()->widget(0)->findChildren<AppHtmlView*>())
        for (const AppHtmlView::Run& run : v->runs())
            chip = chip || (run.chip && run.text.contains(QStringLiteral("name")));
    EXPECT_TRUE(chip);
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_preview_detail"));

    click(preview->previewButton());
    flushEvents();
    ASSERT_TRUE(preview->isShowingPreview());
    QString shown;
    // The text of all the HTML views is joined, so it does not matter which of them shows the
    // value.
    for (AppHtmlView* v : preview->views()->widget(1)->findChildren<AppHtmlView*>())
        shown += v->toPlainText();
    // The expected name comes from templateSampleValues instead of being written out, so a changed
    // sample does not break the test.
    EXPECT_TRUE(shown.contains(templateSampleValues().value(QStringLiteral("name")))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("{{name}}")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_preview_filled"));
    click(preview->backButton());
    EXPECT_FALSE(preview->isShowingPreview());
    click(preview->closeButton());
    // The old preview must be gone first, or the wait after the eye's click could find it and end
    // too early.
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));

    // The eye opens it as well.
    clickAction(page, 0, 0);
    ASSERT_TRUE(spinUntil([&] { return topContent<TemplatePreviewBody>() != nullptr; }));
}

TEST_F(TemplatePagesTest, bulkDeleteAsksThenTellsWhatFailedAndKeepsTheRefusedRow)
{
    TemplatesScreenDesktop* page = openTemplates();
    ASSERT_TRUE(page);
    // All 60 on one page, so the one the server refuses (id 7) is shown.
    click(page->footer()->sizeMenuButton());
    DtMenu* menu = overlay->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    click(menu->list(), menu->itemRect(2).center());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && model(page)->rowCount() == 60; }));
    QList<int> rows;
    QList<qint64> ids;
    for (int r = 0; r < 60; ++r) {
        const qint64 id = model(page)->templateAt(r).id;
        // Picks the first two rows and the one with id 7. That makes the three expected below as
        // long as 7 is not itself among the first two, where it would use up one of the places.
        if ((id == 7 || rows.size() < 2) && !ids.contains(id)) {
            rows << r;
            ids << id;
        }
    }
    ASSERT_TRUE(ids.contains(7));
    for (int r : rows)
        tickRow(page, r);
    ASSERT_TRUE(page->selectionBar()->isVisible());
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("3 selected"));
    click(page->selectionBar()->deleteButton());
    DtConfirmDialog* dialog = nullptr;
    // The condition also stores the dialog it finds, so the pointer is set when the wait succeeds.
    ASSERT_TRUE(spinUntil([&] { return (dialog = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
    // The dialog must have come to rest, or the click could miss a button that is still moving.
    testing_support::waitUntilStill(window.get());
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("2 deleted, 1 failed")); }));
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->isDeleting.peek(); }));
    // Two of 60 are gone, which leaves 58, and the total in the footer has to follow the rows.
    EXPECT_EQ(model(page)->rowCount(), 58);
    EXPECT_EQ(page->footer()->total(), 58);
    // The refused template stays selected, so the user can see which one failed and try again.
    EXPECT_EQ(ctrl()->templates.state.selectedIds.peek(), QList<qint64> { 7 });
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("1 selected"));
    // A partly failed delete must not also be told as a full success.
    EXPECT_FALSE(toasts->messages().contains(QStringLiteral("Templates deleted successfully")));

    // Two that the server lets go: told as done, through the same routine.
    click(page->selectionBar()->deselectButton());
    ASSERT_TRUE(spinUntil([&] { return ctrl()->templates.state.selectedIds.peek().isEmpty(); }));
    QList<int> two;
    for (int r = 0; r < model(page)->rowCount() && two.size() < 2; ++r)
        if (model(page)->templateAt(r).id != 7)
            two << r;
    for (int r : two)
        tickRow(page, r);
    click(page->selectionBar()->deleteButton());
    dialog = nullptr;
    // The first dialog may still be among the overlay's children, so the visible one is looked for
    // instead of taking the first found.
    ASSERT_TRUE(spinUntil([&] {
        for (DtConfirmDialog* d : overlay->findChildren<DtConfirmDialog*>())
            if (d->isVisible())
                dialog = d;
        return dialog != nullptr;
    }));
    testing_support::waitUntilStill(window.get());
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] {
        return toasts->messages().contains(QStringLiteral("Templates deleted successfully"));
    })) << toasts->messages().join(u'|').toStdString();
    // 58 less the two just deleted; template 7 is still among them.
    EXPECT_EQ(model(page)->rowCount(), 56);
}

TEST_F(TemplatePagesTest, createAndEditEachTypeThroughTheFormsAndSeeTheRow)
{
    TemplatesScreenDesktop* page = openTemplates();
    ASSERT_TRUE(page);
    // Remembered so that the return from a form can be told by comparing routes.
    QWidget* list = currentRoute();
    // typeIndex is the entry in the type menu: 0 opens the e-mail form, 1 the WhatsApp one. Each
    // body ends in a space because the name variable is put right behind it.
    struct Case {
        int typeIndex;
        const char* name;
        const char* body;
        const char* screenshot;
    };
    for (const Case& k : { Case { 0, "Quarterly check-in", "Hello ", "template_email_form" },
             Case { 1, "Delivery notice", "Your parcel is on its way ", "template_whatsapp_form" } }) {
        SCOPED_TRACE(k.name);
        click(page->addNewButton());
        flushEvents();
        // The create page is the last on the shell's stack; the form that follows is found through
        // the Navigator instead.
        auto* create = qobject_cast<CreateTemplateScreenDesktop*>(nav()->stackPages().last());
        ASSERT_TRUE(create);
        // Next needs both a name and a type: it stays disabled with neither, and also with the
        // name alone.
        EXPECT_FALSE(create->nextButton()->isEnabled());
        // The name is typed with spaces around it; the controller must hold it trimmed, as checked
        // after Next.
        QTest::keyClicks(create->nameField()->lineEdit(), QStringLiteral("  %1 ").arg(QLatin1String(k.name)));
        EXPECT_FALSE(create->nextButton()->isEnabled());
        choose(create->typeDropdown(), k.typeIndex);
        ASSERT_TRUE(create->nextButton()->isEnabled());
        click(create->nextButton());
        flushEvents();
        auto* form = qobject_cast<AddTemplateScreen*>(currentRoute());
        ASSERT_TRUE(form);
        EXPECT_EQ(ctrl()->templateName.peek(), QLatin1String(k.name));
        testing_support::waitUntilStill(window.get());
        // Only the e-mail form has a subject editor. The WhatsApp form returns null here and has a
        // header field in its place.
        if (form->subjectEditor()) {
            click(form->subjectEditor()->textEdit()->viewport());
            QTest::keyClicks(form->subjectEditor()->textEdit(), QStringLiteral("Catching up"));
        } else {
            QTest::keyClicks(form->headerField(), QStringLiteral("Heads up"));
        }
        // The click moves the caret to the body; the variable chip below then inserts there.
        click(form->bodyEditor()->textEdit()->viewport());
        QTest::keyClicks(form->bodyEditor()->textEdit(), QLatin1String(k.body));
        click(form->variableChips().first()); // "Name"
        EXPECT_TRUE(form->bodyEditor()->plainText().endsWith(QStringLiteral("{{name}}")));
        click(form->defaultBox());
        EXPECT_TRUE(ctrl()->isDefault.peek());
        testing_support::saveScreenshot(window.get(), QLatin1String(k.screenshot));
        click(form->saveButton());
        ASSERT_TRUE(spinUntil([&] { return currentRoute() == list; }));
        EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Template created successfully")));
        // The list shows the saved template; no filled first step is left to
        // send it again.
        ASSERT_TRUE(spinUntil([&] { return nav()->stackPages() == QList<QWidget*> { page }; }));
        // The list is shown again before its rows are fresh, so the new name is waited for.
        ASSERT_TRUE(spinUntil([&] { return shows(page, QLatin1String(k.name)); }));
        testing_support::saveScreenshot(window.get(), QStringLiteral("%1_saved").arg(QLatin1String(k.screenshot)));
    }

    // The pencil edits: the WhatsApp one opens its form filled in.
    int row = -1;
    for (int r = 0; r < model(page)->rowCount(); ++r)
        if (model(page)->templateAt(r).templateName == u"Delivery notice")
            row = r;
    ASSERT_GE(row, 0);
    clickAction(page, row, 1);
    auto* form = qobject_cast<AddTemplateScreen*>(currentRoute());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->appBar()->titleLabel()->text(), QStringLiteral("Edit WhatsApp Template"));
    EXPECT_EQ(form->headerField()->text(), QStringLiteral("Heads up"));
    // The saved placeholder comes back as {{name}}, in the same place in the text.
    EXPECT_EQ(form->bodyEditor()->plainText(), QStringLiteral("Your parcel is on its way {{name}}"));
    QTest::keyClicks(form->footerField(), QStringLiteral("Reply STOP to opt out"));
    click(form->saveButton());
    ASSERT_TRUE(spinUntil([&] { return currentRoute() == list; }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Template updated successfully")));
    // The route changes back before the rows need to be reloaded, so the new footer is polled for
    // in the controller's rows. A missing row counts as "not yet".
    ASSERT_TRUE(spinUntil([&] {
        for (const Template& t : ctrl()->templates.state.rows.peek())
            if (t.templateName == u"Delivery notice")
                return t.templateFooter == QStringLiteral("Reply STOP to opt out");
        return false;
    }));

    // The e-mail one: its subject comes back as the plain text it was saved as.
    for (int r = 0; r < model(page)->rowCount(); ++r)
        if (model(page)->templateAt(r).templateName == u"Quarterly check-in")
            row = r;
    clickAction(page, row, 1);
    form = qobject_cast<AddTemplateScreen*>(currentRoute());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->appBar()->titleLabel()->text(), QStringLiteral("Edit Email Template"));
    EXPECT_EQ(form->subjectEditor()->plainText(), QStringLiteral("Catching up"));
    click(form->subjectEditor()->textEdit()->viewport());
    // The click leaves the caret where the pointer hit, so End moves it behind the existing text
    // first.
    QTest::keyClick(form->subjectEditor()->textEdit(), Qt::Key_End);
    QTest::keyClicks(form->subjectEditor()->textEdit(), QStringLiteral(" <soon>"));
    click(form->saveButton());
    ASSERT_TRUE(spinUntil([&] { return currentRoute() == list; }));
    // The Content column shows an e-mail's subject. If "<soon>" were taken for a tag it would
    // vanish from the cell, so the exact text proves that it was kept as characters.
    ASSERT_TRUE(spinUntil([&] {
        for (int r = 0; r < model(page)->rowCount(); ++r)
            if (model(page)->templateAt(r).templateName == u"Quarterly check-in")
                return model(page)->index(r, TemplateTableModel::Content).data().toString()
                    == QStringLiteral("Catching up <soon>");
        return false;
    }));
    // Reopened, the subject keeps what stood between "<" and ">".
    clickAction(page, row, 1);
    form = qobject_cast<AddTemplateScreen*>(currentRoute());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->subjectEditor()->plainText(), QStringLiteral("Catching up <soon>"));
}

TEST_F(TemplatePagesTest, typingGoesOnAfterAVariableChipAtTheCaret)
{
    TemplatesScreenDesktop* page = openTemplates();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    flushEvents();
    // Once for each form, e-mail and then WhatsApp, as each has its own body editor.
    for (const int typeIndex : { 0, 1 }) {
        SCOPED_TRACE(typeIndex);
        click(page->addNewButton());
        flushEvents();
        auto* create = qobject_cast<CreateTemplateScreenDesktop*>(nav()->stackPages().last());
        ASSERT_TRUE(create);
        QTest::keyClicks(create->nameField()->lineEdit(), QStringLiteral("Greeting"));
        choose(create->typeDropdown(), typeIndex);
        click(create->nextButton());
        flushEvents();
        auto* form = qobject_cast<AddTemplateScreen*>(currentRoute());
        ASSERT_TRUE(form);
        testing_support::waitUntilStill(window.get());
        click(form->bodyEditor()->textEdit()->viewport());
        // The keys go to whatever widget has the focus, as a real keyboard's would. Had the chip
        // kept the focus after its click, the next text would not reach the body.
        testing_support::typeIntoFocus(QStringLiteral("Dear "));
        click(form->variableChips().first()); // "Name"
        EXPECT_TRUE(form->bodyEditor()->textEdit()->hasFocus());
        testing_support::typeIntoFocus(QStringLiteral(", welcome"));
        EXPECT_EQ(form->bodyEditor()->plainText(), QStringLiteral("Dear {{name}}, welcome"));
        // A chip in the middle: the caret stays right after it.
        QTest::keyClick(form->bodyEditor()->textEdit(), Qt::Key_Home);
        // With the caret at the start, the variable goes in before "Dear" and the "!" must follow
        // it directly. A caret that jumped to the end would give "welcome!" instead.
        click(form->variableChips().first());
        testing_support::typeIntoFocus(QStringLiteral("!"));
        EXPECT_EQ(form->bodyEditor()->plainText(), QStringLiteral("{{name}}!Dear {{name}}, welcome"));
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("template_variable_then_typing_%1_1200x700").arg(typeIndex));
        // Going back closes only the form; the create page lies beneath it, so its Cancel is
        // needed too before the next round can start from the list.
        core::Navigator::instance().back();
        flushEvents();
        click(create->cancelButton());
        flushEvents();
    }
}

TEST_F(TemplatePagesTest, everyPageFitsTheSmallestWindow)
{
    TemplatesScreenDesktop* page = openTemplates();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    flushEvents();
    testing_support::waitUntilStill(window.get());
    // Maps the widget into window coordinates and asks for its whole rectangle to lie within the
    // window, so one that is cut off by a few pixels fails as well as a hidden one.
    const auto inside = [this](QWidget* w) {
        const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        return w->isVisible() && window->rect().contains(r);
    };
    EXPECT_TRUE(inside(page->footer()));
    EXPECT_TRUE(inside(page->addNewButton()));
    EXPECT_TRUE(inside(page->searchToolbar()->filterButton()));
    // At least three full rows must stay visible between the toolbar and the footer.
    EXPECT_GE(page->table()->frozenView()->viewport()->height(), 3 * TemplateTableModel::kRowHeight);
    testing_support::saveScreenshot(window.get(), QStringLiteral("templates_page_1200x700"));

    clickName(page, 0);
    ASSERT_TRUE(spinUntil([&] { return topContent<TemplatePreviewBody>() != nullptr; }));
    auto* preview = topContent<TemplatePreviewBody>();
    testing_support::waitUntilStill(window.get());
    EXPECT_TRUE(inside(preview->closeButton()));
    EXPECT_TRUE(inside(preview->previewButton()));
    click(preview->closeButton());
    // The drawer has to be gone before the next click, since it lies over the page.
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));

    click(page->addNewButton());
    flushEvents();
    auto* create = qobject_cast<CreateTemplateScreenDesktop*>(nav()->stackPages().last());
    ASSERT_TRUE(create);
    EXPECT_TRUE(inside(create->nextButton()));
    EXPECT_TRUE(inside(create->typeDropdown()));
    // The form takes the page's width: its hints are never cut.
    EXPECT_GE(create->nameField()->width(), create->width() / 2);
    // At a create page 900 pixels wide, for example, each field must take at least 450.
    EXPECT_GE(create->typeDropdown()->width(), create->width() / 2);
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_create_1200x700"));
    QTest::keyClicks(create->nameField()->lineEdit(), QStringLiteral("Fits"));
    choose(create->typeDropdown(), 0);
    click(create->nextButton());
    auto* form = qobject_cast<AddTemplateScreen*>(currentRoute());
    ASSERT_TRUE(form);
    // The form is measured only after it has stopped moving; during the transition its parts could
    // still lie outside the window.
    testing_support::waitUntilStill(window.get());
    EXPECT_TRUE(inside(form->saveButton()));
    EXPECT_TRUE(inside(form->bodyEditor()));
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_email_form_1200x700"));
}

} // namespace
