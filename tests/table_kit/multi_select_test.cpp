/*
 * Tests the multi-select picker dialog and the filter rows that open it, first with loaders inside
 * the test and then against the service fixture's server. The scripted loader holds each request
 * open until the test answers it by index, so loading, paging, search and failure can be checked
 * at exact moments. The dialog's outcome travels through its overlay route: no value means it was
 * dismissed, an empty list means nothing was ticked. The rows turn their bound value into picker
 * items and write the new choice back after Done.
 */
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_csv_multi_select_row.h"
#include "common_widgets/desktop/filter_multi_select_row.h"
#include "common_widgets/desktop/multi_select_picker_dialog.h"
#include "core/one_shot.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "utils/json.h"
#include "utils/query_encoder.h"

#include "../service/service_fixture.h"
#include "table_kit_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// One string fills all three fields, so a test can compare whole lists by id alone.
PickItem item(const QString& id)
{
    return { id, id, id };
}

QList<PickItem> items(const QStringList& ids)
{
    QList<PickItem> out;
    for (const QString& id : ids)
        out << item(id);
    return out;
}

QStringList ids(const QList<PickItem>& list)
{
    QStringList out;
    for (const PickItem& p : list)
        out << p.id;
    return out;
}

// The numbers are not padded: numbered("p", 11, 9) gives p11 to p19.
QStringList numbered(const QString& prefix, int from, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(from + i);
    return out;
}

// A loader whose answers the test gives, one call at a time.
struct ScriptedLoader {
    struct Call {
        int page = 0;
        QString search;
        core::OneShot<std::optional<QList<PickItem>>> answer; // nullopt: the loader fails
    };
    // Holds every request in the order it was made, answered or not, so size() is the number of
    // loads so far. Shared ownership keeps a call alive both for the waiting coroutine and for a
    // test that reads its page and search later.
    QList<std::shared_ptr<Call>> calls;

    MultiSelectPickerDialog::FetchPage fetch()
    {
        // The captures of a coroutine lambda live in the lambda object and not in the coroutine's
        // frame. After the co_await the body therefore uses only its own locals, and the search
        // text is taken by value.
        return [this](int page, QString search) -> QCoro::Task<PickerPage<PickItem>> {
            auto call = std::make_shared<Call>();
            call->page = page;
            call->search = search;
            // Recorded before the wait, so the test can see the request while it is still open.
            calls << call;
            const std::optional<QList<PickItem>> answer = co_await call->answer.wait();
            // Only nullopt is a failure. An empty list goes on below and becomes a successful page
            // without rows.
            if (!answer)
                co_return PickerPage<PickItem>::failed(QStringLiteral("Failed to load partners"));
            PickerPage<PickItem> out;
            out.rows = *answer;
            co_return out;
        };
    }
    // The index counts requests from 0, not pages. The flush lets the dialog take in the rows
    // before the test looks at it.
    void answer(int i, const QStringList& list)
    {
        calls.at(i)->answer.complete(items(list));
        testing_support::flushEvents();
    }
};

class PickerTest : public KitWindowTest {
protected:
    MultiSelectPickerDialog* open(const QStringList& chosen = {})
    {
        MultiSelectPickerDialog::Options o;
        o.title = QStringLiteral("Select Owners");
        o.initialSelected = items(chosen);
        o.fetchPage = loader.fetch();
        route = MultiSelectPickerDialog::open(o);
        testing_support::flushEvents();
        result = route->result();
        return MultiSelectPickerDialog::of(route);
    }

    // The first flush lets the list lay out its newest rows, or the maximum would be that of the
    // shorter list. The second lets the scroll start a load.
    static void scrollToEnd(MultiSelectPickerDialog* d)
    {
        testing_support::flushEvents();
        d->listArea()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        testing_support::flushEvents();
    }

    // Moves the stored task out, so it can be called once for each open(). A missing QVariant
    // becomes nullopt, while a present one may still hold an empty list.
    std::optional<QList<PickItem>> finalResult()
    {
        EXPECT_TRUE(settle(result));
        const std::optional<QVariant> value = testing_support::await(std::move(result));
        if (!value)
            return std::nullopt;
        return value->value<QList<PickItem>>();
    }

