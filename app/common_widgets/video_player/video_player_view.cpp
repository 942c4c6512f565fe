/*
 * Runs the player page as a widget: the first show starts a coroutine that makes the web view in
 * steps, and its last step attaches the view to the controller as its driver. Driver commands
 * become either a page load or a script run in the page, and m_loaded decides whether a script may
 * run yet. A play that comes too early is kept in m_playAfterLoad for the load callback. The
 * still, web view and failure box share one rectangle and are shown or hidden to match the state.
 */
#include "common_widgets/video_player/video_player_view.h"

#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/lazy_module/web_engine_module.h"
#include "common_widgets/lazy_module/module_unavailable.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/video_player/video_still.h"
#include "utils/env.h"
#include "utils/lazy_module.h"
#include "utils/log.h"
#include "utils/video_still_url.h"

#include <QHostAddress>
#include <QPainter>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <chrono>

namespace {

// Tries the page's player first, then its first video element. The typeof test keeps the script
// from throwing when the element exists without the method.
const QString kPlayScript
    = QStringLiteral("(function(){var p=document.getElementById('movie_player');"
                     "if(p&&typeof p.playVideo==='function'){p.playVideo();return true;}"
                     "var v=document.querySelector('video');if(v){v.play();return true;}return false;})()");
const QString kPauseScript
    = QStringLiteral("(function(){var p=document.getElementById('movie_player');"
                     "if(p&&typeof p.pauseVideo==='function'){p.pauseVideo();return true;}"
                     "var v=document.querySelector('video');if(v){v.pause();return true;}return false;})()");
// The "||0" turns NaN and undefined into 0, so the answer is a number even when the page has
// neither a player nor a video.
const QString kPositionScript
    = QStringLiteral("(function(){var p=document.getElementById('movie_player');"
                     "if(p&&typeof p.getCurrentTime==='function')return Number(p.getCurrentTime())||0;"
                     "var v=document.querySelector('video');return v?(Number(v.currentTime)||0):0;})()");

bool isLoopback(const QString& host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The embed base, when it is one the view may load: https, or http on this machine.
QUrl embedBase()
{
    // embedUrl adds its own slash before the id, so those at the end are cut here: a path of
    // /embed// becomes /embed, and then /embed/ID.
    QString text = env::value(env::kVideoEmbedBaseUrl).trimmed();
    while (text.endsWith(u'/'))
        text.chop(1);
    const QUrl base(text);
    const QString scheme = base.scheme().toLower();
    // Text without a scheme parses as a bare path with no host and is refused. The empty address
    // is the callers' sign that nothing may be loaded.
    if (!base.isValid() || base.host().isEmpty())
        return {};
    if (scheme == u"https" || (scheme == u"http" && isLoopback(base.host())))
        return base;
    return {};
}

// Gives the window's thread back to its events (paints, input) once.
QCoro::Task<> nextTurn()
{
    // Even a zero timer fires from the event loop, so the caller resumes in a later turn and must
    // check again that its objects still exist.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

} // namespace

VideoPlayerView::VideoPlayerView(VideoPlayerController* player, QWidget* parent)
    : QWidget(parent)
    , m_player(player)
{
    setObjectName(QStringLiteral("videoPlayerView"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The height follows the width: 640 wide asks for 640 * 9 / 16 = 360.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumHeight(120);
    // QSize() leaves the still's size free for resizeEvent to set. It is made before the ring, so
    // the ring is stacked above it.
    m_still = new VideoStill(QUrl(), QSize(), 0, this, VideoStill::Waiting::Black);
    m_still->setObjectName(QStringLiteral("videoPlayerStill"));
    m_ring = new CircularProgress(28, Qt::white, this);
    m_ring->setObjectName(QStringLiteral("videoPlayerRing"));
    if (m_player) {
        // The player may have been given its video before this view existed, so the first still is
        // asked for directly and the signal covers later ones.
        showStillOf(m_player->videoId());
        connect(m_player, &VideoPlayerController::videoChanged, this, &VideoPlayerView::showStillOf);
    }
}

// The flag is shared with script callbacks still on their way: once it is false their answers are
// dropped. Detaching then keeps the controller from calling a driver that is gone; m_player is
// null if the controller went first.
VideoPlayerView::~VideoPlayerView()
{
    *m_alive = false;
    if (m_player)
        m_player->detach(this);
}

QUrl VideoPlayerView::embedUrl(
    const QString& videoId, int startSeconds, const VideoPlayerController::Settings& settings, bool autoplay)
{
    QUrl url = embedBase();
    if (url.isEmpty() || videoId.isEmpty())
        return {};
    // The id is encoded so that a slash or question mark in it cannot begin another path segment
    // or the query.
    url.setPath(url.path() + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(videoId)));
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("autoplay"), flag(autoplay));
    q.addQueryItem(QStringLiteral("start"), QString::number(qMax(0, startSeconds)));
    q.addQueryItem(QStringLiteral("mute"), QStringLiteral("0"));
    q.addQueryItem(QStringLiteral("cc_load_policy"), flag(settings.captions));
    q.addQueryItem(QStringLiteral("cc_lang_pref"), QStringLiteral("en"));
    q.addQueryItem(QStringLiteral("hl"), QStringLiteral("en"));
    q.addQueryItem(QStringLiteral("controls"), flag(settings.controls));
    q.addQueryItem(QStringLiteral("fs"), flag(settings.fullscreenButton));
    q.addQueryItem(QStringLiteral("color"), QStringLiteral("white"));
    q.addQueryItem(QStringLiteral("disablekb"), QStringLiteral("1"));
    q.addQueryItem(QStringLiteral("enablejsapi"), QStringLiteral("1"));
    q.addQueryItem(QStringLiteral("iv_load_policy"), QStringLiteral("1"));
    q.addQueryItem(QStringLiteral("loop"), QStringLiteral("0"));
    q.addQueryItem(QStringLiteral("playsinline"), QStringLiteral("1"));
    q.addQueryItem(QStringLiteral("rel"), QStringLiteral("1"));
    // This replaces a query that the base setting may carry; only the items above are sent.
    url.setQuery(q);
    return url;
}

bool VideoPlayerView::mayNavigate(const QUrl& url)
{
    // An unusable base refuses every address, the blank page included.
    const QUrl base = embedBase();
    if (base.isEmpty())
        return false;
    if (url.scheme() == u"about" && url.path() == u"blank")
        return true;
    // Ports are compared with the scheme's default filled in, so an https address without a port
    // matches a base with :443 but not one with :8443. The path is not compared.
    return url.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(base.host(), Qt::CaseInsensitive) == 0
        && url.port(url.scheme() == u"https" ? 443 : 80) == base.port(base.scheme() == u"https" ? 443 : 80);
}

void VideoPlayerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_web means made and m_making means under way, so showing the view again midway starts no
    // second run. Where makeWebView gave up early both are unset, and the next show tries again.
    if (!m_web && !m_making)
        m_lifetime.start(makeWebView(this));
}

void VideoPlayerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void VideoPlayerView::showStillOf(const QString& videoId)
{
    // Once the web view is shown, it shows the video itself.
    if (m_web)
        return;
    // An empty id clears the still back to its black waiting look.
    m_still->setUrl(videoId.isEmpty() ? QUrl() : QUrl(video_still::url(videoId, u"hqdefault")));
}

bool VideoPlayerView::showsStill() const
{
    // isVisible() is also false while a parent is hidden, so a view on a hidden page reports no
    // still.
    return m_still->isVisible() && m_still->hasPicture();
}

void VideoPlayerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The children are in no layout, so each one is placed by hand here.
    m_still->setGeometry(rect());
    if (m_web)
        m_web->setGeometry(rect());
    if (m_failure)
        m_failure->setGeometry(rect());
    // The note has no member of its own and is found by object name, as in showUnavailable.
    if (auto* note = findChild<QWidget*>(QStringLiteral("webPagesUnavailable")))
        note->setGeometry(rect());
    m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
}

