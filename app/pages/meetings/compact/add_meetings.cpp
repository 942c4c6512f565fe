/*
 * Builds the compact screen that creates a meeting, along with its list of event types and its
 * working-hours sheet. The three widgets hold the controller through a QPointer and draw from its
 * present values, building their content anew when a watched value changes. Input goes the other
 * way: a press calls the controller, mostly as a task on the controller's own lifetime, and the
 * result comes back through the listeners. The tab index lives in the controller as well, and
 * together with isSubmitting it decides what the bar shows. The fields of the manual tab write
 * into the same controller, so Save has nothing to gather from the widgets.
 */
#include "pages/meetings/compact/add_meetings.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/details_widgets/section_card.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/meeting_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "models/meeting/meeting_schedule.h"
#include "pages/meetings/compact/add_events.h"
#include "pages/meetings/compact/compact_meeting_parts.h"
#include "pages/meetings/compact/edit_meeting.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/meetings/meeting_form_parts.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ms = meeting_schedule;

namespace {

constexpr tokens::Colour kAddMeetBlue = tokens::kBrandBlue;
constexpr tokens::Colour kAddMeetRed = tokens::kMaterialRed;

// In place of a list: the spinner (named `spinnerName`) while it loads, or
// the line `noneText` (named `noneName`) when it holds nothing, with the
// stretch under it when `stretch`. False, adding nothing, when the list is
// to be shown.
bool addMeetPlaceholder(QVBoxLayout* layout, bool loading, bool empty, const char* spinnerName, const QString& noneText,
    const char* noneName, bool stretch, QWidget* parent)
{
    // Loading is asked first: during a reload the spinner takes the place of rows the list still
    // holds, and an empty list is only told as empty once loading is over.
    if (loading) {
        auto* spinner = new CircularProgress(22, QColor::fromRgba(kAddMeetBlue), parent);
        spinner->setObjectName(QString::fromLatin1(spinnerName));
        layout->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (empty) {
        QLabel* none = profile::label(noneText, 14, 500, tokens::kSecondaryGrey, parent);
        none->setObjectName(QString::fromLatin1(noneName));
        none->setAlignment(Qt::AlignCenter);
        layout->addWidget(none);
    } else {
        // Callers go on to add their rows only on false. On true they must return, or rows would
        // stand under the placeholder.
        return false;
    }
    if (stretch)
        layout->addStretch(1);
    return true;
}

QToolButton* addMeetIconButton(const QString& icon, QRgb color, const char* name, QWidget* parent)
{
    // The callback borrows icon and color by reference, so it has to run before this function
    // returns.
    QToolButton* b = centredGlyphButton(
        QSize(32, 32), [&](QWidget* on) -> QWidget* { return new MaterialIcon(icon, 20, QColor::fromRgba(color), on); },
        parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A bordered time box of a working-hours row.
QPushButton* addMeetTimeBox(const QString& text, const char* name, QWidget* parent)
{
    auto* b = styledButton(text, QString::fromLatin1(name),
        QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                       " border-radius: 4px; padding: 4px 8px; font-size: 12px; }")
            .arg(tokens::css(tokens::kTextOnSurface), tokens::css(tokens::kBorderGrey)),
        parent);
    return b;
}

// Asks for a new start or end time of one working-hours row and hands it to the controller as
// "HH:mm" text. The row is known by its index alone, so the bounds are checked before the list is
// read: the list may have shrunk since the row was drawn.
QCoro::Task<> addMeetPickTime(QPointer<MeetingController> c, int index, bool start)
{
    if (!c || index < 0 || index >= c->availabilityList.peek().size())
        co_return;
    const AvailabilityModel row = c->availabilityList.peek().at(index);
    // Only the first five characters are parsed, so "09:30:00" and "09:30" both open the picker at
    // 9:30. Empty or unreadable text gives an invalid QTime, and the picker then opens at 9:00.
    const QTime initial = QTime::fromString((start ? row.startTime : row.endTime).left(5), QStringLiteral("HH:mm"));
    const std::optional<QTime> picked = co_await showAppTimePicker(initial.isValid() ? initial : QTime(9, 0));
    // No time picked means nothing to save. The controller is tested again because it may have
    // been deleted while the picker was open; the QPointer in the coroutine's frame then reads
    // null.
    if (!picked || !c)
        co_return;
    const QString text = picked->toString(QStringLiteral("HH:mm"));
    if (start)
        co_await c->setStartTime(index, text);
    else
        co_await c->setEndTime(index, text);
}

} // namespace

// ---- event-type list ----------------------------------------------------------

struct CompactEventTypeList::Private {
    CompactEventTypeList* q = nullptr;
    QPointer<MeetingController> c;
    QVBoxLayout* layout = nullptr;
    // Belongs to queueOnce: true while a rebuild is waiting, so that a burst of changes leads to
    // one rebuild.
    bool queued = false;
    // Destroyed with Private, which happens before ~QWidget deletes the child widgets and the
    // layout the listeners work on.
    core::Lifetime lifetime;

    // Builds one card without a parent; rebuild() gives it one. The type comes by reference from a
    // list local to rebuild(), so the button handlers copy the type, or just its id, and stay
    // valid after that list is gone.
    QWidget* card(const MeetingTypeModel& type)
    {
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("eventTypeCard"));
        card->setProperty("eventTypeId", type.id);
        auto* h = box::row(card, QMargins(0, 0, 8, 0), 10);
        auto* edge = new QWidget(card);
        edge->setObjectName(QStringLiteral("eventTypeEdge"));
        edge->setFixedWidth(3);
        // A colour text that hexToColor cannot read falls back to the blue, so the card still gets
        // an edge.
        dtFillBackground(edge, QColor::fromRgba(ms::hexToColor(type.color).value_or(kAddMeetBlue)));
        h->addWidget(edge);
        auto* texts = box::column(nullptr, QMargins(0, 10, 0, 10), 6);
        QLabel* name = profile::label(type.name, 14, 600, tokens::kTextOnSurface, card);
        name->setObjectName(QStringLiteral("eventTypeName"));
        name->setWordWrap(true);
        // Caps the wrapped name at two lines with 2 pixels to spare: a line spacing of 18 gives 18
        // * 2 + 2 = 38. Without the cap a long name would stretch its card line by line.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(name);
        auto* chip = new QHBoxLayout;
        chip->setSpacing(4);
        chip->addWidget(
            new MaterialIcon(QStringLiteral("access_time"), 14, QColor::fromRgba(tokens::kSecondaryGrey), card));
        QLabel* length = profile::label(ms::formatDuration(int(type.duration)), 12, 500, tokens::kSecondaryGrey, card);
        length->setObjectName(QStringLiteral("eventTypeDuration"));
        chip->addWidget(length);
        chip->addStretch(1);
        texts->addLayout(chip);
        h->addLayout(texts, 1);
        // The handlers capture this guarded pointer by value, not the list or its Private, so a
        // press after the controller is gone does nothing. With the card as context object, their
        // connections end when the card is deleted.
        QPointer<MeetingController> ctrl = c;
        QToolButton* link = addMeetIconButton(QStringLiteral("link"), kAddMeetBlue, "eventTypeCopy", card);
        QObject::connect(link, &QToolButton::clicked, card, [ctrl, type] {
            if (ctrl)
                ctrl->copyBookingLink(type);
        });
        QToolButton* edit = addMeetIconButton(QStringLiteral("edit"), kAddMeetBlue, "eventTypeEdit", card);
        QObject::connect(edit, &QToolButton::clicked, card, [ctrl, type] {
            if (!ctrl)
                return;
            // The controller is loaded with the type before the form opens on it. Passing the type
            // to open() as well is what marks an edit, since the "Add Event" button passes
            // nullopt. The task runs on the controller's lifetime, so a rebuild that deletes this
            // card leaves the open form alone.
            ctrl->loadEventForEdit(type);
            ctrl->lifetime().start(AddEventScreen::open(ctrl, type));
        });
        QToolButton* remove = addMeetIconButton(QStringLiteral("delete"), kAddMeetRed, "eventTypeDelete", card);
        // The card is not taken away here. It goes when eventTypes changes and the list is
        // rebuilt, so a delete that leaves the types as they were leaves the card standing too.
        QObject::connect(remove, &QToolButton::clicked, card, [ctrl, id = type.id] {
            if (ctrl)
                ctrl->lifetime().start(ctrl->deleteEventMeeting(id));
        });
        h->addWidget(link);
        h->addWidget(edit);
        h->addWidget(remove);
        // Asks Qt to paint the sheet's background and border on a plain QWidget. The selector by
        // object name keeps the border off the labels and buttons inside the card.
        card->setAttribute(Qt::WA_StyledBackground, true);
        card->setStyleSheet(QStringLiteral("#eventTypeCard { background: white; border: 1px solid %1; }")
                                .arg(tokens::css(tokens::kBorderGrey)));
        return card;
    }

    // Throws the old content away and builds it again from the controller's present values.
    // Nothing is patched in place, so no button is left holding an outdated copy of a type. The
    // order is fixed: a failure line first, then the spinner, the "No Event" line or the cards.
    void rebuild()
    {
        if (!c)
            return;
        compact_record::clear(layout);
        const QList<MeetingTypeModel> types = c->eventTypes.peek();
        // A failed load is told with its Retry, over the types still held or
        // in place of "No Event": it never reads as an empty list.
        if (const QString why = c->eventTypesError.peek(); !why.isEmpty() && !c->isEventTypesLoading.peek()) {
            QPointer<MeetingController> ctrl = c;
            const compact_list::FailureLine failure = compact_list::FailureLine::make(q, [ctrl] {
                if (ctrl)
                    ctrl->lifetime().start(ctrl->getEventType());
            });
            failure.box->setObjectName(QStringLiteral("eventTypesFailed"));
            failure.show(why, false);
            layout->addWidget(failure.box);
            // With no types held, the failure line stands alone. Going on would reach the
            // placeholder and put "No Event" under the error.
            if (types.isEmpty())
                return;
        }
        if (addMeetPlaceholder(layout, c->isEventTypesLoading.peek(), types.isEmpty(), "eventTypesSpinner",
                QStringLiteral("No Event"), "noEventTypes", false, q))
            return;
        for (const MeetingTypeModel& type : types) {
            QWidget* w = card(type);
            w->setParent(q);
            layout->addWidget(w);
        }
    }
};

CompactEventTypeList::CompactEventTypeList(MeetingController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("compactEventTypeList"));
    d->q = this;
    d->c = controller;
    d->layout = box::column(this, QMargins(0, 0, 0, 0), 10);
    // One load can change the loading flag, the list and the error in turn, so a change only asks
    // for a rebuild and does not run it on the spot. That also keeps a card from being cleared
    // away while the handler of its own button is still running.
    const auto onChange = [this](const auto&) { queueOnce(d->queued, this, [this] { d->rebuild(); }); };
    core::onAnyChange(
        d->lifetime, onChange, controller->eventTypes, controller->isEventTypesLoading, controller->eventTypesError);
    // The listeners answer later changes, so the first content has to be built here.
    d->rebuild();
}

