/*
 * Supplies the parts the compact meeting forms are put together from: bar and field builders, day
 * and duration pickers, and widgets for the chosen slot, the slot grid and the attendees. The
 * parts do not talk to each other but meet in the MeetingController. A picked day is written to
 * selectedDate and starts the slot fetch, CompactSlotArea hears of the results through its
 * listeners, and a tapped tile goes to selectSlot. The widgets read the controller's present
 * values anew on a change instead of relying on the value they were told, so the order in which
 * changes arrive does not matter to them.
 */
#include "pages/meetings/compact/compact_meeting_parts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/time_zone_picker/time_zone_picker_field.h"
#include "controller/meeting_controller.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/screen_util.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"
#include "utils/text_table.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ms = meeting_schedule;

namespace {

constexpr tokens::Colour kCompactMeetBlue = tokens::kBrandBlue;
constexpr tokens::Colour kCompactMeetRed = tokens::kDestructiveRed;
constexpr tokens::Colour kCompactMeetGrey = tokens::kNeutralGrey;

// Words a day in English whatever the system's language, with two digits for the day: the fifth of
// March starts "05 Mar". No day gives an empty string.
QString compactMeetDay(const std::optional<QDate>& day)
{
    return day ? QLocale(QLocale::English).toString(*day, QStringLiteral("dd MMM yyyy")) : QString();
}

} // namespace

namespace compact_meeting {

// The button is made without a parent, so the caller has to place it in a layout or a container
// such as saveAction(), which then owns it.
QPushButton* barTextButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: %1; font-size: 15px; font-weight: 600; }")
                              .arg(tokens::css(tokens::kBrandBlue)));
    return button;
}

// Stacks the states of the bar's action, which callers choose by index. With blankFirst the pages
// are 0 blank, 1 save, 2 loading; without it they are 0 save, 1 loading. The fixed size keeps the
// bar from shifting when the page changes.
QStackedWidget* saveAction(QPushButton* save, bool blankFirst)
{
    auto* action = new QStackedWidget;
    action->setFixedSize(64, 40);
    if (blankFirst)
        action->addWidget(new QWidget);
    action->addWidget(save);
    action->addWidget(new AppBarLoadingIndicator);
    return action;
}

QVBoxLayout* screenOuter(QWidget* screen, const QString& name)
{
    useThinScrollBars(screen);
    return compact_screen::namedColumn(screen, name);
}

CustomAppBar* screenBar(
    const QString& title, QWidget* action, std::function<void()> onBack, const QString& name, QWidget* parent)
{
    CustomAppBar::Options bar;
    bar.title = title;
    bar.centerTitle = true;
    bar.showBackButton = true;
    bar.actions = { action };
    bar.onBackPressed = std::move(onBack);
    auto* appBar = new CustomAppBar(std::move(bar), parent);
    appBar->setObjectName(name);
    return appBar;
}

// Words a duration code for the user. A code outside the table falls back to itself, so "2h" would
// be shown as "2h" and not as nothing.
QString durationText(const QString& code)
{
    return valueFor(code,
        { { u"15m", QStringLiteral("15 Min") }, { u"30m", QStringLiteral("30 Min") },
            { u"1h", QStringLiteral("1 Hour") } },
        code);
}

// The order here is the order in the duration sheet. A code added here also needs its wording in
// durationText(), or the sheet shows the bare code.
const QStringList& durationCodes()
{
    static const QStringList codes { QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("1h") };
    return codes;
}

// Turns the short spec into the options of a text field. Equal minimum and maximum lines give a
// multi-line field a fixed height, and there the enter key makes a new line.
AppTextField* textField(const TextFieldSpec& spec, QWidget* parent)
{
    AppTextField::Options o;
    o.controller = spec.controller;
    o.hintText = spec.hint;
    o.borderRadius = 6;
    o.form = spec.form;
    if (spec.lines > 1) {
        o.keyboardType = TextInputType::multiline;
        o.maxLines = spec.lines;
        o.minLines = spec.lines;
        o.textInputAction = TextInputAction::newline;
    }
    // Comes after the multi-line case and so wins over its keyboard type: a spec with both keeps
    // its lines but gets the email keyboard.
    if (spec.email)
        o.keyboardType = TextInputType::emailAddress;
    // Live validation is switched on only along with a validator, and waits for the user's first
    // input, so an untouched field shows no error.
    if (spec.validator) {
        o.validator = spec.validator;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
    }
    return new AppTextField(std::move(o), parent);
}

