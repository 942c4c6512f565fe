/*
 * Checks a fixed list of time zones, the labels made for it, the model that filters it and the two
 * pickers that show it. The first tests call the list, label and model code directly. The later
 * ones place a field in a test window, open its sheet with a click, type into the search box and
 * compare the two observable strings the field writes. The last test gets a drawer's result
 * through a callback instead. The two pickers treat a query differently: the sheet keeps a
 * trailing space, the drawer drops it.
 */
#include "ui_fixture.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/time_zone_picker/time_zone_picker_field.h"
#include "common_widgets/time_zone_picker/time_zones.h"
#include "common_widgets/side_drawer/side_drawer.h"
#include "core/observable.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>

using namespace testing_support;

TEST(TimeZonesTest, theListHoldsTheCanonicalZonesInDatabaseOrder)
{
    const auto& zones = kTimeZones();
    // Must stop the test on a mismatch, because first() and last() below need a list that is not
    // empty. The region counts further down add up to the same 341.
    ASSERT_EQ(zones.size(), 341);
    EXPECT_EQ(zones.first().id, QStringLiteral("Africa/Abidjan"));
    EXPECT_EQ(zones.last().id, QStringLiteral("Pacific/Tongatapu"));
    QMap<QString, int> regions;
    // The region is the text before the first slash, so "America/Argentina/Buenos_Aires" counts
    // under America. "Factory" has no slash and is its own region.
    for (const TimeZoneEntry& e : zones)
        ++regions[e.id.section(u'/', 0, 0)];
    const QMap<QString, int> expected { { QStringLiteral("America"), 121 }, { QStringLiteral("Asia"), 74 },
        { QStringLiteral("Europe"), 38 }, { QStringLiteral("Pacific"), 30 }, { QStringLiteral("Etc"), 28 },
        { QStringLiteral("Africa"), 19 }, { QStringLiteral("Australia"), 11 }, { QStringLiteral("Antarctica"), 8 },
        { QStringLiteral("Atlantic"), 8 }, { QStringLiteral("Indian"), 3 }, { QStringLiteral("Factory"), 1 } };
    EXPECT_EQ(regions, expected);
    // Strictly less, so this rules out duplicate ids as well as a wrong order.
    for (int i = 1; i < zones.size(); ++i)
        EXPECT_LT(zones.at(i - 1).id, zones.at(i).id);
    EXPECT_TRUE(timeZoneLabelFor(QStringLiteral("Asia/Kolkata")).has_value());
    EXPECT_TRUE(timeZoneLabelFor(QStringLiteral("Etc/UTC")).has_value());
    EXPECT_FALSE(timeZoneLabelFor(QStringLiteral("Asia/Calcutta")).has_value()); // a link name
    EXPECT_FALSE(timeZoneLabelFor(QStringLiteral("UTC")).has_value());
}

TEST(TimeZonesTest, labelsStartWithTheOffsetAndSpellUnderscoresAsSpaces)
{
    // Complete labels can be compared here because the expected offset of these zones does not
    // depend on the day the test runs.
    const struct {
        const char* id;
        const char* label;
    } fixed[] = {
        { "Asia/Kolkata", "(GMT+05:30) Asia/Kolkata" },
        { "America/Argentina/Buenos_Aires", "(GMT-03:00) America/Argentina/Buenos Aires" },
        { "Etc/GMT+5", "(GMT-05:00) Etc/GMT+5" }, // POSIX-style names carry the inverted sign
        { "Etc/GMT-14", "(GMT+14:00) Etc/GMT-14" },
        { "Etc/UTC", "(GMT+00:00) Etc/UTC" },
        { "Asia/Kathmandu", "(GMT+05:45) Asia/Kathmandu" },
        { "Factory", "(GMT+00:00) Factory" },
    };
    for (const auto& f : fixed)
        EXPECT_EQ(timeZoneLabelFor(QString::fromLatin1(f.id)), QString::fromLatin1(f.label)) << f.id;
    // With the offset given in seconds, the result does not depend on the date. -12600 is minus
    // three and a half hours: the sign is written once and the minutes count away from zero,
    // giving -03:30 and not -04:30.
    EXPECT_EQ(
        timeZoneLabel(QStringLiteral("America/St_Johns"), -12600), QStringLiteral("(GMT-03:30) America/St Johns"));
    EXPECT_EQ(
        timeZoneLabel(QStringLiteral("Pacific/Marquesas"), -34200), QStringLiteral("(GMT-09:30) Pacific/Marquesas"));
    EXPECT_EQ(timeZoneLabel(QStringLiteral("Europe/London"), 0), QStringLiteral("(GMT+00:00) Europe/London"));
}

