#pragma once

// The contact export as the server builds it: an Excel workbook of the
// list's section, search and filters. Only an answer that is a workbook is
// handed back; any other outcome is the text the user is told. The other
// exports the server builds as workbooks (the invites, the leads) are
// fetched the same way, through `fetchWorkbook`.

#include "service/service_result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

class ContactExportService {
public:
    // An .xlsx is a zip archive: what a saved answer must look like.
    static bool looksLikeWorkbook(const QByteArray& bytes);

    // What a refusal of an export tells: "Export failed (N).", or for a 400
    // that names its `error`, that reason.
    enum class Refusal { Status, ServerReason };
    // The workbook the server builds at `url`: the bytes of a 200 that are a
    // workbook; else "Could not download the <what> export.", the refusal's
    // text, "Server returned an empty file." or "Server returned an invalid
    // file.". `what` names the export ("contact", "invite").
    static QCoro::Task<Result<QByteArray>> fetchWorkbook(QString url, QString what, Refusal refusal);

    // `filterQuery` and `searchQuery` are appended unchanged (each empty or
    // starting with "&"); `section` is "all" or "my".
    // `page` and `pageSize` name the page of a page-wise export (0: none).
    QCoro::Task<Result<QByteArray>> downloadWorkbook(QString filterQuery, bool pageWise, QString searchQuery,
        QString section, qint64 total, int page = 0, int pageSize = 0) const;
};
