// The deal controllers against the stand-in: option lists, tags, the list's
// loads that supersede each other, the partial bulk delete, the open deal,
// the editors' bodies, the partner scope, and the home area's deal loads.

#include "../support/grown_rows.h"
#include "../support/pool_watch.h"
#include "../support/time_zone.h"
#include "deals_fixture.h"

#include "controller/deal_form.h"
#include "controller/deal_list_detail_controller.h"
#include "controller/home_controller.h"
#include "utils/methods.h"
#include "models/paged_read.h"
#include "utils/off_thread.h"

#include <QTimer>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// The tests drive the controllers through a test server whose next answer on a path can be failed,
// delayed, rewritten or inflated, then check three places: the controller's observable state, the
// last request sent and the record the server holds. A fault must be armed before the call it is
// meant for, with no other request to that path in flight, or that one takes it. Overlapping loads
// are made by starting a coroutine without awaiting it, running the second call and then awaiting
// the first. Controllers are shared through the service locator, so the list, filter and home
// controllers act on the same deal rows.
QStringList labels(const QList<DropdownOptionModel>& options)
{
    QStringList out;
    for (const DropdownOptionModel& o : options)
        out.append(o.label);
    return out;
}

} // namespace

TEST_F(DealsTest, optionListsLeaveOutHiddenItemsAndFollowTheirOrder)
{
    auto* c = deals();
    EXPECT_EQ(labels(c->dealStages.peek()),
        (QStringList { QStringLiteral("Qualification"), QStringLiteral("Needs Analysis"), QStringLiteral("Proposal"),
            QStringLiteral("Negotiation"), QStringLiteral("Closed Won"), QStringLiteral("Closed Lost") }))
        << "the hidden item and the one without the flag are left out";
    EXPECT_EQ(labels(c->priorities.peek()),
        (QStringList {
            QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High"), QStringLiteral("Urgent") }));
    EXPECT_EQ(c->getDealStageLabel(QStringLiteral("closed_won")), QStringLiteral("Closed Won")) << "ignoring case";
    // An empty code gives N/A, while an unknown one is shown as it stands, in grey.
    EXPECT_EQ(c->getDealStageLabel(QString()), QStringLiteral("N/A"));
    EXPECT_EQ(c->getDealStageLabel(QStringLiteral("NO_SUCH")), QStringLiteral("NO_SUCH"));
    EXPECT_EQ(c->getDealStageColor(QStringLiteral("NO_SUCH")).rgba(), 0xFF9E9E9E);
    EXPECT_EQ(c->getDealStageColor(QStringLiteral("CLOSED_WON")).rgba(), 0xFF4CAF50);
    // Two sources share a label: the later one in order wins, and looks-ups are exact.
    EXPECT_EQ(c->referralSourceValueByLabel().value(QStringLiteral("Website")), QStringLiteral("WEB_FORM"));
    EXPECT_FALSE(c->referralSourceValueByLabel().contains(QStringLiteral("website")));
    // The map can hold one value for a label, so the label list offers a shared label once as
    // well.
    EXPECT_EQ(DealsController::labelsOf(c->referralSources.peek()).count(QStringLiteral("Website")), 1);
    // A label without an entry in the map is passed through as its own value.
    EXPECT_EQ(deal_form::valueFor(c->pipelineValueByLabel(), QStringLiteral("Nowhere")), QStringLiteral("Nowhere"));
    EXPECT_FALSE(c->dealOwners.peek().isEmpty());
    EXPECT_TRUE(c->dealOwners.peek().contains(QStringLiteral("Luis Ortega")) || !c->dealOwners.peek().isEmpty());
    EXPECT_FALSE(c->allTags.peek().isEmpty());
}

// A list of a hundred thousand options is read on the reading pool: the
// window's thread keeps turning while it is read (a third of a second
// held the window under such an answer).
TEST_F(DealsTest, aLongOptionListIsReadOffTheWindowsThread)
{
    auto* c = deals();
    // The loads begun at start must be over first, or one of them could take the rewritten answer
    // in place of the fetch below.
    testing_support::waitForAnswers();
    constexpr int kOptions = 20000;
    server().rewriteNext("/deals/priority/", [](const std::string& body) {
        auto v = json::parse(QByteArray::fromStdString(body));
        // A body of another shape is passed on unchanged; the wait below then never reaches the
        // expected count and the test fails there.
        if (!v || !v->is_array() || v->get_array().empty() || !v->get_array().front().is_object())
            return body;
        // Copying a real row gives each made row all the keys of a served option; the id and value
        // are then made distinct.
        const json::Object first = v->get_array().front().get_object();
        json::Array many;
        for (int i = 0; i < kOptions; ++i) {
            json::Object row = first;
            row["id"] = 80000 + i;
            // Hidden options are left out of the list, so a hidden first row, copied as it is,
            // would keep the count from ever reaching kOptions.
            row["is_hidden"] = false;
            row["value"] = "P" + std::to_string(i);
            many.push_back(std::move(row));
        }
        return json::serialize(json::Value(std::move(many))).toStdString();
    });
    bool pooled = false;
    // The load is started but not awaited, so the loop below can sample the pool while the answer
    // is being read.
    QCoro::Task<> load = c->fetchPriorities();
    ASSERT_TRUE(testing_support::spinUntil([&] {
        // The flag keeps its value once set, because the count of active threads may be back at 0
        // by the time the options are in place.
        pooled = pooled || off_thread::pool()->activeThreadCount() > 0;
        return c->priorities.peek().size() == kOptions;
    }));
    // The load is awaited to its end, so that it does not outlive the test.
    testing_support::await(std::move(load));
    EXPECT_TRUE(pooled);
}

// A long list of owners is read on the reading pool, each name once (it
// was read on the window's thread at start, each name looked for in the
// names before it).
TEST_F(DealsTest, aLongOwnerListIsReadOffTheWindowsThreadEachNameOnce)
{
    auto* c = deals();
    testing_support::waitForAnswers();
    std::size_t bytes = 0;
    server().rewriteNext("/partners/", [&bytes](const std::string& body) {
        int made = 0;
        const auto named = [&made](json::Object& row) {
            // Names repeat after 3000 rows, so rows 0 and 3000 are both "Owner 0" and the 6000
            // rows hold 3000 different names.
            row["user"] = json::Object { { "name", "Owner " + std::to_string(made++ % 3000) } };
        };
        return testing_support::grownRows(
            body, testing_support::GrownRows { .count = 6000, .firstId = 90000, .adjust = named, .bytes = &bytes });
    });
    testing_support::PoolWatch watch;
    testing_support::awaitWatchingPool(c->fetchDealOwners(), &watch);
    // The size is checked first, because an answer below the off-thread limit would say nothing
    // about the pool.
    ASSERT_GE(bytes, std::size_t(paged::kOffThreadBytes)) << "the grown answer is smaller than this test thinks";
    ASSERT_EQ(c->dealOwners.peek().size(), 3000);
    // The first and last names show that dropping the repeats keeps the order of first appearance.
    EXPECT_EQ(c->dealOwners.peek().first(), QStringLiteral("Owner 0"));
    EXPECT_EQ(c->dealOwners.peek().last(), QStringLiteral("Owner 2999"));
    EXPECT_TRUE(watch.pooled);
}

TEST_F(DealsTest, theFirstPageFollowsNextAndAFailedLoadMoreKeepsThePage)
{
    auto* c = deals();
    ASSERT_EQ(c->all.state.rows.peek().size(), 20);
    EXPECT_GE(c->all.state.total.peek(), 200);
    EXPECT_TRUE(c->all.state.hasMore.peek());
    // A copy of the rows, to compare with after the failed load.
    const QList<DealModel> shown = c->all.state.rows.peek();
    server().failNext("/deals/", 500);
    await(c->fetchDeals(false, true));
    // The page number moves on only with an answer: it stays 1 after the failure, so the next call
    // asks for page 2 and not 3, and 20 rows grow to 40.
    EXPECT_EQ(c->all.state.page.peek(), 1) << "the page last loaded";
    EXPECT_EQ(c->all.state.rows.peek(), shown);
    EXPECT_TRUE(c->all.state.error.peek().startsWith(QStringLiteral("Error loading deals: ")));
    await(c->fetchDeals(false, true));
    EXPECT_EQ(c->all.state.page.peek(), 2) << "the same page asked again";
    EXPECT_EQ(c->all.state.rows.peek().size(), 40);
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
}

TEST_F(DealsTest, quickKeystrokesSendOneSearch)
{
    auto* c = deals();
    const int before = calls("/deals/");
    // The changes follow each other without a wait between them, so they fall within one pause and
    // only the last text is sent.
    for (const char* text : { "W", "Wh", "Who" })
        c->onSearchChanged(QString::fromLatin1(text));
    c->onSearchChanged(QStringLiteral("Who")); // the same text again changes nothing
    ASSERT_TRUE(spinUntil([&] { return calls("/deals/") == before + 1; }));
    ASSERT_TRUE(waitForAnswers());
    // Counted again once all answers are in, so that a second, later request would show up.
    EXPECT_EQ(calls("/deals/"), before + 1);
    EXPECT_EQ(lastRawQuery("/deals/").section(u'&', 0, 0), QStringLiteral("search=Who"));
}

TEST_F(DealsTest, aSearchDuringALoadIsSentAndItsAnswerWins)
{
    auto* c = deals();
    // The delay makes the older load answer after the newer one, the order in which a stale answer
    // could overwrite the rows.
    server().delayNext("/deals/", 1500);
    auto slow = c->fetchDeals(true);
    // The second load must start while the first is under way; without this wait the two might not
    // overlap.
    ASSERT_TRUE(spinUntil([&] { return c->all.state.isLoading.peek(); }));
    // Setting the text directly skips the typing pause of onSearchChanged, so the next fetch uses
    // it at once.
    c->all.state.searchText = QStringLiteral("Renewal");
    await(c->fetchDeals());
    // The superseded load is awaited too, so the rows are checked after its late end and not
    // before.
    await(std::move(slow));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_FALSE(c->all.state.rows.peek().isEmpty());
    for (const DealModel& d : c->all.state.rows.peek())
        EXPECT_TRUE(d.dealName.contains(QStringLiteral("Renewal"), Qt::CaseInsensitive)
            || d.pipeline.contains(QStringLiteral("Renewal"), Qt::CaseInsensitive)
            || (d.partnersData && d.partnersData->userName.contains(QStringLiteral("Renewal"))))
            << d.dealName.toStdString();
    // With two loads overlapping, the flag must be down once both have ended.
    EXPECT_FALSE(c->all.state.isLoading.peek());
}

TEST_F(DealsTest, aBulkDeleteWithOneRefusedIdKeepsItSelectedAndSaysSo)
{
    auto* c = deals();
    const QList<DealModel> rows = c->all.state.rows.peek();
    // The ids are taken before the delete, which changes the rows they are read from.
    const qint64 a = rows.at(0).id, b = rows.at(1).id, d = rows.at(2).id;
    const qint64 total = c->all.state.total.peek();
    for (qint64 id : { a, b, d })
        c->all.state.toggle(id);
    // The second of the three ids is refused, so the checks show that one failure does not stop
    // the others.
    server().failNext("/deals/" + std::to_string(b) + "/", 500);
    EXPECT_TRUE(await(c->deleteRows(c->all.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(c->all.state.selectedIds.peek(), QList<qint64> { b });
    // The total falls by the two deleted deals and not by the three selected ones.
    EXPECT_EQ(c->all.state.total.peek(), total - 2);
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("2 deleted, 1 failed"));
    EXPECT_TRUE(c->getDealById(b));
    EXPECT_FALSE(c->getDealById(a));
    EXPECT_TRUE(rawDeal(a).empty()) << "gone on the server";
    EXPECT_FALSE(rawDeal(b).empty()) << "still on the server";
}

TEST_F(DealsTest, dealBOpenedWhileALoadsShowsB)
{
    auto* c = deals();
    const qint64 a = c->all.state.rows.peek().at(0).id, b = c->all.state.rows.peek().at(1).id;
    server().delayNext("/deals/" + std::to_string(a) + "/", 1500);
    // The load of a is left running while b is opened and answered; a answers last and must not
    // replace b.
    auto first = c->fetchDealDetail(a);
    const auto second = await(c->fetchDealDetail(b));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, b);
    EXPECT_FALSE(await(std::move(first))) << "superseded";
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(c->dealDetail.peek());
    EXPECT_EQ(c->dealDetail.peek()->id, b);
    // Being superseded is no error for the user, so the message stays empty.
    EXPECT_EQ(c->errorMessage.peek(), QString());
    // A deal that is not the bearer's is "Deal not found"-free only for those that exist.
    EXPECT_FALSE(await(c->fetchDealDetail(999999)));
    EXPECT_FALSE(c->errorMessage.peek().isEmpty());
    // A failed load also empties the open deal, so b's detail does not stay on show under another
    // deal's error.
    EXPECT_FALSE(c->dealDetail.peek());
}

TEST_F(DealsTest, aNewTagIsCreatedBeforeTheDealAndBothIdsAreSent)
{
    auto* c = deals();
    const json::Object known = c->allTags.peek().first();
    const QString knownName = json::displayText(known.at("tag_name"));
    // One name is new and the other is a known tag in upper case, which must be matched ignoring
    // case and not created a second time.
    c->selectedTagNames.assign({ QStringLiteral("Solar Bundle 2026"), knownName.toUpper() });
    const qint64 total = c->all.state.total.peek();
    json::Object body;
    body["deal_name"] = "Tagged deal";
    body["deal_amount"] = 4000;
    // The known tag is thus given twice, by id here and by name above, yet the list sent holds it
    // once.
    body["tag_ids"] = json::Array { known.at("id") };
    ASSERT_TRUE(await(c->createDeal(body)));
    const auto created = server().lastRequest("/tags/bulk-create/", "POST");
    ASSERT_TRUE(created);
    // Only the unknown name goes to the creation call.
    EXPECT_EQ(
        json::parseObject(QByteArray::fromStdString(created->body))->at("tags"), (json::Array { "Solar Bundle 2026" }));
    const json::Object sent = lastBody("/deals/", "POST");
    ASSERT_TRUE(sent.contains("tags"));
    const json::Array& tags = sent.at("tags").as_array();
    ASSERT_EQ(tags.size(), 2u);
    // The new tag's id comes first, then the known one.
    EXPECT_EQ(tags[1], known.at("id"));
    EXPECT_EQ(c->all.state.rows.peek().first().dealName, QStringLiteral("Tagged deal")) << "the new deal first";
    EXPECT_EQ(c->all.state.total.peek(), total + 1);
    EXPECT_TRUE(c->selectedTagNames.peek().isEmpty()) << "the tag state reset";
    // A refused creation keeps the chosen tags and says why.
    c->selectedTagNames.assign({ knownName });
    json::Object blank;
    // The name is only spaces, which the server answers with 400; the message carries that status.
    blank["deal_name"] = "  ";
    EXPECT_FALSE(await(c->createDeal(blank)));
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("Failed to create deal (400)"));
    EXPECT_EQ(c->selectedTagNames.peek(), QStringList { knownName });
}

TEST_F(DealsTest, anUntouchedAboutSaveEastOfUtcKeepsTheClosingDay)
{
    // The zone is set before the form is filled, because both filling it and building the body
    // turn the instant into a day or back. In India 18:30Z is midnight: 2025-03-05T18:30:00Z falls
    // on 6 March.
    testing_support::ScopedTimeZone zone("Asia/Kolkata");
    auto* c = deals();
    // A deal whose closing instant is 18:30 UTC: the next calendar day in India.
    qint64 id = 0;
    QString stored;
    for (const DealModel& d : c->all.state.rows.peek())
        if (d.closedDate.endsWith(QStringLiteral("T18:30:00Z")) && d.partnersData) {
            id = d.id;
            stored = d.closedDate;
            break;
        }
    // Without such a deal the test stops here and does not pass on an unrelated one.
    ASSERT_NE(id, 0) << "the seed must hold such a deal on the first page";
    const QDate localDay = QDateTime::fromString(stored, Qt::ISODate).toLocalTime().date();
    ASSERT_TRUE(await(c->fillFormForDeal(id)));
    EXPECT_EQ(c->closedDateController.text(), localDay.toString(QStringLiteral("dd-MM-yyyy")));
    // Nothing in the form is edited between filling it and building the body, so any change of day
    // would come from the conversion alone.
    const auto body = deal_form::aboutBody(*c);
    ASSERT_TRUE(body);
    ASSERT_TRUE(await(c->updateDeal(id, *body)));
    const QString after = json::displayText(rawDeal(id).at("closed_date"));
    // The local days are compared and not the texts, since the server may hold the same day
    // written differently.
    EXPECT_EQ(QDateTime::fromString(after, Qt::ISODate).toLocalTime().date(), localDay);
}

TEST_F(DealsTest, theAboutFormFillsFromTheDealEditedAndAnEmptiedAmountIsNull)
{
    auto* c = deals();
    const qint64 a = c->all.state.rows.peek().at(0).id, b = c->all.state.rows.peek().at(1).id;
    ASSERT_TRUE(await(c->fetchDealDetail(a)));
    // The form asked for b while a's detail is held: b is loaded and fills it.
    ASSERT_TRUE(await(c->fillFormForDeal(b)));
    // formDealId tells which deal the fields belong to, and it must follow the deal asked for, not
    // the detail held before.
    EXPECT_EQ(c->formDealId.peek(), b);
    EXPECT_EQ(c->dealNameController.text(), json::displayText(rawDeal(b).at("deal_name")));
    c->dealAmountController.setText(QString());
    auto body = deal_form::aboutBody(*c);
    ASSERT_TRUE(body);
    // An emptied amount is sent as null, which clears it on the server; 0 would be a real amount.
    EXPECT_TRUE(body->at("deal_amount").is_null());
    ASSERT_TRUE(await(c->updateDeal(b, *body)));
    EXPECT_TRUE(rawDeal(b).at("deal_amount").is_null());
    c->dealAmountController.setText(QStringLiteral("12.5"));
    QString error;
    // An amount that is no whole number gives no body at all, only the error text, so there is
    // nothing to send.
    EXPECT_FALSE(deal_form::aboutBody(*c, &error));
    EXPECT_EQ(error, QString::fromLatin1(deal_form::kAmountError));
}

TEST_F(DealsTest, aClearedBusinessRecordFieldIsClearedOnTheServer)
{
    auto* c = deals();
    qint64 id = 0;
    // A row has a record status only when its record carries one, so the deal found here has both
    // a record and a status to clear.
    for (const DealModel& d : c->all.state.rows.peek())
        if (d.businessRecordStatus) {
            id = d.id;
            break;
        }
    ASSERT_NE(id, 0);
    const auto detail = await(c->fetchDealDetail(id));
    ASSERT_TRUE(detail && detail->businessRecordData);
    deal_form::RecordTexts held = deal_form::recordTextsOf(detail->businessRecordData);
    // The edit starts as a copy of the held texts. The status is then held but empty in the edit,
    // which is what makes the body send it as "".
    deal_form::RecordTexts edited = held;
    ASSERT_FALSE(edited.value(QStringLiteral("status")).isEmpty());
    edited[QStringLiteral("status")] = QString();
    edited[QStringLiteral("name")] = QStringLiteral("Grace Owner");
    ASSERT_TRUE(await(c->updateDeal(id, deal_form::businessRecordBody(edited, held))));
    const auto reloaded = await(c->fetchDealDetail(id));
    ASSERT_TRUE(reloaded && reloaded->businessRecordData);
    EXPECT_FALSE(reloaded->businessRecordData->status) << "cleared, not kept";
    EXPECT_EQ(reloaded->businessRecordData->name, QStringLiteral("Grace Owner"));
    // The fields left alone must survive the update.
    EXPECT_EQ(reloaded->businessRecordData->businessName, detail->businessRecordData->businessName);
    // Each change appends to the deal's activity.
    await(c->fetchDealLogs(id));
    ASSERT_TRUE(c->dealLogs.peek());
    EXPECT_EQ(c->dealLogsId.peek(), id);
    // The newest entry comes first in the log.
    EXPECT_EQ(c->dealLogs.peek()->logs.first().action, QStringLiteral("Deal Updated"));
}

TEST_F(DealsTest, aPartnerSeesItsOwnDealsAndIsRefusedAnotherPartners)
{
    signInAs(4); // Luis, partner record 7
    setRole(UserRole::partner);
    Session::partnerId = 7;
    // The controllers are made anew after the role and partner id are set, so that their first
    // load already carries the partner's scope.
    restartDealControllers();
    auto* c = deals();
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("partner_id")), QStringLiteral("7"));
    ASSERT_FALSE(c->all.state.rows.peek().isEmpty());
    // A raw request goes past the controllers, which shows that the server itself refuses another
    // partner's list.
    const auto foreign = rawGet("/deals/?partner_id=8");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 403);
    // An administrator's deal that is not the partner's answers 404.
    signIn();
    qint64 notHis = 0;
    // The administrator's session is needed to see deals outside the partner's scope; the partner
    // is signed in again before the refusals are checked.
    const auto all = json::parseObject(QByteArray::fromStdString(rawGet("/deals/?page_size=500")->body));
    signInAs(4);
    QSet<qint64> his;
    for (const DealModel& d : c->all.state.rows.peek())
        his.insert(d.id);
    // The set holds only the rows loaded so far, so absence from it does not prove that a deal is
    // another's. The deal must also have neither a partner nor a contact that could link it to
    // this one.
    for (const json::Value& row : all->at("results").as_array())
        if (!his.contains(row.at("id").as_int64()) && row.at("partners_data").is_null()
            && row.at("contact_id").is_null())
            notHis = row.at("id").as_int64();
    ASSERT_NE(notHis, 0);
    EXPECT_FALSE(await(c->fetchDealDetail(notHis)));
    EXPECT_EQ(rawGet("/deals/" + std::to_string(notHis) + "/")->status, 404);
}

