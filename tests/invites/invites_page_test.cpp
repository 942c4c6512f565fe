// The desktop invitation and unsubscribe pages in the shell against the
// stand-in, driven by clicks and keys on what is shown: opened from the
// sidebar at the smallest window, a tab that loads when first shown, the
// rows-per-page change keeping the first row, the filter drawer into chips,
// the send-invite tabs and their sends, and the unsubscribe export.

#include "../shell_nav/shell_nav_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/invites_controller.h"
#include "controller/unsubscribe_list_controller.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/invites/invites_screen_desktop.h"
#include "pages/invites/invites_table_model.h"
#include "pages/invites/send_invite_screen_desktop.h"
#include "pages/unsubscribe_list/unsubscribe_list_screen_desktop.h"
#include "pages/unsubscribe_list/unsubscribe_table_model.h"
#include "utils/export_file.h"

#include <httplib.h>

#include <QAbstractButton>
#include <QImage>
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::ToastCapture;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

class InvitesPageTest : public ShellNavTest {
protected:
    static int calls(const char* path) { return server().callCount(path); }
    // Without a recorded GET the query is empty, so queryItemValue gives an empty string and the
    // caller's comparison fails instead of a missing request being dereferenced.
    static QUrlQuery lastQuery(const char* path)
    {
        const auto seen = server().lastRequest(path, "GET");
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }
    // A missing request and a body that does not parse as an object both become an empty object,
    // so a comparison with the expected body fails cleanly.
    static json::Object lastBody(const char* path, const char* method)
    {
        const auto seen = server().lastRequest(path, method);
        return seen ? json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object())
                    : json::Object();
    }
    // The checks here are EXPECTs with explicit null returns because gtest's ASSERT macros can
    // only be used in functions returning void. A caller must therefore assert that the returned
    // page is not null before using it.
    template <class Page> Page* openFromSidebar(const char* key)
    {
        openShell(kMasterAdmin);
        // The size is set before the entry is clicked, so the page is laid out for 1200 by 700
        // from its first showing.
        window->resize(1200, 700);
        SidebarItem* entry = sidebar()->itemFor(QLatin1String(key));
        EXPECT_TRUE(entry && !entry->isHidden());
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        // The cast gives null when the sidebar led to a page of another type, so a wrong route
        // fails here and not later in a test.
        auto* page = qobject_cast<Page*>(rootPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Returns once the first 20 rows are in the model, outstanding requests are answered and the
    // window has stopped changing. Tests that count requests afterwards rely on this, since a late
    // answer or follow-up request would shift their baseline.
    InvitesScreenDesktop* openInvites()
    {
        auto* page = openFromSidebar<InvitesScreenDesktop>("invites");
        if (!page)
            return nullptr;
        EXPECT_TRUE(spinUntil([&] { return page->model()->rowCount() == 20; }));
        waitForAnswers();
        waitUntilStill(window.get());
        return page;
    }
    // Uses find where the InvitesTest fixture uses findOrPut, so the tests call it only after the
    // page has been opened.
    static InvitesController* invites() { return core::find<InvitesController>(); }
    // Opens a menu through its button and clicks the entry whose text matches exactly. A fatal
    // failure in here ends only this helper, not the calling test, so callers go on to check the
    // effect of the choice themselves.
    void chooseMenuEntry(QWidget* opener, const QString& text)
    {
        click(opener);
        flushEvents();
        DtMenu* menu = nullptr;
        // The menu is looked up again on each poll because it may not exist until the click has
        // been handled, and being found is not enough: it must also be visible before its entries
        // are clicked.
        ASSERT_TRUE(spinUntil([&] { return (menu = window->findChild<DtMenu*>()) && menu->isVisible(); }));
        for (int i = 0; i < menu->items().size(); ++i)
            if (menu->items()[i].text == text) {
                // The entries are not clicked as widgets of their own: the click goes to the list
                // at the centre of the entry's rectangle.
                click(menu->list(), menu->itemRect(i).center());
                flushEvents();
                return;
            }
        FAIL() << "no menu entry " << text.toStdString();
    }
    // Checks that the footer and the search toolbar lie wholly inside the window and that the
    // table between them keeps a usable height.
    void expectFits(DtWorkspacePage* page, DtFrozenTableShell* table)
    {
        const QRect inWindow(QPoint(0, 0), window->size());
        for (QWidget* w : { static_cast<QWidget*>(page->footer()), static_cast<QWidget*>(page->searchToolbar()) }) {
            ASSERT_TRUE(w->isVisible());
            // A widget's own position is relative to its parent, so it is mapped to the window
            // before the two rectangles are compared.
            const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inWindow.contains(r)) << w->metaObject()->className();
        }
        // The rows' viewport must be at least 208 pixels high (4 * 52), so a toolbar or footer
        // that grows at the expense of the table fails here.
        EXPECT_GE(table->frozenView()->viewport()->height(), 4 * 52);
    }
    // Lists the row ids in the order shown, read through RowIdRole on column 0. Ids let a test
    // follow a record when a new page size moves it to another row.
    static QList<qint64> rowIds(const QAbstractItemModel* model)
    {
        QList<qint64> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data(dt::RowIdRole).toLongLong();
        return out;
    }
};

