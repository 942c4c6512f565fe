/*
 * Sends a file's bytes to the CSV or the XLSX reader by its name alone; the contents are not
 * looked at here. A refused file comes back with an error and no rows.
 */
#include "utils/spreadsheet_rows.h"

#include "utils/spreadsheet_rows_private.h"

#include <QByteArray>

namespace spreadsheet {

QString sheetRowsTooMany()
{
    return QStringLiteral("it has more than %1 rows").arg(kMaxRows);
}

QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // "list.old.CSV" gives "csv". Without a dot the whole name is taken, so a file named just
    // "csv" goes to the CSV reader.
    return (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
}

ReadResult read(const QString& fileName, const QByteArray& bytes, Broken broken)
{
    if (bytes.size() > kMaxFileBytes) {
        ReadResult out;
        out.error = QStringLiteral("it is larger than %1 MB").arg(kMaxFileBytes / (1024 * 1024));
        return out;
    }
    const QString extension = extensionOf(fileName);
    if (extension == u"csv")
        return readCsv(bytes, broken);
    if (extension == u"xlsx")
        return readXlsx(bytes);
    ReadResult out;
    // The older binary workbook is a format of its own, which this reader does not take.
    out.error = extension == u"xls"
        ? QStringLiteral("an .xls workbook (Excel 97-2003) cannot be read; save it as .xlsx or .csv and pick that file")
        : QStringLiteral("only CSV and XLSX files can be read");
    return out;
}

} // namespace spreadsheet
