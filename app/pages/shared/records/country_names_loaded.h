#pragma once

// Before a filter drawer offers the countries: their names, loaded first
// when none are held.

#include "controller/country_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

// True at once when the names are held; else once they have loaded, false
// when `page`, `owner` or the country controller went meanwhile.
template <class Owner>
QCoro::Task<bool> countryNamesLoaded(CountryController* countries, QPointer<QWidget> page, QPointer<Owner> owner)
{
    if (!countries->countryNames.peek().isEmpty())
        co_return true;
    QPointer<CountryController> cc(countries);
    co_await countries->loadCountries();
    co_return page&& owner&& cc;
}
