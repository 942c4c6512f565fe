/*
 * Builds the button from a content row and a spinner in one outer layout, of which one shows at a
 * time. Changes to the loading flag or the handler end in refresh(), which derives cursor,
 * visibility, opacity and enabled state afresh from the options. paintEvent() draws just the
 * background and border; the label, icons and spinner are child widgets on top of it.
 */
#include "common_widgets/primary_button/primary_button.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

PrimaryButton::PrimaryButton(Options options, QWidget* parent)
    : QAbstractButton(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("primaryButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(m_o.width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
        m_o.height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    if (m_o.width)
        setFixedWidth(*m_o.width);
    if (m_o.height)
        setFixedHeight(*m_o.height);

    auto* outer = box::row(this, m_o.padding.value_or(QMargins(0, 10, 0, 10)));
    m_content = new QWidget(this);
    // Covers the children too, so a click on the label, an icon or an interactive leading view
    // lands on the button itself.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = box::row(m_content, { 0, 0, 0, 0 }, 8);
    row->addStretch();
    if (m_o.leading) {
        m_leading = m_o.leading(m_content);
        if (m_leading)
            row->addWidget(m_leading);
    }
    m_label = new QLabel(m_o.label, m_content);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setObjectName(QStringLiteral("primaryButtonLabel"));
    const TextStyle labelStyle
        = m_o.labelStyle.value_or(AppTextStyle::text16StyleW500().withWeight(600).withColor(m_o.labelColor));
    labelStyle.applyTo(m_label);
    // Under the application's style sheet a palette colour does not reach the
    // label's text (a white label drew dark); a rule of its own does.
    m_label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(labelStyle.color.name(QColor::HexArgb)));
    row->addWidget(m_label);
    if (!m_o.trailingIcon.isEmpty()) {
        m_trailing = new MaterialIcon(m_o.trailingIcon, 18, m_o.labelColor, m_content);
        row->addWidget(m_trailing);
    }
    row->addStretch();
    outer->addWidget(m_content);

    m_spinner = new CircularProgress(24, m_o.spinnerColor, this);
    m_spinner->setStrokeWidth(1.5);
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(m_spinner, 0, Qt::AlignCenter);

    // A widget's graphics effect takes in its children, so the label and icons fade together with
    // the background.
    m_fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_fade);

    // A loading button is still enabled, because isDisabledState() is false while loading, so
    // `clicked` still arrives and has to be stopped here.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Presses reach the handler only while neither loading nor disabled.
        if (m_o.loading || !m_o.onPressed)
            return;
        // Called through a copy: the handler may replace itself with setOnPressed() or delete the
        // button, which would destroy the stored function while it runs. Nothing here touches the
        // button afterwards.
        auto handler = m_o.onPressed;
        handler();
    });
    refresh();
}

void PrimaryButton::setLoading(bool loading)
{
    m_o.loading = loading;
    refresh();
}

void PrimaryButton::setOnPressed(std::function<void()> onPressed)
{
    m_o.onPressed = std::move(onPressed);
    refresh();
}

void PrimaryButton::setLabel(const QString& label)
{
    m_o.label = label;
    m_label->setText(label);
}

// The brand blue given as a background counts as no colour given. With no handler and a
// `disabledColor` the answer is false and that colour is drawn; with no handler and no
// `disabledColor` the gradient stays and drawnOpacity() halves it.
bool PrimaryButton::showsGradient() const
{
    const bool standard = !m_o.backgroundColor || m_o.backgroundColor->rgba() == tokens::kBrandBlue;
    return standard && !(isDisabledState() && m_o.disabledColor);
}

QColor PrimaryButton::plainBackground() const
{
    if (isDisabledState() && m_o.disabledColor)
        return *m_o.disabledColor;
    return m_o.backgroundColor.value_or(tokens::color(tokens::kBrandBlue));
}

// Fading is for the gradient alone: a disabled button in a plain colour, such as a white one,
// stays at 1.0.
double PrimaryButton::drawnOpacity() const
{
    return isDisabledState() && showsGradient() ? 0.5 : 1.0;
}

void PrimaryButton::refresh()
{
    const bool disabled = isDisabledState();
    setCursor(disabled || m_o.loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_content->setVisible(!m_o.loading);
    m_spinner->setVisible(m_o.loading);
    m_fade->setOpacity(drawnOpacity());
    // At full opacity the effect is switched off, so the button paints directly and not through
    // it.
    m_fade->setEnabled(drawnOpacity() < 1.0);
    setEnabled(!disabled);
    update();
}

// A given width or height wins over the content. Otherwise the height is at least 44: content 39
// high gives 44, content 60 high gives 60, and a given height of 36 stays 36.
QSize PrimaryButton::sizeHint() const
{
    const QSize content = layout()->sizeHint();
    return QSize(m_o.width.value_or(content.width()), m_o.height.value_or(std::max(content.height(), 44)));
}

void PrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = ScreenUtil::r(m_o.cornerRadius);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    if (showsGradient()) {
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, tokens::color(tokens::kBrandBlue));
        g.setColorAt(1, tokens::color(tokens::kBrandBlueDeep));
        p.fillPath(path, g);
    } else {
        p.fillPath(path, plainBackground());
    }
    if (m_o.borderColor) {
        p.setPen(QPen(*m_o.borderColor, 1));
        p.drawPath(path);
    }
}
