/*
 * Builds and names the widgets of compact screens and supplies the behaviour their rows share. The
 * builders set up a widget and hand it back; placing it is left to the caller, except in
 * replaceBody, which puts the new body into the column itself. LongPress takes a tile's press and
 * release and tells a hold from a tap by means of a timer. easeValue and redrawOnChanges repaint
 * or redraw as a number or the list state changes, and both work on references their caller must
 * keep valid.
 */
#include "pages/shared/lists/compact_list_screen_parts.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "core/lifetime.h"
#include "core/list_state.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace compact_screen {

QVBoxLayout* namedColumn(QWidget* screen, const QString& name)
{
    screen->setObjectName(name);
    auto* column = box::column(screen, QMargins(0, 0, 0, 0), 0);
    return column;
}

QVBoxLayout* screenColumn(QWidget* screen, const QString& name, const QColor& ground)
{
    dtFillBackground(screen, ground);
    return namedColumn(screen, name);
}

CustomAppBar* backBar(
    const QString& title, QWidget* parent, QList<QWidget*> actions, std::function<void()> onBack, bool centred)
{
    CustomAppBar::Options bar;
    bar.title = title;
    bar.showBackButton = true;
    bar.centerTitle = centred;
    bar.actions = std::move(actions);
    // An empty function is not assigned, so the bar keeps its own default for the back arrow.
    if (onBack)
        bar.onBackPressed = std::move(onBack);
    return new CustomAppBar(bar, parent);
}

QToolButton* glyphButton(const QString& glyph, int px, int side, const QString& style, const QString& name,
    const QString& accessibleName, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    if (!accessibleName.isEmpty())
        b->setAccessibleName(accessibleName);
    b->setCursor(Qt::PointingHandCursor);
    // With a side of 0 the button keeps no fixed size, and its layout and size hint decide.
    if (side > 0)
        b->setFixedSize(side, side);
    QFont icons(QStringLiteral("Material Icons"));
    icons.setPixelSize(px);
    b->setFont(icons);
    b->setText(glyph);
    b->setStyleSheet(style);
    return b;
}

QToolButton* roundGlyphButton(const QString& glyph, int px, int side, tokens::Colour color, const QString& name,
    const QString& accessibleName, QWidget* parent)
{
    // Half the side as corner radius makes the square a circle: a side of 40 gives a radius of
    // 20px.
    return glyphButton(glyph, px, side,
        QStringLiteral("QToolButton{border:1px solid %1;border-radius:%2px;background:white;color:%3;}")
            .arg(tokens::css(tokens::kBorderGrey), QString::number(side / 2), tokens::css(color)),
        name, accessibleName, parent);
}

// The old body is hidden at once because deleteLater waits for the event loop, and until then both
// would show. The delay also lets a body be replaced from one of its own signal handlers. A null
// `next` leaves `body` null, so a later call does not touch the deleted widget. `next` must not be
// the present body, which is already due for deletion.
void replaceBody(QWidget*& body, QBoxLayout* column, QWidget* next)
{
    if (body) {
        body->hide();
        body->deleteLater();
    }
    body = next;
    if (next) {
        column->addWidget(next, 1);
        next->show();
    }
}

QString flatGlyph(tokens::Colour color)
{
    return QStringLiteral("QToolButton{border:none;background:transparent;color:%1;}").arg(tokens::css(color));
}

LongPress::LongPress(QWidget* tile, int ms, std::function<void()> onLongPress)
    : m_tile(tile)
    , m_timer(new QTimer(tile))
{
    // Single shot, so one press can give at most one long press however long it is held.
    m_timer->setSingleShot(true);
    m_timer->setInterval(ms);
    // The timer belongs to the tile but its callback uses this object, which must therefore stay
    // at its address while the timer can fire. The flag is set before the callback runs, so held()
    // is already true inside it.
    QObject::connect(m_timer, &QTimer::timeout, tile, [this, onLongPress = std::move(onLongPress)] {
        m_held = true;
        onLongPress();
    });
}

