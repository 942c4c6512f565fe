#pragma once

// The commands of one embedded video player, apart from the view that shows
// it: a controller may own a player while only a page displays it. Load and
// play given before any view shows the player are kept and carried out when
// one does (`VideoPlayerView`, common_widgets/video_player/); pause and the
// position need a view and do nothing (position 0) without one.
//
// The player plays the video platform's embeddable player page; its
// settings are fixed when it is created.

#include <QObject>
#include <QString>

#include <functional>

class VideoPlayerController : public QObject {
    Q_OBJECT
public:
    struct Settings {
        bool captions = false; // captions shown by default
        bool controls = true;
        bool fullscreenButton = true; // the player's own
    };

    // What a view does for the player it shows.
    class Driver {
    public:
        virtual ~Driver() = default;
        virtual void load(const QString& videoId, int startSeconds) = 0;
        virtual void play() = 0;
        virtual void pause() = 0;
        virtual void readPosition(std::function<void(double seconds)> done) = 0;
    };

    explicit VideoPlayerController(Settings settings, QObject* parent = nullptr);
    ~VideoPlayerController() override;

    const Settings& settings() const { return m_settings; }
    // The video loaded last and where it started; empty before the first load.
    const QString& videoId() const { return m_videoId; }
    int startSeconds() const { return m_startSeconds; }
    // Whether play was asked last (rather than pause).
    bool wantsToPlay() const { return m_playing; }
    bool isClosed() const { return m_closed; }

    // Loads the video from `startSeconds` and plays it.
    void load(const QString& videoId, int startSeconds = 0);
    void play();
    void pause();
    // The playback position in seconds, from the view (0 without one).
    void readPosition(std::function<void(double seconds)> done);
    // Stops the player for good: later commands do nothing.
    void close();

    // The view that shows the player, or none; the view detaches itself
    // before it goes.
    void attach(Driver* driver);
    void detach(Driver* driver);
    bool isShown() const { return m_driver != nullptr; }

Q_SIGNALS:
    void videoChanged(const QString& videoId);

private:
    Settings m_settings;
    QString m_videoId;
    int m_startSeconds = 0;
    bool m_playing = false;
    bool m_closed = false;
    Driver* m_driver = nullptr;
};
