#include "common_widgets/desktop_base/dt_measured_label.h"
#include "common_widgets/desktop_base/dt_selectable_label.h"

#include <QEvent>
#include <QFont>
#include <QHash>
#include <QMargins>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

enum class Measure { hint, least, height };

struct Key {
    QString text;
    QFont font;
    QMargins margins;
    int flags;
    int indent;
    int margin;
    int frame;
    int width;
    Measure measure;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.flags, k.width, int(k.measure));
}

// Texts of the pages opened in this run; dropped whole when it grows large.
constexpr qsizetype kMostKept = 20000;

// `interactive`: measured as a label whose text can be interacted with.
template <typename Measured>
QSize measured(const QLabel* label, Measure measure, int width, Measured measuredNow, bool interactive = false)
{
    // Polished first, as the label's own measuring is: polishing may set its
    // text or its font.
    label->ensurePolished();
    // A picture, or a style sheet of its own, sizes it by what the key does
    // not hold.
    if (label->movie() || !label->pixmap().isNull() || !label->styleSheet().isEmpty())
        return measuredNow();
    static QHash<Key, QSize> cache;
    const int flags = int(label->alignment()) | (label->wordWrap() ? 1 << 16 : 0) | (int(label->textFormat()) << 17)
        | (interactive || label->textInteractionFlags() != Qt::NoTextInteraction ? 1 << 20 : 0);
    Key key { label->text(), label->font(), label->contentsMargins(), flags, label->indent(), label->margin(),
        label->frameWidth(), width, measure };
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    if (cache.size() > kMostKept)
        cache.clear();
    const QSize size = measuredNow();
    cache.insert(std::move(key), size);
    return size;
}

} // namespace

QSize DtMeasuredLabel::sizeHint() const
{
    return measured(this, Measure::hint, 0, [this] { return QLabel::sizeHint(); });
}

QSize DtMeasuredLabel::minimumSizeHint() const
{
    return measured(this, Measure::least, 0, [this] { return QLabel::minimumSizeHint(); });
}

int DtMeasuredLabel::heightForWidth(int width) const
{
    return measured(this, Measure::height, width, [this, width] {
        return QSize(0, QLabel::heightForWidth(width));
    }).height();
}

namespace {

// A selectable label set as `label` is, to measure it by before it has a
// control of its own.
QLabel& selectableLike(const QLabel* label)
{
    static QLabel* twin = [] {
        auto* l = new QLabel;
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    }();
    twin->setFont(label->font());
    twin->setTextFormat(label->textFormat());
    twin->setText(label->text());
    twin->setAlignment(label->alignment());
    twin->setWordWrap(label->wordWrap());
    twin->setContentsMargins(label->contentsMargins());
    twin->setMargin(label->margin());
    twin->setIndent(label->indent());
    twin->setFrameStyle(label->frameStyle());
    twin->setLineWidth(label->lineWidth());
    return *twin;
}

} // namespace

bool DtSelectableLabel::hasControl() const
{
    return textInteractionFlags() & Qt::TextSelectableByMouse;
}

void DtSelectableLabel::makeSelectable()
{
    if (!hasControl())
        setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QSize DtSelectableLabel::sizeHint() const
{
    if (hasControl())
        return DtMeasuredLabel::sizeHint();
    return measured(
        this, Measure::hint, 0, [this] { return selectableLike(this).sizeHint(); }, true);
}

QSize DtSelectableLabel::minimumSizeHint() const
{
    if (hasControl())
        return DtMeasuredLabel::minimumSizeHint();
    return measured(
        this, Measure::least, 0, [this] { return selectableLike(this).minimumSizeHint(); }, true);
}

int DtSelectableLabel::heightForWidth(int width) const
{
    if (hasControl())
        return DtMeasuredLabel::heightForWidth(width);
    return measured(
        this, Measure::height, width, [this, width] { return QSize(0, selectableLike(this).heightForWidth(width)); },
        true)
        .height();
}

bool DtSelectableLabel::event(QEvent* event)
{
    if (event->type() == QEvent::Enter)
        makeSelectable();
    return DtMeasuredLabel::event(event);
}

void DtSelectableLabel::mousePressEvent(QMouseEvent* event)
{
    makeSelectable();
    DtMeasuredLabel::mousePressEvent(event);
}

void DtSelectableLabel::paintEvent(QPaintEvent* event)
{
    if (hasControl() || text().isEmpty()) {
        DtMeasuredLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Where the selectable label lays its document: at the top of its room,
    // or centred in it, as its alignment says.
    const QMargins extra = contentsMargins();
    const int documentHeight
        = (wordWrap() ? heightForWidth(width()) : sizeHint().height()) - extra.top() - extra.bottom() - 2 * margin();
    qreal top = 0;
    if (alignment() & Qt::AlignVCenter)
        top = qMax((room.height() - documentHeight) / 2.0, 0.0);
    else if (alignment() & Qt::AlignBottom)
        top = qMax(qreal(room.height() - documentHeight), 0.0);
    const int horizontal = int(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    p.setPen(palette().color(foregroundRole()));
    p.setFont(font());
    p.drawText(QRectF(room.x(), room.y() + top, room.width(), room.height() - top),
        horizontal | Qt::AlignTop | (wordWrap() ? Qt::TextWordWrap : 0), text());
}