TEST_F(InvitesPageTest, theSidebarOpensTheInvitesAndATabLoadsWhenFirstShown)
{
    InvitesScreenDesktop* page = openInvites();
    ASSERT_NE(page, nullptr);
    // The tester stays attached to the model until the test ends, so it also watches the tab
    // changes below. In Warning mode it logs a broken model rule and does not fail the test.
    QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Invites"));
    ASSERT_EQ(page->tabStrip()->count(), 4);
    EXPECT_EQ(page->footer()->total(), invites()->allInvites.state.total.peek());
    expectFits(page, page->table());
    saveScreenshot(window.get(), QStringLiteral("invites_page_1200x700"));

    // Taken after openInvites has settled, so a higher count later can only come from the tab
    // click.
    const int before = calls("/invitation/");
    click(page->tabStrip()->pill(2));
    // Both conditions are needed: the rows of the first tab could satisfy the row count before the
    // new tab has asked for anything.
    ASSERT_TRUE(spinUntil([&] { return calls("/invitation/") > before && page->model()->rowCount() > 0; }));
    waitForAnswers();
    // The tab must filter through the server's status parameter, and the loop below then checks
    // that the rows shown really have that status.
    EXPECT_EQ(lastQuery("/invitation/").queryItemValue("status"), "Completed");
    for (int r = 0; r < page->model()->rowCount(); ++r)
        EXPECT_EQ(page->model()->index(r, InvitesTableModel::Status).data().toString(), "Completed");
    // Back to a tab that holds rows: nothing is asked again.
    const int held = calls("/invitation/");
    click(page->tabStrip()->pill(0));
    flushEvents();
    EXPECT_EQ(calls("/invitation/"), held);
    EXPECT_EQ(page->model()->rowCount(), 20);
}

TEST_F(InvitesPageTest, aNewPageSizeKeepsTheFirstRowShown)
{
    InvitesScreenDesktop* page = openInvites();
    ASSERT_NE(page, nullptr);
    // The page numbers are entries within one pagination widget, found by kind and number and
    // clicked by rectangle. A negative index would mean that page 4 has no entry of its own in the
    // strip.
    DtFooterPagination* pages = page->footer()->pagination();
    const int four = pages->indexOf(DtFooterPagination::Kind::Page, 4);
    ASSERT_GE(four, 0);
    click(pages, pages->entryRect(four).center());
    ASSERT_TRUE(spinUntil([&] { return page->currentPage() == 4 && page->model()->rowCount() == 20; }));
    waitForAnswers();
    // Remembered by id, since the row's position changes with the page size.
    const qint64 firstOfFour = rowIds(page->model()).first();
    chooseMenuEntry(page->footer()->sizeMenuButton(), QStringLiteral("50"));
    ASSERT_TRUE(spinUntil([&] { return page->pageSize() == 50 && !page->isBusy(); }));
    waitForAnswers();
    // Page 4 of 20 starts after 60 rows. With 50 to a page, 60 / 50 = 1 full page lies before that
    // row, so it falls on page 2, which holds rows 51 to 100.
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_TRUE(rowIds(page->model()).contains(firstOfFour));
    saveScreenshot(window.get(), QStringLiteral("invites_50_rows_1200x700"));
}

