#include "common_widgets/common_network_avatar_widget/common_network_avatar_widget.h"

#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "common_widgets/progress/circular_progress.h"
#include "utils/design_tokens.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double kNetworkAvatarSpinnerStroke = 1.5;
}

CommonNetworkAvatarWidget::CommonNetworkAvatarWidget(const std::optional<QString>& imageUrl,
    const QString& fallbackIcon, double size, double borderRadius, BoxFit fit, QWidget* parent)
    : QWidget(parent)
    , m_fallbackIcon(fallbackIcon)
    , m_size(size)
    , m_radius(borderRadius)
    , m_fit(fit)
{
    const int side = int(std::round(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    const QString address = imageUrl.value_or(QString()).trimmed();
    if (address.isEmpty())
        return;
    const QUrl url(address);
    auto& cache = NetworkImageCache::instance();
    if (auto image = cache.cached(url)) {
        m_image = *image;
        m_state = State::image;
        return;
    }
    const int diameter = std::max(1, int(std::round(spinnerDiameter())));
    m_spinner = new CircularProgress(diameter, tokens::color(tokens::kBrandBlue), this);
    m_spinner->setStrokeWidth(kNetworkAvatarSpinnerStroke);
    m_spinner->move((side - diameter) / 2, (side - diameter) / 2);
    m_state = State::loading;
    cache.load(url, this, [this](const QImage& image) {
        m_image = image;
        setState(image.isNull() ? State::fallback : State::image);
    });
}

QSize CommonNetworkAvatarWidget::sizeHint() const
{
    return size();
}

void CommonNetworkAvatarWidget::setState(State state)
{
    m_state = state;
    if (m_spinner && state != State::loading) {
        m_spinner->deleteLater();
        m_spinner = nullptr;
    }
    update();
}

void CommonNetworkAvatarWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, m_size, m_size);
    const QPainterPath clip = BorderRadius::circular(m_radius).path(box);
    QColor fill = tokens::color(tokens::kBrandBlue);
    fill.setAlphaF(0.12f);
    p.fillPath(clip, fill);
    if (m_state == State::image && !m_image.isNull()) {
        p.setClipPath(clip);
        QSizeF drawn = QSizeF(m_image.size());
        switch (m_fit) {
        case BoxFit::cover:
            drawn.scale(box.size(), Qt::KeepAspectRatioByExpanding);
            break;
        case BoxFit::contain:
            drawn.scale(box.size(), Qt::KeepAspectRatio);
            break;
        case BoxFit::fill:
            drawn = box.size();
            break;
        }
        QRectF target(QPointF(), drawn);
        target.moveCenter(box.center());
        p.drawImage(target, m_image);
        return;
    }
    if (m_state == State::fallback) {
        const double icon = fallbackIconSize();
        QRectF r(0, 0, icon, icon);
        r.moveCenter(box.center());
        icons::paint(p, r, m_fallbackIcon, tokens::color(tokens::kBrandBlue));
    }
}
