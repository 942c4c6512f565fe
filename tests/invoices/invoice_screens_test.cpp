// The invoice screens on their routes against the stand-in, driven by
// clicks and keys in a 360 x 724 window (and the list and detail at
// 1200 x 700): the list with its figures and tabs, the three steps of a new
// deal invoice (client sheet, product picks, line edits, review links,
// Finish) and its success view, and the detail with its share and delete.

#include "../support/screen_support.h"
#include "invoices_fixture.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/overlay/overlay_host.h"
#include "bindings/invoice_binding.h"
#include "controller/add_invoice_controller.h"
#include "controller/deals_controller.h"
#include "controller/leads_controller.h"
#include "core/navigator.h"
#include "pages/dev/invoice_screens_gallery.h"
#include "pages/invoices/compact/add_invoice_screen.h"
#include "pages/invoices/compact/invoice_detail_screen.h"
#include "pages/invoices/compact/invoices_screen.h"
#include "pages/invoices/invoice_card.h"
#include "utils/desktop_hand_off.h"
#include "utils/link_launcher.h"

#include <QImage>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QScrollArea>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::ToastCapture;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

namespace {

// Widgets are looked up by object name among what the window shows, and a test moves on only after
// a wait for the state it needs. The window, the overlay for dialogs and the server controls come
// from the base fixtures, so a test that changes process-wide things, such as an opener or HOME,
// has to put them back itself.
class InvoiceScreensTest : public testing_support::PhoneWindowTest<InvoicesTest> {
protected:
    // isVisibleTo leaves out widgets that are hidden themselves or sit in a hidden ancestor below
    // the window, such as a page under the current one in a stack. Two forms with the same object
    // names can therefore be open at once and only the front one is found. The pointers hold until
    // the next rebuild, so callers ask again after a step that may replace widgets.
    template <class T> QList<T*> shown(const QString& name) const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                out << w;
        return out;
    }
    // Gives nullptr when no shown widget has the name, which lets tests use it both as a wait
    // condition and as proof that something is absent. With several matches it takes the first in
    // findChildren order, which is not necessarily the topmost on the screen.
    template <class T> T* one(const QString& name) const
    {
        const QList<T*> all = shown<T>(name);
        return all.isEmpty() ? nullptr : all.first();
    }
    // The order matters: an answer leads to queued events, and those can rebuild or move widgets,
    // so stillness is checked last. Without it a click could be aimed at a place its target is
    // just leaving.
    void settle()
    {
        waitForAnswers();
        flushEvents();
        waitUntilStill(window.get());
    }
    // Clears the field and then sends one key event per character, so a field's input rules act on
    // each keystroke as they would for a user. Setting the text directly would pass by that path.
    void typeInto(QLineEdit* edit, const QString& text)
    {
        click(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Picks the first `count` rows of the open picker and confirms.
    void pickRows(int count)
    {
        QList<QWidget*> rows;
        // An ASSERT inside this helper marks the test as failed but returns only from the helper,
        // so the calling test still runs its next line.
        ASSERT_TRUE(spinUntil([&] { return (rows = shown<QWidget>("pickerRow")).size() >= count; }));
        settle();
        // The rows are looked up again for each click instead of using the list from the wait,
        // because settling or an earlier pick may have replaced them.
        for (int i = 0; i < count; ++i)
            click(shown<QWidget>("pickerRow").at(i));
        QWidget* confirm = one<QWidget>("pickerConfirm");
        ASSERT_NE(confirm, nullptr);
        click(confirm);
        // Waits for the picker to be gone, so the caller's next click lands on the form and not on
        // the picker over it.
        ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("unifiedPicker").isEmpty(); }));
    }
};

// The key figures and the search bar scroll away with the list, so the list
// has the column once the user scrolls; the tab bar stays pinned under the
// app bar; a scroll back up brings them back while the list is still down.
// Measured in the desktop's column at a 1200 x 700 window (644 px under the
// top bar) and on the phone.
TEST_F(InvoiceScreensTest, theFiguresAndSearchScrollAwayWithTheListAndTheTabsStayPinned)
{
    for (const QSize size : { QSize(480, 644), testing_support::kPhoneSize }) {
        SCOPED_TRACE(size.height());
        window->resize(size);
        core::Navigator::instance().to(QStringLiteral("/invoices"));
        auto* screen = qobject_cast<InvoicesScreen*>(core::Navigator::instance().currentPage());
        ASSERT_NE(screen, nullptr);
        // Twenty cards are one page of the list. Waiting for the full page gives the list enough
        // content to scroll.
        ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 20; }));
        settle();
        QWidget* search = screen->findChild<QWidget*>(QStringLiteral("invoicesSearch"));
        QWidget* tabs = screen->findChild<QWidget*>(QStringLiteral("invoicesTabBar"));
        ASSERT_TRUE(search && tabs);
        QAbstractScrollArea* list = nullptr;
        // The screen can hold more than one refreshable list, so the visible one is taken; the
        // assert further down catches the case that none was.
        for (AppSmartRefresh* r : screen->findChildren<AppSmartRefresh*>())
            if (r->isVisible())
                list = r->child();
        ASSERT_TRUE(list);
        const auto top = [&](QWidget* w) { return w->mapTo(window.get(), QPoint()).y(); };
        // isVisible alone stays true for a widget that is pushed out of its parent's area, so the
        // unclipped part is measured too. The search counts as shown only when its full height can
        // be seen.
        const auto searchShown = [&] {
            return search->isVisible() && search->visibleRegion().boundingRect().height() >= search->height();
        };
        // Both measures are taken before any scrolling, because the later checks compare against
        // them.
        const int listBefore = list->viewport()->height();
        const int tabsBefore = top(tabs);
        EXPECT_TRUE(searchShown());
        testing_support::saveScreenshot(window.get(), QStringLiteral("invoices_header_shown_%1").arg(size.height()));

        for (int i = 0; i < 6; ++i)
            testing_support::wheel(list->viewport(), 3);
        settle();
        testing_support::saveScreenshot(window.get(), QStringLiteral("invoices_header_away_%1").arg(size.height()));
        // Either way of going away is accepted: the search may be hidden, or still be visible to
        // Qt with nothing left inside the clipping area.
        EXPECT_FALSE(search->isVisible() && !search->visibleRegion().isEmpty()) << "the search stays over the list";
        EXPECT_TRUE(tabs->isVisible());
        EXPECT_LT(top(tabs), tabsBefore) << "the tab bar did not move up";
        // Moving the header off is not enough; the viewport itself must have grown by at least the
        // search's height. With a viewport of 400 and a search 48 high, anything under 448 fails.
        EXPECT_GE(list->viewport()->height(), listBefore + search->height()) << "the list did not take the column";
        QWidget* bar = screen->findChild<QWidget*>(QStringLiteral("customAppBar"));
        ASSERT_TRUE(bar);
        // One pixel of overlap is allowed. With the bar's top at 0 and a height of 56, the tabs
        // may start at 55 but not at 54.
        EXPECT_GE(top(tabs), top(bar) + bar->height() - 1) << "the tabs went under the app bar";

        // The position must be above zero here, otherwise the next part would scroll up a list
        // that never left its top and prove nothing about the header coming back early.
        const int scrolled = list->verticalScrollBar()->value();
        ASSERT_GT(scrolled, 0);
        // A small turn against six larger ones before: the list must still be down when the search
        // is back, which the check for a value above 0 holds it to.
        testing_support::wheel(list->viewport(), -3);
        settle();
        testing_support::saveScreenshot(window.get(), QStringLiteral("invoices_header_back_%1").arg(size.height()));
        EXPECT_GT(list->verticalScrollBar()->value(), 0) << "the list went back to its top";
        EXPECT_TRUE(searchShown()) << "a scroll back up did not bring the search back";
        // Leaves the route so that the second size starts from a newly opened screen with its
        // header in place.
        core::Navigator::instance().back();
        flushEvents();
    }
}

