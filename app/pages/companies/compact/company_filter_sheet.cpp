/*
 * Builds a scrolling form of filter controls whose chosen values live in the shared controller,
 * not in the widgets. An edit writes to the controller through a bound field or a callback. The
 * change hooks registered at the end of the constructor then refresh the range texts and run
 * syncButtons, which derives the look of both buttons from the controller. Apply starts the
 * filtered fetch and closes the sheet when it finishes, while Clear All resets the form, fetches
 * again and leaves the sheet open. The two date fields are the exception to a one-time build: they
 * are rebuilt whenever the start date changes.
 */
#include "pages/companies/compact/company_filter_sheet.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/sheet_rows.h"
#include "common_widgets/date_picker/common_date_picker_field.h"
#include "common_widgets/desktop/dt_range_slider.h"
#include "common_widgets/desktop/filter_multi_select_row.h"
#include "common_widgets/desktop/filter_row_base.h"
#include "common_widgets/desktop/filter_single_select_row.h"
#include "common_widgets/desktop/filter_text_row.h"
#include "common_widgets/desktop/range_values.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/companies/company_filter_drawer.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace compact_company_filter {

QString boundsText(const CompanyRange& r)
{
    // The cast to qint64 keeps large figures in plain digits: QString::number on a double turns
    // 2500000 into "2.5e+06". It also drops any fraction, so a range of 0 to 2500.7 reads "0 -
    // 2500".
    return QString::number(qint64(r.start)) + QStringLiteral(" - ") + QString::number(qint64(r.end));
}

} // namespace compact_company_filter

// The labels are only drawn, never used to compute a value. The caller has to choose them to suit
// `max`, and has to keep `start` and `end` within 0 to `max`.
CustomLabeledRangeSlider::CustomLabeledRangeSlider(double start, double end, QStringList labels,
    std::function<void(RangeValues)> onChanged, double max, int divisions, QWidget* parent)
    : QWidget(parent)
    , m_labels(labels)
{
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 6);
    m_slider = new DtRangeSlider(0, max, divisions, std::move(onChanged), this);
    m_slider->setValues(RangeValues { start, end });
    v->addWidget(m_slider);
    auto* row = box::row(nullptr, QMargins(6, 0, 6, 0));
    // A stretch goes before every label but the first, so the outer labels sit at the two ends and
    // the gaps between labels are equal. An empty list leaves an empty row.
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0)
            row->addStretch(1);
        QLabel* l = profile::label(labels[i], 12, 500, tokens::kTextSecondarySlate);
        l->setObjectName(QStringLiteral("rangeMark"));
        row->addWidget(l);
    }
    v->addLayout(row);
}

// The widget pointers here don't own anything: the widgets belong to their Qt parents. They stay
// null until the constructor fills them, so syncButtons must not run before `applying` is set.
struct CompanyFilter::Private {
    QVBoxLayout* rows = nullptr;
    QLabel* employeeBounds = nullptr;
    QLabel* revenueBounds = nullptr;
    CircularProgress* applying = nullptr;
    QWidget* dates = nullptr;
    QHBoxLayout* datesLayout = nullptr;
    // The controller subscriptions that capture a raw `this` are registered against this object,
    // so it has to live and die with the sheet.
    core::Lifetime lifetime;
};