// Lets the user pick a day from today on and then fetches its slots. Closing the picker without a
// choice leaves the day and the slots as they were.
QCoro::Task<> compactMeetPickDay(QPointer<MeetingController> c)
{
    if (!c)
        co_return;
    const QDate today = app_clock::today();
    // 31536000 is 365 * 86400 seconds, so the last day on offer lies 365 days ahead.
    const QDate last = app_clock::now().addSecs(31536000).date();
    QDate initial = c->selectedDate.peek().value_or(today);
    // A day kept from earlier may have passed or lie beyond the range; the picker then opens on
    // today, so that its initial day is within its limits.
    if (initial < today || initial > last)
        initial = today;
    const std::optional<QDate> chosen = co_await showAppDatePicker(today, initial, last);
    // The controller may have been deleted while the picker was open, so it is tested again before
    // it is written to.
    if (!chosen || !c)
        co_return;
    // The day is set before the fetch is awaited, so the date field shows the choice at once and
    // not only when the slots are in.
    c->selectedDate = *chosen;
    co_await c->fetchAvailableTimeSlots(*chosen);
}

// The sheet lists the codes in the words of durationText(), but what it returns is the code
// itself, and that is what gets stored. The controller is first needed after the wait, so one test
// there is enough.
QCoro::Task<> compactMeetPickDuration(QPointer<MeetingController> c)
{
    const std::optional<QString> code = co_await CustomBottomSheet::showSingle<QString>(
        [](const QString& s) { return durationText(s); }, durationCodes(), QStringLiteral("Time Duration"));
    if (code && c)
        c->selectedDuration = *code;
}

// A picker field of the form: a tap runs `pick` (its task goes with the
// controller; it touches nothing else), and the field shows `value` as
// `shown` words it, none while it holds nothing.
template <class T, class Shown>
CustomPickerField* meetPickerField(MeetingController* c, const QString& hint, const char* name,
    QCoro::Task<> (*pick)(QPointer<MeetingController>), core::Rx<T> MeetingController::*value, Shown shown,
    QWidget* parent)
{
    // The pointer to member lets one function bind fields to values of different types, a day or a
    // code, with T deduced from it. The controller itself must not be null here, as its value is
    // subscribed to below.
    QPointer<MeetingController> guard(c);
    auto* field = new CustomPickerField(
        std::nullopt, hint, std::nullopt,
        [guard, pick] {
            if (guard)
                guard->lifetime().start(pick(guard));
        },
        parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setBorderRadius(6); // as the text fields of the form
    // The subscription is tied to the field's lifetime and the listener also holds the field
    // through a guarded pointer, so a late change cannot reach a deleted field.
    QPointer<CustomPickerField> self(field);
    (c->*value).subscribe(core::lifetimeOf(field), [self, shown](const T& v) {
        if (self)
            self->setValue(shown(v));
    });
    return field;
}

CustomPickerField* dateField(MeetingController* c, QWidget* parent)
{
    return meetPickerField(
        c, QStringLiteral("Select Date"), "meetingDateField", &compactMeetPickDay, &MeetingController::selectedDate,
        [](const std::optional<QDate>& day) {
            return day ? std::optional<QString>(compactMeetDay(day)) : std::nullopt;
        },
        parent);
}

// An empty code counts as no choice: it becomes nullopt, not an empty text, so the field is left
// without a value.
CustomPickerField* durationField(MeetingController* c, QWidget* parent)
{
    return meetPickerField(
        c, QStringLiteral("Time Duration"), "meetingDurationField", &compactMeetPickDuration,
        &MeetingController::selectedDuration,
        [](const QString& code) { return code.isEmpty() ? std::nullopt : std::optional<QString>(durationText(code)); },
        parent);
}

// Hands over the addresses of two values inside the controller, so c must not be null and must
// live as long as the field uses them.
QWidget* zoneField(MeetingController* c, const QString& sheetTitle, QWidget* parent)
{
    TimeZonePickerField::Options o;
    o.title = sheetTitle;
    o.zoneId = &c->selectedTimeZoneId;
    o.zoneLabel = &c->timeZoneLabel;
    o.borderRadius = 6;
    o.backgroundColor = tokens::color(tokens::kWhite); // filled as the fields around it
    auto* field = new TimeZonePickerField(std::move(o), parent);
    field->setObjectName(QStringLiteral("meetingZoneField"));
    return field;
}

} // namespace compact_meeting

