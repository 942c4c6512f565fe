// The desktop campaign table's rules: status groups, cell texts, the sort
// over all loaded rows, the page slice and the page kept on a size change.

#include "common_widgets/desktop/dt_paging.h"
#include "pages/campaigns/campaign_setup_screen_desktop.h"
#include "pages/campaigns/campaign_table_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

// Checks the static rules behind the campaign table, then the model itself and the page arithmetic
// used with it. Rows pass through two steps: sorted orders everything loaded, and pageSlice cuts
// one page from that, which setRows then shows. Sorting after the cut would order only the visible
// rows. This helper builds a campaign with just the fields those steps read, leaving the date and
// the recipient count unset unless given.
Campaign tableCampaign(qint64 id, const QString& name, std::optional<QString> start = std::nullopt,
    std::optional<qint64> recipients = std::nullopt)
{
    Campaign c;
    c.id = id;
    c.campaignName = name;
    c.startDatetime = std::move(start);
    c.totalRecipients = recipients;
    return c;
}

QList<qint64> tableIds(const QList<Campaign>& rows)
{
    QList<qint64> ids;
    for (const Campaign& c : rows)
        ids << c.id;
    return ids;
}

} // namespace

TEST(CampaignTable, statusChipsFallInTheFirstMatchingGroup)
{
    // Case does not matter, but an extra character can: "Done" is done while "done!" is neutral. A
    // status with words from two groups goes to the first that matches, so cancel_pending is
    // waiting although CANCELLED is failed. Empty and blank texts are neutral.
    const std::pair<const char*, const char*> cases[] = {
        { "IN_PROGRESS", "running" },
        { "paused", "halted" },
        { "CANCELLED", "failed" },
        { "Done", "done" },
        { "done!", "neutral" },
        { "", "neutral" },
        { "   ", "neutral" },
        { "INACTIVE", "running" },
        { "cancel_pending", "waiting" },
        { "delivered", "done" },
        { "queued", "waiting" },
    };
    for (const auto& [status, group] : cases)
        EXPECT_EQ(CampaignTableModel::statusChip(QString::fromLatin1(status)).group, QString::fromLatin1(group))
            << status;
    // The status label lowers the letters after the first of each word, so IN_PROGRESS becomes "In
    // Progress"; a blank status shows a dash.
    EXPECT_EQ(CampaignTableModel::statusChip(QStringLiteral("IN_PROGRESS")).label, QStringLiteral("In Progress"));
    EXPECT_EQ(CampaignTableModel::statusChip(QStringLiteral(" ")).label, QStringLiteral("—"));
}