TEST_F(InvoiceScreensTest, theListShowsFiguresTabsAndCards)
{
    core::Navigator::instance().to(QStringLiteral("/invoices"));
    auto* screen = window->findChild<InvoicesScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 20; }));
    // The four figures are waited for apart from the cards, since they come from an address of
    // their own and may arrive before or after the list.
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("invoiceKpi").size() == 4; }));
    settle();
    saveScreenshot(window.get(), QStringLiteral("invoices_list_360x724"));

    // The Overdue tab, then the Paid one (the row scrolls to show it), ask
    // for their own invoices; the cards say so.
    auto* strip = screen->findChild<AppTabBarCommonWidget*>("invoicesTabBar");
    ASSERT_NE(strip, nullptr);
    // Brings the tab into view, clicks it and waits until its own list has answered. The asserts
    // return from the lambda only, so a failed click does not stop the rest of the test by itself.
    const auto clickTab = [&](int index) {
        waitUntilStill(window.get());
        // A pill past the edge is brought in by scrolling the row sideways,
        // as a touchpad does.
        QWidget* row = strip->scrollArea()->viewport();
        // Stops as soon as the middle of the tab lies inside the strip. Ten tries bound the loop,
        // and the assert after it reports the index if the tab still cannot be reached.
        for (int tries = 0; tries < 10 && !strip->rect().contains(strip->buttonRect(index).center()); ++tries) {
            const QPointF inside(row->width() / 2.0, row->height() / 2.0);
            // The turn is purely horizontal: an angle delta of -120 in x is one wheel notch
            // towards the tabs on the right, and y stays 0.
            QWheelEvent wheel(inside, row->mapToGlobal(inside), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(row, &wheel);
            flushEvents();
        }
        const QPoint at = strip->buttonRect(index).center();
        ASSERT_TRUE(strip->rect().contains(at)) << index;
        // QTest sends the click straight to the widget it is given, without looking for the one
        // under the point. The deepest child at that place is therefore found first and the point
        // mapped into its coordinates.
        QWidget* target = strip->childAt(at) ? strip->childAt(at) : strip;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(strip, at));
        // The tab index is awaited before the list's state, because each index has its own list
        // and the load belongs to the tab that has become current.
        ASSERT_TRUE(spinUntil([&] { return invoices()->currentTab.peek() == index; })) << index;
        ASSERT_TRUE(spinUntil([&] { return settled(invoices()->list(index).state); }));
        settle();
    };
    clickTab(2);
    // Overdue is not a status in the query but a limit on the due date, so the cards are checked
    // for not being paid rather than for one status.
    EXPECT_TRUE(lastQuery("/invoices/").hasQueryItem("due_date_before"));
    for (InvoiceCard* card : shown<InvoiceCard>("invoiceCard"))
        EXPECT_NE(card->invoice().status, InvoiceStatus::paid);
    clickTab(3);
    saveScreenshot(window.get(), QStringLiteral("invoices_list_paid_360x724"));
    EXPECT_EQ(lastQuery("/invoices/").queryItemValue("status"), "Paid");
    // Without this check an empty list would let the loop below pass with no badge looked at.
    ASSERT_FALSE(shown<InvoiceCard>("invoiceCard").isEmpty());
    for (InvoiceCard* card : shown<InvoiceCard>("invoiceCard"))
        EXPECT_EQ(card->findChild<QLabel*>("invoiceStatusBadge")->text(), "• Paid");

    // Typing a search reloads the tab; a search of nothing shows its empty text.
    QLineEdit* search = screen->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    click(search);
    QTest::keyClicks(search, QStringLiteral("zzz"));
    // Waits for the answer to the whole word. The list can be settled from before the typing, or
    // with the answer to a shorter term such as "z", so the end of the answered address is
    // compared as well.
    ASSERT_TRUE(spinUntil([&] {
        return settled(invoices()->list(3).state) && invoices()->list(3).answeredUrl().endsWith("&search=zzz");
    }));
    ASSERT_TRUE(spinUntil([&] { return one<QLabel>("invoicesEmpty") != nullptr; }));
    EXPECT_EQ(one<QLabel>("invoicesEmpty")->text(), "No paid invoices");

    window->resize(1200, 700);
    // Going to the first tab must also drop the search: with "zzz" still applied there would be no
    // rows, so the twenty cards and the empty field belong together.
    clickTab(0);
    ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 20; }));
    EXPECT_EQ(search->text(), "");
    settle();
    saveScreenshot(window.get(), QStringLiteral("invoices_list_1200x700"));
}

