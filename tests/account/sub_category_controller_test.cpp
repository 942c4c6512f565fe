#include "account_fixture.h"

#include "models/customization/customization_list.h"
#include "service/api_path.h"

#include <chrono>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::ToastCapture;
using testing_support::waitForAnswers;

namespace {

constexpr char kStages[] = "/deals/deal_stage/";
constexpr char kStagesSync[] = "/deals/deal_stage/bulk-sync/";
constexpr char kTypes[] = "/deals/type/";
constexpr char kTypesSync[] = "/deals/type/bulk-sync/";

// Returns the position of the first row whose label matches exactly, case included, or -1 when
// there is none. Tests use -1 to prove that an option is absent, so check the result before
// indexing with it.
int rowIndex(const QList<DropdownOptionModel>& rows, const QString& label)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].label == label)
            return int(i);
    return -1;
}

} // namespace

TEST_F(AccountTest, theFourteenListsKeepTheirTitlesAndPaths)
{
    const auto lists = customization::allSubCategories();
    // A fatal check: if the number of lists changes, the test stops before the walk below.
    ASSERT_EQ(lists.size(), 14);
    EXPECT_EQ(customization::title(CustomizationSubCategory::priority), QStringLiteral("Task Priority"));
    EXPECT_EQ(customization::description(CustomizationSubCategory::dealStage),
        QStringLiteral("Define and manage deal stage"));
    EXPECT_EQ(ApiPath::customizationBulkSync(CustomizationSubCategory::dealStage), url("/deals/deal_stage/bulk-sync/"));
    EXPECT_TRUE(customization::emptyImage(CustomizationSubCategory::dealPriority).isEmpty());
    // Every list is served and accepts its whole-list write.
    for (CustomizationSubCategory list : lists) {
        // Puts the list's name into the failure message, since the checks below read the same for
        // every pass of the loop.
        SCOPED_TRACE(customization::enumName(list).toStdString());
        const auto r = rawGet(customization::listPath(list).toStdString());
        // A list that gives no answer ends the test, because r is dereferenced next; a wrong
        // status is recorded and the walk goes on.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
    }
}

// The id, value, order and colour of a new option, and what an add sends.
// The stand-in's orders count from 1, so a new option's order follows the
// largest one held, not the number of options.
TEST_F(AccountTest, aNewOptionTakesTheNextIdItsValueAndTheEnd)
{
    SubCategoryController* c = editor();
    await(c->loadData(CustomizationSubCategory::dealStage, CustomizationCategory::deals));
    ASSERT_TRUE(c->isReady());
    // A copy, so it stays the list as loaded while the adds below change items.
    const auto before = c->items.peek();
    qint64 maxId = 0;
    qint64 maxOrder = 0;
    for (const auto& o : before) {
        maxId = std::max(maxId, o.id);
        maxOrder = std::max(maxOrder, o.order);
    }
    // Makes sure the data can tell the two rules apart. With five options ordered 1 to 5, an order
    // taken from the count would be 5, which is in use, while the largest order plus one gives 6.
    ASSERT_GE(maxOrder, before.size()); // what made the count repeat an order
    struct Case {
        QString label;
        QString colour;
        QString value;
    };
    // The second label has two spaces and expects two hyphens: each space is replaced by itself
    // and a run is not collapsed.
    const Case cases[] = {
        { QStringLiteral("Hot Lead"), QStringLiteral("#B91C1C"), QStringLiteral("hot-lead") },
        { QStringLiteral("Second  Look"), QStringLiteral("#2563EB"), QStringLiteral("second--look") },
    };
    int n = 0;
    for (const Case& k : cases) {
        ASSERT_TRUE(c->addItem(k.colour, k.label));
        const DropdownOptionModel& added = c->items.peek().back();
        // n is the number of adds already made, so with a largest id of 40 the two new options get
        // 41 and 42. The second add has to count the first one, although it is not saved yet.
        EXPECT_EQ(added.id, maxId + 1 + n);
        EXPECT_EQ(added.value, k.value);
        EXPECT_EQ(added.order, maxOrder + 1 + n);
        for (const auto& o : before)
            EXPECT_NE(o.order, added.order) << o.label.toStdString();
        EXPECT_EQ(added.colorHex, k.colour);
        // The fallback is true, so a flag that was left unset fails here as well: a new option
        // must carry an explicit false.
        EXPECT_FALSE(added.isDefault.value_or(true));
        EXPECT_FALSE(added.isRestricted.value_or(true));
        ++n;
    }
    EXPECT_TRUE(await(c->syncImmediate()));
    // Two adds, one request: the write carries the whole list, not one call per option.
    EXPECT_EQ(calls(kStagesSync), 1);
    const auto stored = serverList(kStages);
    EXPECT_EQ(stored.size(), std::size_t(before.size() + 2));
    // The option added last has the largest order, so it is expected at the end of the stored
    // list.
    EXPECT_EQ(stored.back().at("color").as_string(), "#2563EB");
    EXPECT_EQ(stored.back().at("value").as_string(), "second--look");
}

