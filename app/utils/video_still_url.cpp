/*
 * Joins the configured base address, the percent-encoded id and the still's name, which goes in
 * unencoded, into one address.
 */
#include "utils/video_still_url.h"

#include "utils/env.h"

#include <QUrl>

namespace video_still {

QString url(const QString& videoId, QStringView still)
{
    return env::value(env::kVideoThumbnailBaseUrl) + QStringLiteral("/vi/")
        + QString::fromLatin1(QUrl::toPercentEncoding(videoId)) + u'/' + still + QStringLiteral(".jpg");
}

} // namespace video_still
