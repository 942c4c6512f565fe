#include "utils/csv_file_mixin.h"

#include "utils/log.h"
#include "utils/file_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

QCoro::Task<std::optional<CsvFileMixin::PickedFile>> platformSheetPicker(QString filter)
{
    const QString chosen = co_await askOpenPath(
        QStringLiteral("Choose a file"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
    if (chosen.isEmpty())
        co_return std::nullopt;
    QFile file(chosen);
    CsvFileMixin::PickedFile picked { QFileInfo(chosen).fileName(), {} };
    if (file.open(QIODevice::ReadOnly))
        picked.bytes = file.read(spreadsheet::kMaxFileBytes + 1);
    co_return picked;
}

// A test's picker in place of the platform's dialog, when one is set.
CsvFileMixin::FilePicker& sheetPicker()
{
    static CsvFileMixin::FilePicker picker;
    return picker;
}

} // namespace

QString SheetPick::message() const
{
    if (error.isEmpty())
        return {};
    return u'"' + fileName + QStringLiteral("\" was not loaded: ") + error;
}

CsvFileMixin::FilePicker CsvFileMixin::setFilePicker(FilePicker picker)
{
    return std::exchange(sheetPicker(), std::move(picker));
}

QString CsvFileMixin::dialogFilter(Kinds kinds)
{
    return kinds == Kinds::SheetsAndText
        ? QStringLiteral("Spreadsheets and text (*.csv *.txt *.xlsx *.CSV *.TXT *.XLSX)")
        : QStringLiteral("Spreadsheets (*.csv *.xlsx *.CSV *.XLSX)");
}

SheetPick CsvFileMixin::parse(const QString& fileName, const QByteArray& bytes, spreadsheet::Broken broken, Kinds kinds)
{
    SheetPick out;
    out.fileName = fileName;
    if (bytes.isEmpty()) {
        out.error = QStringLiteral("the file is empty");
        return out;
    }
    // A text file is read as the CSV file it holds.
    const bool text = kinds == Kinds::SheetsAndText && spreadsheet::extensionOf(fileName) == u"txt";
    spreadsheet::ReadResult read
        = spreadsheet::read(text ? fileName + QStringLiteral(".csv") : fileName, bytes, broken);
    if (!read.ok()) {
        qCWarning(lcApp).noquote() << "CsvFileMixin.pickAndParseRows error:" << read.error;
        out.error = read.error;
        return out;
    }
    if (read.rows.isEmpty()) {
        // A file of blank lines holds no rows; one whose rows are all broken
        // says why the first one was.
        const bool onlyBlank = std::all_of(
            read.problems.begin(), read.problems.end(), [](const spreadsheet::RowProblem& p) { return p.emptyRow; });
        out.error = onlyBlank ? QStringLiteral("it holds no rows") : read.problems.first().reason;
        return out;
    }
    out.sheet = ParsedSheet { fileName, bytes, std::move(read.rows), std::move(read.lines), std::move(read.problems),
        read.windows1252, std::move(read.replacedLines) };
    return out;
}

QCoro::Task<SheetPick> CsvFileMixin::pickAndParseRows(spreadsheet::Broken broken, Kinds kinds)
{
    const FilePicker picker = sheetPicker();
    const std::optional<PickedFile> picked = co_await (picker ? picker() : platformSheetPicker(dialogFilter(kinds)));
    if (!picked)
        co_return SheetPick {};
    co_return parse(picked->name, picked->bytes, broken, kinds);
}
