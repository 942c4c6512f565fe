#pragma once

// The academy's one controller, shared by the desktop page and the compact
// route (each registers it lazily when none is): the video list as last
// loaded, the selected video, the add, and the controller's own player,
// bound to the selection, that only the compact page shows. The list loads
// once when the controller starts and again after each successful add; its
// failures leave their text in `error` and show no toast.

#include "core/controller.h"
#include "core/observable.h"
#include "core/video_player_controller.h"
#include "models/academy/academy_video.h"
#include "service/academy_service.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class AcademyController : public core::Controller {
    Q_OBJECT
public:
    AcademyController();
    ~AcademyController() override;

    core::RxList<AcademyVideo> videos;
    core::Rx<std::optional<AcademyVideo>> selected;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isCreating { false };
    core::Rx<QString> error;
    // The videos of the last answer that could not be read (left out).
    core::Rx<qint64> unreadable { 0 };

    // The controller's own player (captions on), once a fetch or a selection
    // gave an id; nullptr before.
    VideoPlayerController* ytController() const { return m_player; }
    // Told when the controller's player is created.
    core::Rx<bool> hasPlayer { false };

    // Reloads the list; the first video of a non-empty list becomes the
    // selected one. Never fails: a failure is `error`.
    QCoro::Task<> fetchVideos();
    // Selects the video and loads it into the controller's player.
    void select(const AcademyVideo& video);
    // Adds a video, then reloads the list; true on 200 or 201. False at once
    // while another add runs.
    QCoro::Task<bool> createVideo(QString title, QString description, QString duration, bool featured, QString videoId);

    static QString extractYouTubeId(const QString& text) { return AcademyVideo::extractYouTubeId(text); }

    static VideoPlayerController::Settings playerSettings() { return { true, true, true }; }

protected:
    void onInit() override;
    void onClose() override;

private:
    void initYtController(const QString& id);

    AcademyService m_service;
    QPointer<VideoPlayerController> m_player;
};
