// The desktop business pages in the shell against the stand-in, driven by
// clicks and keys on what is shown: the sidebar entry and its sixteen
// columns at the smallest window, the filter drawer into chips, a partial
// bulk delete, the profile with its three edit drawers, the add page and
// the export of the page shown.

#include "../support/screen_support.h"
#include "../shell_nav/shell_nav_fixture.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/business_controller.h"
#include "controller/business_list_controller.h"
#include "pages/business/add_business_screen_desktop.h"
#include "pages/business/business_profile_screen_desktop.h"
#include "pages/business/business_screen_desktop.h"
#include "pages/business/business_table_model.h"
#include "pages/shell/contact_page_links.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::ToastCapture;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

// Drives the shell window through helpers that click what is shown and then poll until the result
// appears. The open helpers return null after recording a failure with EXPECT, because ASSERT
// needs a function that returns void. A test therefore asserts the returned pointer before using
// it.
class BusinessPageTest : public ShellNavTest {
protected:
    // Returns once the first page of 20 rows is shown, so the signed-in user's business needs at
    // least 20 records. The window is set to 1200x700 before anything is clicked, and the layout
    // checks and screenshots in the tests start from that size.
    BusinessScreenDesktop* openBusiness()
    {
        openShell(kMasterAdmin);
        window->resize(1200, 700);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("business"));
        EXPECT_TRUE(entry && !entry->isHidden());
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* page = qobject_cast<BusinessScreenDesktop*>(rootPage());
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // Both halves are needed: the row count tells that the page has arrived, the loading flag
        // that the controller has finished with it.
        EXPECT_TRUE(spinUntil(
            [&] { return page->businessModel()->rowCount() == 20 && !business()->list.state.isLoading.peek(); }));
        waitForAnswers();
        waitUntilStill(window.get());
        return page;
    }
    static BusinessController* business() { return core::find<BusinessController>(); }
    // Gives an empty object when no such request was seen or its body is not a JSON object. A
    // check that a key is absent would pass on that empty object too, so the tests first check a
    // field that must be there.
    static json::Object lastBody(const char* path, const char* method)
    {
        const auto seen = server().lastRequest(path, method);
        return seen ? json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object())
                    : json::Object();
    }
    // Looks at GET requests, so a POST to the same path does not hide the last list query. With no
    // GET seen the query is empty and holds no items.
    static QUrlQuery lastQueryOf(const char* path)
    {
        const auto seen = server().lastRequest(path, "GET");
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }
    // Ids in the order shown, read through the model's row id role from column 0.
    static QList<qint64> rowIds(const QAbstractItemModel* model)
    {
        QList<qint64> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data(dt::RowIdRole).toLongLong();
        return out;
    }
    // The box is painted by a delegate and is no widget of its own, so the click goes to the
    // viewport at the place the delegate computes from the cell's rectangle. visualRect is in
    // viewport coordinates, so the row has to be scrolled into view.
    static void tickRow(DtFrozenTableShell* shell, int row)
    {
        DtTableView* view = shell->frozenView();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        click(view->viewport(), DtCheckBoxDelegate::boxRect(cell).center());
    }
    // Waits for an earlier drawer to be gone before clicking. Otherwise the lookup by name could
    // return the one that is still closing, as when a test opens the drawer again after Apply.
    FilterDrawerBody* openDrawer(BusinessScreenDesktop* page)
    {
        EXPECT_TRUE(
            spinUntil([&] { return !window->findChild<FilterDrawerBody*>(QStringLiteral("businessFilterBody")); }));
        click(page->searchToolbar()->filterButton());
        FilterDrawerBody* body = nullptr;
        // The condition assigns and tests at once: body holds the drawer as soon as the wait
        // succeeds and stays null if it times out.
        EXPECT_TRUE(spinUntil(
            [&] { return (body = window->findChild<FilterDrawerBody*>(QStringLiteral("businessFilterBody"))); }));
        if (body)
            waitUntilStill(window.get());
        return body;
    }
    // Finds the field by the exact text of the first label in its row. Rows without a label are
    // passed over, and a label that matches nothing gives null.
    static QLineEdit* textRow(QWidget* body, const QString& label)
    {
        for (FilterTextRow* row : body->findChildren<FilterTextRow*>())
            if (auto* title = row->findChild<QLabel*>(); title && title->text() == label)
                return row->findChild<QLineEdit*>();
        return nullptr;
    }
    // Clicks the name cell, which lies in the frozen view, then waits in two steps: first for the
    // profile to be the last page on the stack, then for its columns to exist, since callers look
    // up widgets inside them.
    BusinessProfileScreenDesktop* openProfile(BusinessScreenDesktop* page, int row)
    {
        DtTableView* view = page->businessTable()->frozenView();
        click(view->viewport(), view->visualRect(page->businessModel()->index(row, BusinessTableModel::Name)).center());
        BusinessProfileScreenDesktop* profile = nullptr;
        EXPECT_TRUE(spinUntil([&] {
            // last() may not be called on an empty list, hence the check. A different page on top
            // casts to null, which keeps the wait going.
            const auto pages = nav()->stackPages();
            return (profile = pages.isEmpty() ? nullptr : qobject_cast<BusinessProfileScreenDesktop*>(pages.last()));
        }));
        if (profile)
            EXPECT_TRUE(spinUntil(
                [&] { return profile->findChild<QWidget*>(QStringLiteral("businessProfileColumns")) != nullptr; }));
        return profile;
    }
    // Opens the drawer of the section titled `title` by its "Edit".
    EditDrawerForm* openSectionDrawer(QWidget* profile, const QString& title, const QString& drawerName)
    {
        // Stays null when no section has that title or the section has no edit button. The title
        // is compared as a property because there is no label to read it from.
        QWidget* edit = nullptr;
        // The section names its title; its band paints it.
        for (QWidget* section : profile->findChildren<QWidget*>(QStringLiteral("overviewSection")))
            if (section->property("sectionTitle").toString() == title)
                edit = section->findChild<QWidget*>(QStringLiteral("sectionEdit"));
        EXPECT_NE(edit, nullptr) << title.toStdString();
        if (!edit)
            return nullptr;
        click(edit);
        EditDrawerForm* form = nullptr;
        // Unlike the filter drawer, this does not wait for an earlier drawer to go: each section's
        // drawer has its own name, so one that is still closing is not mistaken for it.
        EXPECT_TRUE(spinUntil([&] { return (form = window->findChild<EditDrawerForm*>(drawerName)); }));
        if (form)
            waitUntilStill(window.get());
        return form;
    }
};

