/*
 * Binds the filter form directly to the controller's own fields, so edits are already in place
 * when Apply fetches with them. Text fields are handed the controller's text controllers, while
 * the date fields and picker boxes write to it when a value is picked. The subscriptions set up at
 * the end of the constructor bring changes back to the widgets. They and the picking coroutines
 * hang on the sheet's lifetime, but a reload is tied to the controller because the sheet closes
 * around it. Nothing here takes edits back if the sheet is closed without either button.
 */
#include "pages/campaigns/compact/campaigns_filter_sheet.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/sheet_rows.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/tap_row/tap_row.h"
#include "controller/campaigns/campaign_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/campaigns/campaign_filter_drawer.h"
#include "pages/campaigns/compact/campaign_compact_format.h"
#include "pages/shared/records/compact_record_parts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/toast.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A bordered box with the chosen values (or a grey placeholder) and a blue
// arrow; a tap opens the multi-select sheet.
class CampaignFilterPickerBox : public TapRow {
public:
    // The placeholder is only stored here; the label stays blank until setValues runs for the
    // first time.
    CampaignFilterPickerBox(QString placeholder, std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent)
        , m_placeholder(std::move(placeholder))
    {
        setFixedHeight(44);
        auto* row = box::row(this, QMargins(12, 0, 8, 0));
        m_text = profile::label(QString(), 14, 400, tokens::kTextOnSurface, this);
        m_text->setObjectName(QStringLiteral("pickerBoxText"));
        row->addWidget(m_text, 1);
        auto* arrow
            = new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 22, QColor::fromRgba(tokens::kBrandBlue), this);
        row->addWidget(arrow);
        // The label and the arrow let the mouse through, so a tap on them lands on the box itself.
        // The loop has to come after both are created, as it reaches only children that already
        // exist.
        for (QWidget* w : findChildren<QWidget*>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The chosen values as their labels read.
    void setValues(const QStringList& values, QString (*labelOf)(const QString&))
    {
        QStringList labels;
        for (const QString& v : values)
            labels << labelOf(v);
        // Labels keep the order of the values: two values labelled "Email" and "Draft" read
        // "Email, Draft". With no values the joined text is empty, and the grey placeholder takes
        // its place.
        const QString joined = labels.join(QStringLiteral(", "));
        profile::setTextLook(m_text, 14, 400, values.isEmpty() ? tokens::kNeutralGrey : tokens::kTextOnSurface);
        m_text->setText(values.isEmpty() ? m_placeholder : joined);
    }
    QString shownText() const { return m_text->text(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 8, Qt::white, QColor::fromRgba(tokens::kBorderGrey), 1);
    }

private:
    QString m_placeholder;
    QLabel* m_text = nullptr;
};

// The sheet lists the options by their labels (`labelOf`); the keys are
// what the filter holds and sends.
QCoro::Task<> campaignPickInto(QPointer<CampaignController> c, QStringList options, core::RxList<QString>* target,
    QString title, QString (*labelOf)(const QString&))
{
    // `target` is a raw pointer into the controller, so `c` must be checked before each use of it:
    // here, and again once the sheet has closed, since the controller may go away during the wait.
    // The parameters are taken by value because the coroutine outlives the call that started it.
    if (!c)
        co_return;
    MultiSheetOptions<QString> o;
    o.heightFactor = 0.5;
    // The search runs over the options already in memory, with the query trimmed, so " call "
    // looks for "call". The lambda holds its own copy of the options.
    o.onSearch = [options, labelOf](QString query) -> QCoro::Task<std::optional<QList<QString>>> {
        co_return campaign_filter::staticOptions(options, 1, query.trimmed(), labelOf);
    };
    const std::function<QString(const QString&)> label = labelOf;
    // The sheet starts from a copy of the selection, so the filter keeps its old values until
    // there is a result to assign.
    const QList<QString> current = target->peek();
    auto picking = CustomBottomSheet::showMulti<QString>(label, options, current, std::move(title), o);
    const auto chosen = co_await std::move(picking);
    // No result leaves the filter as it was. An empty list is still a result, and assigning it
    // removes the restriction.
    if (chosen && c)
        target->assign(*chosen);
}

} // namespace

// State shared by the constructor's callbacks. The widgets belong to Qt's parent tree and the
// controller is only watched, so `c` can turn null while the sheet is open. `lifetime` is declared
// last and is therefore destroyed first, and all of Private goes before the base class deletes the
// child widgets that the subscriptions write to.
struct CampaignsFilter::Private {
    CampaignsFilter* q = nullptr;
    QPointer<CampaignController> c;
    QPushButton* clear = nullptr;
    QPushButton* apply = nullptr;
    QWidget* dates = nullptr;
    QHBoxLayout* datesLayout = nullptr;
    CampaignFilterPickerBox* types = nullptr;
    CampaignFilterPickerBox* statuses = nullptr;
    // Handed to queueOnce to mark a rebuild of the date row as already waiting.
    bool datesQueued = false;
    core::Lifetime lifetime;

