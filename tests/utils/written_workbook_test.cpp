// A workbook as a spreadsheet program writes it (libxlsxwriter, in a
// program of its own: support/written_workbook_fixture.cpp), read back:
// formatting a whole column leaves a styled empty cell on the format's last
// row, and numbers are written with 16 significant digits.

#include "utils/spreadsheet_rows.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WrittenWorkbook, ReadsToTheLastRowWithAValueAndWritesNumbersShortest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("accounts.xlsx"));
    QProcess writer;
    writer.start(QStringLiteral(KESTRUM_WORKBOOK_WRITER), { path });
    ASSERT_TRUE(writer.waitForFinished(120000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const spreadsheet::ReadResult r = spreadsheet::read(QStringLiteral("accounts.xlsx"), file.readAll());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // The file holds 1.234567890123457E+19; the text reads back as that number.
    const spreadsheet::Rows expected { { QStringLiteral("Name"), QStringLiteral("Account") },
        { QStringLiteral("Ada Lovelace"), QStringLiteral("12345678901234570000.0") } };
    EXPECT_EQ(r.rows, expected);
}

} // namespace
