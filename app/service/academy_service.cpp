/*
 * Loads the academy's videos and adds new ones, both through one address. A load passes the status
 * check first and the reading of the body second, and the first failure ends it with a text. An
 * add builds its body and hands back the reply of the create call.
 */
#include "service/academy_service.h"

#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/failure_text.h"

QCoro::Task<Result<AcademyVideoList>> AcademyService::fetchVideos() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getAcademyVideos(), true);
    if (const EndpointReply reply = endpoint::judgeAny2xx(r, QStringLiteral("The videos could not be loaded."));
        !reply.ok())
        co_return Result<AcademyVideoList>::failure(reply.error);
    // A library of many thousands is read off the window's thread.
    const auto readVideos
        = [](const QByteArray& body, QString* why) { return AcademyVideosResponse::parse(body, why); };
    // r stays in the coroutine while this waits, so the body it holds outlives the reading on the
    // other thread.
    paged::BodyRead<AcademyVideoList> read = co_await paged::readBody<AcademyVideoList>(r.body, readVideos);
    if (!read.page)
        co_return Result<AcademyVideoList>::failure(
            failure_text::unreadable(read.error, u"academy videos unreadable:"));
    co_return Result<AcademyVideoList> { std::move(read.page), {} };
}

json::Object AcademyService::createBody(
    const QString& title, const QString& description, const QString& duration, bool featured, const QString& videoId)
{
    // The one id goes out under both spellings of its key.
    json::Object body { { "video_id", json::toJsonString(videoId) }, { "videoId", json::toJsonString(videoId) },
        { "title", json::toJsonString(title) }, { "description", json::toJsonString(description) },
        { "duration", json::toJsonString(duration) }, { "is_featured", featured } };
    return body;
}

// The texts are taken by value because the coroutine can outlive the caller's strings.
QCoro::Task<EndpointReply> AcademyService::createVideo(
    QString title, QString description, QString duration, bool featured, QString videoId) const
{
    co_return co_await endpoint::create(
        ApiPath::getAcademyVideos(), createBody(title, description, duration, featured, videoId), {});
}
