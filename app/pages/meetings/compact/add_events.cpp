/*
 * Shows a full-area form that creates an event type, or edits one when a model is passed in.
 * open() pushes the screen as an overlay route and waits for its result, which the finished signal
 * supplies: true after a successful save, false from the bar's callback. Input goes straight into
 * the controller's observable fields as the user types, so saving passes no form data, just the id
 * when editing. Subscriptions carry duration, colour and the busy flags back from the controller
 * to the widgets.
 */
#include "pages/meetings/compact/add_events.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/meeting_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/required_rule.h"
#include "core/text_editing_controller.h"
#include "models/meeting/meeting_schedule.h"
#include "pages/meetings/compact/compact_meeting_parts.h"
#include "pages/shared/meetings/meeting_form_parts.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A whole number, or 0 for anything that does not read as one.
int addEventNumber(const QString& text)
{
    // Surrounding spaces are dropped, so " 7 " gives 7, while "", "1.5" and "3000000000" (too
    // large for an int) all give 0. A minus sign is accepted: "-3" gives -3.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString addEventMinutes(int minutes)
{
    return QString::number(minutes) + QStringLiteral(" min");
}

// One clickable colour swatch. It does not toggle itself on a click: the click writes the
// controller's colour, and the subscription on that colour then calls setChosen on all squares,
// which keeps the marks in step with the controller.
class AddEventColorSquare : public QAbstractButton {
public:
    AddEventColorSquare(const QString& color, QWidget* parent)
        : QAbstractButton(parent)
        , m_color(color)
    {
        setObjectName(QStringLiteral("eventColor"));
        setProperty("color", color);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(50, 50);
    }
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        setProperty("chosen", chosen);
        update();
    }
    QString color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A colour string that does not parse is drawn as gray instead of leaving the square
        // blank.
        const auto rgb = meeting_schedule::hexToColor(m_color);
        p.setBrush(rgb ? QColor::fromRgba(*rgb) : QColor(Qt::gray));
        p.setPen(m_chosen ? QPen(Qt::black, 2) : Qt::NoPen);
        // The 1 pixel inset leaves room for the 2 pixel border, which is centred on the edge: in a
        // 50 by 50 widget the shape spans 1 to 49, and the border reaches out to 0 and 50 without
        // being clipped. The inset applies unchosen too, so the fill keeps its size.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }

private:
    QString m_color;
    bool m_chosen = false;
};

} // namespace

struct AddEventScreen::Private {
    AddEventScreen* q = nullptr;
    QPointer<MeetingController> c;
    // Holds a model when editing and is empty when creating. It decides the title, the prefilled
    // values and which controller call onSave makes.
    std::optional<MeetingTypeModel> editing;
    AppForm form;
    TextEditingController name;
    TextEditingController description;
    TextEditingController maxDays;
    TextEditingController minNotice;
    QStackedWidget* action = nullptr;
    QPushButton* save = nullptr;
    CustomPickerField* duration = nullptr;
    AppTextField* maxDaysField = nullptr;
    AppTextField* noticeField = nullptr;
    QList<AddEventColorSquare*> squares;
    // Declared last, so it is destroyed first, while the form and text controllers that its
    // subscriptions and coroutines work with still exist.
    core::Lifetime lifetime;

    void syncBusy()
    {
        // The condition reads as (saving or updating) ? 1 : 0, so page 1 of the action stack shows
        // while either flag is set.
        if (c)
            action->setCurrentIndex(c->isEventSaving.peek() || c->isUpdating.peek() ? 1 : 0);
    }

    QCoro::Task<> onSave()
    {
        // Both pointers are local copies because the screen or the controller may be destroyed
        // during the awaits below. After a co_await the code goes through these and no longer
        // touches the members.
        QPointer<MeetingController> ctrl = c;
        QPointer<AddEventScreen> self(q);
        // A second click during a running save or update ends here, so the request is not sent
        // twice.
        if (!ctrl || ctrl->isEventSaving.peek() || ctrl->isUpdating.peek())
            co_return;
        // The name is the one field registered with the form, so an empty name blocks saving,
        // while the numbers and the description do not.
        if (!form.validate())
            co_return;
        const std::optional<qint64> id = editing ? std::optional<qint64>(editing->id) : std::nullopt;
        bool ok = false;
        if (id)
            ok = co_await ctrl->updateEvent(*id);
        else
            ok = co_await ctrl->saveEvent();
        if (!ctrl)
            co_return;
        if (ok) {
            // The reload of the event types runs on the controller's lifetime, not the form's,
            // because the finished signal just below closes the form.
            ctrl->lifetime().start(ctrl->getEventType());
            if (self)
                Q_EMIT self->finished(true);
            co_return;
        }
        // On failure finished is not emitted, so the form stays open with its input and the user
        // can try again.
        const QString error = ctrl->eventErrorMessage.peek();
        customSnackBar(error.isEmpty() ? QStringLiteral("Operation failed") : error, ToastType::failed);
    }

