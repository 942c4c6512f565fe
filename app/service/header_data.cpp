/*
 * Builds the header lists for requests with and without the bearer token, anew on each call, from
 * one shared object that keeps no token itself.
 */
#include "service/header_data.h"

#include "utils/shared_pref.h"

namespace {
const QByteArray kAccept = QByteArrayLiteral("application/json, text/plain, */*");
const QByteArray kJson = QByteArrayLiteral("application/json");
} // namespace

HeaderData& HeaderData::instance()
{
    // A function-local static is built on first use, and once even if threads race to it.
    static HeaderData data;
    return data;
}

HeaderList HeaderData::headersFormData() const
{
    return { { QByteArrayLiteral("Content-type"), kJson }, { QByteArrayLiteral("Accept"), kAccept } };
}

HeaderList HeaderData::headerStrapi() const
{
    const QString token = SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey));
    return { { QByteArrayLiteral("Content-Type"), kJson }, { QByteArrayLiteral("Accept"), kAccept },
        { QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8() } };
}
