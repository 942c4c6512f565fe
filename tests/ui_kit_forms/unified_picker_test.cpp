/*
 * Drives a paged picker sheet with contacts from a test server. The fixture signs in, builds a
 * window and hands the sheet a loader that records each request before fetching its page and
 * turning the JSON into rows. A test opens the sheet through start(), acts on it with clicks and
 * keys, and waits in the event loop for rows, messages or the end of the sheet. Confirming stores
 * the chosen ids and answers with confirmFailure, which decides whether the sheet closes. Delayed
 * and failed server answers produce the overlapping loads and the error states.
 */
#include "../service/service_fixture.h"
#include "../support/screen_support.h"
#include "ui_fixture.h"

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/query_encoder.h"

#include <QTimer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace testing_support;

namespace {

// One row as the picker sees it: the name becomes the row's title, and the id identifies it in
// selections and confirmations.
struct ContactRow {
    qint64 id = 0;
    QString name;
    QString company;
    bool operator==(const ContactRow&) const = default;
};

// What the picker asked its loader for, compared as whole sequences in the tests. It holds the
// search as passed in, before scope takes the place of an empty one, so a scoped first page is
// still { 1, "" }.
struct Request {
    qint64 page;
    QString search;
    bool operator==(const Request&) const = default;
};

} // namespace

class UnifiedPickerTest : public ServiceTest {
protected:
    // The base set-up and the sign-in come before the window, since the loader asks for contacts
    // of the signed-in business.
    void SetUp() override
    {
        ServiceTest::SetUp();
        signIn();
        ui = std::make_unique<UiRoot>();
    }
    void TearDown() override
    {
        // The window goes first, which closes open sheets while the service fixture still stands.
        // The quick-add page is static state that would outlive the test, and its handler may
        // refer to a test's local variable, so it is cleared here.
        ui.reset();
        UnifiedPickerBottomSheet::setQuickAddPage(QStringLiteral("Associate Contact"), {});
        ServiceTest::TearDown();
    }

    // Contacts of the signed-in business, ten to a page, as a caller's loader would ask.
    std::function<QCoro::Task<PickerPage<ContactRow>>(qint64, QString)> loader()
    {
        // A load may end after its test: it then touches nothing of the fixture.
        return [this, alive = std::weak_ptr<bool>(m_alive)](
                   qint64 page, QString search) -> QCoro::Task<PickerPage<ContactRow>> {
            // Recorded before the await, so the list counts requests made and not answers
            // received. Tests can check at once that an action asked for nothing.
            requests.push_back({ page, search });
            QString url = ApiPath::getContactData() + QStringLiteral("page=") + QString::number(page)
                + QStringLiteral("&page_size=10");
            // A typed search wins over scope. With scope "bay" and an empty search the address
            // ends in search=bay; typing "chen" sends search=chen instead.
            const QString term = search.isEmpty() ? scope : search;
            if (!term.isEmpty())
                url += QStringLiteral("&search=") + query::encodeQueryComponent(term);
            const ApiResponse r = co_await ApiService().getRequest(url);
            if (alive.expired())
                co_return PickerPage<ContactRow>::failed(QStringLiteral("test over"));
            // This text is what the sheet shows as its reason, for example "status 500".
            if (!r.isOk())
                co_return PickerPage<ContactRow>::failed(QStringLiteral("status %1").arg(r.statusCode));
            PickerPage<ContactRow> out;
            const auto body = json::parseObject(r.body);
            if (!body)
                co_return PickerPage<ContactRow>::failed(QStringLiteral("malformed answer"));
            const json::Reader reader(*body);
            // An answer without a "results" array gives an empty page, not a failure.
            if (const json::Array* rows = reader.array("results"))
                for (const json::Value& v : *rows) {
                    const json::Reader row(v);
                    // Trimming removes the joining space when either part of the name is empty.
                    const QString name = (row.string("name") + u' ' + row.string("last_name")).trimmed();
                    out.rows.append({ row.integer("id"), name, row.string("business_name") });
                }
            // Rows gather over all loads in the order the answers arrive. An index here matches a
            // row on screen as long as a single load has been made.
            loaded.append(out.rows);
            co_return out;
        };
    }

