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
    // The list: a refusal, a body that is not JSON or one that holds no list
    // of videos is the failure (its reason in `error`).
    QCoro::Task<Result<AcademyVideoList>> fetchVideos() const;
    // The six keys in this order: video_id, videoId, title, description,
    // duration (empty when none), is_featured. The raw answer.
    QCoro::Task<EndpointReply> createVideo(
        QString title, QString description, QString duration, bool featured, QString videoId) const;
    static json::Object createBody(const QString& title, const QString& description, const QString& duration,
        bool featured, const QString& videoId);

private:
    ApiService m_api;
};
