#pragma once

// The state of one bulk import of contacts, leads or companies, shared by
// every import screen: the rows of a picked CSV or XLSX file or of a Google
// Sheet tab (the first row is the header), the mapping of columns to CRM
// attributes (a default country code for phone columns), product tags,
// round-robin assignment, and the one multipart upload they become. It also
// keeps the saved Google Sheet imports (paged, synced, deleted).
//
// The upload goes through ApiService with the session's bearer and its
// refresh step. Only the mapped columns are sent, as a CSV text (CR LF rows,
// quoted where needed) under the source's name with ".csv"; `mapping` and
// `assignment_config` travel as JSON texts. Any 2xx answer is success; a
// refused upload keeps every input and holds the server's `message`.
//
// One controller serves a whole import flow: made by the first import page
// (or the compact routes' binding) and kept registered.

#include "common_model/dropdown_option_model.h"
#include "core/controller.h"
#include "core/observable.h"
#include "controller/list/record_list.h"
#include "core/refresh_controller.h"
#include "models/bulk_import/google_sheet_config_model.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/spreadsheet_rows.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// The import's target; its order is its index.
enum class BulkImportEntity { contact, lead, company };
// The import's source: a picked file, a Google Sheet tab, or Google Contacts (not offered).
enum class ImportContactType { file, sheet, google };
Q_DECLARE_METATYPE(ImportContactType)

struct ColumnMappingEntry {
    QString attribute; // an attribute's label, "ignore", or empty (none chosen)
    std::optional<QString> countryCode; // dial-code digits without "+"

    bool operator==(const ColumnMappingEntry&) const = default;
};
using ColumnMapping = QMap<int, ColumnMappingEntry>;

struct AssignableUser {
    json::Value id; // as the server sent it
    QString name; // trimmed; empty when the server gave none
    QString email;

    // The id as a whole number, -1 when it is none.
    qint64 numericId() const;
    bool operator==(const AssignableUser&) const = default;
};

class QTimer;

class BulkImportController : public core::Controller {
    Q_OBJECT
public:
    BulkImportController();
    ~BulkImportController() override;

    static inline const QString kSkipChoice = QStringLiteral("Skip this column");
    // The error of a sheet whose tabs were refused: it asks to check the sharing.
    static inline const QString kSheetNotShared = QStringLiteral(
        "Failed to fetch sheets. Please check if the document is shared as \"Anyone with link -> Viewer\"");
    static inline const QString kIgnore = QStringLiteral("ignore");
    static inline const QString kDefaultCountryCode = QStringLiteral("91");
    // Under the preview of a CSV file that was not UTF-8.
    static inline const QString kWindows1252Notice
        = QStringLiteral("This file is not UTF-8, so it was read as Windows-1252. Check that the names look right.");
    // Under the preview of a UTF-8 file some of whose bytes are not: where they are.
    static QString replacedBytesNotice(const QList<int>& lines);
    static constexpr int kConfigsPageSize = core::kPageSize;

    core::Rx<BulkImportEntity> importEntity { BulkImportEntity::contact };
    core::Rx<std::optional<QString>> pickedFileName;
    core::Rx<spreadsheet::Rows> parsedRows;
    struct PickedFile {
        QString name;
        QByteArray bytes;
        bool windows1252 = false; // a CSV file that was not UTF-8, read as Windows-1252
        QList<int> replacedLines; // a UTF-8 file's lines holding bytes that are not, replaced

        // What the preview says of how the file was read; empty when nothing need be said.
        QString encodingNotice() const;
    };
    std::optional<PickedFile> pickedFile;
    core::Rx<bool> isParsingFile { false };

    core::Rx<QString> sheetUrl;
    core::Rx<QString> sheetId;
    core::Rx<std::optional<QString>> sheetUrlError;
    core::RxList<json::Object> sheetTabs;
    core::Rx<bool> isLoadingTabs { false };
    core::Rx<bool> isLoadingSheetData { false };
    core::Rx<std::optional<json::Object>> selectedTab;

    core::Rx<ColumnMapping> columnMapping;
    core::RxList<DropdownOptionModel> mappingAttributes;
    core::Rx<bool> showMappingValidation { false };
    core::RxList<QString> productTags;
    core::RxList<AssignableUser> assignableUsers;
    core::Rx<bool> isLoadingUsers { false };
    core::RxList<qint64> assignees;
    core::Rx<bool> autoAssignEnabled { true };

    // The saved sheet imports, 20 a page, appended as they load; a refresh
    // supersedes the load on its way. The pull-to-refresh is told of each
    // load's outcome.
    RecordList<GoogleSheetConfigModel> configs;
    RefreshController configsRefresher;
    core::Rx<bool> isSubmitting { false };
    core::Rx<QString> submitError;

    // ---- Pure rules, shared with the tests and the benchmarks