// Checks the layout before and after scrolling: the frozen view must keep its place while the
// scrolling part moves to its end.
TEST_F(BusinessPageTest, theSidebarEntryShowsSixteenColumnsThatScrollBesideTheFrozenName)
{
    BusinessScreenDesktop* page = openBusiness();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Business"));
    EXPECT_EQ(page->tabStrip()->count(), 2);
    // The total counts every record of the business, while the model holds just the page of 20.
    EXPECT_EQ(page->footer()->total(), 118); // business 1's records
    DtFrozenTableShell* table = page->businessTable();
    // The check box and the name stand still; sixteen columns scroll.
    EXPECT_EQ(table->frozenColumnCount(), 2);
    // The model counts the frozen columns too, so it has 18 columns: 18 - 2 = 16.
    EXPECT_EQ(page->businessModel()->columnCount() - table->frozenColumnCount(), 16);
    QScrollBar* bar = table->scrollView()->horizontalScrollBar();
    // With a maximum of 0 the loop below would not run and the check that the bar stands at its
    // end would pass as 0 == 0.
    ASSERT_GT(bar->maximum(), 0);
    const QRect inWindow(QPoint(0, 0), window->size());
    // The two pointers have different types, and a braced list in a range for needs a single one,
    // hence the casts. Each rectangle must lie wholly inside the window, so a footer cut off at
    // the bottom edge fails.
    for (QWidget* w : { static_cast<QWidget*>(page->footer()), static_cast<QWidget*>(page->searchToolbar()) }) {
        ASSERT_TRUE(w->isVisible());
        EXPECT_TRUE(inWindow.contains(QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size())));
    }
    EXPECT_GE(table->frozenView()->viewport()->height(), 4 * BusinessTableModel::kRowHeight);
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_page_1200x700"));
    // Taken before the scrolling, to be compared with the same position after it.
    const int nameX = table->frozenView()->mapTo(window.get(), QPoint(0, 0)).x();
    // Clicks on the scroll bar's track page the columns along to the last ones.
    for (int i = 0; i < 12 && bar->value() < bar->maximum(); ++i) {
        // The point is the bar's height plus 6 pixels in from the right end: on a bar 800 wide and
        // 12 high that is x = 782, y = 6. At most twelve clicks are made, so a bar that does not
        // move ends in a failed check and not in an endless loop.
        click(bar, QPoint(bar->width() - bar->height() - 6, bar->height() / 2));
        flushEvents();
    }
    ASSERT_EQ(bar->value(), bar->maximum());
    // This is the left edge of the column in viewport coordinates. From 0 up to less than the
    // width means that the column starts in view.
    const int actionsX = table->scrollView()->columnViewportPosition(BusinessTableModel::Actions);
    EXPECT_GE(actionsX, 0);
    EXPECT_LT(actionsX, table->scrollView()->viewport()->width());
    EXPECT_EQ(table->frozenView()->mapTo(window.get(), QPoint(0, 0)).x(), nameX);
    waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_page_scrolled_1200x700"));

    click(page->tabStrip()->pill(BusinessScreenDesktop::ListsTab));
    ASSERT_TRUE(spinUntil([&] { return page->activeTab() == BusinessScreenDesktop::ListsTab; }));
    waitForAnswers();
    waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_lists_1200x700"));
}

