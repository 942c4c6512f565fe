/*
 * Builds the four bottom sheets that edit a campaign's basic details, time span, template and
 * recipient list. Each show() coroutine creates a sheet, opens it in a frame and finishes once the
 * frame's route reports its result. A sheet reads the controller's present values with peek(),
 * holds the user's edits itself and passes them on in one save call before it closes. The template
 * and recipient sheets have their list loaded first when it is empty, and refill their rows
 * whenever the list or its loading flag changes. The sheets keep the controller in a QPointer and
 * test it before late use.
 */
#include "pages/campaigns/compact/campaign_setup_sheets.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/tap_row/tap_row.h"
#include "common_widgets/time_zone_picker/time_zone_picker_field.h"
#include "controller/campaigns/add_edit_campaign_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "pages/campaigns/campaign_time_span.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/shared/records/compact_record_parts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/text_table.h"
#include "utils/toast.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kSheetBlue = tokens::kBrandBlue;
constexpr tokens::Colour kSheetInk = tokens::kTextOnSurface;
constexpr tokens::Colour kSheetGrey = tokens::kSecondaryGrey;

// Gives the height that the sheets' fractions are taken from. Without an overlay host it falls
// back to 724, so the 0.85 sheet becomes 615 pixels high and the 0.6 ones 434.
int campaignSheetHostHeight()
{
    OverlayHost* host = OverlayHost::instance();
    return host ? host->height() : 724;
}

// Opens `content` as a sheet and completes once it has closed.
QCoro::Task<> campaignSheetRun(QWidget* content, std::optional<int> height)
{
    BottomSheetOptions o;
    o.height = height;
    BottomSheetFrame* frame = BottomSheetFrame::open(content, o);
    // Without a frame or a route there is nothing to wait for, so the task finishes at once. The
    // caller gets no value back and can't tell this from a sheet that was opened and closed.
    DtOverlayRoute* route = frame ? frame->route() : nullptr;
    if (!route)
        co_return;
    co_await route->result();
}

// Looks up the frame from a widget inside the sheet, so the sheets need no pointer to their own
// frame. Outside a frame it does nothing. Dismissing is also what lets the waiting
// campaignSheetRun() go on.
void campaignSheetClose(QWidget* from)
{
    if (auto* frame = BottomSheetFrame::enclosing(from))
        frame->dismiss();
}

// Makes both button looks: the filled one with a gradient and a disabled style, and the outlined
// one. The outlined style names %1 twice but passes one value, because arg() replaces every
// occurrence of the lowest marker.
QPushButton* campaignSheetButton(const QString& text, bool filled, const char* name, QWidget* parent)
{
    auto* b = styledButton(text, QString::fromLatin1(name),
        filled ? QStringLiteral("QPushButton{border:none;border-radius:8px;color:white;font-weight:600;"
                                "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1,"
                                "stop:1 %2);}"
                                "QPushButton:disabled{background:%3;color:%4;}")
                     .arg(tokens::css(tokens::kAuthGradientEnd), tokens::css(tokens::kGradientBlueEnd),
                         tokens::css(tokens::kPanelBorder), tokens::css(tokens::kNeutralGrey))
               : QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;color:%1;"
                                "background:white;font-weight:600;}")
                     .arg(tokens::css(tokens::kBrandBlue)),
        parent);
    b->setMinimumHeight(44);
    return b;
}

