#pragma once

// The one state holder of the template feature, shared by the list page,
// the create page, the two form routes and the preview: `templates`, a
// record list that adds pages of 20 (newest first) as they load, with a
// server-side search; filters applied on the client; the bulk delete; the
// form state of the e-mail and WhatsApp forms with their saves; and the
// template preview.
//
// Loads: one first-page load and one next-page load at a time. A first page
// whose search text is no longer the current one is dropped, and a search
// asked for while a first page loads is loaded when that load ends; a next
// page started before a first page is dropped when it comes back. A full
// page of 20 promises another, whatever the answer's `next` says.

#include "common_model/applied_filter.h"
#include "controller/list/bulk_action.h"
#include "controller/list/filter_form.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/rich_text_editor_key.h"
#include "core/text_editing_controller.h"
#include "models/template/template_model.h"
#include "service/template_service.h"

#include <QCoroTask>
#include <QVariantMap>

#include <optional>

class QTimer;

class TemplateController : public core::Controller {
    Q_OBJECT
public:
    TemplateController();
    ~TemplateController() override;

    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 1000;

    // List: the rows, total, paging, failure, search text and selection.
    RecordList<Template> templates;
    // The last delete's tally when some failed ("2 deleted, 1 failed").
    core::Rx<QString> errorMessage;
    TextEditingController searchController; // the compact list's field
    core::Rx<bool> isSearching { false };
    RefreshController refreshController;

    // Filters on the loaded rows.
    TextEditingController filterNameController;
    core::Rx<QString> filterType;
    core::Rx<QString> filterStatus;
    core::Rx<std::optional<bool>> filterDefaultOnly;
    core::RxList<AppliedFilter> appliedFilters;

    core::Rx<bool> isDeleting { false };

    // Forms.
    core::Rx<bool> isSaving { false };
    core::Rx<std::optional<qint64>> editingTemplateId;
    core::Rx<QString> templateName;
    core::Rx<QString> templateType;
    core::Rx<bool> isDefault { false };
    TextEditingController subjectController; // the subject editor's initial text
    TextEditingController bodyController; // the body editor's initial HTML
    RichTextEditorKey subjectEditorKey;
    RichTextEditorKey bodyEditorKey;
    core::Rx<QString> subjectHtml;
    core::Rx<QString> subjectText;
    core::Rx<QString> bodyHtml;
    core::Rx<QString> bodyText;
    // "subject" or "body": the e-mail editor focused last, where chips go.
    QString activeField = QStringLiteral("body");
    TextEditingController headerController;
    TextEditingController whatsappBodyController; // the body editor's initial HTML
    TextEditingController footerController;
    RichTextEditorKey whatsappBodyEditorKey;
    core::Rx<QString> whatsappBodyHtml;
    core::Rx<QString> whatsappBodyText;
    // The quick-reply labels of the WhatsApp template being edited.
    core::RxList<QString> buttonLabels;
    const QStringList variableChips { QStringLiteral("Name"), QStringLiteral("Sender's Company"),
        QStringLiteral("Receiver's Company"), QStringLiteral("Date"), QStringLiteral("Email"),
        QStringLiteral("Phone") };

    // Preview.
    core::Rx<std::optional<Template>> previewTemplate;
    core::Rx<std::optional<qint64>> previewTemplateId;
    core::Rx<bool> isPreviewLoading { false };
    core::Rx<QString> previewError;

    QCoro::Task<> fetchTemplates(bool loadMore = false);
    QCoro::Task<> refreshTemplates();
    QCoro::Task<> onRefresh();
    QCoro::Task<> onLoading();
    void onSearchChanged(const QString& text);
    void clearSearch();
    void toggleSearch();

    void calculateAppliedFilters();
    void applyTemplateFilter();
    void clearTemplateFilter();
    void removeAppliedFilter(const QString& key);
    // The loaded templates that pass the filters (letter case ignored).
    QList<Template> filteredTemplates() const;

    void toggleSelectionMode();
    void toggleTemplateSelection(qint64 id);
    void selectAllTemplates();
    void clearSelection();
    // One DELETE per selected id (the bulk routine): what was done and what
    // failed, which the screen tells with `deleteTexts` through `bulk::tell`
    // ("2 deleted, 1 failed"); a failure's count is kept in `errorMessage`.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    static BulkTexts deleteTexts();
    static QCoro::Task<EndpointReply> removeTemplate(qint64 id);

    void insertVariable(const QString& chipLabel);
    QCoro::Task<> saveEmailTemplate();
    QCoro::Task<> saveWhatsAppTemplate();
    void updateWhatsAppPreview();
    // Fills the form from `t` and opens its form route.
    void editTemplate(const Template& t);
    void clearTemplateForm();

    void initTemplatePreview(const QVariant& arguments = {});
    QCoro::Task<> fetchTemplateById(qint64 id);

    // "{{" + the label lower-cased, without apostrophes, blanks as "_" + "}}".
    static QString placeholderFor(const QString& chipLabel);
    // Each {{...}} of `text`, as written, mapped to "" (added to `into`).
    static void extractVariables(const QString& text, json::Object& into);
    // The two save bodies, keys in the order the server is sent them.
    json::Object emailSaveBody(const QString& subject, const QString& bodyHtmlContent) const;
    json::Object whatsappSaveBody(const QString& header, const QString& bodyHtmlContent, const QString& footer) const;

Q_SIGNALS:
    // The WhatsApp header or footer changed (a live preview redraws).
    void whatsappPreviewChanged();
    // A new template was stored and the list reloaded with it.
    void templateCreated();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> save(bool whatsapp);
    // The filter form's text and choice fields under their chips' keys.
    FilterForm filterForm();

    TemplateService m_service;
    QTimer* m_searchDebounce = nullptr;
    // A first page asked for while one loads: sent when that one ends.
    bool m_firstPageWanted = false;
};
