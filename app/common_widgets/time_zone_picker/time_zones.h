#pragma once

// The time zones the user can choose from: the canonical zones of the IANA
// database (no backward-compatible link names), in the database's order (by
// identifier), each labelled with its offset from GMT at the moment the list
// was first read ("(GMT+05:30) Asia/Kolkata"). Computed once per run; labels
// are not refreshed when summer time begins or ends.

#include "common_widgets/picker/filtered_list_model.h"

#include <QList>
#include <QString>

#include <optional>

struct TimeZoneEntry {
    QString id;
    QString label;
    bool operator==(const TimeZoneEntry&) const = default;
};

const QList<TimeZoneEntry>& kTimeZones();

// "(GMT" sign hh ":" mm ") " and the identifier with spaces for underscores.
QString timeZoneLabel(const QString& id, int offsetSeconds);
// The label of a stored identifier; nothing for a zone not in the list
// (link names such as Asia/Calcutta included).
std::optional<QString> timeZoneLabelFor(const QString& id);

// The rows of the time-zone lists, filtered by label.
class TimeZoneListModel : public FilteredListModel<TimeZoneEntry> {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit TimeZoneListModel(QList<TimeZoneEntry> all, int rowHeight, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Entries whose lower-case label contains `query` (already prepared by
    // the caller); empty: every entry.
    void setQuery(const QString& query);
    const TimeZoneEntry& entry(int row) const { return rows().at(row); }

private:
    int m_rowHeight;
};
