/*
 * Draws a label and a round remove button on a pill painted behind them, all in one brand blue at
 * different opacities. A click on the button only runs the given callback, so taking the chip off
 * the screen is left to the caller.
 */
#include "common_widgets/app_filter_chip/app_filter_chip.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {

// With a label no taller than the button, the chip is 16 + 2 * 4 = 24 px high. The right padding
// equals the vertical one, so the button sits evenly in the rounded end.
constexpr int kButtonSide = 16;
constexpr int kIconSize = 12;
constexpr int kGap = 6;
constexpr int kPadLeft = 10;
constexpr int kPadRight = 4;
constexpr int kPadVertical = 4;

QColor blueAt(double opacity)
{
    QColor c = tokens::color(tokens::kBrandBlue);
    c.setAlphaF(float(opacity));
    return c;
}

// QAbstractButton draws nothing itself and leaves paintEvent() pure virtual, so the disc and the
// cross are painted here.
class RemoveButton : public QAbstractButton {
public:
    explicit RemoveButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFixedSize(kButtonSide, kButtonSide);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Remove"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(blueAt(0.15));
        p.drawEllipse(rect());
        // Centres the cross with (16 - 12) / 2 = 2 px on each side.
        const QRectF icon((width() - kIconSize) / 2.0, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
        icons::paint(p, icon, QStringLiteral("close"), tokens::color(tokens::kBrandBlue));
    }
};

} // namespace

AppFilterChip::AppFilterChip(const QString& label, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent)
    , m_label(new AppText(label, AppTextStyle::text12StyleW500().withColor(tokens::color(tokens::kBrandBlue)), this))
    , m_remove(new RemoveButton(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The chip may be narrower than its size hint but not wider; when space is short the one-line
    // label ends in an ellipsis.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_label->setMaxLines(1);
    m_label->setOverflow(TextOverflow::ellipsis);
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = box::row(this, { kPadLeft, kPadVertical, kPadRight, kPadVertical }, kGap);
    row->addWidget(m_label, 1, Qt::AlignVCenter);
    row->addWidget(m_remove, 0, Qt::AlignVCenter);
    connect(m_remove, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] {
        if (onRemove)
            onRemove();
    });
}

void AppFilterChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    BoxDecoration deco;
    deco.color = blueAt(0.08);
    deco.borderColor = blueAt(0.35);
    deco.borderWidth = 1;
    // Half the height rounds the ends fully at whatever height the label gives.
    deco.radius = BorderRadius::circular(height() / 2.0);
    deco.paint(p, QRectF(rect()));
}