// A sheet body: the bold title, a scrolling column and, below it, the
// buttons row.
class CampaignSheetBody : public QWidget {
public:
    // Lays out the frame that a subclass fills from its own constructor. The scroll area takes all
    // the spare height, so the title and the buttons stay in view while a long form scrolls
    // between them.
    CampaignSheetBody(const QString& title, const char* name)
    {
        setObjectName(QString::fromLatin1(name));
        auto* outer = box::column(this, QMargins(16, 16, 16, 16), 12);
        QLabel* t = profile::label(title, 18, 700, kSheetInk, this);
        t->setObjectName(QStringLiteral("sheetTitle"));
        outer->addWidget(t);
        auto* inner = new QWidget;
        column = box::column(inner, QMargins(0, 0, 0, 0), 0);
        outer->addWidget(clearScrollOf(inner, this), 1);
        buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        outer->addLayout(buttons);
        body = inner;
    }
    // "Cancel", which closes the sheet, and the filled `text` beside it,
    // which runs `onPress`; the two share the row's width.
    void addCancelAnd(const QString& text, const char* name, std::function<void()> onPress)
    {
        QPushButton* cancel = campaignSheetButton(QStringLiteral("Cancel"), false, "campaignSheetCancel", this);
        QPushButton* action = campaignSheetButton(text, true, name, this);
        buttons->addWidget(cancel, 1);
        buttons->addWidget(action, 1);
        connect(cancel, &QPushButton::clicked, this, [this] { campaignSheetClose(this); });
        // The action button doesn't close the sheet by itself. `onPress` has to call
        // campaignSheetClose() once its checks have passed, which is how the sheet stays open on
        // wrong input.
        connect(action, &QPushButton::clicked, this, std::move(onPress));
    }
    // These are set by the constructor, so a subclass can use them from its own constructor body
    // on. Widgets that go into `column` take `body` as their parent, because that is the widget
    // inside the scroll area.
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* buttons = nullptr;
};

