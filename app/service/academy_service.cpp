#include "service/academy_service.h"

#include "models/paged_read.h"
#include "service/api_path.h"

QCoro::Task<Result<AcademyVideoList>> AcademyService::fetchVideos() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getAcademyVideos(), true);
    if (r.hasTransportError())
        co_return Result<AcademyVideoList> { std::nullopt, r.transportError };
    if (r.statusCode < 200 || r.statusCode > 299)
        co_return Result<AcademyVideoList> { std::nullopt,
            r.toastText(QStringLiteral("The videos could not be loaded (%1)").arg(r.statusCode)) };
    // A library of many thousands is read off the window's thread.
    paged::BodyRead<AcademyVideoList> read = co_await paged::readBody<AcademyVideoList>(
        r.body, [](const QByteArray& body, QString* why) { return AcademyVideosResponse::parse(body, why); });
    if (!read.page)
        co_return Result<AcademyVideoList> { std::nullopt,
            read.error.isEmpty() ? QStringLiteral("The academy list is not JSON") : read.error };
    co_return Result<AcademyVideoList> { std::move(read.page), {} };
}

json::Object AcademyService::createBody(
    const QString& title, const QString& description, const QString& duration, bool featured, const QString& videoId)
{
    json::Object body { { "video_id", json::toJsonString(videoId) }, { "videoId", json::toJsonString(videoId) },
        { "title", json::toJsonString(title) }, { "description", json::toJsonString(description) },
        { "duration", json::toJsonString(duration) }, { "is_featured", featured } };
    return body;
}

QCoro::Task<EndpointReply> AcademyService::createVideo(
    QString title, QString description, QString duration, bool featured, QString videoId) const
{
    co_return co_await endpoint::create(
        ApiPath::getAcademyVideos(), createBody(title, description, duration, featured, videoId), {});
}