void LongPress::press()
{
    m_held = false;
    m_timer->start();
}

bool LongPress::release(const QMouseEvent* event)
{
    // With ms at 500, a release after 300 stops the timer in time and counts as a tap if it lies
    // over the tile. After 600 the flag is set, so the release only clears it and returns false.
    // The position is compared with the tile's own rectangle, so the event must carry tile
    // coordinates.
    m_timer->stop();
    if (m_held) {
        m_held = false;
        return false;
    }
    return m_tile->rect().contains(event->position().toPoint());
}

// The animation starts from the value at the time of the call and writes through the reference at
// each step. The number must therefore live as long as the widget, as a member of it does. The
// animation deletes itself when it ends.
void easeValue(QWidget* widget, double& value, double to, int ms)
{
    auto* anim = new QVariantAnimation(widget);
    anim->setDuration(ms);
    anim->setStartValue(value);
    anim->setEndValue(to);
    QObject::connect(anim, &QVariantAnimation::valueChanged, widget, [widget, &value](const QVariant& v) {
        value = v.toDouble();
        widget->update();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void redrawOnChanges(const core::ListStateBase& state, core::Lifetime& lifetime, const std::function<void()>& redraw)
{
    // Each notifier is registered separately, so `redraw` must bear several calls for one load
    // that alters the rows, the loading flag and the total.
    for (const core::RxNotifier* n : { state.rowsNotifier(), state.isLoading.notifier(), state.hasMore.notifier(),
             state.total.notifier(), state.selectionMode.notifier(), state.selectedIds.notifier() })
        core::onChange(n, lifetime, redraw);
}

QScrollArea* listScroll(const QString& scrollName, const QString& columnName, QVBoxLayout*& column)
{
    auto* scroll = clearScroll(nullptr, scrollName);
    auto* columnWidget = new QWidget;
    columnWidget->setObjectName(columnName);
    column = box::column(columnWidget, QMargins(0, 0, 0, 0), 0);
    // The scroll area takes ownership of the column widget here, so `column` is valid only as long
    // as the scroll area lives.
    scroll->setWidget(columnWidget);
    return scroll;
}

compact_list::SelectionBar* selectionBand(const QString& prefix, QWidget* parent)
{
    auto* band = new compact_list::SelectionBar(false, parent);
    band->setObjectName(prefix + QStringLiteral("SelectionBand"));
    band->count->setObjectName(prefix + QStringLiteral("SelectionCount"));
    band->deleteButton->setObjectName(prefix + QStringLiteral("SelectionDelete"));
    band->cancelButton->setObjectName(prefix + QStringLiteral("SelectionCancel"));
    return band;
}

CommonListCountSortWidget* listCount(
    std::function<QString()> total, const QString& noun, const QString& name, QWidget* parent)
{
    auto* count = new CommonListCountSortWidget(std::move(total), noun, false, false, parent);
    count->setObjectName(name);
    count->setContentsMargins(16, 0, 16, 0);
    return count;
}

TeamListShimmer* listShimmer(const QString& name, QWidget* parent)
{
    auto* shimmer = new TeamListShimmer(8, parent);
    shimmer->setObjectName(name);
    // Keeps a layout from squeezing the placeholder below this height.
    shimmer->setMinimumHeight(520);
    return shimmer;
}

EmptyStateWidget* pictureEmpty(
    const QString& title, const QString& imagePath, const QString& name, int minHeight, QWidget* parent)
{
    EmptyStateWidget::Options o;
    o.imagePath = imagePath;
    o.isPrimaryBtnShow = false;
    o.isSecondaryBtnShow = false;
    auto* empty = new EmptyStateWidget(title, o, parent);
    empty->setObjectName(name);
    empty->setMinimumHeight(minHeight);
    return empty;
}

} // namespace compact_screen
