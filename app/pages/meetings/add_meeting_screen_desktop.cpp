/*
 * Offers two ways to arrange a meeting: sharing booking links of event types, and filling in a
 * form by hand. Both tabs work on one meeting controller, which holds the form, the event types
 * and the weekly hours; widgets write into it and are rebuilt or updated when its values change.
 * Event types are created and edited in a slide-in drawer that writes to the same controller. The
 * form's button sends the meeting and closes the page on success. Requests run on the controller's
 * lifetime, so their callbacks check that the widgets still exist.
 */
#include "pages/meetings/add_meeting_screen_desktop.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/dt_enter_submits.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/time_zone_picker/time_zone_picker_field.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/home_options.h"
#include "controller/meeting_controller.h"
#include "core/service_locator.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "pages/shared/meetings/meeting_form_parts.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/toast.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ms = meeting_schedule;

namespace meeting_pages {

// Goes back only if the given page is the top entry. If the user has opened another page over it
// while a request ran, that page stays; without a navigation controller or anything to pop,
// nothing happens.
void closePage(QWidget* page)
{
    auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
    if (!nav || !nav->canPop() || nav->entries.peek().isEmpty())
        return;
    if (nav->entries.peek().last().page == page)
        nav->pop();
}

// Wires a button to a controller coroutine given as a member pointer, so different forms can share
// the flow. The page is closed only when the coroutine yields true; on false it stays with its
// input.
void sendThenClose(
    QPushButton* button, QWidget* page, MeetingController* controller, QCoro::Task<bool> (MeetingController::*send)())
{
    QPointer<MeetingController> c(controller);
    QObject::connect(button, &QPushButton::clicked, page, [c, page, send] {
        if (!c)
            return;
        // The request is held by the controller's lifetime, not the page's, so the page may be
        // gone when the answer comes; self is null then.
        QPointer<QWidget> self(page);
        c->lifetime().then((c.data()->*send)(), [self](bool sent) {
            if (self && sent)
                closePage(self);
        });
    });
}

} // namespace meeting_pages

namespace {

// Empties a layout for rebuilding, going down into nested layouts, whose widgets would otherwise
// stay on screen without a place.
void addMeetingClear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Widgets are deleted later because a rebuild can start from a button inside the row being
        // removed, whose click handler is still running.
        if (item->widget())
            item->widget()->deleteLater();
        else if (item->layout())
            addMeetingClear(item->layout());
        // takeAt() passes ownership of the item to the caller. A nested layout is its own item, so
        // it must be emptied before this line deletes it.
        delete item;
    }
}