TEST_F(InvoiceScreensTest, keyFiguresThatDidNotComeAreAFailureWithRetryNeverZeros)
{
    // The two rounds cover the two ways the figures can fail to arrive: a 500 status, and an
    // answer that came but cannot be read. Both must end in the same failure view.
    for (const bool unreadable : { false, true }) {
        SCOPED_TRACE(unreadable ? "unreadable answers" : "error statuses");
        if (unreadable)
            server().malformNext("/invoices/stats/", 10);
        else
            server().failNext("/invoices/stats/", 500, 10);
        core::Navigator::instance().to(QStringLiteral("/invoices"));
        ASSERT_TRUE(window->findChild<InvoicesScreen*>());
        // The cards must still come, as only the statistics address is set to fail. A failure of
        // the figures may not hold back the list.
        ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 20; }));
        ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("invoiceKeyFiguresFailed").size() == 1; }));
        // The failure view replaces the figures. Tiles beside it would show values that never came
        // from the server.
        EXPECT_TRUE(shown<QWidget>("invoiceKpi").isEmpty());
        settle();
        if (!unreadable)
            saveScreenshot(window.get(), QStringLiteral("invoices_figures_failed_360x724"));

        // The failures still queued are dropped before Retry is clicked, otherwise the retry could
        // meet one of them and the figures would stay away.
        server().resetControls();
        click(shown<QWidget>("invoiceKeyFiguresFailed").first()->findChild<QWidget*>("compactListRetry"));
        ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("invoiceKpi").size() == 4; }));
        EXPECT_TRUE(shown<QWidget>("invoiceKeyFiguresFailed").isEmpty());
        // Empties the stack so the second round opens a new screen that has to ask for its figures
        // again.
        core::Navigator::instance().clear();
        flushEvents();
    }
}

// Rows without their number or amount (nulls, an amount that is no number)
// are no cards: the list says how many could not be read, and every card it
// shows has a figure, never ₹0.00 for a record of nulls.
TEST_F(InvoiceScreensTest, rowsWithoutTheirNumberOrAmountAreCountedNotShownAsZeros)
{
    // Shared between the test and the rewriting lambda, which runs later, when the list is
    // answered. The ids it collects are read after the cards are shown.
    auto spoiltIds = std::make_shared<QStringList>();
    server().rewriteNext("/invoices/", [spoiltIds](const std::string& body) {
        auto page = json::parseObject(QByteArray::fromStdString(body));
        // A body without a results array is passed on as it came, so the rewriting itself never
        // makes an answer unreadable.
        if (!page || !page->if_contains("results") || !(*page)["results"].is_array())
            return body;
        json::Array& rows = (*page)["results"].get_array();
        const json::Value spoilt[] = { json::Value(nullptr), json::Value("n/a"), json::Value(true) };
        // The four ids are noted before anything is spoilt, since the fourth row loses its id
        // below and could not be named afterwards.
        for (std::size_t i = 0; i < 4 && i < rows.size(); ++i)
            *spoiltIds << json::toQString(rows[i].get_object()["invoice_id"].as_string());
        // Rows 0 to 2 keep their id and lose every other member. Their amounts then become null,
        // the text "n/a" and the boolean true, one kind of unusable amount each.
        for (std::size_t i = 0; i < 3 && i < rows.size(); ++i) {
            json::Object& row = rows[i].get_object();
            for (auto& member : row)
                if (member.key() != "invoice_id")
                    member.value() = nullptr;
            // Set after the loop over the members, which would otherwise turn this value into null
            // again.
            row["amount"] = spoilt[i];
        }
        // The fourth row is the opposite case: all its data stays and only the number is missing.
        if (rows.size() > 3)
            rows[3].get_object()["invoice_id"] = nullptr;
        return json::serialize(*page).toStdString();
    });
    core::Navigator::instance().to(QStringLiteral("/invoices"));
    ASSERT_TRUE(window->findChild<InvoicesScreen*>());
    ASSERT_TRUE(spinUntil([&] { return shown<QLabel>("compactListErrorText").size() == 1; }));
    // Three rows without a usable amount and one without a number are left out of a page of 20, so
    // 16 cards remain and the message has to say 4.
    ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 16; }));
    EXPECT_EQ(shown<QLabel>("compactListErrorText").first()->text(), "4 records could not be read");
    EXPECT_EQ(spoiltIds->size(), 4);
    for (InvoiceCard* card : shown<InvoiceCard>("invoiceCard")) {
        EXPECT_FALSE(spoiltIds->contains(card->invoice().invoiceId)) << card->invoice().invoiceId.toStdString();
        // A lone em dash would mean a card was made for a record with no figure. Such records
        // belong in the count, not among the cards.
        EXPECT_NE(card->findChild<QLabel*>("invoiceAmount")->text(), QString(QChar(0x2014)));
    }
    settle();
    saveScreenshot(window.get(), QStringLiteral("invoices_unreadable_rows_360x724"));
    server().resetControls();
}