    // Looks for the frame from the sheet outwards at the time of the call; a form that stands in
    // no frame is left alone.
    void close() const
    {
        if (auto* frame = BottomSheetFrame::enclosing(q))
            frame->dismiss();
    }

    // The field gets a pointer to a text controller that it does not own; the callers pass ones
    // that belong to the CampaignController. `name` becomes the object name and must be Latin-1.
    AppTextField* text(TextEditingController* controller, const QString& hint, const char* name, QWidget* parent)
    {
        AppTextField::Options o;
        o.controller = controller;
        o.hintText = hint;
        o.borderRadius = 8;
        o.textInputAction = TextInputAction::done;
        auto* f = new AppTextField(o, parent);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    }

    // Rebuilding is put off because a change can come from within a date field's own onChanged,
    // and buildDates replaces that very field. One pick may also change both dates, when the new
    // start clears the end, and a single rebuild covers both.
    void queueDates()
    {
        queueOnce(datesQueued, q, [this] { buildDates(); });
    }

    // The text, the range and the starting day are passed to a date field when it is created, so
    // new dates mean new fields. The end field also takes its range from the start date, which is
    // why both are replaced together.
    void buildDates()
    {
        // The row is cleared before the controller is checked, so a vanished controller leaves it
        // empty and no old field stays behind.
        compact_record::clear(datesLayout);
        if (!c)
            return;
        const QDateTime now = app_clock::now();
        const std::optional<QDate> start = c->filterStartDate.peek();
        const std::optional<QDate> end = c->filterEndDate.peek();
        QPointer<CampaignController> ctrl = c;
        AppDatePickerField::Options a;
        a.hintText = QStringLiteral("Start date");
        a.displayText = start ? locale_format::format(*start, u"dd MMM yyyy") : QString();
        a.initialDate = start ? start->startOfDay() : now;
        a.firstDate = QDate(2000, 1, 1).startOfDay();
        a.lastDate = now.addDays(365);
        a.onChanged = [ctrl](const QDateTime& picked) {
            if (!ctrl)
                return;
            ctrl->filterStartDate = picked.date();
            // An end before the new start is dropped. With the end on 5 May, picking 10 May as the
            // start clears it; an end on 10 May stays, since a one-day range is allowed.
            if (ctrl->filterEndDate.peek() && *ctrl->filterEndDate.peek() < picked.date())
                ctrl->filterEndDate = std::nullopt;
        };
        auto* first = new AppDatePickerField(a, dates);
        first->setObjectName(QStringLiteral("campaignFilterStart"));
        AppDatePickerField::Options b;
        b.hintText = QStringLiteral("End date");
        b.displayText = end ? locale_format::format(*end, u"dd MMM yyyy") : QString();
        // The end range begins at the start date, or today if there is none, and runs 365 days: a
        // start of 1 March 2025 allows 1 March 2025 to 1 March 2026. The picker begins at the
        // chosen end, otherwise at the first allowed day.
        const QDate from = start.value_or(now.date());
        b.initialDate = (end ? *end : from).startOfDay();
        b.firstDate = from.startOfDay();
        b.lastDate = from.addDays(365).startOfDay();
        // The start date is read when the field is tapped, not when it was built. Without one the
        // user gets a notice and the answer is false.
        b.beforeOpen = [ctrl]() -> QCoro::Task<bool> {
            if (ctrl && ctrl->filterStartDate.peek())
                co_return true;
            customSnackBar(QStringLiteral("Please select start date first"), ToastType::failed);
            co_return false;
        };
        b.onChanged = [ctrl](const QDateTime& picked) {
            if (ctrl)
                ctrl->filterEndDate = picked.date();
        };
        auto* second = new AppDatePickerField(b, dates);
        second->setObjectName(QStringLiteral("campaignFilterEnd"));
        datesLayout->addWidget(first, 1);
        datesLayout->addWidget(second, 1);
    }
};

