#pragma once

// The rows of the desktop campaign table: one campaign a row, a frozen check
// box and name, then the campaign's type, status, source, time span, dates,
// list, recipients, template and executions, and the row's delete. The
// screen sorts and slices; the model shows the rows in the order given and
// mirrors the controller's selection.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/campaign/campaign_model.h"

#include <QColor>

class CampaignTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        Type,
        Status,
        Source,
        TimeSpan,
        StartDate,
        EndDate,
        LastRun,
        Business,
        ListName,
        Recipients,
        Partner,
        TemplateName,
        Executions,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 291;
    static constexpr int kScrollWidth = 2102;
    static constexpr int kRowHeight = 52;

    enum Role { ChipFillRole = Qt::UserRole + 620, ChipBorderRole, ChipTextRole };

    explicit CampaignTableModel(QObject* parent = nullptr);

    static QString sortKey(int column);
    static int columnOf(const QString& key);
    // All loaded rows sorted by `key` (none: server order kept).
    static QList<Campaign> sorted(QList<Campaign> rows, const QString& key, bool ascending);
    // The rows of one table page of `rows` (empty past the end).
    static QList<Campaign> pageSlice(const QList<Campaign>& rows, int page, int pageSize);

    static QString typeLabel(const QString& type);
    static QString sourceLabel(const QString& source);
    static QString timeSpan(const Campaign& c);
    // "MMM d, yyyy, hh:mm a" in local time; "—" when absent, the text when it does not parse.
    static QString shownDateTime(const std::optional<QString>& iso);
    static QString humaniseStatus(const QString& status);
    struct Chip {
        QString label;
        QRgb fill;
        QRgb border;
        QRgb text;
        QString group; // done, running, waiting, failed, halted, neutral
    };
    static Chip statusChip(const QString& status);

    void setRows(QList<Campaign> rows, int firstIndex = 0);
    const Campaign& campaignAt(int row) const { return m_rows.at(row); }
    int firstIndex() const { return m_firstIndex; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    struct Shown {
        QString start, end, lastRun, timeSpan, type, source;
        Chip status;
    };
    QList<Campaign> m_rows;
    QList<Shown> m_shown;
    int m_firstIndex = 0;
};