// Builds a text field over the caller's controller, from which the sheet later reads the text.
// More than one line overrides `type`: the description asks for 3 lines and so gets a multiline
// keyboard whose action key starts a new line, while a one-line field keeps `type` and shows
// "done".
AppTextField* campaignSheetField(TextEditingController* controller, const QString& hint, const char* name,
    QWidget* parent, int lines = 1, TextInputType type = TextInputType::text)
{
    AppTextField::Options o;
    o.controller = controller;
    o.hintText = hint;
    o.borderRadius = 8;
    o.keyboardType = lines > 1 ? TextInputType::multiline : type;
    o.maxLines = lines;
    o.textInputAction = lines > 1 ? TextInputAction::newline : TextInputAction::done;
    auto* f = new AppTextField(o, parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// ---- Basic details ----------------------------------------------------------

class CampaignBasicDetailsSheet : public CampaignSheetBody {
public:
    explicit CampaignBasicDetailsSheet(AddEditCampaignController* controller)
        : CampaignSheetBody(QStringLiteral("Basic Details"), "campaignBasicDetailsSheet")
        , m_c(controller)
    {
        m_name.setText(controller->campaignName.peek());
        m_description.setText(controller->description.peek());
        m_start = controller->startDateTime.peek();
        m_end = controller->endDateTime.peek();
        // A date that comes from the controller is shown as a day without its time. One picked in
        // this sheet gets the longer form with the time, set in buildDates(). A missing date gives
        // an empty text, which leaves room for the hint.
        const auto dayText = [](const std::optional<QDateTime>& t) {
            return t ? locale_format::format(*t, u"dd-MM-yyyy") : QString();
        };
        m_startText = dayText(m_start);
        m_endText = dayText(m_end);

        compact_form::addCaptioned(column, QStringLiteral("Campaign Name *"),
            campaignSheetField(&m_name, QStringLiteral("Enter campaign name"), "campaignNameField", body), 12);
        compact_form::addCaptioned(column, QStringLiteral("Description"),
            campaignSheetField(
                &m_description, QStringLiteral("Enter description"), "campaignDescriptionField", body, 3),
            16);
        column->addWidget(profile::label(QStringLiteral("Duration"), 15, 600, kSheetInk, body));
        column->addSpacing(8);
        column->addWidget(fieldCaption(QStringLiteral("Start Date & Time"), body));
        // The two slots are empty layouts that hold a place in the column, so buildDates() can
        // replace the date fields later without touching the captions and fields around them.
        m_startSlot = box::column(nullptr, QMargins(0, 0, 0, 0));
        column->addLayout(m_startSlot);
        column->addSpacing(12);
        column->addWidget(fieldCaption(QStringLiteral("End Date & Time"), body));
        m_endSlot = box::column(nullptr, QMargins(0, 0, 0, 0));
        column->addLayout(m_endSlot);
        column->addSpacing(12);
        TimeZonePickerField::Options zo;
        zo.title = QStringLiteral("Time Zone");
        // The zone field gets pointers to the controller's own values, not to copies in this sheet
        // as the name and dates do. A zone chosen there therefore doesn't pass through onNext()'s
        // save call.
        zo.zoneId = &controller->timeZoneId;
        zo.zoneLabel = &controller->timeZoneLabel;
        zo.borderRadius = 8;
        auto* zone = new TimeZonePickerField(zo, body);
        zone->setObjectName(QStringLiteral("campaignZoneField"));
        compact_form::addCaptioned(column, QStringLiteral("Time Zone"), zone, 8);
        column->addStretch(1);
        // This has to come after the slots exist and the dates and their texts are set, since
        // buildDates() reads all of them.
        buildDates();

        addCancelAnd(QStringLiteral("Next"), "campaignSheetNext", [this] { onNext(); });
    }

private:
    void clearSlot(QVBoxLayout* slot) { compact_record::clear(slot); }

    // Puts the rebuild off to the next pass of the event loop. The pick callback runs from the
    // very field that buildDates() removes, so rebuilding directly would take the field away while
    // its code is still running. With `this` as context, the timer is dropped if the sheet goes
    // first.
    void queueDates()
    {
        QTimer::singleShot(0, this, [this] { buildDates(); });
    }

    // Replaces both date fields with new ones, as their text, limits and starting date are handed
    // over in the options at construction. It runs when the sheet is made and again after each
    // pick, because a new start also moves the earliest end.
    void buildDates()
    {
        clearSlot(m_startSlot);
        clearSlot(m_endSlot);
        const QDateTime now = app_clock::now();
        // The callbacks hold this guarded pointer instead of `this`, so one that arrives after the
        // sheet has gone finds it null and returns.
        QPointer<CampaignBasicDetailsSheet> self(this);
        AppDatePickerField::Options a;
        a.displayText = m_startText;
        a.hintText = QStringLiteral("Select start date");
        a.includeTime = true;
        a.firstDate = now;
        a.lastDate = now.addDays(365);
        a.initialDate = m_start.value_or(now);
        a.onChanged = [self](const QDateTime& picked) {
            if (!self)
                return;
            self->m_start = picked;
            self->m_startPicked = true;
            self->m_startText = locale_format::format(picked, u"MMM dd, yyyy, HH:mm");
            // An end that now lies before the new start is dropped together with its text.
            // onNext() then refuses to go on until another end is picked.
            if (self->m_end && *self->m_end < picked) {
                self->m_end.reset();
                self->m_endText.clear();
            }
            self->queueDates();
        };
        auto* start = new AppDatePickerField(a, body);
        start->setObjectName(QStringLiteral("campaignStartField"));
        m_startSlot->addWidget(start);

        AppDatePickerField::Options b;
        b.displayText = m_endText;
        b.hintText = QStringLiteral("Select end date");
        b.includeTime = true;
        // The end can't be picked before the chosen start. The last day stays 365 days from now,
        // the same as for the start, and isn't counted from the start.
        b.firstDate = m_start.value_or(now);
        b.lastDate = now.addDays(365);
        // Opens on the present end if it lies after the start, otherwise a week after the start.
        // With the start on the 10th, an end on the 12th opens on the 12th, while no end opens on
        // the 17th.
        b.initialDate = m_end && m_start && *m_end > *m_start ? *m_end : m_start.value_or(now).addDays(7);
        // Answers false, with a message, as long as there is no start date to measure the end
        // against. The captures of a coroutine lambda live in the lambda object and not in the
        // coroutine's frame, so `self` is read here before anything is awaited. A co_await placed
        // ahead of that test would need a local copy of it.
        b.beforeOpen = [self]() -> QCoro::Task<bool> {
            if (self && self->m_start)
                co_return true;
            customSnackBar(QStringLiteral("Please select start date first"), ToastType::failed);
            co_return false;
        };
        b.onChanged = [self](const QDateTime& picked) {
            if (!self)
                return;
            self->m_end = picked;
            self->m_endPicked = true;
            self->m_endText = locale_format::format(picked, u"MMM dd, yyyy, HH:mm");
            self->queueDates();
        };
        auto* end = new AppDatePickerField(b, body);
        end->setObjectName(QStringLiteral("campaignEndField"));
        m_endSlot->addWidget(end);
    }

    // Checks the name, then that both dates are there, then their order. Each failed check shows
    // its message and returns with the sheet still open and nothing saved. The name is trimmed
    // first, so one made of spaces counts as empty.
    void onNext()
    {
        const QString name = m_name.text().trimmed();
        if (name.isEmpty()) {
            customSnackBar(QStringLiteral("Please enter campaign name"), ToastType::warning);
            return;
        }
        if (!m_start || !m_end) {
            customSnackBar(QStringLiteral("Please select start and end dates"), ToastType::warning);
            return;
        }
        // A time picked here is a time of the campaign's zone (the detected
        // one, or the one chosen below), not of the machine's.
        const QTimeZone zone(m_c ? m_c->timeZoneValue.peek().toLatin1() : QByteArray());
        // Keeps the date and clock time of a picked value and puts them into the campaign's zone.
        // If 09:00 is picked on a machine at UTC+2 for a campaign at UTC-5, the result is 14:00
        // UTC and not 07:00 UTC. A date that wasn't picked here passes unchanged, since converting
        // it again would move it. So does any date when the zone id gives no valid zone.
        const auto anchored = [&zone](const QDateTime& t, bool picked) {
            return picked && zone.isValid() ? QDateTime(t.date(), t.time(), zone) : t;
        };
        const QDateTime start = anchored(*m_start, m_startPicked);
        const QDateTime end = anchored(*m_end, m_endPicked);
        // QDateTime compares moments, not clock readings, so the order is tested after anchoring.
        // One date may have been picked here while the other came from the controller with another
        // zone.
        if (end < start) {
            customSnackBar(QStringLiteral("End date must be after start date"), ToastType::warning);
            return;
        }
        // If the controller has gone there is nothing to save to, and the sheet still closes.
        if (m_c)
            m_c->saveBasicDetails(name, m_description.text().trimmed(), start, end);
        campaignSheetClose(this);
    }

    QPointer<AddEditCampaignController> m_c;
    TextEditingController m_name;
    TextEditingController m_description;
    // An empty value means no date is set. The end also becomes empty when a later start overtakes
    // it.
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    // These tell a date picked in this sheet from one the controller supplied. Only a picked one
    // is moved into the campaign's zone in onNext(), so a new way of setting a date here has to
    // set its flag as well.
    bool m_startPicked = false;
    bool m_endPicked = false;
    QString m_startText;
    QString m_endText;
    QVBoxLayout* m_startSlot = nullptr;
    QVBoxLayout* m_endSlot = nullptr;
};

// ---- Frequency --------------------------------------------------------------

class CampaignFrequencySheet : public CampaignSheetBody {
public:
    // Fills the form from the controller's present span. `m_unit` keeps the raw key, such as
    // "MINUTES", which is what gets saved, and the field shows its label, "Minutes".
    explicit CampaignFrequencySheet(AddEditCampaignController* controller)
        : CampaignSheetBody(QStringLiteral("Time Span"), "campaignFrequencySheet")
        , m_c(controller)
        , m_unit(controller->spanUnit.peek())
    {
        m_startRange.setText(QString::number(controller->spanStart.peek()));
        m_endRange.setText(QString::number(controller->spanEnd.peek()));
        m_unitField = new CustomPickerField(
            FrequencyBottomSheet::unitLabel(m_unit), QString(), std::nullopt, [this] { pickUnit(); }, body);
        m_unitField->setBorderRadius(8);
        m_unitField->setObjectName(QStringLiteral("campaignUnitField"));
        compact_form::addCaptioned(column, QStringLiteral("Select Unit *"), m_unitField, 12);
        compact_form::addCaptioned(column, QStringLiteral("Start Range *"),
            campaignSheetField(&m_startRange, QStringLiteral("Enter start range"), "campaignStartRangeField", body, 1,
                TextInputType::number),
            12);
        compact_form::addCaptioned(column, QStringLiteral("End Range *"),
            campaignSheetField(&m_endRange, QStringLiteral("Enter end range"), "campaignEndRangeField", body, 1,
                TextInputType::number),
            12);
        column->addStretch(1);
        addCancelAnd(QStringLiteral("Save"), "campaignSheetSave", [this] { onSave(); });
    }

private:
    void pickUnit()
    {
        QPointer<CampaignFrequencySheet> self(this);
        // The picker is given the raw keys and uses unitLabel() just to show them, so its answer
        // is a key that can be stored as it is.
        auto task = CustomBottomSheet::showSingle<QString>(&FrequencyBottomSheet::unitLabel,
            { QStringLiteral("SECONDS"), QStringLiteral("MINUTES"), QStringLiteral("HOURS") },
            QStringLiteral("Select Unit"));
        m_lifetime.then(std::move(task), [self](const std::optional<QString>& unit) {
            // An empty answer means no unit was chosen, and the earlier one stays.
            if (!self || !unit)
                return;
            // The key and the shown label are kept apart, so both have to be updated together.
            self->m_unit = *unit;
            self->m_unitField->setValue(FrequencyBottomSheet::unitLabel(*unit));
        });
    }

    void onSave()
    {
        // Both texts are turned into numbers by readRange(). When it gives no range, the method
        // returns without a message of its own, and the sheet stays open with the typed texts in
        // place.
        const auto range = campaign_time_span::readRange(m_startRange.text(), m_endRange.text());
        if (!range)
            return;
        const auto [start, end] = *range;
        if (m_c)
            m_c->saveFrequency(m_unit, start, end);
        campaignSheetClose(this);
    }

    QPointer<AddEditCampaignController> m_c;
    QString m_unit;
    TextEditingController m_startRange;
    TextEditingController m_endRange;
    CustomPickerField* m_unitField = nullptr;
    // As the last member it is destroyed first, before the fields that the picker's callback
    // writes to.
    core::Lifetime m_lifetime;
};

// ---- Choice rows (templates, saved lists) -------------------------------------

class CampaignChoiceSheetRow : public TapRow {
public:
    using TapRow::TapRow;
    // Read at paint time. The template sheet sets it while building the row, before the first
    // paint, and a later change would need an update() call to show. The recipient rows leave it
    // false and mark the choice with a radio button.
    bool highlighted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), highlighted ? profile::tint(kSheetBlue, 0.05) : QColor(Qt::white));
    }
};