// `controller` must not be null, since its fields are read and bound here without a check.
// Callbacks that may run later go through a QPointer instead, because the controller or the sheet
// can be gone by then.
CompanyFilter::CompanyFilter(CompaniesController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("companyFilterSheet"));
    QPointer<CompaniesController> c(controller);
    auto* v = box::column(this, QMargins(0, 12, 0, 0), 0);
    auto* header = box::row(nullptr, QMargins(16, 0, 16, 12));
    QLabel* title = profile::label(QStringLiteral("Filter"), 18, 600, tokens::kTextOnSurface);
    header->addWidget(title, 1);
    m_clear = new QPushButton(QStringLiteral("Clear All"), this);
    m_clear->setObjectName(QStringLiteral("filterClearAll"));
    m_clear->setFlat(true);
    header->addWidget(m_clear);
    header->addSpacing(8);
    m_apply = new QPushButton(QStringLiteral("Apply"), this);
    m_apply->setObjectName(QStringLiteral("filterApply"));
    // Keeps the button from shrinking to nothing when syncButtons blanks its text to show the
    // spinner.
    m_apply->setMinimumWidth(76);
    // The spinner is a child of the button but in no layout, so syncButtons has to place it by
    // hand.
    d->applying = new CircularProgress(16, Qt::white, m_apply);
    d->applying->setObjectName(QStringLiteral("filterApplying"));
    d->applying->hide();
    header->addWidget(m_apply);
    v->addLayout(header);
    v->addWidget(profile::rule(tokens::kPanelBorder));

    const SheetRows sheetRows = addSheetRows(this, v, QStringLiteral("companyFilterRows"), 16);
    QWidget* body = sheetRows.body;
    d->rows = sheetRows.rows;

    // Stacks caption, control and an optional extra widget in one block, then appends it to the
    // rows. The order of the addRow calls is therefore the order on the sheet.
    const auto addRow = [this, body](const QString& caption, QWidget* control, QWidget* below = nullptr) {
        auto* block = new QWidget(body);
        auto* bv = box::column(block, QMargins(0, 0, 0, 0), 8);
        bv->addWidget(fieldCaption(caption, block));
        bv->addWidget(control);
        if (below)
            bv->addWidget(below);
        d->rows->addWidget(block);
    };
    // The desktop rows carry their own caption; the sheet shows only their box.
    const auto bare = [](FilterRowBase* row) {
        if (QLabel* l = row->label())
            l->hide();
        return row;
    };

    auto* name = bare(new FilterTextRow(QStringLiteral("Company Name"), &controller->companyNameController));
    name->setObjectName(QStringLiteral("filterCompanyName"));
    addRow(QStringLiteral("Company Name"), name);
    auto* website = bare(new FilterTextRow(QStringLiteral("Website"), &controller->websiteController));
    website->setObjectName(QStringLiteral("filterWebsite"));
    addRow(QStringLiteral("Website"), website);

    d->employeeBounds = profile::label(
        compact_company_filter::boundsText(controller->employeeRange.peek()), 12, 400, tokens::kSecondaryGrey);
    d->employeeBounds->setObjectName(QStringLiteral("employeeBounds"));
    // The callback only tells the controller. The bounds text below the slider follows
    // employeeRange through the change hook further down, so it also updates when the range
    // changes elsewhere. The same number serves as maximum and as division count, so one division
    // spans one employee.
    auto* employees = new CustomLabeledRangeSlider(
        controller->employeeRange.peek().start, controller->employeeRange.peek().end,
        { QStringLiteral("0"), QStringLiteral("1k"), QStringLiteral("5k"), QStringLiteral("10k") },
        [c](RangeValues r) {
            if (c)
                c->updateRange(CompanyRange { r.start, r.end });
        },
        CompaniesController::kMaxEmployees, CompaniesController::kMaxEmployees, body);
    employees->setObjectName(QStringLiteral("employeeSlider"));
    addRow(QStringLiteral("Employees"), employees, d->employeeBounds);

    const auto text = [](const QString& s) { return s; };
    // The page callback reads the industries when a page is asked for, not when the row is built.
    // Names that load after the sheet has opened are therefore still found, and a missing
    // controller yields an empty list.
    auto* industry = bare(new FilterMultiSelectRow<QString>(
        QStringLiteral("Industry"), &controller->selectedIndustries, text,
        [c](int page, QString search) {
            return company_filter::staticPage(c ? c->industries.peek() : QStringList(), page, std::move(search));
        },
        text));
    industry->setObjectName(QStringLiteral("filterIndustry"));
    addRow(QStringLiteral("Industry"), industry);

    CountryController* countries = core::findOrPut<CountryController>();
    if (countries->countries.peek().isEmpty())
        QCoro::connect(countries->loadCountries(), countries, [] {});
    auto* country = bare(new FilterNullableSingleSelectRow(
        QStringLiteral("Country"), countries->countries.peek(), &controller->selectedCountry));
    country->setObjectName(QStringLiteral("filterCountry"));
    addRow(QStringLiteral("Country"), country);

    d->revenueBounds = profile::label(
        compact_company_filter::boundsText(controller->revenueRange.peek()), 12, 400, tokens::kSecondaryGrey);
    d->revenueBounds->setObjectName(QStringLiteral("revenueBounds"));
    // Here the division count is fixed at 1000, so one division spans a thousandth of kMaxRevenue.
    // The bounds text follows revenueRange in the same way as for employees.
    auto* revenue = new CustomLabeledRangeSlider(
        controller->revenueRange.peek().start, controller->revenueRange.peek().end,
        { QStringLiteral("0"), QStringLiteral("1M"), QStringLiteral("10M"), QStringLiteral("50M"),
            QStringLiteral("100M+") },
        [c](RangeValues r) {
            if (c)
                c->updateAnnualRange(CompanyRange { r.start, r.end });
        },
        double(CompaniesController::kMaxRevenue), 1000, body);
    revenue->setObjectName(QStringLiteral("revenueSlider"));
    addRow(QStringLiteral("Annual Revenue"), revenue, d->revenueBounds);

    // The two tuples must have exactly the same type, or the braced list won't compile. These rows
    // select JSON objects rather than strings, so they need one function for the shown text and
    // another for the identity.
    for (auto [caption, list, key] :
        { std::tuple { QStringLiteral("Created By"), &controller->selectedCreatedBy, "filterCreatedBy" },
            std::tuple { QStringLiteral("Updated By"), &controller->selectedUpdatedBy, "filterUpdatedBy" } }) {
        auto* row = bare(new FilterMultiSelectRow<json::Object>(
            caption, list, &company_filter::partnerDisplay,
            [c](int page, QString search) { return company_filter::partnersPage(c, page, std::move(search)); },
            &company_filter::partnerId));
        row->setObjectName(QString::fromLatin1(key));
        addRow(caption, row);
    }

    d->dates = new QWidget(body);
    d->dates->setObjectName(QStringLiteral("filterCreatedOn"));
    d->datesLayout = box::row(d->dates, QMargins(0, 0, 0, 0), 12);
    addRow(QStringLiteral("Created On"), d->dates);
    // The second field never offers a day before the first date.
    std::shared_ptr<std::function<void()>> buildDates = std::make_shared<std::function<void()>>();
    QPointer<CompanyFilter> self(this);
    *buildDates = [self, c, buildDates] {
        // This also runs from a queued timer, when the sheet or the controller may already be
        // gone.
        if (!self || !c)
            return;
        // takeAt hands over the layout item but not its widget, so each needs its own cleanup. The
        // old field is hidden at once because deleteLater removes it only when control returns to
        // the event loop; until then it would show beside its replacement.
        while (QLayoutItem* item = self->d->datesLayout->takeAt(0)) {
            if (item->widget()) {
                item->widget()->hide();
                item->widget()->deleteLater();
            }
            delete item;
        }
        const QDate floor(2000, 1, 1);
        const QDate today = app_clock::today();
        CommonDatePickerField::Options a;
        a.controller = &c->createdOnStartController;
        a.hintText = QStringLiteral("Start date");
        a.firstDate = floor;
        a.lastDate = today;
        a.onChanged = [c, self, buildDates](const QDate& day) {
            if (c)
                c->createdOnStart = day.toString(QStringLiteral("yyyy-MM-dd"));
            // The rebuild waits for the next turn of the event loop, because the field making this
            // call is itself one of those being replaced. With `self` as context, the timer is
            // dropped if the sheet is destroyed first.
            if (self)
                QTimer::singleShot(0, self, [buildDates] { (*buildDates)(); });
        };
        a.onClear = [c, self, buildDates] {
            // The visible text and the stored filter value are separate state, so both have to be
            // emptied.
            if (c) {
                c->createdOnStartController.clear();
                c->createdOnStart = QString();
            }
            if (self)
                QTimer::singleShot(0, self, [buildDates] { (*buildDates)(); });
        };
        auto* first = new CommonDatePickerField(a, self->d->dates);
        first->setObjectName(QStringLiteral("createdOnStart"));
        // The lower limit comes from the text of the start field, not from createdOnStart. With
        // "2024-03-15" the end field starts at 15 March 2024; blank or unparsable text gives an
        // invalid date, and the limit falls back to 1 January 2000.
        const QDate start
            = QDate::fromString(c->createdOnStartController.text().trimmed(), QStringLiteral("yyyy-MM-dd"));
        CommonDatePickerField::Options b;
        b.controller = &c->createdOnEndController;
        b.hintText = QStringLiteral("End date");
        b.firstDate = start.isValid() ? start : floor;
        b.lastDate = today;
        // No rebuild is needed here, since the limits of the start field don't depend on the end
        // date.
        b.onChanged = [c](const QDate& day) {
            if (c)
                c->createdOnEnd = day.toString(QStringLiteral("yyyy-MM-dd"));
        };
        b.onClear = [c] {
            if (c) {
                c->createdOnEndController.clear();
                c->createdOnEnd = QString();
            }
        };
        auto* second = new CommonDatePickerField(b, self->d->dates);
        second->setObjectName(QStringLiteral("createdOnEnd"));
        self->d->datesLayout->addWidget(first, 1);
        self->d->datesLayout->addWidget(second, 1);
    };
    (*buildDates)();

    auto* source = bare(new FilterMultiSelectRow<QString>(
        QStringLiteral("Source"), &controller->selectedSources, text,
        [](int page, QString search) {
            return company_filter::staticPage(company_filter::sources(), page, std::move(search));
        },
        text));
    source->setObjectName(QStringLiteral("filterSource"));
    addRow(QStringLiteral("Source"), source);
    // The names are fetched only if none are held yet. The row below looks them up per page
    // request, so it can be built before they arrive.
    if (controller->businessNames.peek().isEmpty())
        QCoro::connect(controller->getBusinessName(), controller, [] {});
    auto* business = bare(new FilterMultiSelectRow<QString>(
        QStringLiteral("Business"), &controller->selectedBusinessNames, text,
        [c](int page, QString search) {
            return company_filter::staticPage(c ? c->businessNames.peek() : QStringList(), page, std::move(search));
        },
        text));
    business->setObjectName(QStringLiteral("filterBusiness"));
    addRow(QStringLiteral("Business"), business);
    d->rows->addStretch(1);

    connect(m_clear, &QPushButton::clicked, this, [c] {
        if (!c)
            return;
        c->clearFilterForm();
        QCoro::connect(c->fetchCompanies(), c.data(), [] {});
    });
    connect(m_apply, &QPushButton::clicked, this, [self, c] {
        // Apply stays enabled while a fetch is running, so this check is what stops a second tap
        // from starting another one.
        if (!c || c->isFiltering.peek())
            return;
        // The controller is the context, not the sheet, so this can run after the user has closed
        // the sheet. Hence the check of `self`, and of the frame, before dismissing.
        QCoro::connect(c->fetchFilteredCompanies(), c.data(), [self] {
            if (auto* frame = self ? BottomSheetFrame::enclosing(self) : nullptr)
                frame->dismiss();
        });
    });

    const auto onChange = [this](const auto&) { syncButtons(); };
    // The list has to cover the values that hasAnyFilterSelected depends on; one left out would
    // let the buttons go stale. isFiltering is included for the spinner. The hook takes `const
    // auto&` because the values have different types.
    core::onAnyChange(d->lifetime, onChange, controller->all.state.searchText, controller->selectedIndustries,
        controller->selectedCountry, controller->selectedBusinessNames, controller->selectedBusinesses,
        controller->selectedCreatedBy, controller->selectedUpdatedBy, controller->selectedSources,
        controller->createdOnStart, controller->createdOnEnd, controller->companyNameFilter, controller->websiteFilter,
        controller->isFiltering);
    // The ranges have their own hooks because they must refresh the bounds text as well as the
    // buttons.
    controller->employeeRange.changes(d->lifetime, [this](const CompanyRange& r) {
        d->employeeBounds->setText(compact_company_filter::boundsText(r));
        syncButtons();
    });
    controller->revenueRange.changes(d->lifetime, [this](const CompanyRange& r) {
        d->revenueBounds->setText(compact_company_filter::boundsText(r));
        syncButtons();
    });
    for (TextEditingController* t : { &controller->createdOnStartController, &controller->createdOnEndController,
             &controller->companyNameController, &controller->websiteController })
        connect(t, &TextEditingController::textChanged, this, [this] { syncButtons(); });
    // The Website typed here is the website filter as it is typed.
    connect(&controller->websiteController, &TextEditingController::textChanged, this, [c] {
        // This slot is connected after the one that syncs the buttons, so on each keystroke that
        // sync still sees the previous websiteFilter. The assignment then triggers the change hook
        // on websiteFilter, which syncs again with the new value.
        if (c)
            c->websiteFilter = c->websiteController.text();
    });
    // The load starts from the event loop, after the constructor has returned. The timer is tied
    // to the controller, so closing the sheet at once doesn't cancel it.
    if (controller->industries.peek().isEmpty())
        QTimer::singleShot(0, controller, [c] {
            if (c)
                QCoro::connect(c->getIndustries(), c.data(), [] {});
        });
    // Sets the first look of the buttons, as the shared controller may already hold filters when
    // the sheet opens.
    syncButtons();
}

