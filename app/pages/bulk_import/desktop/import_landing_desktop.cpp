/*
 * Builds the landing page for one import entity and opens the next page from its two cards. The
 * company and lead landings set their entity on the shared controller when built and again before
 * each page they open; the contact landing never sets it and relies on the other landings'
 * destructor to put contacts back. A card's click runs `openFile()` or `openSheets()`, which
 * prepare the controller first and push a page only when a shell is there.
 */
#include "pages/bulk_import/desktop/import_landing_desktop.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/service_locator.h"
#include "pages/bulk_import/desktop/file_import_desktop.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "pages/bulk_import/desktop/uploaded_sheets_list_desktop.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct LandingTexts {
    const char* heading;
    const char* line;
    const char* fileTitle;
};

// The texts are string literals, so the returned pointers stay valid for the whole run. Contacts
// leave the switch and share the final return with any value that has no case.
LandingTexts landingTexts(BulkImportEntity entity)
{
    switch (entity) {
    case BulkImportEntity::company:
        return { "Import your Companies into Kestrum", "Browse, search, and manage companies",
            "Import Companies From A File" };
    case BulkImportEntity::lead:
        return { "Import your Leads into Kestrum", "Browse, search, and manage leads", "Import Leads From A File" };
    case BulkImportEntity::contact:
        break;
    }
    return { "Import your Data into Kestrum", "Browse, search, and manage contacts", "Import Contacts From A File" };
}

} // namespace

ImportLandingDesktop::ImportLandingDesktop(BulkImportEntity entity, QWidget* parent)
    : QWidget(parent)
    , m_entity(entity)
{
    setObjectName(QStringLiteral("importLandingDesktop"));
    if (m_entity != BulkImportEntity::contact)
        import_desktop::ctrl()->setImportEntity(m_entity);
    const LandingTexts texts = landingTexts(entity);
    auto* column = box::column(this, { 32, 28, 32, 28 }, 6);
    column->addWidget(dt::label(QString::fromUtf8(texts.heading), 22, 700, tokens::kTextOnSurface, this));
    column->addWidget(dt::label(QString::fromUtf8(texts.line), 13, 400, tokens::kSecondaryGrey, this));
    column->addSpacing(20);
    // Equal stretch gives the cards the same width: on a page 960 wide, the margins leave 896,
    // less the gap of 20 is 876, so 438 each.
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    m_file = new import_desktop::ImportCard(
        QStringLiteral("note_add"), QStringLiteral("Import from a file"),
        QStringLiteral("You can upload your data in CSV or XLSX format. Choose the file and get started!"),
        [this] { openFile(); }, this);
    m_file->setObjectName(QStringLiteral("importFromFileCard"));
    m_sheet = new import_desktop::ImportCard(
        QStringLiteral("link"), QStringLiteral("Upload from sheet"),
        QStringLiteral("Copy the information directly from a spreadsheet or a comparable list."),
        [this] { openSheets(); }, this);
    m_sheet->setObjectName(QStringLiteral("uploadFromSheetCard"));
    row->addWidget(m_file, 1);
    row->addWidget(m_sheet, 1);
    column->addLayout(row);
    column->addStretch(1);
}

ImportLandingDesktop::~ImportLandingDesktop()
{
    // Looks the controller up instead of calling `ctrl()`, which would register a new one just to
    // reset it while the page is being torn down.
    if (m_entity != BulkImportEntity::contact && core::isRegistered<BulkImportController>())
        core::find<BulkImportController>()->setImportEntity(BulkImportEntity::contact);
}

void ImportLandingDesktop::openFile()
{
    BulkImportController* c = import_desktop::ctrl();
    // The reset comes before the entity is set, so the entity chosen here is the one that stands
    // when the file step opens.
    c->resetImport();
    if (m_entity != BulkImportEntity::contact)
        c->setImportEntity(m_entity);
    // Checked before the page is made, so without a shell no file step is built only to be
    // discarded.
    if (!import_desktop::nav())
        return;
    import_desktop::push(new FileImportDesktop, QString::fromUtf8(landingTexts(m_entity).fileTitle));
}

// Sets the entity as `openFile()` does, but does not call `resetImport()`, so the controller's
// other import state stays as it was.
void ImportLandingDesktop::openSheets()
{
    if (m_entity != BulkImportEntity::contact)
        import_desktop::ctrl()->setImportEntity(m_entity);
    if (!import_desktop::nav())
        return;
    import_desktop::push(new UploadedSheetsListDesktop, QStringLiteral("Uploaded Sheets"));
}

void ImportLandingDesktop::paintEvent(QPaintEvent*)
{
    import_desktop::paintPageBackground(this);
}

QWidget* createImportContactLandingDesktop(QWidget* parent)
{
    return new ImportLandingDesktop(BulkImportEntity::contact, parent);
}

QWidget* createImportCompanyLandingDesktop(QWidget* parent)
{
    return new ImportLandingDesktop(BulkImportEntity::company, parent);
}

QWidget* createImportLeadLandingDesktop(QWidget* parent)
{
    return new ImportLandingDesktop(BulkImportEntity::lead, parent);
}
