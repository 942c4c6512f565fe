// The rows of the desktop template table: chips, content, dates and sorting.

#include "pages/templates/template_table_model.h"
#include "utils/cell_text.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include <QAbstractItemModelTester>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The static helpers of TemplateTableModel (statusChip, content, shownDate, sorted) are checked on
// plain values first; then rows are set on a model and read back through data() as a view would.
// The templates are built by hand, so no server takes part. An empty creation text given to tpl
// leaves createdOn unset instead of holding an empty string, and the sorting test relies on that
// for its undated row.
Template tpl(qint64 id, const char* name, const char* status, bool active, const char* created)
{
    Template t;
    t.id = id;
    t.templateName = QString::fromUtf8(name);
    t.templateStatus = QString::fromUtf8(status);
    t.isActive = active;
    if (*created)
        t.createdOn = QString::fromUtf8(created);
    return t;
}

} // namespace

// The status goes in as stored; label and fill are what the chip must show. The texts are UTF-8,
// since the label for an empty status is a dash outside ASCII.
struct ChipCase {
    const char* status;
    const char* label;
    QRgb fill;
};

class TemplateStatusChip : public ::testing::TestWithParam<ChipCase> { };

TEST_P(TemplateStatusChip, picksColoursAndAHumanLabel)
{
    const auto chip = TemplateTableModel::statusChip(QString::fromUtf8(GetParam().status));
    EXPECT_EQ(chip.label.toStdString(), GetParam().label);
    EXPECT_EQ(chip.fill, GetParam().fill) << GetParam().status;
}

// Both "-" and "_" part words, and case does not matter: "in-review" gives "In Review". An empty
// status shows the dash, while "_", which has no word in it, is shown as it stands.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateStatusChip,
    ::testing::Values(ChipCase { "ACTIVE", "Active", tokens::kChipGreenFill },
        ChipCase { "INACTIVE", "Inactive", tokens::kEditorToolbarFill },
        ChipCase { "DISABLED", "Disabled", tokens::kChipRedFill },
        ChipCase { "DRAFT", "Draft", tokens::kEditorToolbarFill },
        ChipCase { "in-review", "In Review", tokens::kChipAmberFill },
        ChipCase { "PENDING_APPROVAL", "Pending Approval", tokens::kChipAmberFill },
        ChipCase { "", "—", tokens::kEditorToolbarFill }, ChipCase { "_", "_", tokens::kEditorToolbarFill }));

