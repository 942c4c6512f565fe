#pragma once

// The 16:9 view of a `VideoPlayerController`: the video platform's embedded
// player page in the lazily loaded web view (an off-the-record profile, no
// local files), made the first time the view is shown, so a player held
// under a hidden page costs nothing. It is made in steps that each give the
// window back to its events: the web engine's library loads on a worker
// thread, the engine starts, then the view is made, then the video loads.
// Until then the video's high-quality still (VIDEO_THUMBNAIL_BASE_URL's
// hqdefault, black while it loads) with a white progress ring over it; the
// web view, once shown, replaces both.
//
// The embed address is VIDEO_EMBED_BASE_URL + "/" + id with the player's
// settings as its query; the view follows no address outside that host and
// refuses a base that is neither https nor on this machine. Play, pause and
// the position are script calls to the page's player (`movie_player`'s
// playVideo, pauseVideo, getCurrentTime; else the page's `video` element).
// A page that fails to load is replaced by the failure view with its
// Refresh, never the web engine's own error page.

#include "core/lifetime.h"
#include "core/video_player_controller.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <memory>

class VideoStill;

class VideoPlayerView : public QWidget, private VideoPlayerController::Driver {
    Q_OBJECT
public:
    explicit VideoPlayerView(VideoPlayerController* player, QWidget* parent = nullptr);
    ~VideoPlayerView() override;

    // The player's page address for a video, or an empty address when the
    // base setting is unusable.
    static QUrl embedUrl(const QString& videoId, int startSeconds, const VideoPlayerController::Settings& settings,
        bool autoplay = true);
    // Whether the view may go to `url`: the embed base's scheme, host and port.
    static bool mayNavigate(const QUrl& url);

    VideoPlayerController* player() const { return m_player; }
    // The web view once made (tests).
    QWidget* webView() const { return m_web; }
    // The address loaded last.
    QUrl address() const { return m_address; }
    bool hasLoaded() const { return m_loaded; }
    // Whether the video's still is shown (its picture in, no web view yet).
    bool showsStill() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return { 640, 360 }; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load(const QString& videoId, int startSeconds) override;
    void play() override;
    void pause() override;
    void readPosition(std::function<void(double)> done) override;

    static QCoro::Task<> makeWebView(QPointer<VideoPlayerView> self);
    void showUnavailable();
    void showStillOf(const QString& videoId);
    // A page that did not load: the failure with its Refresh over the view.
    void showFailure();
    void retry();
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});

    QPointer<VideoPlayerController> m_player;
    QWidget* m_web = nullptr;
    VideoStill* m_still = nullptr;
    QWidget* m_ring = nullptr;
    QWidget* m_failure = nullptr;
    QUrl m_address;
    QString m_videoId;
    int m_startSeconds = 0;
    bool m_loaded = false;
    bool m_playAfterLoad = false;
    bool m_making = false; // the web view's steps are on their way
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    core::Lifetime m_lifetime { this };
};