// Centres `w` by equal stretches above and below it. Adding `w` to the layout makes `box` its
// parent, so callers may pass a widget without one. The minimum height of 200 keeps a small
// spinner or a line of text from sitting right under the title.
QWidget* campaignCentred(QWidget* w, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->addStretch(1);
    v->addWidget(w, 0, Qt::AlignHCenter);
    v->addStretch(1);
    box->setMinimumHeight(200);
    return box;
}

// What a choice sheet's rows show while they load (a spinner) or when there
// are none (`none`, named `name`): true when it shows one of them.
bool campaignRowsPending(
    QVBoxLayout* rows, QWidget* body, bool loading, bool empty, const QString& none, const char* name)
{
    // Loading is tested before emptiness, so a list that is still on its way shows the spinner and
    // not the "none" text. A list that is being loaded again shows the spinner too, in place of
    // its old rows.
    if (loading) {
        rows->addWidget(campaignCentred(new CircularProgress(32, QColor::fromRgba(kSheetBlue)), body));
        return true;
    }
    if (!empty)
        return false;
    QLabel* label = profile::label(none, 14, 400, kSheetGrey);
    label->setObjectName(QString::fromLatin1(name));
    rows->addWidget(campaignCentred(label, body));
    return true;
}

// The scrolling column of a choice sheet's rows: `body` the widget, `rows` its layout.
QScrollArea* campaignRowsScroll(QWidget* sheet, QWidget** body, QVBoxLayout** rows)
{
    auto* inner = new QWidget;
    *rows = box::column(inner, QMargins(0, 0, 0, 0), 0);
    *body = inner;
    return clearScrollOf(inner, sheet);
}