// Goes from typed text to controller, request, chips and rows, then back to the unfiltered list
// through Clear All.
TEST_F(BusinessPageTest, theFilterDrawerAppliesTypedFiltersAsChipsAndClearsThemInPlace)
{
    BusinessScreenDesktop* page = openBusiness();
    ASSERT_NE(page, nullptr);
    FilterDrawerBody* body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    QLineEdit* name = textRow(body, QStringLiteral("Business Name"));
    ASSERT_NE(name, nullptr);
    click(name);
    QTest::keyClicks(name, QStringLiteral("Group"));
    // The controller has the text as it is typed, before Apply is clicked.
    EXPECT_EQ(business()->businessNameFilterController.text(), QStringLiteral("Group"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_filter_drawer_1200x700"));
    click(body->header()->applyButton());
    ASSERT_TRUE(spinUntil(
        [&] { return lastQueryOf("/business/").queryItemValue(QStringLiteral("business_name")) == u"Group"; }));
    ASSERT_TRUE(spinUntil([&] { return !business()->list.state.isLoading.peek(); }));
    waitForAnswers();
    // The same pointer is asked again after Clear All, so the bar has to outlive the reload.
    auto* chips = page->findChild<DtAppliedFiltersBar*>(QStringLiteral("businessFilterChips"));
    ASSERT_NE(chips, nullptr);
    ASSERT_TRUE(spinUntil([&] { return chips->chipCount() == 1; }));
    // Without this an empty page would pass the loop below without one name being looked at.
    ASSERT_GT(page->businessModel()->rowCount(), 0);
    for (int r = 0; r < page->businessModel()->rowCount(); ++r)
        EXPECT_TRUE(page->businessModel()->businessAt(r).businessName.contains(u"Group"));
    const qint64 filtered = page->footer()->total();
    EXPECT_LT(filtered, 118);
    waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_filtered_1200x700"));

    // Clear All in the drawer reloads every record and leaves it open and empty.
    body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    // Counted before the click, so that the wait ends on a new request. Otherwise the query read
    // next could still be the filtered one.
    const int before = server().callCount("/business/");
    click(body->header()->clearAllButton());
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/business/") > before; }));
    EXPECT_FALSE(lastQueryOf("/business/").hasQueryItem(QStringLiteral("business_name")));
    // The same pointer shows that the drawer stayed open and was not closed and built again.
    EXPECT_EQ(window->findChild<FilterDrawerBody*>(QStringLiteral("businessFilterBody")), body);
    EXPECT_TRUE(textRow(body, QStringLiteral("Business Name"))->text().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return chips->chipCount() == 0; }));
    waitForAnswers();
}

