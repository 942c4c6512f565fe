#include "common_widgets/desktop_base/dt_measured_label.h"

#include <QFont>
#include <QHash>
#include <QMargins>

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

template <typename Measured> QSize measured(const QLabel* label, Measure measure, int width, Measured measuredNow)
{
    static QHash<Key, QSize> cache;
    const int flags = int(label->alignment()) | (label->wordWrap() ? 1 << 16 : 0) | (int(label->textFormat()) << 17)
        | (label->textInteractionFlags() != Qt::NoTextInteraction ? 1 << 20 : 0);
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
