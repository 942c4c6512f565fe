#pragma once

// The import landings of the contacts, companies and leads workspaces:
// "Import from a file" and "Upload from sheet". The company and lead
// landings aim the shared import at their entity while they stay on the
// page stack, and aim it back at contacts when they leave it.

#include "controller/bulk_import_controller.h"

#include <QWidget>

namespace import_desktop {
class ImportCard;
}

class ImportLandingDesktop : public QWidget {
    Q_OBJECT
public:
    explicit ImportLandingDesktop(BulkImportEntity entity, QWidget* parent = nullptr);
    ~ImportLandingDesktop() override;

    BulkImportEntity entity() const { return m_entity; }
    import_desktop::ImportCard* fileCard() const { return m_file; }
    import_desktop::ImportCard* sheetCard() const { return m_sheet; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openFile();
    void openSheets();

    BulkImportEntity m_entity;
    import_desktop::ImportCard* m_file = nullptr;
    import_desktop::ImportCard* m_sheet = nullptr;
};

QWidget* createImportContactLandingDesktop(QWidget* parent = nullptr);
QWidget* createImportCompanyLandingDesktop(QWidget* parent = nullptr);
QWidget* createImportLeadLandingDesktop(QWidget* parent = nullptr);