TEST(CampaignTable, cellTexts)
{
    // Unlike the status label, this one keeps capitals as they are: underscores become spaces and
    // only the first letter of a word is raised, so BULK_WHATSAPP stays in capitals.
    EXPECT_EQ(CampaignTableModel::typeLabel(QStringLiteral("BULK_WHATSAPP")), QStringLiteral("BULK WHATSAPP"));
    EXPECT_EQ(CampaignTableModel::typeLabel(QStringLiteral("bulk_email")), QStringLiteral("Bulk Email"));
    EXPECT_EQ(CampaignTableModel::typeLabel(QString()), QStringLiteral("—"));
    EXPECT_EQ(CampaignTableModel::sourceLabel(QStringLiteral("companies")), QStringLiteral("Company"));
    EXPECT_EQ(CampaignTableModel::sourceLabel(QStringLiteral("Contact")), QStringLiteral("Contact"));
    // The same campaign is changed step by step, so the order of these checks matters. An end
    // alone gives "10 HOURS", both ends give "5-10 MINUTES", and a start without a unit gives just
    // "5".
    Campaign c;
    EXPECT_EQ(CampaignTableModel::timeSpan(c), QStringLiteral("—"));
    c.timeSpanEndRange = 10;
    c.timeSpanType = QStringLiteral("HOURS");
    EXPECT_EQ(CampaignTableModel::timeSpan(c), QStringLiteral("10 HOURS"));
    c.timeSpanStartRange = 5;
    c.timeSpanType = QStringLiteral("MINUTES");
    EXPECT_EQ(CampaignTableModel::timeSpan(c), QStringLiteral("5-10 MINUTES"));
    c.timeSpanEndRange.reset();
    c.timeSpanType.reset();
    EXPECT_EQ(CampaignTableModel::timeSpan(c), QStringLiteral("5"));
    // A date that cannot be parsed is shown as it came, so the user still sees the value; only an
    // absent one becomes a dash.
    EXPECT_EQ(CampaignTableModel::shownDateTime(QStringLiteral("soon")), QStringLiteral("soon"));
    EXPECT_EQ(CampaignTableModel::shownDateTime(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(campaign_setup::unitLabel(QStringLiteral("hours")), QStringLiteral("hours"));
    // Spaces around the numbers are ignored. The refused pairs below show the limits: a start of 0
    // is too low, an end equal to the start is not a range, and text is not a number.
    EXPECT_TRUE(campaign_setup::validRange(QStringLiteral(" 1 "), QStringLiteral("2")));
    for (const auto& [a, b] : { std::pair("0", "2"), std::pair("3", "3"), std::pair("x", "4") })
        EXPECT_FALSE(campaign_setup::validRange(QString::fromLatin1(a), QString::fromLatin1(b))) << a << " " << b;
}

TEST(CampaignTable, sortsEveryLoadedRowThenSlicesThePage)
{
    const QList<Campaign> loaded { tableCampaign(1, QStringLiteral("beta"), QStringLiteral("2025-03-01T00:00:00Z"), 3),
        tableCampaign(2, QStringLiteral("Alpha"), std::nullopt, std::nullopt),
        tableCampaign(3, QStringLiteral("gamma"), QStringLiteral("2025-01-01T00:00:00Z"), 9),
        tableCampaign(4, QStringLiteral("alpha"), QStringLiteral("2025-02-01T00:00:00Z"), 1) };
    struct Case {
        const char* key;
        bool ascending;
        QList<qint64> ids;
    };
    // Names compare without case, so Alpha (2) and alpha (4) tie and stay in loaded order.
    // Descending keeps that tie as well, giving 3, 1, 2, 4, which simply reversing the ascending
    // result would not. An empty or unknown key leaves the rows as loaded.
    const Case cases[] = {
        { "", true, { 1, 2, 3, 4 } },
        { "name", true, { 2, 4, 1, 3 } }, // equal keys keep their order
        { "name", false, { 3, 1, 2, 4 } },
        { "start", true, { 2, 3, 4, 1 } }, // a missing date first
        { "recipients", true, { 2, 4, 1, 3 } }, // a missing number is 0
        { "unknown", true, { 1, 2, 3, 4 } },
    };
    for (const Case& k : cases)
        EXPECT_EQ(tableIds(CampaignTableModel::sorted(loaded, QString::fromLatin1(k.key), k.ascending)), k.ids)
            << k.key;

    QList<Campaign> many;
    for (int i = 1; i <= 45; ++i)
        many << tableCampaign(i, QStringLiteral("c%1").arg(i));
    // Page 3 of 20 skips 40 rows and holds ids 41 to 45. Page 4 would begin at row 60, past the
    // end, and must come back empty instead of reading out of range.
    EXPECT_EQ(CampaignTableModel::pageSlice(many, 3, 20).size(), 5);
    EXPECT_EQ(CampaignTableModel::pageSlice(many, 3, 20).first().id, 41);
    EXPECT_TRUE(CampaignTableModel::pageSlice(many, 4, 20).isEmpty());

    CampaignTableModel model;
    // Attached before the rows are set so that it observes the change and the signals around it;
    // in fatal mode a broken model rule aborts the run. Being declared after the model, it is also
    // destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(CampaignTableModel::pageSlice(many, 1, 20));
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_EQ(model.index(0, CampaignTableModel::Business).data().toString(), QStringLiteral("—"));
}

TEST(CampaignTable, aNewPageSizeKeepsTheFirstRowInView)
{
    struct Case {
        int page, oldSize, newSize;
        qint64 total;
        int expected;
    };
    // The first row in view decides the new page. Page 4 of 20 starts at offset 60, and 60 / 50 is
    // 1, so page 2; page 2 of 50 starts at 50, and 50 / 20 is 2, so page 3. An empty list and a
    // page beyond the total both end on page 1, since pages count from 1.
    const Case cases[] = { { 4, 20, 50, 120, 2 }, { 2, 50, 20, 120, 3 }, { 3, 20, 50, 0, 1 }, { 9, 10, 100, 45, 1 } };
    for (const Case& k : cases)
        EXPECT_EQ(dt_paging::pageAfterSizeChange(k.page, k.oldSize, k.newSize, k.total), k.expected)
            << k.page << " " << k.oldSize << " " << k.newSize;
}
