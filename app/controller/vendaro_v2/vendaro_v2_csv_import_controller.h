#pragma once

// The three-step import of a contact file into the second-version outreach
// agent: Upload (pick and read a CSV or XLSX file), Map Columns (each column
// to one of five contact fields, Name required) and Preview, after which
// the mapped rows go to `VendaroV2Controller::importContacts`. Opened with a
// callback as the route argument, the last step hands it the mapped contacts
// instead of sending them. Reset when its route closes.

#include "controller/add_leads_callback.h"
#include "core/controller.h"
#include "core/observable.h"
#include "utils/json.h"
#include "utils/spreadsheet_rows.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class VendaroV2Controller;

class VendaroV2CsvImportController : public core::Controller {
    Q_OBJECT
public:
    explicit VendaroV2CsvImportController(AddLeadsCallback onFinish = {});

    static inline const QString kIgnore = QStringLiteral("ignore");
    static inline const QString kSkipChoice = QStringLiteral("Skip this column");

    core::Rx<int> currentStep { 0 }; // 0 Upload, 1 Map Columns, 2 Preview
    core::Rx<std::optional<QString>> fileName;
    core::Rx<spreadsheet::Rows> rows; // the first row is the header; only rows that could be read
    // The rows of the picked file that were left out, by line, with the reason.
    core::Rx<QList<spreadsheet::RowProblem>> rowProblems;
    core::Rx<bool> isParsing { false };
    core::Rx<QMap<int, QString>> columnMappings; // column index -> a field label or "ignore"
    core::Rx<bool> showMappingErrors { false };
    core::Rx<bool> isSubmitting { false };
    core::Rx<QString> errorMessage;

    bool hasFinishCallback() const { return bool(m_onFinish); }

    // "Skip this column", then "Name", "Email", "Company", "Role / Title", "Website".
    static QStringList attributeOptions();
    // The field a label is sent as ("Role / Title" -> "title"); empty for any other text.
    static QString fieldOfLabel(const QString& label);
    // A column counts as mapped when it has an attribute other than "ignore" and "Select attribute".
    static bool isMappedAttribute(const QString& attribute);

    void setColumnAttribute(int column, const QString& label);
    bool isNameMapped() const;
    int mappedCount() const;
    bool triggerMappingValidation();

    QCoro::Task<> pickAndParseFile();
    void next();
    void back();
    QCoro::Task<> finish();
    QCoro::Task<bool> submitImport();
    void resetImport();

    // Splits read rows (the header first; `lines` their file lines, or none
    // for a workbook) into the rows kept and the problems of the others: a
    // row with text beyond the header's columns, or a cell of an e-mail
    // column that is not an e-mail address.
    static std::pair<spreadsheet::Rows, QList<spreadsheet::RowProblem>> checkRows(
        const spreadsheet::Rows& rows, const QList<int>& lines);

    // One map per data row, keyed by the mapped fields; rows that give no key are left out.
    QList<QVariantMap> mappedContacts() const;

protected:
    void onInit() override;
    void onClose() override;

private:
    VendaroV2Controller* vendaroCtrl() const;

    AddLeadsCallback m_onFinish;
};
