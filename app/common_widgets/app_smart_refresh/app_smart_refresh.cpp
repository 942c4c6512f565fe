/*
 * Wraps a scrolling list with a header that a pull past the top opens and a footer that reports
 * loading of the next page. An event filter on the list's viewport turns wheel notches and
 * left-button drags into two pull distances, which set the header's height and the statuses held
 * by the `RefreshController`. Letting go, or a pause in the wheel, turns a far enough pull into a
 * refresh or load request to the controller. The controller's signals then run the screen's
 * callbacks and update header and footer, so requests made elsewhere take the same path. Scrolling
 * to the end also requests a page while the footer is idle.
 */
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/scroll_end/scroll_end.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kFooterHeight = 60;
constexpr int kFooterContentHeight = 55;
constexpr int kFooterBottomPadding = 8;
constexpr int kSpinner = 24;
constexpr int kSpinnerStroke = 2;
// Must stay above `kTriggerDistance` (60): the top pull is clamped to this, so a lower cap would
// make a refresh unreachable.
constexpr int kHeaderMax = 100;
// One wheel notch past the end gives 120 * 0.25 = 30 and so is just enough; a drag needs 60 px of
// mouse travel.
constexpr int kLoadTrigger = 30;
// A wheel has no release event, so this long without another notch counts as letting go.
constexpr int kWheelReleaseMs = 200;
constexpr double kWheelFactor = 0.25; // a wheel notch (120) pulls 30 px
constexpr double kDragFactor = 0.5;

// The band above the list that a pull opens: an arrow that turns when the
// pull is far enough, a spinner while refreshing.
class RefreshHeaderView : public QWidget {
public:
    explicit RefreshHeaderView(QWidget* parent)
        : QWidget(parent)
        , m_spinner(new CircularProgress(kSpinner, tokens::color(tokens::kBrandBlue), this))
    {
        m_spinner->setStrokeWidth(kSpinnerStroke);
        m_spinner->hide();
        setFixedHeight(0);
    }
    // `extent` is the height in pixels, clamped to 0..`kHeaderMax`; 0 closes the band. The height
    // is set first because the spinner's visibility and centring read it back.
    void setExtent(int extent, bool armed, bool refreshing)
    {
        m_armed = armed;
        m_refreshing = refreshing;
        setFixedHeight(std::clamp(extent, 0, kHeaderMax));
        m_spinner->setVisible(refreshing && height() > 0);
        m_spinner->move((width() - kSpinner) / 2, (height() - kSpinner) / 2);
        update();
    }
    bool isRefreshing() const { return m_refreshing; }

protected:
    void resizeEvent(QResizeEvent*) override { m_spinner->move((width() - kSpinner) / 2, (height() - kSpinner) / 2); }
    void paintEvent(QPaintEvent*) override
    {
        // The spinner replaces the arrow while refreshing, and a band lower than the icon would
        // show it cut.
        if (m_refreshing || height() < kSpinner)
            return;
        QPainter p(this);
        QRectF r(0, 0, kSpinner, kSpinner);
        r.moveCenter(QRectF(rect()).center());
        icons::paint(p, r, m_armed ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
            tokens::color(tokens::kSecondaryGrey));
    }

private:
    CircularProgress* m_spinner;
    bool m_armed = false;
    bool m_refreshing = false;
};

} // namespace

// ---- ClassicLoadFooter ----

struct ClassicLoadFooter::Private {
    QStackedLayout* stack = nullptr;
    QWidget* empty = nullptr;
    QWidget* spinnerBox = nullptr;
    AppText* text = nullptr;
    LoadStatus status = LoadStatus::idle;
};

ClassicLoadFooter::ClassicLoadFooter(QWidget* parent)
    : LoadFooter(parent)
    , d(std::make_unique<Private>())
{
    // Of the 60 px, the content takes 55 and its bottom padding 8 of those, which leaves 47 for
    // the stacked pages.
    setFixedHeight(kFooterHeight);
    auto* outer = box::column(this, { 0, 0, 0, 0 });
    auto* content = new QWidget(this);
    content->setFixedHeight(kFooterContentHeight);
    outer->addWidget(content);
    outer->addStretch(1);
    auto* padded = box::column(content, { 0, 0, 0, kFooterBottomPadding });
    d->stack = new QStackedLayout;
    padded->addLayout(d->stack);

    d->empty = new QWidget(content);
    d->spinnerBox = new QWidget(content);
    auto* spinnerLayout = box::column(d->spinnerBox, { 8, 8, 8, 8 });
    auto* spinner = new CircularProgress(kSpinner, tokens::color(tokens::kBrandBlue), d->spinnerBox);
    spinner->setStrokeWidth(kSpinnerStroke);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    d->text = new AppText(
        QString(), AppTextStyle::text14StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)), content);
    d->text->setAlignment(Qt::AlignCenter);
    d->stack->addWidget(d->empty);
    d->stack->addWidget(d->spinnerBox);
    d->stack->addWidget(d->text);
    setStatus(LoadStatus::idle);
}

