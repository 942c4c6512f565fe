#pragma once

// A multi-select filter over a fixed list of texts whose choice is kept as
// one text: the chosen texts joined by "," without spaces ("" for none). An
// option that itself holds a comma reads back as two entries; the stored
// format is what the servers take, so it stays so.

#include "common_widgets/desktop/filter_multi_select_row.h"

class FilterCsvMultiSelectRow : public FilterMultiSelectRowBase {
    Q_OBJECT
public:
    using DisplayOf = std::function<QString(const QString&)>;

    FilterCsvMultiSelectRow(const QString& label, QStringList options, core::Rx<QString>* value,
        DisplayOf displayOf = {}, QWidget* parent = nullptr);

    // The stored choice as a list: split at ",", trimmed, empty parts dropped.
    static QStringList currentList(const QString& value);
    QString display(const QString& option) const;

protected:
    QList<PickItem> currentChoice() const override;
    MultiSelectPickerDialog::FetchPage fetcher() const override;
    void applyChoice(const QList<PickItem>& choice) override;

private:
    QStringList m_options;
    core::Rx<QString>* m_value;
    QPointer<core::RxNotifier> m_alive;
    DisplayOf m_displayOf;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
