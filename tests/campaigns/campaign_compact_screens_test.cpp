// The compact campaign screens, opened on their routes in a 360 x 724
// window against the stand-in and driven by clicks and keys: the list with
// its search, filter sheet and deletes, the detail page, and a campaign
// created and edited through the setup sheets.

#include "../support/time_zone.h"
#include "../support/screen_support.h"
#include "campaigns_fixture.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/overlay/overlay_host.h"
#include "pages/dev/fit_check.h"
#include "pages/campaigns/compact/campaign_detail_shimmer.h"
#include "pages/campaigns/compact/campaign_section_shimmer.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/time_zone_picker/time_zones.h"
#include "controller/campaigns/add_edit_campaign_controller.h"
#include "controller/campaigns/campaign_controller.h"
#include "controller/campaigns/campaign_detail_controller.h"
#include "bindings/campaign_binding.h"
#include "models/campaign/campaign_model.h"
#include "pages/campaigns/compact/add_edit_campaign_screen.h"
#include "pages/campaigns/compact/campaign_compact_format.h"
#include "pages/campaigns/compact/campaign_detail_screen.h"
#include "pages/campaigns/compact/campaign_screen.h"
#include "pages/campaigns/compact/campaign_setup_sheets.h"
#include "pages/campaigns/compact/campaigns_filter_sheet.h"
#include "pages/dev/campaign_screens_gallery.h"
#include "routes/feature_routes.h"

#include "common_widgets/date_picker/dt_calendar.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include <cstdlib>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Only the three time span fields are set. An empty optional stands for a value the server didn't
// send.
Campaign campaignWith(std::optional<qint64> start, std::optional<qint64> end, std::optional<QString> unit)
{
    Campaign c;
    c.timeSpanStartRange = start;
    c.timeSpanEndRange = end;
    c.timeSpanType = std::move(unit);
    return c;
}

// The tests drive the window through these helpers and then look at three places: the widgets, the
// controller's state and the requests the test server recorded. Most steps finish later through
// the event loop, so a helper or test polls with spinUntil before it touches what a click brings
// up.
class CampaignCompactTest : public testing_support::PhoneWindowTest<CampaignsTest> {
protected:
    // Pages under the current one stay in the widget tree and can hold the same object names, so
    // hidden matches are skipped. Without a name the type alone decides. Null means not shown yet,
    // which is why callers poll it.
    template <class T = QWidget> T* find(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // The whole text has to match, so a label that merely contains the words isn't found.
    QLabel* label(const QString& text) const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return l;
        return nullptr;
    }
    // An open sheet is one layer and a picker opened from it is a second, so waiting for 1 means
    // that the picker has closed, and 0 that the sheet has gone as well.
    int layers() const { return int(overlay->layers().size()); }
    // The size check catches content too wide or tall for the phone, which would push the window
    // beyond its size. It doesn't stop the test, so the picture is still saved.
    void shoot(const char* name)
    {
        flushEvents();
        // Everything fits the phone width.
        EXPECT_EQ(window->size(), QSize(360, 724)) << name;
        testing_support::saveScreenshot(window.get(), QString::fromLatin1(name) + QStringLiteral("_360x724"));
    }
    // Takes the field's outer widget and finds the editor inside, a single-line one first and a
    // multi-line one otherwise. An ASSERT in a void helper leaves just the helper, so the calling
    // test runs on after a failure here.
    void typeInto(QWidget* field, const QString& text)
    {
        ASSERT_TRUE(field);
        QWidget* edit = field->findChild<QLineEdit*>();
        if (!edit)
            edit = field->findChild<QPlainTextEdit*>();
        ASSERT_TRUE(edit);
        click(edit);
        // The old text is selected and deleted first, as the keys would otherwise add to it: "ten"
        // typed over the range "5" would read "5ten".
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        testing_support::typeIntoFocus(text);
        flushEvents();
    }
    // The day picker and the time picker name their button alike, so this serves both. It relies
    // on one of them being visible at a time.
    void pressOk()
    {
        QPushButton* ok = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (ok = find<QPushButton>(QStringLiteral("pickerOk"))) != nullptr; }));
        click(ok);
    }
    void pickDay(const QDate& day)
    {
        DtCalendar* calendar = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            calendar = find<DtCalendar>(QStringLiteral("datePickerCalendar"));
            return calendar != nullptr;
        }));
        // The day is set on the calendar itself rather than by clicking a cell, so no month has to
        // be paged to. OK then takes it over as for a user.
        calendar->setSelectedDate(day);
        pressOk();
    }
    void pickTime(const QTime& time)
    {
        QTimeEdit* edit = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (edit = find<QTimeEdit>(QStringLiteral("timePickerEdit"))) != nullptr; }));
        edit->setTime(time);
        pressOk();
    }
    // One click on the field asks for the day and then for the time, in that order. The field must
    // sit in an open sheet: the closing wait is for one layer, the sheet with both pickers gone.
    void pickDateTime(const char* field, const QDate& day, const QTime& time)
    {
        click(find(QString::fromLatin1(field)));
        pickDay(day);
        pickTime(time);
        ASSERT_TRUE(spinUntil([&] { return layers() == 1; }));
        flushEvents();
    }
    // Chooses the option reading `text` in the open multi-select sheet, then "Done".
    void tickInSheet(const QString& text)
    {
        QCheckBox* row = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            // All option rows share one object name, so the text tells them apart.
            for (QCheckBox* b : window->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")))
                if (b->isVisible() && b->text() == text)
                    row = b;
            return row != nullptr;
        }));
        // The tick alone doesn't apply the choice; the click on "Done" that follows closes the
        // option sheet.
        click(row);
        click(find(QStringLiteral("sheetDone")));
    }
    // Presses the confirming button of the open question.
    void confirmQuestion()
    {
        DtConfirmDialog* dialog = nullptr;
        // The question opens a moment after the click that asks it, so the dialog is polled for
        // before its button is used.
        ASSERT_TRUE(spinUntil([&] { return (dialog = find<DtConfirmDialog>()) != nullptr; }));
        click(dialog->confirmButton());
    }

    // Looked up afresh at each call, not kept, because the controller is registered by opening the
    // page and may be null before that.
    CampaignController* list() const { return core::find<CampaignController>(); }

    // Opens the list and returns once its first page is on screen. It returns a value, so it can't
    // use ASSERT; callers check the pointer, which is null when the route shows another kind of
    // page.
    CampaignScreen* openList()
    {
        core::Navigator::instance().to(QStringLiteral("/campaigns"));
        auto* screen = qobject_cast<CampaignScreen*>(core::Navigator::instance().currentPage());
        EXPECT_TRUE(screen);
        EXPECT_TRUE(spinUntil([this] {
            return list() && !list()->campaigns.state.isLoading.peek() && list()->campaigns.state.rows.size() == 20;
        }));
        // The controller has its 20 rows before the widgets for them exist. Without this second
        // wait a test could look for a row that isn't built yet.
        EXPECT_TRUE(spinUntil([this] { return rows().size() == 20; }));
        return screen;
    }
    // Rows come in the order of the widget tree, and the end-of-list test relies on the last one
    // being the lowest.
    QList<CampaignListRow*> rows() const
    {
        QList<CampaignListRow*> out;
        for (CampaignListRow* r : window->findChildren<CampaignListRow*>())
            if (r->isVisible())
                out << r;
        return out;
    }
    // Null when the row isn't shown, so this also serves to check that a campaign has left the
    // list.
    CampaignListRow* row(qint64 id) const
    {
        for (CampaignListRow* r : rows())
            if (r->campaignId() == id)
                return r;
        return nullptr;
    }
    // Writes a moment as wall time in the zone, with milliseconds and the offset as four digits
    // without a colon. New York in winter is 300 minutes behind UTC and ends in "-0500"; Kolkata
    // ends in "+0530".
    static QString zoned(const QDateTime& at, const QTimeZone& zone)
    {
        const QDateTime local = at.toTimeZone(zone);
        const int minutes = std::abs(local.offsetFromUtc()) / 60;
        // The sign is written by itself because the minutes were made positive above. Dividing a
        // negative count would put a minus into the digits.
        return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (local.offsetFromUtc() < 0 ? u'-' : u'+')
            + QStringLiteral("%1%2")
                  .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                  .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
};

} // namespace

