#pragma once

// The answer of one request, as the server sent it. A transport failure (no
// connection, a refused or reset connection, an unusable URL) is carried as a
// value: status 0 and `transportError` set; nothing is thrown.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct ApiResponse {
    int statusCode = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString transportError;

    bool hasTransportError() const { return !transportError.isEmpty(); }
    // 200 or 201.
    bool isOk() const { return statusCode == 200 || statusCode == 201; }
    QString text() const { return QString::fromUtf8(body); }
    QByteArray header(QByteArrayView name) const;
};