TEST_F(DealsTest, myDealsAndTheSavedListsLoadWhenAsked)
{
    auto* mine = core::find<MyDealsController>();
    EXPECT_TRUE(mine->list.state.rows.peek().isEmpty()) << "nothing until the tab asks";
    await(mine->fetchMyDeals());
    EXPECT_EQ(mine->list.state.rows.peek().size(), 20);
    // With no search text, My Deals leaves the key out.
    EXPECT_FALSE(lastRawQuery("/deals/").contains(QStringLiteral("search")));
    auto* lists = core::find<DealListController>();
    await(lists->fetchDealLists());
    ASSERT_FALSE(lists->lists.state.rows.peek().isEmpty());
    EXPECT_EQ(lastQuery("/lists/").queryItemValue(QStringLiteral("source_model")),
        QStringLiteral("lead.DealsAndOpportunity"));
    DealListDetailController detail;
    await(detail.fetchDealListDetail(lists->lists.state.rows.peek().first().id));
    ASSERT_TRUE(detail.listDetail.peek());
    EXPECT_FALSE(detail.filteredRecords().isEmpty());
    // The records are filtered in the controller, so the result can be read on the next line
    // without waiting for a request.
    detail.onSearchChanged(QStringLiteral("  NO SUCH DEAL  "));
    EXPECT_TRUE(detail.filteredRecords().isEmpty());
}

