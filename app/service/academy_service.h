#pragma once

// The academy's one endpoint, /academy_videos/: the list (GET) and the add
// (POST), both with the bearer token.

#include "models/academy/academy_video.h"
#include "service/endpoint.h"
#include "service/api_service.h"
#include "service/service_result.h"

#include <QCoroTask>

class AcademyService {
public:
    // The list, read whatever the status: a body that is not JSON is the
    // failure (its text in `error`), a JSON error object an empty list.
    QCoro::Task<Result<QList<AcademyVideo>>> fetchVideos() const;
    // The six keys in this order: video_id, videoId, title, description,
    // duration (empty when none), is_featured. The raw answer.
    QCoro::Task<EndpointReply> createVideo(
        QString title, QString description, QString duration, bool featured, QString videoId) const;
    static json::Object createBody(const QString& title, const QString& description, const QString& duration,
        bool featured, const QString& videoId);

private:
    ApiService m_api;
};