// The event-type drawer's body.
class EventTypeDrawerBody : public QWidget {
public:
    // With no type to edit, the controller's event fields are cleared first. When editing, they
    // must already hold the type's values, as the inputs below are filled from the controller and
    // not from the argument.
    EventTypeDrawerBody(MeetingController* c, std::optional<MeetingTypeModel> editing)
        : m_c(c)
        , m_editing(std::move(editing))
    {
        setObjectName(QStringLiteral("eventTypeDrawer"));
        if (!m_editing)
            c->clearEvent();
        // Makes sure a colour is chosen from the start. The colour list must not be empty, since
        // last() needs an element.
        if (c->eventColor.peek().isEmpty())
            c->eventColor = MeetingController::eventColors().last();
        auto* v = box::column(this, QMargins(20, 18, 20, 18), 12);
        auto* header = new QHBoxLayout;
        header->addWidget(
            meeting_parts::label(
                m_editing ? QStringLiteral("Edit Event Type") : QStringLiteral("Create Event Type"), 17, true, this),
            1);
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        close->setObjectName(QStringLiteral("eventDrawerClose"));
        close->setFlat(true);
        connect(close, &QPushButton::clicked, this, [this] { DtOverlayRoute::closeOf(this); });
        header->addWidget(close);
        m_submit = meeting_parts::filledButton(m_editing ? QStringLiteral("Update") : QStringLiteral("Create"), this);
        m_submit->setObjectName(QStringLiteral("eventDrawerSubmit"));
        connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
        header->addWidget(m_submit);
        v->addLayout(header);

        m_name = meeting_parts::lineEdit(QStringLiteral("e.g., 30 Minute Meeting"), this);
        m_name->setObjectName(QStringLiteral("eventName"));
        m_name->setText(c->eventName.peek());
        // textEdited comes only from typing, not from setText(), so filling the box above does not
        // write back to the controller.
        connect(m_name, &QLineEdit::textEdited, this, [this](const QString& t) {
            m_c->eventName = t.trimmed();
            updateSubmit();
        });
        v->addWidget(meeting_parts::captioned(QStringLiteral("Event name *"), m_name, this));

        SearchableDropdownField<int>::Options durations;
        durations.items = MeetingController::durationOptions();
        // A held duration that is not among the options is left unselected, and the field shows
        // its hint instead. The controller keeps its value until the user picks another.
        if (durations.items.contains(c->eventDuration.peek()))
            durations.value = c->eventDuration.peek();
        durations.itemLabel = [](int minutes) -> QString { return QString::number(minutes) + QStringLiteral(" Min"); };
        durations.hintText = QStringLiteral("30 Min");
        durations.onChanged = [this](int minutes) { m_c->eventDuration = minutes; };
        auto* duration = new SearchableDropdownField<int>(std::move(durations), this);
        duration->setObjectName(QStringLiteral("eventDuration"));
        v->addWidget(meeting_parts::captioned(QStringLiteral("Duration"), duration, this));

        auto* numbers = new QHBoxLayout;
        m_maxDays
            = wholeNumber(QStringLiteral("60"), QStringLiteral("eventMaxDays"), 3650, &MeetingController::eventMaxDays);
        m_notice = wholeNumber(
            QStringLiteral("4"), QStringLiteral("eventMinNotice"), 8760, &MeetingController::eventMinNotice);
        numbers->addWidget(meeting_parts::captioned(QStringLiteral("Max days in future"), m_maxDays, this));
        numbers->addWidget(meeting_parts::captioned(QStringLiteral("Min notice (hours)"), m_notice, this));
        v->addLayout(numbers);

        auto* swatches = new QWidget(this);
        auto* sh = box::row(swatches, QMargins(0, 0, 0, 0));
        // One button per colour. The colour travels in a dynamic property, which updateSwatches()
        // reads to paint the button and to find the chosen one.
        for (const QString& colour : MeetingController::eventColors()) {
            auto* swatch = new QPushButton(swatches);
            swatch->setObjectName(QStringLiteral("eventColor"));
            swatch->setProperty("color", colour);
            swatch->setFixedSize(44, 44);
            connect(swatch, &QPushButton::clicked, this, [this, colour] { m_c->eventColor = colour; });
            sh->addWidget(swatch);
            m_swatches.append(swatch);
        }
        sh->addStretch(1);
        v->addWidget(meeting_parts::captioned(QStringLiteral("Color"), swatches, this));
        // A click only sets the controller's colour; the tick follows from this subscription, so
        // it also moves when the colour is changed elsewhere.
        c->eventColor.changes(m_lifetime, [this](const QString&) { updateSwatches(); });
        updateSwatches();

        m_description = new QPlainTextEdit(this);
        m_description->setObjectName(QStringLiteral("eventDescription"));
        m_description->setPlaceholderText(QStringLiteral("Brief description of this meeting type"));
        m_description->setPlainText(c->eventDescription.peek());
        m_description->setFixedHeight(90);
        connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { m_c->eventDescription = m_description->toPlainText(); });
        v->addWidget(meeting_parts::captioned(QStringLiteral("Description"), m_description, this));
        v->addStretch(1);
        // Creating and updating have a flag each, and either one blocks the button.
        auto busy = [this](bool) { updateSubmit(); };
        c->isEventSaving.changes(m_lifetime, busy);
        c->isUpdating.changes(m_lifetime, busy);
        updateSubmit();
        // Enter in the name or a number submits, as in every other form.
        dt::enterSubmits(this, m_submit);
    }

