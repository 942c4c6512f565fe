// The contacts screen's tabs keep their own filter and search, a new query
// drops the selection, and record text never turns into markup.

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_text_row.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "pages/contacts/contacts_screen_desktop.h"
#include "pages/contacts/contacts_table.h"

#include "contacts_ui_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTextDocument>

#include <boost/json.hpp>

namespace {

// Both strings are valid rich text for Qt, so a widget that interprets them would show a large red
// "Eve" and a clickable "Zed" instead of the tags. The tests therefore look for the literal tags.
const QString kTabsRedName = QStringLiteral("<font color=red size=6>Eve</font>");
const QString kTabsLinkName = QStringLiteral("<a href=\"file:///etc/passwd\">Zed</a>");

} // namespace

class ContactsTabsTest : public ContactsUiTest {
protected:
    // Returns once the body shows the table and at least one row has loaded, so tests may use row
    // 0 straight away. The wait is an EXPECT because the method returns a value; after a timeout
    // the test is marked failed but still gets the screen.
    ContactsScreenDesktop* open()
    {
        auto* screen = place(new ContactsScreenDesktop);
        EXPECT_TRUE(testing_support::spinUntil(
            [&] { return screen->body()->currentWidget() == screen->contactsTable() && rows(screen) > 0; }));
        return screen;
    }
    static int rows(ContactsScreenDesktop* s) { return s->contactsTable()->model()->rowCount(); }
    // All Contacts keeps its rows and selection in home()->all and its filter in
    // home()->contactFilter; My Contacts uses mine()->list and mine()->filter. The tests read both
    // sides to show that the tabs stay apart.
    static HomeController* home() { return core::find<HomeController>(); }
    static MyContactsController* mine() { return core::find<MyContactsController>(); }

    // The newest contact-list request of one tab: My Contacts asks with is_master.
    static QUrlQuery lastListQuery(bool myContacts)
    {
        // Only the newest GET is looked at. If it belongs to the other tab, or there was none, the
        // result is an empty query, so callers poll until the item they expect turns up.
        const auto seen = server().lastRequest("/contacts/", "GET");
        QUrlQuery q(seen ? QString::fromStdString(seen->query) : QString());
        return q.hasQueryItem(QStringLiteral("is_master")) == myContacts ? q : QUrlQuery();
    }

    void typeSearch(ContactsScreenDesktop* s, const QString& text)
    {
        QLineEdit* edit = s->searchToolbar()->searchBar()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    // The ASSERTs here leave only this helper, not the calling test, which runs on to its own
    // checks.
    void applyTitleFilter(ContactsScreenDesktop* s, const QString& title)
    {
        click(s->searchToolbar()->filterButton());
        // The drawer is looked up right after the click with no wait, and from the host rather
        // than from the screen.
        auto* body = host->findChild<FilterDrawerBody*>();
        ASSERT_NE(body, nullptr);
        FilterTextRow* titleRow = body->findChildren<FilterTextRow*>().value(0); // "Title" comes first
        ASSERT_NE(titleRow, nullptr);
        titleRow->lineEdit()->setFocus();
        QTest::keyClicks(titleRow->lineEdit(), title);
        click(body->header()->applyButton());
    }

    // Sends a PATCH carrying just the given fields, straight to the server and past the app's
    // controllers, so the table shows the change only after a reload. No reply and any status
    // other than 200 both give false.
    bool put(qint64 id, const json::Object& fields)
    {
        httplib::Client client("127.0.0.1", server().port());
        client.set_connection_timeout(30, 0);
        client.set_read_timeout(30, 0);
        auto res = client.Patch(("/contacts/" + std::to_string(id) + "/").c_str(),
            httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } },
            boost::json::serialize(fields), "application/json");
        return res && res->status == 200;
    }
};

TEST_F(ContactsTabsTest, aFilterAppliedOnMyContactsFiltersMyContactsWithTheirOwnSearch)
{
    ContactsScreenDesktop* screen = open();
    typeSearch(screen, QStringLiteral("zzz-all-only"));
    // Waits for the whole text, since a request sent while typing could carry just its beginning.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        return lastListQuery(false).queryItemValue(QStringLiteral("search")) == QStringLiteral("zzz-all-only");
    }));
    // Lets All Contacts finish loading before the switch, so that its traffic does not mix with
    // the My Contacts requests examined next.
    ASSERT_TRUE(testing_support::spinUntil([&] { return !home()->all.state.isLoading.peek(); }));
    click(screen->tabStrip()->pill(1));
    ASSERT_EQ(screen->activeTab(), 1);
    // Both tabs share one search box, so it has to show the new tab's own, still empty, text.
    EXPECT_TRUE(screen->searchToolbar()->searchBar()->lineEdit()->text().isEmpty());
    ASSERT_TRUE(testing_support::spinUntil([&] { return !mine()->list.state.isLoading.peek(); }));
    applyTitleFilter(screen, QStringLiteral("Manager"));
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return lastListQuery(true).queryItemValue(QStringLiteral("title")) == QStringLiteral("Manager"); }));
    const QUrlQuery sent = lastListQuery(true);
    EXPECT_FALSE(sent.hasQueryItem(QStringLiteral("search"))) << "My Contacts has no search text of its own";
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_FALSE(mine()->filter.appliedFilters.peek().isEmpty());
    EXPECT_TRUE(home()->contactFilter.appliedFilters.peek().isEmpty()) << "All Contacts keeps its own filter";
    EXPECT_TRUE(home()->contactFilter.generateFilterParams().isEmpty());
    // The request is recorded before its reply reaches the list, so reading rows without this wait
    // could find the unfiltered ones. The loop below also passes on an empty list.
    ASSERT_TRUE(testing_support::spinUntil([&] { return !mine()->list.state.isLoading.peek(); }));
    for (const ContactData& c : mine()->list.state.rows.peek())
        EXPECT_TRUE(c.title.contains(QStringLiteral("Manager"), Qt::CaseInsensitive)) << c.title.toStdString();
    auto* myChips = screen->findChild<DtAppliedFiltersBar*>(QStringLiteral("myContactsFilterChips"));
    ASSERT_NE(myChips, nullptr);
    EXPECT_TRUE(myChips->isVisible());
    EXPECT_EQ(myChips->chipCount(), 1);
    EXPECT_FALSE(screen->appliedFiltersBar()->isVisible());

    // Removing the chip reloads My Contacts without the filter.
    click(myChips->chipCloseButton(0));
    // The isEmpty check matters: an empty query has no title either, so it would end the wait
    // without any My Contacts request. Until the reload, the newest query still holds
    // title=Manager.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        const QUrlQuery q = lastListQuery(true);
        return !q.isEmpty() && !q.hasQueryItem(QStringLiteral("title"));
    }));
    EXPECT_TRUE(mine()->filter.appliedFilters.peek().isEmpty());
}