CompactEventTypeList::~CompactEventTypeList() = default;

// ---- working-hours sheet ---------------------------------------------------------

struct AvailabilitySheetBody::Private {
    AvailabilitySheetBody* q = nullptr;
    QPointer<MeetingController> c;
    QVBoxLayout* rows = nullptr;
    bool queued = false;
    core::Lifetime lifetime;

    // Builds the rows in the order of availabilityList, since a row's handlers send its index and
    // not its day. An index is right only while the rows match the list, which is why a change of
    // the list rebuilds them all.
    void rebuild()
    {
        if (!c)
            return;
        compact_record::clear(rows);
        const QList<AvailabilityModel> list = c->availabilityList.peek();
        if (addMeetPlaceholder(rows, c->isAvailabilityLoading.peek(), list.isEmpty(), "availabilitySpinner",
                QStringLiteral("No Time Availability"), "noAvailability", true, q))
            return;
        for (int i = 0; i < int(list.size()); ++i) {
            const AvailabilityModel& a = list.at(i);
            auto* row = new QWidget(q);
            row->setObjectName(QStringLiteral("availabilityRow"));
            row->setProperty("dayName", a.dayName);
            row->setAttribute(Qt::WA_StyledBackground, true);
            row->setStyleSheet(QStringLiteral("#availabilityRow { border: 1px solid %1; border-radius: 6px; }")
                                   .arg(tokens::css(tokens::kBorderGrey)));
            auto* h = box::row(row, QMargins(8, 6, 8, 6), 8);
            auto* on = new QCheckBox(row);
            on->setObjectName(QStringLiteral("availabilitySwitch"));
            on->setChecked(a.isAvailable);
            QPointer<MeetingController> ctrl = c;
            // QCheckBox::clicked answers a press and not setChecked(), so showing the stored state
            // above cannot send it back to the controller as a change.
            QObject::connect(on, &QCheckBox::clicked, row, [ctrl, i](bool checked) {
                if (ctrl)
                    ctrl->lifetime().start(ctrl->toggleAvailability(i, checked));
            });
            h->addWidget(on);
            // On a narrow phone the day's name gives way ("Wedne…") before
            // the time boxes, which always show their whole times.
            auto* day = new ElidedLabel(a.dayName, 13, 600, tokens::kTextOnSurface, row);
            day->setObjectName(QStringLiteral("availabilityDay"));
            h->addWidget(day, 1);
            // The time boxes exist for an available day only, so no time can be picked for a day
            // that is switched off. Switching it on brings them in through the rebuild that
            // follows the list's change.
            if (a.isAvailable) {
                // The 12-hour wording is for show. The picker starts from the time text stored in
                // the row, never from this label.
                QPushButton* start = addMeetTimeBox(ms::to12HourFormat(a.startTime), "availabilityStart", row);
                QPushButton* end = addMeetTimeBox(ms::to12HourFormat(a.endTime), "availabilityEnd", row);
                QObject::connect(start, &QPushButton::clicked, row, [ctrl, i] {
                    if (ctrl)
                        ctrl->lifetime().start(addMeetPickTime(ctrl, i, true));
                });
                QObject::connect(end, &QPushButton::clicked, row, [ctrl, i] {
                    if (ctrl)
                        ctrl->lifetime().start(addMeetPickTime(ctrl, i, false));
                });
                h->addWidget(start);
                h->addWidget(profile::label(QStringLiteral("to"), 12, 400, tokens::kSecondaryGrey, row));
                h->addWidget(end);
            } else {
                QLabel* off = profile::label(QStringLiteral("Unavailable"), 13, 500, tokens::kNeutralGrey, row);
                off->setObjectName(QStringLiteral("availabilityOff"));
                h->addWidget(off);
            }
            rows->addWidget(row);
        }
        // Keeps the rows together at the top when there are too few to fill the sheet. The
        // placeholder asks for the same stretch through its own parameter.
        rows->addStretch(1);
    }
};

