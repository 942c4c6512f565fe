/*
 * Opens filter drawers over a test window, drives them with simulated clicks and keys, and checks
 * what reaches the bound values. The drawer tests share one body whose buttons count into fixture
 * members, so applying, clearing and plain closing can be told apart. Showing a drawer gives a
 * task that stays pending while the drawer is up and finishes after it has closed. The remaining
 * tests place single rows straight on the page and pick from their menus, since a row needs only
 * the value it is bound to.
 */
#include "core/text_editing_controller.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "core/observable.h"

#include "table_kit_fixture.h"

#include <QLineEdit>
#include <QPointer>

namespace {

class FilterDrawerTest : public KitWindowTest {
protected:
    DtSlideInPanel* panel() const { return host->findChild<DtSlideInPanel*>(); }

    // Geometry is only worth reading once the slide has reached 1.0. The panel is looked up again
    // on each check because it may not exist yet at the first one.
    bool openedFully() const
    {
        return testing_support::spinUntil([this] { return panel() && panel()->progress() >= 1.0; });
    }
    // A closing drawer keeps its layer for a while, so the test spins until the list is empty
    // instead of checking once.
    bool closed() const
    {
        return testing_support::spinUntil([this] { return host->layers().isEmpty(); });
    }

    // A body as the screens build it: "Apply" closes and applies, "Clear All" resets.
    FilterDrawerBody* body()
    {
        auto* b = new FilterDrawerBody(QStringLiteral("Filter"),
            [this] {
                // Only the bound values are reset here. The rows are not touched, so what they
                // show afterwards proves that they follow their values.
                ++clears;
                name.clear();
                status = QString();
            },
            {});
        // The action belongs to a button inside the body it refers to. The QPointer turns null
        // when the body is destroyed, so the action never reaches a dead widget.
        QPointer<FilterDrawerBody> guard(b);
        b->header()->applyButton()->setAction([this, guard] {
            // The close is asked for first and the count goes up in the same call, so a test can
            // read applies right after the click, while the drawer may still be on its way out.
            if (guard)
                closeFilterDrawer(guard);
            ++applies;
        });
        // The rows get the addresses of fixture members, which live until the test has ended.
        b->addRow(new FilterTextRow(QStringLiteral("Name"), &name));
        b->addRow(new FilterSingleSelectRow(
            QStringLiteral("Call Status"), { QStringLiteral("Interested"), QStringLiteral("Call Back") }, &status));
        return b;
    }

    FilterDropdown* dropdownIn(QWidget* row) { return row->findChild<FilterDropdown*>(); }
    // Takes the first menu found under the host, so no other menu may be open. The result is null
    // when the click opened none.
    DtMenu* openMenuOf(FilterDropdown* dropdown)
    {
        click(dropdown->box());
        return host->findChild<DtMenu*>();
    }

    TextEditingController name;
    core::Rx<QString> status { QStringLiteral("Interested") };
    int applies = 0;
    int clears = 0;
};

} // namespace

TEST_F(FilterDrawerTest, opensA420pxPanelAtTheRightEdgeOverTheBarrier)
{
    QCoro::Task<> shown = showFilterDrawer(page, body());
    ASSERT_TRUE(openedFully());
    DtSlideInPanel* p = panel();
    EXPECT_EQ(p->boxRect().width(), 420);
    // QRect::right() is left + width - 1 on both sides, so the missing pixel cancels out.
    EXPECT_EQ(p->geometry().right(), host->rect().right());
    EXPECT_EQ(p->height(), host->height());
    EXPECT_NEAR(host->topLayer()->barrierOpacity(), 0.32, 1e-6);
    EXPECT_EQ(host->topLayer()->accessibleName(), QStringLiteral("Filter"));
    EXPECT_FALSE(shown.isReady());
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_filter_drawer_simple"));
}

TEST_F(FilterDrawerTest, takesTheWidthItIsGiven)
{
    // Any widget will do as the body. The first test passes no width and gets 420, so that is the
    // default.
    QCoro::Task<> shown = showFilterDrawer(page, new QWidget, 560);
    ASSERT_TRUE(openedFully());
    EXPECT_EQ(panel()->boxRect().width(), 560);
}

TEST_F(FilterDrawerTest, applyClosesTheDrawerAndApplies)
{
    QCoro::Task<> shown = showFilterDrawer(page, body());
    ASSERT_TRUE(openedFully());
    auto* b = host->findChild<FilterDrawerBody*>();
    QTest::keyClicks(b->findChild<FilterTextRow*>()->lineEdit(), QStringLiteral("Aisha"));
    EXPECT_EQ(name.text(), QStringLiteral("Aisha"));
    EXPECT_EQ(applies, 0); // typing applies nothing
    click(b->header()->applyButton());
    EXPECT_EQ(applies, 1);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(settle(shown));
    EXPECT_EQ(name.text(), QStringLiteral("Aisha")); // the values live on in the controller
}