TEST_F(InvitesPageTest, theFilterDrawerNarrowsTheLoadedRowsAndApplyMakesChips)
{
    InvitesScreenDesktop* page = openInvites();
    ASSERT_NE(page, nullptr);
    // The baseline for the check further down that neither choosing types nor applying the filter
    // sends a request.
    const int loads = calls("/invitation/");
    click(page->searchToolbar()->filterButton());
    FilterDrawerBody* body = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (body = window->findChild<FilterDrawerBody*>("inviteFilterBody")); }));
    waitUntilStill(window.get());
    // The drawer may hold several single-select rows, so the type row is recognised by its
    // WhatsApp option and not by its position.
    FilterSingleSelectRow* type = nullptr;
    for (FilterSingleSelectRow* row : body->findChildren<FilterSingleSelectRow*>())
        if (row->dropdown()->entries().contains("WhatsApp"))
            type = row;
    ASSERT_NE(type, nullptr);
    // A chosen type narrows the table behind the drawer at once, to rows
    // whose pill names that type (the rows without a type are links).
    for (const QString& option : { QStringLiteral("Link"), QStringLiteral("Email"), QStringLiteral("WhatsApp") }) {
        // Names the option in a failure message, since the same checks run for three of them.
        SCOPED_TRACE(option.toStdString());
        chooseMenuEntry(type->dropdown()->box(), option);
        // The controller already holds the choice before Apply is clicked, which is how the table
        // behind the drawer can narrow at once.
        EXPECT_EQ(invites()->filterType.peek(), option);
        // Waiting for at least one row keeps the loop below from passing merely because the table
        // is empty.
        ASSERT_TRUE(spinUntil([&] { return page->model()->rowCount() > 0; }));
        for (int r = 0; r < page->model()->rowCount(); ++r) {
            const QString pill = page->model()->index(r, InvitesTableModel::Type).data().toString();
            if (option == u"Link")
                EXPECT_FALSE(pill == u"Email" || pill == u"WhatsApp") << pill.toStdString();
            else
                EXPECT_EQ(pill, option);
        }
    }
    // The loop ends on WhatsApp, so that is the filter Apply turns into the single chip expected
    // below. Reordering the options would change what the rest of the test applies.
    EXPECT_EQ(invites()->filterType.peek(), "WhatsApp");
    saveScreenshot(window.get(), QStringLiteral("invites_filter_drawer_1200x700"));
    click(body->header()->applyButton());
    auto* chips = page->findChild<DtAppliedFiltersBar*>("inviteFilterChips");
    ASSERT_NE(chips, nullptr);
    ASSERT_TRUE(spinUntil([&] { return chips->chipCount() == 1 && chips->isVisible(); }));
    // The filter asks the server nothing, and the footer keeps the server's
    // total and its pages: no figure of its own from the rows it passes.
    EXPECT_EQ(calls("/invitation/"), loads);
    const qint64 total = invites()->allInvites.state.total.peek();
    ASSERT_GT(total, 20);
    EXPECT_EQ(page->footer()->total(), total);
    // Adding 19 before dividing rounds up: a total of 41 gives 60 / 20 = 3 pages, while 40 gives
    // 59 / 20 = 2.
    EXPECT_EQ(page->footer()->pageCount(), int((total + 19) / 20));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("invites_filtered_1200x700"));

    // The link type keeps the rows without a type.
    invites()->removeAppliedFilter("type");
    ASSERT_TRUE(spinUntil([&] { return chips->chipCount() == 0; }));
    // With the chip gone the whole loaded page is back, including the rows that the WhatsApp
    // filter had hidden.
    EXPECT_EQ(page->model()->rowCount(), 20);
}