private:
    // Repaints every swatch and puts the tick on the chosen one. Letter case is ignored, so
    // "#ab12cd" and "#AB12CD" count as the same colour.
    void updateSwatches()
    {
        for (QPushButton* s : std::as_const(m_swatches)) {
            const QString colour = s->property("color").toString();
            const bool chosen = colour.compare(m_c->eventColor.peek(), Qt::CaseInsensitive) == 0;
            s->setText(chosen ? QStringLiteral("✓") : QString());
            s->setStyleSheet(
                QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                               " font-size: 18px; font-weight: 700; }")
                    .arg(colour));
        }
    }

    // Enables the button only with a name that is more than spaces and no save running, which also
    // prevents sending twice. The "…" during a save gives way to the right caption afterwards.
    void updateSubmit()
    {
        const bool busy = m_c->isEventSaving.peek() || m_c->isUpdating.peek();
        m_submit->setEnabled(!busy && !m_name->text().trimmed().isEmpty());
        m_submit->setText(
            busy ? QStringLiteral("…") : (m_editing ? QStringLiteral("Update") : QStringLiteral("Create")));
    }

    // Copies the fields into the controller once more before sending, because the typing handlers
    // store the description untrimmed and turn an emptied number into 0.
    void submit()
    {
        if (m_name->text().trimmed().isEmpty())
            return;
        m_c->eventName = m_name->text().trimmed();
        m_c->eventDescription = m_description->toPlainText().trimmed();
        bool ok = false;
        const int days = m_maxDays->text().trimmed().toInt(&ok);
        // An empty box does not parse and becomes 60, while a typed "0" does and stays 0. The
        // notice below works the same way with 4.
        m_c->eventMaxDays = ok ? days : 60;
        const int notice = m_notice->text().trimmed().toInt(&ok);
        m_c->eventMinNotice = ok ? notice : 4;
        // The drawer can be closed while the request runs; finish then does nothing, and that
        // includes reloading the types.
        QPointer<EventTypeDrawerBody> self(this);
        QPointer<MeetingController> c(m_c);
        auto finish = [self, c](bool done) {
            if (!self || !c)
                return;
            // On success the list is reloaded and the drawer closes. On failure it stays open with
            // the input and tells the controller's message, or a general one when that is empty.
            if (done) {
                c->lifetime().start(c->getEventType());
                DtOverlayRoute::closeOf(self);
                return;
            }
            const QString text = c->eventErrorMessage.peek();
            customSnackBar(text.isEmpty() ? QStringLiteral("Operation failed") : text, ToastType::failed);
        };
        // Only a type with a positive id can be updated; one without is saved as a new type.
        if (m_editing && m_editing->id > 0)
            m_c->lifetime().then(m_c->updateEvent(m_editing->id), finish);
        else
            m_c->lifetime().then(m_c->saveEvent(), finish);
    }

    // A field of whole numbers from 0 to `top` that shows and sets `value`.
    QLineEdit* wholeNumber(const QString& hint, const QString& name, int top, core::Rx<int> MeetingController::*value)
    {
        auto* edit = meeting_parts::lineEdit(hint, this);
        edit->setObjectName(name);
        // The validator keeps out other characters but treats an empty box as unfinished input, so
        // emptiness has to be handled when the text is read.
        edit->setValidator(new QIntValidator(0, top, edit));
        edit->setText(QString::number(((*m_c).*value).peek()));
        // The member pointer names which controller value this box writes, so one function serves
        // both numbers. An emptied box writes 0 here until submit() puts in the default.
        connect(edit, &QLineEdit::textEdited, this,
            [this, value](const QString& t) { (*m_c).*value = t.trimmed().toInt(); });
        return edit;
    }

    // The weak pointer follows the controller, which this drawer does not own.
    QPointer<MeetingController> m_c;
    // Empty means the drawer creates a type; a value means it edits that one. It decides the
    // captions and which request submit() sends.
    std::optional<MeetingTypeModel> m_editing;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_maxDays = nullptr;
    QLineEdit* m_notice = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_submit = nullptr;
    QList<QPushButton*> m_swatches;
    // Declared last and so destroyed first, which ends the subscriptions before the members their
    // callbacks use are gone.
    core::Lifetime m_lifetime { this };
};

} // namespace

