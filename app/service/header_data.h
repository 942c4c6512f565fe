#pragma once

// The request header sets. The bearer set reads the access token at the
// moment it is built, so a token saved by a refresh is used by the very next
// request; with no token the value is "Bearer " alone.

#include <QByteArray>
#include <QList>
#include <QPair>

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

class HeaderData {
public:
    static HeaderData& instance();

    // "Content-type: application/json", "Accept: application/json, text/plain, */*"
    HeaderList headersFormData() const;
    // "Content-Type: application/json", "Accept: ...", "Authorization: Bearer <token>"
    HeaderList headerStrapi() const;
};
