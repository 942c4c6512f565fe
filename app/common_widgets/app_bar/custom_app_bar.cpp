/*
 * Builds a title bar once from its options and paints the background and shadow by hand. The
 * constructor lays out a leading control, the title and the actions in a row, then an optional
 * bottom widget, then an empty strip for the shadow. paintEvent() works out the height of that
 * strip again from shownElevation(), so both places must use the same formula. The loading
 * indicator is independent of the bar and paints a faint ring under its spinner.
 */
#include "common_widgets/app_bar/custom_app_bar.h"

#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "core/navigator.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kBarHeight = 56;

QToolButton* iconButton(const QString& icon, int size, const QColor& color, QWidget* parent)
{
    return iconToolButton(icon, size, color, QSize(40, 40), parent);
}

} // namespace

// Undoes the sRGB curve for each channel and weights the results; the weights add up to 1, so
// black gives 0 and white 1. Alpha is ignored.
double CustomAppBar::luminance(const QColor& color)
{
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Pure green has luminance 0.7152 and gets dark icons; pure red has 0.2126 and gets white ones.
QColor CustomAppBar::iconColorFor(const QColor& background)
{
    return luminance(background) > 0.5 ? tokens::color(tokens::kTextOnSurface) : QColor(Qt::white);
}

// The leading control is chosen in order: the caller's widget, the arrow asked for by
// showBackButton, then an automatic arrow if more than one route is open. The depth is read once,
// here, so later navigation does not add or remove the arrow.
CustomAppBar::CustomAppBar(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("customAppBar"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(kBarHeight);
    auto* row = box::row(bar, { 4, 0, 8, 0 }, 4);
    // Reads only the options, so it can be called before the child widgets exist.
    const QColor icons = iconColor();

    if (m_o.leading) {
        m_leading = m_o.leading;
        m_leading->setParent(bar);
    } else if (m_o.showBackButton) {
        auto* back = iconButton(QStringLiteral("arrow_back_ios_new"), 20, m_o.backArrowColor, bar);
        back->setObjectName(QStringLiteral("appBarBack"));
        // Without a callback the arrow falls back on the navigator.
        connect(back, &QToolButton::clicked, this, [this] {
            if (m_o.onBackPressed)
                m_o.onBackPressed();
            else
                core::Navigator::instance().back();
        });
        m_leading = back;
    } else if (core::Navigator::instance().depth() > 1) {
        // The toolkit's automatic leading: a back button while the route can close.
        auto* back = iconButton(QStringLiteral("arrow_back"), 24, icons, bar);
        back->setObjectName(QStringLiteral("appBarAutoBack"));
        connect(back, &QToolButton::clicked, this, [] { core::Navigator::instance().back(); });
        m_leading = back;
    }
    if (m_leading)
        row->addWidget(m_leading);
    else
        row->addSpacing(12);

    // A title longer than the bar leaves room for ends in "…" (a phone's
    // bar beside its actions); it never widens the screen.
    m_title = new ElidedLabel(m_o.title, 18, 500, tokens::kTextStandard, bar);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    // The title keeps the standard text colour whatever textColor says; that option reaches only
    // the icons.
    AppTextStyle::text18StyleW500().withColor(tokens::color(tokens::kTextStandard)).applyTo(m_title);
    m_title->setAlignment(m_o.centerTitle ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    row->addWidget(m_title, 1);
    for (QWidget* action : std::as_const(m_o.actions)) {
        action->setParent(bar);
        // Both roles are set so that labels and buttons alike pick up the icon colour. A
        // MaterialIcon is given its colour through its own setter as well.
        QPalette pal = action->palette();
        pal.setColor(QPalette::WindowText, icons);
        pal.setColor(QPalette::ButtonText, icons);
        action->setPalette(pal);
        if (auto* icon = qobject_cast<MaterialIcon*>(action))
            icon->setColor(icons);
        row->addWidget(action);
    }
    // Balances the leading control with equal space on the right, so the title is centred on the
    // bar and not on what is left of it. The size hint is used because nothing has been laid out
    // yet.
    if (m_o.centerTitle && m_o.actions.isEmpty() && m_leading)
        row->addSpacing(m_leading->sizeHint().width());
    column->addWidget(bar);
    if (m_o.bottom) {
        m_o.bottom->setParent(this);
        column->addWidget(m_o.bottom);
    }
    // Keeps room for the shadow below the content: elevation 0.5 takes 1 px, elevation 1 takes 2
    // px, and no shadow takes none.
    const int shadowSpace = int(std::ceil(shownElevation() * 2));
    column->addSpacing(shadowSpace);
}

// `onBackPressed` runs only from the arrow that `showBackButton` adds; the automatic arrow goes
// straight to the navigator.
CustomAppBar* CustomAppBar::secondary(const QString& title, QList<QWidget*> actions,
    std::function<void()> onBackPressed, bool showBackButton, QWidget* parent)
{
    Options o;
    o.title = title;
    o.actions = std::move(actions);
    o.centerTitle = true;
    o.elevation = 1;
    o.onBackPressed = std::move(onBackPressed);
    o.showBackButton = showBackButton;
    o.textColor = tokens::color(tokens::kTextOnSurface);
    o.shadow = true;
    return new CustomAppBar(std::move(o), parent);
}

// Elevation 0 makes the shown shadow zero although `shadow` is set. The explicit white text colour
// keeps iconColor() from deriving one.
CustomAppBar* CustomAppBar::transparent(QList<QWidget*> actions, QWidget* leading, bool showBackButton, QWidget* parent)
{
    Options o;
    o.actions = std::move(actions);
    o.centerTitle = true;
    o.leading = leading;
    o.showBackButton = showBackButton;
    o.textColor = QColor(Qt::white);
    o.backgroundColor = Qt::transparent;
    o.elevation = 0;
    o.shadow = true;
    return new CustomAppBar(std::move(o), parent);
}

// An explicit colour wins. A fully transparent background is judged by the application's window
// colour, because luminance() would look at its RGB values and ignore the alpha.
QColor CustomAppBar::iconColor() const
{
    if (m_o.textColor)
        return *m_o.textColor;
    if (m_o.backgroundColor.alpha() == 0)
        return iconColorFor(QApplication::palette().color(QPalette::Window));
    return iconColorFor(m_o.backgroundColor);
}

// The elevation counts only while the shadow is on.
double CustomAppBar::shownElevation() const
{
    return m_o.shadow ? m_o.elevation.value_or(0.5) : 0.0;
}

void CustomAppBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int shadow = int(std::ceil(shownElevation() * 2));
    // The background stops above the shadow strip, which would otherwise be painted over with the
    // bar's colour.
    p.fillRect(QRect(0, 0, width(), height() - shadow), m_o.backgroundColor);
    if (shadow > 0) {
        QLinearGradient g(QPointF(0, height() - shadow), QPointF(0, height()));
        // The alpha works out as int(40.16) = 40 at the top edge of the strip.
        g.setColorAt(0, QColor(0, 0, 0, int(255 * 0.45 * 0.35)));
        g.setColorAt(1, tokens::color(tokens::kClearBlack));
        p.fillRect(QRect(0, height() - shadow, width(), shadow), g);
    }
}

// The stroke and the margins scale with the screen, while the diameter stays at 24.
AppBarLoadingIndicator::AppBarLoadingIndicator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appBarLoadingIndicator"));
    m_diameter = 24;
    m_stroke = ScreenUtil::w(2);
    auto* row = box::row(this, { 0, qRound(ScreenUtil::h(8)), qRound(ScreenUtil::w(16)), qRound(ScreenUtil::h(8)) });
    m_spinner = new CircularProgress(m_diameter, tokens::color(tokens::kBrandBlue), this);
    m_spinner->setStrokeWidth(m_stroke);
    row->addWidget(m_spinner);
}

void AppBarLoadingIndicator::paintEvent(QPaintEvent*)
{
    // The track behind the spinner: the same blue at 10 %.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor track = tokens::color(tokens::kBrandBlue);
    track.setAlphaF(0.1f);
    p.setPen(QPen(track, m_stroke));
    const QRectF ring
        = QRectF(m_spinner->geometry()).adjusted(m_stroke / 2, m_stroke / 2, -m_stroke / 2, -m_stroke / 2);
    // A pen is centred on its path, so the ring is inset by half the stroke to stay within the
    // spinner's rectangle: a stroke of 2 on 24 px draws an ellipse 22 px wide.
    p.drawEllipse(ring);
}