// ---- SelectedSlotAndDate ----------------------------------------------------

SelectedSlotAndDate::SelectedSlotAndDate(MeetingController* c, QWidget* parent)
    : QWidget(parent)
    , m_c(c)
{
    // sync() runs straight from the listeners and is not queued, since it only stores two texts
    // and sets the visibility; no child widgets are rebuilt.
    setObjectName(QStringLiteral("selectedSlotAndDate"));
    setFixedHeight(36);
    const auto onChange = [this](const auto&) { sync(); };
    c->selectedDate.changes(m_lifetime, onChange);
    c->selectedSlot.changes(m_lifetime, onChange);
    sync();
}

// The chip is painted and has no label to ask, so its words are given out here: the day, a space
// and the slot. With neither set the result is that single space.
QString SelectedSlotAndDate::shownText() const
{
    return m_day + u' ' + m_slot;
}

// Takes day and slot from the controller and shows the chip only when both are there. An empty
// slot text counts as none, so after a new day without a slot the chip is hidden.
void SelectedSlotAndDate::sync()
{
    if (!m_c)
        return;
    const auto day = m_c->selectedDate.peek();
    const auto slot = m_c->selectedSlot.peek();
    m_day = compactMeetDay(day);
    m_slot = slot.value_or(QString());
    setVisible(day && slot && !slot->isEmpty());
    update();
}

QSize SelectedSlotAndDate::sizeHint() const
{
    return { 300, 36 };
}

// Paints day and slot as one pill, each behind its own icon. Measuring and drawing both use the
// font f set here, or the texts would not fit the computed width.
void SelectedSlotAndDate::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    const QFontMetrics fm(f);
    // Adds up what x steps through below: margin 12, icon 16, gap 6, day, gap 12, icon 16, gap 6,
    // slot, margin 12. With a day of 80 and a slot of 110 that is 270; the day starts at 34, the
    // slot at 148 and ends at 258, leaving the margin of 12.
    const int w = 12 + 16 + 6 + fm.horizontalAdvance(m_day) + 12 + 16 + 6 + fm.horizontalAdvance(m_slot) + 12;
    // In a widget narrower than its texts the pill stops at the widget's edge, so its right end
    // stays round.
    const QRectF chip(0, 0, std::min(w, width()), height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kCompactMeetBlue));
    p.drawRoundedRect(chip, 18, 18);
    int x = 12;
    icons::paint(p, QRectF(x, (height() - 16) / 2.0, 16, 16), QStringLiteral("calendar_today"), Qt::white);
    x += 22;
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(x, 0, fm.horizontalAdvance(m_day) + 1, height()), Qt::AlignVCenter, m_day);
    x += fm.horizontalAdvance(m_day) + 12;
    icons::paint(p, QRectF(x, (height() - 16) / 2.0, 16, 16), QStringLiteral("access_time"), Qt::white);
    x += 22;
    // Font and pen are set again because the icon was drawn with the same painter, and the text
    // should not depend on the state that leaves behind.
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter, m_slot);
}

// ---- CompactSlotTile ---------------------------------------------------------