TEST(CampaignCompactFormat, wordsAndColoursFollowTheServersWording)
{
    using namespace campaign_compact;
    // Colour and wording both ignore letter case and outer blanks. Each underscore becomes one
    // space, so "a__b" keeps two, and a status the app doesn't know is still shown readably, in
    // the same grey as "PAUSED".
    const struct {
        const char* status;
        const char* shown;
        QRgb color;
    } statuses[] = {
        { " in_progress ", "In Progress", 0xFF2196F3 },
        { "IN_PROGRESS", "In Progress", 0xFF2196F3 },
        { "completed", "Completed", 0xFF2196F3 },
        { "Pending", "Pending", 0xFFFF9800 },
        { "PAUSED", "Paused", 0xFF677489 },
        { "Done", "Done", 0xFF677489 },
        { "on_hold_NOW", "On Hold Now", 0xFF677489 },
        { "a__b", "A  B", 0xFF677489 },
        { "  ", "N/A", 0xFF677489 },
    };
    for (const auto& s : statuses) {
        EXPECT_EQ(formatStatus(QString::fromLatin1(s.status)), QString::fromLatin1(s.shown)) << s.status;
        EXPECT_EQ(campaignStatusColor(QString::fromLatin1(s.status)), s.color) << s.status;
    }
    EXPECT_EQ(formatCampaignType(QStringLiteral("BULK_EMAIL")), QStringLiteral("Bulk Email"));
    EXPECT_EQ(formatCampaignType(QStringLiteral("BULK_WHATSAPP")), QStringLiteral("Bulk Whatsapp"));
    // Without a unit the span reads in "mins". With one end missing there is no span to show, so
    // the result is "N/A" even though a unit was given.
    EXPECT_EQ(formatTimeSpan(campaignWith(5, 10, std::nullopt)), QStringLiteral("5-10 mins"));
    EXPECT_EQ(formatTimeSpan(campaignWith(1, 2, QStringLiteral("SECONDS"))), QStringLiteral("1-2 seconds"));
    EXPECT_EQ(formatTimeSpan(campaignWith(5, std::nullopt, QStringLiteral("HOURS"))), QStringLiteral("N/A"));
    // Recipient states ignore letter case but not blanks: " sent" gets the fallback grey, whereas
    // a campaign status with blanks around it is still recognised.
    const struct {
        const char* status;
        QRgb color;
    } recipients[] = { { "delivered", 0xFF4CAF50 }, { "FAILED", 0xFFF44336 }, { "Pending", 0xFFFF9800 },
        { "SENT", 0xFF2196F3 }, { "SCHEDULED", 0xFF677489 }, { " sent", 0xFF677489 } };
    for (const auto& r : recipients)
        EXPECT_EQ(recipientStatusColor(QString::fromLatin1(r.status)), r.color) << r.status;
    // A recipient without a status gets the same grey as one with an unknown word.
    EXPECT_EQ(recipientStatusColor(std::nullopt), 0xFF677489u);
    EXPECT_EQ(channelOf(QStringLiteral("BULK_WHATSAPP")).label, QStringLiteral("WhatsApp"));
    EXPECT_EQ(channelOf(QStringLiteral("BULK_EMAIL")).label, QStringLiteral("Email"));
    EXPECT_EQ(channelOf(QStringLiteral("bulk_whatsapp")).label, QStringLiteral("Message")) << "case as sent";
    EXPECT_EQ(channelOf(QStringLiteral("SMS")).label, QStringLiteral("Message"));
    // The type is matched exactly as the server writes it, so the lower-case spelling below falls
    // to "email", as it falls to "Message" for the channel.
    EXPECT_EQ(setupType(QStringLiteral("BULK_WHATSAPP")), QStringLiteral("whatsapp"));
    EXPECT_EQ(setupType(QStringLiteral("bulk_whatsapp")), QStringLiteral("email"));
    EXPECT_EQ(FrequencyBottomSheet::unitLabel(QStringLiteral("MINUTES")), QStringLiteral("Minutes"));
    // A unit the sheet doesn't offer has no label, so the picker field would show nothing chosen.
    EXPECT_EQ(FrequencyBottomSheet::unitLabel(QStringLiteral("DAYS")), QString());
    EXPECT_EQ(CampaignScreen::deleteQuestion(3), QStringLiteral("Are you sure you want to delete 3 campaign(s)?"));
}

TEST(CampaignCompactFormat, aSendTimeIsShownOnTheUsersDay)
{
    // East of UTC (UTC+05:30, UTC+14) a late-evening UTC moment is already the
    // next day; west of it (UTC-7) and in UTC it is not. A time without a
    // zone is a wall time and keeps its day.
    const struct {
        // Two columns are enough for four zones, because Los Angeles and UTC agree on each input.
        // The third one, 18:45 UTC, is 11:45 in Los Angeles and so still the 10th.
        const char* input;
        const char* east;
        const char* westAndUtc;
    } cases[] = {
        { "2025-03-10T22:30:00Z", "11-03-2025", "10-03-2025" },
        { "2025-03-10T23:59:59.999999Z", "11-03-2025", "10-03-2025" },
        { "2025-03-11T00:15:00+05:30", "11-03-2025", "10-03-2025" }, // 18:45 UTC on the 10th
        { "2025-03-10T09:00:00", "10-03-2025", "10-03-2025" },
        { "2025-03-10", "10-03-2025", "10-03-2025" },
        { "10/03/2025", "10/03/2025", "10/03/2025" }, // unreadable: as received
        { "", "N/A", "N/A" },
    };
    for (const auto& [zone, east] : { std::pair { "Asia/Kolkata", true }, std::pair { "America/Los_Angeles", false },
             std::pair { "Pacific/Kiritimati", true }, std::pair { "UTC", false } }) {
        // The formatter reads the local zone at each call, so the pin has to last for the whole
        // pass.
        testing_support::ScopedTimeZone pinned(zone);
        for (const auto& c : cases)
            EXPECT_EQ(campaign_compact::formatDate(QString::fromLatin1(c.input)),
                QString::fromLatin1(east ? c.east : c.westAndUtc))
                << zone << " " << c.input;
        EXPECT_EQ(campaign_compact::formatDate(std::nullopt), QStringLiteral("N/A")) << zone;
        // The caller can replace "N/A" with its own words for a missing date.
        EXPECT_EQ(campaign_compact::formatDate(std::nullopt, QStringLiteral("Not Available")),
            QStringLiteral("Not Available"));
    }
    // "Created On" is the moment in local time.
    {
        testing_support::ScopedTimeZone pinned("Asia/Kolkata");
        // 22:30 UTC plus five and a half hours is 04:00 on the next day, so both the date and the
        // time move.
        EXPECT_EQ(campaign_compact::formatCreatedOn(QStringLiteral("2025-03-10T22:30:00Z")),
            QStringLiteral("Mar 11, 2025, 04:00"));
        // Unreadable text becomes "N/A" here, while formatDate hands it back as received.
        EXPECT_EQ(campaign_compact::formatCreatedOn(QStringLiteral("soon")), QStringLiteral("N/A"));
        EXPECT_EQ(campaign_compact::formatCreatedOn(std::nullopt), QStringLiteral("N/A"));
    }
    {
        testing_support::ScopedTimeZone pinned("America/Los_Angeles");
        // The same moment seven hours behind UTC is 15:30 and stays on the 10th.
        EXPECT_EQ(campaign_compact::formatCreatedOn(QStringLiteral("2025-03-10T22:30:00Z")),
            QStringLiteral("Mar 10, 2025, 15:30"));
    }
}

