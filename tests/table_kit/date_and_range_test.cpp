/*
 * Checks the filter rows that edit a range: dates kept as text, dates kept as observable
 * optionals, and numbers on a slider with two handles. A date test clicks the start or end box,
 * inspects the calendar that opens, answers it, and reads the result from the controller or
 * observable that the row was given. A slider test reads the labels, the handles and the stored
 * range separately, because they may differ. Throughout, a value outside the allowed range is
 * clamped for showing only, and the stored one stays until the user changes it.
 */
#include "core/text_editing_controller.h"
#include "common_widgets/desktop/dt_range_slider.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_date_range_row.h"
#include "common_widgets/desktop/filter_date_time_range_row.h"
#include "common_widgets/desktop/filter_range_slider_row.h"
#include "core/observable.h"

#include "table_kit_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

namespace {

class DateRowTest : public KitWindowTest {
protected:
    // Answers the open calendar with a day. Tests that cancel call answerDatePicker() with
    // std::nullopt instead.
    void pickDay(const QDate& day) { answerDatePicker(day); }
};

} // namespace

TEST_F(DateRowTest, emptyStartShowsItsPlaceholderAndOpensOnToday)
{
    TextEditingController start, end;
    auto* row = place(new FilterDateRangeRow(QStringLiteral("Created On"), &start, &end));
    EXPECT_TRUE(row->startBox()->showsPlaceholder());
    EXPECT_EQ(row->startBox()->shownText(), QStringLiteral("Start date"));
    EXPECT_EQ(row->endBox()->shownText(), QStringLiteral("End date"));
    click(row->startBox());
    DtCalendar* c = calendar();
    ASSERT_NE(c, nullptr);
    // With no date to start from, the calendar opens on today, which is also the last day this row
    // allows.
    EXPECT_EQ(c->selectedDate(), QDate::currentDate());
    EXPECT_EQ(c->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(c->maximumDate(), QDate::currentDate());
    EXPECT_TRUE(row->startBox()->isActive());
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_date_picker"));
    // A leap day, stored as ISO text with a two-digit month.
    pickDay(QDate(2024, 2, 29));
    EXPECT_EQ(start.text(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(row->startBox()->text(), QStringLiteral("2024-02-29"));
    EXPECT_TRUE(end.text().isEmpty()); // the end is not compared or touched
}

TEST_F(DateRowTest, textThatIsNoDateOpensOnTodayAndIsReplaced)
{
    TextEditingController start(QStringLiteral("last tuesday")), end(QStringLiteral("2024-05-01T10:30:00Z"));
    auto* row = place(new FilterDateRangeRow(QStringLiteral("Created On"), &start, &end));
    click(row->endBox());
    EXPECT_EQ(calendar()->selectedDate(), QDate(2024, 5, 1));
    // Cancelling must not write back the preselected day: that would cut the stored text down to
    // "2024-05-01" and lose its time.
    answerDatePicker(std::nullopt);
    EXPECT_EQ(end.text(), QStringLiteral("2024-05-01T10:30:00Z"));

    click(row->startBox());
    EXPECT_EQ(calendar()->selectedDate(), QDate::currentDate());
    pickDay(QDate(2023, 7, 14));
    EXPECT_EQ(start.text(), QStringLiteral("2023-07-14"));
}

TEST_F(DateRowTest, isoTextsReadAsDates)
{
    EXPECT_EQ(FilterDateRangeRow::parseIsoDate(QStringLiteral("2024-05-01")), QDate(2024, 5, 1));
    EXPECT_EQ(FilterDateRangeRow::parseIsoDate(QStringLiteral("2024-05-01 08:00:00")), QDate(2024, 5, 1));
    // The day is taken as written. Converted to local time, this moment would already be 2 May in
    // zones east of UTC.
    EXPECT_EQ(FilterDateRangeRow::parseIsoDate(QStringLiteral("2024-05-01T23:59:59.123Z")), QDate(2024, 5, 1));
    // Anything but the ISO order gives an invalid QDate, as empty text does, and the row then
    // opens on today.
    EXPECT_FALSE(FilterDateRangeRow::parseIsoDate(QStringLiteral("01/05/2024")).isValid());
    EXPECT_FALSE(FilterDateRangeRow::parseIsoDate(QString()).isValid());
}

TEST_F(DateRowTest, observableDatesOfferTwoThousandToTheFirstOf2030)
{
    core::Rx<std::optional<QDate>> start, end;
    auto* row = place(new FilterDateTimeRangeRow(QStringLiteral("Meeting Date"), &start, &end));
    EXPECT_EQ(row->startBox()->shownText(), QStringLiteral("Start date"));
    click(row->endBox());
    DtCalendar* c = calendar();
    ASSERT_NE(c, nullptr);
    // This row ends at a fixed day and not at today, so later dates can be picked as well.
    EXPECT_EQ(c->maximumDate(), QDate(2030, 1, 1));
    EXPECT_EQ(c->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(c->selectedDate(), QDate::currentDate());
    // Cancelling leaves an absent date absent.
    answerDatePicker(std::nullopt);
    EXPECT_FALSE(end.peek().has_value());

    click(row->endBox());
    pickDay(QDate(2029, 12, 31));
    EXPECT_EQ(end.peek(), std::optional<QDate>(QDate(2029, 12, 31)));
    EXPECT_EQ(row->endBox()->text(), QStringLiteral("2029-12-31"));
    start = QDate(2031, 6, 1); // set by other code, outside the picker's range
    click(row->startBox());
    EXPECT_EQ(calendar()->selectedDate(), QDate(2030, 1, 1)); // opened on the nearest bound
    answerDatePicker(std::nullopt);
    // The calendar stood on 2030-01-01, but that was only the clamped view: the stored 2031-06-01
    // outlives the cancel.
    EXPECT_EQ(start.peek(), std::optional<QDate>(QDate(2031, 6, 1)));
    // The box follows the observable, so emptying it from outside brings the placeholder back.
    end = std::nullopt;
    EXPECT_TRUE(row->endBox()->showsPlaceholder());
}

// The size of the number picks the form before any rounding: whole below 1,000, "K" without
// decimals below a million, "M" with one decimal from there. So 999.6 becomes "1000" and not "1K",
// and 999999 becomes "1000K" and not "1.0M". 1500 is 1.5 thousand, and the half goes up to "2K".
TEST(RangeLabel, defaultFormRoundsHalvesUp)
{
    const std::pair<double, const char*> cases[] = {
        { 0, "0" },
        { 900, "900" },
        { 999.6, "1000" },
        { 1000, "1K" },
        { 1500, "2K" },
        { 10000, "10K" },
        { 999999, "1000K" },
        { 1000000, "1.0M" },
        { 2500000, "2.5M" },
        { 100000000, "100.0M" },
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(FilterRangeSliderRow::defaultFormat(x), QString::fromLatin1(text)) << x;
}

class RangeRowTest : public KitWindowTest { };

TEST_F(RangeRowTest, labelsShowTheStoredRangeAndHandlesTheClampedOne)
{
    // Both ends lie outside 0 to 10000, so both handles are clamped while both labels keep the
    // stored numbers.
    core::Rx<RangeValues> values { RangeValues { -500, 12000 } };
    auto* row = place(new FilterRangeSliderRow(QStringLiteral("Employees"), &values, 0, 10000, 100));
    EXPECT_EQ(row->startLabel()->text(), QStringLiteral("-500"));
    EXPECT_EQ(row->endLabel()->text(), QStringLiteral("12K"));
    EXPECT_EQ(row->slider()->shownValues(), (RangeValues { 0, 10000 }));
    EXPECT_EQ(values.peek(), (RangeValues { -500, 12000 })); // clamping changes nothing stored

    // The return type is spelled out so that the sum becomes a QString inside the lambda, also
    // where Qt's string builder makes "+" yield a temporary expression.
    const FilterRangeSliderRow::Formatter dollars
        = [](double x) -> QString { return QStringLiteral("$") + QString::number(x, 'f', 0); };
    core::Rx<RangeValues> revenue { RangeValues { 0, 100000000 } };
    auto* money = place(new FilterRangeSliderRow(QStringLiteral("Revenue"), &revenue, 0, 100000000, 100, dollars));
    // The default form would show "100.0M" here.
    EXPECT_EQ(money->endLabel()->text(), QStringLiteral("$100000000"));
}

TEST_F(RangeRowTest, draggingAHandleStoresTheSteppedRangeOnEveryMove)
{
    core::Rx<RangeValues> values { RangeValues { 0, 10000 } };
    auto* row = place(new FilterRangeSliderRow(QStringLiteral("Employees"), &values, 0, 10000, 100));
    DtRangeSlider* slider = row->slider();
    const QPoint start = slider->handleCentre(0).toPoint();
    // The handles stand at 0 and 10000, so a quarter of the way between them is about 2500. The
    // bounds of 2000 and 3000 leave room for whole pixels.
    const double quarter
        = slider->handleCentre(0).x() + (slider->handleCentre(1).x() - slider->handleCentre(0).x()) / 4;
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    QTest::mouseMove(slider, QPoint(int(quarter), start.y()));
    // Read while the button is still down: the range is stored by the move, not by the release.
    const double moved = values.peek().start;
    EXPECT_GT(moved, 2000);
    EXPECT_LT(moved, 3000);
    EXPECT_DOUBLE_EQ(std::fmod(moved, 100), 0.0); // steps of 100
    // Pulls the start handle to the slider's right edge, where it has to stop at the end handle's
    // 10000.
    QTest::mouseMove(slider, QPoint(slider->width(), start.y()));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width(), start.y()));
    EXPECT_EQ(values.peek().start, 10000); // never beyond the other handle
    EXPECT_EQ(row->startLabel()->text(), QStringLiteral("10K"));
}

TEST_F(DateRowTest, theDatePickerIsTheKitsCalendarTurnedAndPickedWithTheMouse)
{
    TextEditingController start(QStringLiteral("2024-02-10")), end;
    auto* row = place(new FilterDateRangeRow(QStringLiteral("Created On"), &start, &end));
    click(row->startBox());
    DtCalendar* c = calendar();
    ASSERT_NE(c, nullptr);
    // The clicks below use positions, so the card must have stopped moving first.
    testing_support::waitUntilStill(window.get());
    // No stock parts: no month menu, no year spinner, no arrow of the platform.
    QWidget* card = c->parentWidget();
    EXPECT_TRUE(card->findChildren<QSpinBox*>().isEmpty());
    EXPECT_TRUE(card->findChildren<QComboBox*>().isEmpty());
    for (QToolButton* b : card->findChildren<QToolButton*>())
        EXPECT_FALSE(b->menu()) << b->objectName().toStdString();
    EXPECT_EQ(c->yearShown(), 2024);
    EXPECT_EQ(c->monthShown(), 2);
    testing_support::saveScreenshot(window.get(), QStringLiteral("kit_calendar"));

    // The next month's chevron, then a day of it.
    click(c->nextButton());
    EXPECT_EQ(c->monthShown(), 3);
    const QDate day(2024, 3, 14);
    // The rectangle is in the calendar's own coordinates, and the day must be on the page shown,
    // hence the step to March before it.
    click(c, c->dayRect(day).center());
    EXPECT_EQ(c->selectedDate(), day);
    // Two months back, a day of January; then the arrow keys move the day.
    click(c->previousButton());
    click(c->previousButton());
    click(c, c->dayRect(QDate(2024, 1, 31)).center());
    EXPECT_EQ(c->selectedDate(), QDate(2024, 1, 31));
    // Days after the allowed end (today) are not taken.
    c->setCurrentPage(QDate::currentDate().addMonths(1).year(), QDate::currentDate().addMonths(1).month());
    EXPECT_EQ(c->monthShown(), QDate::currentDate().month()) << "no page past the last allowed month";
    const QDate tomorrow = QDate::currentDate().addDays(1);
    // On the last day of a month tomorrow may have no place on the page, and then there is nothing
    // to click.
    if (!c->dayRect(tomorrow).isEmpty()) {
        click(c, c->dayRect(tomorrow).center());
        EXPECT_NE(c->selectedDate(), tomorrow);
    }
    // Right from 31 January must cross into February. The key press names no widget, so the
    // calendar needs the focus first.
    c->setSelectedDate(QDate(2024, 1, 31));
    c->setFocus();
    testing_support::pressKey(Qt::Key_Right);
    EXPECT_EQ(c->selectedDate(), QDate(2024, 2, 1));
    // The picked day reaches the text through OK. The test waits for the picker's layer to go
    // before it reads it.
    click(host->findChild<QAbstractButton*>(QStringLiteral("pickerOk")));
    ASSERT_TRUE(testing_support::spinUntil([this] { return host->layers().isEmpty(); }));
    EXPECT_EQ(start.text(), QStringLiteral("2024-02-01"));
}
