// The list kit against the stand-in: a record list's paging modes, latest
// wins, failures kept apart from emptiness, the row cap, the bulk routine
// and the typed endpoints' verdicts.

#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include "service_fixture.h"

#include <QCoroTask>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// The smallest row these tests need: an id to tell rows apart by and one text read from the
// answer.
struct CompanyRow {
    qint64 id = 0;
    QString name;
    bool operator==(const CompanyRow&) const = default;
};

// Works in two stages. A body that is not a JSON object ends here with the parser's words in
// `error`; otherwise paged::read takes the page apart and calls the row reader for its rows.
std::optional<PagedResponse<CompanyRow>> readCompanies(const QByteArray& body, QString* error)
{
    const auto object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    return paged::read<CompanyRow>(
        *object,
        [](const json::Object& row, QString*) -> std::optional<CompanyRow> {
            const json::Reader r(row);
            const qint64 id = r.integer("id");
            // An id of 0 or less gives no row and sets no error text. Selection and the address of
            // a delete both go by the id, so a row without a proper one could not be used.
            if (id <= 0)
                return std::nullopt;
            return CompanyRow { id, r.string("company_name") };
        },
        paged::Rules {}, error);
}

// `extraRows` changes the address alone, not the size the list believes it asked for: with a size
// of 3 and 4 extra rows the address asks for 7.
RecordList<CompanyRow>::Config companiesConfig(Paging paging, int extraRows = 0)
{
    RecordList<CompanyRow>::Config c;
    c.paging = paging;
    // Captures by value, since the function is kept in the config and called long after this one
    // has returned.
    c.url = [extraRows](int page, int size, const QString& search) {
        return query::ListUrl(env::baseUrl() + QStringLiteral("/companies/"))
            .page(page)
            .pageSize(size + extraRows)
            .search(search)
            .toString();
    };
    c.read = readCompanies;
    c.failureText = QStringLiteral("Failed to load companies");
    return c;
}

class RecordListTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        signIn();
        // Puts back the rows an earlier test deleted, so the counts and ids do not hang on the
        // order of the tests.
        server().resetData();
        // The presenter is global and holds `this`, so TearDown has to take it away before the
        // fixture is destroyed.
        setToastPresenter([this](const QString& m, ToastType t) { toasts.append({ m, t }); });
    }
    void TearDown() override
    {
        setToastPresenter({});
        ServiceTest::TearDown();
    }
    QList<QPair<QString, ToastType>> toasts;
};

} // namespace

TEST_F(RecordListTest, onePageHoldsTheAskedPageWithItsTotal)
{
    RecordList<CompanyRow> list(companiesConfig(Paging::OnePage));
    list.state.pageSize = 5;
    await(list.load(1));
    ASSERT_TRUE(list.state.error.peek().isEmpty()) << list.state.error.peek().toStdString();
    const QList<qint64> first = list.state.rowIds();
    ASSERT_EQ(first.size(), 5);
    // The steps below need more than two pages of five to exist.
    EXPECT_GT(list.state.total.peek(), 10);
    EXPECT_TRUE(list.state.hasMore.peek());

    // Selects a row of the first page, so that the empty selection checked after the page change
    // proves something.
    list.state.toggle(first.at(0));
    await(list.loadPage(2, 5));
    EXPECT_EQ(list.state.page.peek(), 2);
    EXPECT_EQ(list.state.rowIds().size(), 5);
    EXPECT_FALSE(list.state.rowIds().contains(first.at(0)));
    EXPECT_TRUE(list.state.selectedIds.peek().isEmpty()) << "another page clears the selection";

    // From page 2 of 5 rows (rows 6..10) to 3 rows a page: row 6 is on page 2.
    await(list.setPageSize(3));
    // The first row shown had index 5 counted from 0, and 5 / 3 is 1, which is the second page. It
    // holds rows 4 to 6, so the row stays in view.
    EXPECT_EQ(list.state.page.peek(), 2);
    EXPECT_EQ(list.state.rowIds().size(), 3);
}