TEST(TimeZoneListModelTest, filtersByLowerCaseLabel)
{
    TimeZoneListModel model(kTimeZones(), 48);
    // Watches the model's signals and indexes during the setQuery calls below and aborts the run
    // if they contradict each other.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setQuery(QStringLiteral("+05:30"));
    // Without this check, an empty result would let the loop below pass without testing a row.
    ASSERT_FALSE(model.rows().isEmpty());
    for (const TimeZoneEntry& e : model.rows())
        EXPECT_TRUE(e.label.startsWith(QStringLiteral("(GMT+05:30)")));
    // The space matches the label "America/New York"; the id has an underscore there, so this also
    // shows that labels are searched and not ids.
    model.setQuery(QStringLiteral("new york"));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.entry(0).id, QStringLiteral("America/New_York"));
    model.setQuery(QString());
    EXPECT_EQ(model.rowCount(), kTimeZones().size());
}

// The field receives the addresses of zoneId and zoneLabel, so a test sees the field's writes by
// peeking at these members. The zone starts as Europe/Berlin with an empty label.
class TimeZonePickerTest : public ::testing::Test {
protected:
    UiRoot ui;
    core::Rx<QString> zoneId { QStringLiteral("Europe/Berlin") };
    core::Rx<QString> zoneLabel;

    TimeZonePickerField* field()
    {
        TimeZonePickerField::Options o;
        o.title = QStringLiteral("Time Zone");
        o.zoneId = &zoneId;
        o.zoneLabel = &zoneLabel;
        auto* f = new TimeZonePickerField(std::move(o), ui.root.get());
        f->setGeometry(40, 40, 400, f->height());
        f->show();
        flushEvents();
        return f;
    }
    QLineEdit* sheetSearch() const
    {
        // The name belongs to a box around the line edit. The search covers the top layer's
        // content, so the result is null while no sheet is open.
        QWidget* box = ui.find(QStringLiteral("timeZoneSearch"));
        return box ? box->findChild<QLineEdit*>() : nullptr;
    }
    TimeZoneListModel* sheetModel() const
    {
        auto* list = ui.find<QListView>(QStringLiteral("timeZoneList"));
        return list ? qobject_cast<TimeZoneListModel*>(list->model()) : nullptr;
    }
};

TEST_F(TimeZonePickerTest, theSheetSearchesLabelsAndAChoiceSetsIdThenLabel)
{
    TimeZonePickerField* f = field();
    // The prompt appears although zoneId already holds a zone: the shown text follows the label,
    // which is still empty.
    EXPECT_EQ(f->shownText(), QStringLiteral("Select Time Zone"));
    QStringList order;
    // Both observers append to one list, which records the order of the two writes.
    zoneId.changes(core::lifetimeOf(ui.root.get()), [&](const QString&) { order << QStringLiteral("id"); });
    zoneLabel.changes(core::lifetimeOf(ui.root.get()), [&](const QString&) { order << QStringLiteral("label"); });
    click(f);
    ASSERT_NE(sheetSearch(), nullptr);
    ASSERT_EQ(sheetModel()->rowCount(), kTimeZones().size());
    QTest::keyClicks(sheetSearch(), QStringLiteral("KOLKATA"));
    ASSERT_EQ(sheetModel()->rowCount(), 1);
    saveScreenshot(ui.root.get(), QStringLiteral("time_zone_sheet"));
    // Typing adds to the text already there, so the old query has to go first.
    sheetSearch()->clear();
    QTest::keyClicks(sheetSearch(), QStringLiteral("new york "));
    EXPECT_EQ(sheetModel()->rowCount(), 0); // the trailing space stays in the query
    QTest::keyClick(sheetSearch(), Qt::Key_Backspace);
    ASSERT_EQ(sheetModel()->rowCount(), 1);
    auto* list = ui.find<QListView>(QStringLiteral("timeZoneList"));
    click(list->viewport(), list->visualRect(sheetModel()->index(0)).center());
    // New York is at -05:00 in winter and -04:00 in summer, so either label is right. The label is
    // written last; once it is there, the id can be checked without another wait.
    ASSERT_TRUE(spinUntil([&] {
        return zoneLabel.peek() == QStringLiteral("(GMT-05:00) America/New York")
            || zoneLabel.peek() == QStringLiteral("(GMT-04:00) America/New York");
    }));
    EXPECT_EQ(zoneId.peek(), QStringLiteral("America/New_York"));
    EXPECT_EQ(order, (QStringList { QStringLiteral("id"), QStringLiteral("label") }));
    EXPECT_EQ(f->shownText(), zoneLabel.peek());
}