TEST_F(CampaignCompactTest, theListShowsRowsLoadsMoreAndSearches)
{
    CampaignScreen* screen = openList();
    ASSERT_TRUE(screen);
    auto* count = find<ShowingListCount>();
    ASSERT_TRUE(count);
    // The count is the server's total, not the 20 rows loaded so far.
    EXPECT_EQ(count->displayText(), QStringLiteral("Showing 45 Campaigns"));
    CampaignListRow* newest = row(45);
    ASSERT_TRUE(newest);
    auto* status = newest->findChild<QLabel*>(QStringLiteral("campaignRowStatus"));
    ASSERT_TRUE(status);
    // The status text is worked out from the controller's first row, so this also shows that
    // campaign 45 heads the list.
    EXPECT_EQ(
        status->text(), campaign_compact::formatStatus(list()->campaigns.state.rows.peek().first().campaignStatus));
    EXPECT_TRUE(newest->findChild<QWidget*>(QStringLiteral("campaignRowArrow")));
    shoot("campaign_list");

    // The next page is asked for and appended below.
    auto* scroll = find<QScrollArea>(QStringLiteral("campaignListScroll"));
    ASSERT_TRUE(scroll);
    // Reaching the bottom is what asks for page 2. The 20 rows of the second page join the first
    // 20, which makes 40 rather than a fresh 20.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(spinUntil([this] { return rows().size() == 40; }));
    EXPECT_EQ(lastQuery("/campaigns/").queryItemValue(QStringLiteral("page")), QStringLiteral("2"));

    // Quick keystrokes are one search, sent after the pause.
    const int before = calls("/campaigns/");
    auto* search = find<InlineSearchBar>(QStringLiteral("campaignSearch"));
    ASSERT_TRUE(search);
    click(search->input());
    QTest::keyClicks(search->input(), QStringLiteral("invoice"));
    // The wait asks for exactly one request more than before, so one request per key, seven for
    // this word, wouldn't pass.
    ASSERT_TRUE(
        spinUntil([&] { return calls("/campaigns/") == before + 1 && !list()->campaigns.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    // The one request carries the whole word, not the first letters typed.
    EXPECT_EQ(lastQuery("/campaigns/").queryItemValue(QStringLiteral("search")), QStringLiteral("invoice"));
    // The row widgets follow the data a little later, so their number is compared with the
    // controller's before the names are read.
    ASSERT_TRUE(spinUntil([this] { return rows().size() == list()->campaigns.state.rows.size(); }));
    ASSERT_FALSE(rows().isEmpty());
    for (CampaignListRow* r : rows())
        EXPECT_TRUE(
            r->findChild<QLabel*>(QStringLiteral("campaignRowName"))->text().contains(QStringLiteral("Invoice")));
    shoot("campaign_list_search");

    // Nothing matches: the empty state.
    QTest::keyClicks(search->input(), QStringLiteral("zzz"));
    // These keys went in behind the earlier word, so the term is now "invoicezzz".
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignListEmpty")) != nullptr; }));
    EXPECT_TRUE(rows().isEmpty());
}

// The wheel pages through the whole list, also when the first turn lands on
// a list not laid out yet (a pull past its end that the grown list leaves).
TEST_F(CampaignCompactTest, theLastRowEndsClearOfTheAddButton)
{
    ASSERT_TRUE(openList());
    auto* scroll = find<QScrollArea>(QStringLiteral("campaignListScroll"));
    QWidget* add = find(QStringLiteral("campaignAddFab"));
    ASSERT_TRUE(scroll && add);
    // The wheel goes on until all 45 rows are built, nothing is loading and the controller expects
    // no more. Stopping at the visible end would do with 20 or 40 rows and judge the wrong last
    // row.
    ASSERT_TRUE(testing_support::wheelToTheEnd(scroll, [this] {
        return rows().size() == 45 && !list()->campaigns.state.isLoading.peek()
            && !list()->campaigns.state.hasMore.peek();
    }));
    CampaignListRow* last = rows().last();
    // The row and the button have different parents, so both rectangles are moved into window
    // coordinates before they are compared.
    const QRect lastRect(last->mapTo(window.get(), QPoint()), last->size());
    const QRect addRect(add->mapTo(window.get(), QPoint()), add->size());
    EXPECT_TRUE(add->isVisible());
    EXPECT_FALSE(lastRect.intersects(addRect));
    // A row still below the visible area wouldn't touch the button either, so the last row must
    // also end inside the viewport.
    EXPECT_LE(lastRect.bottom(), scroll->viewport()->mapTo(window.get(), QPoint(0, scroll->viewport()->height())).y());
    shoot("campaign_list_end");
}

TEST_F(CampaignCompactTest, aFailedLoadSaysWhyWithARetryNeverNoCampaignsFound)
{
    // The failure has to be set up before the page opens, since opening it sends the request.
    // openList is no use here because it waits for 20 rows.
    server().failNext("/campaigns/", 500);
    core::Navigator::instance().to(QStringLiteral("/campaigns"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("compactListError")) != nullptr; }));
    // The outstanding answers are let in first, so that an empty state drawn late would still be
    // caught by the next check.
    testing_support::waitForAnswers();
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("campaignListEmpty"))) << "a failure is not an empty list";
    auto* why = find<QLabel>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(why);
    EXPECT_FALSE(why->text().isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    shoot("campaign_list_failed");

    click(find(QStringLiteral("compactListRetry")));
    // The prepared failure was used up by the first load, so the retry gets the normal first page,
    // and the error gives way to the rows.
    ASSERT_TRUE(spinUntil([this] { return rows().size() == 20; }));
    EXPECT_FALSE(find(QStringLiteral("compactListError")));
    EXPECT_FALSE(find(QStringLiteral("campaignListEmpty")));
}