AvailabilitySheetBody::AvailabilitySheetBody(MeetingController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("availabilitySheet"));
    d->q = this;
    d->c = controller;
    auto* outer = box::column(this, QMargins(16, 0, 16, 16));
    auto* content = new QWidget;
    // The rows get a content widget of their own, so a rebuild empties this layout alone and
    // leaves the scroll area and the outer margins standing.
    d->rows = box::column(content, QMargins(0, 8, 0, 8), 12);
    outer->addWidget(clearScrollOf(content), 1);
    const auto onChange = [this](const auto&) { queueOnce(d->queued, this, [this] { d->rebuild(); }); };
    controller->availabilityList.changes(d->lifetime, onChange);
    controller->isAvailabilityLoading.changes(d->lifetime, onChange);
    d->rebuild();
}

AvailabilitySheetBody::~AvailabilitySheetBody() = default;

// The rows scroll, so the body asks for one fixed size that does not follow their number.
QSize AvailabilitySheetBody::sizeHint() const
{
    return { 360, 460 };
}

// ---- the screen -----------------------------------------------------------------

struct AddMeetings::Private {
    AddMeetings* q = nullptr;
    QPointer<MeetingController> c;
    // Pages by index, as saveAction() lays them out when a blank one is asked for: 0 blank, 1
    // Save, 2 the loading indicator.
    QStackedWidget* action = nullptr;
    QPushButton* save = nullptr;
    CompactEventTypeList* events = nullptr;
    QWidget* slotBlock = nullptr;
    core::Lifetime lifetime;