TEST_F(TimeZonePickerTest, closingTheSheetWithoutAChoiceChangesNothing)
{
    TimeZonePickerField* f = field();
    click(f);
    ASSERT_EQ(ui.layerCount(), 1);
    // Clicks the layer itself near its top left corner, not a row of the sheet.
    QTest::mouseClick(ui.host->topLayer(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_TRUE(spinUntil([&] { return ui.layerCount() == 0; }));
    // Lets pending events run, so that a late write to either value would show in the checks
    // below.
    flushEvents();
    EXPECT_EQ(zoneId.peek(), QStringLiteral("Europe/Berlin"));
    EXPECT_TRUE(zoneLabel.peek().isEmpty());
}

TEST_F(TimeZonePickerTest, theDrawerSortsByLabelAndTrimsItsQuery)
{
    // An empty result is a possible answer, so a separate flag tells that the drawer has finished.
    std::optional<TimeZoneEntry> chosen;
    bool done = false;
    QCoro::connect(showTimeZonePickerDrawer(), ui.root.get(), [&](const std::optional<TimeZoneEntry>& e) {
        chosen = e;
        done = true;
    });
    flushEvents();
    auto* list = ui.find<QListView>(QStringLiteral("pickerDrawerList"));
    ASSERT_NE(list, nullptr);
    auto* model = qobject_cast<TimeZoneListModel*>(list->model());
    ASSERT_EQ(model->rowCount(), kTimeZones().size());
    // Labels sort as plain text, and '+' comes before '-'. The list therefore starts at +00:00,
    // climbs through the positive offsets and ends with the negative ones, where -11:00 stands
    // after -01:00.
    EXPECT_TRUE(model->entry(0).label.startsWith(QStringLiteral("(GMT+00:00)")));
    EXPECT_TRUE(model->entry(model->rowCount() - 1).label.startsWith(QStringLiteral("(GMT-")));
    for (int i = 1; i < model->rowCount(); ++i)
        EXPECT_LE(model->entry(i - 1).label, model->entry(i).label);
    EXPECT_EQ(ui.find<QLineEdit>(QStringLiteral("pickerDrawerSearch"))->placeholderText(),
        QString::fromUtf8("Search time zone\u2026"));
    QTest::keyClicks(ui.find<QLineEdit>(QStringLiteral("pickerDrawerSearch")), QStringLiteral("kolkata "));
    ASSERT_EQ(model->rowCount(), 1); // trimmed in the drawer
    // The drawer in place before the picture.
    ASSERT_TRUE(spinUntil([&] {
        // Looks the drawer up on every pass, so a drawer not yet there counts as not ready.
        auto* drawer = ui.host->findChild<SideDrawer*>();
        return drawer && drawer->progress() >= 1.0;
    }));
    saveScreenshot(ui.root.get(), QStringLiteral("time_zone_drawer"));
    click(list->viewport(), list->visualRect(model->index(0)).center());
    ASSERT_TRUE(spinUntil([&] { return done; }));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, QStringLiteral("Asia/Kolkata"));
}