    // Stays suspended while the sheet is open and sets closed when it ends, whether by a confirmed
    // choice or by closing the layers.
    QCoro::Task<> open(
        bool multi, UnifiedPickerOptions<ContactRow> options = {}, QString title = QStringLiteral("Select Contacts"))
    {
        co_await UnifiedPickerBottomSheet::show<ContactRow>([](const ContactRow& c) { return c.name; }, loader(),
            [](const ContactRow& c) { return c.id; }, multi,
            [this](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
                // Stored on a failing attempt too, so confirmedIds alone does not prove that the
                // sheet accepted the choice.
                confirmedIds = ids;
                co_return confirmFailure;
            },
            title, std::move(options));
        closed = true;
    }

    // Starts open() without waiting for its end, so the test can go on to use the sheet. The
    // ASSERT leaves this helper but not the calling test.
    void start(
        bool multi, UnifiedPickerOptions<ContactRow> options = {}, QString title = QStringLiteral("Select Contacts"))
    {
        QCoro::connect(open(multi, std::move(options), std::move(title)), ui->root.get(), [] {});
        flushEvents();
        ASSERT_NE(ui->find(QStringLiteral("unifiedPicker")), nullptr);
    }

    // Reads the top layer, so the list is empty once the sheet has closed. A test that needs the
    // titles afterwards must take them before confirming.
    QStringList rowTitles() const
    {
        QStringList titles;
        if (QWidget* c = ui->topContent())
            for (QLabel* l : c->findChildren<QLabel*>(QStringLiteral("pickerRowTitle")))
                titles << l->text();
        return titles;
    }
    QList<QWidget*> rows() const
    {
        QWidget* c = ui->topContent();
        return c ? c->findChildren<QWidget*>(QStringLiteral("pickerRow")) : QList<QWidget*> {};
    }
    // Waits for exactly n rows; having more does not satisfy it, so duplicated rows fail the
    // caller's check.
    bool waitForRows(int n)
    {
        return spinUntil([&] { return rowTitles().size() == n; });
    }
    void scrollToEnd()
    {
        auto* list = ui->find<QScrollArea>(QStringLiteral("pickerList"));
        ASSERT_NE(list, nullptr);
        // Pending layout work must run first, or the scroll bar's maximum would still be that of
        // the earlier rows.
        flushEvents();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        flushEvents();
    }
    PrimaryButton* confirm() const { return ui->find<PrimaryButton>(QStringLiteral("pickerConfirm")); }
    // The shown widget of that name in the sheet, or nullptr.
    QWidget* shown(const QString& name) const
    {
        // Unlike find(), this passes over widgets that exist but are hidden, which matters for the
        // empty, error and retry parts of the sheet.
        if (QWidget* c = ui->topContent())
            for (QWidget* w : c->findChildren<QWidget*>(name))
                if (w->isVisible())
                    return w;
        return nullptr;
    }
    QLineEdit* search() const
    {
        QWidget* box = ui->find(QStringLiteral("pickerSearch"));
        return box ? box->findChild<QLineEdit*>() : nullptr;
    }

    // The value has no meaning. The loader holds a weak pointer to it and looks at whether it has
    // expired.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<UiRoot> ui;
    std::vector<Request> requests;
    // Narrows the loader's unsearched pages to a known set of contacts.
    QString scope;
    QList<qint64> confirmedIds;
    QList<ContactRow> loaded;
    // Empty by default, which makes a confirmation succeed; a text makes it fail with that
    // message.
    PickerOutcome confirmFailure;
    // A test that opens a second sheet has to set this back to false first.
    bool closed = false;
};