TEST_F(CampaignCompactTest, theFilterSheetAppliesReloadsAndClearsAll)
{
    ASSERT_TRUE(openList());
    auto* search = find<InlineSearchBar>(QStringLiteral("campaignSearch"));
    ASSERT_TRUE(search && search->filterButton());
    click(search->filterButton());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignsFilterSheet")) != nullptr; }));
    // The sheet covers at least four fifths of the window: 0.8 of 724 is 579 whole pixels, and two
    // are allowed for rounding.
    EXPECT_GE(find(QStringLiteral("campaignsFilterSheet"))->height(), int(724 * 0.8) - 2);

    // "End date" first: it asks for a start.
    click(find(QStringLiteral("campaignFilterEnd")));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->failures().contains(QStringLiteral("Please select start date first")); }));
    // The refusal comes instead of the calendar, not along with it.
    EXPECT_EQ(find<DtCalendar>(QStringLiteral("datePickerCalendar")), nullptr);

    typeInto(find(QStringLiteral("campaignFilterName")), QStringLiteral("Launch"));
    click(find(QStringLiteral("campaignFilterTypes")));
    // The types and statuses read as labels; their keys are what is sent.
    tickInSheet(QStringLiteral("Bulk Whatsapp"));
    // The controller holds the server's key although the row was chosen by its label, and it has
    // it before "Apply" is pressed.
    ASSERT_TRUE(spinUntil(
        [this] { return list()->selectedTypes.peek() == QList<QString> { QStringLiteral("BULK_WHATSAPP") }; }));
    EXPECT_TRUE(label(QStringLiteral("Bulk Whatsapp")));
    EXPECT_FALSE(label(QStringLiteral("BULK_WHATSAPP")));
    click(find(QStringLiteral("campaignFilterStatuses")));
    tickInSheet(QStringLiteral("Pending"));
    // Counted back from today, so the day can be picked whenever the test runs.
    const QDate start = QDate::currentDate().addDays(-30);
    click(find(QStringLiteral("campaignFilterStart")));
    pickDay(start);
    ASSERT_TRUE(spinUntil([&] { return list()->filterStartDate.peek() == start; }));
    shoot("campaign_filter_sheet");

    // Counted just before the button, so that the one extra request can be put down to "Apply".
    const int before = calls("/campaigns/");
    click(find<QPushButton>(QStringLiteral("campaignFilterApply")));
    ASSERT_TRUE(spinUntil([&] { return layers() == 0 && calls("/campaigns/") == before + 1; }));
    ASSERT_TRUE(waitForAnswers());
    QUrlQuery q = lastQuery("/campaigns/");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("campaign_name")), QStringLiteral("Launch"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("campaign_type")), QStringLiteral("BULK_WHATSAPP"));
    // Chosen as "Pending", sent as the key in capitals.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("campaign_status")), QStringLiteral("PENDING"));
    // The start date goes out as the lower bound on the closing date, in the form year-month-day.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("closed_date_after")), start.toString(Qt::ISODate));
    // A changed filter starts again from the first page, since the later pages belonged to the old
    // result.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));

    // Opened again it shows the form as left; "Clear All" empties it and reloads.
    click(search->filterButton());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignsFilterSheet")) != nullptr; }));
    EXPECT_EQ(find(QStringLiteral("campaignFilterName"))->findChild<QLineEdit*>()->text(), QStringLiteral("Launch"));
    // A fresh count: clearing has to send one request by itself, without a press on "Apply".
    const int beforeClear = calls("/campaigns/");
    click(find<QPushButton>(QStringLiteral("campaignFilterClearAll")));
    ASSERT_TRUE(spinUntil([&] { return layers() == 0 && calls("/campaigns/") == beforeClear + 1; }));
    ASSERT_TRUE(waitForAnswers());
    q = lastQuery("/campaigns/");
    // A cleared filter is left out of the request altogether instead of being sent with an empty
    // value.
    for (const char* key : { "campaign_name", "campaign_type", "campaign_status", "closed_date_after" })
        EXPECT_FALSE(q.hasQueryItem(QString::fromLatin1(key))) << key;
    // The form is checked next to the request, because values left in it would come back with the
    // next "Apply".
    EXPECT_TRUE(list()->filterNameController.text().isEmpty());
    EXPECT_TRUE(list()->selectedTypes.peek().isEmpty());
    EXPECT_FALSE(list()->filterStartDate.peek());
    ASSERT_TRUE(spinUntil([this] { return rows().size() == 20; }));
}

TEST_F(CampaignCompactTest, aDeleteWithOneRefusedSaysSoAndKeepsTheRefusedRowSelected)
{
    CampaignScreen* screen = openList();
    ASSERT_TRUE(screen);
    click(screen->selectModeButton());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignSelectionBand")) != nullptr; }));
    // The selection band takes the place of adding, and with nothing chosen there is nothing to
    // delete, so the button is off.
    EXPECT_FALSE(find(QStringLiteral("campaignAddFab")));
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
    // "Select All" with some chosen takes every loaded row; again, none, still choosing.
    click(row(45));
    ASSERT_TRUE(spinUntil([this] { return list()->campaigns.state.selectedIds.size() == 1; }));
    click(screen->selectAllButton());
    // All rows means the 20 that are loaded, not the 45 the server has.
    ASSERT_TRUE(spinUntil([this] { return list()->campaigns.state.selectedIds.size() == 20; }));
    click(screen->selectAllButton());
    ASSERT_TRUE(spinUntil([this] { return list()->campaigns.state.selectedIds.isEmpty(); }));
    // An empty selection doesn't end the choosing; the mode has to be left in some other way.
    EXPECT_TRUE(list()->campaigns.state.selectionMode.peek());
    // Campaign 44 is running: the server refuses its delete.
    for (qint64 id : { 45, 44, 43 }) {
        // The row is looked up again for each id and not kept, as the list may rebuild its widgets
        // after a change.
        ASSERT_TRUE(spinUntil([&] { return row(id) != nullptr; }));
        click(row(id));
    }
    ASSERT_TRUE(spinUntil([this] { return list()->campaigns.state.selectedIds.size() == 3; }));
    ASSERT_TRUE(spinUntil([&] { return screen->selectionTitle()->text() == QStringLiteral("3 selected"); }));
    EXPECT_TRUE(label(QStringLiteral("3 campaign(s) selected")));
    // In selection mode a click chooses the row instead of opening it, and the arrow goes.
    EXPECT_FALSE(row(45)->findChild<QWidget*>(QStringLiteral("campaignRowArrow")));
    shoot("campaign_list_selection");

    // Dismissed: nothing goes.
    click(screen->deleteButton());
    ASSERT_TRUE(spinUntil([this] { return layers() == 1; }));
    // Escape is sent to the top layer, which is the open question, and counts as a no.
    QTest::keyClick(overlay->topLayer(), Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([this] { return layers() == 0; }));
    flushEvents();
    // A delete goes to the campaign's own path, so no call there means that nothing was sent.
    EXPECT_EQ(calls("/campaigns/45/"), 0);

    click(screen->deleteButton());
    ASSERT_TRUE(spinUntil([this] { return label(CampaignScreen::deleteQuestion(3)) != nullptr; }));
    confirmQuestion();
    // Two of the 20 loaded rows are gone. The end of the deletion is awaited too, because the
    // toast and the selection are settled with it.
    ASSERT_TRUE(spinUntil([this] { return !list()->isDeleting.peek() && list()->campaigns.state.rows.size() == 18; }));
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("2 deleted, 1 failed")));
    EXPECT_FALSE(toasts->messages().contains(QStringLiteral("Campaigns deleted successfully")));
    // The two deleted ids leave the selection and the refused one stays, so a second try needs no
    // new choice.
    EXPECT_EQ(list()->campaigns.state.selectedIds.peek(), QList<qint64> { 44 });
    // The total drops by what was really deleted, from 45 to 43, without counting the refused one.
    EXPECT_EQ(list()->campaigns.state.total.peek(), 43);
    ASSERT_TRUE(spinUntil([this] { return rows().size() == 18 && row(44) && row(44)->isSelected(); }));
    EXPECT_FALSE(row(45));
    shoot("campaign_list_partly_deleted");

    // The rest goes: plain success, and back to the list with its search.
    click(row(44));
    // A click toggles: the one before took 44 out of the selection, and this one puts 42 in.
    click(row(42));
    ASSERT_TRUE(spinUntil([this] { return list()->campaigns.state.selectedIds.peek() == QList<qint64> { 42 }; }));
    click(screen->deleteButton());
    ASSERT_TRUE(spinUntil([this] { return label(CampaignScreen::deleteQuestion(1)) != nullptr; }));
    confirmQuestion();
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Campaigns deleted successfully")); }));
    // Only a deletion without a refusal ends the selection mode; after the partly refused one
    // above it stayed on.
    ASSERT_TRUE(spinUntil(
        [this] { return !list()->campaigns.state.selectionMode.peek() && find(QStringLiteral("campaignSearch")); }));
    EXPECT_TRUE(find(QStringLiteral("campaignAddFab")));

    // A single refused delete says so, and the row stays.
    click(screen->selectModeButton());
    // The success ended the selection mode, so it has to be entered again, and the rows have to be
    // back, before 44 can be clicked.
    ASSERT_TRUE(spinUntil([this] { return row(44) != nullptr && list()->campaigns.state.selectionMode.peek(); }));
    click(row(44));
    click(screen->deleteButton());
    confirmQuestion();
    // A single refused campaign gets its own sentence instead of a count of deleted and failed.
    ASSERT_TRUE(spinUntil([this] { return toasts->failures().contains(QStringLiteral("Failed to delete campaign")); }));
    ASSERT_TRUE(spinUntil([this] { return !list()->isDeleting.peek(); }));
    EXPECT_TRUE(row(44));
    // The refused row stays chosen here as well, as in the mixed case.
    EXPECT_EQ(list()->campaigns.state.selectedIds.peek(), QList<qint64> { 44 });
}