// Static, with a guarded pointer in place of `this`: the view can be destroyed during any
// co_await, so self is tested after each one before it is used.
QCoro::Task<> VideoPlayerView::makeWebView(QPointer<VideoPlayerView> self)
{
    if (!self->m_player || self->m_player->isClosed())
        co_return;
    if (embedBase().isEmpty()) {
        qCWarning(lcApp) << "The video player's embed address is not https (nor on this machine): not loaded";
        co_return;
    }
    // Set before the first wait, so a show event that comes during the steps finds it.
    self->m_making = true;
    // Each step below is one turn of the window's thread; the loop runs
    // between them, from the first on: the show that started them lays out
    // and paints the page it is on. Then the library, mapped and initialised
    // on a worker, as are the graphics driver and its context before it.
    co_await nextTurn();
    if (!self)
        co_return;
    WebEngineModule* web = co_await lazy_module::getOffThread<WebEngineModule>(lazy_module::kWebEngine);
    if (!self)
        co_return;
    // The engine: its browser context and helper processes, one call.
    if (web && !web->engineStarted()) {
        // startEngine runs on this thread, so events already waiting get their turn first.
        co_await nextTurn();
        if (!self)
            co_return;
        web->startEngine();
    }
    co_await nextTurn();
    if (!self)
        co_return;
    // No co_await stands between this and the assignment of m_web, so another show cannot slip in.
    // The two returns below leave the flag down, which lets a later show try again.
    self->m_making = false;
    if (!self->m_player || self->m_player->isClosed())
        co_return;
    if (!web) {
        self->showUnavailable();
        co_return;
    }
    // The view and its page.
    WebEngineModule::Watch watch;
    watch.mayNavigate = [](const QUrl& url) { return mayNavigate(url); };
    self->m_web = web->createWatchedView(
        QUrl(),
        [self](WebEngineModule::Load load, const QString& error) {
            if (!self)
                return;
            // A page on its way out cannot take commands: with m_loaded false, a play() is kept
            // until the new page is in.
            if (load == WebEngineModule::Load::started) {
                self->m_loaded = false;
                return;
            }
            if (load == WebEngineModule::Load::failed) {
                qCDebug(lcApp).noquote() << "Video player: the page did not load:" << error;
                self->showFailure();
            } else if (self->m_failure && self->m_failure->isVisible()) {
                // A later page loaded (one load cut short by the next).
                self->m_failure->hide();
                // m_web is still null if a report arrives before createWatchedView has returned.
                if (self->m_web)
                    self->m_web->show();
            }
            // After a failure this is false and a kept play stays kept, until a page finishes or
            // load() sets it anew.
            self->m_loaded = load == WebEngineModule::Load::finished;
            if (self->m_loaded && self->m_playAfterLoad) {
                self->m_playAfterLoad = false;
                self->runScript(kPlayScript);
            }
        },
        std::move(watch), self);
    self->m_web->setObjectName(QStringLiteral("videoPlayerWeb"));
    self->m_web->setGeometry(self->rect());
    self->m_web->show();
    self->m_ring->hide();
    self->m_still->hide();
    // Then the video the player was told to load (and any later command).
    co_await nextTurn();
    // Attached last, because load() only notes its arguments and address while m_web is null.
    if (self && self->m_player)
        self->m_player->attach(self);
}

