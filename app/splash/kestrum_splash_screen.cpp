#include "splash/kestrum_splash_screen.h"

#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QRegion>
#include <QShowEvent>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

constexpr tokens::Colour kNight = tokens::kShellTitleText;
constexpr tokens::Colour kSlate = tokens::kTextPrimarySlate;
constexpr tokens::Colour kDeepNight = tokens::kSplashDeepNight;
constexpr tokens::Colour kSky = tokens::kSplashSky;
constexpr tokens::Colour kIce = tokens::kSplashIce;
constexpr double kLoopSeconds = 4.0;
constexpr double kEntranceMs = 1100.0;
// The entrance (a fade, a scale and a tilt over a second) is ticked at 25 a
// second; the loop after it (a slow spin, a breathing glow, faint rings
// that soon slow down, the loader dots) at 8 a second. The splash only
// waits on a timer meanwhile: most of what it costs is these frames.
constexpr int kEntranceTickMs = 40;
constexpr int kLoopTickMs = 125;

QColor withOpacity(QRgb argb, double opacity)
{
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

// Cubic Bézier easing through (x1, y1) and (x2, y2), as CSS defines it.
QEasingCurve cubicCurve(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}
double entranceCurve(double t)
{
    static const QEasingCurve curve = cubicCurve(0.2, 0.7, 0.2, 1.0);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
double easeOut(double t)
{
    static const QEasingCurve curve = cubicCurve(0.0, 0.0, 0.58, 1.0);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
double easeInOut(double t)
{
    static const QEasingCurve curve = cubicCurve(0.42, 0.0, 0.58, 1.0);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

double positiveMod(double a, double m)
{
    const double r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}

QFont interFontKestrumSplashScreen(double size, int weight, double letterSpacing)
{
    QFont f(QString::fromLatin1(BaseFonts::kInter));
    f.setPixelSize(std::max(1, qRound(size)));
    f.setWeight(fontWeight(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

// Everything of one frame that moves, computed from the two clocks.
struct SplashFrame {
    struct Ring {
        bool visible = false;
        double radius = 0;
        double opacity = 0;
    };
    QPointF centre;
    double glowRadius = 0;
    double glowOpacity = 0;
    Ring rings[4];
    double markOpacity = 0; // the mark's and the wordmark's, during the entrance
    double markScale = 1;
    double markRotate = 0; // degrees: the entrance's tilt and the slow spin
    double dots[3] = {}; // each loader dot's pulse, 0..1
};

constexpr double kRingDelays[4] = { 0.0, 0.6, 1.2, 1.8 };
constexpr double kMarkRadius = 60;
constexpr double kDotsWidth = 3 * 7 + 2 * 8;

SplashFrame splashFrameAt(double t, double en, double W, double H)
{
    SplashFrame f;
    const double s = kLoopSeconds * t;
    f.centre = QPointF(W / 2, 0.42 * H);

    // Breathing glow.
    const double e = easeInOut((std::sin(2 * M_PI * t) + 1) / 2);
    f.glowOpacity = (0.35 + 0.35 * e) * 0.22 / 0.45;
    const double k = 1 + 0.15 * e;
    f.glowRadius = std::min(0.6 * W * k, 0.5 * H * k) / 2;

    // Orbital rings.
    for (int i = 0; i < 4; ++i) {
        const double a = positiveMod(s - kRingDelays[i], kLoopSeconds);
        if (a > 2.4)
            continue;
        const double q = easeOut(std::clamp(a / 2.4, 0.0, 1.0));
        f.rings[i] = { true, (0.4 + 2.2 * q) * 160, std::clamp((1 - q) * 0.9, 0.0, 1.0) * 0.5 };
    }

    // Entrance, then the spin.
    f.markOpacity = std::clamp(entranceCurve(std::clamp(en / 0.6, 0.0, 1.0)), 0.0, 1.0);
    double rotate;
    if (en < 0.7) {
        const double u = entranceCurve(en / 0.7);
        f.markScale = 0.6 + (1.05 - 0.6) * u;
        rotate = -12 + (2 - -12) * u;
    } else {
        const double u = easeOut((en - 0.7) / 0.3);
        f.markScale = 1.05 + (1.0 - 1.05) * u;
        rotate = 2 + (0 - 2) * u;
    }
    f.markRotate = rotate + std::fmod(t * 2.0 / 9.0 * 360.0, 360.0);

    for (int i = 0; i < 3; ++i) {
        const double phi = positiveMod(s - 0.16 * i, 1.4) / 1.4;
        f.dots[i] = easeInOut((std::sin(2 * M_PI * phi - M_PI / 2) + 1) / 2);
    }
    return f;
}

// The band between two radii around `c`, as a few dozen boxes: fine enough
// that a thin ring repaints little more than itself, coarse enough that the
// region stays cheap to build and to flush.
QRegion splashAnnulus(const QPointF& c, double inner, double outer)
{
    inner = std::max(0.0, inner);
    const int segments = outer < 40 ? 8 : 48;
    QRegion band;
    for (int i = 0; i < segments; ++i) {
        const double a0 = 2 * M_PI * i / segments;
        const double a1 = 2 * M_PI * (i + 1) / segments;
        const double am = (a0 + a1) / 2;
        QRectF box(c + QPointF(std::cos(a0), std::sin(a0)) * inner, QSizeF());
        for (const QPointF& p :
            { QPointF(std::cos(a0), std::sin(a0)) * outer, QPointF(std::cos(a1), std::sin(a1)) * outer,
                QPointF(std::cos(a1), std::sin(a1)) * inner, QPointF(std::cos(am), std::sin(am)) * outer })
            box = box.united(QRectF(c + p, QSizeF()));
        band += box.adjusted(-2, -2, 2, 2).toAlignedRect();
    }
    return band;
}

QRect splashSquareAround(const QPointF& c, double radius)
{
    return QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// Whether any rectangle of `area` reaches the band between the radii
// `inner` and `outer` around `c`: from the nearest and the farthest point of
// each rectangle, with no region built.
bool splashAreaMeetsBand(const QRegion& area, const QPointF& c, double inner, double outer)
{
    for (const QRect& r : area) {
        const double nx = std::clamp(c.x(), double(r.left()), double(r.right() + 1)) - c.x();
        const double ny = std::clamp(c.y(), double(r.top()), double(r.bottom() + 1)) - c.y();
        const double fx = std::max(std::abs(r.left() - c.x()), std::abs(r.right() + 1 - c.x()));
        const double fy = std::max(std::abs(r.top() - c.y()), std::abs(r.bottom() + 1 - c.y()));
        if (std::hypot(nx, ny) <= outer && std::hypot(fx, fy) >= inner)
            return true;
    }
    return false;
}

// The glow's gradient is clear from this share of its radius outwards: only
// the square within it changes when the glow breathes.
constexpr double kGlowReach = 0.6;

} // namespace

struct KestrumSplashScreen::Private {
    QString version;
    QString copyright; // "© <year> KESTRUM", once the year is given
    QElapsedTimer clock;
    bool entranceStarted = false; // its clock restarted as the splash is first shown
    QTimer frame;
    double frozenLoop = -1;
    double frozenEntrance = -1;
    // What the screen shows: each part is brought up to the clocks only
    // when it has moved far enough to be seen, and only its area repaints.
    SplashFrame shown;
    FailureBandMaker makeFailureBand;
    FailureBand failure;
    std::function<void()> retry;

    double loopT() const
    {
        if (frozenLoop >= 0)
            return frozenLoop;
        return positiveMod(clock.elapsed() / 1000.0, kLoopSeconds) / kLoopSeconds;
    }
    double entrance() const
    {
        if (frozenEntrance >= 0)
            return frozenEntrance;
        return std::clamp(clock.elapsed() / kEntranceMs, 0.0, 1.0);
    }

    // The gradient and the star dust, in the rectangles of `area` only: a
    // window-sized picture of them would cost as much memory again as the
    // window itself, for the few parts that repaint.
    static void paintBackground(QPainter& p, const QRegion& area, const QSize& size)
    {
        const double W = size.width();
        const double H = size.height();
        // Alignment points (-0.7, -1) to (0.9, 1).
        QLinearGradient g(QPointF((1 - 0.7) / 2 * W, 0), QPointF((1 + 0.9) / 2 * W, H));
        g.setColorAt(0.0, QColor::fromRgba(kNight));
        g.setColorAt(0.4, QColor::fromRgba(kSlate));
        g.setColorAt(1.0, QColor::fromRgba(kDeepNight));
        for (const QRect& r : area)
            p.fillRect(r, g);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 90; ++i) {
            const double x = std::fmod(137.5 * i, 100.0) / 100.0 * W;
            const double y = std::fmod(73.3 * i, 100.0) / 100.0 * H;
            const double r = 0.4 + 0.4 * (i % 3);
            if (!area.intersects(splashSquareAround(QPointF(x, y), r)))
                continue;
            p.setBrush(withOpacity(tokens::kWhite, 0.3 + 0.1 * (i % 5)));
            p.drawEllipse(QPointF(x, y), r, r);
        }
    }

    // Where the wordmark, the tagline and the dots stand below the mark.
    static double wordmarkTop(const SplashFrame& f) { return f.centre.y() + kMarkRadius + 36; }
    static double taglineTop(const SplashFrame& f) { return wordmarkTop(f) + 52 + 14; }
    static double dotsTop(const SplashFrame& f) { return taglineTop(f) + 12 + 40; }

    static void paintScene(QPainter& p, const QRegion& area, const SplashFrame& f, QSize size, bool dots);

    static QRect wordmarkArea(const SplashFrame& f, double opacity)
    {
        const QFontMetricsF fm(interFontKestrumSplashScreen(52, 700, -2.08));
        const QString word = QStringLiteral("Kestrum");
        const double shift = (1 - opacity) * 16;
        const QPointF origin(f.centre.x() - fm.horizontalAdvance(word) / 2, wordmarkTop(f) + shift + fm.ascent());
        return fm.boundingRect(word).translated(origin).toAlignedRect().adjusted(-4, -4, 4, 4);
    }
    // One line of the texts drawn over the scene: the wordmark, the tagline,
    // the footer's two.
    struct Text {
        QFont font;
        QColor pen;
        double opacity = 1;
        QPointF origin;
        QString text;
    };
    static QList<Text> textsIn(
        const QRegion& area, const SplashFrame& f, const QSize& size, const QString& version, const QString& copyright);
    // The fonts and texts whose glyphs have been readied (readyGlyphs).
    QStringList readied;
    void readyGlyphs(const QList<Text>& texts, QImage::Format format);

    static QRect dotsArea(const SplashFrame& f)
    {
        const double left = f.centre.x() - kDotsWidth / 2 + 3.5;
        const double cy = dotsTop(f) + 3.5;
        const double reach = 3.5 + 12;
        return QRectF(left - reach, cy - reach, 2 * 15 + 2 * reach, 2 * reach).toAlignedRect().adjusted(-2, -2, 2, 2);
    }

    // Brings `shown` up to the clocks and returns the area that changed.
    // The glow (the largest area) follows its breathing in steps of three
    // levels or four and a half pixels: a soft gradient that swells over
    // seconds shows no such step, during the entrance or after it.
    QRegion advance(const QSize& size)
    {
        const SplashFrame now = splashFrameAt(loopT(), entrance(), size.width(), size.height());
        constexpr double coarse = 3;
        QRegion dirty;
        if (std::abs(now.glowRadius - shown.glowRadius) >= 1.5 * coarse
            || std::abs(now.glowOpacity - shown.glowOpacity) >= coarse / 255) {
            dirty += splashSquareAround(shown.centre, kGlowReach * std::max(now.glowRadius, shown.glowRadius) + 2);
            shown.glowRadius = now.glowRadius;
            shown.glowOpacity = now.glowOpacity;
        }
        for (int i = 0; i < 4; ++i) {
            const SplashFrame::Ring& was = shown.rings[i];
            const SplashFrame::Ring& is = now.rings[i];
            if (was.visible == is.visible && (!is.visible || std::abs(is.radius - was.radius) < 0.5))
                continue;
            if (was.visible && is.visible && is.radius >= was.radius)
                dirty += splashAnnulus(shown.centre, was.radius - 2, is.radius + 2);
            else {
                if (was.visible)
                    dirty += splashAnnulus(shown.centre, was.radius - 2, was.radius + 2);
                if (is.visible)
                    dirty += splashAnnulus(shown.centre, is.radius - 2, is.radius + 2);
            }
            shown.rings[i] = is;
        }
        // A tip of the mark moves half a pixel.
        const double reach = kMarkRadius * std::max(now.markScale, shown.markScale);
        if (std::abs(now.markRotate - shown.markRotate) * M_PI / 180 * reach >= 0.5
            || std::abs(now.markScale - shown.markScale) * kMarkRadius >= 0.5
            || std::abs(now.markOpacity - shown.markOpacity) >= 1.0 / 255) {
            dirty += splashSquareAround(shown.centre, reach + 2);
            if (now.markOpacity != shown.markOpacity)
                dirty += wordmarkArea(shown, shown.markOpacity) | wordmarkArea(shown, now.markOpacity);
            shown.markRotate = now.markRotate;
            shown.markScale = now.markScale;
            shown.markOpacity = now.markOpacity;
        }
        for (int i = 0; i < 3; ++i)
            if (std::abs(now.dots[i] - shown.dots[i]) >= 0.005) {
                dirty += dotsArea(shown);
                std::copy(std::begin(now.dots), std::end(now.dots), std::begin(shown.dots));
                break;
            }
        return dirty;
    }
};

KestrumSplashScreen::KestrumSplashScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("kestrumSplashScreen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    d->clock.start();
    d->shown = splashFrameAt(d->loopT(), d->entrance(), width(), height());
    // The clocks are read at the display's rate during the entrance and
    // slower after it; each part repaints as often as it visibly moves.
    d->frame.setInterval(kEntranceTickMs);
    connect(&d->frame, &QTimer::timeout, this, [this] {
        const QRegion dirty = d->advance(size());
        if (!dirty.isEmpty())
            update(dirty);
        if (d->frame.interval() == kEntranceTickMs && d->entrance() >= 1)
            d->frame.setInterval(kLoopTickMs);
    });
    d->frame.start();
}

KestrumSplashScreen::~KestrumSplashScreen() = default;

void KestrumSplashScreen::setVersion(const QString& version)
{
    d->version = version;
    update();
}

QString KestrumSplashScreen::version() const
{
    return d->version;
}

void KestrumSplashScreen::setYear(int year)
{
    d->copyright = QStringLiteral("© %1 KESTRUM").arg(year);
    update();
}

QString KestrumSplashScreen::copyright() const
{
    return d->copyright;
}

void KestrumSplashScreen::freezeAt(double loopT, double entrance)
{
    d->frozenLoop = loopT;
    d->frozenEntrance = entrance;
    d->shown = splashFrameAt(d->loopT(), d->entrance(), width(), height());
    update();
}

void KestrumSplashScreen::setFailureBandMaker(FailureBandMaker make)
{
    d->makeFailureBand = std::move(make);
}

void KestrumSplashScreen::showFailure(const QString& reason, std::function<void()> retry)
{
    d->retry = std::move(retry);
    if (!d->failure.box && d->makeFailureBand)
        d->failure = d->makeFailureBand(this, [this] {
            // A copy: the retry may show the next failure, with its own.
            if (const auto retry = d->retry)
                retry();
        });
    if (!d->failure.box)
        return;
    d->failure.setText(reason);
    placeFailure();
    d->failure.box->show();
    d->failure.box->raise();
    update(Private::dotsArea(d->shown));
}

void KestrumSplashScreen::clearFailure()
{
    if (d->failure.box)
        d->failure.box->hide();
    update(Private::dotsArea(d->shown));
}

void KestrumSplashScreen::placeFailure()
{
    if (!d->failure.box)
        return;
    const int w = std::min(560, std::max(1, width() - 32));
    const int h = d->failure.box->heightForWidth(w) > 0 ? d->failure.box->heightForWidth(w)
                                                        : d->failure.box->sizeHint().height();
    const int top = int(Private::dotsTop(d->shown)) - 12;
    d->failure.box->setGeometry((width() - w) / 2, std::min(top, std::max(0, height() - h - 40)), w, h);
}

// The entrance starts with the first frame shown, which is its first
// state: the wordmark not there yet (its bold face opened with the next
// frame, not before the first).
void KestrumSplashScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (d->entranceStarted || event->spontaneous())
        return;
    d->entranceStarted = true;
    d->clock.restart();
    d->shown = splashFrameAt(d->loopT(), d->entrance(), width(), height());
}

void KestrumSplashScreen::resizeEvent(QResizeEvent*)
{
    d->shown = splashFrameAt(d->loopT(), d->entrance(), width(), height());
    placeFailure();
}

// The background, the glow, the rings, the mark and the dots of `f` in
// `area`. Drawn on any thread: it reads nothing but its arguments and uses
// no font.
void KestrumSplashScreen::Private::paintScene(
    QPainter& p, const QRegion& area, const SplashFrame& f, QSize size, bool dots)
{
    const double W = size.width();
    const QPointF C = f.centre;
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p, area, size);

    // Breathing glow.
    if (area.intersects(splashSquareAround(C, kGlowReach * f.glowRadius + 2))) {
        QRadialGradient glow(C, f.glowRadius);
        glow.setColorAt(0.0, withOpacity(kSky, f.glowOpacity));
        glow.setColorAt(kGlowReach, withOpacity(kSky, 0));
        glow.setColorAt(1.0, withOpacity(kSky, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(C, f.glowRadius, f.glowRadius);
    }

    // Orbital rings.
    // A large ring costs a full stroke however little of it is in the area.
    const QRect areaBounds = area.boundingRect();
    for (const SplashFrame::Ring& ring : f.rings) {
        if (!ring.visible || !areaBounds.intersects(splashSquareAround(C, ring.radius + 2))
            || !splashAreaMeetsBand(area, C, ring.radius - 3, ring.radius + 3))
            continue;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withOpacity(kSky, ring.opacity), 1.5));
        p.drawEllipse(C, ring.radius, ring.radius);
    }

    // Lens mark, 120 px centred on C: not there yet as the entrance starts.
    if (f.markOpacity > 0 && area.intersects(splashSquareAround(C, kMarkRadius * f.markScale + 2))) {
        const double r = kMarkRadius;
        p.save();
        p.setOpacity(f.markOpacity);
        p.translate(C);
        p.rotate(f.markRotate);
        p.scale(f.markScale, f.markScale);
        const double k = 0.1 * r;
        QPainterPath star;
        star.moveTo(0, -r);
        star.quadTo(k, -k, r, 0);
        star.quadTo(k, k, 0, r);
        star.quadTo(-k, k, -r, 0);
        star.quadTo(-k, -k, 0, -r);
        star.closeSubpath();
        const QPointF gc(0.45 * r, -0.5 * r);
        QRadialGradient fill(gc, 0.95 * 2 * r);
        fill.setColorAt(0.0, withOpacity(kIce, 0.95));
        fill.setColorAt(0.14, withOpacity(kIce, 0.95));
        fill.setColorAt(0.58, QColor::fromRgba(kSky));
        fill.setColorAt(1.0, QColor::fromRgba(kSky));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(star);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 6, 6);
        p.restore();
    }

    if (dots && area.intersects(dotsArea(f))) {
        const double y = dotsTop(f);
        for (int i = 0; i < 3; ++i) {
            const double e = f.dots[i];
            const double op = 0.4 + 0.6 * e;
            const double radius = 3.5 * (0.6 + 0.4 * e);
            const QPointF c(W / 2 - kDotsWidth / 2 + 3.5 + i * 15, y + 3.5);
            QRadialGradient halo(c, radius + 12);
            halo.setColorAt(0.0, withOpacity(kSky, op * 0.7 * 0.5));
            halo.setColorAt(1.0, withOpacity(kSky, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(c, radius + 12, radius + 12);
            p.setBrush(withOpacity(kSky, op));
            p.drawEllipse(c, radius, radius);
        }
    }
}

// Qt's raster engine hands each batch of 96 spans or more of a fill to the
// application's thread pool in parts and waits for them, unless it already
// runs on a thread of that pool. The splash's antialiased rings, mark and
// dots come in thousands of such batches during its wait: waking the
// threads and waiting for them cost a third of the splash's CPU. So the
// scene is drawn by one thread of the pool, straight into the window's
// image while this thread waits, with the transform and the clip this paint
// has; the pixels are the same. Where no thread is free, on a scaled
// screen, or when the paint goes anywhere but to an image of its own, it is
// drawn here. The texts, drawn over the scene and apart from the dots, are
// drawn here after it (fonts stay on this thread); while the scene is drawn,
// this thread readies the glyphs of those it has not drawn before.
void KestrumSplashScreen::paintEvent(QPaintEvent* event)
{
    const SplashFrame& f = d->shown;
    const QRegion& area = event->region();
    const bool dots = !(d->failure.box && d->failure.box->isVisible());

    QPainter p(this);
    QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    bool drawn = false;
    std::optional<QList<Private::Text>> texts;
    if (target && target->devType() == QInternal::Image && target->devicePixelRatio() == 1
        && p.deviceTransform().type() <= QTransform::TxTranslate) {
        const QTransform toDevice = p.deviceTransform();
        p.end();
        // Another painter still on the image (this widget rendered into
        // one its caller is painting): drawn here.
        if (!target->paintingActive()) {
            QSemaphore done;
            const SplashFrame frame = f;
            const QSize at = size();
            const bool started = QThreadPool::globalInstance()->tryStart([&] {
                QPainter scene(static_cast<QImage*>(target));
                if (scene.isActive()) {
                    scene.setTransform(toDevice);
                    Private::paintScene(scene, area, frame, at, dots);
                    scene.end();
                    drawn = true;
                }
                done.release();
            });
            if (started) {
                // Meanwhile this thread lays the texts out and draws their
                // glyphs once, into the fonts' caches: what the first frame
                // spends on its fonts is spent while the scene is drawn.
                texts = Private::textsIn(area, f, size(), d->version, d->copyright);
                d->readyGlyphs(*texts, static_cast<QImage*>(target)->format());
                done.acquire();
            }
        }
        p.begin(this);
    }
    if (!drawn)
        Private::paintScene(p, area, f, size(), dots);
    if (!texts)
        texts = Private::textsIn(area, f, size(), d->version, d->copyright);

    p.setRenderHint(QPainter::Antialiasing);
    for (const Private::Text& t : *texts) {
        p.setFont(t.font);
        if (t.opacity < 1) {
            p.save();
            p.setOpacity(t.opacity);
        }
        p.setPen(t.pen);
        p.drawText(t.origin, t.text);
        if (t.opacity < 1)
            p.restore();
    }
}

// The texts of the frame `f` that meet `area`. The wordmark is not there at
// all in the entrance's first frame: its bold face is opened with the next.
QList<KestrumSplashScreen::Private::Text> KestrumSplashScreen::Private::textsIn(
    const QRegion& area, const SplashFrame& f, const QSize& size, const QString& version, const QString& copyright)
{
    const double W = size.width();
    const double H = size.height();
    QList<Text> out;
    // Wordmark and tagline below the mark.
    if (f.markOpacity > 0 && area.intersects(wordmarkArea(f, f.markOpacity))) {
        const QFont font = interFontKestrumSplashScreen(52, 700, -2.08);
        const QFontMetricsF fm(font);
        const QString word = QStringLiteral("Kestrum");
        const double shift = (1 - f.markOpacity) * 16;
        out.push_back({ font, Qt::white, f.markOpacity,
            QPointF(W / 2 - fm.horizontalAdvance(word) / 2, wordmarkTop(f) + shift + fm.ascent()), word });
    }
    {
        const QFont font = interFontKestrumSplashScreen(12, 400, 3.84);
        const QFontMetricsF fm(font);
        const QString tagline = QStringLiteral("THE FUTURE OF WORK IS AGENTIC");
        const QPointF origin(W / 2 - fm.horizontalAdvance(tagline) / 2, taglineTop(f) + fm.ascent());
        if (area.intersects(fm.boundingRect(tagline).translated(origin).toAlignedRect().adjusted(-4, -4, 4, 4)))
            out.push_back({ font, withOpacity(kIce, 0.55), 1, origin, tagline });
    }
    // Footer.
    {
        const QFont font = interFontKestrumSplashScreen(11, 500, 0.44);
        const QFontMetricsF fm(font);
        const double baseline = H - 28 - fm.descent();
        if (area.intersects(QRectF(0, baseline - fm.ascent() - 4, W, fm.height() + 8).toAlignedRect())) {
            out.push_back(
                { font, withOpacity(tokens::kWhite, 0.4), 1, QPointF(32, baseline), QStringLiteral("V ") + version });
            if (!copyright.isEmpty())
                out.push_back({ font, withOpacity(tokens::kWhite, 0.28), 1,
                    QPointF(W - 32 - fm.horizontalAdvance(copyright), baseline), copyright });
        }
    }
    return out;
}

// Draws each text not readied before once into a small image of the
// window's format, at the same fraction of a pixel: its font is opened and
// its glyphs are drawn into the caches the window's painter then takes them
// from.
void KestrumSplashScreen::Private::readyGlyphs(const QList<Text>& texts, QImage::Format format)
{
    for (const Text& t : texts) {
        const QString key = t.font.key() + u'\n' + t.text;
        if (readied.contains(key))
            continue;
        readied << key;
        const QRect box
            = QFontMetricsF(t.font).boundingRect(t.text).translated(t.origin).toAlignedRect().adjusted(-2, -2, 2, 2);
        QImage scratch(box.size(), format);
        QPainter p(&scratch);
        if (!p.isActive())
            continue;
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-box.topLeft());
        p.setFont(t.font);
        p.setPen(t.pen);
        p.drawText(t.origin, t.text);
    }
}