// Judges the button by its painted pixels, first disabled and then enabled, because a misplaced
// label or an unmuted face does not show in the widget's properties.
TEST_F(InvitesPageTest, theFullWidthInviteButtonCentresItsLabelAndReadsWhenDisabled)
{
    InvitesScreenDesktop* page = openInvites();
    ASSERT_NE(page, nullptr);
    click(page->findChild<QWidget*>("sendInviteButton"));
    SendInviteScreenDesktop* send = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (send = window->findChild<SendInviteScreenDesktop*>()) && send->isVisible(); }));
    waitUntilStill(window.get());
    click(send->tabs()->pill(1));
    flushEvents();
    waitUntilStill(window.get());
    auto* invite = send->findChild<QWidget*>("sendWhatsappInviteButton");
    ASSERT_TRUE(invite && invite->isVisible());
    ASSERT_FALSE(invite->isEnabled());
    // A button near its natural width would look centred however the label was aligned. Only one
    // much wider than its size hint makes the centring check mean something.
    ASSERT_GT(invite->width(), 2 * invite->sizeHint().width()) << "the button spans the tab";
    saveScreenshot(window.get(), QStringLiteral("send_invite_disabled_1200x700"));

    // Disabled: a muted face, not the bright gradient.
    const auto faceAt = [&](QWidget* w) {
        // The sample is taken 8 pixels from the left edge at half height, away from a centred
        // label. A grabbed image is measured in device pixels, hence the scaling by the device
        // pixel ratio.
        return w->grab().toImage().pixelColor(8 * w->devicePixelRatio(), w->height() / 2 * w->devicePixelRatio());
    };
    const QColor disabledFace = faceAt(invite);
    // The gap between blue and red tells a greyish face from a vivid blue one: a face of (200,
    // 200, 210) gives 10 and passes, while (60, 90, 220) gives 160 and fails.
    EXPECT_LT(disabledFace.blue() - disabledFace.red(), 40) << disabledFace.name().toStdString();

    // Enabled: the label's white pixels sit about the middle of the button.
    auto* number = send->findChild<QLineEdit*>("inviteWhatsappField");
    ASSERT_NE(number, nullptr);
    click(number);
    QTest::keyClicks(number, "98765 43210");
    ASSERT_TRUE(invite->isEnabled());
    flushEvents();
    // The scan covers the middle half of the height, for example rows 10 to 29 of 40, and keeps
    // the leftmost and rightmost near-white pixels. The bounds start crossed, with left at the
    // width and right at -1, so finding nothing is caught by the check that follows.
    const QImage shot = invite->grab().toImage();
    int left = shot.width();
    int right = -1;
    for (int y = shot.height() / 4; y < 3 * shot.height() / 4; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (const QColor c = shot.pixelColor(x, y); c.red() > 230 && c.green() > 230 && c.blue() > 230) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no label drawn";
    const int middle = (left + right) / 2;
    // Six logical pixels of slack are allowed, scaled to the image. In an image 800 wide, a label
    // from 350 to 451 has its middle at 400 and passes.
    EXPECT_NEAR(middle, shot.width() / 2, 6 * shot.devicePixelRatio())
        << left << ".." << right << " of " << shot.width();
    saveScreenshot(window.get(), QStringLiteral("send_invite_enabled_1200x700"));
}