// Defined here because `Private` is incomplete in the header, and `unique_ptr` needs the full type
// to delete it.
ClassicLoadFooter::~ClassicLoadFooter() = default;

// Idle and loading have pages of their own and return early; the other statuses share the text
// page, which is raised after the switch.
void ClassicLoadFooter::setStatus(LoadStatus status)
{
    d->status = status;
    switch (status) {
    case LoadStatus::idle:
        d->stack->setCurrentWidget(d->empty);
        return;
    case LoadStatus::loading:
        d->stack->setCurrentWidget(d->spinnerBox);
        return;
    case LoadStatus::failed:
        d->text->setText(QStringLiteral("Failed to load more"));
        break;
    case LoadStatus::canLoading:
        d->text->setText(QStringLiteral("Release to load more"));
        break;
    case LoadStatus::noMore:
        d->text->setText(QStringLiteral("No more Data"));
        break;
    }
    d->stack->setCurrentWidget(d->text);
}

QString ClassicLoadFooter::shownText() const
{
    // The label keeps its last message while another page is up, so the current page decides
    // whether there is any text to report.
    return d->stack->currentWidget() == d->text ? d->text->text() : QString();
}

bool ClassicLoadFooter::isSpinning() const
{
    return d->stack->currentWidget() == d->spinnerBox;
}

// ---- AppSmartRefresh ----

struct AppSmartRefresh::Private {
    QAbstractScrollArea* child = nullptr;
    // Turns null if the controller is destroyed before this widget, hence the checks before each
    // use.
    QPointer<RefreshController> controller;
    bool pullUp = false;
    std::function<void()> onRefresh;
    std::function<void()> onLoading;
    LoadFooter* footer = nullptr;
    RefreshHeaderView* header = nullptr;
    QTimer* wheelRelease = nullptr;
    // The scroll area's content when the footer rides at its end, with the
    // margins the content had of its own.
    QPointer<QWidget> content;
    // Taken once in the constructor, before the footer's band is added; `placeFooter` starts from
    // these each time so that the band doesn't pile up.
    QMargins contentMargins;
    int endRoom = 0;

    double topPull = 0;
    double bottomPull = 0;
    bool dragging = false;
    bool dragFromTop = false;
    bool dragFromBottom = false;
    QPointF dragStart;
    // What the footer goes back to when a pull that had reached `canLoading` is eased off or
    // dropped.
    LoadStatus statusBeforePull = LoadStatus::idle;

    QScrollBar* bar() const { return child->verticalScrollBar(); }
    // A list too short to scroll has equal minimum and maximum, so it is at its top and its end at
    // once and can be pulled both ways.
    bool atTop() const { return bar()->value() <= bar()->minimum(); }
    bool atEnd() const { return bar()->value() >= bar()->maximum(); }
    bool refreshing() const { return controller && controller->headerStatus() == RefreshStatus::refreshing; }

    // The content keeps the footer's height and the end room under its own
    // rows; the footer fills the band right under them.
    void placeFooter()
    {
        if (!content)
            return;
        // `isHidden()` rather than `!isVisible()`: a footer in a window not yet shown is not
        // visible but still needs its room.
        const int shown = footer->isHidden() ? 0 : std::max(footer->sizeHint().height(), footer->minimumHeight());
        QMargins m = contentMargins;
        m.setBottom(m.bottom() + shown);
        // New margins make the content lay out again, which leads back here through `eventFilter`;
        // writing them only when they differ lets that settle. With an own bottom margin of 10 and
        // a 60 px footer the result is 70, and 10 again once the footer is hidden.
        if (content->contentsMargins() != m)
            content->setContentsMargins(m);
        footer->setGeometry(0, content->height() - shown, content->width(), shown);
        footer->raise();
    }
    bool canPullUp() const
    {
        if (!pullUp || !controller)
            return false;
        const LoadStatus s = controller->footerStatus();
        // `canLoading` counts because a pull already past the trigger must be able to go on;
        // loading and `noMore` refuse a pull.
        return s == LoadStatus::idle || s == LoadStatus::failed || s == LoadStatus::canLoading;
    }

    void showTopPull()
    {
        const bool armed = topPull >= kTriggerDistance;
        header->setExtent(int(topPull), armed, false);
        if (controller)
            controller->setHeaderStatus(armed ? RefreshStatus::canRefresh : RefreshStatus::idle);
    }