AddMeetingScreenDesktop::AddMeetingScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , m_c(meeting_pages::meetingController())
{
    setObjectName(QStringLiteral("addMeetingScreenDesktop"));
    // A meeting started here belongs to no record: nothing a record's
    // scheduler put in the form (its contact as guest) comes along.
    if (m_c) {
        // The form state lives in the controller and outlasts a page, so it has to be emptied on
        // opening, and the record link is cleared separately.
        m_c->resetForm();
        m_c->setRecord(QString(), QString());
    }
    // The top bar's arrow above the page is its one way back.
    auto* v = box::column(this, QMargins(24, 16, 24, 20), 12);
    m_tabStrip = new DtTabStrip(
        { { QStringLiteral("SCHEDULE VIA LINK"), std::nullopt },
            { QStringLiteral("CREATE MEETING MANUALLY"), std::nullopt } },
        0, [this](int i) { showTab(i); }, this);
    v->addWidget(m_tabStrip);
    m_tabs = new QStackedWidget(this);
    v->addWidget(m_tabs, 1);
    // The order of the stack must match the captions of the tab strip, as one index drives both: 0
    // is the link tab, 1 the manual form.
    m_tabs->addWidget(buildLinkTab());
    m_tabs->addWidget(buildManualTab());
    showTab(0);
    // The loads start after both tabs have been built and subscribed, so that their progress and
    // results reach the rows.
    m_c->lifetime().start(m_c->getEventType());
    m_c->lifetime().start(m_c->getAvailiablity());
}

AddMeetingScreenDesktop::~AddMeetingScreenDesktop() = default;

// Sets page and strip together, so they agree whether the call comes from the strip or from code.
void AddMeetingScreenDesktop::showTab(int index)
{
    m_tabs->setCurrentIndex(index);
    m_tabStrip->setSelectedIndex(index);
}

int AddMeetingScreenDesktop::currentTab() const
{
    return m_tabs->currentIndex();
}

// A null pointer opens the drawer for a new type. Otherwise the type is copied into the body, so
// the pointer has to be valid only during the call; the controller's event fields must be loaded
// beforehand.
void AddMeetingScreenDesktop::openEventTypeDrawer(const MeetingTypeModel* editing)
{
    if (!m_c)
        return;
    DtSlideInPanel::Options o;
    o.width = 480;
    o.barrierLabel = QStringLiteral("Create Event Type");
    DtSlideInPanel::open(
        new EventTypeDrawerBody(m_c, editing ? std::optional<MeetingTypeModel>(*editing) : std::nullopt), o);
}

// Lays out event types and working hours side by side, 3 to 2 in width. The cards get empty row
// layouts here, which the two rebuild functions fill now and on each change.
QWidget* AddMeetingScreenDesktop::buildLinkTab()
{
    auto* tab = new QWidget;
    auto* h = box::row(tab, QMargins(0, 12, 0, 0), 16);

    auto* types = meeting_parts::card(QStringLiteral("addMeetingCard"), tab);
    auto* tv = box::column(types, QMargins(16, 14, 16, 16));
    tv->addWidget(meeting_parts::label(QStringLiteral("Your Event Types"), 16, true, types));
    m_eventRows = new QVBoxLayout;
    m_eventRows->setSpacing(8);
    tv->addLayout(m_eventRows);
    auto* addType = meeting_parts::outlinedButton(QStringLiteral("+  Add Event Type"), types);
    addType->setObjectName(QStringLiteral("addEventType"));
    connect(addType, &QPushButton::clicked, this, [this] { openEventTypeDrawer(nullptr); });
    tv->addWidget(addType, 0, Qt::AlignLeft);
    tv->addStretch(1);
    h->addWidget(types, 3);

    auto* hours = meeting_parts::card(QStringLiteral("addMeetingCard"), tab);
    auto* hv = box::column(hours, QMargins(16, 14, 16, 16));
    hv->addWidget(meeting_parts::label(QStringLiteral("Select Availability"), 16, true, hours));
    m_hoursRows = new QVBoxLayout;
    m_hoursRows->setSpacing(6);
    hv->addLayout(m_hoursRows);
    hv->addStretch(1);
    h->addWidget(hours, 2);

    auto types_ = [this](const auto&) { rebuildEventTypes(); };
    m_c->eventTypes.changes(m_lifetime, [this](const QList<MeetingTypeModel>&) { rebuildEventTypes(); });
    // The booking links are whole once the profile brings the invitation code.
    if (auto* home = HomeOptions::find())
        connect(home, &HomeOptions::profileStored, this, [this] { rebuildEventTypes(); });
    // The loading flag and the error are watched as well, since the list's text depends on them
    // even when the types stay the same.
    m_c->isEventTypesLoading.changes(m_lifetime, types_);
    m_c->eventTypesError.changes(m_lifetime, types_);
    m_c->availabilityList.changes(m_lifetime, [this](const QList<AvailabilityModel>&) { rebuildAvailability(); });
    m_c->isAvailabilityLoading.changes(m_lifetime, [this](bool) { rebuildAvailability(); });
    // The first fill shows what the controller already holds, or the loading and empty texts.
    rebuildEventTypes();
    rebuildAvailability();
    return tab;
}