// Goes through the four tabs in one visit to the page. The toast capture is never reset, so the
// expected message counts build up from step to step, and a step that adds or drops a message
// changes the counts after it.
TEST_F(InvitesPageTest, theSendInvitePageSendsEachTabsInput)
{
    InvitesScreenDesktop* page = openInvites();
    ASSERT_NE(page, nullptr);
    ToastCapture toasts;
    click(page->findChild<QWidget*>("sendInviteButton"));
    SendInviteScreenDesktop* send = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (send = window->findChild<SendInviteScreenDesktop*>()) && send->isVisible(); }));
    // The send page is opened on top of the invites page, so there must be something to go back
    // to.
    EXPECT_TRUE(nav()->canPop());
    waitUntilStill(window.get());

    // E-mail: Enter adds a chip; the same address again adds nothing.
    auto* field = send->findChild<QLineEdit*>("inviteEmailField");
    ASSERT_NE(field, nullptr);
    click(field);
    QTest::keyClicks(field, "new.person@northwind.io");
    QTest::keyClick(field, Qt::Key_Return);
    // An emptied field is the sign that the address was taken as a chip. The repeated address
    // below stays in the field, and the chip count stays at one.
    EXPECT_TRUE(field->text().isEmpty());
    QTest::keyClicks(field, "new.person@northwind.io");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "new.person@northwind.io");
    EXPECT_EQ(send->findChildren<QWidget*>("inviteEmailChip").size(), 1);
    saveScreenshot(window.get(), QStringLiteral("send_invite_email_1200x700"));
    // The refused duplicate is still in the field, so it is selected for the next typing to
    // replace it.
    field->selectAll();
    QTest::keyClicks(field, "not an address");
    click(send->findChild<QWidget*>("sendEmailInviteButton"));
    ASSERT_TRUE(spinUntil([&] { return !toasts.messages().isEmpty(); }));
    EXPECT_EQ(toasts.messages().first(), "1 invite sent");
    // The whole body is compared, so an extra key or address would fail. Only the chip is sent:
    // the invalid text left in the field neither joins the list nor blocks the send, and it stays
    // there for correction.
    EXPECT_EQ(lastBody("/invitation/", "POST"), *json::parseObject(R"({"emails":["new.person@northwind.io"]})"));
    EXPECT_EQ(field->text(), "not an address");
    waitForAnswers();

    // WhatsApp: enabled at ten digits, sent as the digits alone with +91.
    click(send->tabs()->pill(1));
    flushEvents();
    auto* number = send->findChild<QLineEdit*>("inviteWhatsappField");
    ASSERT_NE(number, nullptr);
    auto* invite = send->findChild<QAbstractButton*>("sendWhatsappInviteButton");
    click(number);
    // Nine digits and a space, one digit short. The next keys are 0, a letter and a plus sign: the
    // 0 completes the ten digits and the other two are dropped, leaving 98765 43210.
    QTest::keyClicks(number, "98765 4321");
    EXPECT_FALSE(invite->isEnabled());
    QTest::keyClicks(number, "0a+");
    EXPECT_EQ(number->text(), "98765 43210");
    EXPECT_TRUE(invite->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("send_invite_whatsapp_1200x700"));
    click(invite);
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().size() == 2; }));
    EXPECT_EQ(toasts.messages().last(), "Invite sent");
    // The space shown in the field must not reach the server, and the country code travels under
    // its own key.
    EXPECT_EQ(lastBody("/invitation/", "POST"), *json::parseObject(R"({"phone":"9876543210","country_code":"+91"})"));
    waitForAnswers();

    // Back to e-mail: what was typed there is gone.
    click(send->tabs()->pill(0));
    flushEvents();
    // The field is looked up afresh and not through the earlier pointer, so the check holds
    // whether the tab kept its widgets or built new ones.
    EXPECT_TRUE(send->findChild<QLineEdit*>("inviteEmailField")->text().isEmpty());

    // The link is copied.
    click(send->tabs()->pill(2));
    flushEvents();
    click(send->findChild<QWidget*>("copyInviteLinkButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), InvitesController::ownSignupLink());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("/auth/signup?invite_code="));

    // A saved list: chosen by its radio, sent by id and kind.
    click(send->tabs()->pill(3));
    QRadioButton* radio = nullptr;
    // The radios appear only after the lists have been fetched, so the first one is waited for and
    // the query is read afterwards.
    ASSERT_TRUE(spinUntil([&] { return (radio = send->findChild<QRadioButton*>("inviteListRadio")); }));
    waitForAnswers();
    EXPECT_EQ(lastQuery("/lists/").queryItemValue("source_model"), "lead.Contact");
    auto* sendList = send->findChild<QAbstractButton*>("sendListInviteButton");
    EXPECT_FALSE(sendList->isEnabled());
    waitUntilStill(window.get());
    click(radio);
    ASSERT_TRUE(spinUntil([&] { return sendList->isEnabled(); }));
    saveScreenshot(window.get(), QStringLiteral("send_invite_list_1200x700"));
    click(sendList);
    // The fourth message, not the third: one more arrives between the phone invite and this one,
    // and its text is not checked here.
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().size() == 4; }));
    EXPECT_EQ(toasts.messages().last(), "Invite sent to selected list");
    const json::Object sent = lastBody("/invitation/", "POST");
    EXPECT_EQ(json::Reader(sent).string("list_type"), "contact");
    waitForAnswers();
}