// ---- Template ---------------------------------------------------------------

class CampaignTemplateSheet : public QWidget {
public:
    // Sets up the title and the scrolling rows, then follows the controller's templates and
    // loading flag. There is no save button, because tapping a row saves and closes.
    explicit CampaignTemplateSheet(AddEditCampaignController* controller)
        : m_c(controller)
    {
        setObjectName(QStringLiteral("campaignTemplateSheet"));
        auto* outer = box::column(this, QMargins(0, 16, 0, 0), 12);
        QLabel* title = profile::label(QStringLiteral("Select Template"), 18, 700, kSheetInk, this);
        title->setContentsMargins(16, 0, 16, 0);
        outer->addWidget(title);
        outer->addWidget(campaignRowsScroll(this, &m_body, &m_rows), 1);
        // The rebuild waits for the next pass of the event loop, so it reads the controller after
        // the code that made the change has finished. If the list and the flag change together,
        // two rebuilds are queued, which does no harm as each starts from cleared rows.
        const auto onChange = [this](const auto&) { QTimer::singleShot(0, this, [this] { rebuild(); }); };
        controller->templates.changes(m_lifetime, onChange);
        controller->isLoadingTemplates.changes(m_lifetime, onChange);
        // The first fill is a direct call, since values the controller already holds bring no
        // change to react to.
        rebuild();
    }

private:
    void rebuild()
    {
        // Clearing comes before the early returns, so neither a missing controller nor the spinner
        // leaves old rows behind.
        compact_record::clear(m_rows);
        if (!m_c)
            return;
        const QList<Template>& all = m_c->templates.peek();
        if (campaignRowsPending(m_rows, m_body, m_c->isLoadingTemplates.peek(), all.isEmpty(),
                QStringLiteral("No templates available"), "noTemplates"))
            return;
        const std::optional<Template> chosen = m_c->selectedTemplate.peek();
        for (qsizetype i = 0; i < all.size(); ++i) {
            // A rule goes before each row but the first, so 3 templates get 2 rules and none at
            // the ends.
            if (i > 0)
                m_rows->addWidget(profile::rule(tokens::kBorderGrey));
            // The tap callback needs its own copy, because `all` refers to the controller's list,
            // which may be replaced while this row is still on show.
            const Template t = all[i];
            QPointer<CampaignTemplateSheet> self(this);
            auto* row = new CampaignChoiceSheetRow(
                [self, t] {
                    if (!self || !self->m_c)
                        return;
                    self->m_c->saveTemplate(t);
                    campaignSheetClose(self);
                },
                m_body);
            row->setObjectName(QStringLiteral("templateRow:") + QString::number(t.id));
            // Templates are matched by id, so the chosen one is still found after the list has
            // been loaded again. With nothing chosen this is false for every row.
            row->highlighted = chosen && chosen->id == t.id;
            auto* h = box::row(row, QMargins(16, 12, 16, 12), 12);
            h->addWidget(
                profile::tile(QStringLiteral("description"), 40, 20, kSheetBlue, profile::tint(kSheetBlue, 0.10), 20),
                0, Qt::AlignTop);
            auto* text = new QVBoxLayout;
            text->setSpacing(4);
            QLabel* name = profile::label(t.templateName, 14, 600, kSheetInk, row);
            name->setObjectName(QStringLiteral("templateName"));
            text->addWidget(name);
            text->addWidget(profile::label(QStringLiteral("Preview"), 11, 400, kSheetGrey, row));
            const QString body = t.templateBody && !t.templateBody->isEmpty() ? *t.templateBody
                                                                              : QStringLiteral("No preview available");
            QLabel* preview = profile::label(body, 12, 400, kSheetInk, row);
            // Template bodies can contain markup. Without this the label would detect rich text
            // and render it instead of showing the characters.
            preview->setTextFormat(Qt::PlainText);
            preview->setWordWrap(true);
            // Long markup words are cut at the edge, never widen the row.
            preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            preview->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            // Room for three lines plus the 6-pixel margins above and below: with a line spacing
            // of 16 that is 48 + 12 = 60 pixels. Longer bodies are cut off there, so the rows stay
            // of similar height.
            preview->setMaximumHeight(preview->fontMetrics().lineSpacing() * 3 + 12);
            dtFillBackground(preview, QColor::fromRgba(tokens::kQuietFill));
            preview->setContentsMargins(6, 6, 6, 6);
            text->addWidget(preview);
            h->addLayout(text, 1);
            const bool selected = chosen && chosen->id == t.id;
            h->addWidget(
                new MaterialIcon(selected ? QStringLiteral("check_circle") : QStringLiteral("arrow_forward_ios"),
                    selected ? 22 : 16, QColor::fromRgba(selected ? tokens::kMaterialGreen : tokens::kDisabledText),
                    row),
                0, Qt::AlignVCenter);
            // Lets presses on the labels and icons fall through to the row, which handles the tap.
            // The loop has to stay after the last child is added, as it reaches just the widgets
            // that exist by then.
            for (QWidget* w : row->findChildren<QWidget*>())
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_rows->addWidget(row);
        }
        // Takes up the spare height, so a few rows stay at the top and aren't spread over the
        // sheet.
        m_rows->addStretch(1);
    }

