/*
 * Drives the bottom sheets as a user would: a test opens a sheet on a UiRoot, finds its widgets by
 * object name, clicks or types, and then waits for the sheet's task to deliver its answer. Opening
 * is asynchronous, so flushEvents runs before widgets are looked up, and spinUntil waits for
 * results that come later. An empty answer means dismissed, which the tests keep apart from a
 * confirmed but empty choice. The create-list tests also run a local server and compare what the
 * sheet sent with what it showed.
 */
#include "../service/service_fixture.h"
#include "ui_fixture.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/create_list_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/update_remark_bottom_sheet.h"
#include "common_widgets/bottom_sheet/pick_multi.h"
#include "controller/home_controller.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "utils/methods.h"

#include <dev_server.h>

#include "core/http.h"
#include "core/router.h"

#include <QTimer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace testing_support;

namespace {

// Reads the row texts of the topmost sheet, plain rows first and check rows after them. It returns
// an empty list when no sheet is open, so it can be polled inside spinUntil while a sheet changes.
QStringList visibleRows(UiRoot& ui)
{
    QStringList out;
    if (QWidget* c = ui.topContent()) {
        for (QLabel* l : c->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
            out << l->text();
        for (QCheckBox* b : c->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")))
            out << b->text();
    }
    return out;
}

// Needs an open sheet. Gives nullptr when no row has that text, for instance after a search has
// removed it. Look the row up again after the list changes rather than keeping the pointer.
QCheckBox* checkRow(UiRoot& ui, const QString& text)
{
    for (QCheckBox* b : ui.topContent()->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")))
        if (b->text() == text)
            return b;
    return nullptr;
}

// Gives nullptr when the sheet has no search box, which one test relies on to show that a sheet
// without a loader offers none.
QLineEdit* sheetSearch(UiRoot& ui)
{
    QWidget* box = ui.find(QStringLiteral("sheetSearch"));
    return box ? box->findChild<QLineEdit*>() : nullptr;
}

const QStringList kFruits { QStringLiteral("Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry"),
    QStringLiteral("Date") };

// Builds a loader that records each query exactly as it arrives and only then trims and lowers it
// for matching. "che" finds Cherry alone, and a blank query finds all four fruits. The list behind
// the pointer must outlive the sheet that holds the loader.
SearchLoader<QString> fruitSearch(QStringList* queries)
{
    return [queries](QString q) -> QCoro::Task<std::optional<QList<QString>>> {
        queries->append(q);
        QList<QString> out;
        for (const QString& f : kFruits)
            if (f.toLower().contains(q.trimmed().toLower()))
                out << f;
        co_return out;
    };
}

} // namespace

class SheetsTest : public ::testing::Test {
protected:
    UiRoot ui;
};

// The expected values follow from screen height times factor as the ceiling, less the third
// argument, but not under 200. 700 × 0.5 − 200 is 150 and is raised to 200; 800 × 0.4 − 50 is 270.
// With a height of 300 the ceiling itself is 150, and the sheet may not grow past it to reach the
// floor.
TEST(ListSheetHeightTest, followsTheFactorWithAFloorOf200)
{
    EXPECT_EQ(CustomBottomSheet::listSheetHeight(700, 0.5), 350);
    EXPECT_EQ(CustomBottomSheet::listSheetHeight(700, 0.5, 200), 200); // the floor, not 150
    EXPECT_EQ(CustomBottomSheet::listSheetHeight(800, 0.4, 50), 270);
    EXPECT_EQ(CustomBottomSheet::listSheetHeight(300, 0.5), 150); // below the floor the ceiling wins
}

TEST_F(SheetsTest, showSingleWithNoItemsOpensNothing)
{
    // The outer optional tells whether the task has finished, the inner one whether something was
    // chosen. With a single optional, a dismissed sheet would look the same as one still open.
    std::optional<std::optional<QString>> result;
    QCoro::connect(
        CustomBottomSheet::showSingle<QString>([](const QString& s) { return s; }, {}, QStringLiteral("Pick")),
        ui.root.get(), [&](const std::optional<QString>& r) { result = r; });
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
    // The task finishes by itself with an empty answer, so a caller awaiting it isn't left hanging
    // when there is nothing to pick.
    EXPECT_EQ(ui.layerCount(), 0);
}

TEST_F(SheetsTest, showSingleReturnsTheTappedRow)
{
    std::optional<std::optional<QString>> result;
    SingleSheetOptions<QString> options;
    options.titleColor
        = [](const QString& s) { return s == QLatin1String("Cherry") ? QColor(Qt::red) : QColor(Qt::black); };
    QCoro::connect(CustomBottomSheet::showSingle<QString>(
                       [](const QString& s) { return s; }, kFruits, QStringLiteral("Fruit"), options),
        ui.root.get(), [&](const std::optional<QString>& r) { result = r; });
    flushEvents();
    EXPECT_EQ(visibleRows(ui), kFruits);
    // The root is 800 high and the default factor is 0.4, which gives 320.
    EXPECT_EQ(ui.topContent()->height(), CustomBottomSheet::listSheetHeight(800, 0.4));
    EXPECT_EQ(sheetSearch(ui), nullptr); // no loader, no search field
    saveScreenshot(ui.root.get(), QStringLiteral("single_select_sheet"));
    // Index 2 is Cherry, since the rows were just shown to be in the order of kFruits.
    QWidget* row = ui.topContent()->findChildren<QWidget*>(QStringLiteral("sheetRow")).at(2);
    click(row);
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->value_or(QString()), QStringLiteral("Cherry"));
}

// Done with nothing checked answers with an empty list, and the close button answers with nullopt.
// Callers depend on the difference: the first clears a selection, the second leaves it alone.
TEST_F(SheetsTest, showMultiDoneWithNothingCheckedDiffersFromClosing)
{
    std::optional<std::optional<QList<QString>>> result;
    // Clears the last answer before reopening; otherwise the second wait would end at once on the
    // first sheet's result.
    auto open = [&] {
        result.reset();
        QCoro::connect(CustomBottomSheet::showMulti<QString>(
                           [](const QString& s) { return s; }, kFruits, {}, QStringLiteral("Fruit")),
            ui.root.get(), [&](const std::optional<QList<QString>>& r) { result = r; });
        flushEvents();
    };
    open();
    click(ui.find<QPushButton>(QStringLiteral("sheetDone")));
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_TRUE((*result)->isEmpty());
    open();
    click(ui.find<QToolButton>(QStringLiteral("sheetClose")));
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
}

// The selection is kept apart from the rows on show. Date starts checked, then Banana and Apple
// are added: Date, Banana, Apple. Unchecking Banana leaves Date, Apple, and checking it again puts
// it last. The search then hides all three, and Done must still return them in that order, not in
// list order.
TEST_F(SheetsTest, showMultiKeepsCheckedItemsThatASearchHidesInSelectionOrder)
{
    QStringList queries;
    MultiSheetOptions<QString> options;
    options.onSearch = fruitSearch(&queries);
    std::optional<std::optional<QList<QString>>> result;
    QCoro::connect(CustomBottomSheet::showMulti<QString>([](const QString& s) { return s; }, kFruits,
                       { QStringLiteral("Date") }, QStringLiteral("Fruit"), options),
        ui.root.get(), [&](const std::optional<QList<QString>>& r) { result = r; });
    flushEvents();
    EXPECT_TRUE(checkRow(ui, QStringLiteral("Date"))->isChecked());
    click(checkRow(ui, QStringLiteral("Banana")));
    click(checkRow(ui, QStringLiteral("Apple")));
    click(checkRow(ui, QStringLiteral("Banana"))); // unchecked and checked again: to the end
    click(checkRow(ui, QStringLiteral("Banana")));
    QTest::keyClicks(sheetSearch(ui), QStringLiteral("che"));
    ASSERT_TRUE(spinUntil([&] { return visibleRows(ui) == QStringList { QStringLiteral("Cherry") }; }));
    // Three keystrokes yield a single query because the timer restarts while typing goes on;
    // without it "c" and "ch" would be recorded too.
    EXPECT_EQ(queries, QStringList { QStringLiteral("che") }); // one query after the pause
    click(ui.find<QPushButton>(QStringLiteral("sheetDone")));
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, (QList<QString> { QStringLiteral("Date"), QStringLiteral("Apple"), QStringLiteral("Banana") }));
}

// Two spaces still count as a search and reach the loader untrimmed. An empty box does not: the
// original items come back without a call, so the query count stays at 1.
TEST_F(SheetsTest, searchTextIsSentAsTypedAndClearingRestoresTheListWithoutTheLoader)
{
    QStringList queries;
    SingleSheetOptions<QString> options;
    options.onSearch = fruitSearch(&queries);
    QCoro::connect(CustomBottomSheet::showSingle<QString>(
                       [](const QString& s) { return s; }, kFruits, QStringLiteral("Fruit"), options),
        ui.root.get(), [](const std::optional<QString>&) {});
    flushEvents();
    QTest::keyClicks(sheetSearch(ui), QStringLiteral("  "));
    ASSERT_TRUE(spinUntil([&] { return queries.size() == 1; }));
    EXPECT_EQ(queries.first(), QStringLiteral("  "));
    // The two deletions follow each other within the pause, so the single space between them is
    // never sent.
    QTest::keyClick(sheetSearch(ui), Qt::Key_Backspace);
    QTest::keyClick(sheetSearch(ui), Qt::Key_Backspace);
    auto* debounce = ui.root->findChild<QTimer*>(QStringLiteral("sheetSearchDebounce"));
    ASSERT_NE(debounce, nullptr);
    // Checking the count while the timer still runs would prove nothing, as a query could yet
    // follow.
    ASSERT_TRUE(spinUntil([debounce] { return !debounce->isActive(); })); // the pause is over
    EXPECT_EQ(queries.size(), 1);
    EXPECT_EQ(visibleRows(ui), kFruits);
}

// A loader reports failure with nullopt, which differs from an empty list of matches. This one
// fails on its first call and finds Fig from the second on.
TEST_F(SheetsTest, aFailingSearchKeepsTheListAsItWasAndSaysSoWithARetry)
{
    SingleSheetOptions<QString> options;
    // Shared so that the test and the copies of the loader count in the same integer.
    auto searched = std::make_shared<int>(0);
    options.onSearch = [searched](QString) -> QCoro::Task<std::optional<QList<QString>>> {
        ++*searched;
        if (*searched > 1)
            co_return QList<QString> { QStringLiteral("Fig") };
        co_return std::nullopt;
    };
    QCoro::connect(CustomBottomSheet::showSingle<QString>(
                       [](const QString& s) { return s; }, kFruits, QStringLiteral("Fruit"), options),
        ui.root.get(), [](const std::optional<QString>&) {});
    flushEvents();
    QTest::keyClicks(sheetSearch(ui), QStringLiteral("x"));
    ASSERT_TRUE(spinUntil([searched] { return *searched == 1; }));
    // The counter rises inside the loader, before the sheet has dealt with the answer, so events
    // have to run once more.
    flushEvents();
    EXPECT_EQ(visibleRows(ui), kFruits);
    QWidget* failure = ui.find(QStringLiteral("compactListError"));
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    // Retry calls the loader again without any typing. The error widget is hidden afterwards, not
    // deleted, which is why the pointer found earlier can be asked again.
    click(ui.find(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([&] { return visibleRows(ui) == QStringList { QStringLiteral("Fig") }; }));
    EXPECT_FALSE(failure->isVisible());
}

// The content closes its own sheet by passing itself to closeCustom along with a value. That value
// travels as a QVariant, so the int 7 has to be read back with toInt().
TEST_F(SheetsTest, showCustomCompletesWithWhatItsContentClosesWith)
{
    auto* content = new QPushButton(QStringLiteral("Choose 7"));
    std::optional<std::optional<QVariant>> result;
    QObject::connect(
        content, &QPushButton::clicked, content, [content] { CustomBottomSheet::closeCustom(content, 7); });
    QCoro::connect(CustomBottomSheet::showCustom(content, QStringLiteral("Custom")), ui.root.get(),
        [&](const std::optional<QVariant>& r) { result = r; });
    flushEvents();
    // The default height is 0.6 of the 800 high root, which is 480.
    EXPECT_EQ(ui.find(QStringLiteral("customSheetContent"))->height(), int(800 * 0.6));
    click(content);
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->toInt(), 7);
}

// Runs the same bound text through three sheets in a row. The empty piece in "Apple,,Cherry" is
// skipped, and what is stored after Done has no such gap. Dropping Apple and adding Date gives
// "Cherry,Date", again in the order of selection.
TEST_F(SheetsTest, pickMultiStartsFromTheCommaJoinedTextAndStoresTheChoice)
{
    core::Rx<QString> filter { QStringLiteral("Apple,,Cherry") };
    bool done = false;
    QCoro::connect(pickMulti(QStringLiteral("Fruit"), kFruits, filter), ui.root.get(), [&] { done = true; });
    flushEvents();
    EXPECT_TRUE(checkRow(ui, QStringLiteral("Apple"))->isChecked());
    EXPECT_TRUE(checkRow(ui, QStringLiteral("Cherry"))->isChecked());
    click(checkRow(ui, QStringLiteral("Apple")));
    click(checkRow(ui, QStringLiteral("Date")));
    click(ui.find<QPushButton>(QStringLiteral("sheetDone")));
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_EQ(filter.peek(), QStringLiteral("Cherry,Date"));

    // The flag is lowered before each reopening, since the task carries no value and done is the
    // sole sign that it has finished.
    done = false;
    QCoro::connect(pickMulti(QStringLiteral("Fruit"), kFruits, filter), ui.root.get(), [&] { done = true; });
    flushEvents();
    click(ui.find<QToolButton>(QStringLiteral("sheetClose")));
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_EQ(filter.peek(), QStringLiteral("Cherry,Date")); // dismissed: unchanged

    done = false;
    QCoro::connect(pickMulti(QStringLiteral("Fruit"), kFruits, filter), ui.root.get(), [&] { done = true; });
    flushEvents();
    click(checkRow(ui, QStringLiteral("Cherry")));
    click(checkRow(ui, QStringLiteral("Date")));
    click(ui.find<QPushButton>(QStringLiteral("sheetDone")));
    ASSERT_TRUE(spinUntil([&] { return done; }));
    // An empty choice is written as empty text and so clears the filter. QString() compares equal
    // to an empty string, so the check accepts either form.
    EXPECT_EQ(filter.peek(), QString()); // confirmed with nothing ticked
}

// A page can be left while its sheet is still open, taking the bound value with it. Done must then
// finish the task without writing through the reference it was given.
TEST_F(SheetsTest, pickMultiSurvivesItsTargetGoingAwayWhileOpen)
{
    auto filter = std::make_unique<core::Rx<QString>>(QStringLiteral("Apple"));
    bool done = false;
    QCoro::connect(pickMulti(QStringLiteral("Fruit"), kFruits, *filter), ui.root.get(), [&] { done = true; });
    flushEvents();
    filter.reset();
    click(ui.find<QPushButton>(QStringLiteral("sheetDone")));
    ASSERT_TRUE(spinUntil([&] { return done; }));
}

// The field starts without a value and with an error text, so the hint shows as placeholder and
// the box takes the error border. A click anywhere on it runs the callback, and the inner line
// edit must not take focus, as the value is picked and not typed.
TEST_F(SheetsTest, thePickerFieldShowsTheHintOrValueAndRunsOnTap)
{
    int taps = 0;
    auto* field = new CustomPickerField(
        std::nullopt, QStringLiteral("Select stage"), QStringLiteral("Required"), [&taps] { ++taps; }, ui.root.get());
    field->setGeometry(40, 40, 300, 80);
    field->show();
    flushEvents();
    auto* input = field->findChild<QLineEdit*>(QStringLiteral("customPickerInput"));
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_EQ(input->placeholderText(), QStringLiteral("Select stage"));
    EXPECT_EQ(field->decorator()->box()->border().color.rgba(), 0xFFDB0000u);
    EXPECT_TRUE(field->decorator()->errorLabel()->isVisible());
    click(field);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(input->hasFocus());
    field->setValue(QStringLiteral("Qualified"));
    EXPECT_EQ(field->shownText(), QStringLiteral("Qualified"));
}

// A missing remark and an empty one both count as new, which decides the title. The text is handed
// over as typed, trailing space included, unlike the name in the create-list sheet, which is
// trimmed.
TEST_F(SheetsTest, updateRemarkSavesTheTextUntrimmedAndCancelSavesNothing)
{
    EXPECT_EQ(UpdateRemarkBottomSheet::titleFor(std::nullopt), QStringLiteral("Add Remark"));
    EXPECT_EQ(UpdateRemarkBottomSheet::titleFor(QString()), QStringLiteral("Add Remark"));
    EXPECT_EQ(UpdateRemarkBottomSheet::titleFor(QStringLiteral("x")), QStringLiteral("Update Remark"));
    QStringList saved;
    UpdateRemarkBottomSheet::show(QStringLiteral("Call back"), [&saved](const QString& t) { saved << t; });
    flushEvents();
    EXPECT_EQ(ui.find<QLabel>(QStringLiteral("remarkTitle"))->text(), QStringLiteral("Update Remark"));
    auto* edit = ui.find(QStringLiteral("remarkField"))->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // The cursor has to go to the end first; typing at the start would put " later " in front of
    // the old text.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" later "));
    saveScreenshot(ui.root.get(), QStringLiteral("update_remark_sheet"));
    click(ui.find<QPushButton>(QStringLiteral("remarkSave")));
    // The callback has run by the time the click returns; the sheet itself goes away later, hence
    // the wait that follows.
    EXPECT_EQ(saved, QStringList { QStringLiteral("Call back later ") });
    ASSERT_TRUE(spinUntil([&] { return ui.layerCount() == 0; }));

    UpdateRemarkBottomSheet::show(std::nullopt, [&saved](const QString& t) { saved << t; });
    flushEvents();
    click(ui.find<QPushButton>(QStringLiteral("remarkCancel")));
    ASSERT_TRUE(spinUntil([&] { return ui.layerCount() == 0; }));
    UpdateRemarkBottomSheet::show(QStringLiteral("x"), [&saved](const QString& t) { saved << t; });
    flushEvents();
    // This click goes to the layer near its top left corner, outside the sheet, and counts as a
    // cancel. The list still holds just the one text saved at the start.
    QTest::mouseClick(ui.host->topLayer(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_TRUE(spinUntil([&] { return ui.layerCount() == 0; }));
    EXPECT_EQ(saved.size(), 1);
}

// The create-list sheet against a stand-in whose POST /lists/ records what it got.
class CreateListSheetTest : public ::testing::Test {
protected:
    // One server is started on first use and serves all tests of this fixture. Its route is added
    // before start(), and it asks for a bearer token, which SetUp issues and stores. Anything a
    // test changes on it must be undone by resetControls().
    static devserver::DevServer& server()
    {
        static devserver::DevServer* s = [] {
            auto* srv = new devserver::DevServer();
            srv->addRoutes([](devserver::Router& router, devserver::Context&) {
                router.post("/lists/", devserver::Access::Bearer, [](devserver::Exchange& ex) {
                    boost::json::object o;
                    o["id"] = 501;
                    devserver::sendJson(ex.res, 201, o);
                });
            });
            srv->start();
            return srv;
        }();
        return *s;
    }

    // The order matters. Old state and server controls go first, so call counts begin at 0.
    // BASE_URL is loaded before the addresses are captured, and the controllers and the token are
    // in place before a sheet can send a request.
    void SetUp() override
    {
        resetAppState();
        server().resetControls();
        env::loadText(QStringLiteral("BASE_URL=") + QString::fromStdString(server().baseUrl()));
        env::captureServerAddresses();
        core::ServiceLocator::instance().putPermanent(std::make_unique<AuthController>());
        const QString token = QString::fromStdString(server().issueAccessToken(1, 900));
        SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), token);
        core::ServiceLocator::instance().put(std::make_unique<HomeController>());
        ui = std::make_unique<UiRoot>();
    }
    void TearDown() override
    {
        // The widgets go before the app state is reset, so no open sheet is left looking at
        // controllers that are gone.
        ui.reset();
        resetAppState();
    }

    // Opens the sheet with a callback that looks up HomeController when Create is pressed, so a
    // real request goes out through it. The source name is fixed here and turns up again in the
    // request body.
    void open()
    {
        result.reset();
        finished = false;
        const auto create = [](QString description, QString name, QString source) {
            return core::find<HomeController>()->createList(std::move(description), std::move(name), std::move(source));
        };
        QCoro::connect(CreateListBottomSheet::show(create, QStringLiteral("lead.Company")), ui->root.get(),
            [this](const std::optional<bool>& r) {
                result = r;
                finished = true;
            });
        flushEvents();
    }
    QLineEdit* name() { return ui->find(QStringLiteral("createListName"))->findChild<QLineEdit*>(); }

    std::unique_ptr<UiRoot> ui;
    std::optional<bool> result;
    // Tells a sheet closed without an answer from one still open, as result is empty in both
    // cases.
    bool finished = false;
};

// Three spaces are blank after trimming. The message appears in the field, and the call count of 0
// shows that the check comes before any request.
TEST_F(CreateListSheetTest, aBlankNameIsRefusedWithoutARequest)
{
    open();
    QTest::keyClicks(name(), QStringLiteral("   "));
    click(ui->find<QPushButton>(QStringLiteral("createListCreate")));
    flushEvents();
    auto* field = ui->find<AppTextField>(QStringLiteral("createListName"));
    EXPECT_EQ(field->currentError(), QStringLiteral("Please enter a list name"));
    EXPECT_EQ(server().callCount("/lists/"), 0);
    saveScreenshot(ui->root.get(), QStringLiteral("create_list_sheet_error"));
}

TEST_F(CreateListSheetTest, sendsTrimmedTextsAndAnEmptyDescriptionAndClosesWithTrue)
{
    open();
    QTest::keyClicks(name(), QStringLiteral("  Key Accounts  "));
    click(ui->find<QPushButton>(QStringLiteral("createListCreate")));
    ASSERT_TRUE(spinUntil([&] { return finished; }));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    const auto seen = server().lastRequest("/lists/");
    ASSERT_TRUE(seen);
    // Compares the whole body as text, so the order of the keys counts too. The description is
    // sent as an empty string and is not left out.
    EXPECT_EQ(seen->body, R"({"list_name":"Key Accounts","list_description":"","source_model_name":"lead.Company"})");
}

TEST_F(CreateListSheetTest, aRefusalKeepsTheSheetOpenAndCloseGivesNothing)
{
    // Set before the sheet opens, so that the first request is the one refused.
    server().failNext("/lists/", 400);
    open();
    QTest::keyClicks(name(), QStringLiteral("Dup"));
    click(ui->find<QPushButton>(QStringLiteral("createListCreate")));
    // The count alone isn't enough, as the server counts a request before the sheet has its
    // answer. The Create button is hidden while a request runs, so seeing it again means that the
    // refusal has been handled.
    ASSERT_TRUE(spinUntil([&] {
        return server().callCount("/lists/") == 1
            && ui->find<QPushButton>(QStringLiteral("createListCreate"))->isVisible();
    }));
    EXPECT_FALSE(finished);
    // The typed name stays, so the user can correct it and try again.
    EXPECT_EQ(name()->text(), QStringLiteral("Dup"));
    click(ui->find<QPushButton>(QStringLiteral("createListClose")));
    ASSERT_TRUE(spinUntil([&] { return finished; }));
    EXPECT_FALSE(result.has_value());
}

TEST_F(CreateListSheetTest, whileARequestRunsTheHeaderShowsProgressAndCloseGivesNothing)
{
    // Holds the answer back long enough for the busy state to be seen and the sheet to be closed
    // first.
    server().delayNext("/lists/", 600);
    open();
    QTest::keyClicks(name(), QStringLiteral("Slow"));
    click(ui->find<QPushButton>(QStringLiteral("createListCreate")));
    flushEvents();
    EXPECT_FALSE(ui->find<QPushButton>(QStringLiteral("createListCreate"))->isVisible());
    EXPECT_TRUE(ui->find(QStringLiteral("createListBusy"))->isVisible());
    // Closing doesn't wait for the server and gives no answer, even though the list may still be
    // created there.
    click(ui->find<QPushButton>(QStringLiteral("createListClose")));
    ASSERT_TRUE(spinUntil([&] { return finished; }));
    EXPECT_FALSE(result.has_value());
    // The request must have arrived before the test waits for answers; then the delayed reply
    // comes in after the sheet has closed, which is the case to be covered.
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/lists/") == 1; }));
    ASSERT_TRUE(waitForAnswers()); // the late answer reaches nothing
}