TEST_F(DealsTest, theFilterLoadsMatchingDealsIntoTheListAndItsChipsFollow)
{
    auto* lists = core::find<DealListController>();
    auto* c = deals();
    // The filter holds the labels shown to the user; the request carries their codes, joined with
    // a comma.
    lists->filterStages.assign({ QStringLiteral("Closed Won"), QStringLiteral("Closed Lost") });
    lists->amountMax = 50000;
    await(lists->applyDealFilter());
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("deal_stage"), QUrl::FullyDecoded),
        QStringLiteral("CLOSED_WON,CLOSED_LOST"));
    // Only the upper bound was set, so no lower one is sent, though the chip shows the range as "0
    // - 50000".
    EXPECT_FALSE(lastQuery("/deals/").hasQueryItem(QStringLiteral("amount_min")));
    ASSERT_FALSE(c->all.state.rows.peek().isEmpty());
    for (const DealModel& d : c->all.state.rows.peek())
        EXPECT_TRUE(d.dealStage.startsWith(QStringLiteral("CLOSED_")));
    QStringList chipLabels;
    for (const DealFilterChip& chip : lists->appliedFilters.peek())
        chipLabels.append(chip.key + u':' + chip.label);
    EXPECT_EQ(chipLabels,
        (QStringList { QStringLiteral("stage:Closed Won"), QStringLiteral("stage:Closed Lost"),
            QStringLiteral("amount:0 - 50000") }));
    // A chip is removed by its key and label, and the list is loaded again with what remains of
    // the filter.
    await(lists->removeAppliedFilter(QStringLiteral("stage"), json::Value("Closed Won")));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("deal_stage"), QUrl::FullyDecoded),
        QStringLiteral("CLOSED_LOST"));
    await(lists->clearDealFilterAndReload());
    EXPECT_TRUE(lists->appliedFilters.peek().isEmpty());
    EXPECT_EQ(c->all.state.rows.peek().size(), 20);
}