// The whole-list write sends back the types the server gave: its numbers
// stay numbers, and a new option carries the list's own field and business.
TEST_F(AccountTest, theSyncSendsTheServersTypesBack)
{
    SubCategoryController* c = editor();
    await(c->loadData(CustomizationSubCategory::dealStage, CustomizationCategory::deals));
    ASSERT_TRUE(c->isReady());
    // Read past the controller, so the types compared are those in the server's own JSON and not
    // what the client's model made of them.
    const auto given = rawGet(kStages);
    ASSERT_TRUE(given);
    const auto listed = json::parse(QByteArray::fromStdString(given->body));
    ASSERT_TRUE(listed && listed->is_array() && !listed->as_array().empty());
    const json::Object& first = listed->as_array().front().as_object();
    // The point of the test rests on this: if the server gave the business as text, the comparison
    // below would not show that a number stays a number.
    ASSERT_TRUE(first.at("business").is_int64());
    ASSERT_TRUE(c->addItem(QStringLiteral("#B91C1C"), QStringLiteral("Hot Lead")));
    EXPECT_TRUE(await(c->syncImmediate()));
    const auto seen = server().lastRequest(kStagesSync);
    ASSERT_TRUE(seen);
    const auto sent = json::parse(QByteArray::fromStdString(seen->body));
    ASSERT_TRUE(sent && sent->is_array());
    ASSERT_EQ(sent->as_array().size(), std::size_t(c->items.peek().size()));
    for (const json::Value& v : sent->as_array()) {
        const json::Object& o = v.as_object();
        SCOPED_TRACE(std::string(o.at("label").as_string()));
        // This covers the added option too, which has no server row of its own and must take both
        // values from the list it joins.
        EXPECT_EQ(o.at("business"), first.at("business"));
        EXPECT_EQ(o.at("custom_field"), first.at("custom_field"));
        EXPECT_TRUE(o.at("id").is_int64());
        EXPECT_TRUE(o.at("order").is_int64());
    }
}

TEST_F(AccountTest, aBurstOfEditsIsSentAsOnePutAfterTheLastOne)
{
    SubCategoryController* c = editor();
    await(c->loadData(CustomizationSubCategory::dealStage, CustomizationCategory::deals));
    // Kept as ids, because the reorder below changes which option sits at which position.
    const qint64 first = c->items.peek().at(0).id;
    const qint64 second = c->items.peek().at(1).id;
    c->setDefaultItem(second);
    c->editItem(QStringLiteral("#123456"), first, QStringLiteral("Qualified Lead"));
    c->reorder(0, 3);
    c->toggleHidden(second);
    EXPECT_TRUE(c->hasPendingSync());
    EXPECT_EQ(calls(kStagesSync), 0);
    // Spinning runs the event loop, which lets the wait after the last edit run out. The count of
    // 0 above was read before the loop had a chance to run.
    ASSERT_TRUE(spinUntil([] { return calls(kStagesSync) == 1; }));
    // A counted call may not be answered yet; the stored list is read once the answer is in.
    ASSERT_TRUE(waitForAnswers());
    // Nothing else follows the one send.
    EXPECT_TRUE(spinUntil([c] { return !c->hasPendingSync(); }));
    EXPECT_EQ(calls(kStagesSync), 1);
    const auto stored = serverList(kStages);
    EXPECT_EQ(labels(stored), labels(c->items.peek()));
    // Counted over all rows, because choosing a new default must also clear the old one.
    int defaults = 0;
    for (const auto& row : stored)
        defaults += row.at("is_default").as_bool() ? 1 : 0;
    EXPECT_EQ(defaults, 1);
    // An edit that changes nothing sends nothing.
    const auto& now = c->items.peek().front();
    EXPECT_TRUE(c->editItem(now.colorHex, now.id, now.label));
    EXPECT_FALSE(c->hasPendingSync());
}