TEST_F(FilterDrawerTest, clearAllResetsAndLeavesTheDrawerOpen)
{
    // Set before the row exists, so the row has to take over text that is already in the
    // controller.
    name.setText(QStringLiteral("Aisha"));
    QCoro::Task<> shown = showFilterDrawer(page, body());
    ASSERT_TRUE(openedFully());
    auto* b = host->findChild<FilterDrawerBody*>();
    auto* select = b->findChild<FilterSingleSelectRow*>();
    EXPECT_EQ(select->dropdown()->box()->text(), QStringLiteral("Interested"));
    click(b->header()->clearAllButton());
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(applies, 0);
    EXPECT_EQ(b->findChild<FilterTextRow*>()->lineEdit()->text(), QString());
    EXPECT_EQ(select->dropdown()->box()->text(), QString()); // shown at once
    // Runs queued events first, so a close that was only scheduled would show in the layer count.
    testing_support::flushEvents();
    EXPECT_EQ(layerCount(), 1);
    EXPECT_FALSE(shown.isReady());
}

TEST_F(FilterDrawerTest, aTapOnTheBarrierClosesWithoutApplying)
{
    QCoro::Task<> shown = showFilterDrawer(page, body());
    ASSERT_TRUE(openedFully());
    clickBarrier();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(settle(shown));
    EXPECT_EQ(applies, 0);
    EXPECT_EQ(clears, 0);
}

TEST_F(FilterDrawerTest, escapeClosesIt)
{
    QCoro::Task<> shown = showFilterDrawer(page, body());
    ASSERT_TRUE(openedFully());
    QTest::keyClick(panel(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(settle(shown));
}

TEST_F(FilterDrawerTest, singleSelectShowsOnlyOfferedValuesAndKeepsOthersUntilAPick)
{
    core::Rx<QString> value { QStringLiteral("Unknown") };
    auto* row = place(
        new FilterSingleSelectRow(QStringLiteral("Stage"), { QStringLiteral("New"), QStringLiteral("Won") }, &value));
    // "Unknown" is not on offer, so the box stays blank, and merely showing the row must not
    // overwrite the value.
    EXPECT_EQ(row->dropdown()->box()->text(), QString());
    EXPECT_EQ(value.peek(), QStringLiteral("Unknown"));
    DtMenu* menu = openMenuOf(row->dropdown());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items().size(), 2); // no entry returns the row to no choice
    click(menu->list(), menu->itemRect(1).center());
    EXPECT_EQ(value.peek(), QStringLiteral("Won"));
    EXPECT_EQ(row->dropdown()->box()->text(), QStringLiteral("Won"));
    // The binding works both ways: a change from outside reaches the box without a pick.
    value = QString();
    EXPECT_EQ(row->dropdown()->box()->text(), QString());
}

TEST_F(FilterDrawerTest, nullableSelectShowsNothingForAnAbsentOrUnlistedValue)
{
    // A default-constructed optional holds nothing, which is a different state from an empty
    // string.
    core::Rx<std::optional<QString>> country;
    auto* row = place(new FilterNullableSingleSelectRow(
        QStringLiteral("Country"), { QStringLiteral("India"), QStringLiteral("Kenya") }, &country));
    EXPECT_EQ(row->dropdown()->box()->text(), QString());
    country = QStringLiteral("Atlantis");
    EXPECT_EQ(row->dropdown()->box()->text(), QString());
    DtMenu* menu = openMenuOf(row->dropdown());
    click(menu->list(), menu->itemRect(0).center());
    EXPECT_EQ(country.peek(), std::optional<QString>(QStringLiteral("India")));
}

TEST_F(FilterDrawerTest, dynamicSelectShowsTheFirstItemWithTheKeyAndStoresKeys)
{
    struct Owner {
        QString id, name;
    };
    core::Rx<QString> key { QStringLiteral("7") };
    // Two owners share the key "7". The search runs in list order, so "Daniel" is shown and
    // "Daniel (old)" is not.
    const QList<Owner> owners = { { QStringLiteral("3"), QStringLiteral("Priya") },
        { QStringLiteral("7"), QStringLiteral("Daniel") }, { QStringLiteral("7"), QStringLiteral("Daniel (old)") } };
    auto* row = place(FilterDynamicSingleSelectRow::create<Owner>(
        QStringLiteral("Owner"), owners, &key, [](const Owner& o) { return o.name; },
        [](const Owner& o) { return o.id; }));
    EXPECT_EQ(row->dropdown()->box()->text(), QStringLiteral("Daniel"));
    DtMenu* menu = openMenuOf(row->dropdown());
    // Entry 0 is Priya with the key "3": the key goes into the value while the box shows the name.
    click(menu->list(), menu->itemRect(0).center());
    EXPECT_EQ(key.peek(), QStringLiteral("3"));
    EXPECT_EQ(row->dropdown()->box()->text(), QStringLiteral("Priya"));
}

TEST_F(FilterDrawerTest, aRowOutlivingItsValueStaysSafe)
{
    // Held on the heap so that the test can destroy the value while the row is still on the page.
    auto value = std::make_unique<core::Rx<QString>>(QStringLiteral("New"));
    auto* row = place(new FilterSingleSelectRow(QStringLiteral("Stage"), { QStringLiteral("New") }, value.get()));
    value.reset(); // its controller closed
    DtMenu* menu = openMenuOf(row->dropdown());
    ASSERT_NE(menu, nullptr);
    // Turns null if the pick destroys the row, which a plain pointer could not tell.
    QPointer<FilterSingleSelectRow> alive(row);
    click(menu->list(), menu->itemRect(0).center());
    // The pick closes the menu and reaches no value; the row stays usable.
    EXPECT_TRUE(testing_support::spinUntil([this] { return host->layers().isEmpty(); }));
    ASSERT_TRUE(alive);
    menu = openMenuOf(row->dropdown());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->items().size(), 1);
}