TEST_F(RecordListTest, appendAddsTheNextPageAndKeepsTheSelection)
{
    RecordList<CompanyRow> list(companiesConfig(Paging::Append));
    list.state.pageSize = 4;
    await(list.load());
    ASSERT_EQ(list.state.rowCount(), 4);
    list.state.toggle(list.state.rowIds().at(1));
    await(list.loadMore());
    EXPECT_EQ(list.state.rowCount(), 8);
    EXPECT_EQ(list.state.page.peek(), 2);
    EXPECT_EQ(list.state.selectedIds.peek().size(), 1);
    const QList<qint64> ids = list.state.rowIds();
    // A set drops repeats, so 8 distinct ids mean that the second page did not bring back rows of
    // the first.
    EXPECT_EQ(QSet<qint64>(ids.cbegin(), ids.cend()).size(), 8) << "no row twice";

    // A table showing rows 9 to 12 has pages loaded until they are held.
    await(list.loadUntil(10));
    // 8 rows are held and the third page of 4 brings them to 12, so one more load is enough and
    // the page becomes 3.
    EXPECT_EQ(list.state.rowCount(), 12);
    EXPECT_EQ(list.state.page.peek(), 3);
}

TEST_F(RecordListTest, aFullPageWithoutANextAddressPromisesAnotherOnlyWhereTheListSaysSo)
{
    for (const bool moreOnFullPage : { false, true }) {
        // Made anew in each round, because the config is moved into the list below.
        RecordList<CompanyRow>::Config c = companiesConfig(Paging::Append);
        // The answers name no next address.
        c.read = [](const QByteArray& body, QString* error) {
            // Wraps the usual reader, so the rows stay as they are and only the next address is
            // lost.
            std::optional<PagedResponse<CompanyRow>> page = readCompanies(body, error);
            if (page)
                page->next.clear();
            return page;
        };
        c.moreOnFullPage = moreOnFullPage;
        RecordList<CompanyRow> list(std::move(c));
        list.state.pageSize = 4;
        await(list.load());
        ASSERT_EQ(list.state.rowCount(), 4);
        EXPECT_EQ(list.state.hasMore.peek(), moreOnFullPage) << "a full page, more on a full page: " << moreOnFullPage;
        // A page short of what it asked for is the last.
        await(list.search(QStringLiteral("no company is called this")));
        // 0 rows against the 4 asked for is a short page, so the flag is false with either
        // setting.
        EXPECT_FALSE(list.state.hasMore.peek());
    }
}

TEST_F(RecordListTest, aLaterLoadWinsOverTheOneOnItsWay)
{
    RecordList<CompanyRow> list(companiesConfig(Paging::OnePage));
    list.state.pageSize = 3;
    // Holds up one answer only. The first load takes the delay and the search after it does not,
    // so the order of the next two lines matters.
    server().delayNext("/companies/", 600);
    // A QCoro task starts running when it is called, so both requests are on their way before
    // either is awaited.
    auto slow = list.load(1);
    auto fast = list.search(QStringLiteral("zzz-no-such-company"));
    await(std::move(fast));
    // The late answer has to be in before the checks, or they would pass without it having had the
    // chance to overwrite the search.
    await(std::move(slow));
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(list.state.rowCount(), 0) << "the superseded first page was dropped";
    EXPECT_EQ(list.state.total.peek(), 0);
    EXPECT_FALSE(list.state.isLoading.peek());
    EXPECT_TRUE(list.state.showsEmpty());
}

