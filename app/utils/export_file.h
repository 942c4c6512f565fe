#pragma once

// What every file the client writes for the user shares: the CSV field and
// record form (UTF-8 without a byte-order mark, CR LF between records and
// none after the last, a field quoted only when it holds a comma, CR, LF or
// double quote or starts or ends with a blank, quotes doubled inside; a
// field that starts with "=", "+", "-", "@", a tab or a carriage return
// gets a leading "'" so a spreadsheet never runs it as a formula), the
// Downloads folder ($HOME/Downloads; none when HOME is unset or empty), a
// time-stamped file name, the whole-file write (QSaveFile, missing folders
// made) and the platform's save dialog that tests replace.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace export_file {

QString csvField(const QString& value);
// The header and the rows as one CSV text's bytes.
QByteArray buildCsv(const QStringList& header, const QList<QStringList>& rows);

// A time as its local calendar date in `pattern`; a text without a zone
// counts as local time; "" for none or empty; an unparsable text unchanged.
QString localDate(const std::optional<QString>& iso, const QString& pattern = QStringLiteral("dd/MM/yyyy"));

// prefix + local time as yyyyMMdd_HHmmss + extension (".csv").
QString stampedName(const QString& prefix, const QString& extension, const QDateTime& local);

std::optional<QString> downloadsDirectory();
QString joinPath(const QString& folder, const QString& name);
// Writes `bytes` to `path` whole, replacing a file there, making missing
// folders; false with `error` when the file system refuses.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// "entry"/"entries", "invite"/"invites": `one` for a count of 1, else `many`.
inline QString countWord(int count, const QString& one, const QString& many)
{
    return count == 1 ? one : many;
}

// The save dialog of every export (the platform's, utils/file_dialog.h;
// tests put their own answer here): the chosen path, empty when cancelled.
using SaveDialog = std::function<QCoro::Task<QString>(QString title, QString suggestedName, QString filter)>;
SaveDialog& saveDialog();

// Offers to keep a copy of the local file `path` where the user chooses
// (the save dialog, suggesting its name), as when the desktop could not
// open it; the toast tells the outcome. False when cancelled or not saved.
QCoro::Task<bool> saveCopyAs(QString path, QString title, QString filter);

} // namespace export_file
