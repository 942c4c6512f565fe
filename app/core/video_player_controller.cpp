#include "core/video_player_controller.h"

VideoPlayerController::VideoPlayerController(Settings settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
}

VideoPlayerController::~VideoPlayerController() = default;

void VideoPlayerController::load(const QString& videoId, int startSeconds)
{
    if (m_closed || videoId.isEmpty())
        return;
    m_videoId = videoId;
    m_startSeconds = qMax(0, startSeconds);
    m_playing = true;
    if (m_driver)
        m_driver->load(m_videoId, m_startSeconds);
    Q_EMIT videoChanged(m_videoId);
}

void VideoPlayerController::play()
{
    if (m_closed)
        return;
    m_playing = true;
    if (m_driver)
        m_driver->play();
}

void VideoPlayerController::pause()
{
    if (m_closed)
        return;
    m_playing = false;
    if (m_driver)
        m_driver->pause();
}

void VideoPlayerController::readPosition(std::function<void(double)> done)
{
    if (!done)
        return;
    if (m_closed || !m_driver) {
        done(0);
        return;
    }
    m_driver->readPosition(std::move(done));
}

void VideoPlayerController::close()
{
    if (m_closed)
        return;
    if (m_driver)
        m_driver->pause();
    m_closed = true;
    m_playing = false;
}

void VideoPlayerController::attach(Driver* driver)
{
    m_driver = driver;
    if (m_driver && !m_closed && !m_videoId.isEmpty())
        m_driver->load(m_videoId, m_startSeconds);
}

void VideoPlayerController::detach(Driver* driver)
{
    if (m_driver == driver)
        m_driver = nullptr;
}
