/*
 * Lays out a run's steps in a grid inside a scroll area and keeps track of one selected step and
 * its tooltip. A tap goes to onCircleTap(), which swaps or closes the tooltip, while scrolling and
 * the overlay's press watch both end in dismiss(). The tooltip is a child of the window rather
 * than of the track, so the track holds it by a guarded pointer and deletes it in its own
 * destructor.
 */
#include "pages/workflow_analysis/widgets/wf_step_track.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/tap/on_tap.h"
#include "pages/workflow_analysis/widgets/wf_step_tooltip_overlay.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class StepCircle : public OnTap<QWidget> {
public:
    StepCircle(QString glyph, QColor colour, std::function<void()> onTap, QWidget* parent)
        : OnTap(std::move(onTap), parent)
        , m_glyph(std::move(glyph))
        , m_colour(std::move(colour))
    {
        setObjectName(QStringLiteral("stepCircle"));
        setFixedSize(WfStepTrack::kCircle, WfStepTrack::kCircle);
        setCursor(Qt::PointingHandCursor);
    }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_colour;
        fill.setAlphaF(0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(rect());
        // A 20 square starting at 10 is centred in the 40 circle; these numbers must change along
        // with kCircle.
        icons::paint(p, QRectF(10, 10, 20, 20), m_glyph, m_colour);
    }

private:
    QString m_glyph;
    QColor m_colour;
};

} // namespace

WfStepTrack::WfStepTrack(QList<StepLog> steps, std::function<QString(const QString&)> iconOf, QWidget* parent)
    : QWidget(parent)
    , m_steps(std::move(steps))
{
    setObjectName(QStringLiteral("wfStepTrack"));
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("stepTrackScroll"));
    m_scroll->setProperty("scrollsSideways", true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFixedHeight(kCircle + 60); // the circle, its gap and two lines of label
    outer->addWidget(m_scroll);
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(12, 6, 12, 6);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(6);
    // Step i takes column 2i and the connector after it column 2i + 1, so three steps fill columns
    // 0, 2 and 4 with connectors in 1 and 3. Circles are appended in step order, which lets one
    // index serve both m_circles and m_steps.
    for (int i = 0; i < m_steps.size(); ++i) {
        const StepLog& s = m_steps[i];
        const QColor colour = tokens::color(workflow_rules::nodeColor(s.status.value_or(QString())));
        const QString asset = iconOf(s.nodeType.value_or(QString()));
        auto* circle = new StepCircle(
            workflow_rules::glyphOfAsset(asset), colour, [this, i] { onCircleTap(i); }, inner);
        circle->setProperty("iconAsset", asset);
        m_circles << circle;
        grid->addWidget(circle, 0, i * 2, Qt::AlignCenter);
        // Two lines at most, the second ending in "…".
        auto* label = new AppText(
            s.nodeLabel.value_or(QString()), TextStyle { 10, 500, tokens::color(tokens::kSecondaryGrey) }, inner);
        label->setObjectName(QStringLiteral("stepLabel"));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setMaxLines(2);
        label->setOverflow(TextOverflow::ellipsis);
        // At 56 the label is wider than its circle and sets the column's width, leaving 8 between
        // a circle and the connector beside it.
        label->setFixedWidth(kCircle + 16);
        grid->addWidget(label, 1, i * 2, Qt::AlignHCenter | Qt::AlignTop);
        if (i + 1 < m_steps.size()) {
            auto* bar = new QWidget(inner);
            bar->setObjectName(QStringLiteral("stepConnector"));
            bar->setFixedSize(kConnector, 3);
            QColor green = tokens::color(tokens::kSuccessGreen);
            green.setAlphaF(0.1);
            bar->setStyleSheet(QStringLiteral("background:%1;").arg(green.name(QColor::HexArgb)));
            m_connectors << bar;
            grid->addWidget(bar, 0, i * 2 + 1, Qt::AlignVCenter);
        }
    }
    // Set only once the grid is filled, because the scroll area sizes the widget from its layout
    // here. It also takes ownership of the widget, which was created without a parent.
    m_scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
    // The tooltip is placed once, so after a scroll it would no longer point at its circle.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { dismiss(); });
}

WfStepTrack::~WfStepTrack()
{
    // If the window has already destroyed the overlay, the guarded pointer is null and nothing is
    // deleted twice.
    if (m_tooltip)
        delete m_tooltip.data();
}

WfStepTooltipOverlay* WfStepTrack::tooltip() const
{
    return m_tooltip;
}

void WfStepTrack::onCircleTap(int index)
{
    if (m_tooltip)
        m_tooltip->deleteLater();
    m_tooltip = nullptr;
    // A mouse press has already cleared the selection through the overlay's filter, so this branch
    // serves calls with no press before them.
    if (m_selected == index) {
        m_selected.reset();
        return;
    }
    m_selected = index;
    // value() gives null for an index out of range, and the return below then keeps m_steps[index]
    // from being reached.
    QWidget* circle = m_circles.value(index);
    if (!circle)
        return;
    QWidget* top = window();
    // The overlay fills the window, so the circle's corner has to be in the window's coordinates.
    const QPoint corner = circle->mapTo(top, QPoint(0, 0));
    // An overlay waiting for deferred deletion can outlive the track, so its callback checks that
    // the track still exists.
    QPointer<WfStepTrack> self(this);
    m_tooltip = new WfStepTooltipOverlay(
        m_steps[index], corner, circle->size(),
        [self] {
            if (self)
                self->dismiss();
        },
        top);
}

void WfStepTrack::dismiss()
{
    // This may be running inside the overlay's own event filter, so deletion waits for the event
    // loop. Clearing the pointer at once makes tooltip() report none straight away.
    if (m_tooltip)
        m_tooltip->deleteLater();
    m_tooltip = nullptr;
    m_selected.reset();
}
