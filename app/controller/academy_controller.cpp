/*
 * Loads the academy's video list, keeps a selected video and drives one embedded player, which is
 * created when a fetch or a selection first yields a usable id. A successful add awaits the same
 * load that runs at start, so the list and selection come from the server's answer. The coroutines
 * take a lifetime guard before suspending and test it after each await, because the controller may
 * be destroyed while a request runs.
 */
#include "controller/academy_controller.h"

#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/log.h"

AcademyController::AcademyController() = default;

AcademyController::~AcademyController() = default;

void AcademyController::onInit()
{
    lifetime().start(fetchVideos());
}

void AcademyController::onClose()
{
    if (m_player)
        m_player->close();
}

QCoro::Task<> AcademyController::fetchVideos()
{
    auto alive = lifetime().guard();
    isLoading = true;
    error = QString();
    const Result<AcademyVideoList> answer = co_await m_service.fetchVideos();
    if (!alive)
        co_return;
    if (!answer.ok()) {
        qCDebug(lcApp).noquote() << "Academy videos: load failed:" << answer.error;
        error = answer.error;
    } else {
        unreadable = answer.value->unreadable;
        const QList<AcademyVideo>& read = answer.value->videos;
        videos.assign(read);
        if (!read.isEmpty()) {
            selected = read.first();
            initYtController(read.first().idOrFromUrl());
        }
    }
    isLoading = false;
}

void AcademyController::select(const AcademyVideo& video)
{
    selected = video;
    const QString id = video.idOrFromUrl();
    if (id.isEmpty())
        return;
    if (!m_player)
        initYtController(id);
    else
        m_player->load(id);
}

void AcademyController::initYtController(const QString& id)
{
    // An existing player is kept, so at most one is made here; hasPlayer turns true last, when
    // ytController() already returns it.
    if (m_player || id.isEmpty())
        return;
    m_player = new VideoPlayerController(playerSettings(), this);
    m_player->load(id);
    hasPlayer = true;
}

QCoro::Task<bool> AcademyController::createVideo(
    QString title, QString description, QString duration, bool featured, QString videoId)
{
    if (isCreating.peek())
        co_return false;
    auto alive = lifetime().guard();
    isCreating = true;
    error = QString();
    const EndpointReply reply = co_await m_service.createVideo(title, description, duration, featured, videoId);
    if (!alive)
        co_return false;
    bool added = false;
    if (reply.ok()) {
        // The reload is awaited while isCreating is still true, which holds off a second add. If
        // it fails, the add still counts as done and the failure is left in error.
        co_await fetchVideos();
        if (!alive)
            co_return false;
        added = true;
    } else {
        error = failure_text::orRefusal(reply, QStringLiteral("Failed to add video (%1)").arg(reply.status));
    }
    isCreating = false;
    co_return added;
}