TEST_F(ContactsTabsTest, aNewSearchOrFilterDropsTheSelection)
{
    ContactsScreenDesktop* screen = open();
    tickRow(screen->contactsTable()->shell(), 0);
    ASSERT_EQ(home()->all.state.selectedIds.peek().size(), 1);
    ASSERT_TRUE(screen->selectionBar()->isVisible());

    typeSearch(screen, QStringLiteral("a"));
    // Checked without spinning, so the selection must go as the text is typed, not when the new
    // rows arrive.
    EXPECT_TRUE(home()->all.state.selectedIds.peek().isEmpty());
    EXPECT_FALSE(screen->selectionBar()->isVisible());
    ASSERT_TRUE(testing_support::spinUntil([&] { return !home()->all.state.isLoading.peek() && rows(screen) > 0; }));

    // The search cleared the first tick, so a row is selected again to give the filter something
    // to drop.
    tickRow(screen->contactsTable()->shell(), 0);
    ASSERT_EQ(home()->all.state.selectedIds.peek().size(), 1);
    applyTitleFilter(screen, QStringLiteral("Manager"));
    EXPECT_TRUE(home()->all.state.selectedIds.peek().isEmpty());
    EXPECT_FALSE(screen->selectionBar()->isVisible());

    // The same on My Contacts.
    click(screen->tabStrip()->pill(1));
    ASSERT_TRUE(testing_support::spinUntil([&] { return !mine()->list.state.isLoading.peek() && rows(screen) > 0; }));
    tickRow(screen->contactsTable()->shell(), 0);
    ASSERT_EQ(mine()->list.state.selectedIds.peek().size(), 1);
    typeSearch(screen, QStringLiteral("e"));
    EXPECT_TRUE(mine()->list.state.selectedIds.peek().isEmpty());
    EXPECT_FALSE(screen->selectionBar()->isVisible());
}

TEST_F(ContactsTabsTest, hostileNamesAndTitlesShowAsWrittenInTheTable)
{
    ContactsScreenDesktop* screen = open();
    const qint64 id = screen->contactsTable()->model()->index(0, 0).data(dt::RowIdRole).toLongLong();
    // toLongLong gives 0 when the role holds no number, which would send the edit to a contact
    // that doesn't exist.
    ASSERT_GT(id, 0);
    json::Object hostile;
    hostile["name"] = kTabsRedName.toStdString();
    hostile["last_name"] = kTabsLinkName.toStdString();
    hostile["title"] = kTabsRedName.toStdString();
    ASSERT_TRUE(put(id, hostile));
    // Counted before the click. The old rows already meet the other two conditions, so only a
    // higher count proves that a reload took place.
    const int before = calls("/contacts/");
    click(screen->searchToolbar()->refreshButton());
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return calls("/contacts/") > before && !screen->isPageLoading() && rows(screen) > 0; }));
    QAbstractItemModel* model = screen->contactsTable()->model();
    int row = -1;
    // The edited contact may have moved after the reload, so it is found by its text. -1 means no
    // match.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, ContactsTableModel::Name).data().toString().contains(kTabsRedName))
            row = r;
    ASSERT_GE(row, 0) << "the edited contact is on page one";
    const QString tip = model->index(row, ContactsTableModel::Title).data(Qt::ToolTipRole).toString();
    // Fails only when Qt would treat the tooltip as rich text and the raw tag is in it. The bare
    // name string fails, while "<p>&lt;font</p>" passes because its tag is escaped.
    EXPECT_FALSE(Qt::mightBeRichText(tip) && tip.contains(QStringLiteral("<font"))) << tip.toStdString();
    // Searches the whole window, so other widgets that show the contact are covered as well as the
    // table.
    EXPECT_TRUE(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<font")).isEmpty());
    EXPECT_TRUE(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<a href")).isEmpty());
    testing_support::saveScreenshot(window.get(), QStringLiteral("contacts_hostile_names"));
}