    // Picks the bar's page from the tab and the submitting flag. Tab 0 gives the blank page, even
    // during a submit; on tab 1 a running submit gives page 2 and otherwise page 1. It reads the
    // tab from the controller and not from the TabController, so a new index must be written there
    // before this is called.
    void syncAction()
    {
        if (!c)
            return;
        if (c->currentTabIndex.peek() != 1)
            action->setCurrentIndex(0);
        else
            action->setCurrentIndex(c->isSubmitting.peek() ? 2 : 1);
    }

    // Saves and, on success only, leaves the screen; a refused save returns early and the screen
    // stays open. The controller is held in a local QPointer so it can be tested again after the
    // wait.
    QCoro::Task<> onSave()
    {
        QPointer<MeetingController> ctrl = c;
        if (!ctrl)
            co_return;
        // Read before the wait, so the way back follows the record as it stood when Save was
        // pressed, whatever the save does to it. With a record name the screen steps back one
        // route; without one it returns to the meeting list.
        const bool fromRecord = !ctrl->modelName.peek().isEmpty();
        const bool saved = co_await ctrl->saveMeeting();
        if (!saved || !ctrl)
            co_return;
        if (fromRecord)
            core::Navigator::instance().back();
        else
            compact_meeting_routes::backToMeetingList();
    }