    QPointer<AddEditCampaignController> m_c;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_body = nullptr;
    core::Lifetime m_lifetime;
};

// ---- Recipients -------------------------------------------------------------

class CampaignRecipientsSheet : public QWidget {
public:
    // Starts from the list saved in the controller. A tap changes `m_choice` alone, and the
    // controller hears of it when Save is pressed, so Close leaves the saved list as it was.
    explicit CampaignRecipientsSheet(AddEditCampaignController* controller)
        : m_c(controller)
        , m_choice(controller->selectedList.peek())
    {
        setObjectName(QStringLiteral("campaignRecipientsSheet"));
        auto* outer = box::column(this, QMargins(0, 16, 0, 0), 12);
        auto* header = box::row(nullptr, QMargins(16, 0, 16, 0));
        header->addWidget(profile::label(QStringLiteral("Select Recipient List"), 18, 700, kSheetInk, this), 1);
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        close->setObjectName(QStringLiteral("recipientsClose"));
        close->setFlat(true);
        close->setCursor(Qt::PointingHandCursor);
        header->addWidget(close);
        m_save = new QPushButton(QStringLiteral("Save"), this);
        m_save->setObjectName(QStringLiteral("recipientsSave"));
        m_save->setCursor(Qt::PointingHandCursor);
        header->addWidget(m_save);
        outer->addLayout(header);
        outer->addWidget(campaignRowsScroll(this, &m_body, &m_rows), 1);
        connect(close, &QPushButton::clicked, this, [this] { campaignSheetClose(this); });
        connect(m_save, &QPushButton::clicked, this, [this] {
            // The button is disabled without a choice, but the optional is tested again before it
            // is read, and the controller may have gone since the sheet opened.
            if (!m_choice || !m_c)
                return;
            m_c->saveRecipients(*m_choice);
            campaignSheetClose(this);
        });
        const auto onChange = [this](const auto&) { QTimer::singleShot(0, this, [this] { rebuild(); }); };
        controller->contactLists.changes(m_lifetime, onChange);
        controller->isLoadingLists.changes(m_lifetime, onChange);
        rebuild();
    }

private:
    // Sets the button's state and its look together. The style sheets have no disabled rule, so
    // enabling the button elsewhere would leave it grey.
    void syncSave()
    {
        const bool on = m_choice.has_value();
        m_save->setEnabled(on);
        m_save->setStyleSheet(on ? QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                                  "border-radius:8px;padding:6px 14px;}")
                                       .arg(tokens::css(tokens::kBrandBlue))
                                 : QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                                  "border-radius:8px;padding:6px 14px;}")
                                       .arg(tokens::css(tokens::kPanelBorder), tokens::css(tokens::kNeutralGrey)));
    }

    void rebuild()
    {
        // This runs before the early returns, so the Save button matches the choice even while the
        // spinner or the "none" text is shown.
        syncSave();
        compact_record::clear(m_rows);
        if (!m_c)
            return;
        const QList<ContactList>& lists = m_c->contactLists.peek();
        if (campaignRowsPending(m_rows, m_body, m_c->isLoadingLists.peek(), lists.isEmpty(),
                QStringLiteral("No lists available"), "noLists"))
            return;
        for (qsizetype i = 0; i < lists.size(); ++i) {
            if (i > 0)
                m_rows->addWidget(profile::rule(tokens::kRuleLight));
            const ContactList list = lists[i];
            QPointer<CampaignRecipientsSheet> self(this);
            // Shared by the row's tap and the radio's click. It stores a copy of the list and
            // saves nothing yet.
            const auto choose = [self, list] {
                if (!self)
                    return;
                self->m_choice = list;
                // The click comes from a row that rebuild() is about to clear, so the rebuild is
                // put off until the row's handler has returned.
                QTimer::singleShot(0, self, [self] {
                    if (self)
                        self->rebuild();
                });
            };
            auto* row = new CampaignChoiceSheetRow(choose, m_body);
            row->setObjectName(QStringLiteral("listRow:") + QString::number(list.id));
            auto* h = box::row(row, QMargins(16, 10, 16, 10));
            auto* text = new QVBoxLayout;
            text->setSpacing(2);
            QLabel* name = profile::label(list.listName, 14, 600, kSheetInk, row);
            // The labels let presses through to the row. The radio is left out of this, as it
            // handles its own clicks.
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            text->addWidget(name);
            QLabel* count = profile::label(
                QString::number(list.recordCount) + QStringLiteral(" contacts"), 12, 400, kSheetGrey, row);
            count->setAttribute(Qt::WA_TransparentForMouseEvents);
            text->addWidget(count);
            h->addLayout(text, 1);
            auto* radio = new QRadioButton(row);
            radio->setObjectName(QStringLiteral("listRadio"));
            // Each radio is alone in its row, so Qt's grouping by parent couldn't link them, and
            // `m_choice` decides which one is checked. A click on the checked radio unticks it for
            // a moment, until the queued rebuild ticks it again from `m_choice`.
            radio->setAutoExclusive(false);
            radio->setChecked(m_choice && m_choice->id == list.id);
            // Listens to clicked and not toggled, because setChecked() emits toggled but not
            // clicked, so setting the state from code can't count as a choice.
            connect(radio, &QRadioButton::clicked, row, choose);
            h->addWidget(radio);
            m_rows->addWidget(row);
        }
        m_rows->addStretch(1);
    }

    QPointer<AddEditCampaignController> m_c;
    std::optional<ContactList> m_choice;
    QPushButton* m_save = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_body = nullptr;
    core::Lifetime m_lifetime;
};

} // namespace

