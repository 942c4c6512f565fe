/*
 * Paints a month grid and turns clicks and keys into a chosen day inside a permitted range.
 * m_month, held as the first of a month, decides which 42 days are laid out; dayRect maps a day to
 * its cell for painting, and dayAt maps a point back to a day for the mouse. Mouse and keyboard
 * both end in choose, which goes through setSelectedDate, and that turns the page by
 * setCurrentPage. A change of range moves the page first and then the selected day, so both stay
 * within it.
 */
#include "common_widgets/date_picker/dt_calendar.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/icon_button.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kHeaderHeight = 40;
constexpr int kWeekdayHeight = 28;
// Six rows hold every month: at most 6 leading days plus 31 make 37 of the 42 cells.
constexpr int kWeeks = 6;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 36;
constexpr int kButtonBox = 32;

QDate firstOfMonth(QDate day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

DtCalendar::DtCalendar(QWidget* parent)
    : QWidget(parent)
    , m_min(QDate(1900, 1, 1))
    , m_max(QDate(7999, 12, 31))
{
    setObjectName(QStringLiteral("dtCalendar"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Set directly, so the initial selection sends no signal.
    m_selected = app_clock::today();
    m_month = firstOfMonth(m_selected);
    const QColor arrows = dt::c(tokens::kSecondaryGrey);
    m_previous = iconToolButton(QStringLiteral("chevron_left"), 20, arrows, QSize(kButtonBox, kButtonBox), this);
    m_previous->setObjectName(QStringLiteral("calendarPreviousMonth"));
    m_previous->setToolTip(QStringLiteral("Previous month"));
    m_next = iconToolButton(QStringLiteral("chevron_right"), 20, arrows, QSize(kButtonBox, kButtonBox), this);
    m_next->setObjectName(QStringLiteral("calendarNextMonth"));
    m_next->setToolTip(QStringLiteral("Next month"));
    connect(m_previous, &QToolButton::clicked, this, &DtCalendar::showPreviousMonth);
    connect(m_next, &QToolButton::clicked, this, &DtCalendar::showNextMonth);
    placeButtons();
    updateButtons();
}

void DtCalendar::setSelectedDate(QDate date)
{
    if (!date.isValid())
        return;
    date = std::clamp(date, m_min, m_max);
    // Turns the page before testing for a change, so setting the selected day again after paging
    // away brings its month back without selectionChanged. While currentPageChanged is sent,
    // selectedDate() still gives the old day.
    setCurrentPage(date.year(), date.month());
    if (date == m_selected)
        return;
    m_selected = date;
    update();
    Q_EMIT selectionChanged();
}

// A minimum later than the maximum pulls the maximum along: with a range ending on 10 May, a
// minimum of 20 May leaves the single day 20 May. An invalid date is turned away by setDateRange.
void DtCalendar::setMinimumDate(QDate date)
{
    setDateRange(date, std::max(date, m_max));
}

void DtCalendar::setMaximumDate(QDate date)
{
    setDateRange(std::min(date, m_min), date);
}

void DtCalendar::setDateRange(QDate min, QDate max)
{
    if (!min.isValid() || !max.isValid())
        return;
    // Accepts the two days in either order. The range is stored first, because the page and
    // selection setters clamp to it.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    const QDate page = std::clamp(m_month, firstOfMonth(m_min), firstOfMonth(m_max));
    if (page != m_month)
        setCurrentPage(page.year(), page.month());
    updateButtons();
    update();
    // A selected day still in range is left alone, and the page isn't turned to it.
    if (m_selected < m_min || m_selected > m_max)
        setSelectedDate(std::clamp(m_selected, m_min, m_max));
}

void DtCalendar::setCurrentPage(int year, int month)
{
    QDate first(year, month, 1);
    if (!first.isValid())
        return;
    // No page lies wholly outside the range.
    first = std::clamp(first, firstOfMonth(m_min), firstOfMonth(m_max));
    if (first == m_month)
        return;
    m_month = first;
    // The hovered day belongs to the old page; if kept, it could be highlighted in another cell
    // until the mouse moves again.
    m_hovered = QDate();
    updateButtons();
    update();
    Q_EMIT currentPageChanged(year, month);
}

void DtCalendar::showNextMonth()
{
    const QDate next = m_month.addMonths(1);
    setCurrentPage(next.year(), next.month());
}

void DtCalendar::showPreviousMonth()
{
    const QDate previous = m_month.addMonths(-1);
    setCurrentPage(previous.year(), previous.month());
}

// The range alone decides: a greyed day of a neighbouring month can be chosen if it lies within
// it, and choosing it turns the page to that month.
bool DtCalendar::isPickable(QDate day) const
{
    return day.isValid() && day >= m_min && day <= m_max;
}

QDate DtCalendar::firstShown() const
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the remainder counts the days since
    // Sunday. 1 May 2025 is a Thursday: 4 days back is Sunday 27 April. A month that starts on a
    // Sunday goes back 0 days.
    return m_month.addDays(-(m_month.dayOfWeek() % 7));
}

QRect DtCalendar::gridRect() const
{
    const int top = kHeaderHeight + kWeekdayHeight;
    return QRect(0, top, width(), std::max(0, height() - top));
}

QRect DtCalendar::dayRect(QDate day) const
{
    const qint64 index = firstShown().daysTo(day);
    if (index < 0 || index >= 7 * kWeeks)
        return {};
    const QRect grid = gridRect();
    const int col = int(index % 7);
    const int row = int(index / 7);
    // Both edges come from the same formula, so neighbouring cells meet without gaps and the
    // rounding is spread out. At width 300 the first two columns span 0 to 42 and 42 to 85.
    const int left = grid.left() + col * grid.width() / 7;
    const int right = grid.left() + (col + 1) * grid.width() / 7;
    const int top = grid.top() + row * grid.height() / kWeeks;
    const int bottom = grid.top() + (row + 1) * grid.height() / kWeeks;
    return QRect(left, top, right - left, bottom - top);
}

QDate DtCalendar::dayAt(QPoint at) const
{
    const QRect grid = gridRect();
    if (!grid.contains(at) || grid.width() <= 0 || grid.height() <= 0)
        return {};
    // At a width of 280, x = 125 gives 875 / 280 = 3, the Wednesday column.
    const int col = std::clamp((at.x() - grid.left()) * 7 / grid.width(), 0, 6);
    const int row = std::clamp((at.y() - grid.top()) * kWeeks / grid.height(), 0, kWeeks - 1);
    return firstShown().addDays(row * 7 + col);
}

// clicked is sent even when the day was already selected, and for keyboard moves too;
// selectionChanged, if due, comes before it.
void DtCalendar::choose(QDate day)
{
    if (!isPickable(day))
        return;
    setSelectedDate(day);
    Q_EMIT clicked(day);
}

void DtCalendar::placeButtons()
{
    const int y = (kHeaderHeight - kButtonBox) / 2;
    m_next->move(width() - kButtonBox, y);
    m_previous->move(width() - 2 * kButtonBox - 4, y);
}

void DtCalendar::updateButtons()
{
    m_previous->setEnabled(m_month > firstOfMonth(m_min));
    m_next->setEnabled(m_month < firstOfMonth(m_max));
}

QSize DtCalendar::sizeHint() const
{
    return { 7 * kCellWidth, kHeaderHeight + kWeekdayHeight + kWeeks * kCellHeight };
}

QSize DtCalendar::minimumSizeHint() const
{
    return { 7 * 30, kHeaderHeight + kWeekdayHeight + kWeeks * 28 };
}

void DtCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void DtCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QLocale english = locale_format::english();

    const QFont title = dt::font(14, 700);
    p.setFont(title);
    p.setPen(dt::c(tokens::kTextOnSurface));
    p.drawText(QRect(8, 0, m_previous->x() - 8, kHeaderHeight), Qt::AlignVCenter | Qt::AlignLeft,
        english.toString(m_month, QStringLiteral("MMMM yyyy")));

    const QFont weekday = dt::font(11, 600);
    p.setFont(weekday);
    p.setPen(dt::c(tokens::kSecondaryGrey));
    static const char* const kInitials[] = { "Su", "Mo", "Tu", "We", "Th", "Fr", "Sa" };
    for (int i = 0; i < 7; ++i) {
        const int left = i * width() / 7;
        const int right = (i + 1) * width() / 7;
        p.drawText(QRect(left, kHeaderHeight, right - left, kWeekdayHeight), Qt::AlignCenter,
            QString::fromLatin1(kInitials[i]));
    }

    const QDate today = app_clock::today();
    const QDate first = firstShown();
    for (int i = 0; i < 7 * kWeeks; ++i) {
        const QDate day = first.addDays(i);
        const QRect cell = dayRect(day);
        // A square for the mark: a 40 by 36 cell gives min(40, 36) - 4 = 32.
        const int side = std::min(cell.width(), cell.height()) - 4;
        const QRectF mark(cell.center().x() - side / 2.0 + 0.5, cell.center().y() - side / 2.0 + 0.5, side, side);
        // The month number is enough here, as 42 days can't reach the same month of another year.
        const bool inMonth = day.month() == m_month.month();
        const bool pickable = isPickable(day);
        const bool chosen = day == m_selected;
        QColor text = !pickable ? dt::c(tokens::kBorderGrey)
            : inMonth           ? dt::c(tokens::kTextOnSurface)
                                : dt::c(tokens::kDisabledText);
        p.setPen(Qt::NoPen);
        if (chosen && pickable) {
            p.setBrush(dt::c(tokens::kBrandBlue));
            p.drawRoundedRect(mark, 8, 8);
            text = Qt::white;
        } else if (day == m_hovered && pickable) {
            p.setBrush(dt::c(tokens::kChosenFill));
            p.drawRoundedRect(mark, 8, 8);
        }
        if (day == today && !chosen) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(dt::c(tokens::kBrandBlue), 1.2));
            p.drawRoundedRect(mark.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        }
        p.setFont(dt::font(13, chosen ? 700 : (day == today ? 600 : 400)));
        p.setPen(text);
        p.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
    }
    if (hasFocus() && isPickable(m_selected)) {
        const QRect cell = dayRect(m_selected);
        // The selected day may be on a page that isn't shown; dayRect then returns an empty
        // rectangle and no focus ring is drawn.
        if (!cell.isEmpty()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(dt::withAlpha(tokens::kBrandBlue, 0.35), 2));
            const int side = std::min(cell.width(), cell.height()) - 1;
            p.drawRoundedRect(QRectF(cell.center().x() - side / 2.0, cell.center().y() - side / 2.0, side, side), 9, 9);
        }
    }
}