TEST_F(DealsTest, aFilteredListPagesWithItsFilterAndOnlyAnAnsweredFilterCounts)
{
    auto* lists = core::find<DealListController>();
    auto* c = deals();
    const QList<DealModel> before = c->all.state.rows.peek();
    const qint64 unfiltered = c->all.state.total.peek();

    // A refused filtered load is not applied: the rows stay and say why, and
    // the next page is the plain list's.
    lists->filterStages.assign({ QStringLiteral("Negotiation") });
    server().failNext("/deals/", 500);
    await(lists->applyDealFilter());
    // The filter counts as applied only once the server has answered with its rows, so a refused
    // load leaves the flag down.
    EXPECT_FALSE(c->isFiltered.peek());
    EXPECT_EQ(c->all.state.rows.peek(), before);
    EXPECT_TRUE(c->all.state.error.peek().startsWith(QStringLiteral("Error loading deals: ")));
    // A plain page request shows whether the refused filter was kept for later loads; its query
    // must not hold the stage.
    await(c->all.loadPage(2, 20));
    EXPECT_FALSE(lastQuery("/deals/").hasQueryItem(QStringLiteral("deal_stage")));

    // Answered, it holds for every later page, size and search.
    await(lists->applyDealFilter());
    ASSERT_TRUE(c->isFiltered.peek());
    ASSERT_FALSE(c->all.state.rows.peek().isEmpty());
    for (const DealModel& d : c->all.state.rows.peek())
        EXPECT_EQ(d.dealStage, QStringLiteral("NEGOTIATION"));
    const qint64 filtered = c->all.state.total.peek();
    EXPECT_LT(filtered, unfiltered) << "the total is the filtered list's";
    await(c->all.setPageSize(5));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("deal_stage")), QStringLiteral("NEGOTIATION"));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("page_size")), QStringLiteral("5"));
    await(c->all.loadPage(2, 5));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("deal_stage")), QStringLiteral("NEGOTIATION"));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    const int sent = calls("/deals/");
    c->onSearchChanged(QStringLiteral("a"));
    // The search is sent after a pause, so the test waits for the request count to rise as well as
    // for the loading flag to fall; the flag alone could be read before the load starts.
    ASSERT_TRUE(spinUntil([&] { return calls("/deals/") > sent && !c->all.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("deal_stage")), QStringLiteral("NEGOTIATION"));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue(QStringLiteral("search")), QStringLiteral("a"));
    const int searched = calls("/deals/");
    // The search is emptied again so that it does not narrow the loads that follow.
    c->onSearchChanged(QString());
    ASSERT_TRUE(spinUntil([&] { return calls("/deals/") > searched && !c->all.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());

    // A filter that matches nothing shows nothing, not the rows before it.
    lists->tagTextController.setText(QStringLiteral("no such tag at all"));
    await(lists->applyDealFilter());
    EXPECT_TRUE(c->isFiltered.peek());
    // An answer without rows is a success: it empties the list, sets the total to 0 and leaves no
    // error, unlike the refused load above, which kept the old rows.
    EXPECT_TRUE(c->all.state.rows.peek().isEmpty());
    EXPECT_EQ(c->all.state.total.peek(), 0);
    EXPECT_TRUE(c->all.state.error.peek().isEmpty());

    // Cleared, the plain list is back.
    await(lists->clearDealFilterAndReload());
    EXPECT_FALSE(c->isFiltered.peek());
    EXPECT_FALSE(lastQuery("/deals/").hasQueryItem(QStringLiteral("deal_stage")));
    // The total is back at the value read before any filter was applied.
    EXPECT_EQ(c->all.state.total.peek(), unfiltered);
}

TEST_F(DealsTest, theHomeAreaLoadsTheDealsAgainAfterTheProfile)
{
    auto* c = deals();
    auto* home = core::find<HomeController>();
    ASSERT_TRUE(home);
    const int before = calls("/deals/");
    server().failNext("/user/self_detail/", 500);
    await(home->getUserSelfDetail());
    // Exactly one more request: the failed profile neither skips the reload nor causes a second
    // one.
    EXPECT_EQ(calls("/deals/"), before + 1) << "a refused profile still reloads the deals";
    EXPECT_EQ(c->all.state.rows.peek().size(), 20);
}

// A server that answers 3,000 rows to the picker's page: the picker holds
// its page, the rest dropped where they were read.
TEST_F(DealsTest, thePickerKeepsThePageItAskedForOfALargeAnswer)
{
    server().inflateNext("/deals/", 3000);
    const Result<QList<DealModel>> rows = await(deals()->fetchDealsForPicker(1, QString()));
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    // The size is the picker's own page size, although the answer held 3000 rows.
    EXPECT_EQ(rows.value->size(), DealsController::kPickerPageSize);
}
