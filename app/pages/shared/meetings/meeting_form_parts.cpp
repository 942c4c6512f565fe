/*
 * Builds the shared pieces of a meeting form: styled cards, buttons and captions, and the widgets
 * for the day, the slot, the attendees, the duration and the time zone. The widgets write the
 * user's choice to the MeetingController and redraw from it when its values change, so those on
 * one form stay in step without knowing each other. Their constructors build the fixed parts,
 * subscribe, and then call rebuild() once to show what the controller already holds. Picking a day
 * also starts the fetch of that day's slots, and the slot grid follows the controller's list and
 * loading flag.
 */
#include "pages/shared/meetings/meeting_form_parts.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/meeting_controller.h"
#include "models/meeting/meeting_schedule.h"
#include "pages/shared/records/compact_record_parts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ms = meeting_schedule;

namespace {

// name() gives "#rrggbb" and drops the alpha, so this suits opaque colours only.
QString meetingPartsColor(QRgb c)
{
    return QColor::fromRgba(c).name();
}

} // namespace

namespace meeting_parts {

// The style is bound to the object name, so the border and background apply to this frame and are
// not inherited by the widgets inside it. The name must therefore be usable as a style sheet id,
// without spaces.
QFrame* card(const QString& name, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2; border-radius: 10px; }")
                            .arg(name, meetingPartsColor(tokens::kBorderGrey)));
    return card;
}

// Plain text format keeps a text with angle brackets from being read as markup.
QLabel* label(const QString& text, int px, bool bold, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// The cards become children of `parent`, but the returned layout belongs to nobody until the
// caller adds it to a layout of its own. Both cards get the same fixed height, so they stay level
// whatever the month or the number of slots, and the two stretch values divide the width.
QHBoxLayout* dayAndSlotCards(MeetingController* c, const DayAndSlot& look, QWidget* parent)
{
    auto* cards = new QHBoxLayout;
    cards->setSpacing(16);
    QFrame* calendarCard = card(look.cardName, parent);
    auto* cv = box::column(calendarCard, QMargins(14, 12, 14, 12));
    cv->addWidget(new MeetingCalendar(c, look.calendar, calendarCard));
    calendarCard->setFixedHeight(look.height);
    cards->addWidget(calendarCard, look.stretch.first);
    QFrame* slotCard = card(look.cardName, parent);
    auto* sv = box::column(slotCard, QMargins(14, 12, 14, 12));
    sv->addWidget(label(QStringLiteral("Select Slot"), 15, true, slotCard));
    sv->addWidget(new MeetingSlotGrid(c, look.slots, slotCard), 1);
    slotCard->setFixedHeight(look.height);
    cards->addWidget(slotCard, look.stretch.second);
    return cards;
}

// Takes `body` over: it becomes a child of the card and is destroyed with it. An empty title
// leaves out the heading instead of keeping a blank line.
QWidget* section(const QString& title, QWidget* body, QWidget* parent)
{
    QFrame* card = meeting_parts::card(QStringLiteral("meetingSection"), parent);
    auto* v = box::column(card, QMargins(16, 12, 16, 16), 10);
    if (!title.isEmpty())
        v->addWidget(profile::label(title, 15, 700, tokens::kTextOnSurface, card));
    body->setParent(card);
    v->addWidget(body);
    return card;
}

QPushButton* outlinedButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    // arg() fills the lowest-numbered markers first: the two-argument call takes %1 and %2 for the
    // disabled colours, then the last call puts the blue into both places of %3. Reordering the
    // calls would swap the colours.
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: white; color: %3; border: 1px solid %3; border-radius: 8px;"
                       " padding: 0 18px; font-weight: 600; }"
                       "QPushButton:disabled { color: %1; border-color: %2; }")
            .arg(tokens::css(tokens::kNeutralGrey), tokens::css(tokens::kSlateBorder))
            .arg(meetingPartsColor(tokens::kBrandBlue)));
    return b;
}

