#include "utils/csv_file_mixin.h"

#include "utils/log.h"
#include "utils/file_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

QCoro::Task<std::optional<CsvFileMixin::PickedFile>> platformSheetPicker()
{
    const QString chosen = co_await askOpenPath(QStringLiteral("Choose a file"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("Spreadsheets (*.csv *.xlsx *.CSV *.XLSX)"));
    if (chosen.isEmpty())
        co_return std::nullopt;
    QFile file(chosen);
    CsvFileMixin::PickedFile picked { QFileInfo(chosen).fileName(), {} };
    if (file.open(QIODevice::ReadOnly))
        picked.bytes = file.read(spreadsheet::kMaxFileBytes + 1);
    co_return picked;
}

CsvFileMixin::FilePicker& sheetPicker()
{
    static CsvFileMixin::FilePicker picker = platformSheetPicker;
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
    return std::exchange(sheetPicker(), picker ? std::move(picker) : FilePicker(platformSheetPicker));
}

SheetPick CsvFileMixin::parse(const QString& fileName, const QByteArray& bytes, spreadsheet::Broken broken)
{
    SheetPick out;
    out.fileName = fileName;
    if (bytes.isEmpty()) {
        out.error = QStringLiteral("the file is empty");
        return out;
    }
    spreadsheet::ReadResult read = spreadsheet::read(fileName, bytes, broken);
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

QCoro::Task<SheetPick> CsvFileMixin::pickAndParseRows(spreadsheet::Broken broken)
{
    const FilePicker picker = sheetPicker();
    const std::optional<PickedFile> picked = co_await picker();
    if (!picked)
        co_return SheetPick {};
    co_return parse(picked->name, picked->bytes, broken);
}
