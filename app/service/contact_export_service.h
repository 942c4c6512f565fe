#pragma once

// The contact export as the server builds it: an Excel workbook of the
// list's section, search and filters. Only an answer that is a workbook is
// handed back; any other outcome is the text the user is told.

#include "service/service_result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

class ContactExportService {
public:
    // An .xlsx is a zip archive: what a saved answer must look like.
    static bool looksLikeWorkbook(const QByteArray& bytes);

    // `filterQuery` and `searchQuery` are appended unchanged (each empty or
    // starting with "&"); `section` is "all" or "my".
    QCoro::Task<Result<QByteArray>> downloadWorkbook(
        QString filterQuery, bool pageWise, QString searchQuery, QString section, qint64 total) const;
};
