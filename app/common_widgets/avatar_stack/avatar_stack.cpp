/*
 * Paints overlapping circles into numbered slots, where slot n starts 14 n from the left and the
 * overflow circle takes the slot after the last avatar. drawnCount() and overflowText() decide
 * which slots exist, and both sizeHint() and paintEvent() build on them, so size and painting
 * agree. The constructor starts loading pictures that are not cached yet; until one arrives its
 * slot shows the initial, and each arrival repaints the row.
 */
#include "common_widgets/avatar_stack/avatar_stack.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "utils/design_tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace avatar_stack {
constexpr int kSize = 32;
constexpr int kShift = 14;
} // namespace avatar_stack

// A negative max counts as 0, which draws no avatar and leaves only the "+n" circle if there are
// pictures.
AvatarStack::AvatarStack(QStringList pictures, QStringList names, int max, QWidget* parent)
    : QWidget(parent)
    , m_pictures(std::move(pictures))
    , m_names(std::move(names))
    , m_max(std::max(0, max))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int i = 0; i < drawnCount(); ++i)
        if (!m_pictures.at(i).isEmpty() && !NetworkImageCache::instance().cached(QUrl(m_pictures.at(i))))
            NetworkImageCache::instance().load(QUrl(m_pictures.at(i)), this, [this](const QImage&) { update(); });
}

int AvatarStack::drawnCount() const
{
    return int(std::min<qsizetype>(m_pictures.size(), m_max));
}

// Five pictures with a max of 3 give "+2".
QString AvatarStack::overflowText() const
{
    const qsizetype rest = m_pictures.size() - drawnCount();
    return rest > 0 ? QStringLiteral("+") + QString::number(rest) : QString();
}

// The name is trimmed first, so one made only of spaces counts as missing. The index must not be
// negative; only its upper end is checked.
QString AvatarStack::initialAt(int index) const
{
    const QString name = index < m_names.size() ? m_names.at(index).trimmed() : QString();
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

QSize AvatarStack::sizeHint() const
{
    const int slots = drawnCount() + (overflowText().isEmpty() ? 0 : 1);
    // The first slot takes the full 32 and each further one adds 14: three avatars and an overflow
    // circle make 32 + 3 * 14 = 74.
    return { slots == 0 ? 0 : avatar_stack::kSize + (slots - 1) * avatar_stack::kShift, avatar_stack::kSize };
}

void AvatarStack::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto circle = [&](int slot, const QColor& fill) {
        const QRectF r(slot * avatar_stack::kShift + 0.5, 0.5, avatar_stack::kSize - 1, avatar_stack::kSize - 1);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(fill);
        p.drawEllipse(r);
        return r;
    };
    p.setFont(dt::font(12, 600));
    // The overflow circle lies under the last avatar, each avatar under the one before it.
    const QString rest = overflowText();
    if (!rest.isEmpty()) {
        const QRectF r = circle(drawnCount(), tokens::color(tokens::kBorderGrey));
        p.setPen(tokens::color(tokens::kSecondaryGrey));
        p.drawText(r, Qt::AlignCenter, rest);
    }
    for (int i = drawnCount() - 1; i >= 0; --i) {
        const QRectF r = circle(i, tokens::color(tokens::kAvatarFill));
        const std::optional<QImage> picture
            = m_pictures.at(i).isEmpty() ? std::nullopt : NetworkImageCache::instance().cached(QUrl(m_pictures.at(i)));
        if (picture && !picture->isNull()) {
            QPainterPath clip;
            // The clip lies one pixel inside the circle, so the picture leaves the white ring
            // visible.
            clip.addEllipse(r.adjusted(1, 1, -1, -1));
            // Saved and restored so that the clip does not cut the circles drawn after this one.
            p.save();
            p.setClipPath(clip);
            p.drawImage(r, *picture);
            p.restore();
            continue;
        }
        p.setPen(tokens::color(tokens::kAccentBlue));
        p.drawText(r, Qt::AlignCenter, initialAt(i));
    }
}