    QCoro::Task<> chooseDuration()
    {
        QPointer<MeetingController> ctrl = c;
        const std::optional<int> minutes
            = co_await CustomBottomSheet::showSingle<int>([](const int& m) { return addEventMinutes(m); },
                MeetingController::durationOptions(), QStringLiteral("Select Duration"));
        // Without a choice the old duration stays. The picker's text is not set here; the
        // eventDuration subscription updates it, for example to "30 min" for 30.
        if (minutes && ctrl)
            ctrl->eventDuration = *minutes;
    }
};

// The controller must not be null, since it is dereferenced while the form is built; open() checks
// this beforehand.
AddEventScreen::AddEventScreen(
    MeetingController* controller, std::optional<MeetingTypeModel> meetingTypeModel, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("addEventScreen"));
    d->q = this;
    d->c = controller;
    d->editing = std::move(meetingTypeModel);
    // Filled once, when the form opens: a later rebuild keeps what was typed.
    if (d->editing) {
        d->name.setText(d->editing->name);
        d->description.setText(d->editing->description);
        d->minNotice.setText(QString::number(d->editing->minNoticeHours));
        d->maxDays.setText(QString::number(d->editing->maxDaysInFuture));
        // Duration and colour have no text controller of their own. Their state lives in the
        // controller, and the picker and the squares are drawn from it.
        controller->eventDuration = int(d->editing->duration);
        controller->eventColor = d->editing->color;
    }

    auto* outer = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->save = compact_meeting::barTextButton(QStringLiteral("Save"), QStringLiteral("addEventSave"));
    connect(d->save, &QPushButton::clicked, this, [this] { d->lifetime.start(d->onSave()); });
    d->action = compact_meeting::saveAction(d->save);
    outer->addWidget(compact_meeting::screenBar(
        d->editing ? QStringLiteral("Edit Event Types") : QStringLiteral("Create Event Type"), d->action,
        [this] { Q_EMIT finished(false); }, QStringLiteral("addEventBar"), this));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("addEventForm"));
    auto* v = box::column(content, QMargins(16, 16, 16, 16), 14);
    // The callbacks capture this guarded pointer, so input that arrives after the controller is
    // gone is ignored.
    QPointer<MeetingController> ctrl(controller);

    AppTextField::Options name;
    name.controller = &d->name;
    name.hintText = QStringLiteral("Enter event name");
    name.borderRadius = 6;
    name.form = &d->form;
    name.validator = requiredRule(QStringLiteral("Please enter event name"));
    name.onChanged = [ctrl](const QString& text) {
        if (ctrl)
            ctrl->eventName = text;
    };
    auto* nameField = new AppTextField(std::move(name));
    nameField->setObjectName(QStringLiteral("eventNameInput"));
    v->addWidget(meeting_parts::captioned(QStringLiteral("Event Name *"), nameField, content));

    d->duration = new CustomPickerField(std::nullopt, QStringLiteral("Select duration"), std::nullopt,
        [this] { d->lifetime.start(d->chooseDuration()); });
    d->duration->setObjectName(QStringLiteral("eventDurationField"));
    d->duration->setBorderRadius(6); // as the text fields of the form
    v->addWidget(meeting_parts::captioned(QStringLiteral("Event Duration"), d->duration, content));
    controller->eventDuration.subscribe(
        d->lifetime, [this](int minutes) { d->duration->setValue(addEventMinutes(minutes)); });

    // Builds a number input bound to one controller field, whose current value becomes the hint.
    // The target pointer points into the controller, so onChanged checks ctrl before writing
    // through it. Clearing the text writes 0, not the hinted value.
    const auto numberField = [&](TextEditingController* text, core::Rx<int>* target, const char* objectName) {
        AppTextField::Options o;
        o.controller = text;
        o.hintText = QString::number(target->peek());
        o.keyboardType = TextInputType::number;
        o.borderRadius = 6;
        o.onChanged = [ctrl, target](const QString& typed) {
            if (ctrl)
                *target = addEventNumber(typed);
        };
        auto* field = new AppTextField(std::move(o));
        field->setObjectName(QString::fromLatin1(objectName));
        return field;
    };
    d->maxDaysField = numberField(&d->maxDays, &controller->eventMaxDays, "eventMaxDaysInput");
    v->addWidget(meeting_parts::captioned(QStringLiteral("Event Max Days in Future"), d->maxDaysField, content));
    d->noticeField = numberField(&d->minNotice, &controller->eventMinNotice, "eventMinNoticeInput");
    v->addWidget(meeting_parts::captioned(QStringLiteral("Event Min Notice Hours"), d->noticeField, content));

    AppTextField::Options description;
    description.controller = &d->description;
    description.hintText = QStringLiteral("Enter event description");
    description.keyboardType = TextInputType::multiline;
    description.textInputAction = TextInputAction::newline;
    description.maxLines = 4;
    description.minLines = 4;
    description.borderRadius = 6;
    description.onChanged = [ctrl](const QString& text) {
        if (ctrl)
            ctrl->eventDescription = text;
    };
    auto* descriptionField = new AppTextField(std::move(description));
    descriptionField->setObjectName(QStringLiteral("eventDescriptionInput"));
    v->addWidget(meeting_parts::captioned(QStringLiteral("Event Description"), descriptionField, content));

    auto* colours = new QWidget;
    auto* flow = new FlowLayout(colours, 15);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& colour : MeetingController::eventColors()) {
        auto* square = new AddEventColorSquare(colour, colours);
        connect(square, &QAbstractButton::clicked, this, [ctrl, colour] {
            if (ctrl)
                ctrl->eventColor = colour;
        });
        flow->addWidget(square);
        d->squares.append(square);
    }
    v->addWidget(meeting_parts::captioned(QStringLiteral("Select Event Color"), colours, content));
    // Colours are compared as exact strings, including letter case. If the controller's colour
    // matches none of the offered ones, no square is marked.
    controller->eventColor.subscribe(d->lifetime, [this](const QString& chosen) {
        for (AddEventColorSquare* s : d->squares)
            s->setChosen(s->color() == chosen);
    });
    v->addStretch(1);

    outer->addWidget(clearScrollOf(content), 1);

    // The changed value is ignored and both flags are read again, so one flag turning false does
    // not end the busy state while the other is still true.
    const auto busy = [this](bool) { d->syncBusy(); };
    controller->isEventSaving.changes(d->lifetime, busy);
    controller->isUpdating.changes(d->lifetime, busy);
    // Sets the starting page by hand, in case a save is already running when the form opens.
    d->syncBusy();
}