TEST_F(UnifiedPickerTest, onAPhoneALongNameAndAddressEndInAnEllipsisWithTheWholeTextAsTheirTip)
{
    // Replaces the window made in SetUp(). The constructor also passes the new size to ScreenUtil,
    // so this has to happen before the sheet opens.
    ui = std::make_unique<UiRoot>(testing_support::kPhoneSize);
    scope = QStringLiteral("chen");
    UnifiedPickerOptions<ContactRow> o;
    const QString address = QStringLiteral("laura.chen.procurement.department@northern-harbour-logistics.example");
    o.displaySubtitle = [address](const ContactRow&) { return std::optional<QString>(address); };
    start(false, o);
    ASSERT_TRUE(spinUntil([&] { return !rowTitles().isEmpty(); }));
    // The widths are final once the sheet has stopped moving, so the shortened text is read after
    // that.
    waitUntilStill(ui->root.get());
    QLabel* subtitle = nullptr;
    for (QLabel* l : ui->topContent()->findChildren<QLabel*>(QStringLiteral("pickerRowSubtitle")))
        if (l->isVisible())
            subtitle = l;
    ASSERT_TRUE(subtitle);
    // The ellipsis is part of the label's own text, so the full address has to be found in the
    // tooltip.
    EXPECT_TRUE(subtitle->text().endsWith(u'…')) << subtitle->text().toStdString();
    EXPECT_EQ(subtitle->toolTip(), address);
    EXPECT_EQ(textsCutShort(ui->root.get()), QStringList());
    EXPECT_EQ(cutAtTheSides(ui->root.get()), QStringList());
    saveScreenshot(ui->root.get(), QStringLiteral("unified_picker_long_address_360x724"));
}

TEST_F(UnifiedPickerTest, pagingStopsAtTheFirstReplyOfFewerThanTenRows)
{
    // A known set of contacts whose count is no multiple of ten.
    scope = QStringLiteral("bay");
    // Asks the service directly and not through the loader, so this request is missing from
    // requests. It uses the same search as scope and therefore counts the same contacts.
    const ApiResponse probe
        = await(ApiService().getRequest(ApiPath::getContactData() + QStringLiteral("page=1&page_size=10&search=bay")));
    const qint64 total = json::Reader(json::parseObject(probe.body).value_or(json::Object())).integer("count");
    ASSERT_GT(total, 10);
    // With a multiple of ten the last page would be full, and it would take one more request to
    // find the end.
    ASSERT_NE(total % 10, 0);
    // Rounds up: a total of 23 gives (23 + 9) / 10 = 3 pages, and the loop below waits for 20 and
    // then 23 rows.
    const qint64 pages = (total + 9) / 10;

    start(true);
    ASSERT_TRUE(waitForRows(10));
    std::vector<Request> expected { { 1, {} } };
    for (qint64 page = 2; page <= pages; ++page) {
        // Each scroll should bring one page. Waiting for its rows before the next scroll keeps two
        // loads from overlapping.
        scrollToEnd();
        ASSERT_TRUE(waitForRows(int(std::min(page * 10, total))));
        expected.push_back({ page, {} });
    }
    // The last page held fewer than ten: paging has ended. A scroll to the
    // end asks at once, so a request would be recorded by now.
    scrollToEnd();
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(rowTitles().size(), total);
    // Comparing the whole sequence catches a page that was skipped or asked for twice, and a
    // request after the last page.
    EXPECT_EQ(requests, expected);
    saveScreenshot(ui->root.get(), QStringLiteral("unified_picker_multi"));
}