// Throws the rows away and builds them again from the controller: first a failure band if the last
// load failed, then either a placeholder text or one row per type. While a load runs, the band is
// left out even if an error is still held.
void AddMeetingScreenDesktop::rebuildEventTypes()
{
    addMeetingClear(m_eventRows);
    // The layout sits inside the card's layout, so its parent widget is the card, which then owns
    // the new rows.
    QWidget* owner = m_eventRows->parentWidget();
    const QList<MeetingTypeModel> types = m_c->eventTypes.peek();
    // A failed load is told with its Refresh, over the types held or in
    // place of "No event types yet".
    if (const QString why = m_c->eventTypesError.peek(); !why.isEmpty() && !m_c->isEventTypesLoading.peek()) {
        QPointer<MeetingController> c(m_c);
        const DtLoadFailure failure = DtLoadFailure::make(owner, DtLoadFailure::Kind::Band, [c] {
            if (c)
                c->lifetime().start(c->getEventType());
        });
        failure.setText(why);
        failure.box->setObjectName(QStringLiteral("eventTypesFailed"));
        m_eventRows->addWidget(failure.box);
        // With nothing held the band stands alone; with types held they follow below it and remain
        // usable.
        if (types.isEmpty())
            return;
    }
    // The same spot says "Loading…" or "No event types yet", so an unfinished load is not taken
    // for an empty list.
    if (types.isEmpty()) {
        m_eventRows->addWidget(meeting_parts::label(
            m_c->isEventTypesLoading.peek() ? QStringLiteral("Loading…") : QStringLiteral("No event types yet"), 13,
            false, owner));
        return;
    }
    for (const MeetingTypeModel& t : types) {
        auto* row = new QFrame(owner);
        row->setObjectName(QStringLiteral("eventTypeRow"));
        row->setStyleSheet(QStringLiteral("#eventTypeRow { border: 1px solid %1; border-radius: 8px; }")
                               .arg(tokens::css(tokens::kFaintBorder)));
        auto* rh = box::row(row, QMargins(0, 0, 8, 0));
        auto* bar = new QFrame(row);
        bar->setFixedWidth(5);
        // A colour that cannot be read falls back to the brand blue, so the bar is drawn in any
        // case.
        const auto rgb = ms::hexToColor(t.color);
        bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                               .arg(QColor::fromRgba(rgb.value_or(tokens::kBrandBlue)).name()));
        rh->addWidget(bar);
        auto* texts = box::column(nullptr, QMargins(8, 8, 0, 8));
        QLabel* name = meeting_parts::label(t.name, 14, true, row);
        name->setObjectName(QStringLiteral("eventTypeName"));
        profile::elide(name);
        texts->addWidget(name);
        // An empty link means it cannot be built yet. The row then shows a notice without a
        // tooltip, and is rebuilt when the profile is stored.
        const QString link = m_c->bookingLinkFor(t);
        auto* chips = new QHBoxLayout;
        chips->addWidget(meeting_parts::label(ms::formatDuration(int(t.duration)), 12, false, row));
        // The link is shown once it is whole (the invitation code comes with the profile).
        auto* linkLabel = meeting_parts::label(
            link.isEmpty() ? QStringLiteral("Booking link not ready yet") : link, 12, false, row);
        linkLabel->setObjectName(QStringLiteral("eventTypeLink"));
        // A long link ends in "…" at the card's edge (whole in its tooltip),
        // never widens the page.
        if (!link.isEmpty())
            linkLabel->setToolTip(plainToolTip(link));
        profile::elide(linkLabel);
        chips->addWidget(linkLabel, 1);
        texts->addLayout(chips);
        rh->addLayout(texts, 1);
        QPointer<MeetingController> c = m_c;
        // The button callbacks run long after this loop, when t and the local list are gone, so
        // they keep their own copy of the type.
        const MeetingTypeModel type = t;
        // The kit's outlined action for the link; Edit and Delete as the
        // kit's icon buttons, named in their tooltips, so the name keeps room.
        auto* copy = new DtSecondaryButton(
            QStringLiteral("content_copy"), QStringLiteral("Copy link"),
            [c, type] {
                if (c)
                    c->copyBookingLink(type);
            },
            32, row);
        copy->setObjectName(QStringLiteral("eventCopy"));
        // Builds the two icon buttons alike. The row is captured by value as their parent, and the
        // text goes into the tooltip because the button shows only an icon.
        const auto iconAction = [row](const QString& iconName, const QString& text, const QString& name,
                                    tokens::Colour color, std::function<void()> run) {
            auto* b = new DtIconButton(iconName, 18, tokens::color(color), std::move(run), row);
            b->setObjectName(name);
            b->setToolTip(plainToolTip(text));
            return b;
        };
        auto* edit = iconAction(QStringLiteral("edit"), QStringLiteral("Edit"), QStringLiteral("eventEdit"),
            tokens::kBrandBlue, [this, type] {
                // The order matters: the drawer fills its inputs from the controller while it is
                // constructed, so the type must be loaded first. The address is that of the
                // callback's own copy, which the drawer copies again.
                m_c->loadEventForEdit(type);
                openEventTypeDrawer(&type);
            });
        auto* del = iconAction(QStringLiteral("delete_outline"), QStringLiteral("Delete"),
            QStringLiteral("eventDelete"), tokens::kDangerRed, [c, type] {
                // Sends the deletion at once by id. The row is not removed here; it goes when the
                // controller's list changes and the rows are rebuilt.
                if (c)
                    c->lifetime().start(c->deleteEventMeeting(type.id));
            });
        rh->addWidget(copy);
        rh->addWidget(edit);
        rh->addWidget(del);
        m_eventRows->addWidget(row);
    }
}