// Three rows are ticked and the middle one is made to fail. One success before it and one after
// show that a failure does not stop the rest.
TEST_F(BusinessPageTest, aPartialBulkDeleteIsToldAndKeepsTheRefusedOneChosen)
{
    BusinessScreenDesktop* page = openBusiness();
    ASSERT_NE(page, nullptr);
    ToastCapture toasts;
    QList<qint64> ids;
    // Past the three businesses that signed up, which are not deleted here.
    for (int row = 3; row < 6; ++row) {
        tickRow(page->businessTable(), row);
        ids << page->businessModel()->businessAt(row).id;
    }
    // The lists are compared in order, so the selection must keep the order of the ticks.
    ASSERT_EQ(business()->list.state.selectedIds.peek(), ids);
    // Set before the dialog is confirmed, and for the path of one id, so the other two deletes are
    // answered as usual.
    server().failNext(QStringLiteral("/business/%1/").arg(ids[1]).toStdString(), 500);
    click(page->selectionBar()->deleteButton());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete businesses?"));
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("2 deleted, 1 failed"));
    EXPECT_EQ(business()->list.state.selectedIds.peek(), QList<qint64> { ids[1] });
    // Read with no further wait after the toast: the deleted rows must be gone by the time the
    // result is told.
    const QList<qint64> shown = rowIds(page->businessModel());
    EXPECT_FALSE(shown.contains(ids[0]));
    EXPECT_TRUE(shown.contains(ids[1]));
    EXPECT_FALSE(shown.contains(ids[2]));
}

TEST_F(BusinessPageTest, theProfileShowsThreeColumnsAndItsDrawersSaveAndReload)
{
    BusinessScreenDesktop* page = openBusiness();
    ASSERT_NE(page, nullptr);
    // A copy, so the checks after each save compare with the values from before the first edit.
    const Business record = page->businessModel()->businessAt(0);
    BusinessProfileScreenDesktop* profile = openProfile(page, 0);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(nav()->pageTitleValue(), record.businessName);
    EXPECT_EQ(profile->findChild<QLabel*>(QStringLiteral("businessProfileName"))->text(), record.businessName);
    // False for a missing widget as well as for a hidden one.
    const auto shown = [&](const char* name) {
        auto* w = profile->findChild<QWidget*>(QLatin1String(name));
        return w && w->isVisible();
    };
    // Wide: three columns.
    window->resize(1440, 900);
    waitUntilStill(window.get());
    for (const char* column : { "leftColumn", "middleColumn", "rightColumn" })
        EXPECT_TRUE(shown(column)) << column;
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_profile_1440x900"));
    // The smallest window: the right column's cards go under the left one's.
    window->resize(1200, 700);
    waitUntilStill(window.get());
    EXPECT_TRUE(shown("leftColumn"));
    EXPECT_TRUE(shown("middleColumn"));
    EXPECT_FALSE(shown("rightColumn"));
    // The card is looked for below the left column, which tells that it moved there and did not
    // just vanish with the right column.
    bool recordInfo = false;
    for (QLabel* l : profile->findChild<QWidget*>(QStringLiteral("leftColumn"))->findChildren<QLabel*>())
        recordInfo = recordInfo || l->text() == u"Record Info";
    EXPECT_TRUE(recordInfo);
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_profile_1200x700"));

    // One capture serves all three saves. Each wait looks for a different text, so the toast of an
    // earlier save cannot end a later wait.
    ToastCapture toasts;
    const std::string path = QStringLiteral("/business/%1/").arg(record.id).toStdString();
    // Business details: a new city goes with the record's identity, no password.
    EditDrawerForm* details
        = openSectionDrawer(profile, QStringLiteral("Business Details"), QStringLiteral("businessDetailsDrawer"));
    ASSERT_NE(details, nullptr);
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_details_drawer_1200x700"));
    QLineEdit* city = nullptr;
    // The field is found by the value it shows. An empty city is ruled out because it would match
    // any blank field.
    for (QLineEdit* e : details->findChildren<QLineEdit*>())
        if (e->text() == record.city && !record.city.isEmpty())
            city = e;
    ASSERT_NE(city, nullptr);
    click(city);
    // Typing replaces the selection; without it the new letters would be added to the old city.
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("Pune"));
    click(details->header()->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(u"Business details updated successfully"); }));
    const json::Object sent = lastBody(path.c_str(), "PUT");
    EXPECT_EQ(json::Reader(sent).string("city"), QStringLiteral("Pune"));
    EXPECT_FALSE(sent.contains("password"));
    // Waits until the controller holds the new city, so the next drawer opens on the reloaded
    // record. The details can be null, which is tested first.
    ASSERT_TRUE(spinUntil(
        [&] { return business()->businessDetails.peek() && business()->businessDetails.peek()->city == u"Pune"; }));

    // Contact person: the number shown unedited goes back as stored.
    waitUntilStill(window.get());
    EditDrawerForm* contact
        = openSectionDrawer(profile, QStringLiteral("Contact Person"), QStringLiteral("businessContactDrawer"));
    ASSERT_NE(contact, nullptr);
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_contact_drawer_1200x700"));
    click(contact->header()->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(u"Contact person updated successfully"); }));
    // All three saves PUT to the same path, so the body is read after this save's own toast.
    EXPECT_EQ(json::Reader(lastBody(path.c_str(), "PUT")).string("phone_number"), record.user.contact.trimmed());

    // Social media: a bare site gets its scheme.
    waitUntilStill(window.get());
    EditDrawerForm* social
        = openSectionDrawer(profile, QStringLiteral("Social Media"), QStringLiteral("businessSocialDrawer"));
    ASSERT_NE(social, nullptr);
    // Taken by position: the website must remain the first line edit in the drawer. value(0) gives
    // null on an empty list.
    QLineEdit* website = social->findChildren<QLineEdit*>().value(0);
    ASSERT_NE(website, nullptr);
    click(website);
    website->selectAll();
    QTest::keyClicks(website, QStringLiteral("www.nova-new.example"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_social_drawer_1200x700"));
    click(social->header()->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(u"Social media updated successfully"); }));
    EXPECT_EQ(json::Reader(lastBody(path.c_str(), "PUT")).string("website_url"),
        QStringLiteral("https://www.nova-new.example"));
    waitForAnswers();
}