TEST_F(UnifiedPickerTest, aSearchTypedDuringALoadIsLoadedWhenThatLoadEnds)
{
    // Holds back the answer to the first page, so the typing below falls into a running load.
    server().delayNext("/contacts/", 900);
    start(true);
    ASSERT_NE(search(), nullptr);
    QTest::keyClicks(search(), QStringLiteral("chen"));
    // The search's debounce fires while the first page is still on its way.
    ASSERT_TRUE(spinUntil([&] { return requests.size() == 2 && rowTitles().size() == 1; }));
    EXPECT_EQ(rowTitles(), QStringList { QStringLiteral("Laura Chen") }); // nothing of the superseded answer
    // Four keystrokes lead to one request, with the complete word.
    EXPECT_EQ(requests, (std::vector<Request> { { 1, {} }, { 1, QStringLiteral("chen") } }));
}

TEST_F(UnifiedPickerTest, aSearchThatDiffersOnlyBySpacesLoadsNothingAndClearingReloadsPageOne)
{
    start(true);
    ASSERT_TRUE(waitForRows(10));
    QTest::keyClicks(search(), QStringLiteral("  "));
    auto* debounce = ui->root->findChild<QTimer*>(QStringLiteral("pickerSearchDebounce"));
    ASSERT_NE(debounce, nullptr);
    // Checking before the timer has run out would prove nothing, as a request could still follow.
    ASSERT_TRUE(spinUntil([debounce] { return !debounce->isActive(); })); // the pause is over
    EXPECT_EQ(requests.size(), 1u);
    QTest::keyClicks(search(), QStringLiteral("weiss"));
    ASSERT_TRUE(spinUntil([&] { return rowTitles() == QStringList { QStringLiteral("Hannah Weiss") }; }));
    // The field still holds the two leading spaces, so selecting everything clears them together
    // with the name.
    search()->selectAll();
    QTest::keyClick(search(), Qt::Key_Backspace);
    ASSERT_TRUE(waitForRows(10));
    EXPECT_EQ(requests.back(), (Request { 1, QString() }));
}

TEST_F(UnifiedPickerTest, aRefreshDuringALoadDoesNotDuplicateRows)
{
    int quickAdds = 0;
    // Answering true reports that something was added, which makes the sheet load again from page
    // one.
    UnifiedPickerBottomSheet::setQuickAddPage(QStringLiteral("Associate Contact"), [&quickAdds]() -> QCoro::Task<bool> {
        ++quickAdds;
        co_return true;
    });
    server().delayNext("/contacts/", 700);
    start(true, {}, QStringLiteral("Associate Contact"));
    auto* add = ui->find<QAbstractButton>(QStringLiteral("pickerQuickAdd"));
    ASSERT_NE(add, nullptr);
    click(add);
    ASSERT_TRUE(spinUntil([&] { return requests.size() == 2 && rowTitles().size() == 10; }));
    // The row count above can be reached before the second answer is in. Counting again after both
    // shows that neither was appended to the other.
    ASSERT_TRUE(waitForAnswers()); // both pages are in
    EXPECT_EQ(quickAdds, 1);
    EXPECT_EQ(rowTitles().size(), 10);
}

TEST_F(UnifiedPickerTest, theQuickAddButtonShowsOnlyForTheExactTitles)
{
    start(false, {}, QStringLiteral("associate company"));
    EXPECT_EQ(ui->find(QStringLiteral("pickerQuickAdd")), nullptr);
    // The first sheet must have ended before the second opens, or its late end would set closed
    // during the second half.
    ui->host->closeAll();
    ASSERT_TRUE(spinUntil([&] { return closed; }));
    closed = false;
    start(false, {}, QStringLiteral("Associate Company"));
    EXPECT_NE(ui->find(QStringLiteral("pickerQuickAdd")), nullptr);
}