    QWidget* linkTab()
    {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("scheduleViaLinkTab"));
        auto* v = box::column(content, QMargins(16, 16, 16, 16), 16);
        auto* availabilityCard = styledBox(QStringLiteral("availabilityCard"),
            QStringLiteral("#availabilityCard { background: white; border: 1px solid %1; border-radius: 8px; }")
                .arg(tokens::css(tokens::kBorderGrey)),
            content);
        auto* av = box::column(availabilityCard, QMargins(12, 12, 12, 12));
        QPointer<MeetingController> ctrl = c;
        auto* field = new CustomPickerField(std::nullopt, QStringLiteral("Select Availability"), std::nullopt, [ctrl] {
            if (!ctrl)
                return;
            // The load is started but not waited for, so the sheet opens at once. Its body listens
            // to the loading flag and the list, and swaps the spinner for the rows when they
            // arrive.
            ctrl->lifetime().start(ctrl->getAvailiablity());
            showAvailabilitySheet(ctrl);
        });
        field->setObjectName(QStringLiteral("availabilityField"));
        field->setBorderRadius(6); // as the text fields of the form
        av->addWidget(meeting_parts::captioned(QStringLiteral("Select Availability *"), field, availabilityCard));
        v->addWidget(availabilityCard);

        auto* head = new QHBoxLayout;
        head->addWidget(
            profile::label(QStringLiteral("Your Event Types"), 15, 600, tokens::kTextOnSurface, content), 1);
        auto* add = styledButton(QStringLiteral("Add Event"), QStringLiteral("addEventButton"),
            QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1;"
                           " border-radius: 6px; padding: 6px 14px; font-weight: 600; }")
                .arg(tokens::css(tokens::kBrandBlue)),
            content);
        QObject::connect(add, &QPushButton::clicked, content, [ctrl] {
            if (!ctrl)
                return;
            // A new event type starts from the initial values, not from an abandoned edit.
            ctrl->clearEvent();
            // Set after clearEvent(), so the new type starts at 30 whatever the clearing leaves in
            // this value.
            ctrl->eventDuration = 30;
            ctrl->lifetime().start(AddEventScreen::open(ctrl, std::nullopt));
        });
        head->addWidget(add);
        v->addLayout(head);
        // Kept in a member because eventTypeList() hands it out. It stays null until this tab has
        // been built.
        events = new CompactEventTypeList(c, content);
        v->addWidget(events);
        v->addStretch(1);
        return clearScrollOf(content);
    }

    // Builds the manual form. The title and description fields are bound to text controllers owned
    // by the MeetingController and the pickers write to its values, which is how saveMeeting() can
    // do without arguments.
    QWidget* manualTab()
    {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("createManuallyTab"));
        auto* v = box::column(content, QMargins(16, 16, 16, 16), 14);
        v->addWidget(
            meeting_parts::captioned(QStringLiteral("Select Date & Slot *"), compact_meeting::dateField(c), content));
        slotBlock = new QWidget(content);
        slotBlock->setObjectName(QStringLiteral("slotBlock"));
        auto* sv = box::column(slotBlock, QMargins(0, 0, 0, 0), 8);
        sv->addWidget(meeting_parts::captioned(QStringLiteral("Select Slot *"), new CompactSlotArea(c), slotBlock));
        sv->addWidget(new SelectedSlotAndDate(c, slotBlock));
        v->addWidget(slotBlock);
        v->addWidget(
            meeting_parts::captioned(QStringLiteral("Time Duration *"), compact_meeting::durationField(c), content));
        v->addWidget(meeting_parts::captioned(
            QStringLiteral("Time Zone *"), compact_meeting::zoneField(c, QStringLiteral("Time Zone")), content));

        auto* body = new QWidget;
        auto* bv = box::column(body, QMargins(0, 0, 0, 0), 12);
        compact_meeting::TextFieldSpec title;
        title.controller = &c->titleController;
        title.hint = QStringLiteral("Eg. Q4 Planning");
        AppTextField* titleField = compact_meeting::textField(title);
        titleField->setObjectName(QStringLiteral("meetingTitleInput"));
        bv->addWidget(meeting_parts::captioned(QStringLiteral("Event Title *"), titleField, body));
        // The chips are left unbounded because this whole tab scrolls already. The empty validator
        // and the null form leave the field without live validation.
        bv->addWidget(new CompactEmailField(c, QStringLiteral("Email *"), false, {}, nullptr, body));
        compact_meeting::TextFieldSpec description;
        description.controller = &c->descriptionController;
        description.hint = QStringLiteral("Enter Description...");
        description.lines = 3;
        AppTextField* descriptionField = compact_meeting::textField(description);
        descriptionField->setObjectName(QStringLiteral("meetingDescriptionInput"));
        bv->addWidget(meeting_parts::captioned(QStringLiteral("Description"), descriptionField, body));
        auto* card = new SectionCard(QStringLiteral("Scheduling"), body, std::nullopt, content);
        card->setObjectName(QStringLiteral("schedulingCard"));
        v->addWidget(card);
        v->addStretch(1);

        // Slots belong to a day, so the tiles and the chip with the chosen slot stay hidden as one
        // block until a day is set, and hide again if it is cleared.
        const auto showSlots = [this](const std::optional<QDate>& day) { slotBlock->setVisible(day.has_value()); };
        c->selectedDate.subscribe(lifetime, showSlots);
        return clearScrollOf(content);
    }
};

