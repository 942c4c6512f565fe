/*
 * Exercises the frozen table, whose two views show one model side by side, and the plain table,
 * column header and cell that go with it. Most tests fill a shell through makeShell, send real
 * mouse or wheel events to a view's viewport, and then read the result from the model, the scroll
 * bars or a signal spy. Because both views share the model, a column keeps the same number in
 * either part. A model tester watches the data the whole time and aborts the run when a sort,
 * append or selection change breaks the item model rules.
 */
#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_col_header.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "pages/dev/table_kit_sample.h"

#include "table_kit_fixture.h"

#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

using table_kit_sample::Column;

// Sends a wheel turn straight to the viewport. One notch is 120 units, and a negative amount
// scrolls down, so two steps give -240. Events are flushed before returning, so that callers can
// read the settled scroll bar values.
void wheel(QWidget* viewport, int steps)
{
    const QPointF at = viewport->rect().center();
    QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &e);
    testing_support::flushEvents();
}

QStringList column(const QAbstractItemModel& model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, c).data().toString();
    return out;
}

// The shell belongs to the page and goes in TearDown, while the model is a member and outlives it.
// The tester is declared after the model, so it is destroyed first and never watches a dead model.
class ShellTest : public KitWindowTest {
protected:
    DtFrozenTableShell* makeShell(int rows)
    {
        shell = new DtFrozenTableShell;
        table_kit_sample::setUp(shell, &model, rows);
        tester
            = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        return place(shell);
    }

    table_kit_sample::Model model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    DtFrozenTableShell* shell = nullptr;
};

} // namespace

TEST_F(ShellTest, wheelOnEitherPartMovesTheOtherByOneJump)
{
    makeShell(200);
    QScrollBar* frozen = shell->frozenView()->verticalScrollBar();
    QScrollBar* scroll = shell->scrollView()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);

    // Counting the signals, not just comparing the end values, catches parts that echo each
    // other's moves or reach the position in several jumps: one wheel event may change each bar
    // exactly once.
    QSignalSpy frozenMoves(frozen, &QScrollBar::valueChanged);
    QSignalSpy scrollMoves(scroll, &QScrollBar::valueChanged);
    wheel(shell->scrollView()->viewport(), 1);
    EXPECT_GT(scroll->value(), 0);
    EXPECT_EQ(frozen->value(), scroll->value());
    EXPECT_EQ(frozenMoves.count(), 1);
    EXPECT_EQ(scrollMoves.count(), 1);

    frozenMoves.clear();
    scrollMoves.clear();
    wheel(shell->frozenView()->viewport(), 2);
    EXPECT_EQ(frozen->value(), scroll->value());
    EXPECT_EQ(frozenMoves.count(), 1);
    EXPECT_EQ(scrollMoves.count(), 1);

    // Rows on the left line up with their continuation on the right.
    const int row = shell->frozenView()->rowAt(10);
    EXPECT_EQ(shell->scrollView()->rowAt(10), row);
    EXPECT_EQ(shell->frozenView()->rowViewportPosition(row), shell->scrollView()->rowViewportPosition(row));
}

TEST_F(ShellTest, partsStayInStepAtTheVeryBottomWithASidewaysScrollBar)
{
    makeShell(200);
    // A sideways scroll bar takes height from the scrolling part's viewport, which raises that
    // part's vertical maximum. If the frozen part had a smaller maximum, it would stop early and
    // the last rows would sit at different heights.
    window->resize(900, 700); // narrower than the scrolling content
    testing_support::flushEvents();
    QScrollBar* scroll = shell->scrollView()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    testing_support::flushEvents();
    EXPECT_EQ(shell->frozenView()->verticalScrollBar()->value(), scroll->value());
    const int last = model.rowCount() - 1;
    EXPECT_EQ(shell->frozenView()->rowViewportPosition(last), shell->scrollView()->rowViewportPosition(last));
}

