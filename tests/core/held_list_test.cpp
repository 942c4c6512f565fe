/*
 * Checks a list that keeps every row it was given and shows those a search text matches. Rows go
 * in through take, a failed load is reported through fail, and the tests read the result from the
 * list's public state, while all() still gives the full set. A search works on the rows already
 * held, so no new load is needed to widen or narrow it. Whether an answer empties the search or is
 * filtered by it depends on a choice made at construction, and both ways are covered.
 */
#include "core/held_list.h"

#include <gtest/gtest.h>

namespace {

struct Member {
    qint64 id = 0;
    QString name;
    bool operator==(const Member&) const = default;
};

// The matcher lowers only the name, so it relies on the list trimming and lowering the needle
// first: "  TUR " has to arrive as "tur" to find Alan Turing.
core::HeldList<Member> heldList()
{
    return core::HeldList<Member>(
        [](const Member& m, const QString& needle) { return m.name.toLower().contains(needle); });
}

QList<qint64> idsOf(const QList<Member>& rows)
{
    QList<qint64> out;
    for (const Member& m : rows)
        out << m.id;
    return out;
}

// All three names contain an "a" and only one contains "tur", so one search keeps every row and
// the other a single row.
const QList<Member> kMembers { { 1, QStringLiteral("Ada Byron") }, { 2, QStringLiteral("Alan Turing") },
    { 3, QStringLiteral("Grace Hopper") } };

} // namespace

TEST(HeldListTest, aSearchFiltersTheHeldRowsAndCountsOnlyThoseShown)
{
    core::HeldList<Member> list = heldList();
    list.beginLoad();
    EXPECT_TRUE(list.state.isLoading.peek());
    list.take(kMembers);
    EXPECT_FALSE(list.state.isLoading.peek());
    EXPECT_EQ(list.state.total.peek(), 3);

    list.state.toggle(2);
    list.applySearch(QStringLiteral("  A  "));
    EXPECT_EQ(idsOf(list.state.rows.peek()), (QList<qint64> { 1, 2, 3 }));
    list.applySearch(QStringLiteral("  TUR "));
    EXPECT_EQ(idsOf(list.state.rows.peek()), (QList<qint64> { 2 }));
    EXPECT_EQ(list.state.total.peek(), 1);
    // Row 2 is still shown at this point, so it is the search itself that drops the choice, even
    // for a row that matches.
    EXPECT_TRUE(list.state.selectedIds.peek().isEmpty()) << "a search leaves no hidden row chosen";
    EXPECT_EQ(list.all().size(), 3);
    list.applySearch(QString());
    EXPECT_EQ(list.state.rows.peek(), kMembers) << "all of them again, in the order they came";
}

TEST(HeldListTest, aFailureKeepsTheRowsAndTheNextAnswerClearsIt)
{
    core::HeldList<Member> list = heldList();
    list.beginLoad();
    // No rows have come yet, so the error alone has to keep the empty state away.
    list.fail(QStringLiteral("Error loading the list: 500"));
    EXPECT_EQ(list.state.error.peek(), QStringLiteral("Error loading the list: 500"));
    EXPECT_FALSE(list.state.showsEmpty()) << "a failure is not emptiness";
    list.take(kMembers);
    list.applySearch(QStringLiteral("grace"));
    list.beginLoad();
    list.fail(QStringLiteral("Error loading the list: 502"));
    EXPECT_EQ(idsOf(list.state.rows.peek()), (QList<qint64> { 3 })) << "what was shown stays";
    EXPECT_EQ(list.state.searchText.peek(), QStringLiteral("grace"));

    list.beginLoad();
    list.take(kMembers);
    EXPECT_TRUE(list.state.error.peek().isEmpty());
    EXPECT_EQ(list.state.searchText.peek(), QString()) << "an answer shows every row and empties the search";
    EXPECT_EQ(list.state.rows.peek(), kMembers);
}

TEST(HeldListTest, anUpdateReachesTheHeldRowAndItsShownCopy)
{
    core::HeldList<Member> list = heldList();
    list.take(kMembers);
    // Nothing matches "zzz", so the update below can find row 3 only among the held rows, not
    // among the shown ones.
    list.applySearch(QStringLiteral("zzz"));
    EXPECT_TRUE(list.update(3, [](Member& m) { m.name = QStringLiteral("Grace B. Hopper"); }));
    EXPECT_FALSE(list.update(9, [](Member&) {}));
    list.applySearch(QStringLiteral("b. h"));
    ASSERT_EQ(list.state.rows.peek().size(), 1);
    EXPECT_EQ(list.state.rows.peek().first().name, QStringLiteral("Grace B. Hopper"));
    EXPECT_TRUE(list.update(3, [](Member& m) { m.name = QStringLiteral("G. Hopper"); }));
    // The new name no longer matches "b. h", yet the row stays: an update changes the shown copy
    // in place and does not run the search again.
    EXPECT_EQ(list.state.rows.peek().first().name, QStringLiteral("G. Hopper")) << "the shown copy too";
}

TEST(HeldListTest, aRefreshRunsTheOwnersLoad)
{
    core::HeldList<Member> list = heldList();
    int loads = 0;
    // Nothing to run before the owner sets its load (the tasks run at once).
    QCoro::Task<> before = list.refresh();
    // The closure lives in list.reload, which keeps its captures valid while the coroutine runs.
    // It has no suspension point, so the count is already 1 when refresh returns.
    list.reload = [&]() -> QCoro::Task<> {
        ++loads;
        co_return;
    };
    QCoro::Task<> after = list.refresh();
    EXPECT_EQ(loads, 1);
}

TEST(HeldListTest, aListThatKeepsItsSearchShowsOnlyTheMatchesOfANewAnswer)
{
    core::HeldList<Member> list(
        [](const Member& m, const QString& needle) { return m.name.toLower().contains(needle); },
        core::HeldList<Member>::OnAnswer::KeepSearch);
    list.take(kMembers);
    list.applySearch(QStringLiteral("a"));
    list.take({ kMembers.at(1), kMembers.at(2), { 4, QStringLiteral("Edsger Dijkstra") } });
    EXPECT_EQ(list.state.searchText.peek(), QStringLiteral("a"));
    EXPECT_EQ(idsOf(list.state.rows.peek()), (QList<qint64> { 2, 3, 4 }));
    EXPECT_EQ(list.state.total.peek(), 3);
    // Only Barbara Liskov contains an "a", so one row is shown while all() holds two.
    list.take({ { 5, QStringLiteral("Barbara Liskov") }, { 6, QStringLiteral("Ken Thompson") } });
    EXPECT_EQ(idsOf(list.state.rows.peek()), (QList<qint64> { 5 })) << "the text already typed searches it";
    EXPECT_EQ(list.all().size(), 2);
}