CompanyFilter::~CompanyFilter() = default;

// Reads everything afresh from the controller and keeps no state of its own, so the hooks may call
// it repeatedly and in any order.
void CompanyFilter::syncButtons()
{
    const bool any = m_c && m_c->hasAnyFilterSelected();
    const bool busy = m_c && m_c->isFiltering.peek();
    m_clear->setEnabled(any);
    m_apply->setEnabled(any);
    m_apply->setText(busy ? QString() : QStringLiteral("Apply"));
    d->applying->setVisible(busy);
    // Centres the 16-pixel spinner for the button's current size: at a width of 76 it goes to x =
    // (76 - 16) / 2 = 30.
    d->applying->move((m_apply->width() - 16) / 2, (m_apply->height() - 16) / 2);
    QPalette clear = m_clear->palette();
    clear.setColor(QPalette::ButtonText, QColor::fromRgba(any ? tokens::kBrandBlue : tokens::kDisabledGrey));
    m_clear->setPalette(clear);
    // The enabled style fixes the text to white and fills only the background, while the disabled
    // one fills in both colours, so the number of arguments differs between the branches.
    m_apply->setStyleSheet(any ? QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                                "border-radius: 8px; padding: 6px 14px; }")
                                     .arg(tokens::css(tokens::kBrandBlue))
                               : QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                                "border-radius: 8px; padding: 6px 14px; }")
                                     .arg(tokens::css(tokens::kPanelBorder), tokens::css(tokens::kNeutralGrey)));
}

void CompanyFilter::show()
{
    openControllerSheet<CompanyFilter, CompaniesController>();
}
