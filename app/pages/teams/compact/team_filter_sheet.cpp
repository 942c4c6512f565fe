#include "pages/teams/compact/team_filter_sheet.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "controller/teams_controller.h"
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

struct TeamFilterSheet::Private {
    TeamFilterSheet* q = nullptr;
    QPointer<TeamsController> c;
    QPushButton* clear = nullptr;
    QPushButton* apply = nullptr;
    CustomPickerField* countries = nullptr;
    QPushButton* businesses = nullptr;
    core::Lifetime lifetime { q };

    void sync()
    {
        if (!c)
            return;
        const bool live = c->hasAppliedFilters.peek() || c->filtersDirty.peek();
        clear->setEnabled(live);
        apply->setEnabled(live && !c->isApplyingFilters.peek());
        apply->setText(c->isApplyingFilters.peek() ? QStringLiteral("…") : QStringLiteral("Apply"));
        const QString chosen = c->filterCountries.peek();
        countries->setValue(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
        const QStringList names = c->selectedFilterBusinesses.peek();
        businesses->setText(names.isEmpty() ? QStringLiteral("Select Business") : names.join(QStringLiteral(", ")));
        businesses->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid %1;background:white;text-align:left;"
                           "padding:10px 12px;color:%2;}")
                .arg(tokens::css(tokens::kBorderGrey))
                .arg(names.isEmpty() ? tokens::css(tokens::kNeutralGrey) : tokens::css(tokens::kTextOnSurface)));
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
        QPointer<TeamsController> guard(c);
        o.onChanged = [guard](const QString&) {
            if (guard)
                guard->filtersDirty = true;
        };
        auto* f = new AppTextField(std::move(o));
        f->setObjectName(name);
        v->addWidget(f);
        v->addSpacing(12);
        return f;
    }

    QCoro::Task<> pickCountries()
    {
        QPointer<TeamsController> guard(c);
        QStringList current;
        for (const QString& part : c->filterCountries.peek().split(QLatin1Char(',')))
            if (!part.trimmed().isEmpty())
                current << part.trimmed();
        UnifiedPickerOptions<QString> o;
        o.searchHint = QStringLiteral("Search Country...");
        o.initialSelectedItems = current;
        QList<qint64> initialIds;
        for (const QString& name : current)
            initialIds << qint64(qHash(name));
        o.initialSelectedIds = initialIds;
        o.onConfirmItems = [guard](QList<QString> names) -> QCoro::Task<PickerOutcome> {
            if (guard) {
                guard->filterCountries = names.join(QLatin1Char(','));
                guard->filtersDirty = true;
            }
            co_return std::nullopt;
        };
        // Made before it is awaited: the compiler destroys a temporary of a co_await expression
        // twice, and the page callback holds a guard.
        QCoro::Task<> shown = UnifiedPickerBottomSheet::show<QString>([](const QString& n) { return n; },
            [guard](qint64 page, QString search) -> QCoro::Task<PickerPage<QString>> {
                PickerPage<QString> out;
                if (guard)
                    out.rows = co_await guard->fetchCountryOptions(int(page), std::move(search));
                co_return out;
            },
            [](const QString& n) { return qint64(qHash(n)); }, true,
            [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; },
            QStringLiteral("Select Country"), std::move(o));
        co_await std::move(shown);
    }

    QCoro::Task<> pickBusinesses()
    {
        QPointer<TeamsController> guard(c);
        if (c->businessNames.peek().isEmpty()) {
            co_await c->fetchAllBusinessNames();
            if (!guard)
                co_return;
        }
        MultiSheetOptions<QString> o;
        o.heightFactor = 0.5;
        const QStringList all = guard->businessNames.peek();
        o.onSearch = [all](QString text) -> QCoro::Task<std::optional<QList<QString>>> {
            QList<QString> out;
            for (const QString& n : all)
                if (n.contains(text, Qt::CaseInsensitive))
                    out << n;
            co_return std::optional<QList<QString>>(out);
        };
        const auto chosen = co_await CustomBottomSheet::showMulti<QString>([](const QString& n) { return n; }, all,
            guard->selectedFilterBusinesses.peek(), QStringLiteral("Select Business"), std::move(o));
        if (!guard || !chosen)
            co_return;
        guard->selectedFilterBusinesses.assign(*chosen);
        guard->filtersDirty = true;
    }
};

TeamFilterSheet::TeamFilterSheet(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    setObjectName(QStringLiteral("teamFilterSheet"));
    d->c = core::findOrPut<TeamsController>();
    TeamsController* c = d->c;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 4, 16, 8);
    header->addWidget(profile::label(QStringLiteral("Filter Teams"), 17, 700), 1);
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
    d->textField(fv, QStringLiteral("Name"), c->filterNameController, QStringLiteral("Enter name"), TextInputType::text,
        QStringLiteral("filterName"));
    d->textField(fv, QStringLiteral("Business Name"), c->filterBusinessNameController, QStringLiteral("Enter Business"),
        TextInputType::emailAddress, QStringLiteral("filterBusinessName"));
    d->textField(fv, QStringLiteral("Email"), c->filterEmailController, QStringLiteral("Enter email"),
        TextInputType::emailAddress, QStringLiteral("filterEmail"));
    d->textField(fv, QStringLiteral("Status Count"), c->filterPhoneController, QStringLiteral("Enter status count"),
        TextInputType::phone, QStringLiteral("filterStatusCount"));
    fv->addWidget(fieldCaption(QStringLiteral("Country")));
    d->countries = new CustomPickerField(std::nullopt, QStringLiteral("Select Country"), std::nullopt,
        [this] { d->lifetime.start(d->pickCountries()); });
    d->countries->setObjectName(QStringLiteral("filterCountry"));
    fv->addWidget(d->countries);
    fv->addSpacing(12);
    fv->addWidget(fieldCaption(QStringLiteral("Business")));
    d->businesses = new QPushButton;
    d->businesses->setObjectName(QStringLiteral("filterBusiness"));
    d->businesses->setCursor(Qt::PointingHandCursor);
    connect(d->businesses, &QPushButton::clicked, this, [this] { d->lifetime.start(d->pickBusinesses()); });
    fv->addWidget(d->businesses);
    fv->addStretch(1);
    scroll->setWidget(fields);
    v->addWidget(scroll, 1);

    connect(d->clear, &QPushButton::clicked, this, [this] {
        if (d->c)
            d->c->clearTeamFilter();
    });
    connect(d->apply, &QPushButton::clicked, this, [this] {
        QPointer<TeamFilterSheet> self(this);
        QPointer<TeamsController> guard(d->c);
        if (!guard)
            return;
        d->lifetime.then(guard->applyTeamFilters(), [self] {
            if (self)
                CustomBottomSheet::closeCustom(self);
        });
    });
    for (const core::RxNotifier* n : { c->hasAppliedFilters.notifier(), c->filtersDirty.notifier(),
             c->isApplyingFilters.notifier(), c->filterCountries.notifier(), c->selectedFilterBusinesses.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    d->sync();
}

TeamFilterSheet::~TeamFilterSheet() = default;

void TeamFilterSheet::show()
{
    auto* sheet = new TeamFilterSheet;
    QCoro::connect(CustomBottomSheet::showCustom(sheet, QString(), 0.85), qApp, [](const std::optional<QVariant>&) {});
}