TEST(TemplateTableModel, contentIsTheSubjectElseTheBody)
{
    Template t;
    EXPECT_EQ(TemplateTableModel::content(t), QString());
    t.templateBody = QStringLiteral("body");
    // A subject that is present but empty counts as none, so the body still shows.
    t.templateSubject = QString();
    EXPECT_EQ(TemplateTableModel::content(t), QStringLiteral("body"));
    // The editor's HTML is shown as its words, on one line.
    t.templateBody = QStringLiteral("Hi {{name}}, your visit on <strong>{{date}}</strong>:<ol><li>Tour</li></ol>");
    EXPECT_EQ(TemplateTableModel::content(t), QStringLiteral("Hi {{name}}, your visit on {{date}}: 1. Tour"));
    t.templateSubject = QStringLiteral("subject");
    EXPECT_EQ(TemplateTableModel::content(t), QStringLiteral("subject"));
    EXPECT_EQ(TemplateTableModel::shownDate(std::nullopt), QStringLiteral("—"));
    // Text that does not parse as a date is shown unchanged instead of being dropped.
    EXPECT_EQ(TemplateTableModel::shownDate(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
    // Ten characters fit a day such as 05/03/2024; the text itself is not compared.
    EXPECT_EQ(TemplateTableModel::shownDate(QStringLiteral("2024-03-05T10:00:00Z")).size(), 10);
}

TEST(TemplateTableModel, sortsByActiveAndByTheStoredCreationText)
{
    const QList<Template> rows { tpl(1, "b", "", true, "2024-11-01T08:00:00Z"), tpl(2, "A", "", false, ""),
        tpl(3, "c", "", true, "2024-03-05T10:00:00Z") };
    auto ids = [](const QList<Template>& l) {
        QList<qint64> out;
        for (const Template& t : l)
            out << t.id;
        return out;
    };
    // Inactive sorts before active. Rows 1 and 3 tie and keep their given order, so the sort has
    // to be stable.
    EXPECT_EQ(ids(TemplateTableModel::sorted(rows, QStringLiteral("active"), true)), (QList<qint64> { 2, 1, 3 }));
    // The undated row comes first, then March before November.
    EXPECT_EQ(ids(TemplateTableModel::sorted(rows, QStringLiteral("created"), true)), (QList<qint64> { 2, 3, 1 }));
    EXPECT_EQ(ids(TemplateTableModel::sorted(rows, QStringLiteral("name"), false)), (QList<qint64> { 3, 1, 2 }));
    // Without a sort key the rows stay in the order given.
    EXPECT_EQ(ids(TemplateTableModel::sorted(rows, QString(), true)), (QList<qint64> { 1, 2, 3 }));
    TemplateTableModel model;
    // The tester is attached before the rows are set so that it also sees the reset; in Fatal mode
    // a broken model rule ends the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(rows, 20);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, TemplateTableModel::Name)).toString(), QStringLiteral("A"));
    EXPECT_EQ(model.data(model.index(1, TemplateTableModel::Active)).toString(), QStringLiteral("Inactive"));
}

TEST(TemplateTableModel, aNameThatLooksLikeMarkupIsAPlainTooltip)
{
    const QString markup = QStringLiteral("<b>x</b><img src=\"file:///etc/hostname\">");
    Template t = tpl(1, "", "", true, "");
    t.templateName = markup;
    TemplateTableModel model;
    model.setRows({ t }, 20);
    const QString tip = model.data(model.index(0, TemplateTableModel::Name), Qt::ToolTipRole).toString();
    // Qt shows a tooltip that looks like markup as rich text: this one shows
    // the name as written and names no picture to load.
    QTextDocument shown;
    // Reading the tip as HTML and taking its plain text must give back the name exactly, which
    // works only if the markup was escaped.
    shown.setHtml(tip);
    EXPECT_EQ(shown.toPlainText(), markup);
    EXPECT_FALSE(tip.contains(QStringLiteral("<img")));
}

// A status and a type of megabytes: the cells hold a line's worth of them,
// made when the rows are set, and the pill keeps its colours.
TEST(TemplateTableModel, aStatusAndATypeOfMegabytesShowALineOfThem)
{
    Template t = tpl(1, "Spring offer", "", true, "");
    // The known word stands first, so label, colour and icon can still be told from the start of
    // the text.
    t.templateStatus = QStringLiteral("approved ") + QString(2 * 1024 * 1024, u'x');
    t.templateType = QStringLiteral("whatsapp ") + QString(2 * 1024 * 1024, u'y');
    TemplateTableModel model;
    model.setRows({ t }, 20);
    const QString status = model.data(model.index(0, TemplateTableModel::Status)).toString();
    // Only 40 characters go into the failure message, to keep a failing run readable.
    EXPECT_TRUE(status.startsWith(QStringLiteral("Approved X"))) << status.left(40).toStdString();
    EXPECT_LE(status.size(), shown_text::budget(1));
    const QString type = model.data(model.index(0, TemplateTableModel::Type)).toString();
    // The type gets a capital only at its start ("Whatsapp y"), whereas the status gets one on
    // each word ("Approved X").
    EXPECT_TRUE(type.startsWith(QStringLiteral("Whatsapp y")));
    EXPECT_LE(type.size(), shown_text::budget(1));
    EXPECT_EQ(model.data(model.index(0, TemplateTableModel::Type), TemplateTableModel::IconRole).toString(),
        QStringLiteral("chat_bubble_outline"));
    // Here the full text is passed in directly, without the model having shortened it first.
    EXPECT_EQ(TemplateTableModel::statusChip(t.templateStatus).fill, tokens::kChipGreenFill);
    EXPECT_LE(capitalisedWords(t.templateStatus).size(), shown_text::budget(1));
}
