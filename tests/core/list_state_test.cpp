/*
 * Checks the state behind a paged list: its rows, total, page, selection and error. A load is
 * bracketed by beginLoad and finishLoad, whose flag tells a next page from a new load, and whose
 * optional text tells failure from success. The tests call these steps directly, with no server or
 * event loop, and read the fields with peek. The rest concerns the arithmetic of pages and which
 * chosen ids survive a load, a page selection or a removal.
 */
#include "core/list_state.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    qint64 id = 0;
    bool operator==(const Row&) const = default;
};

// Sets the total to the number of rows held; a test that needs more rows than one page holds
// overwrites it afterwards.
void fill(core::ListState<Row>& s, std::initializer_list<qint64> ids)
{
    QList<Row> rows;
    for (qint64 id : ids)
        rows.append(Row { id });
    s.rows.assign(rows);
    s.total = qint64(rows.size());
}

} // namespace

TEST(ListStateTest, aNewLoadClearsTheSelectionAndANextPageKeepsIt)
{
    core::ListState<Row> s;
    s.toggle(3);
    s.toggle(4);
    EXPECT_TRUE(s.selectionMode.peek());
    s.beginLoad(true);
    EXPECT_EQ(s.selectedIds.peek(), (QList<qint64> { 3, 4 }));
    // nullopt means the load succeeded; any text, even an empty one, means it failed.
    s.finishLoad(true, std::nullopt);
    s.beginLoad(false);
    EXPECT_TRUE(s.selectedIds.peek().isEmpty());
    EXPECT_FALSE(s.selectionMode.peek());
    EXPECT_TRUE(s.isLoading.peek());
}

TEST(ListStateTest, aToggleKeepingTheModeLeavesSelectModeOnWhenTheLastIdGoes)
{
    core::ListState<Row> s;
    s.toggle(3);
    s.toggle(3);
    EXPECT_FALSE(s.selectionMode.peek()); // the plain toggle follows the choice

    s.setSelectionMode(true);
    s.toggleKeepingMode(3);
    s.toggleKeepingMode(3);
    EXPECT_TRUE(s.selectedIds.peek().isEmpty());
    EXPECT_TRUE(s.selectionMode.peek());

    s.setSelectionMode(false);
    s.toggleKeepingMode(5); // a first tick turns the mode on, as `toggle` does
    EXPECT_TRUE(s.selectionMode.peek());
    EXPECT_EQ(s.selectedIds.peek(), (QList<qint64> { 5 }));
}

TEST(ListStateTest, theSelectPageBoxAddsTheMissingOrDropsAllShown)
{
    core::ListState<Row> s;
    s.toggle(9); // chosen on another page
    s.toggle(1);
    s.selectPage({ 1, 2, 3 });
    // Id 1 was already chosen, so only 2 and 3 are added, after the ids chosen earlier.
    EXPECT_EQ(s.selectedIds.peek(), (QList<qint64> { 9, 1, 2, 3 }));
    // The whole page is chosen now, so the same call takes 1, 2 and 3 away and leaves 9, which is
    // not on this page.
    s.selectPage({ 1, 2, 3 });
    EXPECT_EQ(s.selectedIds.peek(), (QList<qint64> { 9 }));
    s.toggle(9);
    EXPECT_FALSE(s.selectionMode.peek());
}

TEST(ListStateTest, aFailureKeepsTheRowsAndIsNotEmptiness)
{
    core::ListState<Row> s;
    fill(s, { 1, 2 });
    s.beginLoad(false);
    s.finishLoad(false, QStringLiteral("Failed to load companies"));
    EXPECT_EQ(s.rows.peek().size(), 2);
    EXPECT_EQ(s.error.peek(), QStringLiteral("Failed to load companies"));
    EXPECT_FALSE(s.isLoading.peek());

    core::ListState<Row> empty;
    // The error has no text of its own, yet the state must end up with a message to show, or the
    // failure would look like an empty list.
    empty.finishLoad(false, QString());
    EXPECT_FALSE(empty.showsEmpty()) << "a failure without rows is not the empty state";
    EXPECT_FALSE(empty.error.peek().isEmpty());
    empty.finishLoad(false, std::nullopt);
    EXPECT_TRUE(empty.showsEmpty());
}

TEST(ListStateTest, aFailedNextPageGivesItsPageNumberBack)
{
    core::ListState<Row> s;
    fill(s, { 1 });
    // The page number is raised before the load starts. The failure takes it from 3 back to 2, so
    // a retry asks for page 3 again and skips nothing.
    s.page = 3;
    s.beginLoad(true);
    s.finishLoad(true, QStringLiteral("timed out"));
    EXPECT_EQ(s.page.peek(), 2);
    EXPECT_FALSE(s.isLoadingMore.peek());
}

TEST(ListStateTest, aNewPageSizeKeepsTheFirstRowInView)
{
    struct Case {
        int page, oldSize, newSize, expected;
    };
    // The rows before the page are counted in the old size and divided by the new one: page 2 of
    // 500 has 500 rows before it, and 500 / 20 + 1 gives 26. Page 0 and an old size of 0 both fall
    // back to page 1.
    const Case cases[] = {
        { 1, 20, 500, 1 },
        { 3, 20, 50, 1 }, // row 41 lies on page 1 of 50 rows
        { 4, 20, 50, 2 }, // row 61 on page 2
        { 26, 20, 500, 2 }, // row 501 opens page 2 of 500
        { 2, 500, 20, 26 },
        { 5, 10, 10, 5 },
        { 0, 20, 50, 1 },
        { 4, 0, 50, 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::ListStateBase::pageKeepingFirstRow(c.page, c.oldSize, c.newSize), c.expected)
            << c.page << " of " << c.oldSize << " at " << c.newSize;
    }
}

TEST(ListStateTest, aRemovalDropsOnlyTheRemovedRowsAndKeepsTheFailedChosen)
{
    core::ListState<Row> s;
    fill(s, { 1, 2, 3, 4 });
    s.total = 40;
    s.setSelection({ 2, 3, 4 });
    // Id 99 is not held, so the total falls by two, from 40 to 38. Id 3 is still chosen, which
    // keeps select mode on.
    s.removeRows({ 2, 4, 99 });
    EXPECT_EQ(s.rowIds(), (QList<qint64> { 1, 3 }));
    EXPECT_EQ(s.total.peek(), 38) << "only rows that were held lower the total";
    EXPECT_EQ(s.selectedIds.peek(), (QList<qint64> { 3 }));
    EXPECT_TRUE(s.selectionMode.peek());
}

TEST(ListStateTest, pageCountHoldsTheTotalAndIsNeverZero)
{
    core::ListState<Row> s;
    EXPECT_EQ(s.pageCount(), 1);
    s.total = 41;
    s.pageSize = 20;
    // 41 rows fill two pages of 20 and leave one row for a third.
    EXPECT_EQ(s.pageCount(), 3);
    s.total = -5;
    EXPECT_EQ(s.pageCount(), 1);
}
