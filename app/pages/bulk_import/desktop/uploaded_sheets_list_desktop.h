#pragma once

// The saved Google Sheet imports: a search over their link, file and tab
// names (on the rows held, no server call), and a row per import with its
// id, link (opened in the browser), created, updated and last sync times,
// "Sync now" and "Delete". "New Import" opens the sheet import page.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/bulk_import/google_sheet_config_model.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

class DtTableView;
class QLineEdit;
class QPushButton;

// The saved imports' table: "ID", "Sheet URL", "Created On", "Updated On",
// "Last sync" and "Action" (sync and delete, drawn by the page's delegate).
class UploadedSheetsTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column { Id, SheetUrl, CreatedOn, UpdatedOn, LastSync, Action, ColumnCount };

    explicit UploadedSheetsTableModel(QObject* parent = nullptr);
    void setRows(QList<GoogleSheetConfigModel> rows);
    const GoogleSheetConfigModel& row(int r) const { return m_rows.at(r); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    qint64 recordId(int row) const override { return m_rows.at(row).id.value_or(-1); }

private:
    QList<GoogleSheetConfigModel> m_rows;
};

class UploadedSheetsListDesktop : public QWidget {
    Q_OBJECT
public:
    explicit UploadedSheetsListDesktop(QWidget* parent = nullptr);
    ~UploadedSheetsListDesktop() override;

    // The rows whose link, file name or tab name holds the trimmed query (any case); all for an empty one.
    static QList<GoogleSheetConfigModel> filterRows(const QList<GoogleSheetConfigModel>& rows, const QString& query);

    QLineEdit* searchField() const;
    QWidget* newImportButton() const;
    UploadedSheetsTableModel* model() const;
    DtTableView* view() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Back from an import: the list loads again when the server took a
    // write since it loaded.
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void fitColumns();
    void openNewImport();
    QCoro::Task<> syncNow(GoogleSheetConfigModel config);
    QCoro::Task<> askDelete(GoogleSheetConfigModel config);

    struct Private;
    std::unique_ptr<Private> d;
};
