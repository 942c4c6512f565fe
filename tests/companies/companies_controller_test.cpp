// The all-companies controller against the stand-in: the exact list and
// filter addresses, the chips, paging that keeps a filter, the debounced
// search, the sequential delete and the one held company record.

#include "controller/companies_controller.h"
#include "utils/link_launcher.h"

#include "../contacts/contacts_fixture.h"

#include <QTimer>

using namespace testing_support;

namespace {

class CompaniesControllerTest : public ContactsTest {
protected:
    static QList<qint64> idsOf(const QList<CompanyData>& rows)
    {
        QList<qint64> ids;
        for (const CompanyData& c : rows)
            ids.append(c.id);
        return ids;
    }
    static QStringList chipTexts(const CompaniesController& c)
    {
        QStringList out;
        for (const AppliedFilter& f : c.appliedFilters.peek())
            out << f.key + u'=' + f.label;
        return out;
    }
    // The record's own id differs from the user's: user 2 comes in record 102. A query built from
    // the wrong one would read created_by=102 and fail the tests that expect 2.
    static json::Object userRecord(qint64 id, const char* name)
    {
        json::Object user;
        user["id"] = id;
        user["name"] = name;
        json::Object record;
        record["id"] = id + 100;
        record["user"] = std::move(user);
        return record;
    }
};

} // namespace

