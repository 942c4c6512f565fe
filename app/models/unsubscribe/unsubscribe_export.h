#pragma once

// The unsubscribe page as a CSV file: the eight columns below, one record
// per entry in the order given, in the one CSV form of utils/export_file.h
// (formula guard included, since names and reasons come from outsiders).

#include "models/unsubscribe/unsubscribe_data.h"
#include "utils/app_clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace unsubscribe_export {

// "Name", "Email", "Unsubscribe Date", "Reason", "Country", "Source",
// "Contact Type", "Suggestions".
const QStringList& headers();
QStringList row(const UnsubscribeData& entry);
QByteArray buildCsv(const QList<UnsubscribeData>& rows);
// "unsubscribe_page_yyyyMMdd_HHmmss.csv".
QString fileName(const QDateTime& local = app_clock::now());

} // namespace unsubscribe_export