QPushButton* filledButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %2; color: white; border: none; border-radius: 8px;"
                                    " padding: 0 18px; font-weight: 600; }"
                                    "QPushButton:disabled { background: %1; }")
                         .arg(tokens::css(tokens::kAccentDisabled))
                         .arg(meetingPartsColor(tokens::kBrandBlue)));
    return b;
}

QLineEdit* lineEdit(const QString& hint, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setPlaceholderText(hint);
    e->setMinimumHeight(40);
    e->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 8px; padding: 0 10px; }"
                       "QLineEdit:focus { border-color: %2; }")
            .arg(meetingPartsColor(tokens::kBorderGrey), meetingPartsColor(tokens::kBrandBlue)));
    return e;
}

// `field` moves into the returned box, which owns it from then on. Callers can thus create a field
// without a parent and place the box as one widget.
QWidget* captioned(const QString& caption, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* v = box::column(box, QMargins(0, 0, 0, 0), 6);
    v->addWidget(fieldCaption(caption, box));
    field->setParent(box);
    v->addWidget(field);
    return box;
}

} // namespace meeting_parts

// --- calendar ---

MeetingCalendar::MeetingCalendar(MeetingController* controller, Options options, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_o(options)
{
    setObjectName(QStringLiteral("meetingCalendar"));
    // Only the MonthAnyDay calendar opens on the month of the date already chosen; the other mode
    // opens on the current month even when the chosen date lies in a later one.
    const QDate start = controller && controller->selectedDate.peek() && options.mode == Mode::MonthAnyDay
        ? *controller->selectedDate.peek()
        : app_clock::today();
    // m_month is the first day of the shown month throughout; rebuild() counts its cells from that
    // day.
    m_month = QDate(start.year(), start.month(), 1);
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 8);
    auto* header = new QHBoxLayout;
    m_title = profile::label(QString(), 14, 700, tokens::kTextOnSurface, this);
    m_title->setObjectName(QStringLiteral("calendarMonth"));
    header->addWidget(m_title, 1);
    // The kit calendar's chevrons and week-day names, so every month looks the same.
    for (int step : { -1, 1 }) {
        auto* arrow = iconToolButton(step < 0 ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
            dt::c(tokens::kSecondaryGrey), QSize(32, 32), this);
        arrow->setObjectName(step < 0 ? QStringLiteral("calendarPrevious") : QStringLiteral("calendarNext"));
        // Stepping from the first of the month cannot hit a day the next month lacks, and it
        // crosses years: 1 January 2025 minus one month is 1 December 2024.
        connect(arrow, &QToolButton::clicked, this, [this, step] { showMonth(m_month.addMonths(step)); });
        header->addWidget(arrow);
    }
    v->addLayout(header);
    m_grid = new QGridLayout;
    m_grid->setSpacing(2);
    const char* initials[] = { "Su", "Mo", "Tu", "We", "Th", "Fr", "Sa" };
    // The seven names must be the first items of the grid, in row 0: rebuild() keeps items 0 to 6
    // and replaces everything after them.
    for (int i = 0; i < 7; ++i) {
        auto* l = profile::label(QString::fromLatin1(initials[i]), 11, 600, tokens::kSecondaryGrey, this);
        l->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(l, 0, i);
    }
    v->addLayout(m_grid);
    v->addStretch(1);
    if (controller)
        controller->selectedDate.changes(m_lifetime, [this](const std::optional<QDate>&) { rebuild(); });
    rebuild();
}

// Takes any day of the wanted month and brings it back to the first, which keeps the rule for
// m_month.
void MeetingCalendar::showMonth(QDate firstOfMonth)
{
    m_month = QDate(firstOfMonth.year(), firstOfMonth.month(), 1);
    rebuild();
}