TEST_F(InvoiceScreensTest, theListEndsClearOfTheAddButtonAndItsFooterShowsOnlyWhileMoreCanLoad)
{
    core::Navigator::instance().to(QStringLiteral("/invoices"));
    auto* screen = window->findChild<InvoicesScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 20; }));
    settle();
    // A reference, not a copy, so the condition passed below sees the rows grow as further pages
    // load.
    const auto& state = invoices()->list(0).state;
    const qint64 total = state.total.peek();
    // More than one page has to exist, otherwise nothing would be left to load and the footer
    // could not be seen coming and going.
    ASSERT_GT(total, 20);
    testing_support::expectTheListEndsClearOf(
        screen, screen->addButton(), true,
        [&] {
            // A list of InvoiceCard pointers does not convert to a list of QWidget pointers, so it
            // is copied item by item. It is built anew on each call because loading adds cards.
            QList<QWidget*> out;
            for (InvoiceCard* card : shown<InvoiceCard>("invoiceCard"))
                out << card;
            // The end is reached only when all three agree: as many rows as the total, no further
            // page, and no load under way. The row count alone could match while the last load is
            // still finishing.
            return out;
        },
        [&] { return state.rows.size() == total && !state.hasMore.peek() && !state.isLoadingMore.peek(); },
        QStringLiteral("invoices_list_end_360x724"));
}

TEST_F(InvoiceScreensTest, aDealInvoiceInThreeStepsThenItsSuccessView)
{
    core::findOrPut<DealsController>();
    core::Navigator::instance().to(QStringLiteral("/invoices"));
    auto* screen = window->findChild<InvoicesScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 20; }));
    settle();
    click(screen->addButton());
    // The sheet offers three kinds of client. The third tile is the deal, as the controller's
    // client type shows after the click.
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("invoiceClientTile").size() == 3; }));
    settle();
    saveScreenshot(window.get(), QStringLiteral("invoice_client_sheet_360x724"));
    click(shown<QWidget>("invoiceClientTile").at(2));
    AddInvoiceScreen* add = nullptr;
    // The screen is assigned inside the condition and must also be visible, because the object can
    // exist before its page is shown.
    ASSERT_TRUE(spinUntil([&] { return (add = window->findChild<AddInvoiceScreen*>()) && add->isVisible(); }));
    // The tag is read while the form is the current route, since that is the route it names. It is
    // kept for the last lines of the test, which look the controller up after the form is left.
    const QString tag = AddInvoiceBinding::routeTag();
    AddInvoiceController* c = core::find<AddInvoiceController>(tag);
    // The form must have its initial data before it is used; a number typed earlier could be
    // replaced by the one the server offers.
    ASSERT_TRUE(spinUntil([&] { return !c->isLoadingInitial.peek(); }));
    settle();
    EXPECT_EQ(c->clientType, "deal");
    ASSERT_NE(one<QLabel>("invoiceBillToHint"), nullptr);
    EXPECT_EQ(one<QLabel>("invoiceBillToHint")->text(), "Select Deal");

    // Next without a client stays with the client toast.
    ToastCapture toasts;
    // The same button serves all three steps: it moves on where the step is complete, reports what
    // is missing where it is not, and creates the invoice on the last one.
    click(add->primaryButton());
    EXPECT_TRUE(toasts.failures().contains("Please select a Deal to bill to"));
    EXPECT_EQ(add->currentStep(), 0);

    click(one<QWidget>("invoiceBillTo"));
    ASSERT_TRUE(spinUntil([&] { return one<QLabel>("pickerTitle") != nullptr; }));
    EXPECT_EQ(one<QLabel>("pickerTitle")->text(), "Select Deal");
    pickRows(1);
    ASSERT_TRUE(spinUntil([&] { return one<QLabel>("invoiceBillToName") != nullptr; }));
    EXPECT_TRUE(c->selectedEntityId.peek());
    QLabel* billed = one<QLabel>("invoiceBillToName");
    // A long name may not fit the label in full, so the whole name may stand in either the text or
    // the tooltip.
    EXPECT_TRUE(billed->text() == *c->selectedEntityName.peek() || billed->toolTip() == *c->selectedEntityName.peek());
    ASSERT_TRUE(one<QLabel>("invoiceCurrencyText"));
    EXPECT_EQ(one<QLabel>("invoiceCurrencyText")->toolTip(), "INR — Indian Rupee (₹)");
    QLineEdit* number = one<QLineEdit>("invoiceNumberField");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "INV-0095");
    typeInto(number, QStringLiteral("INV-5000"));
    // The field's text must also reach the controller, from which the later steps and the request
    // are filled.
    EXPECT_EQ(c->invoiceNumberController.text(), "INV-5000");
    settle();
    saveScreenshot(window.get(), QStringLiteral("add_invoice_details_360x724"));

    click(add->primaryButton());
    ASSERT_EQ(add->currentStep(), 1);
    ASSERT_TRUE(spinUntil([&] { return one<QWidget>("addProductsButton") != nullptr; }));
    // With no product added the button must keep the form on this step and say why.
    click(add->primaryButton());
    EXPECT_TRUE(toasts.failures().contains("Please add at least one product to the invoice"));
    click(one<QWidget>("addProductsButton"));
    pickRows(2);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("addedProductCard").size() == 2; }));
    settle();
    QLineEdit* qty = shown<QLineEdit>("lineQuantity").at(0);
    typeInto(qty, QStringLiteral("2a"));
    // The digit is taken and the letter refused, which leaves 2.
    EXPECT_EQ(qty->text(), "2");
    QLineEdit* discount = shown<QLineEdit>("lineDiscount").at(0);
    typeInto(discount, QStringLiteral("150"));
    // A discount cannot pass 100 percent: typing 150 ends as 100. The next line puts 10 in its
    // place for the sums below.
    EXPECT_EQ(discount->text(), "100");
    typeInto(discount, QStringLiteral("10"));
    QLineEdit* tax = shown<QLineEdit>("lineTax").at(0);
    typeInto(tax, QStringLiteral("18"));
    QLineEdit* price = shown<QLineEdit>("lineUnitPrice").at(1);
    // A second point typed is dropped; a pasted 1.2.3 keeps 1.2.
    typeInto(price, QStringLiteral("1.2.3"));
    // Key by key the text grows 1, then "1.", then 1.2; the second point does nothing and the 3
    // follows, which gives 1.23.
    EXPECT_EQ(price->text(), "1.23");
    // A paste arrives as one piece instead of single keys, so it is tried apart: it is cut at the
    // second point and gives 1.2, not 1.23.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.2.3"));
    price->selectAll();
    QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(price->text(), "1.2");
    typeInto(price, QStringLiteral("100"));
    // The first product keeps the price it came with, so the expected total is worked out from the
    // controller's price together with the 2, 10 and 18 typed above.
    const double first
        = AddInvoiceController::lineTotal("2", c->lineItems.at(0)->unitPriceController.text(), "10", "18");
    EXPECT_EQ(shown<QLabel>("lineTotal").at(0)->text(), invoice_format::money("₹", first));
    // Items are counted by quantity, not by line: 2 of the first product and 1 of the second,
    // whose quantity was left alone, make 3.
    EXPECT_EQ(one<QLabel>("summaryTotalItems")->text(), "3");
    // The second line has quantity 1 at a price of 100 with no discount or tax entered, so it adds
    // exactly 100 to the first line's total.
    EXPECT_EQ(one<QLabel>("summarySubtotal")->text(), invoice_format::money("₹", first + 100));
    settle();
    saveScreenshot(window.get(), QStringLiteral("add_invoice_lines_360x724"));

    click(add->primaryButton());
    ASSERT_EQ(add->currentStep(), 2);
    ASSERT_TRUE(spinUntil([&] { return one<QWidget>("invoiceReviewStep") != nullptr; }));
    EXPECT_EQ(one<QLabel>("reviewNumber")->text(), "INV-5000");
    EXPECT_EQ(one<QLabel>("reviewCurrency")->text(), "INR");
    // The space after the digit is part of the comparison: "Qty 20" or "Qty 2.5" would fail it.
    EXPECT_EQ(shown<QLabel>("reviewLineQty").at(0)->text().left(6), "Qty 2 ");
    // The items' Edit link goes back with every value kept.
    click(one<QWidget>("reviewEditItems"));
    ASSERT_TRUE(spinUntil([&] { return add->currentStep() == 1 && shown<QWidget>("addedProductCard").size() == 2; }));
    EXPECT_EQ(shown<QLineEdit>("lineQuantity").at(0)->text(), "2");
    click(add->primaryButton());
    ASSERT_TRUE(spinUntil([&] { return add->currentStep() == 2; }));
    settle();
    saveScreenshot(window.get(), QStringLiteral("add_invoice_review_360x724"));
    // A click on the first circle goes back to the details; Next returns.
    click(one<QWidget>("addInvoiceStep0"));
    ASSERT_TRUE(spinUntil([&] { return add->currentStep() == 0; }));
    // From the first step the third circle does nothing: circles lead back to steps already done,
    // while going forward takes the button and its checks.
    click(one<QWidget>("addInvoiceStep2"));
    EXPECT_EQ(add->currentStep(), 0);
    // Two clicks lead from step 0 over 1 to 2. Neither is held up, because the deal and the
    // products were kept.
    click(add->primaryButton());
    click(add->primaryButton());
    ASSERT_TRUE(spinUntil([&] { return add->currentStep() == 2; }));

    click(add->primaryButton());
    ASSERT_TRUE(spinUntil([&] { return add->showsSuccess(); }));
    // Asked for by method, since the list's GET requests use the same address.
    const auto seen = server().lastRequest("/invoices/", "POST");
    ASSERT_TRUE(seen);
    const json::Object body = json::parseObject(QByteArray::fromStdString(seen->body)).value();
    // The controller holds the kind of client as "deal", but the request must carry it as "Deal".
    EXPECT_EQ(json::Reader(body).string("client_type"), "Deal");
    EXPECT_EQ(json::Reader(body).string("invoice_id"), "INV-5000");
    settle();
    EXPECT_TRUE(one<QLabel>("addInvoiceSuccessText")->text().contains("has been processed and is ready."));
    saveScreenshot(window.get(), QStringLiteral("add_invoice_success_360x724"));

    // "Print" opens the PDF with the desktop's default application.
    QString opened;
    // The replacement only notes the path and reports success, so no program is started. It refers
    // to a local variable, so the previous opener has to be put back before the test ends.
    const auto previous = desktop_hand_off::setOpener([&opened](const QString& path) {
        opened = path;
        return true;
    });
    click(one<QWidget>("addInvoicePrint"));
    ASSERT_TRUE(spinUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(QFileInfo(opened).fileName(), "INV-5000.pdf");
    desktop_hand_off::setOpener(previous);
    // The list behind shows the new invoice first.
    ASSERT_TRUE(spinUntil([&] {
        const auto& rows = invoices()->list(0).state.rows.peek();
        return !rows.isEmpty() && rows.first().invoiceId == "INV-5000";
    }));
    // Leaving the route ends its controller.
    core::Navigator::instance().back();
    // The route's controller may go a little after the page is left, so its removal is waited for.
    // A controller still registered would carry this form's values on.
    ASSERT_TRUE(spinUntil([&] { return !core::isRegistered<AddInvoiceController>(tag); }));
    EXPECT_EQ(core::Navigator::instance().currentRoute(), "/invoices");
}

