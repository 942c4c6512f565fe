/*
 * Lays out a colour dialog in which the palette and the hex box both edit one colour, m_selected,
 * and the channel numbers show it. A palette change goes through select() and rewrites the hex
 * text; a complete typed hex value goes through select() and is then pushed into the palette. Save
 * passes m_selected to the callback and then asks to be closed, while Cancel only asks to be
 * closed. show() puts the dialog in an overlay layer and turns that request into closing the
 * layer.
 */
#include "common_widgets/custom_color_picker/custom_color_picker.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/custom_color_picker/hsv_color_palette.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kPickerWidth = 300;
// The height of the colour area as a share of the picker's width: 300 * 0.7 gives 210.
constexpr double kAreaHeightFactor = 0.7;
constexpr int kCustomColorPickerButtonHeight = 50;
constexpr int kChannelRadius = 10;

using tokens::px;

// A filled, rounded background for the hex field and the channel values; their layouts sit on top
// of it.
class Box : public QWidget {
public:
    Box(QColor fill, double radius, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_fill(fill)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BoxDecoration deco;
        deco.color = m_fill;
        deco.radius = BorderRadius::circular(m_radius);
        deco.paint(p, QRectF(rect()));
    }

private:
    QColor m_fill;
    double m_radius;
};

// `_colorValueBox`: a channel's label and number.
QWidget* channelBox(const QString& label, AppText*& number, QWidget* parent)
{
    auto* box = new Box(tokens::color(tokens::kTrackGrey), kChannelRadius, parent);
    auto* column = box::column(box, { 0, 12, 0, 12 }, 4);
    auto* caption = new AppText(label, TextStyle { 12, 500, tokens::color(tokens::kNeutralGrey) }, box);
    caption->setAlignment(Qt::AlignHCenter);
    // Handed back through the reference so that select() can rewrite it; it stays empty until the
    // constructor's last call.
    number = new AppText(QString(), TextStyle { 16, 700, tokens::color(tokens::kTextStandard) }, box);
    number->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    column->addWidget(number);
    return box;
}

} // namespace

QString CustomColorPicker::hexText(const QColor& color)
{
    // The padding keeps the alpha digits in place when alpha is small, so that mid(2) removes them
    // and nothing else. Opaque 33, 150, 243 is FF2196F3 and gives 2196F3; with alpha 0 the number
    // prints as 2196F3 alone, and without padding the red digits would be cut off.
    return QString::number(color.rgba(), 16).toUpper().rightJustified(8, u'0').mid(2);
}