    // `distance` is the whole pull so far, not a step. From `failed`, a pull to 30 shows
    // `canLoading`, and easing back to 20 restores `failed`.
    void pullBottom(double distance)
    {
        if (!controller)
            return;
        // Saved only as a pull begins; later the status may already be the pull's own
        // `canLoading`.
        if (bottomPull <= 0)
            statusBeforePull = controller->footerStatus();
        bottomPull = std::max(0.0, distance);
        if (bottomPull >= kLoadTrigger)
            controller->setFooterStatus(LoadStatus::canLoading);
        else if (controller->footerStatus() == LoadStatus::canLoading)
            controller->setFooterStatus(statusBeforePull);
    }

    // A pull past the end that the list has since left (it grew under the
    // pull, or was scrolled back) is dropped: reaching the new end loads.
    void dropBottomPull()
    {
        // A drag that began at the end is still held by the user and is settled by the mouse
        // release instead.
        if (bottomPull <= 0 || (dragging && dragFromBottom))
            return;
        bottomPull = 0;
        if (controller && controller->footerStatus() == LoadStatus::canLoading)
            controller->setFooterStatus(statusBeforePull);
    }

    // Ends whichever pulls are open and does nothing when both are 0, so a late wheel timer is
    // harmless after a dropped pull.
    void release()
    {
        if (topPull > 0) {
            const bool armed = topPull >= kTriggerDistance;
            // Cleared before the controller is told, since the `headerStatusChanged` handler
            // closes the header on idle only when no pull is open.
            topPull = 0;
            if (armed && controller)
                controller->requestRefresh();
            else
                header->setExtent(0, false, false);
            if (!armed && controller)
                controller->setHeaderStatus(RefreshStatus::idle);
        }
        if (bottomPull > 0) {
            bottomPull = 0;
            // A pull short of the trigger needs no undoing here: `pullBottom` has already put the
            // earlier status back.
            if (controller && controller->footerStatus() == LoadStatus::canLoading)
                controller->requestLoading();
        }
    }
};

AppSmartRefresh::AppSmartRefresh(QAbstractScrollArea* child, RefreshController* controller, bool enablePullUp,
    std::function<void()> onRefresh, std::function<void()> onLoading, LoadFooter* footer, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->child = child;
    d->controller = controller;
    d->onRefresh = std::move(onRefresh);
    d->onLoading = std::move(onLoading);
    d->footer = footer ? footer : new ClassicLoadFooter;
    d->header = new RefreshHeaderView(this);
    d->wheelRelease = new QTimer(this);
    d->wheelRelease->setSingleShot(true);
    d->wheelRelease->setInterval(kWheelReleaseMs);
    connect(d->wheelRelease, &QTimer::timeout, this, [this] { d->release(); });

    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    column->addWidget(d->header);
    column->addWidget(child, 1);
    // Looked up once, so a `QScrollArea` must have its widget set before it is passed in for the
    // footer to scroll with the rows. Otherwise, as with item views, the footer goes into the
    // column under the list.
    auto* area = qobject_cast<QScrollArea*>(child);
    if (area && area->widget()) {
        d->content = area->widget();
        d->contentMargins = d->content->contentsMargins();
        d->footer->setParent(d->content);
        d->content->installEventFilter(this);
    } else {
        column->addWidget(d->footer);
    }
    // Wheel and mouse events reach the viewport first, so the filter can take a pull before the
    // list scrolls or handles the drag.
    child->viewport()->installEventFilter(this);
    // The pull-to-refresh lists are the compact screens': their thin bar.
    useThinScrollBars(child);

    if (controller) {
        connect(controller, &RefreshController::refreshRequested, this, [this] {
            // Opened before the callback runs: if `onRefresh` finishes at once and sets the status
            // to idle, the handler below can still close the band.
            d->header->setExtent(kTriggerDistance, true, true);
            if (d->onRefresh)
                d->onRefresh();
        });
        connect(controller, &RefreshController::loadingRequested, this, [this] {
            if (d->onLoading)
                d->onLoading();
        });
        connect(controller, &RefreshController::headerStatusChanged, this, [this](RefreshStatus s) {
            // During a pull, `showTopPull` itself reports idle below the trigger; closing then
            // would collapse the band under the user's hand.
            if (s == RefreshStatus::idle && d->topPull <= 0)
                d->header->setExtent(0, false, false);
        });
        connect(controller, &RefreshController::footerStatusChanged, d->footer, &LoadFooter::setStatus);
        // Connected after the footer's own slot, so the footer already shows the new status when
        // its height is measured.
        connect(controller, &RefreshController::footerStatusChanged, this, [this] { d->placeFooter(); });
        // The signal reports changes only, so the status the controller already has is passed on
        // by hand.
        d->footer->setStatus(controller->footerStatus());
        connect(d->footer, &LoadFooter::retryRequested, controller, [this] {
            if (d->pullUp && d->controller)
                d->controller->requestLoading();
        });
    }
    const auto leftTheEnd = [this] {
        if (!d->atEnd())
            d->dropBottomPull();
    };
    // New rows extend the range and move the end away, which is when an open bottom pull must be
    // dropped.
    connect(d->bar(), &QScrollBar::rangeChanged, this, leftTheEnd);
    connect(d->bar(), &QScrollBar::valueChanged, this, [this, leftTheEnd] {
        leftTheEnd();
        // Reaching the end of a list that fills its view loads the next page.
        if (d->pullUp && d->controller && d->controller->footerStatus() == LoadStatus::idle
            && scroll_end::atEnd(d->bar()))
            d->controller->requestLoading();
    });
    // Comes last because `setParent` hides a widget; this shows the footer again if enabled and
    // gives it its place.
    setEnablePullUp(enablePullUp);
}