// The saved lists come in pages of 20: scrolling to the end of the box
// offers the rest, and one of those is sent by its id.
TEST_F(InvitesPageTest, theSavedListPickerPagesToItsLastList)
{
    InvitesScreenDesktop* page = openInvites();
    ASSERT_NE(page, nullptr);
    ToastCapture toasts;
    click(page->findChild<QWidget*>("sendInviteButton"));
    SendInviteScreenDesktop* send = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (send = window->findChild<SendInviteScreenDesktop*>()) && send->isVisible(); }));
    click(send->tabs()->pill(3));
    // Only visible rows count, so a row widget that exists but is hidden cannot satisfy the totals
    // below.
    const auto rows = [send] {
        QList<QWidget*> out;
        for (QWidget* w : send->findChildren<QWidget*>("inviteListRow"))
            if (w->isVisible())
                out << w;
        return out;
    };
    ASSERT_TRUE(spinUntil([&] { return rows().size() == 20; }));
    waitForAnswers();
    waitUntilStill(window.get());
    auto* area = send->findChild<QScrollArea*>("inviteListsArea");
    ASSERT_NE(area, nullptr);
    // Scrolling to the end must bring the second page: 20 rows from the first and 5 from the
    // second make 25.
    ASSERT_TRUE(testing_support::wheelToTheEnd(area, [&] { return rows().size() == 25; })) << rows().size();
    EXPECT_EQ(lastQuery("/lists/").queryItemValue("page"), "2");
    saveScreenshot(window.get(), QStringLiteral("send_invite_lists_end_1200x700"));
    // The last visible row can only come from the second page, so choosing it shows that added
    // rows can be sent as well as the first ones.
    auto* radio = rows().last()->findChild<QRadioButton*>("inviteListRadio");
    ASSERT_NE(radio, nullptr);
    click(radio);
    auto* sendList = send->findChild<QAbstractButton*>("sendListInviteButton");
    ASSERT_TRUE(spinUntil([&] { return sendList->isEnabled(); }));
    click(sendList);
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains("Invite sent to selected list"); }));
    // The expected id is fetched from the server in a separate request, not read from the widgets,
    // so a picker that paired a row with the wrong id would be caught.
    httplib::Client client("127.0.0.1", server().port());
    const auto lists = client.Get("/lists/?ordering=-createdAt&all=false&source_model=lead.Contact&search=&page=2",
        httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    // The result is tested before its status is read, since a failed connection leaves no response
    // to look into.
    ASSERT_TRUE(lists && lists->status == 200);
    const auto second = json::parseObject(QByteArray::fromStdString(lists->body));
    ASSERT_TRUE(second);
    const json::Array& results = second->at("results").as_array();
    ASSERT_FALSE(results.empty());
    // The 25th row shown corresponds to the last entry of page 2, so the id posted must be that
    // entry's id. This relies on the picker showing the lists in the order requested here.
    EXPECT_EQ(json::Reader(lastBody("/invitation/", "POST")).integer("list_id"),
        results.back().as_object().at("id").as_int64());
    waitForAnswers();
}

TEST_F(InvitesPageTest, exportSavesTheServersWorkbookInDownloads)
{
    QTemporaryDir home;
    // HOME is pointed at a temporary folder before the page opens, so Downloads resolves inside it
    // and the user's own folder is left alone. The variable belongs to the whole process, which is
    // why the old value is put back at the end.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    InvitesScreenDesktop* page = openInvites();
    ASSERT_NE(page, nullptr);
    ToastCapture toasts;
    click(page->findChild<QWidget*>("exportInvitesButton"));
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<DtConfirmDialog*>()) && dialog->isVisible(); }));
    EXPECT_EQ(dialog->title(), "Download invites");
    EXPECT_TRUE(dialog->message().contains(home.path() + "/Downloads/invitations_"));
    // Nothing is written yet: the note that the export is on its way is no success.
    EXPECT_EQ(toasts.messages(), QStringList { "Preparing invite export\u2026" });
    EXPECT_TRUE(toasts.successes().isEmpty()) << toasts.successes().join(u'|').toStdString();
    click(dialog->confirmButton());
    // The second message follows the confirmation. The first was the note that the export was
    // being prepared, so waiting for any message at all would return at once.
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().size() == 2; }));
    ASSERT_EQ(toasts.successes().size(), 1);
    EXPECT_TRUE(toasts.successes().first().startsWith("Saved to Downloads/invitations_"));
    const QStringList files = QDir(home.path() + "/Downloads").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().endsWith(".xlsx"));
    QFile book(home.path() + "/Downloads/" + files.first());
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    // An .xlsx workbook is a ZIP package, and these are the four bytes such a file starts with. An
    // error text or JSON saved under the same name would fail here.
    EXPECT_TRUE(book.read(4) == QByteArray("PK\x03\x04", 4));
    qputenv("HOME", oldHome);
}