// A drag under a search moves the shown options among themselves; the
// options the search hides stay in the list and in the send.
TEST_F(AccountTest, aReorderUnderASearchKeepsTheHiddenOptions)
{
    SubCategoryController* c = editor();
    await(c->loadData(CustomizationSubCategory::dealStage, CustomizationCategory::deals));
    const auto all = c->items.peek();
    c->searchController.setText(QStringLiteral("closed"));
    c->onSearchChanged(QStringLiteral("closed"));
    // A drag needs two shown rows, and the indexes below rely on there being exactly two.
    ASSERT_EQ(c->filteredItems.size(), 2);
    const QString firstShown = c->filteredItems.at(0).label;
    // Both indexes count shown rows, not rows of the full list. Target 2 is one past the last
    // shown row, so the row dragged from 0 ends at index 1.
    c->reorder(0, 2);
    EXPECT_EQ(c->filteredItems.at(1).label, firstShown);
    EXPECT_EQ(c->items.size(), all.size());
    EXPECT_TRUE(await(c->syncImmediate()));
    const auto stored = serverList(kStages);
    EXPECT_EQ(stored.size(), std::size_t(all.size()));
    // Positions have changed on purpose, so both label lists are sorted to compare what they
    // contain; a lost or doubled option would still show.
    QStringList storedLabels = labels(stored);
    QStringList allLabels = labels(all);
    storedLabels.sort();
    allLabels.sort();
    EXPECT_EQ(storedLabels, allLabels);
    const QList<DropdownOptionModel> now = c->items.peek();
    // The full list must follow the drag as well: the option moved down the search result also
    // comes later among all options.
    EXPECT_GT(rowIndex(now, firstShown), rowIndex(now, c->filteredItems.at(0).label));
    // A reorder numbers the whole list afresh from 0, hidden options included, although the orders
    // loaded from the server count from 1.
    for (qsizetype i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i].order, i);
}

// After a failed load nothing is taken or sent: an add must not replace the
// server's list with itself alone.
TEST_F(AccountTest, nothingIsSentWhileTheListHasNotLoaded)
{
    SubCategoryController* c = editor();
    // Fails the next request on this path and no more, so reading the same path further down gets
    // the real list.
    server().failNext(kStages, 500);
    await(c->loadData(CustomizationSubCategory::dealStage, CustomizationCategory::deals));
    EXPECT_FALSE(c->isReady());
    EXPECT_TRUE(c->items.peek().isEmpty());
    EXPECT_FALSE(c->loadError.peek().isEmpty());
    EXPECT_FALSE(c->addItem(QStringLiteral("#B91C1C"), QStringLiteral("Lonely")));
    EXPECT_FALSE(await(c->syncImmediate()));
    EXPECT_EQ(calls(kStagesSync), 0);
    EXPECT_GT(serverList(kStages).size(), 1u);

    // While a load runs, the previous list is not edited either.
    await(c->loadData(CustomizationSubCategory::dealType, CustomizationCategory::deals));
    // Holds back the answer so that the add below falls inside the running load.
    server().delayNext(kStages, 300);
    // The call starts the load and the handle is awaited later; the add in between must be
    // refused.
    auto loading = c->loadData(CustomizationSubCategory::dealStage, CustomizationCategory::deals);
    EXPECT_FALSE(c->addItem(QStringLiteral("#B91C1C"), QStringLiteral("Too Early")));
    await(std::move(loading));
    EXPECT_TRUE(c->isReady());
    EXPECT_EQ(rowIndex(c->items.peek(), QStringLiteral("Too Early")), -1);
    // The previous list was the types list, so a write here would mean that the early add had gone
    // to it.
    EXPECT_EQ(calls(kTypesSync), 0);
}

