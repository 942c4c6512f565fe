#pragma once

// The country and option lists of the contact profile's edit drawers.

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

struct CountryOption {
    QString name;
    QString dialcode;
    bool enabled = false;
    bool operator==(const CountryOption&) const = default;
};

// The country and option lists of the drawers, loaded once per run.
class ContactEditDropdownsController : public core::Controller {
    Q_OBJECT
public:
    core::RxList<CountryOption> countries;
    core::Rx<bool> countriesLoading { false };
    core::Rx<QMap<QString, QStringList>> options;
    core::Rx<bool> optionsLoading { false };

    QCoro::Task<> ensureCountries();
    QCoro::Task<> ensureDropdowns();
    QStringList optionsFor(const QStringList& keys) const;

    // The registered instance, else a new permanent one.
    static ContactEditDropdownsController* instance();
};
