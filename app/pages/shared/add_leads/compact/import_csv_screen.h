#pragma once

// The screen of /import-csv: the Upload, Map Columns and Preview steps over
// the route's VendaroV2CsvImportController. It keeps nothing but the mapping
// step's column list (names and two samples), built when that step is shown.

#include "common_widgets/import_preview/import_wizard_parts.h"
#include "core/lifetime.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class VendaroV2CsvImportController;

class ImportStepIndicator;

class ImportCsvScreen : public QWidget {
    Q_OBJECT
public:
    explicit ImportCsvScreen(QWidget* parent = nullptr);

    using MappingColumn = import_wizard::SampleColumn;
    // The mapping step's columns for `rows` (row 0 the header).
    static QList<MappingColumn> mappingColumns(const QList<QStringList>& rows);

    PrimaryButton* primaryButton() const { return m_primary; }
    QPushButton* backButton() const { return m_back; }
    QWidget* body() const { return m_body; }

private:
    void rebuild();
    QWidget* buildUpload();
    QWidget* buildMapping();
    QWidget* buildPreview();

    QPointer<VendaroV2CsvImportController> m_c;
    ImportStepIndicator* m_steps = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    PrimaryButton* m_primary = nullptr;
    QPushButton* m_back = nullptr;
    QList<MappingColumn> m_cols;
    int m_shownStep = -1;
    core::Lifetime m_lifetime { this };
};