void MeetingCalendar::rebuild()
{
    m_title->setText(QLocale::c().toString(m_month, QStringLiteral("MMMM yyyy")));
    // A cell may be the sender of the click that rebuilds the grid.
    while (m_grid->count() > 7) {
        // Index 7 is the first day cell, and each take moves the next one there. The old cell is
        // hidden at once because deleteLater() waits for the event loop, and until then it would
        // lie among the new cells. Deleting the layout item does not delete its widget.
        QLayoutItem* item = m_grid->takeAt(7);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QDate today = app_clock::today();
    const std::optional<QDate> chosen = m_c ? m_c->selectedDate.peek() : std::nullopt;
    // dayOfWeek() runs from Monday 1 to Sunday 7, so the remainder is the number of cells before
    // the 1st. 1 March 2025 is a Saturday: lead is 6, cell 6 lands in row 1, column 6, and cell 7,
    // the 2nd, starts row 2.
    const int lead = m_month.dayOfWeek() % 7; // Sunday first
    // 42 cells are six full weeks, so the grid keeps its number of rows from month to month and
    // shows days of the neighbouring months at its ends. MonthAnyDay stops at the last day: for
    // March 2025 that is 6 + 31 = 37 cells, the first 6 left empty.
    const int cells = m_o.mode == Mode::SixWeeksFromToday ? 42 : lead + m_month.daysInMonth();
    for (int i = 0; i < cells; ++i) {
        const QDate day = m_month.addDays(i - lead);
        const int row = 1 + i / 7, col = i % 7;
        if (m_o.mode == Mode::MonthAnyDay && i < lead)
            continue;
        auto* cell = new QPushButton(QString::number(day.day()), this);
        cell->setObjectName(QStringLiteral("calendarDay"));
        cell->setProperty("date", day);
        cell->setMinimumSize(26, 26);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const bool otherMonth = day.month() != m_month.month();
        // The six-week mode offers only days of the shown month from today on; the neighbouring
        // months' days are shown but disabled. MonthAnyDay accepts past days too.
        const bool pickable = m_o.mode == Mode::MonthAnyDay || (!otherMonth && day >= today);
        const bool isChosen = chosen && *chosen == day;
        QString style
            = QStringLiteral("QPushButton { border: none; border-radius: 8px; background: transparent; color: %1; }")
                  .arg(pickable ? tokens::css(tokens::kTextOnSurface) : tokens::css(tokens::kDisabledOutline));
        // Order matters: each later style replaces the earlier one whole, so a chosen day that is
        // also today looks chosen, without today's outline.
        if (day == today)
            style
                = QStringLiteral("QPushButton { border: 1px solid %3; border-radius: 8px; background: %1; color: %2; }")
                      .arg(tokens::css(tokens::kChosenFill), tokens::css(tokens::kTextOnSurface))
                      .arg(meetingPartsColor(tokens::kBrandBlue));
        if (isChosen)
            style = QStringLiteral(
                "QPushButton { border: none; border-radius: 8px; background: %1; color: white; font-weight: 700; }")
                        .arg(meetingPartsColor(tokens::kBrandBlue));
        cell->setStyleSheet(style);
        cell->setEnabled(pickable);
        cell->setCursor(pickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The day is captured by value, since m_month may change and the cell may go away as a
        // result of the click.
        connect(cell, &QPushButton::clicked, this, [this, day] { pick(day); });
        m_grid->addWidget(cell, row, col);
    }
}

// clearSlot() comes before the date changes, so that listeners of the date do not run with the
// slot of the earlier day. Picking the day that is already chosen fetches its slots again.
void MeetingCalendar::pick(QDate day)
{
    if (!m_c)
        return;
    if (m_o.clearSlotOnPick)
        m_c->clearSlot();
    m_c->selectedDate = day;
    m_c->lifetime().start(m_c->fetchAvailableTimeSlots(day));
}

// --- slots ---

MeetingSlotGrid::MeetingSlotGrid(MeetingController* controller, Options options, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_o(options)
{
    setObjectName(QStringLiteral("meetingSlotGrid"));
    auto* v = box::column(this, QMargins(0, 0, 0, 0));
    m_stack = new QStackedWidget(this);
    v->addWidget(m_stack);
    m_notice = profile::label(QString(), 13, 500, tokens::kSecondaryGrey, m_stack);
    m_notice->setObjectName(QStringLiteral("slotNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    // The order of the pages is fixed: the notice is index 0 and the scrolled tiles are index 1,
    // and rebuild() switches by these numbers.
    m_stack->addWidget(m_notice);
    m_tiles = new QWidget;
    m_tiles->setObjectName(QStringLiteral("slotTiles"));
    // Installs itself as the layout of m_tiles; rebuild() and placeTiles() cast layout() back to
    // QGridLayout and rely on it.
    new QGridLayout(m_tiles);
    // Down only: the tiles take as many columns as the width holds.
    auto* scroll = clearScrollOf(m_tiles, m_stack);
    m_viewport = scroll->viewport();
    // The columns depend on the viewport's width, which also shrinks when a scroll bar takes room,
    // so its own resize events are watched and not this widget's.
    m_viewport->installEventFilter(this);
    m_stack->addWidget(scroll);
    if (controller) {
        auto again = [this](const auto&) { rebuild(); };
        controller->timeSlots.changes(m_lifetime, [this](const QList<ms::Slot>&) { rebuild(); });
        core::onAnyChange(m_lifetime, again, controller->isSlotsLoading, controller->hasFreeSlots,
            controller->selectedSlot, controller->selectedDate);
    }
    rebuild();
}

// The first matching case wins: no date, then loading, then no free slot, then an empty list.
// Loading is tested before the slots, so that a list from an earlier fetch is not shown as
// current. A notice only switches the page; the old tiles stay on the hidden one until the next
// full build.
void MeetingSlotGrid::rebuild()
{
    if (!m_c)
        return;
    auto notice = [this](const QString& text, QRgb color) {
        m_notice->setText(text);
        QPalette p = m_notice->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgba(color));
        m_notice->setPalette(p);
        m_stack->setCurrentIndex(0);
    };
    if (m_o.needsDateNotice && !m_c->selectedDate.peek())
        return notice(QStringLiteral("Pick a date first"), tokens::kSecondaryGrey);
    if (m_c->isSlotsLoading.peek())
        return notice(QStringLiteral("Loading slots…"), tokens::kSecondaryGrey);
    if (m_o.showZoneNotice && !m_c->hasFreeSlots.peek())
        return notice(QStringLiteral("Select Different Time Zone!"), tokens::kDestructiveRed);
    const QList<ms::Slot> slots = m_c->timeSlots.peek();
    if (slots.isEmpty())
        return notice(QStringLiteral("No slots available"), tokens::kSecondaryGrey);
    auto* grid = static_cast<QGridLayout*>(m_tiles->layout());
    compact_record::clear(grid);
    m_tileList.clear();
    // placeTiles() works with at least one column, so 0 never equals its result and the new tiles
    // are laid out even when the column count has not changed.
    m_shownColumns = 0;
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 4, 0);
    const std::optional<QString> chosen = m_c->selectedSlot.peek();
    const std::optional<QDateTime> chosenStart = m_c->selectedSlotStart.peek();
    for (qsizetype i = 0; i < slots.size(); ++i) {
        const ms::Slot& s = slots.at(i);
        // With startTimeOnly "10:00 - 10:30" becomes "10:00"; a label without " - " is shown
        // whole. The full text stays in the slotText property.
        const QString text = m_o.startTimeOnly ? s.label.section(QStringLiteral(" - "), 0, 0) : s.label;
        auto* tile = new QPushButton(text, m_tiles);
        tile->setObjectName(QStringLiteral("slotTile"));
        tile->setProperty("slotText", s.text());
        tile->setMinimumHeight(34);
        // The label alone can fit two slots, so when the controller also knows the start, an
        // enabled slot must match that too. With no start held the label decides.
        const bool isChosen = chosen && *chosen == s.label && (!chosenStart || *chosenStart == s.start || !s.enabled);
        QString style;
        // The disabled look is tested first, so a slot that can no longer be taken is not painted
        // as chosen even if it is the held one.
        if (!s.enabled)
            style
                = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 8px; }")
                      .arg(tokens::css(tokens::kDisabledFill), tokens::css(tokens::kDisabledLabel),
                          tokens::css(tokens::kPanelBorder));
        else if (isChosen)
            style = QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid %1; border-radius: "
                                   "8px; font-weight: 600; }")
                        .arg(meetingPartsColor(tokens::kBrandBlue));
        else
            style = QStringLiteral(
                "QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 8px; }"
                "QPushButton:hover { border-color: %3; }")
                        .arg(tokens::css(tokens::kTextOnSurface), tokens::css(tokens::kSlateBorder))
                        .arg(meetingPartsColor(tokens::kBrandBlue));
        tile->setStyleSheet(style);
        tile->setEnabled(s.enabled);
        tile->setCursor(s.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QPointer<MeetingController> c = m_c;
        // The slot is copied into the handler because the controller's list may be replaced while
        // the tile is still there. The guarded pointer turns a click after the controller's end
        // into nothing.
        connect(tile, &QPushButton::clicked, this, [c, s] {
            if (c)
                c->selectSlot(s);
        });
        m_tileList.append(tile);
    }
    placeTiles();
    m_stack->setCurrentIndex(1);
}

// Fits as many equal columns as the width holds, from one up to m_o.columns. With a widest tile of
// 80, spacing 8 and a viewport of 270 with a right margin of 4, room is 266 and (266 + 8) / 88
// gives 3; a limit of 2 makes it 2. The spacing is added to room because the last column needs
// none after it.
void MeetingSlotGrid::placeTiles()
{
    if (m_tileList.isEmpty())
        return;
    auto* grid = static_cast<QGridLayout*>(m_tiles->layout());
    int widest = 0;
    for (QWidget* tile : std::as_const(m_tileList))
        widest = std::max(widest, tile->sizeHint().width());
    const int spacing = grid->horizontalSpacing();
    const int room = (m_viewport ? m_viewport->width() : width()) - grid->contentsMargins().right();
    const int columns = std::clamp((room + spacing) / std::max(1, widest + spacing), 1, std::max(1, m_o.columns));
    // Most steps of a resize leave the count as it was, and then the tiles stay where they are.
    if (columns == m_shownColumns)
        return;
    m_shownColumns = columns;
    // removeWidget() only takes the tile out of the layout; it stays alive as a child of m_tiles
    // and is added again below.
    for (QWidget* tile : std::as_const(m_tileList))
        grid->removeWidget(tile);
    // Columns no longer used get stretch 0. Otherwise, going from three columns to two, the empty
    // third would still claim a share of the width.
    for (int c = 0; c < m_o.columns; ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
    // Fills row by row: with two columns the fifth tile, i = 4, goes to row 2, column 0.
    for (int i = 0; i < m_tileList.size(); ++i)
        grid->addWidget(m_tileList.at(i), i / columns, i % columns);
}

// Only looks at the event and passes it on, so the viewport still handles its own resize.
bool MeetingSlotGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        placeTiles();
    return QWidget::eventFilter(watched, event);
}

// --- attendees ---

MeetingEmailField::MeetingEmailField(MeetingController* controller, Rule rule, const QString& hint, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_rule(rule)
{
    setObjectName(QStringLiteral("meetingEmailField"));
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 4);
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("emailBox"));
    box->setStyleSheet(QStringLiteral("#emailBox { background: white; border: 1px solid %1; border-radius: 8px; }")
                           .arg(meetingPartsColor(tokens::kBorderGrey)));
    m_flow = new FlowLayout(box, 6);
    m_flow->setContentsMargins(8, 6, 8, 6);
    m_input = new QLineEdit(box);
    m_input->setObjectName(QStringLiteral("emailInput"));
    m_input->setPlaceholderText(hint);
    m_input->setFrame(false);
    m_input->setMinimumWidth(200);
    m_input->setMinimumHeight(28);
    m_flow->addWidget(m_input);
    // A click anywhere in the box, beside the chips or past the input's
    // width, puts the cursor in the input.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setFocusProxy(m_input);
    box->setCursor(Qt::IBeamCursor);
    v->addWidget(box);
    m_error = profile::label(QStringLiteral("Invalid email"), 12, 500, tokens::kDestructiveRed, this);
    m_error->setObjectName(QStringLiteral("emailError"));
    m_error->hide();
    v->addWidget(m_error);
    connect(m_input, &QLineEdit::returnPressed, this, &MeetingEmailField::add);
    if (controller)
        controller->attendees.changes(m_lifetime, [this](const QList<QString>&) { rebuild(); });
    rebuild();
}

// Under ControllerToasts the controller gets the text and judges it, and the input is emptied
// whatever comes of it. Under the other rule an invalid address stays in the input for correction
// with the error shown, while one already listed is not added again but still clears the input.
// Blank input does nothing.
void MeetingEmailField::add()
{
    if (!m_c)
        return;
    const QString text = m_input->text().trimmed();
    if (text.isEmpty())
        return;
    if (m_rule == Rule::ControllerToasts) {
        m_c->attendeeEmailController.setText(text);
        m_c->addEmail();
        m_input->clear();
        return;
    }
    if (!ms::isValidEmail(text)) {
        m_error->show();
        return;
    }
    m_error->hide();
    if (!m_c->attendees.peek().contains(text))
        m_c->attendees.append(text);
    m_input->clear();
}

void MeetingEmailField::rebuild()
{
    // Clicking a chip removes its e-mail, and that change can lead back here while the chip is
    // still handling its click. Hence it is hidden and deleted later, not at once.
    for (QWidget* chip : std::as_const(m_chips)) {
        m_flow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    if (!m_c)
        return;
    // The chips go before the input.
    m_flow->removeWidget(m_input);
    for (const QString& email : m_c->attendees.peek()) {
        auto* chip = styledButton(email + QStringLiteral("  ✕"), QStringLiteral("emailChip"),
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                           " border-radius: 12px; padding: 3px 10px; }")
                .arg(tokens::css(tokens::kChosenFill), tokens::css(tokens::kTextOnSurface),
                    tokens::css(tokens::kSelectionBandBorder)),
            m_input->parentWidget());
        chip->setProperty("email", email);
        QPointer<MeetingController> c = m_c;
        // The address is captured by value, as the chip outlives the list entry it was made from.
        connect(chip, &QPushButton::clicked, this, [c, email] {
            if (c)
                c->removeEmail(email);
        });
        m_flow->addWidget(chip);
        m_chips.append(chip);
    }
    // The same input widget is put back after the last chip, so text typed but not yet entered
    // survives a change of the list.
    m_flow->addWidget(m_input);
}

// --- duration ---

MeetingDurationBox::MeetingDurationBox(MeetingController* controller, QStringList codes, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_codes(std::move(codes))
{
    auto* v = box::column(this, QMargins(0, 0, 0, 0));
    SearchableDropdownField<QString>::Options o;
    // The items are the codes, such as "30m"; only their display goes through durationCodeLabel(),
    // so the controller gets a code and not the shown text.
    o.itemLabel = [](const QString& code) { return ms::durationCodeLabel(code); };
    o.hintText = QStringLiteral("30 Min");
    o.onChanged = [this](const QString& code) {
        if (m_c)
            m_c->selectedDuration = code;
    };
    m_field = new SearchableDropdownField<QString>(std::move(o), this);
    m_field->setObjectName(QStringLiteral("durationBox"));
    v->addWidget(m_field);
    if (controller)
        controller->selectedDuration.changes(m_lifetime, [this](const QString&) { rebuild(); });
    rebuild();
}

// The held duration goes into the making of the choices together with the box's own codes. When no
// choice corresponds to it the value is unset, and the field falls back to its hint.
void MeetingDurationBox::rebuild()
{
    if (!m_c)
        return;
    const QString held = m_c->selectedDuration.peek();
    const QStringList choices = ms::durationChoices(m_codes, held);
    m_field->setItems(choices);
    const QString current = ms::durationChoiceFor(choices, held);
    m_field->setValue(current.isEmpty() ? std::nullopt : std::optional<QString>(current));
}

// --- zones ---

const QList<MeetingZoneBox::Zone>& MeetingZoneBox::zones()
{
    // Built once and kept for the program's life, so the returned reference stays valid. The
    // labels must differ from each other, since a pick is found again by its label; the first one
    // also serves as the field's hint.
    static const QList<Zone> z {
        { "(GMT+5:30) Asia/Kolkata", "Kolkata", "Asia/Kolkata" },
        { "(GMT+0:00) UTC", "UTC", "UTC" },
        { "(GMT-5:00) America/New_York", "New_York", "America/New_York" },
        { "(GMT-8:00) America/Los_Angeles", "Los_Angeles", "America/Los_Angeles" },
        { "(GMT+1:00) Europe/London", "London", "Europe/London" },
    };
    return z;
}

MeetingZoneBox::MeetingZoneBox(MeetingController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    auto* v = box::column(this, QMargins(0, 0, 0, 0));
    // The kit's dropdown, as the duration's beside it.
    SearchableDropdownField<QString>::Options o;
    o.hintText = QString::fromLatin1(zones().constFirst().label);
    o.onChanged = [this](const QString& label) {
        // rebuild() sets the field's items and value itself; without the flag a callback from that
        // would be taken for the user's choice and written to the controller.
        if (m_filling || !m_c)
            return;
        // A label that is not in the list, such as the extra entry rebuild() may add for an
        // unknown zone, matches nothing and leaves the controller's zone as it is.
        for (const Zone& z : zones())
            if (label == QLatin1String(z.label)) {
                m_c->timeZoneName = QString::fromLatin1(z.id);
                m_c->selectedTimeZoneId = QString::fromLatin1(z.id);
                // Keeps the part up to the closing bracket and adds the short name: "(GMT+5:30)
                // Asia/Kolkata" becomes "(GMT+5:30) Kolkata".
                m_c->timeZoneLabel = label.left(label.indexOf(u')') + 1) + u' ' + QString::fromLatin1(z.shortName);
            }
    };
    m_field = new SearchableDropdownField<QString>(std::move(o), this);
    m_field->setObjectName(QStringLiteral("zoneBox"));
    v->addWidget(m_field);
    if (controller) {
        controller->timeZoneLabel.changes(m_lifetime, [this](const QString&) { rebuild(); });
        controller->selectedTimeZoneId.changes(m_lifetime, [this](const QString&) { rebuild(); });
    }
    rebuild();
}

// Finds the entry for the held zone in three steps, each tried only if the one before found
// nothing: by id, by the last part of the label, and at last as an entry of its own. m_filling is
// set throughout, so a return added in between would have to reset it, or later picks would be
// ignored.
void MeetingZoneBox::rebuild()
{
    if (!m_c)
        return;
    m_filling = true;
    QStringList labels;
    for (const Zone& z : zones())
        labels << QString::fromLatin1(z.label);
    // The held zone by its id, then by the label's last word.
    const QString sent = ms::zoneToSend(m_c->timeZoneLabel.peek(), m_c->storedZoneId());
    QString current;
    for (const Zone& z : zones())
        if (sent == QLatin1String(z.id))
            current = QString::fromLatin1(z.label);
    if (current.isEmpty()) {
        // The test for an empty word is needed because every string ends with the empty one, which
        // would select the first zone. The test of `current` keeps the first match.
        const QString word = ms::labelLastPart(m_c->timeZoneLabel.peek());
        for (const QString& label : std::as_const(labels))
            if (current.isEmpty() && !word.isEmpty() && label.endsWith(word))
                current = label;
    }
    if (current.isEmpty()) {
        // A zone the list does not hold is shown as its own entry, not as Kolkata.
        current = m_c->timeZoneLabel.peek();
        labels << current;
    }
    m_field->setItems(labels);
    // With no label held either, the value is unset and the hint shows.
    m_field->setValue(current.isEmpty() ? std::nullopt : std::optional<QString>(current));
    m_filling = false;
}
