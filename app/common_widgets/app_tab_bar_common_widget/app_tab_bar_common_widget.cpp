#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"

#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace {

constexpr int kButtonHeight = 46;
constexpr int kAnimationMs = 250;

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The cue at an end of the row that more pills lie past it: a chevron on
// the row's white (a pill it would cut is not drawn). A click on where such
// a pill lies chooses it, which brings it in whole; elsewhere it scrolls the
// row that way.
class EdgeArrow : public QWidget {
public:
    EdgeArrow(bool right, std::function<void(QPoint)> onClick, QWidget* parent)
        : QWidget(parent)
        , m_right(right)
        , m_onClick(std::move(onClick))
    {
        setObjectName(right ? QStringLiteral("tabRowMoreRight") : QStringLiteral("tabRowMoreLeft"));
        setToolTip(right ? QStringLiteral("More tabs") : QStringLiteral("Earlier tabs"));
        setCursor(Qt::PointingHandCursor);
        setFixedWidth(kEdgeWidth);
        hide();
    }

    static constexpr int kEdgeWidth = 36;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fade(m_right ? 0 : width(), 0, m_right ? width() * 0.55 : width() * 0.45, 0);
        QColor clear = tokens::color(tokens::kWhite);
        clear.setAlpha(0);
        fade.setColorAt(0, clear);
        fade.setColorAt(1, tokens::color(tokens::kWhite));
        p.fillRect(rect(), fade);
        QPen pen(tokens::color(tokens::kBrandBlue), 2.2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        const QPointF c(m_right ? width() - 12.0 : 12.0, height() / 2.0);
        const double d = m_right ? -4 : 4;
        p.drawPolyline(QList<QPointF> { { c.x() + d, c.y() - 7 }, { c.x() - d, c.y() }, { c.x() + d, c.y() + 7 } });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_onClick && rect().contains(e->position().toPoint()))
            m_onClick(e->position().toPoint());
    }

private:
    bool m_right;
    std::function<void(QPoint)> m_onClick;
};

} // namespace