    // The 35 attributes a column can be mapped to, "First Name" (`name`) to "Do not import" (`ignore`).
    static QList<DropdownOptionModel> attributeList();
    // The `/d/<id>` of a Google Sheet link; nothing when the link has none.
    static std::optional<QString> sheetIdOf(const QString& link);
    // What a re-encoded upload holds.
    struct Upload {
        QByteArray csv; // UTF-8, no byte-order mark
        json::Object mapping; // header text -> {attribute, countryCode}
        QList<int> keptColumns;
    };
    static Upload encodeUpload(
        const spreadsheet::Rows& rows, const ColumnMapping& mapping, const QList<DropdownOptionModel>& attributes);
    // One CSV field: quoted when it holds a comma, a quote, CR or LF, or begins or ends with a space.
    static QString csvField(const QString& text);
    // The upload's file name: the picked name with ".xls"/".xlsx" as ".csv" (any case), else name + ".csv".
    static QString csvFileName(const QString& pickedName);
    // A sheet upload's file name: the tab's title made safe for a file name
    // (separators and the like as "_", no leading or trailing dots) + ".csv",
    // "google_sheet.csv" for a title with nothing left.
    static QString sheetFileName(const QString& tabTitle);
    // Round-robin over `names`: position j gets one more record than the rest while j < total mod n.
    static QList<int> roundRobinCounts(int total, int people);
    // The name a column counts as: some entry's attribute is a name attribute.
    static bool mapsAName(const ColumnMapping& mapping, const QList<DropdownOptionModel>& attributes);
    // Counted on the mapping step: an attribute other than empty, "Select attribute", "Skip this column", "ignore".
    static bool isMappedAttribute(const QString& attribute);

    // ---- Life cycle and entity
    void resetImport();
    void setImportEntity(BulkImportEntity entity);
    // The route of a source; the compact stepper opens it.
    void onTapImport(ImportContactType type);

    // ---- File source
    QCoro::Task<> pickAndParseFile();
    // Reads the bytes of a picked file into the rows; false (nothing changed) when none came out.
    bool takeFile(const QString& fileName, const QByteArray& bytes);

    // ---- Sheet source and saved configurations
    // The link read as it is typed: its form is checked at once (the error
    // under the field), and a new sheet's tabs are asked for once the typing
    // has paused `kSheetPauseMs`, not at every keystroke.
    static constexpr int kSheetPauseMs = 600;
    void extractGSheetId(const QString& link);
    QCoro::Task<> fetchGSheetTabs(QString id);
    QCoro::Task<> fetchSheetData(QString id, QString tabTitle);
    void selectTab(const json::Object& tab);
    // Asks again for what the last load of the typed link could not bring
    // (its tabs, or the chosen tab's rows); nothing while one is on its way.
    QCoro::Task<> retrySheet();
    QCoro::Task<> fetchGoogleSheetConfigs(bool isRefresh = false);
    QCoro::Task<> refreshGoogleSheetConfigs() { return fetchGoogleSheetConfigs(true); }
    QCoro::Task<> loadMoreGoogleSheetConfigs() { return fetchGoogleSheetConfigs(false); }
    QCoro::Task<bool> deleteGoogleSheetConfig(qint64 id);
    QCoro::Task<bool> syncGoogleSheetConfig(qint64 id);
    // Starts a new sheet import: the link, id, error and tabs are cleared too.
    void resetSheet();

    // ---- Column mapping
    QCoro::Task<> fetchMappingAttributes();
    QStringList attributeOptions() const;
    void setColumnAttribute(int column, const QString& label);
    // The desktop picker: "Skip this column" removes the entry, any other label is stored alone.
    void chooseColumnAttribute(int column, const QString& label);
    void setColumnCountryCode(int column, const QString& dialCode);
    bool isNameMapped() const;
    int mappedCount() const;
    bool triggerMappingValidation();

    // ---- Product tags (the deals' tag catalogue)
    void searchTags(const QString& query);
    QCoro::Task<> createAndAddTag(QString name);
    void addTag(const QString& name);
    void removeTag(const QString& name);

    // ---- Assignment
    bool showLeadAssignment() const;
    QCoro::Task<> fetchAssignableUsers();
    void toggleMember(qint64 id);
    // The names of the chosen members, in the order chosen (a name, else the e-mail).
    QStringList assigneeNames() const;

    // ---- Submit
    QCoro::Task<bool> submitImport(ImportContactType type);
    // The upload's endpoint for the current entity.
    QString uploadUrl() const;
    // The form `submitImport` sends: text fields in order (for a sheet `sheet_url` and
    // `sheet_tab_name`, then `assignment_config`, `product_tags`, `mapping`), then the file.
    struct UploadForm {
        MultipartFields fields;
        MultipartFile file;
    };
    UploadForm uploadForm(ImportContactType type) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    // A refresh asked for while a load was on its way: the load that ends
    // last tells the pull-to-refresh that the refresh ended too.
    bool m_refreshToTell = false;
    QTimer* m_sheetPause = nullptr; // the pause before a typed link's tabs are asked for
};
