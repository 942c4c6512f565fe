#pragma once

// The LinkedIn leads CSV file, built on the client from the leads loaded:
// UTF-8 without a byte-order mark, CR LF between records and none after
// the last, the 13 columns below, a field quoted only when it holds a
// comma, CR, LF or double quote or starts or ends with a blank (quotes
// doubled inside). A field that starts with "=", "+", "-" or "@" gets a
// leading "'" so a spreadsheet never runs it as a formula.
//
// The file goes to $HOME/Downloads as linkedin_leads_yyyyMMdd_HHmmss.csv,
// written whole (QSaveFile), the folder made when missing.

#include "models/linkedin/linkedin_leads_model.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace linkedin_leads_export {

// "Name", "Title", ... "Added On".
const QStringList& headers();
// A time as its local calendar date, "dd/MM/yyyy"; a text without a zone
// counts as local time; "" for none; an unparsable text unchanged.
QString formatDate(const std::optional<QString>& iso);
QStringList row(const LinkedinLeadModel& lead);
QString csvField(const QString& value);
QByteArray buildCsv(const QList<LinkedinLeadModel>& leads);
QString fileName(const QDateTime& local = QDateTime::currentDateTime());
// $HOME + "/Downloads"; none when HOME is unset or empty.
std::optional<QString> downloadsDirectory();
QString joinPath(const QString& folder, const QString& name);
// Writes `bytes` to `path` whole, replacing a file there, making missing
// folders; false with `error` when the file system refuses.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// "lead" or "leads".
QString leadsWord(int count);

// The platform's save dialog (tests put their own answer here).
using SaveDialog = std::function<QString(const QString& title, const QString& suggestedName, const QString& filter)>;
SaveDialog& saveDialog();

} // namespace linkedin_leads_export