// A change still waiting when another list is opened goes to its own list.
TEST_F(AccountTest, aPendingSendGoesToItsOwnListWhenTheUserSwitches)
{
    SubCategoryController* c = editor();
    await(c->loadData(CustomizationSubCategory::dealType, CustomizationCategory::deals));
    const int typesBefore = int(c->items.size());
    ASSERT_TRUE(c->addItem(QStringLiteral("#22C55E"), QStringLiteral("Upsell")));
    // The waiting write goes out as part of opening the next list, so it can be counted as soon as
    // this load is done.
    await(c->loadData(CustomizationSubCategory::dealStage, CustomizationCategory::deals));
    EXPECT_EQ(calls(kTypesSync), 1);
    EXPECT_EQ(calls(kStagesSync), 0);
    EXPECT_EQ(int(serverList(kTypes).size()), typesBefore + 1);
    EXPECT_EQ(rowIndex(c->items.peek(), QStringLiteral("Upsell")), -1);

    // Closing the editor sends what still waits.
    ASSERT_TRUE(c->addItem(QStringLiteral("#22C55E"), QStringLiteral("Parked")));
    // Nothing is awaited here, so the test spins until the call arrives and then waits for its
    // answer.
    c->flushPending();
    ASSERT_TRUE(spinUntil([] { return calls(kStagesSync) == 1; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(labels(serverList(kStages)).contains(QStringLiteral("Parked")));
}

// A refused send is told and the list shows what the server kept.
TEST_F(AccountTest, aRefusedBulkSyncIsReportedAndTheListRestored)
{
    SubCategoryController* c = editor();
    await(c->loadData(CustomizationSubCategory::dealStage, CustomizationCategory::deals));
    const QStringList before = labels(c->items.peek());
    ToastCapture toasts;
    // Fails the write path alone; reading the list still works.
    server().failNext(kStagesSync, 500);
    ASSERT_TRUE(c->addItem(QStringLiteral("#B91C1C"), QStringLiteral("Refused")));
    EXPECT_FALSE(await(c->syncImmediate()));
    ASSERT_EQ(toasts.failures().size(), 1);
    EXPECT_TRUE(toasts.failures().front().startsWith(QStringLiteral("The deal stage options were not saved")));
    // The add had already changed items, so equal labels mean that it was taken back after the
    // refusal.
    EXPECT_EQ(labels(c->items.peek()), before);
    EXPECT_TRUE(c->isReady());
}

// The stand-in refuses list writes to the roles that may not customise, and
// keeps its own restricted options.
TEST_F(AccountTest, theServerRefusesOtherRolesAndKeepsRestrictedOptions)
{
    // The add below succeeds in the editor even for this role; the refusal comes from the server
    // when the list is sent.
    signInAs(3); // a sub-admin
    SubCategoryController* c = editor(UserRole::subAdmin);
    await(c->loadData(CustomizationSubCategory::leadStage, CustomizationCategory::leads));
    ToastCapture toasts;
    ASSERT_TRUE(c->addItem(QStringLiteral("#B91C1C"), QStringLiteral("Not Mine")));
    EXPECT_FALSE(await(c->syncImmediate()));
    EXPECT_FALSE(labels(serverList("/leads/lead_stage/")).contains(QStringLiteral("Not Mine")));

    signInAs(2); // an admin
    await(c->loadData(CustomizationSubCategory::leadStage, CustomizationCategory::leads));
    ASSERT_TRUE(c->addItem(QStringLiteral("#22C55E"), QStringLiteral("QUALIFIED")));
    const qint64 id = c->items.peek().back().id;
    // The new option starts unrestricted on the client. The mark checked further down comes from
    // the server, which is why the list is loaded again after the sync.
    EXPECT_TRUE(c->items.peek().back().isRestricted.value_or(false) == false);
    EXPECT_TRUE(await(c->syncImmediate()));
    await(c->loadData(CustomizationSubCategory::leadStage, CustomizationCategory::leads));
    const auto& kept = c->items.peek();
    const int at = rowIndex(kept, QStringLiteral("QUALIFIED"));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(kept[at].isRestricted.value_or(false));
    // Leaving it out does not remove it.
    c->deleteItem(id);
    // The server accepts a list without the option and still keeps it, so a successful sync does
    // not prove that a deletion took effect.
    EXPECT_TRUE(await(c->syncImmediate()));
    EXPECT_TRUE(labels(serverList("/leads/lead_stage/")).contains(QStringLiteral("QUALIFIED")));
}