void DtCalendar::mouseMoveEvent(QMouseEvent* event)
{
    const QDate day = dayAt(event->position().toPoint());
    const QDate hovered = isPickable(day) ? day : QDate();
    setCursor(hovered.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    update();
}

void DtCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = dayAt(event->position().toPoint());
}

void DtCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QDate day = dayAt(event->position().toPoint());
    // Press and release have to hit the same day, so dragging off cancels the choice. The stored
    // day is cleared before choose can run listeners.
    const QDate pressed = m_pressed;
    m_pressed = QDate();
    if (day.isValid() && day == pressed)
        choose(day);
}

void DtCalendar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_hovered.isValid()) {
        m_hovered = QDate();
        update();
    }
}

void DtCalendar::keyPressEvent(QKeyEvent* event)
{
    int days = 0;
    int months = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        days = -1;
        break;
    case Qt::Key_Right:
        days = 1;
        break;
    case Qt::Key_Up:
        days = -7;
        break;
    case Qt::Key_Down:
        days = 7;
        break;
    case Qt::Key_PageUp:
        months = -1;
        break;
    case Qt::Key_PageDown:
        months = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Steps count from the selected day, not from the page shown. addMonths shortens the day where
    // needed: 31 January plus a month is 28 or 29 February.
    const QDate to = months ? m_selected.addMonths(months) : m_selected.addDays(days);
    // A step out of range does nothing rather than stopping at the limit, yet the key is still
    // consumed.
    if (isPickable(to))
        choose(to);
    event->accept();
}
