#include "splash/kestrum_splash_screen.h"

#include "utils/app_text_style.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace {

constexpr QRgb kNight = 0xFF0F172A;
constexpr QRgb kSlate = 0xFF1E293B;
constexpr QRgb kDeepNight = 0xFF0B1428;
constexpr QRgb kSky = 0xFF38BDF8;
constexpr QRgb kIce = 0xFFCEEFFD;
constexpr double kLoopSeconds = 4.0;
constexpr double kEntranceMs = 1100.0;

QColor withOpacity(QRgb argb, double opacity)
{
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

// Cubic Bézier easing through (x1, y1) and (x2, y2), as CSS defines it.
double cubic(double x1, double y1, double x2, double y2, double t)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
double entranceCurve(double t)
{
    return cubic(0.2, 0.7, 0.2, 1.0, t);
}
double easeOut(double t)
{
    return cubic(0.0, 0.0, 0.58, 1.0, t);
}
double easeInOut(double t)
{
    return cubic(0.42, 0.0, 0.58, 1.0, t);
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

} // namespace

struct KestrumSplashScreen::Private {
    QString version;
    QElapsedTimer clock;
    QTimer frame;
    QPixmap background; // gradient and star dust, painted once per size
    double frozenLoop = -1;
    double frozenEntrance = -1;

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

    void paintBackground(const QSize& size)
    {
        background = QPixmap(size);
        QPainter p(&background);
        p.setRenderHint(QPainter::Antialiasing);
        const double W = size.width();
        const double H = size.height();
        // Alignment points (-0.7, -1) to (0.9, 1).
        QLinearGradient g(QPointF((1 - 0.7) / 2 * W, 0), QPointF((1 + 0.9) / 2 * W, H));
        g.setColorAt(0.0, QColor::fromRgba(kNight));
        g.setColorAt(0.4, QColor::fromRgba(kSlate));
        g.setColorAt(1.0, QColor::fromRgba(kDeepNight));
        p.fillRect(QRectF(0, 0, W, H), g);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 90; ++i) {
            const double x = std::fmod(137.5 * i, 100.0) / 100.0 * W;
            const double y = std::fmod(73.3 * i, 100.0) / 100.0 * H;
            const double r = 0.4 + 0.4 * (i % 3);
            p.setBrush(withOpacity(0xFFFFFFFF, 0.3 + 0.1 * (i % 5)));
            p.drawEllipse(QPointF(x, y), r, r);
        }
    }
};

KestrumSplashScreen::KestrumSplashScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("kestrumSplashScreen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    d->clock.start();
    d->frame.setInterval(16);
    connect(&d->frame, &QTimer::timeout, this, qOverload<>(&QWidget::update));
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

void KestrumSplashScreen::freezeAt(double loopT, double entrance)
{
    d->frozenLoop = loopT;
    d->frozenEntrance = entrance;
    update();
}

void KestrumSplashScreen::resizeEvent(QResizeEvent*)
{
    d->background = QPixmap();
}

void KestrumSplashScreen::paintEvent(QPaintEvent*)
{
    const double W = width();
    const double H = height();
    if (d->background.size() != size())
        d->paintBackground(size());

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, d->background);

    const double t = d->loopT();
    const double s = kLoopSeconds * t;
    const QPointF C(W / 2, 0.42 * H);

    // Breathing glow.
    {
        const double e = easeInOut((std::sin(2 * M_PI * t) + 1) / 2);
        const double g = 0.35 + 0.35 * e;
        const double k = 1 + 0.15 * e;
        const double radius = std::min(0.6 * W * k, 0.5 * H * k) / 2;
        QRadialGradient glow(C, radius);
        glow.setColorAt(0.0, withOpacity(kSky, g * 0.22 / 0.45));
        glow.setColorAt(0.6, withOpacity(kSky, 0));
        glow.setColorAt(1.0, withOpacity(kSky, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(C, radius, radius);
    }

    // Orbital rings.
    for (double delay : { 0.0, 0.6, 1.2, 1.8 }) {
        const double a = positiveMod(s - delay, kLoopSeconds);
        if (a > 2.4)
            continue;
        const double q = easeOut(std::clamp(a / 2.4, 0.0, 1.0));
        const double opacity = std::clamp((1 - q) * 0.9, 0.0, 1.0) * 0.5;
        const double r = (0.4 + 2.2 * q) * 160;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withOpacity(kSky, opacity), 1.5));
        p.drawEllipse(C, r, r);
    }

    // Entrance.
    const double en = d->entrance();
    const double opacity = std::clamp(entranceCurve(std::clamp(en / 0.6, 0.0, 1.0)), 0.0, 1.0);
    double scale;
    double rotate;
    if (en < 0.7) {
        const double u = entranceCurve(en / 0.7);
        scale = 0.6 + (1.05 - 0.6) * u;
        rotate = -12 + (2 - -12) * u;
    } else {
        const double u = easeOut((en - 0.7) / 0.3);
        scale = 1.05 + (1.0 - 1.05) * u;
        rotate = 2 + (0 - 2) * u;
    }

    // Lens mark, 120 px centred on C.
    {
        const double r = 60;
        p.save();
        p.setOpacity(opacity);
        p.translate(C);
        p.rotate(rotate);
        p.scale(scale, scale);
        p.rotate(std::fmod(t * 2.0 / 9.0 * 360.0, 360.0));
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

    // Wordmark, tagline and dots below the mark.
    double y = C.y() + 60 + 36;
    {
        const QFont f = interFontKestrumSplashScreen(52, 700, -2.08);
        p.setFont(f);
        const QFontMetricsF fm(f);
        p.save();
        p.setOpacity(opacity);
        p.setPen(Qt::white);
        const QString word = QStringLiteral("Kestrum");
        const double shift = (1 - opacity) * 16;
        p.drawText(QPointF(W / 2 - fm.horizontalAdvance(word) / 2, y + shift + fm.ascent()), word);
        p.restore();
        y += 52 + 14;
    }
    {
        const QFont f = interFontKestrumSplashScreen(12, 400, 3.84);
        p.setFont(f);
        const QFontMetricsF fm(f);
        const QString tagline = QStringLiteral("THE FUTURE OF WORK IS AGENTIC");
        p.setPen(withOpacity(kIce, 0.55));
        p.drawText(QPointF(W / 2 - fm.horizontalAdvance(tagline) / 2, y + fm.ascent()), tagline);
        y += 12 + 40;
    }
    {
        const double total = 3 * 7 + 2 * 8;
        for (int i = 0; i < 3; ++i) {
            const double phi = positiveMod(s - 0.16 * i, 1.4) / 1.4;
            const double e = easeInOut((std::sin(2 * M_PI * phi - M_PI / 2) + 1) / 2);
            const double op = 0.4 + 0.6 * e;
            const double radius = 3.5 * (0.6 + 0.4 * e);
            const QPointF c(W / 2 - total / 2 + 3.5 + i * 15, y + 3.5);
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

    // Footer.
    {
        const QFont f = interFontKestrumSplashScreen(11, 500, 0.44);
        p.setFont(f);
        const QFontMetricsF fm(f);
        const double baseline = H - 28 - fm.descent();
        p.setPen(withOpacity(0xFFFFFFFF, 0.4));
        p.drawText(QPointF(32, baseline), QStringLiteral("V ") + d->version);
        const QString right = QStringLiteral("© 2026 KESTRUM");
        p.setPen(withOpacity(0xFFFFFFFF, 0.28));
        p.drawText(QPointF(W - 32 - fm.horizontalAdvance(right), baseline), right);
    }
}
