/*
 * Holds one address and its picture: setUrl drops the old picture and takes the new one from the
 * shared cache or a load, and paintEvent draws the picture or the waiting look. A failed or
 * refused address needs no state of its own, as the picture just stays null.
 */
#include "common_widgets/video_player/video_still.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "utils/design_tokens.h"

#include <QPainter>
#include <QPainterPath>

VideoStill::VideoStill(const QUrl& url, QSize size, double radius, QWidget* parent, Waiting waiting)
    : QWidget(parent)
    , m_radius(radius)
    , m_waiting(waiting)
{
    setObjectName(QStringLiteral("videoStill"));
    if (size.isValid())
        setFixedSize(size);
    setUrl(url);
}

void VideoStill::setUrl(const QUrl& url)
{
    // Setting the same address again keeps the picture and starts no second load.
    if (!m_url.isEmpty() && url == m_url)
        return;
    m_url = url;
    m_picture = QImage();
    update();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http"))
        return;
    if (auto cached = NetworkImageCache::instance().cached(url)) {
        m_picture = *cached;
        return;
    }
    NetworkImageCache::instance().load(url, this, [this, url](const QImage& image) {
        if (url != m_url)
            return; // an earlier video's
        m_picture = image;
        update();
    });
}

void VideoStill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(clip);
    if (m_picture.isNull()) {
        if (m_waiting == Waiting::Black) {
            p.fillRect(rect(), Qt::black);
            return;
        }
        p.fillRect(rect(), tokens::color(tokens::kBorderGrey));
        // A 24 by 24 square in the middle: at 120 wide, each side moves in by 60 - 12 = 48.
        icons::paint(p,
            QRectF(rect()).adjusted(
                width() / 2.0 - 12, height() / 2.0 - 12, -(width() / 2.0 - 12), -(height() / 2.0 - 12)),
            QStringLiteral("play_circle_outline"), tokens::color(tokens::kSecondaryGrey));
        return;
    }
    // Cover: fill the box, cut what stands over.
    const QSizeF scaled = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    // A 480 by 360 picture in a 640 by 360 box scales to 640 by 480 and starts at y = -60, losing
    // 60 at the top and bottom.
    const QRectF target(
        (width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
    p.drawImage(target, m_picture);
}
