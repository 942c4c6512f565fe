#pragma once

// The rows of the desktop campaign table: one campaign a row, a frozen check
// box and name, then the campaign's type, status, source, time span, dates,
// list, recipients, template and executions, and the row's delete. The
// screen sorts and slices; the model shows the rows in the order given and
// mirrors the controller's selection.

#include "common_widgets/desktop/dt_page_rows_table_model.h"
#include "models/campaign/campaign_model.h"

#include <QColor>

class CampaignTableModel : public DtPageRowsTableModel<Campaign> {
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

    const Campaign& campaignAt(int row) const { return rowAt(row); }

protected:
    QVariant display(int row, int column) const override;
    QVariant styled(int row, int column, int role) const override;
    void rowsSet() override;

private:
    struct Shown {
        QString start, end, lastRun, timeSpan, type, source;
        Chip status;
    };
    QList<Shown> m_shown;
};
