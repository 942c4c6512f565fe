/*
 * Lays out a fixed frame (step indicator, scroll area, button bar) once and swaps the widget
 * inside the scroll area whenever the controller's state changes. User actions go to the
 * controller; its change notifications come back through rebuild(), which picks buildUpload(),
 * buildMapping() or buildPreview() by the current step. The builders read controller values and
 * write none, so what is shown follows from that state plus m_cols. m_shownStep remembers the step
 * last drawn, which tells a redraw in place from a move to another step.
 */
#include "pages/shared/add_leads/compact/import_csv_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/import_preview/import_file_card.h"
#include "common_widgets/import_preview/import_step_indicator.h"
#include "common_widgets/import_preview/import_wizard_parts.h"
#include "common_widgets/import_preview/mapping_cards.h"
#include "common_widgets/import_preview/shared_preview_table.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/notification_banner/notification_banner.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/styled_box/styled_box.h"
#include "controller/vendaro_v2/vendaro_v2_csv_import_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString& kImportHeading = import_wizard::headingStyle();
const QString& kImportGrey = import_wizard::greyStyle();

} // namespace

ImportCsvScreen::ImportCsvScreen(QWidget* parent)
    : QWidget(parent)
{
    // A controller that is already registered is used as it is, with whatever file and step it
    // holds; otherwise one is registered before find() looks it up.
    if (!core::isRegistered<VendaroV2CsvImportController>())
        core::ServiceLocator::instance().lazyPut<VendaroV2CsvImportController>();
    m_c = core::find<VendaroV2CsvImportController>();

    QVBoxLayout* layout
        = import_wizard::screenColumn(this, QStringLiteral("importCsvScreen"), QStringLiteral("Import CSV"));
    m_steps = new ImportStepIndicator(
        { QStringLiteral("Upload"), QStringLiteral("Map Columns"), QStringLiteral("Preview") }, {}, this);
    layout->addWidget(m_steps);
    m_scroll = import_wizard::stepScroll(QStringLiteral("importCsvScroll"), this);
    layout->addWidget(m_scroll, 1);

    // Drops the notified value: rebuild() reads the controller itself, so one handler serves
    // several value types.
    QPointer<VendaroV2CsvImportController> c = m_c;
    PrimaryButton::Options primary;
    primary.cornerRadius = 0;
    // The submitting flag is read at press time, so a press during a running import does not call
    // next() again. The label is not set here because rebuild() changes it with the step.
    primary.onPressed = [c] {
        if (c && !c->isSubmitting.peek())
            c->next();
    };
    const import_wizard::ButtonBar bar
        = import_wizard::buttonBar(tokens::kTextCaptionSlate, tokens::kSlateBorder, QStringLiteral("0"), primary, this);
    m_back = bar.back;
    m_primary = bar.primary;
    m_primary->setObjectName(QStringLiteral("importPrimary"));
    connect(m_back, &QPushButton::clicked, this, [c] {
        if (c)
            c->back();
    });
    layout->addWidget(bar.bar);

    // The guard comes after the frame is built, so primaryButton() and backButton() are valid even
    // without a controller; body() then stays null.
    if (!m_c)
        return;
    const auto again = [this] { rebuild(); };
    m_c->currentStep.changes(m_lifetime, [again](const int&) { again(); });
    // Resetting m_shownStep makes rebuild() treat the step as newly entered, so the scroll
    // position starts at the top too.
    m_c->rows.changes(m_lifetime, [this](const spreadsheet::Rows&) {
        m_shownStep = -1; // a new file: the mapping columns are built anew
        rebuild();
    });
    m_c->fileName.changes(m_lifetime, [again](const std::optional<QString>&) { again(); });
    m_c->rowProblems.changes(m_lifetime, [again](const QList<spreadsheet::RowProblem>&) { again(); });
    m_c->columnMappings.changes(m_lifetime, [again](const QMap<int, QString>&) { again(); });
    m_c->showMappingErrors.changes(m_lifetime, [again](const bool&) { again(); });
    // Submitting changes just the button's spinner. The body is not rebuilt, so the preview table
    // stays in place while the import runs.
    m_c->isSubmitting.changes(m_lifetime, [this](const bool& busy) { m_primary->setLoading(busy); });
    // Draws the first body directly instead of waiting for a change.
    rebuild();
}