// Puts the bar, the header with its tabs, and the pages under one another. The order counts: d->c
// must be set before linkTab() and manualTab() read it, and d->action must exist before the first
// syncAction().
AddMeetings::AddMeetings(MeetingController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->c = controller;
    QVBoxLayout* outer = compact_meeting::screenOuter(this, QStringLiteral("addMeetings"));

    d->save = compact_meeting::barTextButton(QStringLiteral("Save"), QStringLiteral("addMeetingSave"));
    // This task is bound to the screen's own lifetime, unlike those of the cards and the sheet,
    // because it finishes by leaving this very screen.
    connect(d->save, &QPushButton::clicked, this, [this] { d->lifetime.start(d->onSave()); });
    d->action = compact_meeting::saveAction(d->save, true);
    d->action->setObjectName(QStringLiteral("addMeetingAction"));
    outer->addWidget(compact_meeting::screenBar(
        QStringLiteral("Meetings"), d->action, [] { core::Navigator::instance().back(); },
        QStringLiteral("addMeetingsBar"), this));

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("addMeetingsHeader"));
    dtFillBackground(header, Qt::white);
    auto* hv = box::column(header, QMargins(16, 12, 16, 0), 2);
    hv->addWidget(profile::label(QStringLiteral("Business Meet"), 16, 600, tokens::kTextOnSurface, header));
    QLabel* email = profile::label(controller->loginUserEmail.peek(), 12, 400, tokens::kSecondaryGrey, header);
    email->setObjectName(QStringLiteral("businessMeetEmail"));
    hv->addWidget(email);
    // The listener holds the label through a guarded pointer, so an email that arrives after the
    // label is gone changes nothing.
    QPointer<QLabel> emailGuard(email);
    controller->loginUserEmail.changes(d->lifetime, [emailGuard](const QString& text) {
        if (emailGuard)
            emailGuard->setText(text);
    });
    // Opens on the tab the controller remembers, held to the two that exist: -1 becomes 0 and 5
    // becomes 1.
    auto* tabs = new TabController(2, this, std::clamp(controller->currentTabIndex.peek(), 0, 1));
    auto* strip = new AppTabBarCommonWidget(
        { QStringLiteral("Schedule Via Link"), QStringLiteral("Create Manually") }, {}, tabs, header);
    strip->setObjectName(QStringLiteral("addMeetingsTabs"));
    hv->addSpacing(8);
    hv->addWidget(strip);
    outer->addWidget(header);

    auto* pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("addMeetingsPages"));
    pages->addWidget(d->linkTab());
    pages->addWidget(d->manualTab());
    pages->setCurrentIndex(tabs->index());
    outer->addWidget(pages, 1);
    // Writes the clamped index back, so that syncAction(), which asks the controller, agrees with
    // the page on show.
    controller->currentTabIndex = tabs->index();
    QPointer<MeetingController> ctrl(controller);
    // The controller gets the index before syncAction() runs; the other way round the bar would
    // show the action of the tab just left.
    connect(tabs, &TabController::indexChanged, this, [this, pages, ctrl](int index) {
        pages->setCurrentIndex(index);
        if (ctrl)
            ctrl->currentTabIndex = index;
        d->syncAction();
    });
    controller->isSubmitting.changes(d->lifetime, [this](bool) { d->syncAction(); });
    d->syncAction();
}

// Child widgets and Private still exist while this body runs, so a listener set off by the reset
// finds what it touches. The controller may be gone already when the application closes, hence the
// test.
AddMeetings::~AddMeetings()
{
    // Leaving the route, whatever the way, starts the next meeting afresh.
    if (d->c) {
        d->c->resetForm();
        d->c->setRecord(QString(), QString());
    }
}

QAbstractButton* AddMeetings::saveButton() const
{
    return d->save;
}

QWidget* AddMeetings::eventTypeList() const
{
    return d->events;
}

void AddMeetings::showAvailabilitySheet(MeetingController* controller)
{
    if (!controller)
        return;
    // The lambda captures nothing and takes the controller as a parameter. A coroutine copies its
    // parameters into its frame, while captures live in the lambda object, which is gone at the
    // end of this statement although the sheet is still open.
    controller->lifetime().start([](QPointer<MeetingController> c) -> QCoro::Task<> {
        if (!c)
            co_return;
        co_await CustomBottomSheet::showCustom(
            new AvailabilitySheetBody(c), QStringLiteral("Select Availability"), 0.7);
    }(controller));
}

void AddMeetings::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