    ScriptedLoader loader;
    DtOverlayRoute* route = nullptr;
    QCoro::Task<std::optional<QVariant>> result;
};

} // namespace

TEST_F(PickerTest, tenEntriesKeepPagingNineEndIt)
{
    auto* d = open();
    ASSERT_EQ(loader.calls.size(), 1);
    EXPECT_EQ(loader.calls[0]->page, 1);
    EXPECT_TRUE(d->isLoading());
    loader.answer(0, numbered(QStringLiteral("p"), 1, 10));
    EXPECT_TRUE(d->hasMore());
    // page() is the page to ask for next, so it stands at 2 once page 1 is in.
    EXPECT_EQ(d->page(), 2);
    EXPECT_EQ(d->items().size(), 10);
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_picker_dialog"));

    scrollToEnd(d);
    ASSERT_EQ(loader.calls.size(), 2);
    EXPECT_EQ(loader.calls[1]->page, 2);
    // Nine rows are one short of the ten that keep paging going. The list then holds 10 + 9 = 19.
    loader.answer(1, numbered(QStringLiteral("p"), 11, 9));
    EXPECT_FALSE(d->hasMore());
    EXPECT_EQ(d->items().size(), 19);
    scrollToEnd(d);
    // With no more pages to expect, reaching the end again makes no third request.
    EXPECT_EQ(loader.calls.size(), 2);
}

TEST_F(PickerTest, chosenItemsStayOnTopUnlessTheResultsHoldThem)
{
    auto* d = open({ QStringLiteral("A"), QStringLiteral("B") });
    // Until the first page comes, the list already shows the choice.
    EXPECT_EQ(ids(d->items()), (QStringList { "A", "B" }));
    // B is chosen and also in the results, so it keeps its place there. Only A is missing from
    // them and goes in front: A, then B and C.
    loader.answer(0, { QStringLiteral("B"), QStringLiteral("C") });
    EXPECT_EQ(ids(d->items()), (QStringList { "A", "B", "C" }));
    EXPECT_EQ(d->countLabel()->text(), QStringLiteral("2 selected"));
}

TEST_F(PickerTest, aSearchWithoutMatchesKeepsTheChoiceAndOtherwiseSaysNoOptions)
{
    auto* d = open({ QStringLiteral("A") });
    loader.answer(0, { QStringLiteral("A"), QStringLiteral("B") });
    QTest::keyClicks(d->searchField(), QStringLiteral("z"));
    ASSERT_EQ(loader.calls.size(), 2);
    EXPECT_EQ(loader.calls[1]->search, QStringLiteral("z"));
    EXPECT_EQ(loader.calls[1]->page, 1);
    // Nothing matches "z", but the ticked A is still listed, so the list is not empty and the
    // label stays hidden.
    loader.answer(1, {});
    EXPECT_EQ(ids(d->items()), QStringList { QStringLiteral("A") });
    EXPECT_FALSE(d->emptyLabel()->isVisible());

    // Unticked, the same search has nothing to show.
    click(d->row(0));
    // Clearing the field loads the unfiltered list again as call 2, and typing "z" once more makes
    // call 3.
    QTest::keyClick(d->searchField(), Qt::Key_Backspace);
    loader.answer(2, { QStringLiteral("A"), QStringLiteral("B") });
    QTest::keyClicks(d->searchField(), QStringLiteral("z"));
    loader.answer(3, {});
    EXPECT_TRUE(d->items().isEmpty());
    EXPECT_TRUE(d->emptyLabel()->isVisible());
    EXPECT_EQ(d->emptyLabel()->text(), QStringLiteral("No options"));
}

TEST_F(PickerTest, typingDuringALoadEndsOnTheResultsOfTheTextInTheField)
{
    auto* d = open();
    ASSERT_EQ(loader.calls.size(), 1);
    // Two keystrokes during one load lead to a single follow-up request for "ri"; "r" alone is
    // never asked for.
    QTest::keyClicks(d->searchField(), QStringLiteral("ri"));
    EXPECT_EQ(loader.calls.size(), 1); // one load at a time
    loader.answer(0, { QStringLiteral("everyone") });
    // That answer was for "" and is dropped; the field's text is asked for.
    ASSERT_EQ(loader.calls.size(), 2);
    EXPECT_EQ(loader.calls[1]->search, QStringLiteral("ri"));
    EXPECT_TRUE(d->items().isEmpty());
    loader.answer(1, { QStringLiteral("Priya"), QStringLiteral("Marisa") });
    EXPECT_EQ(ids(d->items()), (QStringList { "Priya", "Marisa" }));
    // search() names the text that the listed results belong to, which can lag behind the field
    // during a load.
    EXPECT_EQ(d->search(), QStringLiteral("ri"));
    EXPECT_FALSE(d->isLoading());
}