TEST_F(UnifiedPickerTest, singleChoiceKeepsExactlyOneRowAndConfirmsIt)
{
    UnifiedPickerOptions<ContactRow> options;
    options.initialSelectedIds = { 999 }; // on no loaded page
    start(false, options);
    ASSERT_TRUE(waitForRows(10));
    ASSERT_NE(confirm(), nullptr);
    EXPECT_FALSE(confirm()->isDisabledState()); // the preselected id counts at once
    EXPECT_EQ(confirm()->label(), QStringLiteral("Confirm"));
    // Looks the rows up anew on each call and so keeps no pointer to a row across a click.
    const auto tick
        = [&](int i) { return rows().at(i)->findChild<QWidget*>(QStringLiteral("pickerRowTick"))->isVisible(); };
    click(rows().at(2));
    EXPECT_TRUE(tick(2));
    click(rows().at(4));
    EXPECT_FALSE(tick(2));
    EXPECT_TRUE(tick(4));
    click(rows().at(4)); // the checked row stays checked
    EXPECT_TRUE(tick(4));
    click(confirm());
    ASSERT_TRUE(spinUntil([&] { return closed; }));
    // Choosing a row also replaced the preselected 999. One page was loaded, so loaded.at(4) is
    // the fifth row on screen.
    EXPECT_EQ(confirmedIds, QList<qint64> { loaded.at(4).id });
    EXPECT_EQ(ui->layerCount(), 0);
}

TEST_F(UnifiedPickerTest, multipleChoiceConfirmsItemsThenIdsInSelectionOrder)
{
    QList<ContactRow> confirmedItems;
    UnifiedPickerOptions<ContactRow> options;
    options.initialSelectedIds = { 777 }; // a row never loaded: counted, without an item
    // Without a text of the caller's, the button shows "Confirm" with the count in brackets.
    options.confirmButtonText = std::nullopt;
    options.onConfirmItems = [&confirmedItems](QList<ContactRow> items) -> QCoro::Task<PickerOutcome> {
        confirmedItems = items;
        co_return std::nullopt;
    };
    start(true, options);
    ASSERT_TRUE(waitForRows(10));
    EXPECT_EQ(confirm()->label(), QStringLiteral("Confirm (1)"));
    // Traced for rows a, b and c: the selection grows from 777 to 777, a, b, c. Deselecting a
    // leaves 777, b, c, and selecting it again gives 777, b, c, a.
    click(rows().at(0));
    click(rows().at(1));
    click(rows().at(2));
    click(rows().at(0)); // deselect, then select again: it moves to the end
    click(rows().at(0));
    EXPECT_EQ(confirm()->label(), QStringLiteral("Confirm (4)"));
    // Taken now, because the titles can no longer be read once the sheet has closed.
    const QStringList titles = rowTitles();
    click(confirm());
    ASSERT_TRUE(spinUntil([&] { return closed; }));
    ASSERT_EQ(confirmedIds.size(), 4);
    EXPECT_EQ(confirmedIds.first(), 777);
    // Four ids but three items: 777 was not loaded, so there is no row to hand over for it. The
    // ids are therefore one place ahead of the items.
    ASSERT_EQ(confirmedItems.size(), 3);
    EXPECT_EQ(confirmedItems.at(0).name, titles.at(1));
    EXPECT_EQ(confirmedItems.at(1).name, titles.at(2));
    EXPECT_EQ(confirmedItems.at(2).name, titles.at(0));
    EXPECT_EQ(confirmedIds.at(1), confirmedItems.at(0).id);
    EXPECT_EQ(confirmedIds.at(3), confirmedItems.at(2).id);
}

TEST_F(UnifiedPickerTest, theConfirmButtonNamesTheCountOrTheCallersTextAndNeedsASelection)
{
    UnifiedPickerOptions<ContactRow> options;
    options.confirmButtonText = QStringLiteral("Assign");
    start(true, options);
    ASSERT_TRUE(waitForRows(10));
    EXPECT_EQ(confirm()->label(), QStringLiteral("Assign"));
    EXPECT_TRUE(confirm()->isDisabledState());
    // Nothing is selected, so this click must not confirm.
    click(confirm());
    EXPECT_FALSE(closed);
    click(rows().at(3));
    EXPECT_EQ(confirm()->label(), QStringLiteral("Assign"));
    EXPECT_FALSE(confirm()->isDisabledState());
}