// Where neither Downloads nor the path the dialog gives can be written, the
// failure is told and no success.
TEST_F(InvitesPageTest, anExportThatCannotBeWrittenSaysSoAndNoSuccess)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    {
        QFile blocker(home.path() + "/Downloads"); // a file where the folder would be
        // Opening for writing creates the file, and the end of the block closes it. With a plain
        // file under that name, no Downloads folder can be created.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // This path runs through the same plain file as if it were a folder, so the fallback location
    // fails as well.
    const QString unwritable = home.path() + "/Downloads/inside/invites.xlsx";
    // Replaces the shared save dialog with one that answers at once, and keeps the old one for
    // restoring. The lambda is a coroutine whose capture lives in the stored function object, so
    // it must stay installed until the export has finished.
    const export_file::SaveDialog previous = std::exchange(export_file::saveDialog(),
        [unwritable](QString, QString, QString) -> QCoro::Task<QString> { co_return QString(unwritable); });
    InvitesScreenDesktop* page = openInvites();
    ASSERT_NE(page, nullptr);
    ToastCapture toasts;
    click(page->findChild<QWidget*>("exportInvitesButton"));
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<DtConfirmDialog*>()) && dialog->isVisible(); }));
    click(dialog->confirmButton());
    // Two messages are expected: the preparing note and then the failure. The joined texts are
    // printed if another number arrives.
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().size() == 2; })) << toasts.messages().join(u'|').toStdString();
    EXPECT_EQ(toasts.messages().first(), "Preparing invite export\u2026");
    EXPECT_EQ(toasts.failures(), QStringList { "Could not save the file." });
    EXPECT_TRUE(toasts.successes().isEmpty()) << toasts.successes().join(u'|').toStdString();
    export_file::saveDialog() = previous;
    qputenv("HOME", oldHome);
}

TEST_F(InvitesPageTest, theUnsubscribePageExportsThePageOnScreen)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    auto* page = openFromSidebar<UnsubscribeListScreenDesktop>("unsubscribe");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->model()->rowCount() == 20; }));
    waitForAnswers();
    waitUntilStill(window.get());
    expectFits(page, page->table());
    saveScreenshot(window.get(), QStringLiteral("unsubscribe_page_1200x700"));
    // Rows can be chosen, but no Delete is offered for a list that cannot lose an entry.
    DtTableView* frozen = page->table()->frozenView();
    // The checkbox is painted by a delegate and is no widget, so its rectangle is worked out from
    // the first cell's and the click goes to the viewport, whose coordinates visualRect uses.
    const QRect cell = frozen->visualRect(frozen->model()->index(0, 0));
    click(frozen->viewport(), DtCheckBoxDelegate::boxRect(cell).center());
    // The bar must be visible first: a child of a hidden bar also reports itself as not visible,
    // and the check on Delete would then prove nothing.
    ASSERT_TRUE(spinUntil([&] { return page->selectionBar()->isVisible(); }));
    EXPECT_EQ(core::find<UnsubscribeListController>()->unsubscribes.state.selectedIds.peek().size(), 1);
    EXPECT_FALSE(page->selectionBar()->deleteButton()->isVisible());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("unsubscribe_selected_1200x700"));
    // The export that follows starts with no rows chosen, so its 20 entries are those of the page
    // and do not depend on the click above.
    core::find<UnsubscribeListController>()->unsubscribes.state.clearSelection();
    ToastCapture toasts;
    click(page->findChild<QWidget*>("exportUnsubscribeButton"));
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<DtConfirmDialog*>()) && dialog->isVisible(); }));
    EXPECT_TRUE(dialog->message().contains(home.path() + "/Downloads/unsubscribe_page_"));
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts.messages().isEmpty(); }));
    EXPECT_TRUE(toasts.messages().first().endsWith("(20 entries)")) << toasts.messages().first().toStdString();
    const QStringList files = QDir(home.path() + "/Downloads").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(home.path() + "/Downloads/" + files.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // One header and 20 entries make 21 pieces. The count also fixes the ending: a newline after
    // the last entry would add an empty 22nd piece.
    EXPECT_EQ(lines.size(), 21);
    EXPECT_TRUE(lines.first().startsWith("Name,Email,Unsubscribe Date"));

    // A Downloads folder that cannot be made (a file holds its name): the
    // save dialog takes over, and the path it confirms is written over the
    // file that is there.
    QTemporaryDir blocked;
    QFile blocker(blocked.path() + "/Downloads");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // HOME moves to the folder where a file blocks Downloads. The original value was saved at the
    // start of the test and is the one restored at the end.
    qputenv("HOME", blocked.path().toUtf8());
    const QString chosen = blocked.path() + "/chosen.csv";
    QFile existing(chosen);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // Gives the file earlier content, so that finding the CSV header at its start later shows it
    // was overwritten and not appended to.
    existing.write("old");
    existing.close();
    const auto previous = std::exchange(
        export_file::saveDialog(), [&](QString, QString, QString) -> QCoro::Task<QString> { co_return chosen; });
    click(page->findChild<QWidget*>("exportUnsubscribeButton"));
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<DtConfirmDialog*>()) && dialog->isVisible(); }));
    click(dialog->confirmButton());
    // The capture still holds the message of the first export, so the second one brings the count
    // to two.
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().size() == 2; }));
    EXPECT_EQ(toasts.messages().last(), "Exported 20 entries.");
    QFile written(chosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("Name,Email"));
    export_file::saveDialog() = previous;
    qputenv("HOME", oldHome);
}