// A new invoice opened while another form is on the stack starts from its
// own empty form: its own kind of client, no client chosen, the server's
// number, never what the form under it holds.
TEST_F(InvoiceScreensTest, aSecondNewInvoiceStartsEmptyForItsOwnKindOfClient)
{
    core::findOrPut<DealsController>();
    core::findOrPut<LeadsController>();
    auto& nav = core::Navigator::instance();
    nav.to(QStringLiteral("/add-invoice"), QVariantMap { { QStringLiteral("clientType"), QStringLiteral("deal") } });
    AddInvoiceController* first = core::find<AddInvoiceController>(AddInvoiceBinding::routeTag());
    ASSERT_TRUE(first);
    ASSERT_TRUE(spinUntil([&] { return !first->isLoadingInitial.peek(); }));
    settle();
    click(one<QWidget>("invoiceBillTo"));
    pickRows(1);
    ASSERT_TRUE(spinUntil([&] { return one<QLabel>("invoiceBillToName") != nullptr; }));
    QLineEdit* number = one<QLineEdit>("invoiceNumberField");
    ASSERT_NE(number, nullptr);
    // Remembered before it is typed over. No invoice is sent in this test, so the second form must
    // be offered this same number.
    const QString offered = number->text();
    typeInto(number, QStringLiteral("INV-7777"));

    nav.to(QStringLiteral("/add-invoice"), QVariantMap { { QStringLiteral("clientType"), QStringLiteral("lead") } });
    AddInvoiceController* second = core::find<AddInvoiceController>(AddInvoiceBinding::routeTag());
    ASSERT_TRUE(second);
    // Both controllers are alive at this point, as the first form is still on the stack, so
    // different addresses do mean different objects.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->clientType, "lead");
    EXPECT_FALSE(second->selectedEntityId.peek());
    ASSERT_TRUE(spinUntil([&] { return !second->isLoadingInitial.peek(); }));
    settle();
    // The first form still has its client's name in the window's tree, but hidden under the
    // second. Only shown widgets are searched, so nothing may be found here.
    EXPECT_EQ(one<QLabel>("invoiceBillToName"), nullptr);
    ASSERT_NE(one<QLabel>("invoiceBillToHint"), nullptr);
    EXPECT_EQ(one<QLabel>("invoiceBillToHint")->text(), "Select Lead");
    ASSERT_NE(one<QLineEdit>("invoiceNumberField"), nullptr);
    EXPECT_EQ(one<QLineEdit>("invoiceNumberField")->text(), offered);
    // Its picker lists leads.
    const int leadsBefore = calls("/records/");
    click(one<QWidget>("invoiceBillTo"));
    ASSERT_TRUE(spinUntil([&] { return one<QLabel>("pickerTitle") != nullptr; }));
    EXPECT_EQ(one<QLabel>("pickerTitle")->text(), "Select Lead");
    ASSERT_TRUE(spinUntil([&] { return calls("/records/") > leadsBefore; }));
    settle();
    saveScreenshot(window.get(), QStringLiteral("add_invoice_second_form_360x724"));
    // Takes both forms off the stack, so neither stays open for the next test.
    nav.clear();
}

