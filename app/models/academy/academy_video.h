#pragma once

// One training video of the academy, read tolerantly from the list answer of
// /academy_videos/, with the rules that turn what a record or the add form
// holds (an id, a watch, short, embed or shorts link) into the video
// platform's 11-character id.

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct AcademyVideo {
    std::optional<qint64> id;
    QString title = QStringLiteral("Video");
    std::optional<QString> description;
    QString link;
    std::optional<QString> videoId;
    std::optional<QString> thumbnail;
    std::optional<QString> duration;

    static AcademyVideo fromJson(const json::Object& object);

    // The video's id from its video id field, else from its link; empty when
    // neither holds one.
    QString idOrFromUrl() const;
    // The medium still on the thumbnail service (VIDEO_THUMBNAIL_BASE_URL).
    QString thumbUrl() const;

    // The add form's rule: the trimmed text when it is an id, else the id of a
    // short, watch, embed or shorts link, else the first 11 characters of the
    // first run of 11 or more id characters; empty when there is none.
    static QString extractYouTubeId(const QString& text);
    // A record's video id field: trimmed, the whole text when it is an id,
    // else the first run's first 11 characters.
    static QString sanitizeYouTubeId(const QString& text);
    // A record's link, untrimmed: the short, watch and embed links, else its
    // last 11 characters when they are all id characters.
    static QString idFromLink(const QString& link);
    // "H:MM:SS" or "HH:MM:SS" (the numbers are not range-checked); an empty
    // duration is the caller's to accept.
    static bool isDuration(const QString& text);

    bool operator==(const AcademyVideo&) const = default;
};

// The videos of an answer, and how many of its elements could not be read
// (no object, no title): those are left out.
struct AcademyVideoList {
    QList<AcademyVideo> videos;
    qint64 unreadable = 0;
};

namespace AcademyVideosResponse {
// The videos of a list answer: a bare array, or the array under "results",
// "data" or "items" (the first that is an array), else the first array
// member of the object. Nullopt (and `error` set) when the body is not JSON
// or holds no list of videos (an object without one, a text, a number): an
// answer of another shape is no empty list.
std::optional<AcademyVideoList> parse(QByteArrayView body, QString* error = nullptr);
std::optional<AcademyVideoList> parse(const json::Value& value, QString* error = nullptr);
} // namespace AcademyVideosResponse