QList<ImportCsvScreen::MappingColumn> ImportCsvScreen::mappingColumns(const QList<QStringList>& rows)
{
    return import_wizard::sampleColumns(rows);
}

// Replaces the body with a new one for the current step. The order matters: m_cols must be filled
// before buildMapping() reads it, and the scroll offset must be read before the old body is taken
// out.
void ImportCsvScreen::rebuild()
{
    if (!m_c)
        return;
    const int step = m_c->currentStep.peek();
    const bool sameStep = step == m_shownStep;
    // The columns are sampled on entering the mapping step and reused while it stays open.
    // Choosing an attribute, for example, comes back here with step and m_shownStep both 1, so
    // m_cols is kept and the cards are redrawn from it with the new mapping.
    if (step == 1 && !sameStep)
        m_cols = mappingColumns(m_c->rows.peek());
    // A redraw of the same step keeps its scroll offset; another step or a new file starts at 0.
    const int keptScroll = sameStep ? m_scroll->verticalScrollBar()->value() : 0;
    m_shownStep = step;
    m_steps->setStep(step);
    m_back->setVisible(step > 0);
    // Steps 0 and 1 show "Next"; step 2 shows "Import". The press handler is the same for all of
    // them.
    m_primary->setLabel(step >= 2 ? QStringLiteral("Import") : QStringLiteral("Next"));
    m_primary->setLoading(m_c->isSubmitting.peek());

    QWidget* content = step == 0 ? buildUpload() : step == 1 ? buildMapping() : buildPreview();
    // setWidget() deletes the widget it replaces at once, so the old body is taken out first and
    // deleted later. The rebuild may have been started by a signal from a card inside that body,
    // which must outlive its own handler.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    m_body = content;
    m_scroll->setWidget(content);
    if (keptScroll > 0) {
        QPointer<QScrollArea> scroll = m_scroll;
        // The new body has not been laid out yet, and a scroll bar clamps a value to its present
        // range. Waiting for the event loop lets the range grow first; otherwise an offset of 400
        // could be cut short.
        QTimer::singleShot(0, this, [scroll, keptScroll] {
            if (scroll)
                scroll->verticalScrollBar()->setValue(keptScroll);
        });
    }
}