// The Profile column's VIEW chips stand centred under their header, as the
// header's title is, at both window sizes.
TEST_F(InvitesPageTest, theUnsubscribeViewChipsStandUnderTheirColumnsHeader)
{
    auto* page = openFromSidebar<UnsubscribeListScreenDesktop>("unsubscribe");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->model()->rowCount() == 20; }));
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        waitForAnswers();
        DtTableView* view = page->table()->scrollView();
        const QModelIndex first = view->model()->index(0, UnsubscribeTableModel::Profile);
        // The column may lie outside the visible part of the scrolling view at the smaller size.
        // It is brought into view before its rectangle is taken, and the rectangle must fit the
        // viewport for the grab to show the whole cell.
        view->scrollTo(first);
        waitUntilStill(window.get());
        saveScreenshot(window.get(), QStringLiteral("unsubscribe_view_chips_%1").arg(size.width()));
        const QRect cell = view->visualRect(first);
        ASSERT_TRUE(view->viewport()->rect().contains(cell));
        const QImage shot = view->viewport()->grab(cell).toImage();
        // The chip's band across the middle of the cell (the row's rules lie above and below it).
        const int middle = shot.height() / 2;
        // Sampled at the cell's left edge, where a centred chip does not reach, and used as the
        // colour that the chip must differ from.
        const QColor background = shot.pixelColor(1, middle);
        int left = shot.width(), right = -1;
        for (int x = 0; x < shot.width(); ++x)
            for (int y = middle - 6; y <= middle + 6; ++y) {
                const QColor c = shot.pixelColor(x, y);
                // The differences of the three channels are added up: 8 in each gives 24 and still
                // counts as background, while 10 in each gives 30 and counts as chip. This keeps
                // faint shading from widening the chip.
                if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                        + std::abs(c.blue() - background.blue())
                    > 24) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        ASSERT_GE(right, left) << "no chip drawn";
        // Dividing by 2.0 keeps the half pixel: edges at 40 and 81 give 60.5, where integer
        // division would give 60.
        const double chipCentre = (left + right) / 2.0;
        EXPECT_NEAR(chipCentre, cell.width() / 2.0, 3) << "the chip stands off its column's centre";
        const QVariant align
            = view->model()->headerData(UnsubscribeTableModel::Profile, Qt::Horizontal, Qt::TextAlignmentRole);
        EXPECT_TRUE(align.toInt() & Qt::AlignHCenter) << "the header's title is centred";
    }
}

TEST_F(InvitesPageTest, theUnsubscribePageRefusesAnyoneButTheMasterAdministrator)
{
    // Signs in as an administrator who is not the master administrator, unlike the other tests,
    // which go through openFromSidebar.
    openShell(kAdmin);
    // The page is asked for directly and not through the sidebar, so the refusal must hold for the
    // page itself. A widget still comes back, but no workspace page may be found among its
    // descendants.
    EXPECT_FALSE(
        desktoppages::constantPage("UnsubscribeListScreenDesktop", "Unsubscribe List")->findChild<DtWorkspacePage*>());
}

} // namespace
