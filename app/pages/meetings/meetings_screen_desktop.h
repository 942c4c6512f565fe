#pragma once

// The desktop Meetings page (the sidebar's root page): the list workspace
// over the meeting controller's record list in three tabs (all, booked
// manually, booked by link) of the loaded meetings, a server search, the
// filter drawer and its chips on the loaded rows, selection with bulk and
// row delete, pages of any size loaded on demand, and "Add New".

#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "models/meeting/meeting_model.h"

#include <memory>

// The table's rows: a frozen check box and title, then the meeting's columns.
class MeetingTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column {
        Select,
        Title,
        Organizer,
        ScheduleType,
        Description,
        Guests,
        Duration,
        TimeZone,
        Gmt,
        Date,
        Slot,
        Created,
        Actions,
        ColumnCount
    };
    explicit MeetingTableModel(QObject* parent = nullptr);

    static QList<MeetingModel> sorted(QList<MeetingModel> rows, const QString& key, bool ascending);
    static QString sortKey(int column);
    // "—" for none, "1 guest", "3 guests".
    static QString guestsText(const MeetingModel& m);
    // Local "yyyy-MM-dd" / "yyyy-MM-dd HH:mm"; the raw text when unreadable.
    static QString shownDate(const QString& text, bool withTime);

    void setRows(QList<MeetingModel> rows);
    const MeetingModel& meetingAt(int row) const { return m_rows.at(row); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QList<MeetingModel> m_rows;
    QList<QStringList> m_shown;
};

class MeetingsScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit MeetingsScreenDesktop(QWidget* parent = nullptr);
    ~MeetingsScreenDesktop() override;

    DtFrozenTableShell* tableShell() const;
    MeetingTableModel* tableModel() const;

    // Keeps the rows of a tab (0 all, 1 booked manually, 2 booked by link).
    static QList<MeetingModel> filterByTab(const QList<MeetingModel>& rows, int tab);

private:
    // Opens the edit page of a shown row.
    void openMeeting(int row);

    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createMeetingsScreenDesktop(QWidget* parent = nullptr);