CustomColorPicker::CustomColorPicker(
    const QColor& current, std::function<void(const QColor&)> onSelected, QWidget* parent)
    : QWidget(parent)
    , m_selected(current)
    , m_onSelected(std::move(onSelected))
    , m_palette(new HsvColorPalette(current, kPickerWidth, kAreaHeightFactor))
    , m_hex(new QLineEdit)
{
    // Lets whatever lies behind the dialog show outside the rounded corners that paintEvent()
    // draws.
    setAttribute(Qt::WA_TranslucentBackground);
    const int pad = px(ScreenUtil::r(20));
    auto* outer = box::column(this, { 0, 0, 0, 0 });

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area, its viewport and the body must all be transparent, or they would cover the
    // rounded white background painted by this widget.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget;
    m_body = body;
    auto* column = box::column(body, { pad, pad, pad, pad }, 0);

    column->addWidget(new AppText(QStringLiteral("Select Color"), AppTextStyle::text16StyleW600(), body));
    column->addSpacing(px(ScreenUtil::h(20)));
    column->addWidget(m_palette, 0, Qt::AlignHCenter);

    auto* hexBox = new Box(tokens::color(tokens::kTrackGrey), ScreenUtil::r(8), body);
    hexBox->setFixedWidth(px(ScreenUtil::w(100)));
    auto* hexRow = box::row(hexBox, { px(ScreenUtil::w(8)), 0, px(ScreenUtil::w(8)), 0 }, 0);
    const TextStyle hexStyle = AppTextStyle::text14StyleW600().withColor(tokens::color(tokens::kBrandBlue));
    auto* prefix = new QLabel(QStringLiteral("#"), hexBox);
    prefix->setFont(hexStyle.font());
    prefix->setStyleSheet(QStringLiteral("color: %1;").arg(hexStyle.color.name()));
    m_hex->setParent(hexBox);
    m_hex->setFrame(false);
    m_hex->setAlignment(Qt::AlignCenter);
    m_hex->setPlaceholderText(QStringLiteral("HEX"));
    m_hex->setFont(hexStyle.font());
    m_hex->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }").arg(hexStyle.color.name()));
    m_hex->setText(hexText(current));
    hexRow->addWidget(prefix);
    hexRow->addWidget(m_hex, 1);
    // Taken after the font and style sheet are set, because the size hint depends on them.
    hexBox->setFixedHeight(m_hex->sizeHint().height() + 12);
    column->addWidget(hexBox, 0, Qt::AlignHCenter);
    column->addSpacing(px(ScreenUtil::h(16)));

    auto* channels = new QHBoxLayout;
    channels->setSpacing(0);
    const char* names[] = { "R", "G", "B" };
    // The spacers put 4 pixels at each outer edge and 8 between neighbouring boxes, and the equal
    // stretch gives the boxes the same width.
    for (int i = 0; i < 3; ++i) {
        auto* boxWidget = channelBox(QString::fromLatin1(names[i]), m_channels[i], body);
        channels->addSpacing(4);
        channels->addWidget(boxWidget, 1);
        channels->addSpacing(4);
    }
    column->addLayout(channels);
    column->addSpacing(px(ScreenUtil::h(16)));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(ScreenUtil::w(12)));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), body);
    cancel->setProperty("kind", QStringLiteral("outlined"));
    cancel->setFixedHeight(kCustomColorPickerButtonHeight);
    cancel->setCursor(Qt::PointingHandCursor);
    m_cancel = cancel;
    PrimaryButton::Options save;
    save.label = QStringLiteral("Save");
    save.height = kCustomColorPickerButtonHeight;
    save.cornerRadius = 8;
    save.labelStyle = AppTextStyle::text16StyleW500().withWeight(600).withColor(tokens::color(tokens::kWhite));
    // The callback runs first, while the dialog still exists; the close request comes last because
    // it can end the dialog's life.
    save.onPressed = [this] {
        if (m_onSelected)
            m_onSelected(m_selected);
        m_onSelected = nullptr; // at most once
        Q_EMIT closeRequested();
    };
    m_save = new PrimaryButton(save, body);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_save, 1);
    column->addLayout(buttons);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // Closes without touching the callback, so cancelling reports nothing.
    connect(cancel, &QPushButton::clicked, this, &CustomColorPicker::closeRequested);
    connect(m_palette, &HsvColorPalette::colorChanged, this, [this](const QColor& c) { select(c, true); });
    // textEdited fires for the user's typing only, so the setText() in select() does not come back
    // here.
    connect(m_hex, &QLineEdit::textEdited, this, [this](const QString& text) {
        // While the text is incomplete the last valid colour stays selected, and that is what Save
        // would hand over.
        if (text.size() != 6)
            return;
        bool ok = false;
        // fromRgba() reads the top byte as alpha, so FF makes a typed colour opaque: 2196F3
        // becomes FF2196F3. Text that is not hexadecimal, such as 21G6F3, fails the conversion and
        // changes nothing.
        const uint argb = QString(QStringLiteral("FF") + text).toUInt(&ok, 16);
        if (!ok)
            return;
        // The typed text stays as typed; the palette follows the colour.
        select(QColor::fromRgba(argb), false);
        // setColor() emits no colorChanged, so this cannot loop back and rewrite the text being
        // typed.
        m_palette->setColor(m_selected);
    });
    // Fills the channel numbers, which needs all three labels to exist; the hex text was already
    // set above.
    select(current, false);
}

QSize CustomColorPicker::sizeHint() const
{
    // Asks the body rather than the scroll area, whose own hint is capped and could make the
    // dialog smaller than its content.
    return m_body->sizeHint();
}

// After construction the selected colour changes only here, which keeps it and the channel numbers
// in step. The palette is left alone: it is either the source of the change or updated by the
// caller.
void CustomColorPicker::select(const QColor& color, bool rewriteHex)
{
    m_selected = color;
    if (rewriteHex)
        m_hex->setText(hexText(color));
    m_channels[0]->setText(QString::number(color.red()));
    m_channels[1]->setText(QString::number(color.green()));
    m_channels[2]->setText(QString::number(color.blue()));
}

QStringList CustomColorPicker::channelTexts() const
{
    return { QStringLiteral("R ") + m_channels[0]->text(), QStringLiteral("G ") + m_channels[1]->text(),
        QStringLiteral("B ") + m_channels[2]->text() };
}

void CustomColorPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    BoxDecoration deco;
    deco.color = tokens::color(tokens::kWhite);
    deco.radius = BorderRadius::circular(ScreenUtil::r(12));
    deco.paint(p, QRectF(rect()));
}

void CustomColorPicker::show(const QColor& current, std::function<void(const QColor&)> onSelected)
{
    // Without a host no dialog is made and the callback is dropped without being called.
    OverlayHost* host = OverlayHost::instance();
    if (!host)
        return;
    auto* dialog = new CustomColorPicker(current, std::move(onSelected));
    OverlayOptions options;
    options.barrierOpacity = tokens::kDialogBarrierOpacity;
    // Centres the dialog at its preferred size, shrunk where needed to leave the inset on every
    // side. With an inset of 20, a hint of 340 by 700 in an area of 800 by 600 becomes 340 by 560,
    // and the body scrolls.
    options.placement = [](const QRect& area, QWidget* content) {
        const int inset = int(std::round(ScreenUtil::w(20)));
        const QSize hint = content->sizeHint();
        const int width = std::min(hint.width(), area.width() - 2 * inset);
        const int height = std::min(hint.height(), area.height() - 2 * inset);
        QRect r(0, 0, width, height);
        r.moveCenter(area.center());
        return r;
    };
    OverlayLayer* layer = host->push(dialog, options);
    // Save and Cancel both end here; the dialog itself knows nothing of the layer it lives in.
    QObject::connect(dialog, &CustomColorPicker::closeRequested, layer, &OverlayLayer::close);
}