// The step has two faces: without rows it shows the heading and format hint, with rows a preview
// table and the column count. The file card appears in both, so another file can be picked, and
// the problem list depends on rowProblems alone.
QWidget* ImportCsvScreen::buildUpload()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("uploadStep"));
    auto* layout = box::column(body, QMargins(16, 16, 16, 16), 12);
    const spreadsheet::Rows& rows = m_c->rows.peek();
    if (rows.isEmpty()) {
        layout->addWidget(import_wizard::text(QStringLiteral("Upload your file"), kImportHeading, body));
        layout->addWidget(import_wizard::text(QStringLiteral("Supported formats: CSV, XLSX"), kImportGrey, body));
    }
    QPointer<VendaroV2CsvImportController> c = m_c;
    ImportFileCard::Options card;
    card.fileName = m_c->fileName.peek();
    card.emptyTitle = QStringLiteral("Select file or drag & drop");
    card.emptySubtitle = QStringLiteral("CSV or XLSX · max 10 MB");
    // The task is started on the controller's lifetime, not the screen's: this body is replaced as
    // soon as the file name or rows change, while the parse may still be going on.
    card.onTap = [c] {
        if (c)
            c->lifetime().start(c->pickAndParseFile());
    };
    layout->addWidget(new ImportFileCard(card, body));
    if (const QList<spreadsheet::RowProblem>& problems = m_c->rowProblems.peek(); !problems.isEmpty()) {
        // Each row left out, by its line, so the user can mend the file.
        constexpr int kListedProblems = 20;
        QStringList lines { problems.size() == 1 ? QStringLiteral("1 row was left out:")
                                                 : QStringLiteral("%1 rows were left out:").arg(problems.size()) };
        for (qsizetype i = 0; i < problems.size() && i < kListedProblems; ++i)
            lines << QStringLiteral("Line %1: %2").arg(problems.at(i).line).arg(problems.at(i).reason);
        // With 23 problems the banner reads "23 rows were left out:", then 20 lines, then "and 3
        // more". With exactly 20 no such last line is added.
        if (problems.size() > kListedProblems)
            lines << QStringLiteral("and %1 more").arg(problems.size() - kListedProblems);
        auto* banner = new NotificationBanner(lines.join(u'\n'), ToastType::warning, 13, std::nullopt, body);
        banner->setObjectName(QStringLiteral("rowProblemsBanner"));
        layout->addWidget(banner);
    }
    if (!rows.isEmpty()) {
        QList<QPair<int, QString>> columns;
        const QStringList& header = rows.front();
        // Pairs each header cell with its index, so the table can find the cell of a data row by
        // position: a header of Name, Phone gives {0, Name} and {1, Phone}.
        for (qsizetype i = 0; i < header.size(); ++i)
            columns.append({ int(i), header.at(i) });
        // Row 0 is the header and already supplies the column titles, so mid(1) passes just the
        // data rows.
        auto* table = new SharedPreviewTable(columns, rows.mid(1), {}, true, body);
        layout->addWidget(table);
        auto* banner = new NotificationBanner(QStringLiteral("Detected ") + QString::number(header.size())
                + QStringLiteral(" columns. Map them to contact fields in the next step."),
            ToastType::success, 13, std::nullopt, body);
        banner->setObjectName(QStringLiteral("detectedColumnsBanner"));
        layout->addWidget(banner);
    }
    layout->addStretch(1);
    return body;
}

// Draws one card per entry of m_cols, which rebuild() fills on entering this step; mappings and
// the warning are read afresh on every redraw.
QWidget* ImportCsvScreen::buildMapping()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("mappingStep"));
    auto* layout = box::column(body, QMargins(16, 16, 16, 16), 12);
    layout->addWidget(import_wizard::text(QStringLiteral("Map Your Data"), kImportHeading, body));
    layout->addWidget(
        import_wizard::text(QStringLiteral("Match each column to one of the 5 contact fields."), kImportGrey, body));
    const spreadsheet::Rows& rows = m_c->rows.peek();
    // The total comes from the header row's width, so a file without rows gives 0 and front() is
    // not called on an empty list.
    const int total = rows.isEmpty() ? 0 : int(rows.front().size());
    layout->addWidget(new MappingProgressCard(m_c->mappedCount(), total, body));
    // The warning needs both conditions, so it goes away on the redraw that follows mapping a
    // column to Name.
    if (m_c->showMappingErrors.peek() && !m_c->isNameMapped()) {
        layout->addWidget(import_wizard::nameMappingWarning(
            QStringLiteral("Please map at least one column to Name to continue."), body));
    }
    const QMap<int, QString>& mappings = m_c->columnMappings.peek();
    QPointer<VendaroV2CsvImportController> c = m_c;
    // The position in m_cols doubles as the key into the mappings, so m_cols must keep the column
    // order of the file.
    for (qsizetype i = 0; i < m_cols.size(); ++i) {
        ColumnMappingCard::Options o;
        o.columnName = m_cols.at(i).columnName;
        o.samples = m_cols.at(i).samples;
        const auto it = mappings.constFind(int(i));
        if (it != mappings.constEnd())
            o.selectedAttribute = *it;
        // Having an entry is not enough to count as mapped: the controller also judges the
        // attribute, since an entry can hold the ignore choice.
        o.isMapped = it != mappings.constEnd() && VendaroV2CsvImportController::isMappedAttribute(*it);
        o.options = VendaroV2CsvImportController::attributeOptions();
        const int column = int(i);
        o.onAttributeChanged = [c, column](const QString& label) {
            if (c)
                c->setColumnAttribute(column, label);
        };
        o.onCountryCodeChanged = [](const QString&) {};
        auto* card = new ColumnMappingCard(o, body);
        card->setObjectName(QStringLiteral("columnMappingCard"));
        layout->addWidget(card);
    }
    layout->addStretch(1);
    return body;
}

