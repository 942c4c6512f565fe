#pragma once

// The saved Google Sheet imports: a search over their link, file and tab
// names (on the rows held, no server call), and a row per import with its
// id, link (opened in the browser), created, updated and last sync times,
// "Sync now" and "Delete". "New Import" opens the sheet import page.

#include "models/bulk_import/google_sheet_config_model.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;

class UploadedSheetsListDesktop : public QWidget {
    Q_OBJECT
public:
    explicit UploadedSheetsListDesktop(QWidget* parent = nullptr);
    ~UploadedSheetsListDesktop() override;

    // The rows whose link, file name or tab name holds the trimmed query (any case); all for an empty one.
    static QList<GoogleSheetConfigModel> filterRows(const QList<GoogleSheetConfigModel>& rows, const QString& query);

    QLineEdit* searchField() const;
    QWidget* newImportButton() const;
    // The shown rows, in order.
    QList<QWidget*> rows() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void openNewImport();

    struct Private;
    std::unique_ptr<Private> d;
};