TEST_F(InvoiceScreensTest, theDetailSharesAndDeletesItsInvoice)
{
    core::Navigator::instance().to(QStringLiteral("/invoices"));
    ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 20; }));
    settle();
    InvoiceCard* card = shown<InvoiceCard>("invoiceCard").at(1);
    // A copy, because the card can be rebuilt or deleted with its list while these values are
    // needed to the end of the test.
    const InvoiceModel invoice = card->invoice();
    click(card);
    InvoiceDetailScreen* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detail = window->findChild<InvoiceDetailScreen*>()) && detail->isVisible(); }));
    settle();
    EXPECT_EQ(one<QLabel>("invoiceDetailNumber")->text(), invoice.invoiceId);
    EXPECT_EQ(
        one<QLabel>("invoiceDetailAmount")->text(), invoice_format::money(invoice.currency.symbol, invoice.amount));
    saveScreenshot(window.get(), QStringLiteral("invoice_detail_360x724"));
    window->resize(1200, 700);
    settle();
    saveScreenshot(window.get(), QStringLiteral("invoice_detail_1200x700"));

    // This path is used again below: the mail must attach this very file, and the file must be
    // gone once the screen is.
    QString opened;
    const auto previous = desktop_hand_off::setOpener([&opened](const QString& path) {
        opened = path;
        return true;
    });
    // The action is waited for and looked up again, since the change of size may have rebuilt the
    // tiles.
    ASSERT_TRUE(spinUntil([&] { return one<QWidget>("invoiceShareAction") != nullptr; }));
    click(one<QWidget>("invoiceShareAction"));
    ASSERT_TRUE(spinUntil([&] { return !opened.isEmpty(); }));
    EXPECT_TRUE(QFileInfo::exists(opened));
    desktop_hand_off::setOpener(previous);

    // Send Email: a template from the sheet, the composer with the PDF attached.
    std::optional<desktop_hand_off::MailDraft> composed;
    // Takes the place of the mail program and keeps the draft, so that its fields can be checked
    // without opening anything.
    const auto previousComposer = desktop_hand_off::setComposer([&composed](const desktop_hand_off::MailDraft& draft) {
        composed = draft;
        return true;
    });
    ASSERT_TRUE(spinUntil([&] { return one<QWidget>("invoiceEmailAction") != nullptr; }));
    click(one<QWidget>("invoiceEmailAction"));
    QList<QWidget*> templates;
    ASSERT_TRUE(spinUntil([&] { return !(templates = shown<QWidget>("invoiceTemplateRow")).isEmpty(); }));
    settle();
    saveScreenshot(window.get(), QStringLiteral("invoice_template_sheet_1200x700"));
    click(templates.first());
    ASSERT_TRUE(spinUntil([&] { return composed.has_value(); }));
    desktop_hand_off::setComposer(previousComposer);
    // An invoice whose client has no e-mail address gives an empty recipient, not a failure.
    EXPECT_EQ(composed->to, invoice.clientDetails.email.value_or(QString()));
    EXPECT_EQ(composed->attachment, opened);
    // The subject must be plain text without markup, and the body must have no "{{" left, which
    // would be a placeholder that was never filled in.
    EXPECT_FALSE(composed->subject.contains(u'<'));
    EXPECT_FALSE(composed->body.contains("{{"));
    EXPECT_EQ(desktop_hand_off::composerCommand(*composed).mid(0, 2), QStringList({ "xdg-email", "--utf8" }));

    // Download, on the phone: fetched afresh and saved in the Downloads folder.
    testing_support::usePhoneSize(window.get());
    settle();
    QTemporaryDir home;
    // HOME is pointed at a temporary folder so the download lands there and not in the user's own
    // Downloads. The old value is put back once the file has been saved.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // Counted after Share and Send Email have had their PDF. Exactly one more call at the end
    // shows that the download asked the server again instead of reusing that file.
    const int fetched = server().callCount("/invoices/" + invoice.invoiceId.toStdString() + "/download-pdf/");
    ASSERT_TRUE(spinUntil([&] { return one<QWidget>("invoiceDownloadAction") != nullptr; }));
    click(one<QWidget>("invoiceDownloadAction"));
    DtConfirmDialog* save = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (save = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
    settle();
    // The question fits the phone whole and names the whole path, as every export's question does.
    EXPECT_EQ(testing_support::cutAtTheSides(window.get()), QStringList());
    // The dialog's corner is mapped into the window's coordinates first, as its own position is
    // relative to its parent.
    EXPECT_TRUE(window->rect().contains(QRect(save->mapTo(window.get(), QPoint()), save->size())));
    EXPECT_TRUE(save->message().endsWith(QStringLiteral("\n\n") + home.path() + QStringLiteral("/Downloads/")
        + invoice.invoiceId + QStringLiteral(".pdf")))
        << save->message().toStdString();
    testing_support::saveScreenshot(window.get(), QStringLiteral("invoice_download_question_360x724"));
    click(save->confirmButton());
    const QString saved = home.path() + "/Downloads/" + invoice.invoiceId + ".pdf";
    ASSERT_TRUE(spinUntil([&] { return QFileInfo::exists(saved); }));
    qputenv("HOME", oldHome);
    EXPECT_EQ(server().callCount("/invoices/" + invoice.invoiceId.toStdString() + "/download-pdf/"), fetched + 1);
    // The question must be gone before the tiles are focused and clicked again; while it is up it
    // lies over them.
    ASSERT_TRUE(spinUntil([&] { return overlay->findChild<DtConfirmDialog*>() == nullptr; }));
    // The tiles keep their look once the question has gone: no stock focus
    // frame round the one that takes the focus back (the Download tile it
    // left was built again meanwhile), even in a window where the keyboard
    // moved the focus before.
    settle();
    // A widget has keyboard focus only in the active window, so without this the wait for the
    // e-mail tile's focus would not end well.
    window->activateWindow();
    ASSERT_TRUE(spinUntil([&] { return window->isActiveWindow(); }));
    QWidget* email = one<QWidget>("invoiceEmailAction");
    // The Tab key puts the window into the state where Qt shows focus frames, but it also moves
    // the focus on. The tile is therefore focused before it and once more after it.
    email->setFocus(Qt::OtherFocusReason);
    testing_support::pressKey(Qt::Key_Tab);
    email->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(spinUntil([&] { return email->hasFocus(); }));
    // Focused so, it looks as it does without the focus.
    const QImage focused = email->grab().toImage();
    testing_support::saveScreenshot(window.get(), QStringLiteral("invoice_actions_after_download_360x724"));
    email->clearFocus();
    flushEvents();
    EXPECT_TRUE(focused == email->grab().toImage()) << "a frame round the focused tile";

    // Send Email where no mail program is set up: said so, and the PDF offered to save.
    {
        QTemporaryDir mailless;
        qputenv("HOME", mailless.path().toUtf8());
        ToastCapture toasts;
        const auto noComposer = desktop_hand_off::setComposer([](const desktop_hand_off::MailDraft&) { return false; });
        // Both ways out are closed, the composer above and the opener for links here, so that no
        // e-mail program counts as available.
        const auto noProgram = LinkLauncher::setOpener([](const QUrl&, LaunchMode) { return false; });
        click(one<QWidget>("invoiceEmailAction"));
        QList<QWidget*> rows;
        ASSERT_TRUE(spinUntil([&] { return !(rows = shown<QWidget>("invoiceTemplateRow")).isEmpty(); }));
        settle();
        click(rows.first());
        // The same sentence is expected twice: as the failure toast, and as the beginning of the
        // question that offers to save the PDF.
        const QString none = QStringLiteral("No e-mail program is set up on this computer.");
        ASSERT_TRUE(spinUntil([&] { return toasts.failures().contains(none); }))
            << toasts.messages().join(u'|').toStdString();
        DtConfirmDialog* offer = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (offer = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
        EXPECT_TRUE(offer->message().startsWith(none + QStringLiteral(" Save Invoice ") + invoice.invoiceId))
            << offer->message().toStdString();
        settle();
        saveScreenshot(window.get(), QStringLiteral("invoice_email_without_mail_program_1200x700"));
        click(offer->confirmButton());
        // The file must exist before HOME is put back and before the temporary folder goes at the
        // end of the block.
        ASSERT_TRUE(
            spinUntil([&] { return QFileInfo::exists(mailless.path() + "/Downloads/" + invoice.invoiceId + ".pdf"); }));
        LinkLauncher::setOpener(noProgram);
        desktop_hand_off::setComposer(noComposer);
        qputenv("HOME", oldHome);
        // The deletion below finds its question by type alone. If this one were still in the
        // overlay, it could be taken for that question.
        ASSERT_TRUE(spinUntil([&] { return overlay->findChild<DtConfirmDialog*>() == nullptr; }));
    }

    click(one<QWidget>("invoiceDeleteButton"));
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
    settle();
    click(dialog->confirmButton());
    // The order of the two conditions matters: the pointer is asked for its visibility only while
    // a detail screen can still be found, as it may already be deleted.
    ASSERT_TRUE(
        spinUntil([&] { return window->findChild<InvoiceDetailScreen*>() == nullptr || !detail->isVisible(); }));
    // The state must be settled as well as hold the new total of 89, so that the rows checked next
    // are those of the list loaded after the deletion.
    ASSERT_TRUE(spinUntil([&] {
        const auto& s = invoices()->list(0).state;
        return settled(s) && s.total.peek() == 89;
    }));
    for (const InvoiceModel& m : invoices()->list(0).state.rows.peek())
        EXPECT_NE(m.invoiceId, invoice.invoiceId);
    // The PDF's private folder went with the screen.
    ASSERT_TRUE(spinUntil([&] { return !QFileInfo::exists(opened); }));
}

TEST_F(InvoiceScreensTest, aDesktopThatOpensNothingSaysSoAndOffersToSaveThePdf)
{
    core::Navigator::instance().to(QStringLiteral("/invoices"));
    ASSERT_TRUE(spinUntil([&] { return shown<InvoiceCard>("invoiceCard").size() == 20; }));
    settle();
    click(shown<InvoiceCard>("invoiceCard").at(2));
    ASSERT_TRUE(spinUntil([&] {
        auto* detail = window->findChild<InvoiceDetailScreen*>();
        return detail && detail->isVisible();
    }));
    window->resize(1200, 700);
    settle();
    testing_support::FailingDesktopHelpers helpers;
    QTemporaryDir kept;
    // Reads the first five bytes, where a PDF has its "%PDF-" mark. A file that is not there yet
    // gives an empty array, so the waits below simply go on.
    const auto readPdf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(5) : QByteArray();
    };

    // Share: no viewer opened it. Said so, and the PDF is saved where the user chooses.
    {
        ToastCapture toasts;
        ASSERT_TRUE(spinUntil([&] { return one<QWidget>("invoiceShareAction") != nullptr; }));
        click(one<QWidget>("invoiceShareAction"));
        const QString none = QStringLiteral("No program on this computer could open the PDF.");
        ASSERT_TRUE(spinUntil([&] { return toasts.failures().contains(none); }))
            << toasts.messages().join(u'|').toStdString();
        // The helper must really have been tried: the offer to save is right only after the
        // attempt to open the PDF failed.
        EXPECT_TRUE(helpers.called().contains(QStringLiteral("xdg-open "))) << helpers.called().toStdString();
        const QString target = kept.filePath(QStringLiteral("shared.pdf"));
        // Gives the file dialog its path in the temporary folder; the bytes at that path are then
        // checked, not just that a file exists.
        ASSERT_TRUE(testing_support::answerFileDialog(target));
        ASSERT_TRUE(spinUntil([&] { return readPdf(target) == "%PDF-"; }));
        ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Saved shared.pdf")); }));
    }

    // Send via Email: the composer answered "no method available". No claim
    // that it opened; said so, and the PDF offered to keep and send by hand.
    {
        // A new capture for this part, so that the toasts from sharing cannot satisfy or spoil the
        // checks made here.
        ToastCapture toasts;
        click(one<QWidget>("invoiceEmailAction"));
        QList<QWidget*> rows;
        ASSERT_TRUE(spinUntil([&] { return !(rows = shown<QWidget>("invoiceTemplateRow")).isEmpty(); }));
        settle();
        click(rows.first());
        const QString failed
            = QStringLiteral("Your e-mail program could not be opened. Save the PDF to send it yourself.");
        ASSERT_TRUE(spinUntil([&] { return toasts.failures().contains(failed); }))
            << toasts.messages().join(u'|').toStdString();
        EXPECT_TRUE(helpers.called().contains(QStringLiteral("xdg-email --utf8 --subject")))
            << helpers.called().toStdString();
        saveScreenshot(window.get(), QStringLiteral("invoice_email_composer_failed_1200x700"));
        const QString target = kept.filePath(QStringLiteral("to-send.pdf"));
        ASSERT_TRUE(testing_support::answerFileDialog(target));
        ASSERT_TRUE(spinUntil([&] { return readPdf(target) == "%PDF-"; }));
        // Checked last, after the save, so that a wrong claim of success made late in the sequence
        // would be seen too.
        EXPECT_FALSE(toasts.messages().contains(QStringLiteral("Opened your e-mail program with the PDF attached.")));
    }
}