TEST_F(RecordListTest, aFailedLoadKeepsTheRowsAndTellsWhy)
{
    RecordList<CompanyRow> list(companiesConfig(Paging::OnePage));
    list.state.pageSize = 3;
    // A good load first, so there are rows that a failure could wrongly clear.
    await(list.load(1));
    const QList<qint64> shown = list.state.rowIds();
    ASSERT_EQ(shown.size(), 3);

    // A copy of the address function, put back after each case. Only the last case replaces it,
    // but restoring it is harmless in the others.
    const auto standIn = list.config().url;
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        { "HTTP 500", [] { server().failNext("/companies/", 500); } },
        { "unreadable body", [] { server().malformNext("/companies/"); } },
        { "no server",
            [&list] {
                // Replaces the list's own address function and leaves the base address alone, so
                // the failure stays within this list.
                list.config().url
                    = [](int, int, const QString&) { return QStringLiteral("http://127.0.0.1:1/companies/?page=1"); };
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        await(list.refresh());
        EXPECT_EQ(list.state.rowIds(), shown);
        EXPECT_FALSE(list.state.error.peek().isEmpty());
        EXPECT_FALSE(list.state.showsEmpty());
        list.config().url = standIn;
        await(list.refresh());
        EXPECT_TRUE(list.state.error.peek().isEmpty()) << "a load that answers clears the failure";
    }
}

TEST_F(RecordListTest, aPageTakesAtMostTheRowsItAskedFor)
{
    RecordList<CompanyRow> list(companiesConfig(Paging::OnePage, 4)); // the address asks 4 more
    list.state.pageSize = 3;
    await(list.load(1));
    // The address asked for 3 + 4 = 7 rows, and the list keeps to its own page size however many
    // the answer holds.
    EXPECT_EQ(list.state.rowCount(), 3);
}

TEST_F(RecordListTest, aListDestroyedWhileItsPageIsOnItsWayIsLeftAlone)
{
    auto list = std::make_unique<RecordList<CompanyRow>>(companiesConfig(Paging::OnePage));
    server().delayNext("/companies/", 300);
    auto task = list->load(1);
    // The answer is held back for 300 ms, so the list goes while its load is suspended. The task
    // outlives it and has to finish without touching the list's state.
    list.reset();
    await(std::move(task));
    EXPECT_TRUE(testing_support::waitForAnswers());
}

TEST_F(RecordListTest, aBulkDeleteRemovesOnlyWhatTheServerRemovedAndSaysSo)
{
    RecordList<CompanyRow> list(companiesConfig(Paging::OnePage));
    list.state.pageSize = 5;
    await(list.load(1));
    const QList<qint64> ids = list.state.rowIds();
    ASSERT_GE(ids.size(), 3);
    const qint64 total = list.state.total.peek();
    list.state.setSelection({ ids.at(0), ids.at(1), ids.at(2) });
    // The middle one of three fails, which shows that the run goes on after a failure and that
    // rows on both sides of it are removed.
    server().failNext("/companies/" + std::to_string(ids.at(1)) + "/", 500);

    // Has to live until the run has been awaited, since its guard is what the run gets to tell
    // whether the owner is still there.
    core::Lifetime owner;
    const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Company deleted successfully"),
        QStringLiteral("Companies deleted successfully"), QStringLiteral("Failed to delete companies") };
    const BulkOutcome outcome = await(bulk::deleteRows(
        list.state, list.state.selectedIds.peek(),
        [](qint64 id) {
            return endpoint::remove(
                env::baseUrl() + QStringLiteral("/companies/%1/").arg(id), QStringLiteral("Failed to delete company"));
        },
        owner.guard()));
    EXPECT_EQ(outcome.done, (QList<qint64> { ids.at(0), ids.at(2) }));
    EXPECT_EQ(outcome.failed, (QList<qint64> { ids.at(1) }));
    bulk::tell(outcome, texts);
    // Of the five rows the first and third are gone without a reload, and the total falls by the
    // same 2. The row that failed stays in the list and stays selected.
    EXPECT_EQ(list.state.rowIds(), (QList<qint64> { ids.at(1), ids.at(3), ids.at(4) }));
    EXPECT_EQ(list.state.total.peek(), total - 2);
    EXPECT_EQ(list.state.selectedIds.peek(), (QList<qint64> { ids.at(1) }));
    // One toast after both calls: deleteRows shows none of its own, and tell() sums up the batch
    // in one.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().first, QStringLiteral("2 deleted, 1 failed"));
    EXPECT_EQ(toasts.first().second, ToastType::failed);
}

TEST(BulkOutcomeTest, aCallsOwnFallbackIsNotToldAsTheServersReason)
{
    // Each delete says "Failed to delete company" where the server gave no
    // reason; the batch's failure text is another.
    const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Company deleted successfully"),
        QStringLiteral("Companies deleted successfully"), QStringLiteral("Failed to delete companies") };
    // Runs the whole path from answer to text: `judge` turns the body and status into a reply,
    // `run` collects the replies and `outcomeText` words them. The default of 409 is a refusal, as
    // 204 is the only success code given.
    const auto outcomeOf = [&](QByteArray body, QList<qint64> ids, int status = 409) {
        // A coroutine lambda reads its captures from the lambda object, so `call` is a named local
        // that lives until the await below is done.
        const bulk::Call call = [body, status](qint64) -> QCoro::Task<EndpointReply> {
            ApiResponse answer;
            answer.statusCode = status;
            answer.body = body;
            co_return endpoint::judge(answer, { 204 }, QStringLiteral("Failed to delete company"));
        };
        core::Lifetime lifetime;
        return bulk::outcomeText(await(bulk::run(ids, call, lifetime.guard())), texts);
    };
    EXPECT_EQ(outcomeOf("<html>Bad gateway</html>", { 1, 2, 3 }), QStringLiteral("0 deleted, 3 failed"));
    // A single record still says its call's own text.
    EXPECT_EQ(outcomeOf("<html>Bad gateway</html>", { 1 }), QStringLiteral("Failed to delete company"));
    // The server's reason is told.
    EXPECT_EQ(outcomeOf(R"({"detail":"Company is locked."})", { 1, 2 }),
        QStringLiteral("0 deleted, 2 failed: Company is locked."));
    // A server error is told in the program's words, whatever its body.
    const QString serverError = failure_text::sentence(failure_text::State::ServerError);
    // Unlike the fallback text above, the sentence for a server error is added to the counts of a
    // batch.
    EXPECT_EQ(
        outcomeOf("<html>Bad gateway</html>", { 1, 2, 3 }, 502), QStringLiteral("0 deleted, 3 failed: ") + serverError);
    EXPECT_EQ(outcomeOf("<html>Bad gateway</html>", { 1 }, 502), serverError);
    EXPECT_EQ(outcomeOf(R"({"detail":"Company is locked."})", { 1 }, 502), serverError);
}