CompactSlotTile::CompactSlotTile(const QString& text, bool enabled, bool chosen, QWidget* parent)
    : QAbstractButton(parent)
    , m_chosen(chosen && enabled)
{
    // m_chosen is taken only together with enabled, so a slot that is chosen but no longer free is
    // drawn as a plain disabled tile without the blue ring and dot.
    setObjectName(QStringLiteral("compactSlotTile"));
    setText(text);
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFixedHeight(40);
    // The two columns share the grid's width; the time ends in "…" in a narrow one.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize CompactSlotTile::sizeHint() const
{
    return { 150, 40 };
}

void CompactSlotTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards on each side puts the 1-pixel border wholly inside the widget; on the
    // bare rect its outer half would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ground = m_chosen ? QColor::fromRgba(tokens::kAvatarFill) : QColor(Qt::white);
    const QColor ring = m_chosen ? QColor::fromRgba(kCompactMeetBlue) : QColor::fromRgba(tokens::kDisabledGrey);
    // Disabled is asked before chosen, so a slot that cannot be taken has grey text in any case.
    const QColor ink = !isEnabled() ? QColor::fromRgba(kCompactMeetGrey)
        : m_chosen                  ? QColor::fromRgba(kCompactMeetBlue)
                                    : QColor::fromRgba(tokens::kTextStandard);
    p.setPen(QPen(m_chosen ? ring : QColor::fromRgba(tokens::kBorderGrey), 1));
    p.setBrush(ground);
    p.drawRoundedRect(box, 6, 6);
    // The ring of radius 7 around x = 14 reaches to about 21, which leaves a small gap before the
    // text at 27.
    const QPointF centre(14, height() / 2.0);
    p.setPen(QPen(ring, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 7, 7);
    if (m_chosen) {
        p.setPen(Qt::NoPen);
        p.setBrush(ring);
        p.drawEllipse(centre, 3.5, 3.5);
    }
    QFont f = font();
    f.setPixelSize(11);
    f.setWeight(QFont::Medium);
    p.setFont(f);
    p.setPen(ink);
    // The text runs from 27 to 3 pixels before the right edge: a tile 150 wide gives it 120, up to
    // 147. It is elided to that same width, so the two figures have to change together.
    p.drawText(QRect(27, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft,
        shown_text::elided(QFontMetrics(f), text(), Qt::ElideRight, width() - 30));
}

// ---- CompactSlotArea ---------------------------------------------------------

CompactSlotArea::CompactSlotArea(MeetingController* c, QWidget* parent)
    : QWidget(parent)
    , m_c(c)
{
    // The pages go into the stack in the order rebuild() counts on: 0 the spinner, 1 the box with
    // the tiles, 2 the notice about the time zone.
    setObjectName(QStringLiteral("compactSlotArea"));
    auto* v = box::column(this, QMargins(0, 0, 0, 0));
    m_stack = new QStackedWidget(this);
    v->addWidget(m_stack);

    auto* spinnerBox = new QWidget(m_stack);
    auto* sv = new QVBoxLayout(spinnerBox);
    auto* spinner = new CircularProgress(28, QColor::fromRgba(kCompactMeetBlue), spinnerBox);
    spinner->setObjectName(QStringLiteral("slotsSpinner"));
    sv->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(spinnerBox);

    // The header band over the tiles, in one box with the form's rounded
    // border; the scroll area inside draws no frame of its own.
    auto* gridBox = styledBox(QStringLiteral("slotsBox"),
        QStringLiteral("#slotsBox{background:white;border:1px solid %1;border-radius:8px;}")
            .arg(tokens::css(tokens::kBorderGrey)),
        m_stack);
    // The margin of 1 keeps the header band inside the box's border, and the band's corner radius
    // of 7 is the border's 8 less that pixel.
    auto* gv = box::column(gridBox, QMargins(1, 1, 1, 1), 0);
    QLabel* head = profile::label(QStringLiteral("Slots"), 13, 600, tokens::kTextOnSurface, gridBox);
    head->setObjectName(QStringLiteral("slotsHeader"));
    // Its own sheet: the screens' scroll bar sheet would otherwise drop a palette fill and margins.
    head->setStyleSheet(QStringLiteral("QLabel{background:%1;padding:8px 10px;border-top-left-radius:7px;"
                                       "border-top-right-radius:7px;}")
                            .arg(tokens::css(tokens::kQuietFill)));
    gv->addWidget(head);
    auto* scroll = new QScrollArea(gridBox);
    scroll->setObjectName(QStringLiteral("slotsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Takes 30% of the screen's height but at least 160: a height of 800 gives 240, one of 500
    // would give 150 and so gets 160. It is worked out once, when the widget is built.
    scroll->setFixedHeight(std::max(160, qRound(ScreenUtil::size().height() * 0.30)));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    m_tiles = new QWidget;
    m_tiles->setObjectName(QStringLiteral("slotTiles"));
    // The grid is set on m_tiles before the scroll area takes the widget over, and rebuild()
    // relies on this layout being a QGridLayout.
    auto* grid = new QGridLayout(m_tiles);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    scroll->setWidget(m_tiles);
    gv->addWidget(scroll);
    m_stack->addWidget(gridBox);

    QLabel* notice = profile::label(QStringLiteral("Select Different Time Zone!"), 14, 500, kCompactMeetRed, m_stack);
    notice->setObjectName(QStringLiteral("slotsZoneNotice"));
    m_stack->addWidget(notice);

    // A fetch can change several of these four values in a row; the changes share one queued
    // rebuild. Queuing also means a tile is not cleared away from within its own click, which
    // changes selectedSlot.
    const auto onChange = [this](const auto&) { queueOnce(m_queued, this, [this] { rebuild(); }); };
    core::onAnyChange(m_lifetime, onChange, c->timeSlots, c->isSlotsLoading, c->hasFreeSlots, c->selectedSlot);
    rebuild();
}

// Searches the tile container at each call, so there is no separate list for a rebuild to keep in
// step. Tiles that are marked hidden are left out.
QList<CompactSlotTile*> CompactSlotArea::tiles() const
{
    QList<CompactSlotTile*> out;
    for (CompactSlotTile* t : m_tiles->findChildren<CompactSlotTile*>())
        if (!t->isHidden())
            out.append(t);
    return out;
}

// Chooses the page and fills the grid only when it is to be seen. Loading comes before the
// question of free slots, so the notice does not flash up while an answer is still on its way.
void CompactSlotArea::rebuild()
{
    if (!m_c)
        return;
    if (m_c->isSlotsLoading.peek()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // The flag decides here and not the length of the list: slots that are all taken lead to the
    // notice as well, not to a grid of disabled tiles.
    if (!m_c->hasFreeSlots.peek()) {
        m_stack->setCurrentIndex(2);
        return;
    }
    m_stack->setCurrentIndex(1);
    auto* grid = static_cast<QGridLayout*>(m_tiles->layout());
    compact_record::clear(grid);
    const QList<ms::Slot> slots = m_c->timeSlots.peek();
    const std::optional<QString> chosen = m_c->selectedSlot.peek();
    for (qsizetype i = 0; i < slots.size(); ++i) {
        const ms::Slot& s = slots.at(i);
        // The chosen slot is matched by its label, so two slots with the same label would both be
        // marked. selectedSlot has to hold the label for a tile to show as chosen.
        auto* tile = new CompactSlotTile(s.label, s.enabled, chosen && *chosen == s.label, m_tiles);
        tile->setProperty("slotText", s.text());
        QPointer<MeetingController> c = m_c;
        // The slot is copied into the handler, since the list it comes from ends with this
        // function.
        connect(tile, &QAbstractButton::clicked, this, [c, s] {
            if (c)
                c->selectSlot(s);
        });
        // Fills two columns row by row: slot 0 goes to row 0, column 0, slot 1 beside it, and slot
        // 5 to row 5 / 2 = 2, column 5 % 2 = 1.
        grid->addWidget(tile, int(i / 2), int(i % 2));
    }
}

// ---- CompactEmailField ---------------------------------------------------------

CompactEmailField::CompactEmailField(MeetingController* c, const QString& caption, bool boundedChips,
    std::function<std::optional<QString>(const QString&)> validator, AppForm* form, QWidget* parent)
    : QWidget(parent)
    , m_c(c)
    , m_bounded(boundedChips)
{
    setObjectName(QStringLiteral("compactEmailField"));
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 6);
    v->addWidget(fieldCaption(caption, this));
    AppTextField::Options o;
    // The typed text lives in the controller's own text controller, which is why add() has no
    // address to pass on.
    o.controller = &c->attendeeEmailController;
    o.hintText = QStringLiteral("john.doe@example.com");
    o.keyboardType = TextInputType::emailAddress;
    o.borderRadius = 6;
    o.form = form;
    if (validator) {
        o.validator = std::move(validator);
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
    }
    o.suffixIcon = [this](QWidget* parent) {
        QToolButton* add = centredGlyphButton(
            QSize(32, 32),
            [](QWidget* on) -> QWidget* {
                return new MaterialIcon(
                    QStringLiteral("add_circle_outline"), 22, QColor::fromRgba(kCompactMeetBlue), on);
            },
            parent);
        add->setObjectName(QStringLiteral("addEmailButton"));
        // The button's local name hides the method of the same name, hence the explicit this.
        connect(add, &QToolButton::clicked, this, [this] { this->add(); });
        return add;
    };
    // The enter key takes the same path as the button, so both ways of adding an address behave
    // alike.
    o.onFieldSubmitted = [this](const QString&) { add(); };
    m_field = new AppTextField(std::move(o), this);
    m_field->setObjectName(QStringLiteral("attendeeEmailInput"));
    v->addWidget(m_field);

    m_chipsBox = new QWidget(this);
    m_chipsBox->setObjectName(QStringLiteral("attendeeChips"));
    m_chipsHost = box::column(m_chipsBox, QMargins(0, 0, 0, 0));
    v->addWidget(m_chipsBox);
    c->attendees.changes(m_lifetime, [this](const QList<QString>&) { rebuildChips(); });
    rebuildChips();
}

// Leaves it to the controller to read and judge the typed text. A new chip appears only if
// attendees changes.
void CompactEmailField::add()
{
    if (m_c)
        m_c->addEmail();
}

// Builds the chips again from the attendee list. The box is hidden when the list is empty, so that
// the column keeps no gap below the field.
void CompactEmailField::rebuildChips()
{
    if (!m_c)
        return;
    compact_record::clear(m_chipsHost);
    const QList<QString> list = m_c->attendees.peek();
    m_chipsBox->setVisible(!list.isEmpty());
    if (list.isEmpty())
        return;
    // Made without a parent, because its owner depends on the branch at the end: the scroll area
    // or the chips box.
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& address : list) {
        auto* chip = new QWidget(chips);
        chip->setObjectName(QStringLiteral("attendeeChip"));
        chip->setProperty("email", address);
        dtFillBackground(chip, QColor::fromRgba(tokens::kIconTileBlue));
        auto* h = box::row(chip, QMargins(10, 4, 4, 4), 4);
        QLabel* text = profile::label(address, 12, 500, kCompactMeetBlue, chip);
        text->setObjectName(QStringLiteral("attendeeChipText"));
        h->addWidget(text);
        QToolButton* remove = centredGlyphButton(
            QSize(20, 20),
            [](QWidget* on) -> QWidget* {
                return new MaterialIcon(QStringLiteral("close"), 14, QColor::fromRgba(kCompactMeetBlue), on);
            },
            chip);
        remove->setObjectName(QStringLiteral("attendeeChipRemove"));
        QPointer<MeetingController> c = m_c;
        // The handler keeps its own copy of the address and removes by that text, not by position,
        // so it stays right when other chips come or go.
        connect(remove, &QToolButton::clicked, this, [c, address] {
            if (c)
                c->removeEmail(address);
        });
        h->addWidget(remove);
        flow->addWidget(chip);
    }
    // A bounded field scrolls its chips once they need more than 90 pixels, so many attendees
    // cannot push the rest of the form away. Otherwise the chips take the height they need. In the
    // first case setWidget() makes the scroll area the owner of the chips.
    if (m_bounded) {
        auto* scroll = clearScroll(nullptr, QStringLiteral("attendeeChipsScroll"));
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidget(chips);
        scroll->setMaximumHeight(90);
        m_chipsHost->addWidget(scroll);
    } else {
        chips->setParent(m_chipsBox);
        m_chipsHost->addWidget(chips);
    }
}