TEST_F(ShellTest, aPartWithoutRowsIsLeftAloneWhenTheOtherScrolls)
{
    // Placed directly, since makeShell would hand the shell the sample model.
    auto* s = place(new DtFrozenTableShell);
    // Neither part has a model yet: scrolling must not fail or move anything.
    s->scrollView()->verticalScrollBar()->setValue(40);
    EXPECT_EQ(s->frozenView()->verticalScrollBar()->value(), 0);
}

TEST_F(ShellTest, headerClickSortsTheLoadedRowsAndAgainReverses)
{
    makeShell(30);
    QSignalSpy requests(shell, &DtFrozenTableShell::sortRequested);
    DtHeaderView* header = shell->scrollView()->header();
    // Section positions are in viewport coordinates, so the click lands 20 pixels inside the
    // column's left edge.
    const int x = header->sectionViewportPosition(Column::Company) + 20;
    click(header->viewport(), QPoint(x, DtHeaderView::kHeight / 2));

    // The expected order is built from the model's own values, so the test does not depend on what
    // the sample holds. The comparison ignores case, as the model's sort must.
    QStringList companies = column(model, Column::Company);
    QStringList sorted = companies;
    std::sort(sorted.begin(), sorted.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(companies, sorted);
    ASSERT_EQ(requests.count(), 1);
    // The request carries the column first and then whether the order is ascending.
    EXPECT_EQ(requests.at(0).at(0).toInt(), int(Column::Company));
    EXPECT_TRUE(requests.at(0).at(1).toBool());
    EXPECT_EQ(header->activeSection(), int(Column::Company));

    click(header->viewport(), QPoint(x, DtHeaderView::kHeight / 2));
    companies = column(model, Column::Company);
    std::reverse(sorted.begin(), sorted.end());
    // Only the first entry is compared, which leaves the order among equal names further down
    // open.
    EXPECT_EQ(companies.first(), sorted.first());
    EXPECT_FALSE(shell->sortAscending());

    // A column that cannot be sorted ignores clicks.
    const QStringList before = column(model, Column::Phone);
    click(header->viewport(), QPoint(header->sectionViewportPosition(Column::Phone) + 20, DtHeaderView::kHeight / 2));
    EXPECT_EQ(column(model, Column::Phone), before);
    // The spy keeps counting over the whole test: one request for each of the two Company clicks,
    // none for Phone.
    EXPECT_EQ(requests.count(), 2);

    // The frozen part's sortable name column shows the state on its own header.
    DtHeaderView* frozenHeader = shell->frozenView()->header();
    click(frozenHeader->viewport(), QPoint(frozenHeader->sectionViewportPosition(Column::Name) + 20, 20));
    EXPECT_EQ(frozenHeader->activeSection(), int(Column::Name));
    // The sort state has a single owner across both headers, so sorting by name must take the mark
    // off Company, and -1 means no section is marked.
    EXPECT_EQ(header->activeSection(), -1);
    const QStringList names = column(model, Column::Name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }));
}

TEST_F(ShellTest, sortingKeepsTheSelectionWithItsRecords)
{
    makeShell(30);
    model.clearSelection();
    model.setSelected(0, true);
    // The id is noted before sorting because row 0 may hold another record afterwards. A selection
    // kept by row number would fail here.
    const qint64 id = model.rowAt(0).id;
    model.sort(Column::Email, Qt::DescendingOrder);
    EXPECT_EQ(model.selectedIds(), QList<qint64> { id });
    EXPECT_TRUE(model.isRowSelected(model.rowOf(id)));
}