TEST_F(CompaniesControllerTest, listStatesGiveTheExactAddress)
{
    struct Case {
        int page;
        int size;
        const char* search;
        const char* query;
    };
    // The address is compared whole, so the order of parameters and the ampersand right after the
    // question mark are part of what is expected. With no search text the search parameter is left
    // out, not sent empty. Reserved characters are encoded: "a&b=c" becomes a%26b%3Dc, which keeps
    // it from splitting into two parameters.
    const Case cases[] = {
        { 1, 20, "", "/companies/?&page=1&page_size=20&ordering=-createdAt&all=false" },
        { 3, 50, "", "/companies/?&page=3&page_size=50&ordering=-createdAt&all=false" },
        { 2, 20, "Blue gate", "/companies/?&page=2&page_size=20&search=Blue%20gate&ordering=-createdAt&all=false" },
        { 1, 20, "a&b=c", "/companies/?&page=1&page_size=20&search=a%26b%3Dc&ordering=-createdAt&all=false" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompaniesController::companyListUrl(c.page, c.size, QString::fromUtf8(c.search)), url(c.query))
            << c.query;

    // What the controller sends for its state, read back from the stand-in.
    CompaniesController controller;
    // The same text as the table's last row, this time set as controller state, which ties the
    // static address builder to what a fetch really sends.
    controller.all.state.searchText = QStringLiteral("a&b=c");
    await(controller.fetchCompanies());
    EXPECT_EQ(lastRawQuery("/companies/"),
        QStringLiteral("&page=1&page_size=20&search=a%26b%3Dc&ordering=-createdAt&all=false"));
}

TEST_F(CompaniesControllerTest, filterStatesGiveTheExactQueryAndChips)
{
    struct Case {
        const char* what;
        std::function<void(CompaniesController&)> choose;
        const char* query;
        QStringList chips;
        // Whether it counts as a chosen filter; none: when it sends a query.
        std::optional<bool> counts = std::nullopt;
    };
    // Each row sets up a fresh controller, then names the query, the chips in their order, and
    // where needed whether the form counts as having a filter.
    const Case cases[] = {
        { "nothing", [](CompaniesController&) {}, "", {} },
        { "industries encoded one by one",
            [](CompaniesController& c) {
                // Each value is encoded by itself and the results are joined with a bare comma.
                // Encoding the joined text would turn the separator into %2C as well.
                c.selectedIndustries.assign({ QStringLiteral("Food & Beverage"), QStringLiteral("Retail") });
            },
            "industry=Food%20%26%20Beverage,Retail", { "industry=Food & Beverage", "industry=Retail" } },
        { "employees",
            [](CompaniesController& c) {
                // The fractions are cut off, not rounded: 5000.9 gives 5000 in both query and
                // chip, where rounding would give 5001.
                c.updateRange({ 100.4, 5000.9 });
            },
            "employees=100-5000", { "employees=100 - 5000" } },
        { "the first date is the earliest",
            [](CompaniesController& c) {
                c.createdOnStartController.setText(QStringLiteral("2024-01-01"));
                c.createdOnEndController.setText(QStringLiteral("2024-02-01"));
            },
            "created_on_after=2024-01-01&created_on_before=2024-02-01",
            { "created_on_after=2024-01-01", "created_on_before=2024-02-01" } },
        { "every creator and editor",
            [](CompaniesController& c) {
                // The ids of one field share a single parameter, while each person gets a chip.
                // Marta is chosen in both fields and so appears twice, under different keys.
                c.selectedCreatedBy.assign({ userRecord(2, "Daniel"), userRecord(3, "Marta") });
                c.selectedUpdatedBy.assign({ userRecord(3, "Marta") });
            },
            "created_by=2,3&updated_by=3", { "created_by=Daniel", "created_by=Marta", "updated_by=Marta" } },
        { "inputs without a parameter make no chip but count as chosen",
            [](CompaniesController& c) {
                // These choices add nothing to the query, so the row has to state its count as
                // true; the default would derive false from the empty query.
                c.companyNameFilter = QStringLiteral("Acme");
                c.websiteFilter = QStringLiteral("acme.example");
                c.updateAnnualRange({ 10, 500 });
            },
            "", {}, true },
        { "a company name typed alone counts as chosen",
            [](CompaniesController& c) { c.companyNameController.setText(QStringLiteral("Acme")); }, "", {}, true },
        { "country, source and search in the table's order",
            [](CompaniesController& c) {
                // Query and chips follow different orders: country comes before source in the
                // query and after it among the chips. The search text goes into the query but
                // makes no chip.
                c.all.state.searchText = QStringLiteral("x y");
                c.selectedSources.assign({ QStringLiteral("Apollo") });
                c.selectedCountry = QStringLiteral("United Arab Emirates");
            },
            "company_country=United%20Arab%20Emirates&source=Apollo&search=x%20y",
            { "source=Apollo", "country=United Arab Emirates" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new controller for each row keeps one row's choices out of the next.
        CompaniesController controller;
        c.choose(controller);
        EXPECT_EQ(controller.filterQuery(controller.all.state.searchText.peek()), QString::fromUtf8(c.query));
        // The chips are a computed snapshot: choosing values directly, as the rows do, calls for
        // this step before they are read.
        controller.calculateAppliedFilters();
        EXPECT_EQ(chipTexts(controller), c.chips);
        // Without an explicit value, a row counts as filtered exactly when its expected query
        // isn't empty.
        EXPECT_EQ(controller.hasAnyFilterSelected(), c.counts.value_or(!QString::fromUtf8(c.query).isEmpty()));
    }
}

// The filtered first page asks for the rows per page shown, as every later one does.
TEST_F(CompaniesControllerTest, nothingChosenSendsTheBareFilteredAddress)
{
    CompaniesController controller;
    await(controller.fetchFilteredCompanies());
    // With no filter text in front, the query starts at page with no stray ampersand. The filtered
    // address also carries is_master=true, which the plain list's address lacks.
    EXPECT_EQ(lastRawQuery("/companies/"),
        QStringLiteral("page=1&page_size=20&ordering=-createdAt&all=false&is_master=true"));
    controller.all.state.pageSize = 50;
    await(controller.fetchFilteredCompanies());
    EXPECT_EQ(lastRawQuery("/companies/"),
        QStringLiteral("page=1&page_size=50&ordering=-createdAt&all=false&is_master=true"));
    // A full page of 50 shows that the new size took effect in the rows and not just in the
    // address.
    EXPECT_EQ(controller.all.state.rows.peek().size(), 50);
    controller.all.state.pageSize = 20;
    await(controller.fetchFilteredCompanies());
    // Fetching through the filter path marks the list as filtered even though nothing was chosen.
    EXPECT_TRUE(controller.isFiltered.peek());
    EXPECT_FALSE(controller.isFiltering.peek());
    EXPECT_EQ(controller.all.state.rows.peek().size(), 20);
}

TEST_F(CompaniesControllerTest, removingAChipResetsOnlyItsFilter)
{
    CompaniesController controller;
    controller.selectedIndustries.assign({ QStringLiteral("Retail"), QStringLiteral("Energy") });
    controller.updateRange({ 10, 500 });
    controller.selectedCreatedBy.assign({ userRecord(2, "Daniel"), userRecord(3, "Marta") });
    controller.createdOnStartController.setText(QStringLiteral("2024-01-01"));
    controller.createdOnEndController.setText(QStringLiteral("2024-12-31"));
    controller.calculateAppliedFilters();

    // The record passed in is built anew, so the chosen one has to be matched by its content and
    // not by identity. Daniel goes and Marta stays.
    controller.removeAppliedFilter(QStringLiteral("created_by"), QVariant::fromValue(userRecord(2, "Daniel")));
    EXPECT_EQ(controller.selectedCreatedBy.peek().size(), 1);
    // A single-valued filter is removed by key alone. The range returns to its full span of 0 to
    // 10000, and the two separate limits must follow it, or the form and the query would disagree.
    controller.removeAppliedFilter(QStringLiteral("employees"));
    EXPECT_EQ(controller.employeeRange.peek(), (CompanyRange { 0, 10000 }));
    EXPECT_EQ(controller.minEmployees.peek(), 0);
    EXPECT_EQ(controller.maxEmployees.peek(), 10000);
    // The two dates have separate keys, so dropping the start leaves the end as it was.
    controller.removeAppliedFilter(QStringLiteral("created_on_after"));
    EXPECT_TRUE(controller.createdOnStartController.text().isEmpty());
    EXPECT_EQ(controller.createdOnEndController.text(), QStringLiteral("2024-12-31"));
    controller.removeAppliedFilter(QStringLiteral("industry"), QStringLiteral("Retail"));
    // calculateAppliedFilters isn't called again here: the removals themselves have to keep the
    // chips up to date.
    EXPECT_EQ(
        chipTexts(controller), (QStringList { "industry=Energy", "created_by=Marta", "created_on_before=2024-12-31" }));
    // Each removal applies what is left; the last one's answer is what shows.
    EXPECT_EQ(controller.filterQuery({}), QStringLiteral("industry=Energy&created_by=3&created_on_before=2024-12-31"));
    // The removals were not awaited, so several requests may still be under way. The flags and
    // rows are meaningful only when all of them have been answered.
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(controller.isFiltering.peek());
    EXPECT_TRUE(controller.isFiltered.peek());
    for (const CompanyData& c : controller.all.state.rows.peek())
        EXPECT_EQ(c.industry, QStringLiteral("Energy"));
}

TEST_F(CompaniesControllerTest, drawerBusinessNamesReachTheQueryThroughTheirIds)
{
    CompaniesController controller;
    await(controller.getBusinessName());
    ASSERT_FALSE(controller.businessNames.peek().isEmpty());
    // The signed-in user's own business.
    const QString name = controller.businessIdByName.key(1);
    const qint64 id = 1;
    ASSERT_FALSE(name.isEmpty());
    // The second name has no id in the map. It must drop out of both the query and the chips
    // without spoiling the first, which leaves only business_id=1.
    controller.selectedBusinessNames.assign({ name, QStringLiteral("A business nobody has") });
    EXPECT_EQ(controller.filterQuery({}), QStringLiteral("business_id=%1").arg(id));
    controller.calculateAppliedFilters();
    EXPECT_EQ(chipTexts(controller), (QStringList { QStringLiteral("business=") + name }));
    await(controller.fetchFilteredCompanies());
    EXPECT_FALSE(controller.all.state.rows.peek().isEmpty());
    controller.removeAppliedFilter(QStringLiteral("business"), name);
    EXPECT_EQ(controller.selectedBusinessNames.peek(), (QStringList { "A business nobody has" }));
    // The unknown name is still selected, yet it doesn't count as a filter, since no id can be
    // sent for it.
    EXPECT_FALSE(controller.hasAnyFilterSelected());
}

// Both changes come with no event loop run between them, so the wait of 350 ms can't end after
// "Har". The one request that follows carries the later text.
TEST_F(CompaniesControllerTest, twoKeystrokesWithinTheWaitSendOneRequest)
{
    CompaniesController controller;
    auto* timer = controller.findChild<QTimer*>(QStringLiteral("searchDebounce"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 350);
    server().resetCounts();
    controller.onSearchChanged(QStringLiteral("Har"));
    controller.onSearchChanged(QStringLiteral("Harbor"));
    // Nothing may go out straight from a keystroke; the timer has to run out first.
    EXPECT_EQ(calls("/companies/"), 0);
    // Waits for the request to be made and for loading to end. Checking the loading flag alone
    // could succeed before the timer had even fired.
    ASSERT_TRUE(spinUntil([&] { return calls("/companies/") > 0 && !controller.all.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(calls("/companies/"), 1);
    EXPECT_EQ(lastQuery("/companies/").queryItemValue(QStringLiteral("search")), QStringLiteral("Harbor"));
}

TEST_F(CompaniesControllerTest, aFailedThirdPageLeavesPageTwo)
{
    CompaniesController controller;
    await(controller.fetchCompanies());
    // Passing true loads the next page and appends it: 20 rows and 20 more make the 40 checked
    // below.
    await(controller.fetchCompanies(true));
    ASSERT_EQ(controller.all.state.page.peek(), 2);
    ASSERT_EQ(controller.all.state.rows.peek().size(), 40);
    server().failNext("/companies/", 500);
    await(controller.fetchCompanies(true));
    // The page number must not move ahead on a failure. Had it gone to 3, the retry would ask for
    // page 4 and the rows of page 3 would never be loaded.
    EXPECT_EQ(controller.all.state.page.peek(), 2);
    EXPECT_EQ(controller.all.state.rows.peek().size(), 40);
    EXPECT_EQ(controller.all.state.error.peek(),
        QStringLiteral("Error loading companies: The server ran into a problem. Try again in a moment."));
    EXPECT_FALSE(controller.all.state.isLoadingMore.peek());
    // It can be retried.
    await(controller.fetchCompanies(true));
    EXPECT_EQ(controller.all.state.page.peek(), 3);
    // The retry adds page 3 to the 40 rows kept, with nothing lost or loaded twice.
    EXPECT_EQ(controller.all.state.rows.peek().size(), 60);
}

TEST_F(CompaniesControllerTest, pagingAfterAFilterKeepsItAndItsTotal)
{
    CompaniesController controller;
    await(controller.fetchCompanies());
    const qint64 everything = controller.all.state.total.peek();
    controller.selectedIndustries.assign({ QStringLiteral("Retail") });
    await(controller.fetchFilteredCompanies());
    const qint64 filtered = controller.all.state.total.peek();
    // Both bounds are preconditions: more than 20 matches are needed for a second page to exist,
    // and fewer than the whole list for the filter to have had an effect.
    ASSERT_GT(filtered, 20);
    ASSERT_LT(filtered, everything);

    // Goes forward and then back, so that the first page too is fetched with the filter when
    // reached by a jump.
    for (const int page : { 2, 1 }) {
        await(controller.goToPage(page));
        EXPECT_EQ(lastRawQuery("/companies/"),
            QStringLiteral("industry=Retail&page=%1&page_size=20&ordering=-createdAt&all=false&is_master=true")
                .arg(page));
        EXPECT_EQ(controller.all.state.total.peek(), filtered);
        EXPECT_EQ(controller.all.state.page.peek(), page);
        for (const CompanyData& c : controller.all.state.rows.peek())
            EXPECT_EQ(c.industry, QStringLiteral("Retail"));
    }
    controller.all.state.pageSize = 50;
    // A refresh has to take up the new page size and keep the filter; the total depends on the
    // filter only, so it stays the same.
    await(controller.refreshCompanies());
    EXPECT_EQ(lastQuery("/companies/").queryItemValue(QStringLiteral("page_size")), QStringLiteral("50"));
    EXPECT_EQ(lastQuery("/companies/").queryItemValue(QStringLiteral("industry")), QStringLiteral("Retail"));
    EXPECT_EQ(controller.all.state.total.peek(), filtered);

    // Clearing the form returns to the whole list.
    controller.clearFilterForm();
    // Once the mark is gone, the plain fetch below asks for the unfiltered list, and the total
    // returns to the one noted at the start.
    EXPECT_FALSE(controller.isFiltered.peek());
    await(controller.fetchCompanies());
    EXPECT_EQ(controller.all.state.total.peek(), everything);
}

// Requests may be answered out of order. Whichever was asked for last decides the rows, the page
// and the busy flags, however late an earlier answer comes in.
TEST_F(CompaniesControllerTest, aLaterPageJumpDropsTheEarlierAnswer)
{
    CompaniesController controller;
    await(controller.fetchCompanies());
    // The delay applies to the next request for this path, so the jump to page 2 must be started
    // before the one to page 3.
    server().delayNext("/companies/", 400);
    auto slow = controller.goToPage(2);
    auto fast = controller.goToPage(3);
    await(std::move(fast));
    // Noted while page 2's answer is held back, to be compared again after it has arrived.
    const QList<qint64> third = idsOf(controller.all.state.rows.peek());
    await(std::move(slow));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(controller.all.state.page.peek(), 3);
    EXPECT_EQ(idsOf(controller.all.state.rows.peek()), third);
    EXPECT_FALSE(controller.all.state.isLoading.peek());

    // A filtered fetch superseded by a page jump leaves no busy flag behind.
    server().delayNext("/companies/", 400);
    controller.selectedIndustries.assign({ QStringLiteral("Energy") });
    auto filtering = controller.fetchFilteredCompanies();
    // The flag is up as soon as the fetch starts, before anything is awaited. That is the flag
    // which could be left standing when the page jump takes over.
    EXPECT_TRUE(controller.isFiltering.peek());
    await(controller.goToPage(1));
    await(std::move(filtering));
    EXPECT_FALSE(controller.isFiltering.peek());
    EXPECT_FALSE(controller.isFiltered.peek()) << "the superseded filter was never applied";
}

// One failure doesn't stop the run: the middle id of three fails and the third is still deleted.
// What failed stays selected, so a second attempt covers just that row.
TEST_F(CompaniesControllerTest, aDeleteWithOneFailingIdKeepsItChosen)
{
    CompaniesController controller;
    await(controller.fetchCompanies());
    const QList<qint64> ids = idsOf(controller.all.state.rows.peek()).mid(0, 3);
    // Selection mode is turned on before the rows are toggled, so that the checks below can tell
    // whether the delete ended it.
    controller.toggleSelectionMode();
    for (qint64 id : ids)
        controller.all.state.toggle(id);
    // Only the next request for this one id fails. The second delete at the end therefore goes
    // through without further setup.
    server().failNext(QStringLiteral("/companies/%1/").arg(ids[1]).toStdString(), 500);
    const BulkOutcome outcome = await(controller.deleteRows(controller.all.state.selectedIds.peek()));
    EXPECT_TRUE(outcome.anyDone());
    EXPECT_EQ(
        bulk::outcomeText(outcome, { QStringLiteral("deleted"), {}, {}, {} }), QStringLiteral("2 deleted, 1 failed"));
    EXPECT_EQ(controller.all.state.selectedIds.peek(), (QList<qint64> { ids[1] }));
    EXPECT_TRUE(controller.all.state.selectionMode.peek());
    const QList<qint64> left = idsOf(controller.all.state.rows.peek());
    EXPECT_FALSE(left.contains(ids[0]));
    EXPECT_TRUE(left.contains(ids[1]));
    EXPECT_FALSE(left.contains(ids[2]));
    // Read from the server directly, past the controller, to show that the rows left the data and
    // not just the list on screen.
    EXPECT_EQ(rawGet(QStringLiteral("/companies/%1/").arg(ids[0]).toStdString())->status, 404);
    EXPECT_EQ(rawGet(QStringLiteral("/companies/%1/").arg(ids[1]).toStdString())->status, 200);

    // The last one deleted ends selection mode.
    EXPECT_TRUE(await(controller.deleteRows(controller.all.state.selectedIds.peek())).anyDone());
    EXPECT_FALSE(controller.all.state.selectionMode.peek());
    EXPECT_TRUE(controller.all.state.selectedIds.peek().isEmpty());
}

TEST_F(CompaniesControllerTest, fetchCompanyByIdSkipsKeepsAndClears)
{
    CompaniesController controller;
    await(controller.fetchCompanies());
    const qint64 first = controller.all.state.rows.peek()[0].id;
    const qint64 second = controller.all.state.rows.peek()[1].id;
    const std::string firstPath = QStringLiteral("/companies/%1/").arg(first).toStdString();

    // Nothing is held yet, so this first call makes the one request that the later counts build
    // on.
    await(controller.fetchCompanyById(first));
    ASSERT_TRUE(controller.companyDetails.peek());
    EXPECT_EQ(controller.companyDetails.peek()->id, first);
    EXPECT_EQ(server().callCount(firstPath), 1);

    await(controller.fetchCompanyById(first));
    EXPECT_EQ(server().callCount(firstPath), 1) << "the held record is not asked for again";

    // The delay holds the request open long enough to look at the state before the answer.
    server().delayNext(firstPath, 300);
    // The second argument forces a request even though this id is already held, which takes the
    // count from 1 to 2.
    auto forced = controller.fetchCompanyById(first, true);
    EXPECT_TRUE(controller.isLoadingDetails.peek());
    ASSERT_TRUE(controller.companyDetails.peek()) << "a forced reload keeps the record on show";
    EXPECT_EQ(controller.companyDetails.peek()->id, first);
    await(std::move(forced));
    EXPECT_EQ(server().callCount(firstPath), 2);

    server().delayNext(QStringLiteral("/companies/%1/").arg(second).toStdString(), 300);
    // Unlike a reload of the same id, a new id clears the record at once; otherwise one company's
    // details would show under another until the answer came.
    auto other = controller.fetchCompanyById(second);
    EXPECT_FALSE(controller.companyDetails.peek()) << "another company's record goes first";
    await(std::move(other));
    ASSERT_TRUE(controller.companyDetails.peek());
    EXPECT_EQ(controller.companyDetails.peek()->id, second);
    EXPECT_FALSE(controller.isLoadingDetails.peek());

    // A company of the master pool is read from there.
    await(controller.fetchCompanyById(first, false, true));
    EXPECT_EQ(server().lastRequest(QStringLiteral("/mastercompanies/%1/").arg(first).toStdString())->method, "GET");
}

TEST_F(CompaniesControllerTest, logsAndTheirFailures)
{
    CompaniesController controller;
    await(controller.fetchCompanies());
    const qint64 id = controller.all.state.rows.peek()[0].id;
    await(controller.fetchCompanyLogs(id));
    ASSERT_TRUE(controller.companyLogs.peek());
    EXPECT_EQ(controller.companyLogs.peek()->companyId, id);
    // A copy of the log as it was, for comparison after the failed fetch.
    const auto held = controller.companyLogs.peek();

    server().failNext("/companies/get_company_logs/", 404);
    await(controller.fetchCompanyLogs(id));
    // The failure is reported in its own field, beside the log that stays on show.
    EXPECT_FALSE(controller.logsError.peek().isEmpty());
    EXPECT_EQ(controller.companyLogs.peek(), held) << "the previous log stays";

    const qsizetype before = held->logs.size();
    EXPECT_TRUE(await(controller.addCustomCompanyLog(id, QStringLiteral("Called the office"))));
    // The added entry must show in the held log without the test fetching it again.
    EXPECT_EQ(controller.companyLogs.peek()->logs.size(), before + 1);
}

// The partner list is asked for once and then paged and searched locally, while the company,
// business and list options each send their own query.
TEST_F(CompaniesControllerTest, optionLoadersAskOnceAndPagesAreTheirOwn)
{
    CompaniesController controller;
    server().resetCounts();
    const auto users = await(controller.fetchPartners(1, QString())).value.value_or(QList<json::Object>());
    EXPECT_FALSE(users.isEmpty());
    EXPECT_EQ(calls("/partners/get-all-partners/"), 1);
    // The first page already holds every partner, so page 2 is an empty success rather than an
    // error, and an option list can tell that it has reached the end.
    EXPECT_TRUE(await(controller.fetchPartners(2, QString())).value->isEmpty());
    const auto found
        = await(controller.fetchPartners(1, QStringLiteral("MARTA"))).value.value_or(QList<json::Object>());
    ASSERT_FALSE(found.isEmpty());
    EXPECT_LT(found.size(), users.size());
    // The search was typed in capitals and is checked without regard to case, over the whole
    // record, since the match may be in a field other than the name.
    for (const json::Object& u : found)
        EXPECT_TRUE(QString::fromUtf8(json::serialize(u)).contains(QStringLiteral("marta"), Qt::CaseInsensitive));
    // Still one request after three calls: neither the second page nor the search went back to the
    // server.
    EXPECT_EQ(calls("/partners/get-all-partners/"), 1);

    await(controller.fetchCompaniesForPicker(2, QStringLiteral("a b")));
    // A space is sent as %20, not as a plus sign. Unlike the filtered list, the picker's address
    // has no is_master.
    EXPECT_EQ(
        lastRawQuery("/companies/"), QStringLiteral("page=2&page_size=20&search=a%20b&ordering=-createdAt&all=false"));
    EXPECT_EQ(await(controller.fetchCompaniesForPicker(2, QString())).value.value_or(QList<json::Object>()).size(), 20);
    EXPECT_TRUE(controller.all.state.rows.peek().isEmpty()) << "the picker touches no list state";
    await(controller.fetchBusinessOptions(1, QStringLiteral("Harbor")));
    EXPECT_EQ(lastRawQuery("/business/"), QStringLiteral("ordering=-createdAt&page=1&page_size=20&search=Harbor"));
    await(controller.fetchCompanyLists(1, QStringLiteral("q")));
    EXPECT_EQ(
        lastRawQuery("/lists/"), QStringLiteral("source_model=lead.Company&ordering=-created_on&page=1&search=q"));
}

TEST_F(CompaniesControllerTest, industriesAreCleanedUpAndSorted)
{
    // A peer with a fixed answer stands in here, because the test needs exact raw values. Trimming
    // turns " retail " into "retail", which stays beside "Retail" because duplicates are matched
    // by case. The second "Retail", the placeholders, the web address and the blank are dropped.
    RawHttpPeer peer(RawHttpPeer::answer(200, "application/json",
        R"(["Retail", " retail ", "NaN", "Not Available", "https://acme.example", "", "Retail"])"));
    useBaseUrl(peer.baseUrl());
    CompaniesController controller;
    await(controller.getIndustries());
    EXPECT_EQ(controller.industries.peek(), (QStringList { "Retail", "retail" }));

    // One entry that isn't text makes the whole answer invalid. Taking over just the good part
    // would shorten the list without notice, so the earlier list stays and an error is set.
    peer.setAnswer(RawHttpPeer::answer(200, "application/json", R"(["Retail", 7])"));
    await(controller.getIndustries());
    EXPECT_EQ(controller.industries.peek(), (QStringList { "Retail", "retail" })) << "a bad list changes nothing";
    EXPECT_FALSE(controller.errorMessage.peek().isEmpty());
}

TEST_F(CompaniesControllerTest, namesAndRowsAreLookedUpLocally)
{
    CompaniesController controller;
    CompanyData a, b, c, d;
    // The leading space makes this the same name as row 3 after trimming, so "beta" is listed
    // once. Row 4 has no name and adds no entry, and the result is sorted, which puts "Alpha"
    // first.
    a.id = 1, a.companyName = QStringLiteral(" beta");
    b.id = 2, b.companyName = QStringLiteral("Alpha");
    c.id = 3, c.companyName = QStringLiteral("beta");
    d.id = 4;
    controller.all.state.rows.assign({ a, b, c, d });
    EXPECT_EQ(controller.companyNameList(), (QStringList { "Alpha", "beta" }));
    EXPECT_EQ(controller.getCompanyById(3)->companyName, QStringLiteral("beta"));
    // An unknown id gives an empty result, so callers have to check before they read from it.
    EXPECT_FALSE(controller.getCompanyById(99));
}

TEST(CompaniesLinks, faviconDomainIsEncodedAndLinksGoThroughTheLauncher)
{
    env::loadText(QStringLiteral("FAVICON_BASE_URL=https://icons.test"));
    // The www prefix and the path are dropped, and the umlaut is put into its ASCII form (xn--),
    // since the domain travels as a query value.
    EXPECT_EQ(CompaniesController::getFaviconUrl(QStringLiteral("www.bücher.example/shop")),
        QStringLiteral("https://icons.test/s2/favicons?domain=xn--bcher-kva.example&sz=128"));
    EXPECT_EQ(
        CompaniesController::extractDomain(QStringLiteral("www.acme.example/about")), QStringLiteral("acme.example"));
    EXPECT_TRUE(CompaniesController::getFaviconUrl(QString()).isEmpty());
    env::loadText(QString());

    QList<QUrl> opened;
    // The opener is shared by the whole program and this one holds a reference to a local list. It
    // has to be put back before the test returns, which is why the ASSERT comes only after that.
    const auto previous = LinkLauncher::setOpener([&opened](const QUrl& u, LaunchMode) {
        opened.append(u);
        return true;
    });
    ToastCapture toasts;
    // An address without a scheme is opened as https. The script address after it must never reach
    // the opener; it ends in a failure toast instead.
    CompaniesController::launchURL(QStringLiteral("acme.example"));
    CompaniesController::launchURL(QStringLiteral("javascript:alert(1)"));
    LinkLauncher::setOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://acme.example")));
    EXPECT_EQ(toasts.failures(), (QStringList { "Failed to launch URL" }));
}

// A company whose field is of another kind stays with the field missing; one
// of the wrong shape (its creator no record) is left out, and the list
// counts it for its notice, the rows beside it shown.
TEST_F(CompaniesControllerTest, anUnreadableCompanyIsCountedAndTheRowsBesideItStay)
{
    CompaniesController controller;
    // Shared pointers, because the server keeps its own copy of the rewriting function; what it
    // writes on running must be visible to the test.
    auto kept = std::make_shared<qint64>(0);
    auto dropped = std::make_shared<qint64>(0);
    server().rewriteNext("/companies/", [kept, dropped](const std::string& body) {
        std::optional<json::Object> page = json::parseObject(QByteArrayView(body.data(), qsizetype(body.size())));
        // An answer of another shape is passed on untouched. Both ids then stay 0, and the ASSERT
        // after the fetch stops the test instead of letting it check nothing.
        if (!page || !page->contains("results") || !(*page)["results"].is_array())
            return body;
        json::Array& rows = (*page)["results"].as_array();
        if (rows.size() < 3)
            return body;
        *kept = json::Reader(rows[0]).integer("id");
        *dropped = json::Reader(rows[1]).integer("id");
        rows[0].as_object()["employees"] = 250;
        rows[1].as_object()["created_by"] = 3;
        return json::serialize(json::Value(std::move(*page))).toStdString();
    });
    await(controller.fetchCompanies());
    ASSERT_NE(*kept, 0);
    const QList<qint64> ids = idsOf(controller.all.state.rows.peek());
    // Of the 20 rows on the page just one is left out, so 19 remain.
    EXPECT_EQ(ids.size(), 19);
    EXPECT_TRUE(ids.contains(*kept));
    EXPECT_FALSE(ids.contains(*dropped));
    EXPECT_EQ(controller.all.state.unreadable.peek(), 1);
    // A row that can't be read is counted but isn't a failed load; an error here would hide the 19
    // good rows behind a message.
    EXPECT_TRUE(controller.all.state.error.peek().isEmpty());
}

TEST_F(CompaniesControllerTest, answersThatStartWithAByteOrderMarkAreRead)
{
    // Puts the three bytes of a UTF-8 byte order mark before the JSON. A strict parser refuses
    // them, so they have to be skipped before parsing.
    const auto marked = [](const std::string& body) { return "\xef\xbb\xbf" + body; };
    CompaniesController controller;
    server().rewriteNext("/companies/", marked);
    await(controller.fetchCompanies());
    EXPECT_TRUE(controller.all.state.error.peek().isEmpty()) << controller.all.state.error.peek().toStdString();
    ASSERT_EQ(controller.all.state.rows.peek().size(), 20);
    EXPECT_EQ(controller.all.state.unreadable.peek(), 0);

    const qint64 first = controller.all.state.rows.peek()[0].id;
    // The rewrite covers one answer, so it is set again for the single record, whose reading is
    // checked separately from the list's.
    server().rewriteNext(QStringLiteral("/companies/%1/").arg(first).toStdString(), marked);
    await(controller.fetchCompanyById(first));
    ASSERT_TRUE(controller.companyDetails.peek());
    EXPECT_EQ(controller.companyDetails.peek()->id, first);
}
