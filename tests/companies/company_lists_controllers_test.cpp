// My companies, the saved company lists, one saved list and the master
// company pool against the stand-in.

#include "controller/company_list_controller.h"
#include "controller/master_company_controller.h"
#include "controller/my_companies_controller.h"

#include "../contacts/contacts_fixture.h"

using namespace testing_support;

namespace {

using CompanyListsTest = ContactsTest;

// Keeps row order, which matters because the callers take the first three ids and compare them
// with the selection as an ordered list.
QList<qint64> companyIdsOf(const QList<CompanyData>& rows)
{
    QList<qint64> ids;
    for (const CompanyData& c : rows)
        ids.append(c.id);
    return ids;
}

// Sets just the two fields sorting depends on. Passing std::nullopt as the date builds an undated
// list, the case that has no date to compare.
CompanyList listNamed(const char* name, std::optional<QString> createdOn)
{
    CompanyList l;
    l.name = QString::fromUtf8(name);
    l.createdOn = std::move(createdOn);
    return l;
}

} // namespace

// One controller is carried through a first load, a failed second page, a retry and a partly
// failed delete, so each step relies on the state the step before left behind.
TEST_F(CompanyListsTest, myCompaniesAreTheBearersOwnPageAfterPage)
{
    // The search text is percent-encoded: "a&b=c d" becomes a%26b%3Dc%20d. Left raw, the ampersand
    // would end the search value and start a parameter of its own.
    EXPECT_EQ(MyCompaniesController::myCompaniesUrl(2, QStringLiteral("a&b=c d")),
        url("/companies/?&page=2&page_size=20&search=a%26b%3Dc%20d&ordering=-createdAt&all=true"));
    MyCompaniesController controller;
    await(controller.fetchMyCompanies());
    const core::ListState<CompanyData>& state = controller.list.state;
    ASSERT_EQ(state.rows.peek().size(), 20);
    const qint64 total = state.total.peek();
    // With no search text the parameter is left out altogether. The leading ampersand comes from
    // the "?&" in the URL above.
    EXPECT_EQ(lastRawQuery("/companies/"), QStringLiteral("&page=1&page_size=20&ordering=-createdAt&all=true"));
    // The failure is used up by one request. The page must stay at 1 after it, so that the retry
    // asks for page 2 again and no rows are skipped.
    server().failNext("/companies/", 500);
    await(controller.loadMoreCompanies());
    EXPECT_EQ(state.page.peek(), 1);
    EXPECT_EQ(state.error.peek(),
        QStringLiteral("Error loading my companies: The server ran into a problem. Try again in a moment."));
    await(controller.loadMoreCompanies());
    EXPECT_EQ(state.page.peek(), 2);
    EXPECT_EQ(state.rows.peek().size(), 40) << "pages are appended";
    EXPECT_EQ(state.total.peek(), total);

    const QList<qint64> ids = companyIdsOf(state.rows.peek()).mid(0, 3);
    for (qint64 id : ids)
        controller.list.state.toggle(id);
    // Just the middle one of the three deletes fails, so the result is mixed: 40 rows become 38,
    // and the id that failed stays selected with selection mode on, ready for another try.
    server().failNext(QStringLiteral("/companies/%1/").arg(ids[1]).toStdString(), 500);
    EXPECT_TRUE(await(controller.deleteRows(controller.list.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(state.selectedIds.peek(), (QList<qint64> { ids[1] }));
    EXPECT_TRUE(state.selectionMode.peek());
    EXPECT_EQ(state.rows.peek().size(), 38);
    EXPECT_EQ(state.total.peek(), total - 2) << "the total follows the removal";
}

TEST_F(CompanyListsTest, savedListsSortAfterEveryLoad)
{
    EXPECT_EQ(CompanyListController::companyListsUrl(1, QString()),
        url("/lists/?source_model=lead.Company&page=1&page_size=20&ordering=-created_on"));
    CompanyListController controller;
    await(controller.fetchCompanyLists());
    ASSERT_FALSE(controller.lists.state.rows.peek().isEmpty());
    const qint64 total = controller.lists.state.total.peek();
    // More than 20 lists are needed for a second page to exist. Since two loads of 20 must then
    // hold them all, the served data has to have between 21 and 40 lists.
    ASSERT_GT(total, 20);
    await(controller.loadMoreLists());
    EXPECT_EQ(controller.lists.state.rows.peek().size(), total);
    EXPECT_FALSE(controller.lists.state.hasMore.peek());
    const QList<CompanyList> lists = controller.lists.state.rows.peek();
    // An undated list compares as an empty string, which is below every date, so in newest-first
    // order it may only come last. Dates are compared as text.
    for (qsizetype i = 1; i < lists.size(); ++i)
        EXPECT_GE(lists[i - 1].createdOn.value_or(QString()), lists[i].createdOn.value_or(QString()));

    // Rows are put in directly, so the sort runs on known input. The lower-case "alpha" would
    // follow "Beta" and "Gamma" in a plain character comparison; its first place under A–Z shows
    // that case is ignored.
    controller.lists.state.rows.assign({ listNamed("Beta", std::nullopt),
        listNamed("alpha", QStringLiteral("2024-01-02")), listNamed("Gamma", QStringLiteral("2024-03-01")) });
    controller.applySort(QStringLiteral("Recently Added"));
    EXPECT_EQ(controller.lists.state.rows.peek()[0].name, QStringLiteral("Gamma"));
    EXPECT_EQ(controller.lists.state.rows.peek()[2].name, QStringLiteral("Beta")) << "undated lists go last";
    controller.applySort(QStringLiteral("Name (A\u2013Z)"));
    EXPECT_EQ(controller.lists.state.rows.peek()[0].name, QStringLiteral("alpha"));
    controller.applySort(QStringLiteral("Name (Z\u2013A)"));
    EXPECT_EQ(controller.lists.state.rows.peek()[0].name, QStringLiteral("Gamma"));
    // The real options are spelled with an en dash. An unknown option must leave the order alone:
    // had this been taken for A–Z, "alpha" would be first instead of "Gamma".
    controller.applySort(QStringLiteral("Name (A-Z)")); // a hyphen is no option
    EXPECT_EQ(controller.lists.state.rows.peek()[0].name, QStringLiteral("Gamma"));

    server().resetCounts();
    controller.clearSearch();
    // Pending answers are awaited before counting, otherwise a request started by clearSearch
    // could arrive after the check and go unnoticed.
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(calls("/lists/"), 0) << "an empty search stays empty";
}

TEST_F(CompanyListsTest, oneSavedListIsSearchedLocally)
{
    CompanyListController lists;
    await(lists.fetchCompanyLists());
    ASSERT_FALSE(lists.lists.state.rows.peek().isEmpty());
    CompanyListDetailController detail;
    await(detail.refreshCompanyListDetail());
    EXPECT_FALSE(detail.listDetail.peek()) << "nothing to refresh before a load";

    qint64 listId = 0;
    // Picks the last list with more than one record. The id stays 0 when there is none, and the
    // assertion below then stops the test.
    for (const CompanyList& l : lists.lists.state.rows.peek())
        if (l.recordCount > 1)
            listId = l.id;
    ASSERT_GT(listId, 0);
    await(detail.fetchCompanyListDetail(listId));
    ASSERT_TRUE(detail.listDetail.peek());
    const QList<CompanyListRecord> all = detail.filteredRecords.peek();
    ASSERT_GT(all.size(), 1);
    const QString name = all[0].recordData.value().name.value_or(QString());
    server().resetCounts();
    // The padding and upper case show that the query is trimmed and matched without regard to
    // case. The call count of 0 shows that the filter works on records already loaded.
    detail.onSearchChanged(QStringLiteral("  ") + name.toUpper() + QStringLiteral(" "));
    EXPECT_EQ(calls("/lists/"), 0);
    ASSERT_FALSE(detail.filteredRecords.peek().isEmpty());
    for (const CompanyListRecord& r : detail.filteredRecords.peek())
        EXPECT_TRUE(r.recordData->name->toLower().contains(name.toLower()));
    await(detail.refreshCompanyListDetail());
    EXPECT_EQ(detail.filteredRecords.peek(), all) << "a refresh shows every member again";

    // A failed reload sets the message but leaves the records of the earlier load on view.
    server().failNext(QStringLiteral("/lists/%1/").arg(listId).toStdString(), 404);
    await(detail.fetchCompanyListDetail(listId));
    EXPECT_EQ(detail.errorMessage.peek(),
        QStringLiteral("Error loading company list: It is no longer on the server: it may have been deleted."));
    EXPECT_EQ(detail.filteredRecords.peek(), all);
}

TEST_F(CompanyListsTest, theMasterPoolPagesFiltersAndDeletesFromItself)
{
    MasterCompanyController controller;
    EXPECT_EQ(controller.buildFilterParams(), QString());
    await(controller.fetchMasterCompany());
    EXPECT_EQ(lastRawQuery("/mastercompanies/"), QStringLiteral("all=false&page=1&page_size=20&ordering=-createdAt"));
    ASSERT_EQ(controller.companies.state.rows.peek().size(), 20);
    EXPECT_TRUE(controller.companies.state.hasMore.peek()) << "a full page may have more";
    EXPECT_EQ(controller.companies.state.total.peek(), 300);

    // The ampersand inside a value is encoded as %26, while the comma that joins two industries
    // stays raw, so the two can be told apart in the query.
    controller.selectedIndustries.assign({ QStringLiteral("Food & Beverage"), QStringLiteral("Retail") });
    controller.employeeRange = CompanyRange { 2000, 8000 };
    controller.calculateAppliedFilters();
    EXPECT_EQ(
        controller.buildFilterParams(), QStringLiteral("&employees=2000-8000&industry=Food%20%26%20Beverage,Retail"));
    // Each industry counts as a filter of its own and the employee range as one more, hence 2 + 1
    // = 3, with the range last. Removing it by its key leaves the two industries.
    ASSERT_EQ(controller.appliedFilters.peek().size(), 3);
    EXPECT_EQ(controller.appliedFilters.peek()[2].label, QStringLiteral("2000 - 8000"));
    controller.removeAppliedFilter(QStringLiteral("employees"));
    EXPECT_EQ(controller.appliedFilters.peek().size(), 2);
    // The selection and the filters are dropped first, so the delete steps start from an
    // unfiltered page with just the three ids chosen below.
    controller.companies.state.clearSelection();
    await(controller.clearMasterCompanyFilter());

    const QList<qint64> ids = companyIdsOf(controller.companies.state.rows.peek()).mid(0, 3);
    for (qint64 id : ids) {
        controller.companies.state.toggle(id);
        // Each path is set to fail once. The first delete therefore fails for all three ids, and
        // the second, with the same selection, succeeds and takes 20 rows down to 17.
        server().failNext(QStringLiteral("/mastercompanies/%1/").arg(id).toStdString(), 500);
    }
    server().resetCounts();
    EXPECT_FALSE(await(controller.deleteRows(controller.companies.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(controller.errorMessage.peek(),
        QStringLiteral("0 deleted, 3 failed: The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(controller.companies.state.selectedIds.peek(), ids);
    for (qint64 id : ids) {
        EXPECT_EQ(server().callCount(QStringLiteral("/mastercompanies/%1/").arg(id).toStdString()), 1);
        // An id may exist under both paths, so a delete sent to /companies/ could remove a
        // different record. The pool must call its own path, once per id.
        EXPECT_EQ(server().callCount(QStringLiteral("/companies/%1/").arg(id).toStdString()), 0);
    }
    // The selection kept after the failure is what makes this retry possible, and its success must
    // also clear the earlier message.
    EXPECT_TRUE(await(controller.deleteRows(controller.companies.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(controller.companies.state.rows.peek().size(), 17);
    EXPECT_TRUE(controller.errorMessage.peek().isEmpty());
}