TEST_F(BusinessPageTest, theAddPageCreatesARecordFromTypedFieldsAndCloses)
{
    BusinessScreenDesktop* page = openBusiness();
    ASSERT_NE(page, nullptr);
    // What an earlier form left never reaches a new one.
    business()->addressController.setText(QStringLiteral("Left behind"));
    click(page->findChild<QWidget*>(QStringLiteral("addBusinessButton")));
    AddBusinessScreenDesktop* add = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        const auto pages = nav()->stackPages();
        return (add = pages.isEmpty() ? nullptr : qobject_cast<AddBusinessScreenDesktop*>(pages.last()));
    }));
    EXPECT_TRUE(business()->addressController.text().isEmpty());
    waitUntilStill(window.get());
    ToastCapture toasts;
    // Save with nothing typed shows the messages and sends nothing.
    const int posts = server().callCount("/business/");
    // A refused save gives no answer to wait for, so the events are flushed and the call count
    // must be unchanged.
    click(add->findChild<QPushButton*>(QStringLiteral("addBusinessSaveButton")));
    flushEvents();
    EXPECT_EQ(server().callCount("/business/"), posts);
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_add_invalid_1200x700"));
    // Each name belongs to a wrapper, and the line edit is looked up inside it. A failed ASSERT
    // leaves just this lambda, and the test goes on with the next field.
    const auto type = [&](const char* name, const QString& text) {
        auto* field = add->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(field, nullptr) << name;
        auto* line = field->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr) << name;
        click(line);
        QTest::keyClicks(line, text);
    };
    type("businessNameField", QStringLiteral("Sable Studios"));
    type("businessPersonField", QStringLiteral("Kenji Sato"));
    type("businessEmailField", QStringLiteral("kenji.sato@sable.example"));
    type("businessPasswordField", QStringLiteral("secret12"));
    type("businessCityField", QStringLiteral("Pune"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("business_add_1200x700"));
    click(add->findChild<QPushButton*>(QStringLiteral("addBusinessSaveButton")));
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(u"Business created successfully"); }));
    const json::Object sent = lastBody("/business/", "POST");
    EXPECT_EQ(json::Reader(sent).string("business_name"), QStringLiteral("Sable Studios"));
    EXPECT_EQ(json::Reader(sent).string("password"), QStringLiteral("secret12"));
    // An address left empty is not sent at all, and the text set before the page opened is not
    // sent either.
    EXPECT_FALSE(sent.contains("address"));
    // The add page must have left the stack, with the list page alone on it.
    ASSERT_TRUE(spinUntil([&] {
        return qobject_cast<BusinessScreenDesktop*>(nav()->stackPages().value(0)) && nav()->stackPages().size() == 1;
    }));
    // The page from the start of the test must show the new record in its first row without being
    // opened again.
    ASSERT_TRUE(spinUntil([&] {
        return page->businessModel()->rowCount() > 0
            && page->businessModel()->businessAt(0).businessName == u"Sable Studios";
    }));
}

