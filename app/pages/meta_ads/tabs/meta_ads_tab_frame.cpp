/*
 * Supplies the widgets the tabs are built from: a frame that shows one state at a time, and plain
 * builders for cards, metric labels and a share bar. A change of the controller's isLoading or
 * analytics leads to StateFrame::rebuild, which replaces the widget on show. It tries the spinner
 * first, then the content from the Build callback, then the failure line, then the empty text. The
 * frame knows nothing of the content itself; it only places the widget that the callback returns.
 */
#include "pages/meta_ads/tabs/meta_ads_tab_frame.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/meta_ads_controller.h"
#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace meta_ads_tabs {

namespace {

class StateFrame : public QWidget {
public:
    // The controller must not be null here, since it is dereferenced to subscribe; it may be
    // destroyed later, which rebuild checks through the QPointer. The first rebuild runs inside
    // this constructor, so `build` can be called before stateFrame sets the object name.
    StateFrame(MetaAdsController* controller, QString emptyText, Build build, QWidget* parent)
        : QWidget(parent)
        , m_ctrl(controller)
        , m_empty(std::move(emptyText))
        , m_build(std::move(build))
    {
        m_column = box::column(this, QMargins(0, 0, 0, 0));
        m_ctrl->isLoading.changes(m_lifetime, [this](bool) { rebuild(); });
        m_ctrl->analytics.changes(m_lifetime, [this](const std::optional<MetaAdsAnalyticsModel>&) { rebuild(); });
        rebuild();
    }

private:
    void rebuild()
    {
        // The answer is taken in before the loading flag ends: the spinner
        // already shown stays until then.
        if (m_ctrl && m_ctrl->isLoading.peek() && m_shown && m_shown->objectName() == u"metaAdsLoading")
            return;
        // deleteLater waits for the event loop, so the old widget is hidden at once; otherwise it
        // would share the column with its successor until then.
        if (m_shown) {
            m_shown->hide();
            m_shown->deleteLater();
        }
        m_shown = nullptr;
        if (!m_ctrl)
            return;
        if (m_ctrl->isLoading.peek()) {
            auto* box = new QWidget(this);
            box->setObjectName(QStringLiteral("metaAdsLoading"));
            auto* c = new QVBoxLayout(box);
            c->addWidget(new CircularProgress(36, tokens::color(tokens::kBrandBlue), box), 0, Qt::AlignCenter);
            show(box);
            return;
        }
        const std::optional<MetaAdsAnalyticsModel>& analytics = m_ctrl->analytics.peek();
        // A payload for which the callback returns nullptr falls through to the empty text, even
        // if loadError is set, because the failure line also requires that there is no payload.
        if (QWidget* content = analytics ? m_build(*analytics, this) : nullptr) {
            show(content);
            return;
        }
        const QString why = m_ctrl->loadError.peek();
        if (!analytics && !why.isEmpty()) {
            // A failed load says why with Retry, never that there is no data.
            show(compact_list::FailureLine::page(
                why,
                [c = QPointer<MetaAdsController>(m_ctrl)] {
                    // The button can outlive the controller, hence the QPointer. The fetch is
                    // started on the controller's lifetime, not on this frame's.
                    if (c)
                        c->lifetime().start(c->fetchAnalytics());
                },
                this));
            return;
        }
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("metaAdsEmpty"));
        auto* c = new QVBoxLayout(box);
        c->addStretch(1);
        auto* text = dt::label(m_empty, 14, 500, tokens::kSecondaryGrey, box);
        text->setObjectName(QStringLiteral("metaAdsEmptyText"));
        c->addWidget(text, 0, Qt::AlignHCenter);
        c->addStretch(1);
        show(box);
    }

    // Hides QWidget::show() inside this class. The explicit w->show() matters once the frame is on
    // screen, as a child added to a visible parent is not shown by itself.
    void show(QWidget* w)
    {
        m_shown = w;
        m_column->addWidget(w);
        w->show();
    }

    QPointer<MetaAdsController> m_ctrl;
    QString m_empty;
    Build m_build;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_shown;
    // Declared last, so it is destroyed first, while the fields that the change callbacks use
    // still exist.
    core::Lifetime m_lifetime { this };
};

} // namespace

QWidget* stateFrame(
    MetaAdsController* controller, const QString& objectName, const QString& emptyText, Build build, QWidget* parent)
{
    auto* frame = new StateFrame(controller, emptyText, std::move(build), parent);
    frame->setObjectName(objectName);
    return frame;
}

// `body` must point to a valid pointer: it is written without a check and receives the layout to
// which the caller adds rows, 10 apart.
QWidget* card(QWidget* parent, QVBoxLayout** body, int padding)
{
    DtCardLook look;
    look.fill = tokens::color(tokens::kWhite);
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = 12;
    auto* c = new DtPaintedCard(look, parent);
    auto* column = box::column(c, QMargins(padding, padding, padding, padding), 10);
    *body = column;
    return c;
}

QWidget* metricItem(const QString& label, const QString& value, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("metaAdsMetric"));
    box->setProperty("metricLabel", label);
    box->setProperty("metricValue", value);
    auto* c = box::column(box, QMargins(0, 0, 0, 0), 2);
    c->addWidget(dt::label(label, 11, 400, tokens::kSecondaryGrey, box));
    auto* v = dt::label(value, 14, 700, tokens::kTextOnSurface, box);
    v->setObjectName(QStringLiteral("metaAdsMetricValue"));
    c->addWidget(v);
    return box;
}

QWidget* cardColumn(QWidget* parent, int margin, int spacing, QVBoxLayout** column)
{
    auto* inner = new QWidget;
    *column = box::column(inner, QMargins(margin, margin, margin, margin), spacing);
    // The card shows through.
    QScrollArea* scroll = clearScrollOf(inner, parent);
    dt::styleScrollBars(scroll);
    return scroll;
}

// A share of 1.4 is stored as 1.0 and one of -0.2 as 0.0, so the painted part cannot exceed the
// track.
ShareBar::ShareBar(double share, QColor fill, int height, double radius, QWidget* parent)
    : QWidget(parent)
    , m_share(std::clamp(share, 0.0, 1.0))
    , m_fill(std::move(fill))
    , m_radius(radius)
{
    setProperty("share", m_share);
    setFixedHeight(height);
}

void ShareBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tokens::color(tokens::kBadgeGrey));
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    if (m_share <= 0)
        return;
    // Painted over the track: a bar 200 wide with a share of 0.25 gets a fill 50 wide.
    p.setBrush(m_fill);
    p.drawRoundedRect(QRectF(0, 0, width() * m_share, height()), m_radius, m_radius);
}

} // namespace meta_ads_tabs