TEST_F(UnifiedPickerTest, aFailingConfirmKeepsTheSheetOpenWithItsSelection)
{
    confirmFailure = QStringLiteral("List is full");
    start(true);
    ASSERT_TRUE(waitForRows(10));
    click(rows().at(1));
    click(confirm());
    ASSERT_TRUE(
        spinUntil([&] { return SnackBar::visibleMessage(ui->topContent()) == QStringLiteral("List is full"); }));
    EXPECT_FALSE(closed);
    EXPECT_EQ(confirm()->label(), QStringLiteral("Confirm (1)"));
    EXPECT_FALSE(confirm()->isLoading());
    // The next confirmation succeeds. No row is clicked again, so the one id it delivers shows
    // that the selection survived the failure.
    confirmFailure.reset();
    click(confirm());
    ASSERT_TRUE(spinUntil([&] { return closed; }));
    EXPECT_EQ(confirmedIds.size(), 1);
}

TEST_F(UnifiedPickerTest, aFailedFirstPageSaysWhyWithARetryInTheListsPlaceNeverNoItems)
{
    server().failNext("/contacts/", 500);
    start(true);
    QWidget* retry = nullptr;
    // The lambda also stores the button it finds, for the click further down.
    ASSERT_TRUE(spinUntil([&] { return (retry = shown(QStringLiteral("compactListRetry"))) != nullptr; }));
    auto* reason = qobject_cast<QLabel*>(shown(QStringLiteral("compactListErrorText")));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), QStringLiteral("status 500"));
    EXPECT_EQ(shown(QStringLiteral("pickerEmpty")), nullptr) << "a failure is not \"No items found\"";
    // The reason stands in place of the list and is not repeated as a passing message.
    EXPECT_TRUE(SnackBar::visibleMessage(ui->topContent()).isEmpty());
    saveScreenshot(ui->root.get(), QStringLiteral("unified_picker_failed"));
    click(retry);
    ASSERT_TRUE(waitForRows(10));
    EXPECT_EQ(shown(QStringLiteral("compactListError")), nullptr);
    // One failed request and one retry; showing the error must not load again by itself.
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(UnifiedPickerTest, aFailedNextPageSaysWhyUnderTheRowsAndRetryAsksForItAgain)
{
    start(true);
    ASSERT_TRUE(waitForRows(10));
    // Set after the first page has arrived, so the failure hits the request for page two.
    server().failNext("/contacts/", 500);
    scrollToEnd();
    QWidget* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = shown(QStringLiteral("compactListRetry"))) != nullptr; }));
    EXPECT_EQ(rowTitles().size(), 10) << "the rows stay";
    // Scrolling does not ask again behind the reason; Retry does.
    scrollToEnd();
    // Requests are recorded as they are made, so a third one would already be counted.
    EXPECT_EQ(requests.size(), 2u);
    click(retry);
    ASSERT_TRUE(waitForRows(20));
    // The failed request and the retry both name page two: a failure does not move the page number
    // on.
    EXPECT_EQ(requests.at(1), (Request { 2, {} }));
    EXPECT_EQ(requests.back(), (Request { 2, {} }));
    EXPECT_EQ(shown(QStringLiteral("compactListError")), nullptr);
}

TEST_F(UnifiedPickerTest, closingTheSheetDuringALoadIsSafe)
{
    server().delayNext("/contacts/", 500);
    start(true);
    // Closes the sheet while the first page is still held back, so the answer arrives with no
    // sheet left to show it.
    ui->host->closeAll();
    ASSERT_TRUE(spinUntil([&] { return closed; }));
    ASSERT_TRUE(waitForAnswers()); // the late answer has come
    EXPECT_EQ(ui->layerCount(), 0);
}