// Shows the data as it is mapped, with attribute names in place of the file's own titles. It
// returns an empty page when there are no rows, because front() below needs a header.
QWidget* ImportCsvScreen::buildPreview()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("previewStep"));
    auto* layout = box::column(body, QMargins(16, 16, 16, 16), 12);
    const spreadsheet::Rows& rows = m_c->rows.peek();
    if (rows.isEmpty()) {
        layout->addStretch(1);
        return body;
    }
    const QStringList& header = rows.front();
    const QMap<int, QString>& mappings = m_c->columnMappings.peek();
    QList<QPair<int, QString>> columns;
    // Columns without an entry or set to ignore are skipped. With 0 mapped to Name, 1 ignored and
    // 2 unmapped, just {0, Name} remains, and the index still points at the original cell.
    for (qsizetype i = 0; i < header.size(); ++i) {
        const auto it = mappings.constFind(int(i));
        if (it != mappings.constEnd() && *it != VendaroV2CsvImportController::kIgnore)
            columns.append({ int(i), *it });
    }
    // With nothing mapped, the whole file is shown under its own titles.
    if (columns.isEmpty())
        for (qsizetype i = 0; i < header.size(); ++i)
            columns.append({ int(i), header.at(i) });
    layout->addWidget(import_wizard::text(QStringLiteral("Data Preview"), kImportHeading, body));
    layout->addWidget(import_wizard::text(QStringLiteral("Review contacts before importing."), kImportGrey, body));
    auto* summary = styledBox(QStringLiteral("importSummary"),
        QStringLiteral("#importSummary{background:white;border:1px solid %1;border-radius:8px;}")
            .arg(tokens::css(tokens::kBorderGrey)),
        body);
    auto* line = box::row(summary, QMargins(14, 12, 14, 12));
    line->addWidget(import_wizard::text(QStringLiteral("Import Summary"),
        QStringLiteral("color:%1;font-weight:600;").arg(tokens::css(tokens::kTextPrimarySlate)), summary));
    line->addStretch(1);
    // The header is not counted: 51 rows in the file read as "Total Rows: 50".
    auto* total = import_wizard::text(QStringLiteral("Total Rows: ") + QString::number(rows.size() - 1),
        QStringLiteral("color:%1;font-weight:600;").arg(tokens::css(tokens::kAccentBlue)), summary);
    total->setObjectName(QStringLiteral("totalRows"));
    total->setWordWrap(false);
    line->addWidget(total);
    layout->addWidget(summary);
    // A file holding just its header has size 1 and gets the placeholder card instead of a table
    // without rows.
    if (!columns.isEmpty() && rows.size() > 1) {
        layout->addWidget(new SharedPreviewTable(columns, rows.mid(1), {}, false, body));
    } else {
        auto* empty = styledBox(QStringLiteral("emptyPreview"),
            QStringLiteral("#emptyPreview{background:white;border:1px solid %1;border-radius:8px;}")
                .arg(tokens::css(tokens::kBorderGrey)),
            body);
        auto* col = box::column(empty, QMargins(16, 24, 16, 24));
        col->addWidget(
            new MaterialIcon(QStringLiteral("table_chart"), 32, QColor::fromRgba(tokens::kDisabledText), empty), 0,
            Qt::AlignHCenter);
        auto* title = import_wizard::text(QStringLiteral("No data to preview"),
            QStringLiteral("color:%1;font-weight:600;").arg(tokens::css(tokens::kTextPrimarySlate)), empty);
        title->setAlignment(Qt::AlignHCenter);
        auto* sub = import_wizard::text(QStringLiteral("Map your columns first."), kImportGrey, empty);
        sub->setAlignment(Qt::AlignHCenter);
        col->addWidget(title);
        col->addWidget(sub);
        layout->addWidget(empty);
    }
    layout->addStretch(1);
    return body;
}
