#pragma once

// The application's one way to choose a country for a telephone number: a
// right-hand drawer listing every country of the catalogue alphabetically,
// with its flag and dialling code, filtered at once as the user types a name
// or digits of a code. Nothing is read from the network.

#include "common_widgets/picker/filtered_list_model.h"
#include "utils/country_catalogue.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class CountryListModel : public FilteredListModel<CountryRecord> {
    Q_OBJECT
public:
    enum Role { CodeRole = Qt::UserRole + 1, DialCodeRole, FlagRole };

    explicit CountryListModel(QList<CountryRecord> all, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Names containing the query (any case) or dialling codes containing it
    // as typed; the query is not trimmed. Empty: every country.
    void setQuery(const QString& query);
    const CountryRecord& record(int row) const { return rows().at(row); }
};

// `onSelected` is called with the clicked country just before the drawer
// closes; never when it is dismissed.
void showCountryPickerDrawer(std::function<void(const CountryRecord&)> onSelected);
// The clicked country, or nothing when the drawer was dismissed.
QCoro::Task<std::optional<CountryRecord>> showCountryPickerDrawerAsync();