TEST_F(ShellTest, numbersSortByValueAndEmptyValuesGoLast)
{
    static constexpr DtColumnSpec kOne[] = { { "N", "n", 80 } };
    table_kit_sample::Model m(kOne, false, -1);
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // As text these would sort 10, 100, 9; by value they sort 9, 10, 100. The blank stays last in
    // both directions, so descending is not simply ascending reversed.
    m.setRows({ { 1, { 9 } }, { 2, { QString() } }, { 3, { 100 } }, { 4, { 10 } } });
    m.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(column(m, 0), (QStringList { "9", "10", "100", "" }));
    m.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(column(m, 0), (QStringList { "100", "10", "9", "" }));
    // Appending to a model that is already sorted has to pass the tester too. Only the row count
    // is checked, not where the new row lands.
    m.appendRows({ { 5, { 1 } } });
    EXPECT_EQ(m.rowCount(), 5);
}

TEST_F(ShellTest, checkBoxesSelectRowsAndPlainCellsReportRowClicks)
{
    makeShell(20);
    model.clearSelection();
    QSignalSpy rowClicks(shell, &DtFrozenTableShell::rowClicked);
    DtTableView* frozen = shell->frozenView();
    // The delegate itself says where the box lies inside the cell, so the click follows any change
    // to its geometry. The same rectangle serves for the second click because ticking does not
    // move the row.
    const QRect check = frozen->visualRect(model.index(2, Column::Select));
    click(frozen->viewport(), DtCheckBoxDelegate::boxRect(check).center());
    EXPECT_TRUE(model.isRowSelected(2));
    EXPECT_EQ(model.selectedCount(), 1);
    // A click on the box is used up by the selection; it must not open the record as a plain cell
    // click would.
    EXPECT_EQ(rowClicks.count(), 0);

    DtTableView* scroll = shell->scrollView();
    click(scroll->viewport(), scroll->visualRect(model.index(4, Column::Email)).center());
    ASSERT_EQ(rowClicks.count(), 1);
    EXPECT_EQ(rowClicks.at(0).at(0).toInt(), 4);

    click(frozen->viewport(), DtCheckBoxDelegate::boxRect(check).center());
    EXPECT_EQ(model.selectedCount(), 0);
}

TEST_F(ShellTest, hoverIsSharedByBothPartsAndShowsRowActions)
{
    makeShell(20);
    DtTableView* frozen = shell->frozenView();
    QTest::mouseMove(frozen->viewport(), frozen->visualRect(model.index(3, Column::Name)).center());
    testing_support::flushEvents();
    EXPECT_EQ(frozen->hoverRow(), 3);
    EXPECT_EQ(shell->scrollView()->hoverRow(), 3);

    auto* actions = qobject_cast<DtHoverActionsDelegate*>(shell->scrollView()->itemDelegateForColumn(Column::Actions));
    ASSERT_NE(actions, nullptr);
    QSignalSpy triggered(actions, &DtHoverActionsDelegate::triggered);
    DtTableView* scroll = shell->scrollView();
    // The actions column is brought into view first. The cell rectangle is read only after this,
    // since it is relative to the viewport and moves with the scrolling.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    testing_support::flushEvents();
    const QRect cell = scroll->visualRect(model.index(3, Column::Actions));
    // The pointer goes over the row before the click because the actions belong to the hovered
    // row. Action 1 is the second one, which reports itself as "delete".
    QTest::mouseMove(scroll->viewport(), cell.center());
    click(scroll->viewport(), actions->actionRect(cell, 1).center());
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.at(0).at(0).toString(), QStringLiteral("delete"));
    EXPECT_EQ(triggered.at(0).at(1).value<QPersistentModelIndex>().row(), 3);
}

TEST_F(ShellTest, flushModeHasNoBorderOrMarginsOtherwise24pxMargins)
{
    makeShell(5);
    EXPECT_TRUE(shell->isFlush());
    EXPECT_EQ(shell->frozenView()->mapTo(shell, QPoint(0, 0)).x(), 0);
    shell->setFlush(false);
    testing_support::flushEvents();
    // The margin of 24 plus a border of 1 puts the view at x = 25. The next check measures the
    // same distance from the right edges of shell and view.
    EXPECT_EQ(shell->frozenView()->mapTo(shell, QPoint(0, 0)).x(), 24 + 1);
    EXPECT_EQ(shell->width() - shell->scrollView()->mapTo(shell, QPoint(shell->scrollView()->width(), 0)).x(), 24 + 1);
}