// Builds one line per day from the controller's list: a switch, the day's name and either two time
// buttons or "Unavailable".
void AddMeetingScreenDesktop::rebuildAvailability()
{
    addMeetingClear(m_hoursRows);
    QWidget* owner = m_hoursRows->parentWidget();
    const QList<AvailabilityModel> rows = m_c->availabilityList.peek();
    // "Loading…" appears only while there are no days to show, so a reload does not blank the
    // hours already on screen.
    if (rows.isEmpty() && m_c->isAvailabilityLoading.peek()) {
        m_hoursRows->addWidget(meeting_parts::label(QStringLiteral("Loading…"), 13, false, owner));
        return;
    }
    // The index is the day's key for the controller calls below, so the lines must stay in the
    // order of the controller's list.
    for (int i = 0; i < rows.size(); ++i) {
        const AvailabilityModel& r = rows.at(i);
        auto* line = new QWidget(owner);
        line->setObjectName(QStringLiteral("availabilityRow"));
        auto* lh = box::row(line, QMargins(0, 2, 0, 2));
        auto* on = new LinkedinSwitch(line);
        on->setObjectName(QStringLiteral("availabilitySwitch"));
        on->setAccessibleName(r.dayName);
        on->setChecked(r.isAvailable);
        QPointer<MeetingController> c = m_c;
        // clicked reports the user's action and is not emitted by setChecked(), so setting the
        // stored state cannot send a change back.
        connect(on, &QAbstractButton::clicked, this, [c, i](bool checked) {
            if (c)
                c->lifetime().start(c->toggleAvailability(i, checked));
        });
        lh->addWidget(on);
        auto* day = meeting_parts::label(r.dayName, 13, true, line);
        day->setMinimumWidth(90);
        lh->addWidget(day);
        if (r.isAvailable) {
            // This helper may capture by reference because it is called only within this pass. The
            // click callback inside it lives on and therefore copies the index, the side and the
            // stored text.
            auto timeBox = [&](const QString& text, bool start) {
                const QString shown = ms::to12HourFormat(text);
                auto* t = new DtSecondaryButton(
                    QStringLiteral("schedule"), shown, [this, i, start, text] { pickHour(i, start, text); }, 34, line);
                t->setObjectName(start ? QStringLiteral("availabilityStart") : QStringLiteral("availabilityEnd"));
                t->setAccessibleName(r.dayName + (start ? QStringLiteral(" from") : QStringLiteral(" to")));
                return t;
            };
            lh->addWidget(timeBox(r.startTime, true));
            lh->addWidget(meeting_parts::label(QStringLiteral("to"), 13, false, line));
            lh->addWidget(timeBox(r.endTime, false));
        } else {
            lh->addWidget(meeting_parts::label(QStringLiteral("Unavailable"), 13, false, line));
        }
        lh->addStretch(1);
        m_hoursRows->addWidget(line);
    }
}