// `controller` must not be null: its fields are addressed and subscribed to without a check. The
// guarded copy `c` is for the callbacks, which may run after the controller has gone.
CampaignsFilter::CampaignsFilter(CampaignController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("campaignsFilterSheet"));
    d->q = this;
    d->c = controller;
    QPointer<CampaignController> c(controller);
    auto* v = box::column(this, QMargins(0, 12, 0, 0), 0);
    auto* header = box::row(nullptr, QMargins(16, 0, 16, 12));
    header->addWidget(profile::label(QStringLiteral("Filter"), 18, 600, tokens::kTextOnSurface, this), 1);
    d->clear = styledButton(QStringLiteral("Clear All"), QStringLiteral("campaignFilterClearAll"),
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    d->clear->setFlat(true);
    header->addWidget(d->clear);
    header->addSpacing(8);
    d->apply = styledButton(QStringLiteral("Apply"), QStringLiteral("campaignFilterApply"),
        QStringLiteral(
            "QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 6px 14px; }")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    header->addWidget(d->apply);
    v->addLayout(header);
    v->addWidget(profile::rule(tokens::kBorderGrey));

    const auto [body, rows] = addSheetRows(this, v, QStringLiteral("campaignFilterRows"), 8);
    const auto section = [rows, body](const QString& caption, QWidget* control) {
        rows->addWidget(fieldCaption(caption, body));
        rows->addWidget(control);
        rows->addSpacing(8);
    };

    section(QStringLiteral("Campaign Name"),
        d->text(
            &controller->filterNameController, QStringLiteral("Create campaigns name"), "campaignFilterName", body));
    d->dates = new QWidget(body);
    d->dates->setObjectName(QStringLiteral("campaignFilterDates"));
    d->datesLayout = box::row(d->dates, QMargins(0, 0, 0, 0), 12);
    section(QStringLiteral("Close Date"), d->dates);
    // Called directly so that the row has its fields from the start; `dates` and `datesLayout`
    // must be set before this. Later changes go through queueDates.
    d->buildDates();
    // A box whose tap picks, among `options`, what `target` holds.
    const auto pickerBox
        = [this, c, body](const QString& hint, const QStringList& options, core::RxList<QString>* target,
              const QString& title, const char* name, QString (*labelOf)(const QString&)) {
              // The options are copied into the tap handler, so the box offers those known when
              // the sheet was built. `target` stays a pointer, and the selection is read afresh at
              // each tap.
              auto* box = new CampaignFilterPickerBox(
                  hint,
                  [this, c, options, target, title, labelOf] {
                      // The pick runs on the sheet's lifetime and so does not outlast the form it
                      // was opened from.
                      if (c)
                          d->lifetime.start(campaignPickInto(c, options, target, title, labelOf));
                  },
                  body);
              box->setObjectName(QString::fromLatin1(name));
              return box;
          };
    d->types = pickerBox(QStringLiteral("Select Type"), controller->typeOptions, &controller->selectedTypes,
        QStringLiteral("Select Type"), "campaignFilterTypes", &campaign_compact::formatCampaignType);
    section(QStringLiteral("Task Type"), d->types);
    d->statuses
        = pickerBox(QStringLiteral("Select Deal Stage"), controller->statusOptions, &controller->selectedStatuses,
            QStringLiteral("Select Status"), "campaignFilterStatuses", &campaign_compact::formatStatus);
    section(QStringLiteral("Status"), d->statuses);
    section(QStringLiteral("Business"),
        d->text(&controller->filterBusinessController, QString(), "campaignFilterBusiness", body));
    section(QStringLiteral("Partner"),
        d->text(&controller->filterPartnerController, QString(), "campaignFilterPartner", body));
    rows->addStretch(1);

    // The form is emptied before the fetch so that the reload goes out without the old filter. The
    // sheet closes even when the controller has gone.
    connect(d->clear, &QPushButton::clicked, this, [this, c] {
        if (c) {
            c->clearCampaignFilter();
            QCoro::connect(c->fetchCampaigns(), c.data(), [] {});
        }
        d->close();
    });
    // No values are gathered here, because the fields have already written theirs to the
    // controller.
    connect(d->apply, &QPushButton::clicked, this, [this, c] {
        d->close();
        if (c)
            QCoro::connect(c->fetchCampaigns(), c.data(), [] {});
    });

    // The new value is ignored: buildDates reads both dates itself, so one handler serves either
    // field despite the `auto` parameter.
    const auto onDates = [this](const auto&) { d->queueDates(); };
    controller->filterStartDate.changes(d->lifetime, onDates);
    controller->filterEndDate.changes(d->lifetime, onDates);
    // The formatter is the one given to the matching picker box, so a value reads the same in the
    // box and in its sheet.
    controller->selectedTypes.subscribe(d->lifetime,
        [this](const QList<QString>& v) { d->types->setValues(v, &campaign_compact::formatCampaignType); });
    controller->selectedStatuses.subscribe(
        d->lifetime, [this](const QList<QString>& v) { d->statuses->setValues(v, &campaign_compact::formatStatus); });
}

// Defined here because destroying the unique_ptr needs the complete Private, which the header only
// declares.
CampaignsFilter::~CampaignsFilter() = default;

QPushButton* CampaignsFilter::clearAllButton() const
{
    return d->clear;
}

QPushButton* CampaignsFilter::applyButton() const
{
    return d->apply;
}

void CampaignsFilter::show()
{
    openControllerSheet<CampaignsFilter, CampaignController>();
}
