/*
 * Turns a picked sheet into contacts through shared observable state. pickAndParseFile() passes
 * what it read through checkRows() and stores the outcome in rows; setColumnAttribute() fills
 * columnMappings by column index; mappedContacts() joins the two anew at each call, so no mapped
 * copy can go stale. next() gates the steps and on the last one starts finish(), which either
 * gives the contacts to the callback or awaits submitImport(). A coroutine that needs members
 * after an await checks its lifetime guard first.
 */
#include "controller/vendaro_v2/vendaro_v2_csv_import_controller.h"

#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/csv_file_mixin.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// One choice of the mapping step: columnMappings stores the label, and the contact map is keyed by
// the field.
struct CsvImportField {
    const char* label;
    const char* field;
};

// The order here is the order of the choices. isNameMapped() compares with the literal "Name", so
// changing that label here alone would block the mapping step for good.
constexpr std::array<CsvImportField, 5> kCsvImportFields { {
    { "Name", "name" },
    { "Email", "email" },
    { "Company", "company_name" },
    { "Role / Title", "title" },
    { "Website", "website" },
} };

} // namespace

VendaroV2CsvImportController::VendaroV2CsvImportController(AddLeadsCallback onFinish)
    : m_onFinish(std::move(onFinish))
{
}

// A callback given to the constructor wins over the route argument. An argument of another type
// leaves m_onFinish empty, and finish() then submits the contacts itself.
void VendaroV2CsvImportController::onInit()
{
    if (m_onFinish)
        return;
    const QVariant argument = core::Navigator::instance().arguments();
    if (argument.metaType() == QMetaType::fromType<AddLeadsCallback>())
        m_onFinish = argument.value<AddLeadsCallback>();
}

void VendaroV2CsvImportController::onClose()
{
    resetImport();
}

QStringList VendaroV2CsvImportController::attributeOptions()
{
    QStringList out { kSkipChoice };
    for (const CsvImportField& f : kCsvImportFields)
        out.append(QString::fromLatin1(f.label));
    return out;
}

// The match is exact and case-sensitive. The "ignore" marker is no label, so it gives an empty
// field too.
QString VendaroV2CsvImportController::fieldOfLabel(const QString& label)
{
    for (const CsvImportField& f : kCsvImportFields)
        if (label == QLatin1StringView(f.label))
            return QString::fromLatin1(f.field);
    return {};
}

bool VendaroV2CsvImportController::isMappedAttribute(const QString& attribute)
{
    return !attribute.isEmpty() && attribute != kIgnore && attribute != u"Select attribute";
}

// Choosing again for a column replaces its earlier entry. The same label on another column is left
// alone; mappedContacts() decides between the two.
void VendaroV2CsvImportController::setColumnAttribute(int column, const QString& label)
{
    columnMappings.update([&](QMap<int, QString>& map) { map.insert(column, label == kSkipChoice ? kIgnore : label); });
}

bool VendaroV2CsvImportController::isNameMapped() const
{
    for (const QString& attribute : columnMappings.peek())
        if (attribute == u"Name")
            return true;
    return false;
}

// Counts columns, not distinct fields: two columns set to "Email" count as 2.
int VendaroV2CsvImportController::mappedCount() const
{
    int count = 0;
    for (const QString& attribute : columnMappings.peek())
        count += isMappedAttribute(attribute) ? 1 : 0;
    return count;
}

// The flag goes up even when the check passes, and within this class only resetImport() lowers it.
bool VendaroV2CsvImportController::triggerMappingValidation()
{
    showMappingErrors = true;
    return isNameMapped();
}

