/*
 * Checks the bulk delete confirmation, from its wording to its answer, and the bar that counts
 * selected rows. The dialog tests start dtConfirmBulkDelete without waiting for it, let events run
 * so that the dialog appears, click, and only then collect the answer from the task. The answer is
 * awaited after settle has seen the task finish, except where no dialog can open. Window, page and
 * overlay host come from KitWindowTest and are built anew for each test.
 */
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_selection_bar.h"

#include "table_kit_fixture.h"

#include <QAbstractButton>
#include <QLabel>

TEST(BulkDeleteTexts, singularForOnePluralOtherwise)
{
    struct Case {
        int count;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        { 3, "Delete contacts?", "Are you sure you want to delete 3 contacts? This action cannot be undone." },
        { 1, "Delete contact?", "Are you sure you want to delete 1 contact? This action cannot be undone." },
        { 0, "Delete contacts?", "Are you sure you want to delete 0 contacts? This action cannot be undone." },
    };
    for (const Case& c : cases) {
        const DtBulkDeleteTexts t = dtBulkDeleteTexts(c.count, QStringLiteral("contacts"), QStringLiteral("contact"));
        EXPECT_EQ(t.title, QString::fromUtf8(c.title));
        EXPECT_EQ(t.message, QString::fromUtf8(c.message));
    }
    // "entries" shows that the plural is the caller's own word: adding an s to "entry" would give
    // "entrys".
    EXPECT_EQ(dtBulkDeleteTexts(2, QStringLiteral("entries"), QStringLiteral("entry")).title,
        QStringLiteral("Delete entries?"));
}

class BulkDeleteTest : public KitWindowTest { };

TEST_F(BulkDeleteTest, deleteAnswersTrueOnceAndCloses)
{
    // The task is held rather than awaited, because its answer depends on a click made further
    // down in this same function.
    QCoro::Task<bool> answer = dtConfirmBulkDelete(page, 1, QStringLiteral("contacts"), QStringLiteral("contact"));
    testing_support::flushEvents();
    auto* dialog = host->findChild<DtBulkDeleteDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete contact?"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_bulk_delete"));
    click(dialog->deleteButton());
    ASSERT_TRUE(settle(answer));
    EXPECT_TRUE(testing_support::await(std::move(answer)));
    EXPECT_EQ(layerCount(), 0);
}

TEST_F(BulkDeleteTest, cancelAndATapOutsideAnswerFalse)
{
    QCoro::Task<bool> cancelled = dtConfirmBulkDelete(page, 4, QStringLiteral("deals"), QStringLiteral("deal"));
    testing_support::flushEvents();
    click(host->findChild<DtBulkDeleteDialog*>()->cancelButton());
    ASSERT_TRUE(settle(cancelled));
    EXPECT_FALSE(testing_support::await(std::move(cancelled)));

    QCoro::Task<bool> dismissed = dtConfirmBulkDelete(page, 4, QStringLiteral("deals"), QStringLiteral("deal"));
    testing_support::flushEvents();
    // No button is pressed here: the click lands at (5, 5) of the top layer, outside the dialog,
    // and has to count as a no.
    clickBarrier();
    ASSERT_TRUE(settle(dismissed));
    EXPECT_FALSE(testing_support::await(std::move(dismissed)));
    EXPECT_EQ(layerCount(), 0);
}

TEST_F(BulkDeleteTest, withoutAnOverlayHostNothingIsAskedAndNothingConfirmed)
{
    // Deleting the host also takes it out of its parent window, so TearDown does not delete it a
    // second time.
    delete host;
    host = nullptr;
    QCoro::Task<bool> answer = dtConfirmBulkDelete(page, 2, QStringLiteral("leads"), QStringLiteral("lead"));
    EXPECT_FALSE(testing_support::await(std::move(answer)));
}

TEST_F(BulkDeleteTest, selectionBarCountsAndReportsBothButtons)
{
    int deselects = 0, deletes = 0;
    auto* bar = place(new DtSelectionBar(
        1, [&] { ++deselects; }, [&] { ++deletes; }));
    EXPECT_EQ(bar->countLabel()->text(), QStringLiteral("1 selected"));
    bar->setCount(3);
    EXPECT_EQ(bar->countLabel()->text(), QStringLiteral("3 selected"));
    click(bar->deselectButton());
    click(bar->deleteButton());
    EXPECT_EQ(deselects, 1);
    EXPECT_EQ(deletes, 1);
    EXPECT_GE(bar->deleteButton()->height(), 32);
}
