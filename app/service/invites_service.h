#pragma once

// The invitation endpoints: one page of a list (newest first, pages of 20,
// the search and the status only when given, the status as the caller names
// it), the send in its three bodies (e-mail addresses, a WhatsApp number, a
// saved list), the bulk delete (one id too), the resend (no refresh-and-
// retry) and the server's workbook of every invitation.

#include "service/endpoint.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

class InvitesService {
public:
    static QString listUrl(int page, const QString& search, const QString& status);

    // Success on 200 or 201.
    static QCoro::Task<EndpointReply> send(json::Object body);
    // Success on 200 or 204.
    static QCoro::Task<EndpointReply> bulkDelete(QList<qint64> ids);
    // Success on 200 or 201.
    static QCoro::Task<EndpointReply> resend(qint64 id);
    // The workbook's bytes, or the toast text: "Could not download the
    // invite export.", "Export failed (<status>).", "Server returned an
    // empty file." or, for an answer that is no workbook, "Server returned
    // an invalid file.".
    static QCoro::Task<Result<QByteArray>> downloadExport();

    // The ids an accepted bulk delete reports it kept ("failed").
    static QList<qint64> keptIds(const EndpointReply& reply);
};
