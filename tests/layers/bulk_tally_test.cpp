// A bulk action's tally ("2 deleted, 1 failed") is written in one place,
// the bulk routine (controller/list/bulk_action.*). A screen or controller that
// builds the words itself drifts from the one rule of when to report and
// how; this test reads every string literal of app/ and refuses a tally
// built anywhere else.

#include "app_source_lines.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

namespace {

// The string literals of one line of code, comments left out.
QStringList literalsOf(const QString& line)
{
    static const QRegularExpression kLiteral(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QString code = line;
    // A // outside a literal starts a comment.
    bool inLiteral = false;
    for (qsizetype i = 0; i + 1 < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'\\' && inLiteral) {
            ++i;
            continue;
        }
        if (c == u'"')
            inLiteral = !inLiteral;
        if (!inLiteral && c == u'/' && code.at(i + 1) == u'/') {
            code.truncate(i);
            break;
        }
    }
    QStringList out;
    auto it = kLiteral.globalMatch(code);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// True for a literal that writes a tally of done and failed records.
bool writesTally(const QString& literal)
{
    static const QRegularExpression kTally(
        QStringLiteral(
            R"re((%\d+\s+deleted\b)|(^\s*deleted\s*,)|(,\s*%\d+\s+failed\b)|(\d+\s+deleted,\s*\d+\s+failed))re"),
        QRegularExpression::CaseInsensitiveOption);
    return kTally.match(literal).hasMatch();
}

} // namespace

TEST(BulkTally, tallyLiteralsAreToldApartFromOtherTexts)
{
    const struct {
        const char* line;
        bool tally;
    } cases[] = {
        { R"x(QStringLiteral("%1 deleted, %2 failed").arg(a).arg(b))x", true },
        { R"x(QString::number(n) + QStringLiteral(" deleted, ") + QString::number(m))x", true },
        { R"x(text + QStringLiteral(", %1 failed").arg(m))x", true },
        { R"x(QStringLiteral("Company deleted successfully"))x", false },
        { R"x(QStringLiteral("It may have been deleted, or it could not be loaded"))x", false },
        { R"x(toast(QStringLiteral("3 deleted, 1 failed")))x", true },
        { R"x(// the tally ("2 deleted, 1 failed") is the routine's)x", false },
        { R"x(QStringLiteral("Failed to delete tasks"))x", false },
        { R"x(QStringLiteral(" deleted (sample data)"))x", false },
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const QString& literal : literalsOf(QString::fromUtf8(c.line)))
            found = found || writesTally(literal);
        EXPECT_EQ(found, c.tally) << c.line;
    }
}

TEST(BulkTally, noTallyIsWrittenOutsideTheBulkRoutine)
{
    QStringList wrong;
    const int files = app_source_lines::forEach(
        [](const QString& rel) { return rel.startsWith(QLatin1String("controller/list/bulk_action.")); },
        [&wrong](const QString& rel, int n, const QString& line) {
            for (const QString& literal : literalsOf(line))
                if (writesTally(literal))
                    wrong << QStringLiteral("app/%1:%2: %3").arg(rel).arg(n).arg(line.trimmed());
        });
    ASSERT_GT(files, 100) << "app/ was not found at " << app_source_lines::root().path().toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " tallies written outside controller/list/bulk_action (use bulk::outcomeText):\n"
                                 << wrong.join(u'\n').toStdString();
}