TEST_F(CampaignCompactTest, theDetailShowsTheCampaignAndItsFirstTwentyRecipients)
{
    openList();
    // A row opens its detail.
    click(row(45));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/campaign-detail"; }));
    // The row passes its id as a route argument, and the detail page loads by it.
    EXPECT_EQ(core::Navigator::instance().argumentMap().value(QStringLiteral("id")).toLongLong(), 45);
    core::Navigator::instance().back();
    flushEvents();

    // The delay keeps the loading state up long enough to be found and photographed. It has to be
    // set before the page opens, since that sends the request.
    server().delayNext("/campaigns/3/recipients/", 400);
    core::Navigator::instance().to(QStringLiteral("/campaign-detail"), QVariantMap { { QStringLiteral("id"), 3 } });
    auto* screen = qobject_cast<CampaignDetailScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([this] { return find<CampaignDetailShimmer>() != nullptr; }));
    // Editing waits for the campaign, because the edit route needs its id and its type.
    EXPECT_FALSE(screen->editButton()->isVisible());
    shoot("campaign_detail_loading");
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignDetailContent")) != nullptr; }));
    // The controller is registered under the compact tag, so a lookup without the tag would ask
    // for another registration.
    auto* c = core::find<CampaignDetailController>(CampaignBinding::compactTag());
    ASSERT_TRUE(c && c->campaign.peek());
    const Campaign& cp = *c->campaign.peek();
    EXPECT_EQ(find<QLabel>(QStringLiteral("campaignDetailTitle"))->text(), cp.campaignName);
    EXPECT_EQ(find<QLabel>(QStringLiteral("kv:Campaign Type"))->text(),
        campaign_compact::formatCampaignType(cp.campaignType));
    // The shown type is also compared with the raw key, so a formatter that returned its input
    // unchanged couldn't pass.
    EXPECT_NE(find<QLabel>(QStringLiteral("kv:Campaign Type"))->text(), cp.campaignType);
    // Counted directly and not through find, so hidden rows would count as well: no more than
    // twenty are built.
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("campaignRecipientRow")).size(), 20);
    auto* record = find<QLabel>(QStringLiteral("campaignRecordStatus"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->text(), campaign_compact::formatStatus(cp.campaignStatus));
    // A campaign without an end date would compare "N/A" with "N/A" and show nothing, so the date
    // must be there first.
    ASSERT_TRUE(cp.endDatetime);
    EXPECT_EQ(find<QLabel>(QStringLiteral("kv:End Date"))->text(), campaign_compact::formatDate(cp.endDatetime));
    EXPECT_EQ(find<QLabel>(QStringLiteral("recipientChannel"))->text(),
        cp.isWhatsapp() ? QStringLiteral("WhatsApp") : QStringLiteral("Email"));
    // The template body is shown just for campaigns that have one, so its checks depend on the
    // label being there.
    if (auto* body = find<QLabel>(QStringLiteral("campaignTemplateBody"))) {
        // As plain text, tags inside a template appear as typed and aren't rendered as formatting.
        EXPECT_EQ(body->textFormat(), Qt::PlainText);
        EXPECT_EQ(body->text(), *cp.messageTemplateInfo->templateBody);
    }
    EXPECT_TRUE(screen->editButton()->isVisible());
    shoot("campaign_detail");

    click(screen->editButton());
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/add-edit-campaign"; }));
    const QVariantMap args = core::Navigator::instance().argumentMap();
    EXPECT_EQ(args.value(QStringLiteral("id")).toLongLong(), 3);
    // The type changes its form on the way: the setup page gets the short word, "email" or
    // "whatsapp", and not the server's key.
    EXPECT_EQ(args.value(QStringLiteral("type")).toString(), campaign_compact::setupType(cp.campaignType));
}

TEST_F(CampaignCompactTest, closingTheDetailWhileItLoadsIsSafe)
{
    core::Navigator::instance().to(QStringLiteral("/campaigns"));
    flushEvents();
    // The answer is held back so that the page can be closed while its request is still open.
    server().delayNext("/campaigns/3/", 300);
    core::Navigator::instance().to(QStringLiteral("/campaign-detail"), QVariantMap { { QStringLiteral("id"), 3 } });
    ASSERT_TRUE(spinUntil([this] { return find<CampaignDetailShimmer>() != nullptr; }));
    // The tag is read while the detail is open and kept, so that the check after closing looks for
    // the same registration.
    const QString tag = CampaignBinding::compactTag();
    ASSERT_TRUE(core::isRegistered<CampaignDetailController>(tag));
    core::Navigator::instance().back();
    // The late answer has to arrive after the page has gone. That is the moment when a callback
    // still using the page or its controller would fail.
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/campaigns"));
    // Closing the page also removes its controller, so no detail is left behind for the next one
    // to pick up.
    EXPECT_FALSE(core::isRegistered<CampaignDetailController>(tag));
}

