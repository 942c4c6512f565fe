#pragma once

// The time zones the user can choose from: the canonical zones of the IANA
// database (no backward-compatible link names), in the database's order (by
// identifier), each labelled with its offset from GMT at the moment the list
// was first read ("(GMT+05:30) Asia/Kolkata"). Computed once per run; labels
// are not refreshed when summer time begins or ends.

#include <QAbstractListModel>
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
class TimeZoneListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit TimeZoneListModel(QList<TimeZoneEntry> all, int rowHeight, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Entries whose lower-case label contains `query` (already prepared by
    // the caller); empty: every entry.
    void setQuery(const QString& query);
    const TimeZoneEntry& entry(int row) const { return m_filtered.at(row); }
    const QList<TimeZoneEntry>& rows() const { return m_filtered; }

private:
    QList<TimeZoneEntry> m_all;
    QList<TimeZoneEntry> m_filtered;
    int m_rowHeight;
};
