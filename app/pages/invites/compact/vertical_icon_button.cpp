/*
 * Stacks an icon over a label in a plain widget and wraps it in a push button that draws its own
 * frame. The button holds the selected flag, from which setSelected derives the label colour and
 * paintEvent the fill and border. A click runs the given callback and leaves the flag alone, so
 * the owner calls setSelected on the buttons when the choice changes.
 */
#include "pages/invites/compact/vertical_icon_button.h"

#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/svg_gen_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

VerticalIconText::VerticalIconText(
    const QString& iconPath, const QString& label, int iconSize, const QColor& color, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("verticalIconText"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 4);
    column->addWidget(SvgGenImage(iconPath).svg(std::nullopt, iconSize, iconSize, this), 0, Qt::AlignHCenter);
    m_label = new QLabel(label, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setObjectName(QStringLiteral("verticalIconLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    setColor(color);
    // Mouse events pass through the icon and label to the button around them, which then takes
    // presses as one surface.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VerticalIconText::setColor(const QColor& color)
{
    // Restyles the label only; the icon was made without a colour override and looks the same in
    // both states.
    AppTextStyle::text12StyleW400().withColor(color).applyTo(m_label);
}

QString VerticalIconText::label() const
{
    return m_label->text();
}

VerticalChannelButton::VerticalChannelButton(const QString& iconPath, const QString& label, int sidePadding,
    bool selected, std::function<void()> onPressed, QWidget* parent)
    : QPushButton(parent)
    , m_selected(selected)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    auto* layout = box::row(this, { sidePadding, 10, sidePadding, 10 });
    // labelColor() reads m_selected, so the flag has to be set in the initialiser list, before
    // this call.
    m_content = new VerticalIconText(iconPath, label, 16, labelColor(), this);
    layout->addWidget(m_content);
    connect(this, &QPushButton::clicked, this, [onPressed] {
        if (onPressed)
            onPressed();
    });
    setSelected(selected);
}

void VerticalChannelButton::setSelected(bool selected)
{
    m_selected = selected;
    m_content->setColor(labelColor());
    update();
}

QColor VerticalChannelButton::labelColor() const
{
    return tokens::color(m_selected ? tokens::kBrandBlue : tokens::kSecondaryGrey);
}

QSize VerticalChannelButton::sizeHint() const
{
    // The button's own text and icon stay unset, so the size comes from the layout: the content
    // plus its padding.
    return layout()->sizeHint();
}

void VerticalChannelButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side centres the 1 px pen on whole pixels: a width of 100 gives a
    // box from 0.5 to 99.5, so the border is not cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = tokens::color(tokens::kBrandBlue);
    fill.setAlphaF(0.08f);
    p.setBrush(m_selected ? QBrush(fill) : QBrush(Qt::transparent));
    p.setPen(QPen(tokens::color(m_selected ? tokens::kBrandBlue : tokens::kBorderGrey), 1));
    p.drawRoundedRect(box, 8, 8);
}

// The shorter label gets the wider side padding, 24 against 15, which brings the two buttons
// closer in width.
VerticalEmailButton::VerticalEmailButton(bool selected, std::function<void()> onPressed, QWidget* parent)
    : VerticalChannelButton(QStringLiteral("assets/svg/real_email.svg"), QStringLiteral("Email"), 24, selected,
        std::move(onPressed), parent)
{
    setObjectName(QStringLiteral("verticalEmailButton"));
}

VerticalWhatsAppButton::VerticalWhatsAppButton(bool selected, std::function<void()> onPressed, QWidget* parent)
    : VerticalChannelButton(QStringLiteral("assets/svg/real_whatapp.svg"), QStringLiteral("WhatsApp"), 15, selected,
        std::move(onPressed), parent)
{
    setObjectName(QStringLiteral("verticalWhatsAppButton"));
}
