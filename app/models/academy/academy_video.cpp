#include "models/academy/academy_video.h"

#include "utils/env.h"
#include "utils/video_still_url.h"

#include <QRegularExpression>

namespace {

// `\w` of the rules is ASCII only: letters, digits and "_", with "-".
const QRegularExpression& wholeId()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{11}\\z"));
    return re;
}

const QRegularExpression& firstRun()
{
    static const QRegularExpression re(QStringLiteral("([A-Za-z0-9_-]{11})"));
    return re;
}

QString firstCapture(const QRegularExpression& re, const QString& text)
{
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The link patterns, in the order they are tried.
const QList<QRegularExpression>& linkPatterns(bool withShorts)
{
    static const QList<QRegularExpression> links {
        QRegularExpression(QStringLiteral("youtu\\.be/([A-Za-z0-9_-]{11})")),
        QRegularExpression(QStringLiteral("v=([A-Za-z0-9_-]{11})")),
        QRegularExpression(QStringLiteral("/embed/([A-Za-z0-9_-]{11})")),
    };
    static const QList<QRegularExpression> withShortsLinks = [] {
        QList<QRegularExpression> all = links;
        all << QRegularExpression(QStringLiteral("/shorts/([A-Za-z0-9_-]{11})"));
        return all;
    }();
    return withShorts ? withShortsLinks : links;
}

QString fromPatterns(const QString& text, bool withShorts)
{
    for (const QRegularExpression& re : linkPatterns(withShorts)) {
        const QString id = firstCapture(re, text);
        if (!id.isEmpty())
            return id;
    }
    return {};
}

// A key as text (numbers and booleans as their text); null and missing are none.
std::optional<QString> keyText(const json::Reader& r, std::string_view key)
{
    return r.looseText(key);
}

std::optional<QString> nonEmpty(const json::Reader& r, std::string_view key)
{
    std::optional<QString> t = keyText(r, key);
    if (t && t->isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QString> firstNonEmpty(const json::Reader& r, std::string_view a, std::string_view b)
{
    if (auto t = nonEmpty(r, a))
        return t;
    return nonEmpty(r, b);
}

std::optional<qint64> readId(const json::Reader& r)
{
    const json::Value* v = r.get("id");
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_double())
        return std::nullopt; // a fraction's text does not parse as an integer
    bool ok = false;
    const qint64 id = json::displayText(*v).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

AcademyVideo AcademyVideo::fromJson(const json::Object& object)
{
    const json::Reader r(object);
    AcademyVideo v;
    v.id = readId(r);
    v.title = firstNonEmpty(r, "title", "name").value_or(QStringLiteral("Video"));
    v.description = keyText(r, "description");
    v.link = firstNonEmpty(r, "youtube_url", "url").value_or(QString());
    v.videoId = firstNonEmpty(r, "video_id", "videoId");
    v.thumbnail = r.has("thumbnail") ? keyText(r, "thumbnail") : keyText(r, "thumbnail_url");
    v.duration = firstNonEmpty(r, "duration", "videoDuration");
    return v;
}

QString AcademyVideo::idOrFromUrl() const
{
    const QString fromField = sanitizeYouTubeId(videoId.value_or(QString()).trimmed());
    if (!fromField.isEmpty())
        return fromField;
    return idFromLink(link);
}

QString AcademyVideo::thumbUrl() const
{
    return video_still::url(idOrFromUrl(), u"mqdefault");
}

QString AcademyVideo::sanitizeYouTubeId(const QString& text)
{
    const QString t = text.trimmed();
    if (wholeId().match(t).hasMatch())
        return t;
    return firstCapture(firstRun(), t);
}

QString AcademyVideo::idFromLink(const QString& link)
{
    const QString id = fromPatterns(link, false);
    if (!id.isEmpty())
        return id;
    if (link.size() < 11)
        return {};
    const QString last = link.right(11);
    return wholeId().match(last).hasMatch() ? last : QString();
}

QString AcademyVideo::extractYouTubeId(const QString& input)
{
    const QString t = input.trimmed();
    if (t.isEmpty())
        return {};
    if (wholeId().match(t).hasMatch())
        return t;
    const QString id = fromPatterns(t, true);
    if (!id.isEmpty())
        return id;
    return firstCapture(firstRun(), t);
}

bool AcademyVideo::isDuration(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2}\\z"));
    return re.match(text).hasMatch();
}

namespace AcademyVideosResponse {

std::optional<AcademyVideoList> parse(const json::Value& value, QString* error)
{
    const json::Array* rows = nullptr;
    if (value.is_array()) {
        rows = &value.get_array();
    } else if (value.is_object()) {
        const json::Object& object = value.get_object();
        const json::Value* found = nullptr;
        for (const char* key : { "results", "data", "items" }) {
            const auto it = object.find(key);
            if (it != object.end() && !it->value().is_null()) {
                found = &it->value();
                break;
            }
        }
        if (found && found->is_array()) {
            rows = &found->get_array();
        } else {
            for (const auto& member : object)
                if (member.value().is_array()) {
                    rows = &member.value().get_array();
                    break;
                }
        }
    }
    if (!rows) {
        if (error)
            *error = QStringLiteral("The academy answer holds no list of videos");
        return std::nullopt;
    }
    AcademyVideoList out;
    out.videos.reserve(qsizetype(rows->size()));
    for (const json::Value& row : *rows) {
        if (!row.is_object()) {
            ++out.unreadable;
            continue;
        }
        // A video is listed by its title: one without it cannot be read
        // (never an untitled "Video" row).
        const json::Reader r(row.get_object());
        const auto textOf = [&r](std::string_view key) { return r.optString(key).value_or(QString()).trimmed(); };
        const bool titled = !textOf("title").isEmpty() || !textOf("name").isEmpty();
        AcademyVideo video = AcademyVideo::fromJson(row.get_object());
        if (!titled) {
            ++out.unreadable;
            continue;
        }
        out.videos << std::move(video);
    }
    return out;
}

std::optional<AcademyVideoList> parse(QByteArrayView body, QString* error)
{
    const std::optional<json::Value> value = json::parse(body, error);
    if (!value)
        return std::nullopt;
    return parse(*value, error);
}

} // namespace AcademyVideosResponse
