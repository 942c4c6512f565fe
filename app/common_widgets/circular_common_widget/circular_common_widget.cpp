#include "common_widgets/circular_common_widget/circular_common_widget.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "utils/app_text_style.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

CircularCommonWidget::CircularCommonWidget(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
    , m_radius(std::max(1, qRound(ScreenUtil::r(m_o.radius))))
{
    setObjectName(QStringLiteral("circularCommonWidget"));
    setFixedSize(2 * m_radius, 2 * m_radius);
    if (!m_o.selectionMode && !m_o.profilePictureUrl.isEmpty()) {
        const QUrl url(m_o.profilePictureUrl);
        if (auto cached = NetworkImageCache::instance().cached(url)) {
            m_picture = *cached;
        } else {
            QPointer<CircularCommonWidget> self(this);
            NetworkImageCache::instance().load(url, this, [self](const QImage& image) {
                if (!self)
                    return;
                self->m_picture = image;
                self->update();
            });
        }
    }
}

CircularCommonWidget::Shows CircularCommonWidget::shows() const
{
    if (m_o.selectionMode)
        return Shows::tick;
    if (!m_picture.isNull())
        return Shows::picture;
    if (!m_o.svgIconPath.isEmpty())
        return Shows::svgIcon;
    if (StringInitialExtension::isValidInitial(m_o.name))
        return Shows::initial;
    return Shows::personIcon;
}

QString CircularCommonWidget::initial() const
{
    return StringInitialExtension::safeInitial(m_o.name);
}

QColor CircularCommonWidget::fillColor() const
{
    if (m_o.selectionMode)
        return m_o.selected ? tokens::color(tokens::kBrandBlue) : QColor::fromRgba(tokens::kBrandBlueTint);
    if (m_o.tintColor) {
        QColor c = *m_o.tintColor;
        c.setAlpha(20);
        return c;
    }
    return tokens::color(tokens::kAvatarFill);
}

void CircularCommonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    const Shows what = shows();
    if (what == Shows::picture) {
        QPainterPath clip;
        clip.addEllipse(box);
        p.setClipPath(clip);
        const QImage scaled
            = m_picture.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QRectF source(0, 0, scaled.width(), scaled.height());
        const QSizeF target = QSizeF(size()) * devicePixelRatioF();
        source = QRectF((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2, target.width(),
            target.height());
        p.drawImage(box, scaled, source);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawEllipse(box);
    const QColor accent = m_o.textColor.value_or(tokens::color(tokens::kAccentBlue));
    switch (what) {
    case Shows::tick: {
        const QColor tick = m_o.selected ? QColor(Qt::white) : tokens::color(tokens::kBrandBlue);
        const double s = m_radius;
        icons::paint(p, QRectF(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), QStringLiteral("check"), tick);
        break;
    }
    case Shows::svgIcon: {
        const int s = qRound(m_o.svgSize.value_or(m_radius));
        const QPixmap pix = SvgGenImage(m_o.svgIconPath).render(QSize(s, s), m_o.svgColor, devicePixelRatioF());
        p.drawPixmap(QPointF(box.center().x() - s / 2.0, box.center().y() - s / 2.0), pix);
        break;
    }
    case Shows::initial: {
        TextStyle ts = AppTextStyle::text20StyleW400();
        ts.pixelSize = ScreenUtil::sp(m_o.radius);
        ts.color = m_o.tintColor.value_or(accent);
        p.setFont(ts.font());
        p.setPen(ts.color);
        p.drawText(box, Qt::AlignCenter, initial());
        break;
    }
    case Shows::personIcon: {
        const double s = ScreenUtil::sp(m_o.radius);
        icons::paint(p, QRectF(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), QStringLiteral("person"), accent);
        break;
    }
    case Shows::picture:
        break;
    }
}
