// The phone-width customization screens at 360 × 724 against the stand-in,
// reached through the route "/customization": the sections that open, a
// list's page with its row menu and drag, and the add-option sheet.

#include "../contacts/window_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/access/access_controller.h"
#include "controller/sub_category_controller.h"
#include "core/navigator.h"
#include "pages/customization/compact/customization_screen.h"
#include "pages/customization/compact/sub_category_page.h"
#include "pages/customization/sub_category_item_add.h"
#include "routes/app_pages.h"
#include "utils/json.h"

#include <QStackedWidget>

namespace {

using namespace testing_support;

// Fixture for the tests below: each one starts as an admin, with core::Navigator hosted in a new
// stack and the plain "/under" page already open, so "/customization" opens on top of another page
// as it would in use.
class CustomizationCompactTest : public ContactsPhoneWindowTest {
protected:
    void SetUp() override
    {
        ContactsPhoneWindowTest::SetUp();
        // Set before any route is opened, so the pages are built with the admin role already in
        // place.
        core::findOrPut<AccessController>()->currentRole = UserRole::admin;
        stack = new QStackedWidget;
        // The stack holds the routes opened before, the desktop home among
        // them: hidden, they must not widen the phone window.
        stack->setMinimumSize(1, 1);
        place(stack);
        auto& nav = core::Navigator::instance();
        QList<core::RouteDefinition> routes = AppPages::routes();
        routes.append({ QStringLiteral("/under"), [] { return new QWidget; }, {} });
        nav.setRoutes(routes);
        // Routes and host both have to be in place before the first to(), which needs a builder
        // for the page and a stack to show it in.
        nav.setHost(stack);
        nav.to(QStringLiteral("/under"));
        toasts = std::make_unique<ToastCapture>();
        flushEvents();
    }
    void TearDown() override
    {
        toasts.reset();
        // The navigator is shared by the whole process, so it is emptied and let go of the stack
        // before the base fixture tears down; otherwise the next test would start with this test's
        // pages and host.
        auto& nav = core::Navigator::instance();
        nav.clear();
        nav.setHost(nullptr);
        ContactsPhoneWindowTest::TearDown();
    }
    QStackedWidget* stack = nullptr;
    std::unique_ptr<ToastCapture> toasts;
};

TEST_F(CustomizationCompactTest, aSectionOpensAListWhoseRowsAreEditedAndAdded)
{
    core::Navigator::instance().to(QStringLiteral("/customization"));
    // Read straight after to() with no wait, so opening a route has to make its page current at
    // once. The tap on a row further down is waited for instead.
    auto* home = qobject_cast<CustomizationScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(home);
    waitUntilStill(window.get());
    // The section starts closed and its row can't be found, which shows that the row awaited below
    // comes from the tap on the header.
    EXPECT_FALSE(home->moduleRow(QStringLiteral("Tasks"), QStringLiteral("Status")));
    click(home->sectionHeader(QStringLiteral("Tasks")));
    ASSERT_TRUE(spinUntil([home] { return home->moduleRow(QStringLiteral("Tasks"), QStringLiteral("Status")); }));
    waitUntilStill(window.get());
    EXPECT_EQ(window->size(), QSize(360, 724));
    EXPECT_TRUE(cutAtTheSides(window.get()).isEmpty())
        << cutAtTheSides(window.get()).join(QLatin1Char('\n')).toStdString();
    saveScreenshot(window.get(), QStringLiteral("account_customization_compact"));

    click(home->moduleRow(QStringLiteral("Tasks"), QStringLiteral("Status")));
    SubCategoryPage* page = nullptr;
    // The cast gives null while another page is current, so the wait goes on; once it succeeds,
    // the assignment inside the condition leaves the page in the outer variable.
    ASSERT_TRUE(spinUntil(
        [&page] { return (page = qobject_cast<SubCategoryPage*>(core::Navigator::instance().currentPage())); }));
    // The steps below use labels.front() and labels.at(1), so the list served must hold at least
    // two rows.
    ASSERT_TRUE(spinUntil([page] { return page->controller()->isReady() && !page->shownLabels().isEmpty(); }));
    waitUntilStill(window.get());
    const QStringList labels = page->shownLabels();
    QWidget* first = page->row(labels.front());
    click(SubCategoryPage::rowButton(first, QStringLiteral("Actions")));
    flushEvents();
    // Looked up again by label instead of reusing the pointer from before the tap, so the check
    // holds even if opening the menu rebuilt the row.
    first = page->row(labels.front());
    EXPECT_TRUE(SubCategoryPage::rowButton(first, QStringLiteral("Edit")));
    // Opening another row's menu closes this one.
    click(SubCategoryPage::rowButton(page->row(labels.at(1)), QStringLiteral("Actions")));
    flushEvents();
    EXPECT_FALSE(SubCategoryPage::rowButton(page->row(labels.front()), QStringLiteral("Edit")));
    EXPECT_TRUE(SubCategoryPage::rowButton(page->row(labels.at(1)), QStringLiteral("Edit")));
    saveScreenshot(window.get(), QStringLiteral("account_task_status_compact"));

    click(page->addButton());
    auto* sheet = window->findChild<SubCategoryItemAdd*>();
    ASSERT_TRUE(sheet);
    waitUntilStill(window.get());
    EXPECT_EQ(sheet->counterText(), QStringLiteral("0/40"));
    click(sheet->labelField()->editor());
    typeIntoFocus(QStringLiteral("Blocked"));
    EXPECT_EQ(sheet->counterText(), QStringLiteral("7/40"));
    click(sheet->swatch(4));
    saveScreenshot(window.get(), QStringLiteral("account_add_option_sheet_compact"));
    // "Blocked" is already a status: the server would refuse a second value
    // "blocked", so the sheet says so, sends nothing and keeps what was typed.
    const QStringList before = page->shownLabels();
    click(sheet->submitButton());
    EXPECT_TRUE(spinUntil(
        [this] { return toasts->messages().contains(QStringLiteral("\u201CBlocked\u201D is already in the list")); }));
    // Comparing with the earlier pointer shows that the very same sheet is still open, not a new
    // one in its place.
    EXPECT_EQ(window->findChild<SubCategoryItemAdd*>(), sheet);
    EXPECT_FALSE(page->controller()->hasPendingSync());
    EXPECT_EQ(page->shownLabels(), before);
    EXPECT_EQ(sheet->counterText(), QStringLiteral("7/40"));

    click(sheet->labelField()->editor());
    // The click may put the caret inside the word. After "Blo", seven backspaces would remove
    // three letters and leave "cked"; from the end they clear all seven.
    pressKey(Qt::Key_End);
    for (int i = 0; i < 7; ++i)
        pressKey(Qt::Key_Backspace);
    typeIntoFocus(QStringLiteral("On Hold"));
    EXPECT_EQ(sheet->previewText(), QStringLiteral("On Hold"));
    click(sheet->submitButton());
    EXPECT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Task Status added successfully")); }));
    EXPECT_TRUE(spinUntil([this] { return !window->findChild<SubCategoryItemAdd*>(); }));
    EXPECT_TRUE(spinUntil([page] { return page->shownLabels().contains(QStringLiteral("On Hold")); }));
    // Exactly one "Blocked" shows that the refused attempt left no second row behind, even after a
    // later add went through.
    EXPECT_EQ(page->shownLabels().count(QStringLiteral("Blocked")), 1);
}

// A list that could not be loaded says why with Retry, never "No …"; Retry
// shows its rows.
TEST_F(CustomizationCompactTest, aListThatCouldNotBeLoadedSaysWhyWithRetry)
{
    core::Navigator::instance().to(QStringLiteral("/customization"));
    auto* home = qobject_cast<CustomizationScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(home);
    waitUntilStill(window.get());
    click(home->sectionHeader(QStringLiteral("Tasks")));
    ASSERT_TRUE(spinUntil([home] { return home->moduleRow(QStringLiteral("Tasks"), QStringLiteral("Status")); }));
    waitUntilStill(window.get());
    // Armed only once the home screen is still, right before the tap, so the 500 meets the list's
    // own load. That load must use it up, since Retry is expected to succeed.
    server().failNext("/tasks/status/", 500);
    click(home->moduleRow(QStringLiteral("Tasks"), QStringLiteral("Status")));
    SubCategoryPage* page = nullptr;
    ASSERT_TRUE(spinUntil(
        [&page] { return (page = qobject_cast<SubCategoryPage*>(core::Navigator::instance().currentPage())); }));
    // findChildren also returns hidden widgets, so only a visible button counts. Each call
    // searches afresh, and null means that no Retry is on show.
    const auto shownRetry = [page]() -> QWidget* {
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("compactListRetry")))
            if (w->isVisible())
                return w;
        return nullptr;
    };
    ASSERT_TRUE(spinUntil([&] { return shownRetry() != nullptr && !page->controller()->isLoading.peek(); }));
    // The empty-list label may exist as long as it is hidden; a visible one would pass a failed
    // load off as an empty list, and its text is printed.
    for (QLabel* l : page->findChildren<QLabel*>(QStringLiteral("optionsEmpty")))
        EXPECT_FALSE(l->isVisible()) << l->text().toStdString();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("account_task_status_failed_compact"));
    click(shownRetry());
    ASSERT_TRUE(spinUntil([page] { return !page->shownLabels().isEmpty(); }));
    // Once the rows are back, the error state must be gone too, not left beside them.
    EXPECT_FALSE(shownRetry());
}

} // namespace