// Defaulted here, where Private is a complete type, because the owning pointer needs that to
// delete it.
AddEventScreen::~AddEventScreen() = default;

QCoro::Task<bool> AddEventScreen::open(MeetingController* controller, std::optional<MeetingTypeModel> meetingTypeModel)
{
    if (!controller)
        co_return false;
    auto* screen = new AddEventScreen(controller, std::move(meetingTypeModel));
    OverlayOptions o;
    // The barrier is invisible and clicks on it do not dismiss the form; the placement returns the
    // whole area, so the screen fills it.
    o.barrierOpacity = 0;
    o.dismissOnBarrier = false;
    o.placement = [](const QRect& area, QWidget*) { return area; };
    DtOverlayRoute* route = DtOverlayRoute::push(screen, o);
    if (!route) {
        // With no route to take the screen over, it is still owned here and has to be deleted.
        delete screen;
        co_return false;
    }
    // The route is the connection's context object, so the lambda is not called once the route has
    // been destroyed.
    QObject::connect(screen, &AddEventScreen::finished, route, [route](bool saved) { route->close(saved); });
    const std::optional<QVariant> result = co_await route->result();
    // A route that ends without a result counts as not saved.
    co_return result && result->toBool();
}

QAbstractButton* AddEventScreen::saveButton() const
{
    return d->save;
}

void AddEventScreen::paintEvent(QPaintEvent*)
{
    // The barrier has zero opacity, so the screen paints its own opaque background to cover the
    // page beneath.
    QPainter(this).fillRect(rect(), Qt::white);
}