TEST_F(PickerTest, aRepeatedItemOnALaterPageIsListedOnce)
{
    auto* d = open();
    loader.answer(0, numbered(QStringLiteral("p"), 1, 10));
    scrollToEnd(d);
    QStringList second = numbered(QStringLiteral("p"), 8, 6); // p8..p13
    loader.answer(1, second);
    // Page two brings p8 to p13, of which p8, p9 and p10 are already listed: 10 + 6 - 3 = 13.
    EXPECT_EQ(d->items().size(), 13);
    EXPECT_EQ(ids(d->items()).count(QStringLiteral("p9")), 1);
    EXPECT_FALSE(d->hasMore()); // six results, counted before the repeats were dropped
}

TEST_F(PickerTest, aFailedPageKeepsTheListSaysWhyAndRefreshAsksForItAgain)
{
    auto* d = open();
    loader.answer(0, numbered(QStringLiteral("p"), 1, 10));
    scrollToEnd(d);
    // Completed directly, because answer() can only pass on a list and a failure needs nullopt.
    loader.calls[1]->answer.complete(std::nullopt);
    testing_support::flushEvents();
    EXPECT_FALSE(d->isLoading());
    EXPECT_EQ(d->items().size(), 10);
    // A failure does not move the page on, so Refresh asks for page 2 again and no rows are
    // skipped.
    EXPECT_EQ(d->page(), 2);
    EXPECT_TRUE(d->hasMore());
    auto* band = d->findChild<QWidget*>(QStringLiteral("workspaceErrorBand"));
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(testing_support::spinUntil([band] { return band->isVisible(); }));
    EXPECT_EQ(band->findChild<QLabel*>(QStringLiteral("workspaceErrorText"))->text(),
        QStringLiteral("Failed to load partners"));
    // Scrolling does not ask again behind the reason; Refresh does.
    scrollToEnd(d);
    EXPECT_EQ(loader.calls.size(), 2);
    click(band->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_EQ(loader.calls.size(), 3);
    EXPECT_EQ(loader.calls[2]->page, 2);
    // The 4 new rows join the 10 that were kept, and the success clears both the reason and the
    // band.
    loader.answer(2, numbered(QStringLiteral("p"), 11, 4));
    EXPECT_EQ(d->items().size(), 14);
    EXPECT_TRUE(d->failure().isEmpty());
    EXPECT_FALSE(band->isVisible());
}

TEST_F(PickerTest, doneReturnsTheChoiceInTheOrderOfChoosing)
{
    auto* d = open({ QStringLiteral("B") });
    loader.answer(0, { QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D") });
    ASSERT_EQ(ids(d->items()), (QStringList { "B", "A", "C", "D" }));
    // Ticking does not reorder the rows, so the indexes stay valid: row 3 is D, row 1 is A, row 0
    // is B. The choice goes from B to B, D, then B, D, A, and ends as D, A.
    click(d->row(3));
    click(d->row(1));
    click(d->row(0)); // unticks B
    EXPECT_EQ(d->countLabel()->text(), QStringLiteral("2 selected"));
    click(d->doneButton());
    const auto chosen = finalResult();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(ids(*chosen), (QStringList { "D", "A" }));
}

TEST_F(PickerTest, doneWithNothingTickedReturnsAnEmptyChoice)
{
    auto* d = open({ QStringLiteral("A") });
    // The empty page leaves the chosen A as the only row, so row 0 is A.
    loader.answer(0, {});
    click(d->row(0));
    click(d->doneButton());
    const auto chosen = finalResult();
    // The value is present though the list is empty. This is how a caller tells "choose nothing"
    // from a dismissed dialog.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(chosen->isEmpty());
}

TEST_F(PickerTest, cancelCloseAndATapOutsideReturnNothing)
{
    for (int way = 0; way < 3; ++way) {
        auto* d = open({ QStringLiteral("A") });
        // The loader is shared by all three passes and its calls add up, so the one for this
        // dialog is the last.
        loader.answer(int(loader.calls.size()) - 1, { QStringLiteral("B") });
        // Row 0 is the chosen A and row 1 is B. Ticking B gives the dialog a change that it has to
        // throw away.
        click(d->row(1));
        if (way == 0)
            click(d->cancelButton());
        else if (way == 1)
            click(d->closeButton());
        else
            clickBarrier();
        // Also waits for the dialog to finish, so the next pass starts without a leftover layer.
        EXPECT_FALSE(finalResult().has_value()) << way;
    }
}

TEST_F(PickerTest, anAnswerAfterClosingChangesNothing)
{
    open();
    click(MultiSelectPickerDialog::of(route)->closeButton());
    EXPECT_FALSE(finalResult().has_value());
    testing_support::flushEvents();
    // The loader's coroutine is still waiting on this call, so the answer resumes it after the
    // dialog has given its result.
    loader.answer(0, { QStringLiteral("late") });
    EXPECT_EQ(layerCount(), 0);
}

namespace {

struct Owner {
    int id = 0;
    QString name;
};

// The rows open the dialog themselves, so it is looked up under the host and the fixture's route
// stays null.
class MultiRowTest : public PickerTest {
protected:
    MultiSelectPickerDialog* openedDialog() { return host->findChild<MultiSelectPickerDialog*>(); }
};

} // namespace

TEST_F(MultiRowTest, rowShowsTheChoiceAndDoneReplacesIt)
{
    core::RxList<Owner> chosen;
    // Owner 2 has no name. The box leaves it out of its text, yet it stays part of the choice and
    // is listed in the dialog.
    chosen.assign({ { 1, QStringLiteral("Priya") }, { 2, QString() }, { 3, QStringLiteral("Luis") } });
    // This loader returns plain owners; the row turns them into picker items with the two
    // functions given below.
    auto fetch = [](int page, QString) -> QCoro::Task<QList<Owner>> {
        if (page != 1)
            co_return QList<Owner> {};
        co_return QList<Owner> { { 4, QStringLiteral("Marta") }, { 5, QStringLiteral("Hannah") } };
    };
    auto* row = place(new FilterMultiSelectRow<Owner>(
        QStringLiteral("Owners"), &chosen, [](const Owner& o) { return o.name; }, fetch,
        [](const Owner& o) { return QString::number(o.id); }));
    EXPECT_EQ(row->box()->text(), QStringLiteral("Priya, Luis"));

    click(row->box());
    MultiSelectPickerDialog* d = openedDialog();
    ASSERT_NE(d, nullptr);
    testing_support::spinUntil([d] { return !d->isLoading(); });
    // None of the chosen owners 1 to 3 is among the loaded rows, so all three stand above 4 and 5.
    EXPECT_EQ(ids(d->items()), (QStringList { "1", "2", "3", "4", "5" }));
    // Unticks owner 1 and then ticks owner 5, which leaves 2, 3 and 5. Owner 2 has no name, so the
    // box reads "Luis, Hannah".
    click(d->row(0));
    click(d->row(4));
    click(d->doneButton());
    // The row writes the choice only after the dialog's result has reached it through the event
    // loop, so the test waits for the value itself.
    testing_support::spinUntil([&chosen] { return chosen.peek().size() == 3 && chosen.peek().last().id == 5; });
    ASSERT_EQ(chosen.peek().size(), 3);
    EXPECT_EQ(row->box()->text(), QStringLiteral("Luis, Hannah"));

    click(row->box());
    d = openedDialog();
    // No wait for the load is needed here, because chosen items are listed from the start.
    click(d->row(0));
    click(d->cancelButton());
    testing_support::spinUntil([this] { return host->layers().isEmpty(); });
    testing_support::flushEvents();
    EXPECT_EQ(chosen.peek().size(), 3);
}

TEST_F(MultiRowTest, csvRowReadsTrimmedEntriesAndStoresThemJoinedWithoutSpaces)
{
    // Splitting at the commas gives " a ", " " and "b ". Trimmed, the middle one is empty and is
    // dropped, which leaves a and b.
    core::Rx<QString> value { QStringLiteral(" a , ,b ") };
    auto* row = place(new FilterCsvMultiSelectRow(
        QStringLiteral("Tags"), { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, &value));
    EXPECT_EQ(row->box()->text(), QStringLiteral("a, b"));
    click(row->box());
    MultiSelectPickerDialog* d = openedDialog();
    ASSERT_NE(d, nullptr);
    testing_support::spinUntil([d] { return !d->isLoading(); });
    EXPECT_EQ(ids(d->selected()), (QStringList { "a", "b" }));
    EXPECT_EQ(ids(d->items()), (QStringList { "a", "b", "c" }));
    click(d->row(0));
    click(d->doneButton());
    testing_support::spinUntil([&value] { return value.peek() == QStringLiteral("b"); });
    EXPECT_EQ(value.peek(), QStringLiteral("b"));
}

TEST_F(MultiRowTest, csvRowSearchesItsOptionsAndAsksPageTwoInVain)
{
    // The label function changes only what is shown. Ids and the stored text keep their own
    // spelling.
    QStringList options = numbered(QStringLiteral("Opt "), 1, 12);
    core::Rx<QString> value { QStringLiteral("Legacy") };
    auto* row = place(new FilterCsvMultiSelectRow(
        QStringLiteral("Tags"), options, &value, [](const QString& o) { return o.toUpper(); }));
    EXPECT_EQ(row->box()->text(), QStringLiteral("LEGACY"));
    click(row->box());
    MultiSelectPickerDialog* d = openedDialog();
    testing_support::spinUntil([d] { return !d->isLoading(); });
    // The stored text that is no option stays on top and stays chosen.
    EXPECT_EQ(d->items().first().id, QStringLiteral("Legacy"));
    EXPECT_TRUE(d->isSelected(d->items().first()));
    // The 12 options and the stored "Legacy" make 13. Page one brings all the options at once, and
    // as 12 is not below ten, the dialog still expects a second page.
    EXPECT_EQ(d->items().size(), 13);
    EXPECT_TRUE(d->hasMore());
    scrollToEnd(d);
    testing_support::spinUntil([d] { return !d->isLoading(); });
    EXPECT_FALSE(d->hasMore());
    // An empty page two counts as loaded and moves the page from 2 to 3, unlike a failed one.
    EXPECT_EQ(d->page(), 3);

    QTest::keyClicks(d->searchField(), QStringLiteral("opt 1"));
    // isLoading() may still be false from the previous load, so the wait also asks for the new
    // search text.
    testing_support::spinUntil([d] { return !d->isLoading() && d->search() == QStringLiteral("opt 1"); });
    // Matching ignores case and finds "opt 1" in four options. "Legacy" does not match but is
    // listed because it is chosen.
    EXPECT_EQ(ids(d->items()), (QStringList { "Legacy", "Opt 1", "Opt 10", "Opt 11", "Opt 12" }));
}

TEST(CsvRow, anOptionWithACommaReadsBackAsTwo)
{
    // The text has no escape for a comma, so an option named "Sales, Marketing" cannot be told
    // from two separate options.
    EXPECT_EQ(FilterCsvMultiSelectRow::currentList(QStringLiteral("Sales, Marketing,Ops")),
        (QStringList { "Sales", "Marketing", "Ops" }));
}

// The picker paging through the local stand-in's partner list.
class PartnerPickerTest : public ServiceTest {
protected:
    void SetUp() override
    {
        // The service fixture is set up before the window, and TearDown() goes the other way
        // round, so no dialog outlives the service it loads from.
        ServiceTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        // The window is the parent and deletes the host, so the raw pointer must not be used after
        // window.reset().
        host = new OverlayHost(window.get());
        window->show();
        testing_support::flushEvents();
    }
    void TearDown() override
    {
        window.reset();
        testing_support::flushEvents();
        ServiceTest::TearDown();
    }

    // What the screens' loaders do: 20 a page, the search percent-encoded,
    // a failure given with its reason.
    static QCoro::Task<PickerPage<PickItem>> fetchPartners(int page, QString search)
    {
        // The first parameter is joined with "&", so the path has to bring its own "?" already.
        QString url = ApiPath::getPartners() + QStringLiteral("&all=false&page_size=20&page=") + QString::number(page);
        if (!search.isEmpty())
            url += QStringLiteral("&search=") + query::encodeComponent(search);
        const Result<QList<json::Object>> rows
            = co_await endpoint::rows(url, QStringLiteral("Failed to load partners"));
        if (!rows.ok())
            co_return PickerPage<PickItem>::failed(rows.error);
        PickerPage<PickItem> out;
        for (const json::Object& row : *rows.value) {
            const json::Reader p(row);
            // The ids are numbers in the JSON and become text here, since a picker item is
            // identified by a string.
            out.rows.append({ QString::number(p.integer("id")), p.string("name"), QString::number(p.integer("id")) });
        }
        co_return out;
    }

    MultiSelectPickerDialog* open()
    {
        MultiSelectPickerDialog::Options o;
        o.title = QStringLiteral("Select Partners");
        // A static function captures nothing, so it stays valid however long the dialog keeps it.
        o.fetchPage = &fetchPartners;
        DtOverlayRoute* route = MultiSelectPickerDialog::open(o);
        return MultiSelectPickerDialog::of(route);
    }

    // True after a failed load as well, so the tests check the rows after it.
    static bool idle(MultiSelectPickerDialog* d)
    {
        return testing_support::spinUntil([d] { return !d->isLoading(); });
    }

    std::unique_ptr<QWidget> window;
    OverlayHost* host = nullptr;
};

TEST_F(PartnerPickerTest, pagesThroughTheBusinessPartnersAndSearches)
{
    signIn();
    MultiSelectPickerDialog* d = open();
    ASSERT_TRUE(idle(d));
    EXPECT_EQ(d->items().size(), 20);
    EXPECT_TRUE(d->hasMore());
    EXPECT_EQ(d->items().first().id, QStringLiteral("7"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_picker_partners"));

    d->listArea()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_TRUE(idle(d));
    // The business has more than two pages of partners.
    EXPECT_EQ(d->items().size(), 40);
    EXPECT_TRUE(d->hasMore());
    EXPECT_EQ(server().callCount("/partners/"), 2);

    QTest::keyClicks(d->searchField(), QStringLiteral("Fern"));
    // Each keystroke may start a load of its own, and an earlier one such as "F" may finish first.
    // The wait therefore names the whole text and the expected count.
    ASSERT_TRUE(testing_support::spinUntil(
        [d] { return !d->isLoading() && d->search() == QStringLiteral("Fern") && d->items().size() == 1; }));
    EXPECT_EQ(d->items().first().label, QString::fromUtf8("Luis Fernández"));
}

// A refused first page says why in the list's place, never "No options";
// Refresh loads it.
TEST_F(PartnerPickerTest, aRefusedFirstPageSaysWhyAndRefreshLoadsIt)
{
    signIn();
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Armed before the dialog opens, so that the dialog's first request is the one refused.
    server().failNext("/partners/", 500);
    MultiSelectPickerDialog* d = open();
    // With no rows to keep, the failure fills this page. The band at the list is for a failure
    // after rows have loaded.
    auto* page = d->findChild<QWidget*>(QStringLiteral("workspaceErrorPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testing_support::spinUntil([page] { return page->isVisible(); }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_picker_failed"));
    EXPECT_FALSE(d->emptyLabel()->isVisible());
    EXPECT_FALSE(d->failure().isEmpty());
    EXPECT_TRUE(d->items().isEmpty());
    click(page->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(testing_support::spinUntil([d] { return !d->isLoading() && d->items().size() == 20; }));
    EXPECT_FALSE(page->isVisible());
    // One refused request and one from Refresh: the dialog does not try again by itself.
    EXPECT_EQ(server().callCount("/partners/"), 2);
}

TEST_F(PartnerPickerTest, anotherBusinessSeesOnlyItsOwnPartners)
{
    signIn(900, 5);
    MultiSelectPickerDialog* d = open();
    ASSERT_TRUE(idle(d));
    EXPECT_EQ(d->items().size(), 20);
    EXPECT_TRUE(d->hasMore());
    // The default sign-in sees an id of 7 first, so a lower bound of 40 shows that none of those
    // early partners leak in.
    for (const PickItem& p : d->items())
        EXPECT_GE(p.id.toInt(), 40);
}