void VideoPlayerView::showUnavailable()
{
    // No spinning for ever: the video says why it cannot play.
    m_ring->hide();
    // Each later show runs makeWebView again and can end here again; the test keeps it to one
    // note.
    if (!findChild<QWidget*>(QStringLiteral("webPagesUnavailable"))) {
        QWidget* note = module_unavailable::webPages(this);
        note->setContentsMargins(16, 0, 16, 0);
        note->setGeometry(rect());
        note->show();
    }
}

void VideoPlayerView::showFailure()
{
    // The engine's own error page (and its scroll bars) is never shown: the
    // player says it in the program's words, with a way to try again.
    if (m_web)
        m_web->hide();
    // Built at the first failure, then only hidden and shown again.
    if (!m_failure) {
        QPointer<VideoPlayerView> self(this);
        const DtLoadFailure failure = DtLoadFailure::make(this, DtLoadFailure::Kind::Page, [self] {
            if (self)
                self->retry();
        });
        failure.setText(QStringLiteral("The video could not be loaded: the video service cannot be reached."));
        failure.box->setObjectName(QStringLiteral("videoPlayerFailed"));
        failure.box->setAutoFillBackground(true);
        QPalette white = failure.box->palette();
        white.setColor(QPalette::Window, Qt::white);
        failure.box->setPalette(white);
        m_failure = failure.box;
    }
    m_failure->setGeometry(rect());
    m_failure->show();
    m_failure->raise();
}

