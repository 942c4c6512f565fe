// The team performance table pieces: the win-rate pill's rounding and its
// colour bands at their edges, the avatar colours by id, the cells of a
// member without deals, the select-all rule, and the table of the teams
// gallery answering real clicks on its boxes and headers.

#include "../support/test_support.h"

#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "pages/dev/teams_gallery.h"
#include "pages/shared/performance/team_performance_table.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testing_support::flushEvents;

// Checks the team performance table from the inside out: the free functions for text, colour and
// selection, then the model's cells, then the assembled widget under real mouse clicks. The first
// tests need no window and pass plain values in. The last one shows the gallery page and lets
// events run after each step, because hit positions and check states are only right once layout
// and clicks have been processed.
TEST(TeamPerformancePill, roundsToAWholePercentAndTakesItsBandAtTheEdges)
{
    struct Case {
        double rate;
        const char* text;
        QRgb color;
    };
    // Text and colour are judged apart: the text rounds, the colour takes the raw rate. So 89.6
    // reads "90%" but keeps the colour of the band from 70, and 49.5 reads "50%" in the lowest
    // colour.
    const Case cases[] = {
        { 72.4, "72%", 0xFF50E3C2 },
        { 72.5, "73%", 0xFF50E3C2 },
        { 90, "90%", 0xFF27AE60 },
        { 89.6, "90%", 0xFF50E3C2 },
        { 89.999, "90%", 0xFF50E3C2 },
        { 70, "70%", 0xFF50E3C2 },
        { 69.99, "70%", 0xFFF5A623 },
        { 50, "50%", 0xFFF5A623 },
        { 49.5, "50%", 0xFFE74C3C },
        { 0, "0%", 0xFFE74C3C },
        { 100, "100%", 0xFF27AE60 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(team_performance::winRateText(c.rate), QString::fromLatin1(c.text)) << c.rate;
        EXPECT_EQ(team_performance::winRateColor(c.rate).rgba(), c.color) << c.rate;
    }
    // NaN compares false with every threshold, and it has to end in the lowest band rather than in
    // a good one.
    EXPECT_EQ(team_performance::winRateColor(std::numeric_limits<double>::quiet_NaN()).rgba(), 0xFFE74C3Cu);
}

TEST(TeamPerformanceRows, avatarColoursFollowTheIdAndAMemberWithoutDealsShowsDashes)
{
    // The colours repeat every five ids: 0, 5 and 10 share one.
    EXPECT_EQ(team_performance::avatarColor(0), team_performance::avatarColor(5));
    EXPECT_EQ(team_performance::avatarColor(5), team_performance::avatarColor(10));
    EXPECT_EQ(team_performance::avatarColor(0).rgba(), 0xFF50E3C2u);
    // In C++ -1 % 5 is -1, which no palette can be indexed with, so a negative id needs its own
    // handling and must still get a colour.
    EXPECT_EQ(team_performance::avatarColor(-1).rgba(), 0xFFE67E22u);
    EXPECT_NE(team_performance::avatarColor(1), team_performance::avatarColor(2));

    TeamMember idle;
    idle.id = 3;
    idle.dealsWon = 4; // no deals created: nothing of this is shown
    idle.winRate = 80;
    // Each member is a copy of the one before with a little more filled in, so a cell that differs
    // between rows points to the added fields.
    TeamMember leadsOnly = idle;
    leadsOnly.id = 4;
    leadsOnly.leads = 5;
    leadsOnly.name = QStringLiteral("Mira Patel");
    leadsOnly.email = QStringLiteral("mira@sample.example");
    TeamMember dealer = leadsOnly;
    dealer.id = 5;
    dealer.dealsCreated = 8;
    dealer.dealsWon = 3;
    dealer.winRate = 37.5;
    TeamPerformanceTableModel model;
    model.setRows({ idle, leadsOnly, dealer });
    const auto cell
        = [&](int row, int column, int role = Qt::DisplayRole) { return model.index(row, column).data(role); };
    using M = TeamPerformanceTableModel;
    EXPECT_EQ(cell(0, M::Member).toString(), QStringLiteral("—"));
    EXPECT_EQ(cell(0, M::Email).toString(), QStringLiteral("—"));
    for (int column : { int(M::DealsWon), int(M::DealsTotal), int(M::WinRate) })
        EXPECT_EQ(cell(0, column).toString(), QStringLiteral("—")) << column;
    // With no deals there is no pill to paint, so the colour role gives an invalid value instead
    // of a default colour.
    EXPECT_FALSE(cell(0, M::WinRate, M::PillColorRole).isValid());
    EXPECT_EQ(cell(0, M::Activity).toString(), QStringLiteral("Inactive"));
    // Five leads are enough to count as active, even without a single deal.
    EXPECT_EQ(cell(1, M::Activity).toString(), QStringLiteral("Active"));
    EXPECT_EQ(cell(2, M::DealsTotal).toString(), QStringLiteral("3 / 8"));
    // 3 of 8 is 37.5, which rounds up to 38 and lies below the 50 edge, hence the lowest colour.
    EXPECT_EQ(cell(2, M::WinRate).toString(), QStringLiteral("38%"));
    EXPECT_EQ(cell(2, M::WinRate, M::PillColorRole).value<QColor>().rgba(), 0xFFE74C3Cu);
    EXPECT_EQ(cell(2, M::Member, M::AvatarColorRole).value<QColor>(), team_performance::avatarColor(5));
}

TEST(TeamPerformanceRows, selectAllTouchesOnlyTheShownRows)
{
    // With no rows shown "all selected" is false, although it would hold trivially for an empty
    // list. Otherwise an empty table would show a ticked header box.
    EXPECT_FALSE(team_performance::allShownSelected({}, { 1 }));
    EXPECT_EQ(team_performance::toggleAllShown({}, { 9 }), QList<qint64>({ 9 }));
    // Two of three shown selected, one selected elsewhere: the third comes in.
    const QList<qint64> once = team_performance::toggleAllShown({ 1, 2, 3 }, { 9, 3, 1 });
    EXPECT_EQ(once, QList<qint64>({ 9, 3, 1, 2 }));
    EXPECT_TRUE(team_performance::allShownSelected({ 1, 2, 3 }, once));
    // With all three shown rows selected the same call takes them out again, and 9, selected but
    // not shown, stays.
    EXPECT_EQ(team_performance::toggleAllShown({ 1, 2, 3 }, once), QList<qint64>({ 9 }));
}

TEST(TeamPerformanceRows, theGalleryTableAnswersClicksOnItsBoxesAndHeaders)
{
    std::unique_ptr<QWidget> gallery(createTeamsGallery());
    gallery->resize(1280, 800);
    gallery->show();
    flushEvents();
    auto* table = gallery->findChild<TeamPerformanceTable*>(QStringLiteral("teamsGalleryPerformance"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->model()->rowCount(), 6);
    testing_support::saveScreenshot(gallery.get(), QStringLiteral("teams_gallery_performance"));
    // The table is two views side by side: the boxes are in the frozen one, the win rate in the
    // scrolling one. Each click must go to the viewport of the view that holds its column.
    DtTableView* frozen = table->shell()->frozenView();
    const QModelIndex box = frozen->model()->index(1, TeamPerformanceTableModel::Select);
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(box).center());
    flushEvents();
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(box).center());
    flushEvents();
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // "Win Rate" sorts by value, then the other way round.
    DtTableView* scroll = table->shell()->scrollView();
    // The column may lie beyond the right edge, where a click at its header position would miss,
    // so it is scrolled in before the position is read.
    scroll->scrollTo(scroll->model()->index(0, TeamPerformanceTableModel::WinRate));
    flushEvents();
    auto* header = scroll->header();
    const QPoint at(header->sectionViewportPosition(TeamPerformanceTableModel::WinRate) + 30, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    flushEvents();
    auto* model = static_cast<TeamPerformanceTableModel*>(table->model());
    // Comparing neighbours proves the ascending order without fixing the gallery's values; equal
    // rates are allowed.
    for (int r = 1; r < model->rowCount(); ++r)
        EXPECT_LE(model->memberAt(r - 1).winRate, model->memberAt(r).winRate);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    flushEvents();
    EXPECT_EQ(model->memberAt(0).winRate, 90);
}

} // namespace