AppSmartRefresh::~AppSmartRefresh() = default;

void AppSmartRefresh::setEnablePullUp(bool enabled)
{
    d->pullUp = enabled;
    d->footer->setVisible(enabled);
    d->placeFooter();
}

void AppSmartRefresh::setEndRoom(int pixels)
{
    d->endRoom = std::max(0, pixels);
    // The room is a margin of this widget's own layout, so the list's view gets shorter and its
    // content needs no extra space. Negative values count as 0.
    layout()->setContentsMargins(0, 0, 0, d->endRoom);
    d->placeFooter();
}

int AppSmartRefresh::endRoom() const
{
    return d->endRoom;
}

bool AppSmartRefresh::isPullUpEnabled() const
{
    return d->pullUp;
}

LoadFooter* AppSmartRefresh::footer() const
{
    return d->footer;
}

QWidget* AppSmartRefresh::header() const
{
    return d->header;
}

QAbstractScrollArea* AppSmartRefresh::child() const
{
    return d->child;
}

bool AppSmartRefresh::eventFilter(QObject* watched, QEvent* event)
{
    // The footer is placed by hand, not by the content's layout, so it has to follow when the
    // content changes size.
    if (watched == d->content && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        d->placeFooter();
        return QWidget::eventFilter(watched, event);
    }
    if (watched != d->child->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (dy == 0 || d->refreshing())
            break;
        // Wheeling down first closes an open top pull, and only then scrolls the list. Two notches
        // up give 60 and arm the refresh; one back leaves 30 and disarms it.
        if ((dy > 0 && d->atTop()) || (dy < 0 && d->topPull > 0)) {
            d->topPull = std::clamp(d->topPull + dy * kWheelFactor, 0.0, double(kHeaderMax));
            d->showTopPull();
            d->wheelRelease->start();
            return true;
        }
        if ((dy < 0 && d->atEnd() && d->canPullUp()) || (dy > 0 && d->bottomPull > 0)) {
            // `dy` is negative when wheeling down, so subtracting it lengthens the pull: 0 - (-120
            // * 0.25) = 30.
            d->pullBottom(d->bottomPull - dy * kWheelFactor);
            d->wheelRelease->start();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            d->dragging = true;
            d->dragStart = me->position();
            // Decided at the press, so a drag that starts mid-list stays an ordinary drag even if
            // the list reaches an end during it.
            d->dragFromTop = d->atTop() && !d->refreshing();
            d->dragFromBottom = d->atEnd() && d->canPullUp();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!d->dragging || !(me->buttons() & Qt::LeftButton))
            break;
        const double dy = me->position().y() - d->dragStart.y();
        // The test on `topPull` lets a drag that returns above its start bring the pull down to 0.
        // `dy` is measured from the press, so the pull is recomputed, not added up: 120 px of
        // travel gives 60.
        if (d->dragFromTop && (dy > 0 || d->topPull > 0)) {
            d->topPull = std::clamp(dy * kDragFactor, 0.0, double(kHeaderMax));
            d->showTopPull();
            return true;
        }
        if (d->dragFromBottom && (dy < 0 || d->bottomPull > 0)) {
            d->pullBottom(-dy * kDragFactor);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (d->dragging) {
            d->dragging = false;
            // Read before `release()` sets both pulls to 0. The release that ends a pull is kept
            // from the list, so it doesn't also act as a click on a row.
            const bool pulled = d->topPull > 0 || d->bottomPull > 0;
            d->release();
            if (pulled)
                return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