// Opens at 85% of the host's height without loading anything first. A null controller ends the
// task with no sheet.
QCoro::Task<> BasicDetailsBottomSheet::show(AddEditCampaignController* controller)
{
    if (!controller)
        co_return;
    co_await campaignSheetRun(new CampaignBasicDetailsSheet(controller), int(campaignSheetHostHeight() * 0.85));
}

// The sheet of a list the controller loads first when it holds none.
template <class Sheet>
QCoro::Task<> campaignListSheet(
    QPointer<AddEditCampaignController> c, bool empty, QCoro::Task<> (AddEditCampaignController::*load)())
{
    // The controller is held in a QPointer because it may be destroyed while the load is awaited,
    // and that is why it is tested again afterwards. A load that brings nothing still leads to the
    // sheet, which then shows its "none" text.
    if (!c)
        co_return;
    if (empty)
        co_await (c.data()->*load)();
    // The setup closed meanwhile: nothing opens over what shows now.
    if (!c || c->isClosed())
        co_return;
    co_await campaignSheetRun(new Sheet(c), int(campaignSheetHostHeight() * 0.6));
}

QCoro::Task<> RecipientsBottomSheet::show(AddEditCampaignController* controller)
{
    // Whether to load is decided here, before the coroutine starts, so lists already held open at
    // once without a fetch. The null test in front keeps peek() off a null controller, and the
    // coroutine then returns by its own check.
    return campaignListSheet<CampaignRecipientsSheet>(
        controller, controller && controller->contactLists.peek().isEmpty(), &AddEditCampaignController::fetchLists);
}

QCoro::Task<> TemplateBottomSheet::show(AddEditCampaignController* controller)
{
    // Works like the recipients' version, with the templates as the list that is tested and
    // fetched.
    return campaignListSheet<CampaignTemplateSheet>(
        controller, controller && controller->templates.peek().isEmpty(), &AddEditCampaignController::fetchTemplates);
}

QCoro::Task<> FrequencyBottomSheet::show(AddEditCampaignController* controller)
{
    if (!controller)
        co_return;
    // No height is given here, unlike for the other three sheets, so the frame gets an empty
    // option.
    co_await campaignSheetRun(new CampaignFrequencySheet(controller), std::nullopt);
}

QString FrequencyBottomSheet::unitLabel(const QString& unit)
{
    // These keys have to match the ones pickUnit() offers, since the same text is shown in the
    // picker and in the form's field. The empty string is passed as the fallback for other keys.
    return valueFor(unit,
        { { u"SECONDS", QStringLiteral("Seconds") }, { u"MINUTES", QStringLiteral("Minutes") },
            { u"HOURS", QStringLiteral("Hours") } },
        QString());
}