QCoro::Task<> VendaroV2CsvImportController::pickAndParseFile()
{
    if (isParsing.peek())
        co_return;
    const auto alive = lifetime().guard();
    isParsing = true;
    const SheetPick pick = co_await CsvFileMixin::pickAndParseRows(spreadsheet::Broken::ReportRows);
    if (!alive)
        co_return;
    isParsing = false;
    if (!pick.error.isEmpty()) {
        customSnackBar(pick.message(), ToastType::failed);
        co_return;
    }
    // Neither an error nor a sheet ends quietly, with the earlier file and its mappings still in
    // place.
    if (!pick.sheet)
        co_return;
    auto [kept, problems] = checkRows(pick.sheet->rows, pick.sheet->lines);
    // Both sources of problems are merged and sorted by line, so that first() below is the
    // earliest one in the file.
    problems += pick.sheet->problems;
    std::sort(problems.begin(), problems.end(),
        [](const spreadsheet::RowProblem& a, const spreadsheet::RowProblem& b) { return a.line < b.line; });
    // kept includes the header, so a size of 1 means no data row. A sheet with only a header and
    // no problems still goes through; submitImport() later answers it with "No contacts to
    // import".
    if (kept.size() <= 1 && !problems.isEmpty()) {
        // No row to import: the file is refused as a whole, and what was shown stays.
        customSnackBar(
            SheetPick { std::nullopt, pick.sheet->fileName, problems.first().reason }.message(), ToastType::failed);
        co_return;
    }
    rowProblems = problems;
    fileName = pick.sheet->fileName;
    rows = kept;
    // Mappings are keyed by column index and would point at unrelated columns of the new header.
    columnMappings = QMap<int, QString>();
}

void VendaroV2CsvImportController::next()
{
    const int step = currentStep.peek();
    if (step == 0 && rows.peek().isEmpty()) {
        customSnackBar(QStringLiteral("Please upload a file first"), ToastType::warning);
        return;
    }
    if (step == 1 && !triggerMappingValidation()) {
        customSnackBar(QStringLiteral("Please map at least the Name column to continue"), ToastType::warning);
        return;
    }
    if (step >= 2) {
        // next() does not wait for the outcome. After a failed submit currentStep stays at 2 with
        // rows and mappings kept, so the import can be tried again.
        lifetime().then(finish(), [] {});
        return;
    }
    currentStep = step + 1;
}

void VendaroV2CsvImportController::back()
{
    if (currentStep.peek() > 0)
        currentStep = currentStep.peek() - 1;
}

QCoro::Task<> VendaroV2CsvImportController::finish()
{
    if (m_onFinish) {
        // The route closes (and this controller with it) before the callback runs.
        const AddLeadsCallback callback = m_onFinish;
        // Has to be built before back(): closing runs onClose(), which empties rows and
        // columnMappings. Callback and contacts are locals of the coroutine, so the await below
        // needs nothing from this object.
        QList<QVariantMap> contacts = mappedContacts();
        core::Navigator::instance().back();
        co_await callback(std::move(contacts));
        co_return;
    }
    const auto alive = lifetime().guard();
    const bool ok = co_await submitImport();
    if (!alive)
        co_return;
    if (ok) {
        customSnackBar(QStringLiteral("Contacts imported successfully!"), ToastType::success);
        resetImport();
        core::Navigator::instance().back();
        co_return;
    }
    const QString why = errorMessage.peek();
    customSnackBar(why.isEmpty() ? QStringLiteral("Failed to import contacts") : why, ToastType::failed);
}

std::pair<spreadsheet::Rows, QList<spreadsheet::RowProblem>> VendaroV2CsvImportController::checkRows(
    const spreadsheet::Rows& rows, const QList<int>& lines)
{
    if (rows.isEmpty())
        return {};
    const QStringList& header = rows.front();
    // The columns are recognised by header text because no mapping exists yet at this point. "Work
    // Email" and "E-Mail 2" both match.
    QList<qsizetype> emailColumns;
    for (qsizetype c = 0; c < header.size(); ++c) {
        const QString name = header.at(c).trimmed().toLower();
        if (name.contains(u"email") || name.contains(u"e-mail"))
            emailColumns.append(c);
    }
    spreadsheet::Rows kept { header };
    QList<spreadsheet::RowProblem> problems;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        const int line = r < lines.size() ? lines.at(r) : int(r + 1);
        // Trailing empty cells (a delimiter at the line's end) are no extra column.
        qsizetype used = row.size();
        // With a header of 3, a row of a, b, c and two blank cells shrinks from 5 to 3 and passes.
        // If the fifth cell holds text, used stays 5 and the row is refused.
        while (used > header.size() && row.at(used - 1).trimmed().isEmpty())
            --used;
        if (used > header.size()) {
            problems.append(
                { line, QStringLiteral("it has %1 fields, the header has %2").arg(used).arg(header.size()) });
            continue;
        }
        QString badEmail;
        // A row shorter than the header reads as empty here, and an empty address is allowed. The
        // first bad cell is enough, so a row yields one problem at most.
        for (qsizetype c : emailColumns) {
            const QString cell = c < row.size() ? row.at(c).trimmed() : QString();
            if (!cell.isEmpty() && !patterns::isValidEmailAddress(cell)) {
                badEmail = cell;
                break;
            }
        }
        if (!badEmail.isNull()) {
            problems.append({ line, u'"' + badEmail + QStringLiteral("\" is not an e-mail address") });
            continue;
        }
        // Kept as read, neither padded nor cut, so users of rows must check a row's length before
        // indexing it.
        kept.append(row);
    }
    return { kept, problems };
}

