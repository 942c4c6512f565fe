/*
 * Draws and wires the repeated pieces of the wide sign-in and sign-up cards. The button paints
 * itself from its style and its busy flag, and the same flag decides whether a click reaches the
 * stored callback. The captions go through one label factory, which fixes plain text and word
 * wrap, and then add their own name and alignment. The button and the text link both run a copy of
 * their callback, because a handler may destroy the widget that holds it.
 */
#include "common_widgets/desktop_auth_layout/auth_widgets.h"

#include "common_widgets/layout/box_layouts.h"
#include "core/app_form.h"
#include "common_widgets/progress/circular_progress.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/svg_gen_image.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

AuthPrimaryButton::AuthPrimaryButton(QString label, std::function<void()> onPressed, QWidget* parent)
    : AuthPrimaryButton(std::move(label), std::move(onPressed), Style {}, parent)
{
}

AuthPrimaryButton::AuthPrimaryButton(QString label, std::function<void()> onPressed, Style style, QWidget* parent)
    : QAbstractButton(parent)
    , m_onPressed(std::move(onPressed))
    , m_style(style)
{
    setObjectName(QStringLiteral("authPrimaryButton"));
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(tokens::kAuthButtonHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_ring = new CircularProgress(20, Qt::white, this);
    m_ring->setStrokeWidth(2);
    // The ring is a child lying on top of the button, so it has to let the mouse through to the
    // button below.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->hide();
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A busy button stays enabled and still emits clicked for mouse and keyboard, so presses
        // are dropped here.
        if (!m_busy && m_onPressed) {
            // The handler may delete this button and m_onPressed with it; the local copy keeps the
            // running function alive.
            auto handler = m_onPressed;
            handler();
        }
    });
}

void AuthPrimaryButton::setBusy(bool busy)
{
    m_busy = busy;
    m_ring->setVisible(busy);
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void AuthPrimaryButton::setLabel(const QString& label)
{
    setText(label);
    update();
}

QSize AuthPrimaryButton::sizeHint() const
{
    // The width is only a starting wish, as the Expanding policy lets a layout stretch it; the
    // height matches the fixed one.
    return { 200, tokens::kAuthButtonHeight };
}

void AuthPrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before the fill so that it dims the blue shape. The ring is a widget of its own and is
    // not drawn by this painter.
    if (m_busy)
        p.setOpacity(m_style.busyOpacity);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_style.radius, m_style.radius);
    p.fillPath(path, tokens::color(tokens::kBrandBlue));
    // Centred on each paint, so it follows a resize: a 20 px ring in a 300 px wide button sits at
    // x = 140.
    m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
    if (m_busy)
        return;
    p.setPen(Qt::white);
    p.setFont(TextStyle { m_style.fontSize, 600, Qt::white, {} }.font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

QLabel* authText(const QString& text, double px, int weight, QRgb argb, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Keeps text that looks like markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    TextStyle { px, weight, tokens::color(argb), {} }.applyTo(label);
    return label;
}

QLabel* authLabel(const QString& text, QWidget* parent)
{
    auto* label = authText(text, 12, 500, tokens::kSecondaryGrey, parent);
    label->setObjectName(QStringLiteral("authLabel"));
    return label;
}

QLabel* authTitle(const QString& text, double px, QWidget* parent)
{
    auto* label = authText(text, px, 700, tokens::kTextOnSurface, parent);
    label->setObjectName(QStringLiteral("authTitle"));
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

QLabel* authSubtitle(const QString& text, QWidget* parent)
{
    auto* label = authText(text, 13, 400, tokens::kSecondaryGrey, parent);
    label->setObjectName(QStringLiteral("authSubtitle"));
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

AuthTextLink::AuthTextLink(const QString& text, std::function<void()> onTap, double px, int weight, QWidget* parent)
    : QLabel(text, parent)
    , m_onTap(std::move(onTap))
    , m_px(px)
    , m_weight(weight)
{
    setTextFormat(Qt::PlainText);
    // Applies the font, colour and cursor for the first time, so m_px and m_weight must be set
    // before it.
    setActive(true);
}

void AuthTextLink::setActive(bool active)
{
    m_active = active;
    TextStyle { m_px, m_weight, tokens::color(active ? tokens::kBrandBlue : tokens::kSecondaryGrey), {} }.applyTo(this);
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AuthTextLink::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label cancels the tap, as with a button.
    if (m_active && m_onTap && rect().contains(event->position().toPoint())) {
        auto tap = m_onTap;
        tap();
    }
}

// The width is multiplied before it is divided to keep the integer ratio: 48 gives 230, and 40
// gives 9200 / 48, cut to 191.
QWidget* authDarkLogo(int height, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = box::row(holder, { 0, 0, 0, 0 });
    // The logo's picture is 230 x 48.
    auto* logo = SvgGenImage(QStringLiteral("assets/svg/kestrum_CRM_Logo_Dark.svg"))
                     .svg(std::nullopt, height * 230 / 48, height, holder);
    logo->setObjectName(QStringLiteral("darkLogo"));
    row->addWidget(logo, 0, Qt::AlignHCenter);
    return holder;
}

AppForm* authForm(QWidget* owner)
{
    // It has no parent, since as a child of `owner` it could be deleted before the fields that
    // still have to leave it. `owner` must not be null: its signal is what deletes the form.
    auto* form = new AppForm;
    // `destroyed` comes after the widget has deleted its children.
    QObject::connect(owner, &QObject::destroyed, [form] { delete form; });
    return form;
}