class PillRow : public QWidget {
public:
    PillRow(QStringList tabs, QWidget* parent)
        : QWidget(parent)
        , m_tabs(std::move(tabs))
        , m_anim(new QVariantAnimation(this))
    {
        // Transparent without a translucent attribute: on a child that makes grabs (and some
        // platforms) show the row black.
        setAutoFillBackground(false);
        setCursor(Qt::PointingHandCursor);
        m_anim->setDuration(kAnimationMs);
        m_anim->setStartValue(0.0);
        m_anim->setEndValue(1.0);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_progress = v.toReal();
            update();
        });
        setFixedHeight(kButtonHeight);
        refit();
    }

    // The row's width for the current scale factors.
    void refit() { setFixedWidth(int(std::ceil(totalWidth()))); }

    std::function<void(int)> tapped;

    void select(int index, bool animate)
    {
        if (index == m_selected)
            return;
        m_previous = m_selected;
        m_selected = index;
        if (animate) {
            m_progress = 0;
            m_anim->stop();
            m_anim->start();
        } else {
            m_progress = 1;
        }
        update();
    }
    int selected() const { return m_selected; }

    // The part of the row, in its own coordinates, clear of the chevrons: a
    // pill that crosses its ends is not drawn, so the row ends at a whole
    // pill rather than a label cut under a chevron.
    void setClearSpan(double left, double right)
    {
        if (left == m_clearLeft && right == m_clearRight)
            return;
        m_clearLeft = left;
        m_clearRight = right;
        update();
    }
    bool drawn(int index) const
    {
        const QRectF pill = buttons().value(index);
        // The chosen pill, and one wider than the whole span, are drawn cut
        // rather than not at all.
        if (index == m_selected || pill.width() > m_clearRight - m_clearLeft)
            return true;
        return pill.left() >= m_clearLeft && pill.right() <= m_clearRight;
    }

    QFont font(bool selected) const
    {
        return (selected ? AppTextStyle::text12StyleW600() : AppTextStyle::text12StyleW400())
            .withSize(ScreenUtil::sp(13))
            .font();
    }

    QList<QRectF> buttons() const
    {
        QList<QRectF> out;
        // Gaps and padding follow the smaller factor, as the text does: on a
        // wide window the width factor alone would spread the row far past it.
        const double margin = ScreenUtil::r(8);
        double x = 0;
        for (int i = 0; i < m_tabs.size(); ++i) {
            x += margin;
            // The wider (semibold) label decides, so selection never shifts the row.
            const double w = QFontMetricsF(font(true)).horizontalAdvance(m_tabs[i]) + 2 * ScreenUtil::r(12);
            out << QRectF(x, 0, w, kButtonHeight);
            x += w + margin;
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto rects = buttons();
        const QColor blue = tokens::color(tokens::kBrandBlue);
        const QColor clear(Qt::transparent);
        for (int i = 0; i < rects.size(); ++i) {
            if (!drawn(i))
                continue;
            qreal amount = 0; // how selected this button is drawn
            if (i == m_selected)
                amount = m_progress;
            else if (i == m_previous)
                amount = 1 - m_progress;
            BoxDecoration deco;
            deco.color = mix(clear, blue, amount);
            deco.borderColor = tokens::color(tokens::kTabBarBorder);
            deco.borderWidth = 1;
            deco.radius = BorderRadius::circular(ScreenUtil::r(50));
            deco.paint(p, rects[i].adjusted(0.5, 0.5, -0.5, -0.5));
            p.setFont(font(i == m_selected));
            p.setPen(mix(tokens::color(tokens::kTextStandard), tokens::color(tokens::kWhite), amount));
            p.drawText(rects[i], Qt::AlignCenter | Qt::TextSingleLine, m_tabs[i]);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const auto rects = buttons();
        for (int i = 0; i < rects.size(); ++i)
            if (rects[i].contains(event->position()) && tapped)
                tapped(i);
    }

private:
    double totalWidth() const
    {
        const auto rects = buttons();
        return rects.isEmpty() ? 0 : rects.last().right() + ScreenUtil::r(8);
    }

    QStringList m_tabs;
    int m_selected = -1;
    int m_previous = -1;
    qreal m_progress = 1;
    double m_clearLeft = -1e9;
    double m_clearRight = 1e9;
    QVariantAnimation* m_anim;
};

AppTabBarCommonWidget::AppTabBarCommonWidget(
    QStringList tabs, std::function<void(int)> onTap, TabController* controller, QWidget* parent)
    : QWidget(parent)
    , m_row(new PillRow(tabs, nullptr))
    , m_scroll(new QScrollArea(this))
    , m_onTap(std::move(onTap))
    , m_explicitController(controller != nullptr)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int pad = int(std::round(ScreenUtil::h(8)));
    auto* layout = box::row(this, { 0, pad, 0, pad });
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFixedHeight(kButtonHeight);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_row);
    m_scroll->viewport()->installEventFilter(this);
    // The row scrolls sideways by design; the page-fit checks leave it out.
    m_scroll->setProperty("scrollsSideways", true);
    layout->addWidget(m_scroll);
    setFixedHeight(kButtonHeight + 2 * pad);
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    const auto clickedAt = [this, bar](QWidget* cue, QPoint at, int sign) {
        const QPointF onRow = m_row->mapFromGlobal(cue->mapToGlobal(at));
        const auto pills = m_row->buttons();
        for (int i = 0; i < pills.size(); ++i)
            if (pills[i].contains(onRow) && m_row->tapped) {
                m_row->tapped(i);
                return;
            }
        bar->setValue(bar->value() + sign * bar->pageStep() * 2 / 3);
    };
    m_moreLeft = new EdgeArrow(
        false, [this, clickedAt](QPoint at) { clickedAt(m_moreLeft, at, -1); }, this);
    m_moreRight = new EdgeArrow(
        true, [this, clickedAt](QPoint at) { clickedAt(m_moreRight, at, 1); }, this);
    connect(bar, &QScrollBar::valueChanged, this, [this] { placeEdgeCues(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { placeEdgeCues(); });

    m_row->tapped = [this](int i) {
        if (m_controller)
            m_controller->animateTo(i);
        if (m_onTap)
            m_onTap(i);
    };
    bind(controller ? controller : new TabController(int(tabs.size()), this));
}

TabController* AppTabBarCommonWidget::controller() const
{
    return m_controller;
}

void AppTabBarCommonWidget::bind(TabController* controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    m_row->select(controller->index(), false);
    connect(controller, &TabController::indexChanged, this, [this](int i) {
        m_row->select(i, true);
        revealSelected();
    });
}

void AppTabBarCommonWidget::revealSelected()
{
    if (!m_controller)
        return;
    const QRectF pill = m_row->buttons().value(m_controller->index());
    if (pill.isNull())
        return;
    const int margin = int(m_scroll->width() / 3);
    // Clear of the cue at the end it comes from.
    m_scroll->ensureVisible(
        int(pill.center().x()), 0, std::min(margin, int(pill.width() / 2) + EdgeArrow::kEdgeWidth), 0);
}

void AppTabBarCommonWidget::showEvent(QShowEvent*)
{
    // Placed inside a screen by now: prefer that screen's controller.
    if (!m_explicitController) {
        if (TabController* surrounding = TabController::of(this))
            bind(surrounding);
    }
    // A screen opened on a later tab shows that tab, once the row has its width.
    QTimer::singleShot(0, this, [this] { revealSelected(); });
}

bool AppTabBarCommonWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        // A plain wheel scrolls the row sideways.
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        QScrollBar* bar = m_scroll->horizontalScrollBar();
        if (bar->maximum() > 0 && step != 0) {
            bar->setValue(bar->value() - step / 2);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QRect AppTabBarCommonWidget::buttonRect(int position) const
{
    const QRectF r = m_row->buttons().value(position);
    return QRect(m_row->mapTo(this, r.topLeft().toPoint()), r.size().toSize());
}

void AppTabBarCommonWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_row->refit(); // the window's size (and with it the scale) may have changed
    revealSelected();
    placeEdgeCues();
}

void AppTabBarCommonWidget::placeEdgeCues()
{
    const QScrollBar* bar = m_scroll->horizontalScrollBar();
    const QRect area = m_scroll->geometry();
    m_moreLeft->setGeometry(area.left(), area.top(), EdgeArrow::kEdgeWidth, area.height());
    m_moreRight->setGeometry(
        area.right() + 1 - EdgeArrow::kEdgeWidth, area.top(), EdgeArrow::kEdgeWidth, area.height());
    const bool before = bar->value() > bar->minimum();
    const bool past = bar->value() < bar->maximum();
    m_moreLeft->setVisible(before);
    m_moreRight->setVisible(past);
    // The row lies scrolled by the bar's value in the view.
    m_row->setClearSpan(bar->value() + (before ? EdgeArrow::kEdgeWidth : 0),
        bar->value() + m_scroll->viewport()->width() - (past ? EdgeArrow::kEdgeWidth : 0));
    m_moreLeft->raise();
    m_moreRight->raise();
}

void AppTabBarCommonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kWhite));
}