QList<QVariantMap> VendaroV2CsvImportController::mappedContacts() const
{
    const spreadsheet::Rows& all = rows.peek();
    if (all.isEmpty())
        return {};
    // Column -> field, in column order; a later column of the same field wins.
    QList<std::pair<int, QString>> plan;
    const QMap<int, QString>& mappings = columnMappings.peek();
    // Walks the header's columns instead of the map, so an entry with an index outside the header
    // has no effect.
    for (int column = 0; column < all.front().size(); ++column) {
        const auto it = mappings.constFind(column);
        if (it == mappings.constEnd() || *it == kIgnore)
            continue;
        const QString field = fieldOfLabel(*it);
        if (!field.isEmpty())
            plan.append({ column, field });
    }
    QList<QVariantMap> out;
    for (qsizetype r = 1; r < all.size(); ++r) {
        const QStringList& row = all.at(r);
        QVariantMap contact;
        // With "Email" on columns 1 and 3, a row of 4 cells takes column 3 even if that cell is
        // blank, while a row of 2 cells keeps column 1.
        for (const auto& [column, field] : plan)
            if (column < row.size())
                contact.insert(field, row.at(column));
        // Empty only if the row reaches no mapped column or nothing is mapped; blank cells still
        // give keys.
        if (!contact.isEmpty())
            out.append(contact);
    }
    return out;
}

// Null if no agent controller is registered; it is looked up, never created here.
VendaroV2Controller* VendaroV2CsvImportController::vendaroCtrl() const
{
    return core::isRegistered<VendaroV2Controller>() ? core::find<VendaroV2Controller>() : nullptr;
}

QCoro::Task<bool> VendaroV2CsvImportController::submitImport()
{
    if (isSubmitting.peek())
        co_return false;
    const auto alive = lifetime().guard();
    isSubmitting = true;
    errorMessage = QString();
    QString failure;
    if (rows.peek().isEmpty()) {
        failure = QStringLiteral("No file selected");
    } else {
        const QList<QVariantMap> contacts = mappedContacts();
        QPointer<VendaroV2Controller> agent = vendaroCtrl();
        if (contacts.isEmpty()) {
            failure = QStringLiteral("No contacts to import");
        } else if (!agent) {
            failure = QStringLiteral("Import failed");
        } else {
            QList<json::Object> bodies = VendaroV2Controller::contactBodies(contacts);
            const std::optional<json::Object> reply = co_await agent->importContacts(std::move(bodies));
            if (!alive)
                co_return false;
            // A missing, null or empty "errors" list means success. A filled list fails the
            // import, and so does a value of another kind, with its own message.
            const json::Value* errors = reply ? reply->if_contains("errors") : nullptr;
            if (!reply)
                failure = QStringLiteral("Import failed");
            else if (errors && !errors->is_array() && !errors->is_null())
                failure = QStringLiteral("Error: the reply's errors are not a list");
            else if (errors && errors->is_array() && !errors->as_array().empty())
                failure = QStringLiteral("Import failed");
        }
    }
    // The reason is stored before isSubmitting drops, so code reacting to the end of the submit
    // already finds it.
    errorMessage = failure;
    isSubmitting = false;
    co_return failure.isEmpty();
}

// isParsing and isSubmitting are left out because the running coroutines own them and lower them
// themselves. m_onFinish stays as well.
void VendaroV2CsvImportController::resetImport()
{
    currentStep = 0;
    fileName = std::nullopt;
    rows = spreadsheet::Rows();
    rowProblems = QList<spreadsheet::RowProblem>();
    columnMappings = QMap<int, QString>();
    showMappingErrors = false;
    errorMessage = QString();
}
