#pragma once

// The address of a still of a video on the video platform's thumbnail
// service (VIDEO_THUMBNAIL_BASE_URL + "/vi/" + id + "/" + still + ".jpg"):
// "mqdefault" is the medium one (320 x 180), "hqdefault" the high-quality
// one (480 x 360). The id is one path segment, whatever it holds.

#include <QString>
#include <QStringView>

namespace video_still {

QString url(const QString& videoId, QStringView still);

} // namespace video_still