// Each detail opened shows its own campaign, also while another detail is
// still on the stack, and never the one before while its own loads.
TEST_F(CampaignCompactTest, aSecondDetailShowsItsOwnCampaignNeverTheOneOpenedBefore)
{
    auto& nav = core::Navigator::instance();
    nav.to(QStringLiteral("/campaigns"));
    flushEvents();
    // Details still on the stack keep their title labels, so only the visible one is read. The
    // text is empty while the top page shows its loading state.
    const auto titleShown = [this]() -> QString {
        for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("campaignDetailTitle")))
            if (l->isVisible())
                return l->text();
        return QString();
    };
    // Titles seen in earlier passes, against which each new page is watched while it loads.
    QStringList names;
    // No step back between the passes, so the three details end up on top of one another.
    for (qint64 id : { 3, 1, 2 }) {
        SCOPED_TRACE(id);
        server().delayNext("/campaigns/" + std::to_string(id) + "/", 200);
        nav.to(QStringLiteral("/campaign-detail"), QVariantMap { { QStringLiteral("id"), id } });
        // Fetched after the page has opened, as each detail brings its own controller and this
        // must be the one on top.
        auto* c = core::find<CampaignDetailController>(CampaignBinding::compactTag());
        ASSERT_TRUE(c);
        bool sawOther = false;
        // The condition also does the watching: the title is read at each poll, and a known one
        // sets a flag that stays set, so a title shown briefly and then replaced still fails the
        // test.
        ASSERT_TRUE(spinUntil([&] {
            const QString shown = titleShown();
            sawOther = sawOther || (!shown.isEmpty() && names.contains(shown));
            return c->campaign.peek() && !c->isLoadingAll() && !shown.isEmpty();
        }));
        EXPECT_FALSE(sawOther) << "the campaign opened before showed while this one loaded";
        EXPECT_EQ(c->campaign.peek()->id, id);
        EXPECT_EQ(titleShown(), c->campaign.peek()->campaignName);
        names << titleShown();
    }
    // The three titles must differ, or comparing them couldn't tell one campaign from another.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 3) << names.join(u'|').toStdString();
    // Back on the one under it: still its own.
    ASSERT_TRUE(nav.back());
    flushEvents();
    // Opened in the order 3, 1, 2, so the page under the last one is campaign 1, the second name
    // in the list.
    ASSERT_TRUE(spinUntil([&] { return titleShown() == names.at(1); }));
}