void VideoPlayerView::retry()
{
    if (m_failure)
        m_failure->hide();
    if (m_web)
        m_web->show();
    // The address is made again: the service's setting may have changed.
    if (!m_videoId.isEmpty())
        load(m_videoId, m_startSeconds);
}

void VideoPlayerView::load(const QString& videoId, int startSeconds)
{
    // Kept even when nothing can be loaded now, since retry() loads from these two.
    m_videoId = videoId;
    m_startSeconds = startSeconds;
    const bool autoplay = m_player && m_player->wantsToPlay();
    m_address = embedUrl(
        videoId, startSeconds, m_player ? m_player->settings() : VideoPlayerController::Settings {}, autoplay);
    if (m_address.isEmpty() || !m_web)
        return;
    if (m_failure && m_failure->isVisible()) {
        m_failure->hide();
        m_web->show();
    }
    // Cleared here without waiting for the started report, so a play() in between is kept instead
    // of being sent to the old page.
    m_loaded = false;
    // The player's page plays by itself (autoplay); the explicit play once it
    // has loaded is for pages that wait for it.
    m_playAfterLoad = autoplay;
    if (auto* web = lazy_module::get<WebEngineModule>(lazy_module::kWebEngine))
        web->load(m_web, m_address);
}

void VideoPlayerView::play()
{
    if (!m_loaded) {
        m_playAfterLoad = true;
        return;
    }
    runScript(kPlayScript);
}

void VideoPlayerView::pause()
{
    // Drops a play() that still waits for the load, so the load callback does not run the play
    // script after a pause.
    m_playAfterLoad = false;
    if (m_loaded)
        runScript(kPauseScript);
}

void VideoPlayerView::readPosition(std::function<void(double)> done)
{
    // Before the page is in, done is called at once, inside this call; otherwise it is called when
    // the script answers.
    if (!m_loaded) {
        done(0);
        return;
    }
    runScript(kPositionScript, [done = std::move(done)](const QVariant& value) {
        bool ok = false;
        const double seconds = value.toDouble(&ok);
        // No number, NaN and negative values all end as 0; 12.5 is passed on as it is.
        done(ok && seconds > 0 ? seconds : 0);
    });
}

void VideoPlayerView::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    auto* web = m_web ? lazy_module::get<WebEngineModule>(lazy_module::kWebEngine) : nullptr;
    // The callback still gets an answer, an invalid QVariant, so readPosition reports 0 instead of
    // leaving its caller waiting.
    if (!web) {
        if (done)
            done(QVariant());
        return;
    }
    // The lambda holds its own share of the flag, so it can be read after the view is gone.
    web->runScript(m_web, script, [alive = m_alive, done = std::move(done)](const QVariant& value) {
        if (*alive && done)
            done(value);
    });
}