TEST_F(InvoiceScreensTest, theGalleryOpensEveryInvoiceRoute)
{
    window->resize(900, 760);
    auto* holder = new QWidget(window.get());
    QStackedWidget* galleryRoutes = nullptr;
    // The gallery calls back for the stack its pages go in and takes the holder as parent. The
    // stack is kept from the callback because the navigator needs it before an entry is opened.
    QWidget* gallery = invoice_screens_gallery::kGallery.build(
        [&galleryRoutes](QWidget* frame) {
            galleryRoutes = new QStackedWidget(frame);
            return galleryRoutes;
        },
        holder);
    window->layout()->addWidget(holder);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gallery);
    ASSERT_TRUE(galleryRoutes);
    // From here on routes open inside the gallery's frame instead of the fixture's own page area.
    core::Navigator::instance().setHost(galleryRoutes);
    // A newly added child lies above its older siblings, so the overlay is raised again; otherwise
    // the gallery would cover its dialogs.
    overlay->raise();
    flushEvents();
    // The framed view keeps the phone's size although the window is 900 x 760, so the entries are
    // laid out as on the phone.
    EXPECT_EQ(invoice_screens_gallery::kGallery.rootView(gallery)->size(), QSize(360, 724));
    for (const auto& entry : invoice_screens_gallery::kGallery.entries) {
        SCOPED_TRACE(entry.label.toStdString());
        // Each entry's button is named after its label, so an entry added to the gallery is
        // covered here without a change to the test.
        click(window->findChild<QWidget*>(QStringLiteral("galleryEntry:") + entry.label));
        ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == entry.route; }));
        QWidget* page = core::Navigator::instance().currentPage();
        ASSERT_TRUE(page);
        // A property that was never set reads as an empty string and passes; a page carrying a
        // text in it fails.
        EXPECT_TRUE(page->property("pendingScreen").toString().isEmpty());
        ASSERT_TRUE(waitForAnswers());
        flushEvents();
        // Goes back after each entry, so the next one does not open on top of the page before it.
        core::Navigator::instance().back();
        flushEvents();
    }
}

} // namespace

namespace {

// The shared walk gets the gallery's own entries and its own way of opening them, so the entries
// are not listed a second time here.
TEST_F(InvoiceScreensTest, eachGalleryEntryFitsThePhone)
{
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("invoices"),
        invoice_screens_gallery::kGallery.entries, invoice_screens_gallery::kGallery.open);
}

} // namespace