TEST_F(CampaignCompactTest, aCampaignIsCreatedThroughTheSheetsInThePickedZone)
{
    CampaignScreen* screen = openList();
    ASSERT_TRUE(screen);
    click(screen->addButton());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignTypeCard:email")) != nullptr; }));
    shoot("campaign_type_sheet");
    click(find(QStringLiteral("campaignTypeCard:email")));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/add-edit-campaign"; }));
    // The chosen card travels as a route argument and decides the campaign type and the templates
    // offered later.
    EXPECT_EQ(
        core::Navigator::instance().argumentMap().value(QStringLiteral("type")).toString(), QStringLiteral("email"));
    auto* setup = qobject_cast<AddEditCampaignScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(setup);
    auto* c = core::find<AddEditCampaignController>(CampaignBinding::compactTag());
    ASSERT_TRUE(c);
    EXPECT_EQ(setup->titleLabel()->text(), QStringLiteral("Campaign Setup"));
    // Save stays hidden until all four steps are done, which is checked again after the last one.
    EXPECT_FALSE(setup->saveButton()->isVisible());
    shoot("campaign_setup_new");

    // Later steps wait for the earlier ones.
    click(setup->stepCard(AddEditCampaignScreen::TemplateStep));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please complete Basic Details first")));
    // The refused step opens nothing; the message is all that happens.
    EXPECT_EQ(layers(), 0);

    click(setup->stepCard(AddEditCampaignScreen::BasicDetails));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignBasicDetailsSheet")) != nullptr; }));
    // Three spaces count as no name at all.
    typeInto(find(QStringLiteral("campaignNameField")), QStringLiteral("   "));
    click(find(QStringLiteral("campaignSheetNext")));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please enter campaign name")));
    typeInto(find(QStringLiteral("campaignNameField")), QStringLiteral("Autumn Outreach"));
    typeInto(find(QStringLiteral("campaignDescriptionField")), QStringLiteral("Seasonal offers"));
    // The name passes now, so the same button moves on to its next check, the dates. One problem
    // is reported at a time.
    click(find(QStringLiteral("campaignSheetNext")));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please select start and end dates")));
    click(find(QStringLiteral("campaignEndField")));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->failures().contains(QStringLiteral("Please select start date first")); }));
    // Both days are counted from today, so they lie ahead whenever the test runs.
    const QDate startDay = QDate::currentDate().addDays(10);
    const QDate endDay = startDay.addDays(14);
    pickDateTime("campaignStartField", startDay, QTime(10, 15));
    // The field is looked up at each poll, and its text shows that the day and the time from the
    // two pickers were joined.
    ASSERT_TRUE(spinUntil([&] {
        auto* f = find<AppDatePickerField>(QStringLiteral("campaignStartField"));
        return f && f->input()->text() == startDay.toString(QStringLiteral("MMM dd, yyyy, ")) + QStringLiteral("10:15");
    }));
    pickDateTime("campaignEndField", endDay, QTime(18, 0));

    // The zone chosen here stands for the detected one in everything sent.
    click(find(QStringLiteral("campaignZoneField")));
    QLineEdit* zoneSearch = nullptr;
    // The search box is wrapped in another widget, so the condition waits for the outer one and
    // then takes the line edit out of it.
    ASSERT_TRUE(spinUntil([&] {
        QWidget* box = find(QStringLiteral("timeZoneSearch"));
        return box && (zoneSearch = box->findChild<QLineEdit*>()) != nullptr;
    }));
    click(zoneSearch);
    QTest::keyClicks(zoneSearch, QStringLiteral("new york"));
    auto* zones = find<QListView>(QStringLiteral("timeZoneList"));
    // The search has to leave one row, because the next step takes row 0 for the wanted zone.
    ASSERT_TRUE(zones && zones->model()->rowCount() == 1);
    // List rows aren't widgets of their own, so the click goes to the viewport at the middle of
    // the row's rectangle.
    click(zones->viewport(), zones->visualRect(zones->model()->index(0, 0)).center());
    ASSERT_TRUE(spinUntil([&] { return c->timeZoneValue.peek() == QStringLiteral("America/New_York"); }));
    shoot("campaign_basic_details_sheet");
    click(find(QStringLiteral("campaignSheetNext")));
    ASSERT_TRUE(spinUntil([&] { return c->isBasicDetailsDone.peek(); }));

    // Recipients: the lists load first; "Close" keeps nothing.
    ASSERT_TRUE(spinUntil([&] { return !c->isLoadingLists.peek(); }));
    flushEvents();
    // With the basic details done, the same card is now held back by the next open step, and the
    // message names that one.
    click(setup->stepCard(AddEditCampaignScreen::TemplateStep));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please select Recipients first")));
    click(setup->stepCard(AddEditCampaignScreen::Recipients));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignRecipientsSheet")) != nullptr; }));
    // Nothing is chosen yet, so there is nothing to keep; choosing a row turns the button on.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("recipientsSave"))->isEnabled());
    ASSERT_FALSE(c->contactLists.peek().isEmpty());
    // A copy, because it is compared with the summary and the request long after the sheet has
    // closed.
    const ContactList chosenList = c->contactLists.peek().first();
    click(find(QStringLiteral("listRow:") + QString::number(chosenList.id)));
    ASSERT_TRUE(spinUntil([this] { return find<QPushButton>(QStringLiteral("recipientsSave"))->isEnabled(); }));
    shoot("campaign_recipients_sheet");
    click(find<QPushButton>(QStringLiteral("recipientsSave")));
    ASSERT_TRUE(spinUntil([&] { return layers() == 0 && c->isRecipientsDone.peek(); }));

    // Template: the e-mail templates, newest first; a row is the choice.
    ASSERT_TRUE(spinUntil([&] { return !c->isLoadingTemplates.peek() && !c->templates.peek().isEmpty(); }));
    flushEvents();
    click(setup->stepCard(AddEditCampaignScreen::TemplateStep));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignTemplateSheet")) != nullptr; }));
    const Template chosenTemplate = c->templates.peek().first();
    // The e-mail card was chosen at the start, so the first template offered has to be of that
    // type.
    EXPECT_EQ(chosenTemplate.templateType, QStringLiteral("EMAIL"));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("templateRow:") + QString::number(chosenTemplate.id)); }));
    shoot("campaign_template_sheet");
    click(find(QStringLiteral("templateRow:") + QString::number(chosenTemplate.id)));
    // The click on the row is enough: it closes the sheet and marks the step done, with no save
    // button as for the recipients.
    ASSERT_TRUE(spinUntil([&] { return layers() == 0 && c->isTemplateDone.peek(); }));

    // Frequency: the unit from its picker, then the ranges' checks.
    flushEvents();
    click(setup->stepCard(AddEditCampaignScreen::Frequency));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignFrequencySheet")) != nullptr; }));
    click(find(QStringLiteral("campaignUnitField")));
    QWidget* minutes = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // The label is the part that can be found by its text, but the row around it is what takes
        // the click.
        for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
            if (l->isVisible() && l->text() == QStringLiteral("Minutes"))
                minutes = l->parentWidget();
        return minutes != nullptr;
    }));
    click(minutes);
    // One layer means that the unit picker has closed over the frequency sheet, which stays open
    // with the new unit in its field.
    ASSERT_TRUE(spinUntil([this] {
        auto* f = find<CustomPickerField>(QStringLiteral("campaignUnitField"));
        return layers() == 1 && f && f->shownText() == QStringLiteral("Minutes");
    }));
    typeInto(find(QStringLiteral("campaignStartRangeField")), QStringLiteral("5"));
    typeInto(find(QStringLiteral("campaignEndRangeField")), QStringLiteral("5"));
    click(find(QStringLiteral("campaignSheetSave")));
    // The end has to be greater than the start, so 5 to 5 is refused.
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("End range must be greater than start range")));
    typeInto(find(QStringLiteral("campaignEndRangeField")), QStringLiteral("ten"));
    click(find(QStringLiteral("campaignSheetSave")));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please enter valid numbers")));
    // Blanks around the number are dropped, and the request below carries a plain 10.
    typeInto(find(QStringLiteral("campaignEndRangeField")), QStringLiteral(" 10 "));
    click(find(QStringLiteral("campaignSheetSave")));
    ASSERT_TRUE(spinUntil([&] { return layers() == 0 && c->isFrequencyDone.peek(); }));
    // The fourth step was the last one missing, so Save now appears.
    ASSERT_TRUE(spinUntil([&] { return setup->saveButton()->isVisible(); }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("step:List Name"))->text(), chosenList.listName);
    // The summary shows the day alone, as day-month-year, while the field in the sheet showed the
    // time as well.
    EXPECT_EQ(find<QLabel>(QStringLiteral("step:Start Date"))->text(), startDay.toString(QStringLiteral("dd-MM-yyyy")));
    shoot("campaign_setup_done");

    // No such request exists before the click, so the one found afterwards must come from it.
    ASSERT_FALSE(server().lastRequest("/campaigns/", "POST"));
    click(setup->saveButton());
    ASSERT_TRUE(spinUntil([&] { return server().lastRequest("/campaigns/", "POST").has_value(); }));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/campaigns"; }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Campaign created successfully")));

    // The expected moments are built in the picked zone, so the machine's own zone plays no part.
    // 10:15 in New York is 14:15 UTC in summer and 15:15 in winter.
    const QTimeZone ny("America/New_York");
    const QDateTime start(startDay, QTime(10, 15), ny);
    const QDateTime end(endDay, QTime(18, 0), ny);
    // The zone's offset and names are those of the present moment, not of the start day, which may
    // lie on the other side of a clock change. One value of now keeps the three fields in step.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    json::Object zone;
    zone["value"] = "America/New_York";
    zone["label"] = json::toJsonString(timeZoneLabelFor(QStringLiteral("America/New_York")).value_or(QString()));
    // The offset is sent in hours: 18000 seconds behind UTC gives -5.
    zone["offset"] = double(ny.offsetFromUtc(now)) / 3600.0;
    zone["abbrev"] = json::toJsonString(ny.abbreviation(now));
    zone["altName"] = json::toJsonString(ny.displayName(now, QTimeZone::LongName, QLocale(QLocale::English)));
    // The keys are entered in the order in which the app sends them. The comparison below is on
    // the written text, so a new field has to be added at its right place, not just somewhere.
    json::Object want;
    want["campaign_name"] = "Autumn Outreach";
    want["campaign_type"] = "BULK_EMAIL";
    want["source_model_name"] = "Contact";
    want["message_template"] = chosenTemplate.id;
    want["list_id"] = chosenList.id;
    want["description"] = "Seasonal offers";
    want["start_datetime"] = json::toJsonString(zoned(start, ny));
    want["end_datetime"] = json::toJsonString(zoned(end, ny));
    // The same moment twice: above as wall time with the zone's offset, here moved to UTC and
    // marked with "Z".
    want["start_datetime_gmt"] = json::toJsonString(start.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")));
    want["end_datetime_gmt"] = json::toJsonString(end.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")));
    want["time_zone"] = std::move(zone);
    want["time_span_type"] = "MINUTES";
    want["time_span_start_range"] = 5;
    want["time_span_end_range"] = 10;
    const json::Object got = lastBody("/campaigns/", "POST");
    // The keys are compared before the full text, so a missing or misplaced field shows up as a
    // short difference.
    EXPECT_EQ(keysOf(got), keysOf(want));
    EXPECT_EQ(json::serialize(got), json::serialize(want));
    // The new campaign heads the reloaded list.
    ASSERT_TRUE(spinUntil([this] {
        // The list can be empty for a moment while it reloads, and first() needs at least one row,
        // so emptiness is checked before the name.
        return !list()->campaigns.state.rows.peek().isEmpty()
            && list()->campaigns.state.rows.peek().first().campaignName == QStringLiteral("Autumn Outreach");
    }));
}

// The template step's preview shows three lines of a long body, the last
// ending in "…": none is cut through at the box's bottom.
TEST_F(CampaignCompactTest, aLongTemplatePreviewEndsInAnEllipsisNeverCutThrough)
{
    core::Navigator::instance().to(QStringLiteral("/campaign-detail"), QVariantMap { { QStringLiteral("id"), 2 } });
    ASSERT_TRUE(
        spinUntil([this] { return find<CampaignDetailScreen>() && find(QStringLiteral("campaignDetailContent")); }));
    click(find<CampaignDetailScreen>()->editButton());
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/add-edit-campaign"; }));
    auto* setup = qobject_cast<AddEditCampaignScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(setup);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("stepPreview")) != nullptr; }));
    ASSERT_TRUE(waitForAnswers());
    // Whether a line is cut can be judged only on the final layout, so this waits until the window
    // has stopped changing.
    testing_support::waitUntilStill(window.get());
    shoot("campaign_setup_edit_preview");
    // The check returns a list of what it finds cut, so a failure names the widgets.
    EXPECT_EQ(fit_check::cutAtTopOrBottom(setup), QStringList());
    auto* preview = find<AppText>(QStringLiteral("stepPreview"));
    ASSERT_TRUE(preview);
    // The body must really be too long. With a short one, a line count and an ending would say
    // nothing about the shortening.
    ASSERT_TRUE(preview->didExceedMaxLines());
    EXPECT_EQ(preview->visibleLines().size(), 3);
    EXPECT_TRUE(preview->visibleLines().last().endsWith(QStringLiteral("\u2026")))
        << preview->visibleLines().last().toStdString();
}

