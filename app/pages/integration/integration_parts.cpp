/*
 * Supplies the round marks, buttons and small texts that the phone and desktop integration pages
 * have in common. Marks are a painted circle with an icon child placed by hand. The two button
 * classes leave label, action and state overlay to DtLabelledButton and paint their own ground
 * before asking it for the content; the helper functions return ready buttons with fixed object
 * names. An empty action stands for a control that cannot be pressed, and the painting follows
 * from the enabled state.
 */
#include "pages/integration/integration_parts.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/app_clock.h"
#include "utils/empty_text.h"
#include "utils/locale_format.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace integration_parts {

namespace {

constexpr int kButtonPadding = 16; // the kit's button side padding, where its spinner stands

// A plain disc. Its fixed, equal sides make the ellipse drawn in rect() a true circle and keep a
// layout from stretching it.
class Circle : public QWidget {
public:
    Circle(QColor fill, int diameter, QWidget* parent)
        : QWidget(parent)
        , m_fill(fill)
    {
        setFixedSize(diameter, diameter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawEllipse(rect());
    }

private:
    QColor m_fill;
};

} // namespace

QWidget* iconCircle(const QString& icon, tokens::Colour iconColour, QColor fill, int diameter, QWidget* parent)
{
    auto* circle = new Circle(fill, diameter, parent);
    // Without an icon the circle comes back bare, and the caller can place its own mark on it, as
    // the LinkedIn tab does with its logo.
    if (icon.isEmpty())
        return circle;
    // The icon is asked for at half the diameter and centred by the size it really has. For a
    // diameter of 72 that is 36, and a mark 36 wide stands at (72 - 36) / 2 = 18.
    const int size = diameter / 2;
    auto* mark = new MaterialIcon(icon, size, tokens::color(iconColour), circle);
    mark->move((diameter - mark->width()) / 2, (diameter - mark->height()) / 2);
    return circle;
}

QWidget* checkBubble(tokens::Colour colour, QWidget* parent)
{
    QWidget* bubble = iconCircle(QStringLiteral("check"), colour, dt::withAlpha(colour, 0.12), 88, parent);
    bubble->setObjectName(QStringLiteral("integrationCheckBubble"));
    return bubble;
}

QString formatConnected(const std::optional<QDateTime>& at)
{
    // A missing time and an invalid one are treated alike, and both take the dash that orDash
    // gives for empty text.
    if (!at || !at->isValid())
        return orDash(QString());
    return locale_format::format(app_clock::local(*at), u"dd/MM/yyyy, HH:mm:ss");
}

QLabel* unavailableNote(const QString& text, QWidget* parent)
{
    QLabel* note = dt::label(text, 12, 400, tokens::kSecondaryGrey, parent);
    note->setObjectName(QStringLiteral("integrationUnavailableNote"));
    note->setAlignment(Qt::AlignCenter);
    return note;
}

FilledButton::FilledButton(
    QString icon, QString label, std::function<void()> onPressed, QWidget* parent, std::optional<tokens::Colour> fill)
    : DtLabelledButton(std::move(icon), std::move(label), std::move(onPressed), 40, parent)
    , m_fill(fill)
{
}

void FilledButton::setFlat(bool flat)
{
    // Changes the painting alone; whether the button can be pressed depends on its action.
    m_flat = flat;
    update();
}

void FilledButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A control that cannot be pressed (a connection starting, nothing to
    // start) takes the flat grey fill.
    const bool grey = m_flat || !isEnabled();
    if (grey)
        dt::paintBox(p, rect(), tokens::kFieldRadius, dt::c(tokens::kBorderGrey), Qt::transparent);
    else if (m_fill)
        dt::paintBox(p, rect(), tokens::kFieldRadius, dt::c(*m_fill), Qt::transparent);
    else
        dt::paintPrimaryGradient(p, rect(), tokens::kFieldRadius);
    // The hover or press tint goes over the fill and under the content; a fully transparent one is
    // skipped.
    const QColor overlay = stateOverlay(Qt::white);
    if (overlay.alpha() > 0)
        dt::paintBox(p, rect(), tokens::kFieldRadius, overlay, Qt::transparent);
    // Wider than its content (a full-width button): the content centred.
    p.translate(centringOffset(), 0);
    // The painter was moved after the boxes were drawn, so the ground still covers the whole
    // button and the shift applies to the content alone.
    paintContent(p, grey ? dt::c(tokens::kDisabledText) : QColor(Qt::white));
}

int FilledButton::centringOffset() const
{
    // Half of the width beyond the button's own hint: 300 wide with a hint of 140 gives 80. A
    // button at or below its hint gives 0, so the content does not slide off to the left.
    return std::max(0, (width() - sizeHint().width()) / 2);
}

void FilledButton::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first and the spinner is moved afterwards, so this
    // position is the one that stays. With an offset of 80 it stands at 16 + 80 = 96, in line with
    // the shifted content. A button without a spinner child skips the move.
    DtLabelledButton::resizeEvent(event);
    if (auto* spinner = findChild<QWidget*>(QStringLiteral("buttonSpinner"), Qt::FindDirectChildrenOnly))
        spinner->move(kButtonPadding + centringOffset(), spinner->y());
}

OutlinedButton::OutlinedButton(
    QString icon, QString label, tokens::Colour colour, std::function<void()> onPressed, int height, QWidget* parent)
    : DtLabelledButton(std::move(icon), std::move(label), std::move(onPressed), height, parent)
    , m_colour(colour)
{
}

void OutlinedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // One colour serves for the border and the content, so a disabled button fades as a whole. The
    // overlay keeps the button's own colour.
    const QColor colour = isEnabled() ? dt::c(m_colour) : dt::withAlpha(tokens::kTextOnSurface, 0.38);
    dt::paintBox(p, rect(), tokens::kFieldRadius, stateOverlay(dt::c(m_colour)), colour);
    paintContent(p, colour);
}

OutlinedButton* refreshButton(std::function<void()> action, bool compact, QWidget* parent)
{
    // The compact form is 32 high and the normal one 40, the height the disconnect button has.
    auto* button = new OutlinedButton(QStringLiteral("refresh"), QStringLiteral("Refresh Status"), tokens::kBrandBlue,
        std::move(action), compact ? 32 : 40, parent);
    button->setObjectName(QStringLiteral("integrationRefreshStatus"));
    return button;
}

OutlinedButton* disconnectButton(const QString& label, bool busy, std::function<void()> action, QWidget* parent)
{
    // While busy the given action is dropped, so pressing again cannot start a second disconnect.
    auto* button
        = new OutlinedButton(QStringLiteral("logout"), label, tokens::kDangerRed, busy ? nullptr : action, 40, parent);
    button->setObjectName(QStringLiteral("integrationDisconnect"));
    button->setBusy(busy, dt::c(tokens::kDangerRed));
    return button;
}

} // namespace integration_parts
