#include "pages/partners/compact/partner_filter_sheet.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "controller/country_controller.h"
#include "controller/partners_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

struct PartnerFilterSheet::Private {
    PartnerFilterSheet* q = nullptr;
    QPointer<PartnersController> c;
    QPushButton* clear = nullptr;
    QPushButton* apply = nullptr;
    CustomPickerField* countries = nullptr;
    core::Lifetime lifetime { q };

    void sync()
    {
        if (!c)
            return;
        const bool live = c->isFilterApplied.peek() || c->hasFilterChanges.peek();
        clear->setEnabled(live);
        apply->setEnabled(live);
        apply->setText(c->isApplyingFilters.peek() ? QStringLiteral("…") : QStringLiteral("Apply"));
        const QString chosen = c->selectedFilterCountries.peek();
        countries->setValue(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
    }

    QWidget* textField(QVBoxLayout* v, const QString& label, TextEditingController* controller, const QString& hint,
        TextInputType type, const QString& name)
    {
        v->addWidget(fieldCaption(label));
        AppTextField::Options o;
        o.controller = controller;
        o.hintText = hint;
        o.keyboardType = type;
        o.borderRadius = 8;
        QPointer<PartnersController> guard(c);
        o.onChanged = [guard](const QString&) {
            if (guard)
                guard->hasFilterChanges = true;
        };
        auto* f = new AppTextField(std::move(o));
        f->setObjectName(name);
        v->addWidget(f);
        v->addSpacing(12);
        return f;
    }

    QCoro::Task<> pickCountries()
    {
        QPointer<PartnersController> guard(c);
        QStringList current;
        for (const QString& part : c->selectedFilterCountries.peek().split(QLatin1Char(',')))
            if (!part.trimmed().isEmpty())
                current << part;
        UnifiedPickerOptions<QString> o;
        o.searchHint = QStringLiteral("Search Country...");
        o.initialSelectedItems = current;
        QList<qint64> initialIds;
        for (const QString& name : current)
            initialIds << qint64(qHash(name));
        o.initialSelectedIds = initialIds;
        o.onConfirmItems = [guard](QList<QString> names) -> QCoro::Task<PickerOutcome> {
            if (guard) {
                guard->selectedFilterCountries = names.join(QLatin1Char(','));
                guard->hasFilterChanges = true;
            }
            co_return std::nullopt;
        };
        // Made before it is awaited: the compiler destroys a temporary of a co_await expression
        // twice.
        QCoro::Task<> shown = UnifiedPickerBottomSheet::show<QString>([](const QString& n) { return n; },
            [](qint64 page, QString search) -> QCoro::Task<PickerPage<QString>> {
                PickerPage<QString> out;
                QPointer<CountryController> countries(core::findOrPut<CountryController>());
                if (countries->countries.peek().isEmpty())
                    co_await countries->loadCountries();
                if (!countries)
                    co_return out;
                // The names 20 a page, narrowed by the search.
                QStringList names;
                for (const QString& n : countries->countries.peek())
                    if (search.isEmpty() || n.contains(search, Qt::CaseInsensitive))
                        names << n;
                out.rows = names.mid(qMax<qsizetype>(0, page - 1) * 20, 20);
                co_return out;
            },
            [](const QString& n) { return qint64(qHash(n)); }, true,
            [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; },
            QStringLiteral("Select Country"), std::move(o));
        co_await std::move(shown);
    }
};

PartnerFilterSheet::PartnerFilterSheet(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    setObjectName(QStringLiteral("partnerFilterSheet"));
    d->c = core::findOrPut<PartnersController>();
    PartnersController* c = d->c;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 4, 16, 8);
    header->addWidget(profile::label(QStringLiteral("Filter Partners"), 17, 700), 1);
    d->clear = new QPushButton(QStringLiteral("Clear All"));
    d->clear->setObjectName(QStringLiteral("filterClearAll"));
    d->clear->setFlat(true);
    d->clear->setCursor(Qt::PointingHandCursor);
    d->clear->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;padding:6px 10px;}"
                                           "QPushButton:disabled{color:%2;}")
                                .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kDisabledGrey)));
    header->addWidget(d->clear);
    d->apply = new QPushButton(QStringLiteral("Apply"));
    d->apply->setObjectName(QStringLiteral("filterApply"));
    d->apply->setCursor(Qt::PointingHandCursor);
    d->apply->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:8px;background:%1;color:white;"
                                           "font-weight:600;padding:6px 16px;}"
                                           "QPushButton:disabled{background:%2;}")
                                .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kDisabledGrey)));
    header->addWidget(d->apply);
    v->addLayout(header);
    v->addWidget(profile::rule(tokens::kBorderGrey));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* fields = new QWidget;
    auto* fv = new QVBoxLayout(fields);
    fv->setContentsMargins(16, 12, 16, 16);
    fv->setSpacing(4);
    d->textField(fv, QStringLiteral("Name"), &c->nameFilterController, QStringLiteral("Enter name"),
        TextInputType::text, QStringLiteral("filterName"));
    d->textField(fv, QStringLiteral("Business Name"), &c->businessNameFilterController,
        QStringLiteral("Enter business name"), TextInputType::text, QStringLiteral("filterBusinessName"));
    d->textField(fv, QStringLiteral("Email"), &c->emailFilterController, QStringLiteral("Enter email"),
        TextInputType::emailAddress, QStringLiteral("filterEmail"));
    d->textField(fv, QStringLiteral("Status Count"), &c->statusCountFilterController,
        QStringLiteral("Enter status count"), TextInputType::number, QStringLiteral("filterStatusCount"));
    d->textField(fv, QStringLiteral("Type"), &c->typeFilterController, QStringLiteral("Enter type"),
        TextInputType::text, QStringLiteral("filterType"));
    fv->addWidget(fieldCaption(QStringLiteral("Country")));
    d->countries = new CustomPickerField(std::nullopt, QStringLiteral("Select Country"), std::nullopt,
        [this] { d->lifetime.start(d->pickCountries()); });
    d->countries->setObjectName(QStringLiteral("filterCountry"));
    fv->addWidget(d->countries);
    fv->addStretch(1);
    scroll->setWidget(fields);
    v->addWidget(scroll, 1);

    connect(d->clear, &QPushButton::clicked, this, [this] {
        if (d->c)
            d->c->clearPartnerFilter();
    });
    connect(d->apply, &QPushButton::clicked, this, [this] {
        QPointer<PartnerFilterSheet> self(this);
        QPointer<PartnersController> guard(d->c);
        if (!guard)
            return;
        d->lifetime.then(guard->applyPartnerFilters(), [self] {
            if (self)
                CustomBottomSheet::closeCustom(self);
        });
    });
    for (const core::RxNotifier* n : { c->isFilterApplied.notifier(), c->hasFilterChanges.notifier(),
             c->isApplyingFilters.notifier(), c->selectedFilterCountries.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    d->sync();
}

PartnerFilterSheet::~PartnerFilterSheet() = default;

void PartnerFilterSheet::show()
{
    auto* sheet = new PartnerFilterSheet;
    QCoro::connect(CustomBottomSheet::showCustom(sheet, QString(), 0.85), qApp, [](const std::optional<QVariant>&) {});
}