TEST_F(BusinessPageTest, exportWritesThePageShownOrSaysWhyItCannot)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // Set before the shell opens, so the export lands in the temporary folder's Downloads and the
    // file counts below start from none.
    qputenv("HOME", home.path().toUtf8());
    BusinessScreenDesktop* page = openBusiness();
    ASSERT_NE(page, nullptr);
    ToastCapture toasts;
    QWidget* button = page->findChild<QWidget*>(QStringLiteral("exportBusinessButton"));
    ASSERT_NE(button, nullptr);
    click(button);
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<DtConfirmDialog*>()) && dialog->isVisible(); }));
    EXPECT_EQ(dialog->title(), QStringLiteral("Download business export"));
    // The name carries page and size: p1_s20 goes with page=1&page_size=20 in the request.
    EXPECT_TRUE(dialog->message().contains(home.path() + "/Downloads/business_p1_s20_"));
    // Nothing is written yet: the note that the export is on its way is no success.
    EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("Preparing business export…") });
    EXPECT_TRUE(toasts.successes().isEmpty()) << toasts.successes().join(u'|').toStdString();
    click(dialog->confirmButton());
    // The second message is the result; the first was the note that the export is being prepared.
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().size() == 2; }));
    ASSERT_EQ(toasts.successes().size(), 1);
    EXPECT_TRUE(toasts.successes().first().startsWith("Saved to Downloads/business_p1_s20_"));
    const QStringList files = QDir(home.path() + "/Downloads").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().endsWith(".xlsx"));
    EXPECT_EQ(server().lastRequest("/business/export/")->query, "page=1&page_size=20");

    // Refused: the code is told and no file comes.
    waitUntilStill(window.get());
    // With a count of 1 the retry would be answered and no refusal would be shown.
    server().failNext("/business/export/", 403, 2); // the retry after a refresh too
    click(button);
    ASSERT_TRUE(spinUntil([&] {
        return toasts.failures().contains(u"Your role does not allow this. Ask an admin of your business for access.");
    }));
    EXPECT_EQ(toasts.successes().size(), 1);
    // A page past the records comes back empty: nothing is saved.
    testing_support::await(exportBusinessPage(page, 99, 20));
    // Page 99 at 20 a page would start at record 98 * 20 + 1 = 1961, far past the 118 there are.
    EXPECT_TRUE(toasts.failures().contains(u"Server returned an empty file."));
    // The one file is from the first export; neither the refused nor the empty one added to it.
    EXPECT_EQ(QDir(home.path() + "/Downloads").entryList(QDir::Files).size(), 1);
    qputenv("HOME", oldHome);
}

// Tries both ways in: the sidebar, where the entry may be missing or hidden, and a link that opens
// the page by name without the sidebar.
TEST_F(BusinessPageTest, anAdministratorGetsNoBusinessEntryAndThePageRefusesThem)
{
    openShell(kAdmin);
    SidebarItem* entry = sidebar()->itemFor(QStringLiteral("business"));
    EXPECT_TRUE(!entry || entry->isHidden());
    EXPECT_FALSE(BusinessController::roleAllowed());
    contact_links::openPage(QStringLiteral("BusinessScreenDesktop"), QStringLiteral("Business"));
    flushEvents();
    ASSERT_TRUE(spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("businessRefused")) != nullptr; }));
    // The refusal stands in place of the page: no business screen is built in the window.
    EXPECT_EQ(window->findChild<BusinessScreenDesktop*>(), nullptr);
}

} // namespace