// The kit's time picker on a working-hours box; the pick is stored at once.
void AddMeetingScreenDesktop::pickHour(int row, bool start, const QString& held)
{
    // Keeps hours and minutes only: "09:30:00" is cut to "09:30" and opens the picker at 9:30.
    // Text that is no time, such as an empty one, opens it at 9:00.
    const QTime initial = QTime::fromString(held.left(5), QStringLiteral("HH:mm"));
    QPointer<AddMeetingScreenDesktop> self(this);
    m_lifetime.then(showAppTimePicker(initial.isValid() ? initial : QTime(9, 0)),
        [self, row, start](const std::optional<QTime>& picked) {
            // No value means the picker was dismissed, and the stored hour stays. The page or its
            // controller may also have gone while the picker was open.
            if (!self || !self->m_c || !picked)
                return;
            // The pick is stored in 24-hour form, so five past five in the afternoon becomes
            // "17:05"; the 12-hour form is made only for display.
            const QString time = picked->toString(QStringLiteral("HH:mm"));
            MeetingController* c = self->m_c;
            c->lifetime().start(start ? c->setStartTime(row, time) : c->setEndTime(row, time));
        });
}

// Builds the manual form inside a scroll area. The inputs are bound to the controller, so
// resetting the form or sending it needs no values collected from the widgets, except for an
// address still being typed.
QWidget* AddMeetingScreenDesktop::buildManualTab()
{
    auto* tab = new QWidget;
    auto* scroll = clearScrollOf(tab, nullptr, ScrollSideways::AsNeeded);
    auto* v = box::column(tab, QMargins(0, 12, 4, 12), 12);
    MeetingController* c = m_c;

    // The row over the two cards shares their split (5 : 7): the date and
    // slot caption over the calendar, duration and zone over the slots, all
    // captions on one line and both boxes of one height.
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    QWidget* caption = fieldCaption(QStringLiteral("Select Date & Slot *"), tab);
    caption->setObjectName(QStringLiteral("manualDateCaption"));
    top->addWidget(caption, 5, Qt::AlignTop);
    auto* choices = new QHBoxLayout;
    choices->setSpacing(16);
    auto* duration = new MeetingDurationBox(c, { QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("1h") });
    duration->setObjectName(QStringLiteral("manualDurationBox"));
    TimeZonePickerField::Options zo;
    zo.title = QStringLiteral("Select time zone");
    // The field is given the addresses of the controller's zone id and label, so the zone chosen
    // here is the one the controller holds.
    zo.zoneId = &c->selectedTimeZoneId;
    zo.zoneLabel = &c->timeZoneLabel;
    auto* zone = new TimeZonePickerField(zo);
    zone->setObjectName(QStringLiteral("manualZoneField"));
    // Takes the taller of the two size hints for both: with hints of 40 and 44, each box becomes
    // 44 high.
    const int boxHeight = std::max(duration->sizeHint().height(), zone->sizeHint().height());
    duration->setFixedHeight(boxHeight);
    zone->setFixedHeight(boxHeight);
    choices->addWidget(meeting_parts::captioned(QStringLiteral("Time Duration *"), duration, tab), 3, Qt::AlignTop);
    choices->addWidget(meeting_parts::captioned(QStringLiteral("Time Zone *"), zone, tab), 4, Qt::AlignTop);
    // Together with the caption's 5 this makes the 5 to 7 split, which must equal the one passed
    // to the cards below for the edges to line up.
    top->addLayout(choices, 7);
    v->addLayout(top);

    v->addLayout(meeting_parts::dayAndSlotCards(c,
        { QStringLiteral("addMeetingCard"), { MeetingCalendar::Mode::SixWeeksFromToday, false },
            { 3, false, true, true }, 340, { 5, 7 } },
        tab));

    v->addWidget(meeting_parts::label(QStringLiteral("Meeting Details"), 16, true, tab));
    auto* title = meeting_parts::lineEdit(QStringLiteral("Eg. Q4 Planning"));
    title->setObjectName(QStringLiteral("manualTitle"));
    meeting_pages::bindText(title, &c->titleController);
    v->addWidget(meeting_parts::captioned(QStringLiteral("Event Title *"), title, tab));
    auto* emails = new MeetingEmailField(
        c, MeetingEmailField::Rule::ControllerToasts, QStringLiteral("Enter email and press Enter"));
    v->addWidget(meeting_parts::captioned(QStringLiteral("Email(s) *"), emails, tab));
    auto* description = new QPlainTextEdit;
    description->setObjectName(QStringLiteral("manualDescription"));
    description->setPlaceholderText(QStringLiteral("Enter description..."));
    description->setFixedHeight(80);
    meeting_pages::bindText(description, &c->descriptionController);
    v->addWidget(meeting_parts::captioned(QStringLiteral("Description"), description, tab));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* reset = meeting_parts::outlinedButton(QStringLiteral("Reset"), tab);
    reset->setObjectName(QStringLiteral("manualReset"));
    // resetForm() covers what the controller holds. An address typed but not yet entered exists
    // only in the input, so it is cleared separately.
    connect(reset, &QPushButton::clicked, this, [this, emails] {
        if (m_c)
            m_c->resetForm();
        emails->input()->clear();
    });
    buttons->addWidget(reset);
    m_create = meeting_parts::filledButton(QStringLiteral("Create Meeting"), tab);
    m_create->setObjectName(QStringLiteral("manualCreate"));
    // The page closes itself once saveMeeting() yields true, and stays open with its input
    // otherwise.
    meeting_pages::sendThenClose(m_create, this, m_c, &MeetingController::saveMeeting);
    buttons->addWidget(m_create);
    v->addLayout(buttons);
    v->addStretch(1);

    // The conditions of the create button are spread over these values, the attendees and the
    // title. Each one has to be watched, or the button would keep an outdated state.
    auto update = [this](const auto&) { updateCreateButton(); };
    core::onAnyChange(m_lifetime, update, c->selectedDate, c->selectedSlot, c->isSubmitting);
    c->attendees.changes(m_lifetime, [this](const QList<QString>&) { updateCreateButton(); });
    connect(&c->titleController, &TextEditingController::textChanged, this, [this] { updateCreateButton(); });
    // Sets the button for the state the form opens in, before anything has changed.
    updateCreateButton();
    return scroll;
}

// Allows creating only with a date, a non-empty slot, a title that is more than spaces and at
// least one attendee. While a request runs the button is disabled and says so, which also prevents
// a second send.
void AddMeetingScreenDesktop::updateCreateButton()
{
    if (!m_c || !m_create)
        return;
    const auto slot = m_c->selectedSlot.peek();
    const bool canSubmit = m_c->selectedDate.peek() && slot && !slot->isEmpty()
        && !m_c->titleController.text().trimmed().isEmpty() && !m_c->attendees.peek().isEmpty();
    const bool busy = m_c->isSubmitting.peek();
    m_create->setEnabled(canSubmit && !busy);
    m_create->setText(busy ? QStringLiteral("Creating…") : QStringLiteral("Create Meeting"));
}
