/*
 * Draws the card and its icon badge by hand, without style sheets. The card keeps a strip around
 * its white box for the shadow, and the constructor's layout margins and paintEvent's box both
 * count that strip, so they must change together.
 */
#include "common_widgets/desktop_auth_layout/auth_card.h"

#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"
#include "utils/svg_gen_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kShadow = 8; // room for the soft shadow below and around the box
}

AuthCard::AuthCard(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    setObjectName(QStringLiteral("authCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const int pad = tokens::kAuthCardPadding;
    // With a padding of 36 the margins are 44, 40, 44 and 48. The box painted below is inset by 8,
    // 4, 8 and 12, which leaves exactly 36 px between its edge and the child on every side.
    auto* layout = box::column(this, { pad + kShadow, pad + kShadow / 2, pad + kShadow, pad + kShadow + kShadow / 2 });
    // A null child gives an empty card, and child() then returns null.
    if (child) {
        child->setParent(this);
        layout->addWidget(child);
    }
}

void AuthCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kShadow, kShadow / 2.0, -kShadow, -kShadow * 1.5);
    const double radius = tokens::kAuthCardRadius;
    // A faint shadow: a few widening, fading outlines below the box.
    for (int i = 1; i <= kShadow; ++i) {
        QPainterPath ring;
        // The rings are filled and overlap, so the tint is strongest next to the box. The last one
        // (i = 8) reaches 4 px to the sides, 2 above and 8 below, within the strip kept free. The
        // alpha falls from 6 at i = 1 to 2 at i = 8; the lower limit of 1 matters only for a
        // larger kShadow.
        ring.addRoundedRect(box.adjusted(-i / 2.0, -i / 4.0, i / 2.0, i), radius + i / 2.0, radius + i / 2.0);
        p.fillPath(ring, QColor(15, 23, 42, std::max(1, 6 - i / 2)));
    }
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    // The white fill must come after the rings, as it hides their overlapping middles.
    p.fillPath(path, Qt::white);
    p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
    p.drawPath(path);
}

AuthIconBadge::AuthIconBadge(QString svgPath, QWidget* parent)
    : QWidget(parent)
    , m_path(std::move(svgPath))
{
    setObjectName(QStringLiteral("authIconBadge"));
    setFixedSize(60, 60);
}

void AuthIconBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(path, tokens::color(tokens::kAvatarFill));
    const QPixmap picture
        = SvgGenImage(m_path).render(QSize(28, 28), tokens::color(tokens::kBrandBlue), devicePixelRatioF());
    // The target is in logical pixels, so a picture rendered larger for a dense screen still
    // covers 28 x 28, centred by (60 - 28) / 2 = 16.
    p.drawPixmap(QRect(16, 16, 28, 28), picture);
}
