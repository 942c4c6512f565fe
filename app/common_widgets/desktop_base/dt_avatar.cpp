#include "common_widgets/desktop_base/dt_avatar.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "utils/colour_hash.h"
#include "utils/shown_text.h"

#include <QPainter>
#include <QPainterPath>

DtAvatar::DtAvatar(QString name, std::optional<QString> imageUrl, int size, QWidget* parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_size(size)
{
    setObjectName(QStringLiteral("dtAvatar"));
    setFixedSize(size, size);
    if (imageUrl && !imageUrl->isEmpty()) {
        const QUrl url(*imageUrl);
        if (const auto cached = NetworkImageCache::instance().cached(url)) {
            m_image = *cached;
        } else {
            NetworkImageCache::instance().load(url, this, [this](const QImage& image) {
                m_image = image; // a null image keeps the initials
                update();
            });
        }
    }
}

QString DtAvatar::initials(const QString& name)
{
    // Word by word up to the second initial, never a list of every word: a
    // name from the server may be megabytes long.
    QString out;
    QChar first; // of the first word: the initial of a name of punctuation alone
    bool inWord = false;
    bool taken = false;
    for (QChar c : name) {
        if (c.isSpace()) {
            inWord = false;
            continue;
        }
        if (!inWord) {
            inWord = true;
            taken = false;
            if (first.isNull())
                first = c;
        }
        // Words of punctuation alone ("&", "-") give no initial: "Harbor & Pine" is "HP".
        if (!taken && c.isLetterOrNumber()) {
            out.append(c);
            taken = true;
            if (out.size() == 2)
                break;
        }
    }
    if (first.isNull())
        return QStringLiteral("?");
    return out.isEmpty() ? QString(first) : out.toUpper();
}

int DtAvatar::paletteIndex(const QString& name)
{
    // Of what a label of the name shows at most: the same colour for every
    // name a person can read, a bounded hash for one of megabytes.
    return colour_hash::paletteIndex(
        QStringView(name).left(shown_text::budget(0)), int(std::size(tokens::kAvatarPalette)));
}

QColor DtAvatar::colorFor(const QString& name)
{
    return dt::c(tokens::kAvatarPalette[paletteIndex(name)]);
}

void DtAvatar::paint(QPainter& p, const QRectF& rect, const QString& name, const QImage& image)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(rect);
    p.setClipPath(circle);
    if (!image.isNull()) {
        // Cover: scale to fill the square, crop the overflow.
        const QSizeF s = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(
            rect.center().x() - s.width() / 2, rect.center().y() - s.height() / 2, s.width(), s.height());
        p.drawImage(target, image);
    } else {
        const QColor color = colorFor(name);
        QColor tint = color;
        tint.setAlphaF(0.18f);
        p.fillRect(rect, Qt::white);
        p.fillRect(rect, tint);
        p.setFont(dt::font(0.36 * rect.width(), 700));
        p.setPen(color);
        p.drawText(rect, Qt::AlignCenter, initials(name));
    }
    p.restore();
}

void DtAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(0, 0, m_size, m_size), m_name, m_image);
}
