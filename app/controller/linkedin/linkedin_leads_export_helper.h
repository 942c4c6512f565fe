#pragma once

// The LinkedIn leads CSV file, built on the client from the leads loaded:
// UTF-8 without a byte-order mark, CR LF between records and none after
// the last, the 13 columns below, a field quoted only when it holds a
// comma, CR, LF or double quote or starts or ends with a blank (quotes
// doubled inside). A field that starts with "=", "+", "-", "@", a tab or a
// carriage return gets a leading "'" so a spreadsheet never runs it as a
// formula (utils/export_file.h).
//
// The file goes to $HOME/Downloads as linkedin_leads_yyyyMMdd_HHmmss.csv,
// written whole (QSaveFile), the folder made when missing.

#include "models/linkedin/linkedin_leads_model.h"
#include "utils/app_clock.h"
#include "utils/export_file.h"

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
using export_file::csvField;
QByteArray buildCsv(const QList<LinkedinLeadModel>& leads);
QString fileName(const QDateTime& local = app_clock::now());
// The Downloads folder, the path and the whole-file write of every export.
using export_file::downloadsDirectory;
using export_file::joinPath;
using export_file::writeFile;

// "lead" or "leads".
QString leadsWord(int count);

// The platform's save dialog (tests put their own answer here).
using export_file::SaveDialog;
using export_file::saveDialog;

} // namespace linkedin_leads_export