TEST_F(ShellTest, scrollingPartStretchesWhenItHasRoom)
{
    makeShell(5);
    window->resize(2600, 800);
    testing_support::flushEvents();
    DtTableView* scroll = shell->scrollView();
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    // The columns have to fill the viewport, not merely fit in it, or a blank strip would remain
    // on the right. The frozen part keeps its fixed width and gets none of the extra room.
    EXPECT_GE(scroll->horizontalHeader()->length(), scroll->viewport()->width());
    EXPECT_EQ(shell->frozenView()->width(), table_kit_sample::kFrozenWidth);

    window->resize(1000, 800);
    testing_support::flushEvents();
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(scroll->horizontalHeader()->length(), table_kit_sample::scrollMinWidth());
}

TEST_F(ShellTest, plainTableIs1426WideOrTheWindowLess268)
{
    // The two columns add up to 700 + 726 = 1426, the minimum width given to the shell below.
    static constexpr DtColumnSpec kTwo[] = { { "A", "", 700 }, { "B", "", 726 } };
    table_kit_sample::Model m(kTwo, false, -1);
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setRows({ { 1, { QStringLiteral("x"), QStringLiteral("y") } } });
    auto* plain = place(new DtTableShell(1426));
    plain->setModel(&m);
    window->resize(1200, 800);
    testing_support::flushEvents();
    // The width is the larger of 1426 and the window less 268. Here 1200 - 268 = 932 is too small,
    // so 1426 stays and the view scrolls sideways.
    EXPECT_EQ(plain->effectiveContentWidth(), 1426);
    EXPECT_GT(plain->view()->horizontalScrollBar()->maximum(), 0);
    window->resize(2000, 800);
    testing_support::flushEvents();
    // Now 2000 - 268 = 1732 exceeds 1426, so the window decides.
    EXPECT_EQ(plain->effectiveContentWidth(), 1732);
    EXPECT_GE(plain->view()->horizontalHeader()->length(), 1732);
}

TEST(ColHeader, iconAndColourFollowTheSortState)
{
    using Spec = DtColHeader::Spec;
    // The four cases run from a column that cannot be sorted, through one that can but is not the
    // current one, to the current one ascending and then descending.
    EXPECT_EQ(DtColHeader::iconName(Spec { QStringLiteral("A"), false }), QString());
    EXPECT_EQ(
        DtColHeader::iconName(Spec { QStringLiteral("A"), true, Qt::AlignLeft, false }), QStringLiteral("unfold_more"));
    EXPECT_EQ(DtColHeader::iconName(Spec { QStringLiteral("A"), true, Qt::AlignLeft, true, true }),
        QStringLiteral("arrow_upward"));
    EXPECT_EQ(DtColHeader::iconName(Spec { QStringLiteral("A"), true, Qt::AlignLeft, true, false }),
        QStringLiteral("arrow_downward"));

    int taps = 0;
    // The header is given a callback all the same: it is the spec, not a missing handler, that has
    // to keep the click from counting.
    DtColHeader inert(Spec { QStringLiteral("Phone"), false }, 120, [&taps] { ++taps; });
    inert.resize(120, 40);
    QTest::mouseClick(&inert, Qt::LeftButton);
    EXPECT_EQ(taps, 0);
    DtColHeader sortable(Spec { QStringLiteral("Name"), true }, 120, [&taps] { ++taps; });
    sortable.resize(120, 40);
    QTest::mouseClick(&sortable, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(sortable.width(), 120);
}

TEST(Cell, drawsInGreyWithoutAColour)
{
    EXPECT_EQ(DtCell(QStringLiteral("x")).color(), QColor::fromRgba(0xFF585858));
    EXPECT_EQ(DtCell(QStringLiteral("x"), QColor(Qt::red)).color(), QColor(Qt::red));
}