TEST_F(CampaignCompactTest, anEditLoadsTheCampaignChangesOneStepAndClosesOnlyItsRoute)
{
    core::Navigator::instance().to(QStringLiteral("/campaign-detail"), QVariantMap { { QStringLiteral("id"), 2 } });
    ASSERT_TRUE(
        spinUntil([this] { return find<CampaignDetailScreen>() && find(QStringLiteral("campaignDetailContent")); }));
    auto* detail = core::find<CampaignDetailController>(CampaignBinding::compactTag());
    // The description is optional and is dereferenced next, so it has to be there.
    ASSERT_TRUE(detail && detail->campaign.peek() && detail->campaign.peek()->description);
    const QString description = *detail->campaign.peek()->description;
    // Taken with the detail on top, so the same depth after saving means that the edit page was
    // closed and nothing under it.
    const int depth = core::Navigator::instance().depth();
    // Set after the detail has loaded, because it reads the same path. Set any earlier, the delay
    // would be spent on the detail and not on the edit page's own load.
    server().delayNext("/campaigns/2/", 300);
    click(find<CampaignDetailScreen>()->editButton());
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/add-edit-campaign"; }));
    auto* setup = qobject_cast<AddEditCampaignScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(setup);
    auto* c = core::find<AddEditCampaignController>(CampaignBinding::compactTag());
    ASSERT_TRUE(c && c->editingCampaignId == 2);
    // Every card waits for the campaign.
    ASSERT_TRUE(spinUntil([this] { return window->findChildren<CampaignSectionShimmer*>().size() == 4; }));
    shoot("campaign_setup_edit_loading");
    ASSERT_TRUE(spinUntil([&] { return !c->isLoadingCampaign.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return setup->saveButton()->isVisible(); }));
    EXPECT_EQ(setup->titleLabel()->text(), QStringLiteral("Edit Campaign"));
    // The list is found by its name whatever its case.
    ASSERT_TRUE(c->selectedList.peek());
    ASSERT_TRUE(spinUntil([this] { return find<QLabel>(QStringLiteral("step:List Name")) != nullptr; }));
    // The campaign's list name is matched with the loaded lists, and the card shows the name as
    // that list spells it.
    EXPECT_EQ(find<QLabel>(QStringLiteral("step:List Name"))->text(), c->selectedList.peek()->listName);
    EXPECT_EQ(find<QLabel>(QStringLiteral("step:Campaign Description"))->text(), description);
    shoot("campaign_setup_edit");

    click(setup->stepCard(AddEditCampaignScreen::Frequency));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignFrequencySheet")) != nullptr; }));
    // The end range is the one value changed; the rest has to survive the round trip through the
    // form.
    typeInto(find(QStringLiteral("campaignEndRangeField")), QStringLiteral("30"));
    click(find(QStringLiteral("campaignSheetSave")));
    ASSERT_TRUE(spinUntil([&] { return layers() == 0 && c->spanEnd.peek() == 30; }));
    // No update has been sent before Save, so keeping a step in its sheet changes just the form.
    ASSERT_FALSE(server().lastRequest("/campaigns/2/", "PUT"));
    click(setup->saveButton());
    ASSERT_TRUE(spinUntil([&] { return server().lastRequest("/campaigns/2/", "PUT").has_value(); }));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/campaign-detail"; }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Campaign updated successfully")));
    EXPECT_EQ(core::Navigator::instance().depth(), depth);
    const json::Object body = lastBody("/campaigns/2/", "PUT");
    EXPECT_EQ(json::Reader(body).integer("time_span_end_range"), 30);
    // Fields that weren't touched go along with the changed one. The type is back in the server's
    // spelling although the route carried the short word.
    EXPECT_EQ(json::Reader(body).string("campaign_type"), QStringLiteral("BULK_EMAIL"));
    EXPECT_EQ(json::Reader(body).string("description"), description);
}

TEST_F(CampaignCompactTest, theGalleryOpensEachCompactScreen)
{
    // The gallery needs more room than the phone: it shows its entries next to a frame of 360 x
    // 724.
    window->resize(900, 760);
    auto* holder = new QWidget(window.get());
    QStackedWidget* galleryRoutes = nullptr;
    // The build calls the function back with the phone frame and puts the screens into the stack
    // returned. The pointer is filled by that call, which is why it is checked before use.
    QWidget* gallery = campaign_screens_gallery::kGallery.build(
        [&galleryRoutes](QWidget* frame) {
            galleryRoutes = new QStackedWidget(frame);
            return galleryRoutes;
        },
        holder);
    // The holder is a child of the window and goes with it, so nothing here has to be deleted by
    // hand.
    window->layout()->addWidget(holder);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gallery);
    ASSERT_TRUE(galleryRoutes);
    // From here on the navigator opens its pages in the gallery's stack, inside the phone frame,
    // and not in the window as for the other tests.
    core::Navigator::instance().setHost(galleryRoutes);
    // The holder was added after the overlay and would lie above it, hiding sheets and pickers.
    overlay->raise();
    flushEvents();
    EXPECT_EQ(campaign_screens_gallery::kGallery.rootView(gallery)->size(), QSize(360, 724));
    for (const auto& entry : campaign_screens_gallery::kGallery.entries) {
        SCOPED_TRACE(entry.label.toStdString());
        // The entry's button is named after its label, so a label has to be unique among the
        // entries.
        click(window->findChild<QWidget*>(QStringLiteral("galleryEntry:") + entry.label));
        ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == entry.route; }));
        QWidget* page = core::Navigator::instance().currentPage();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->property("pendingScreen").toString().isEmpty());
        // The answers are awaited before going back, so that a screen is opened in full and its
        // requests don't run on into the next entry.
        ASSERT_TRUE(waitForAnswers());
        flushEvents();
        core::Navigator::instance().back();
        flushEvents();
    }
    // The last page stays open for the picture, which shows the gallery with a loaded campaign.
    click(window->findChild<QWidget*>(QStringLiteral("galleryEntry:Campaign with 25 recipients")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("campaignDetailContent")) != nullptr; }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_gallery"));
}

namespace {

TEST_F(CampaignCompactTest, eachGalleryEntryFitsThePhone)
{
    // The entries and the function that opens them come from the gallery itself, so a screen added
    // there is walked here without a change to this test.
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("campaigns"),
        campaign_screens_gallery::kGallery.entries, campaign_screens_gallery::kGallery.open);
}

} // namespace
