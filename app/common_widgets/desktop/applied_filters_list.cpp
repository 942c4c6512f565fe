/*
 * Shows a list of filters as wrapped chips followed by a clear pill, in a band that grows and
 * shrinks with them. The widget never edits the list: chips and pill only call the callbacks, and
 * a change comes back through the subscription, which rebuilds the chips and animates the height.
 * `m_target` links the steps: `animateTo` sets it, the end of the animation hides the band when it
 * is 0, and a change of width recomputes it.
 */
#include "common_widgets/desktop/applied_filters_list.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "core/observable.h"
#include "utils/screen_util.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace {

// "call_status" becomes "Call Status". The rest of each word is lowered too, so "IT_TEAM" becomes
// "It Team". Empty pieces are kept, so repeated spaces survive the join.
QString titleCase(QString text)
{
    text.replace(u'_', u' ');
    QStringList pieces = text.split(u' ');
    for (QString& piece : pieces)
        if (!piece.isEmpty())
            piece = piece.left(1).toUpper() + piece.mid(1).toLower();
    return pieces.join(u' ');
}

class ClearPill : public DtButtonBase {
public:
    ClearPill(std::function<void()> action, QWidget* parent)
        : DtButtonBase(std::move(action), parent)
    {
        setObjectName(QStringLiteral("clearFilters"));
        setText(QStringLiteral("Clear"));
        setFont(dt::font(ScreenUtil::sp(12), 500));
        const QFontMetrics fm(font());
        // The size is measured once from the caption and font set above, so those must come first.
        setFixedSize(
            qRound(ScreenUtil::w(10)) * 2 + fm.horizontalAdvance(text()), qRound(ScreenUtil::h(6)) * 2 + fm.height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The radius stops at half the height: a pill 26 px high gets 13, and the full 20 is
        // reached from 40 px on.
        dt::paintBox(p, rect(), std::min(20.0, height() / 2.0), dt::withAlpha(tokens::kBrandBlue, 0.08),
            dt::withAlpha(tokens::kBrandBlue, 0.35));
        p.setFont(font());
        p.setPen(dt::c(tokens::kBrandBlue));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

QString appliedFilterMobileText(const AppliedFilter& filter)
{
    const QString key = titleCase(filter.key);
    const QString label = titleCase(filter.label);
    return key.isEmpty() ? label : key + QStringLiteral(": ") + label;
}

AppliedFiltersList::AppliedFiltersList(
    const core::RxList<AppliedFilter>* filters, OnRemove onRemove, std::function<void()> onClear, QWidget* parent)
    : QWidget(parent)
    , m_onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("appliedFiltersList"));
    // Placed by `resizeEvent`, not by a layout, so it keeps its full height while the band clips
    // it during the animation.
    m_content = new QWidget(this);
    auto* flow = new FlowLayout(m_content, qRound(ScreenUtil::w(6)));
    flow->setContentsMargins(
        qRound(ScreenUtil::w(12)), qRound(ScreenUtil::h(4)), qRound(ScreenUtil::w(12)), qRound(ScreenUtil::h(10)));
    m_clear = new ClearPill(std::move(onClear), m_content);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    m_animation->setEasingCurve(QEasingCurve::OutQuad);
    connect(
        m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setFixedHeight(v.toInt()); });
    // Hiding waits for the end, so the band stays visible while it shrinks to 0.
    connect(m_animation, &QVariantAnimation::finished, this, [this] { setVisible(m_target > 0); });
    setFixedHeight(0);
    hide();
    // Comes last because `rebuild` uses the content, the pill and the animation made above.
    filters->subscribe(m_lifetime, [this](const QList<AppliedFilter>& list) { rebuild(list); });
}

void AppliedFiltersList::rebuild(const QList<AppliedFilter>& filters)
{
    auto* flow = static_cast<FlowLayout*>(m_content->layout());
    // Chips may be running their removal now: delete them later.
    for (AppFilterChip* c : std::as_const(m_chips)) {
        // The chip lives on until the event loop deletes it, so it must leave the layout now or
        // the new height would still count it.
        flow->removeWidget(c);
        c->hide();
        c->deleteLater();
    }
    m_chips.clear();
    // Taken out and added again below, so that the pill follows the last chip.
    flow->removeWidget(m_clear);
    for (const AppliedFilter& f : filters) {
        // `f` refers to the list of this call, so the handler keeps its own copies of key and
        // value.
        auto* chip = new AppFilterChip(
            appliedFilterMobileText(f),
            [this, key = f.key, value = f.value] {
                if (m_onRemove)
                    m_onRemove(key, value);
            },
            m_content);
        flow->addWidget(chip);
        m_chips << chip;
    }
    flow->addWidget(m_clear);
    animateTo(filters.isEmpty() ? 0 : contentHeight(width()));
}

int AppliedFiltersList::contentHeight(int width) const
{
    return m_content->layout()->heightForWidth(std::max(1, width));
}

void AppliedFiltersList::animateTo(int height)
{
    // A request for the height already reached is dropped. While an animation runs, it restarts
    // from the current height: stopped at 46 on the way to 80, a new target of 0 shrinks from 46.
    if (height == m_target && !m_animation->state())
        return;
    m_target = height;
    if (height > 0)
        show();
    m_animation->stop();
    m_animation->setStartValue(this->height());
    m_animation->setEndValue(height);
    m_animation->start();
}

void AppliedFiltersList::resizeEvent(QResizeEvent* event)
{
    m_content->setGeometry(0, 0, event->size().width(), contentHeight(event->size().width()));
    // A new width can rewrap the chips, so the height follows at once. A running animation is left
    // alone, and an empty band keeps its height. The height set here changes no width, so this
    // branch does not trigger itself again.
    if (event->oldSize().width() != event->size().width() && !m_chips.isEmpty()
        && m_animation->state() != QAbstractAnimation::Running) {
        m_target = contentHeight(event->size().width());
        setFixedHeight(m_target);
    }
}

void AppliedFiltersList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