TEST(BulkOutcomeTest, theOutcomeTextFollowsWhatWasDone)
{
    const BulkTexts texts { QStringLiteral("removed"), QStringLiteral("Lead removed"), QStringLiteral("Leads removed"),
        QStringLiteral("Could not remove the leads") };
    struct Case {
        QList<qint64> done, failed;
        QString firstError, expected;
    };
    // With no failures the number done picks the singular or plural text. With some done and some
    // failed the counts stand alone, even where a reason is known. With none done, a reason is
    // left out if it looks like JSON, spans lines or repeats the batch's failure text.
    const Case cases[] = {
        { { 1 }, {}, {}, QStringLiteral("Lead removed") },
        { { 1, 2 }, {}, {}, QStringLiteral("Leads removed") },
        { { 1, 2 }, { 3 }, QStringLiteral("Not allowed"), QStringLiteral("2 removed, 1 failed") },
        // Nothing done: the counts, with the server's reason only where it is readable.
        { {}, { 3, 4 }, QStringLiteral("Not allowed"), QStringLiteral("0 removed, 2 failed: Not allowed") },
        { {}, { 3, 4 }, {}, QStringLiteral("0 removed, 2 failed") },
        { {}, { 3, 4, 5 }, QStringLiteral("{}"), QStringLiteral("0 removed, 3 failed") },
        { {}, { 3, 4 }, QStringLiteral("{\"detail\": [\"x\"]}"), QStringLiteral("0 removed, 2 failed") },
        { {}, { 3, 4 }, QStringLiteral("line one\nline two"), QStringLiteral("0 removed, 2 failed") },
        { {}, { 3, 4 }, QStringLiteral("Could not remove the leads"), QStringLiteral("0 removed, 2 failed") },
        // One record alone: its readable reason, else the failure text.
        { {}, { 3 }, QStringLiteral("Not allowed"), QStringLiteral("Not allowed") },
        { {}, { 3 }, QStringLiteral("{}"), QStringLiteral("Could not remove the leads") },
        { { 1 }, { 3 }, QStringLiteral("Not allowed"), QStringLiteral("1 removed, 1 failed") },
    };
    for (const Case& c : cases) {
        // The outcome is filled by hand, so the wording is tested without any call or server.
        BulkOutcome o;
        o.done = c.done;
        o.failed = c.failed;
        o.firstError = c.firstError;
        EXPECT_EQ(bulk::outcomeText(o, texts), c.expected);
    }
}

TEST_F(RecordListTest, eachVerbJudgesItsOwnSuccessCodes)
{
    const QString companies = env::baseUrl() + QStringLiteral("/companies/");
    EXPECT_TRUE(await(endpoint::list(companies + QStringLiteral("?page=1&page_size=1"), QStringLiteral("x"))).ok());
    const EndpointReply missing
        = await(endpoint::get(companies + QStringLiteral("999999/"), QStringLiteral("No such company")));
    EXPECT_FALSE(missing.ok());
    // refused() means the server answered and said no, so it goes with a real status, here 404.
    EXPECT_TRUE(missing.refused());
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.error.isEmpty());

    server().failNext("/companies/", 500);
    const EndpointReply failed = await(endpoint::list(companies, QStringLiteral("Failed to load companies")));
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.error.isEmpty());

    const EndpointReply unreachable
        = await(endpoint::list(QStringLiteral("http://127.0.0.1:1/companies/"), QStringLiteral("x")));
    // Not ok and not refused: code that must know whether the server answered cannot go by ok()
    // alone.
    EXPECT_FALSE(unreachable.ok());
    EXPECT_FALSE(unreachable.refused()) << "a transport failure is not the server's refusal";
}
