/*
 * Lists, filters and deletes message templates, and runs the email and WhatsApp forms and the
 * preview page. Pages and search come from the server, while the filters narrow the rows already
 * held. editTemplate() fills the form and opens its page; save() checks it, collects the {{...}}
 * placeholders into the body, sends it and on success reloads the list. The forms prefer the live
 * rich text editors and fall back on stored text when an editor is not up. Loading, saving and
 * deleting each have a flag that turns away or postpones an overlapping call.
 */
#include "controller/templates/template_controller.h"

#include "service/failure_text.h"
#include "controller/list/refreshed_list.h"
#include "controller/list/search_debounce.h"
#include "controller/list/bulk_action.h"
#include "core/navigator.h"
#include "service/api_response.h"
#include "utils/log.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Used both to open the form pages and, in save(), to tell whether the form is still the page in
// front, so they must match the routes as registered.
const QString kTemplateEmailRoute = QStringLiteral("/add-email-template");
const QString kTemplateWhatsappRoute = QStringLiteral("/add-whatsapp-template");

} // namespace

// Sets the list up before onInit() asks for the first page, and wires the editors: focus decides
// where insertVariable() writes, and header or footer edits announce a new preview.
TemplateController::TemplateController()
    : templates(RecordList<Template>::Config {})
{
    RecordList<Template>::Config& c = templates.config();
    c.paging = Paging::Append;
    c.url = [](int page, int, const QString& search) {
        query::Pairs params { { QStringLiteral("page"), QString::number(page) },
            { QStringLiteral("page_size"), QString::number(kPageSize) },
            { QStringLiteral("ordering"), QStringLiteral("-created_on") } };
        // Without a search the parameter is left out altogether, not sent empty.
        if (!search.isEmpty())
            params.append({ QStringLiteral("search"), search });
        return TemplateService::listUrl(params);
    };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<Template>> {
        std::optional<TemplatesModel> model = TemplatesModel::fromBytes(body, error);
        if (!model)
            return std::nullopt;
        return PagedResponse<Template> { model->count, model->next.value_or(QString()), std::move(model->results) };
    };
    // Any refusal reads "Server error"; a failed call or body says its own text.
    c.failureText = QStringLiteral("Server error");
    c.serverReason = false;
    // A full page promises another, even when the answer names no next page.
    c.moreOnFullPage = true;
    c.dropStaleSearch = true;
    templates.state.pageSize = kPageSize;

    m_searchDebounce = searchDebounce(this, QStringLiteral("templateSearchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchTemplates(), this, [] {}); });
    connect(
        &subjectEditorKey, &RichTextEditorKey::focusGained, this, [this] { activeField = QStringLiteral("subject"); });
    connect(&bodyEditorKey, &RichTextEditorKey::focusGained, this, [this] { activeField = QStringLiteral("body"); });
    connect(&headerController, &TextEditingController::textChanged, this, [this] { updateWhatsAppPreview(); });
    connect(&footerController, &TextEditingController::textChanged, this, [this] { updateWhatsAppPreview(); });
}

TemplateController::~TemplateController() = default;

// Starts the first load in the background; the rows appear once it is answered.
void TemplateController::onInit()
{
    QCoro::connect(fetchTemplates(), this, [] {});
}

// The timer is stopped first so that a search still waiting cannot start a load after the close.
// The noted request is dropped as well, since a load that resumes later would otherwise look at
// it.
void TemplateController::onClose()
{
    m_searchDebounce->stop();
    templates.cancel();
    m_firstPageWanted = false;
}

// Loads a further page, or the first page again. While a load is running, a first-page request is
// only noted and returns at once, so its caller does not wait for the rows; the load in progress
// serves it when it ends.
QCoro::Task<> TemplateController::fetchTemplates(bool loadMore)
{
    if (loadMore) {
        co_await templates.loadMore();
        co_return;
    }
    if (templates.state.isLoading.peek()) {
        m_firstPageWanted = true;
        co_return;
    }
    const core::Lifetime::Guard alive = lifetime().guard();
    // Remembers which search this load answers. If "in" is loading when "inv" is asked for, the
    // two differ afterwards and a second load runs; if the text is back to "in" by then, the rows
    // already fit and nothing more is sent.
    const QString sent = templates.state.searchText.peek();
    co_await templates.load();
    if (!alive || isClosed())
        co_return;
    // A search asked for while this page loaded is served now.
    if (m_firstPageWanted) {
        // Lowered before the nested call, so that a search arriving during that load can be noted
        // in its turn.
        m_firstPageWanted = false;
        if (sent != templates.state.searchText.peek())
            co_await fetchTemplates();
    }
}

QCoro::Task<> TemplateController::refreshTemplates()
{
    co_await fetchTemplates();
}

// Ends the pull indicator when the load is done; the lifetime guard goes along because the
// controller may close before then. onLoading() does the same for a further page, and the flag
// tells the two apart.
QCoro::Task<> TemplateController::onRefresh()
{
    return endPullAfter(refreshTemplates(), templates.state, refreshController, false, lifetime().guard());
}

QCoro::Task<> TemplateController::onLoading()
{
    return endPullAfter(fetchTemplates(true), templates.state, refreshController, true, lifetime().guard());
}

// The text is stored at once but the request waits for the timer. Each keystroke starts the timer
// afresh, so quick typing leads to one load, which reads the latest text.
void TemplateController::onSearchChanged(const QString& text)
{
    templates.state.searchText = text;
    m_searchDebounce->start();
}

// Goes through onSearchChanged(), so the unsearched list comes back after the same short delay.
void TemplateController::clearSearch()
{
    searchController.clear();
    onSearchChanged(QString());
}

void TemplateController::toggleSearch()
{
    isSearching = false;
}

// Ties each filter key to the field that holds it. The form is built anew for each use and points
// at the controller's own fields, so chips(), clear() and remove() work on the live values and a
// new filter of these kinds is added here.
FilterForm TemplateController::filterForm()
{
    FilterForm form;
    form.texts = { { QStringLiteral("template_name"), &filterNameController } };
    form.choices = { { QStringLiteral("type"), &filterType }, { QStringLiteral("status"), &filterStatus } };
    return form;
}

void TemplateController::calculateAppliedFilters()
{
    QList<AppliedFilter> out = filterForm().chips();
    // This filter has three states: unset gives no chip, true gives "Yes" and false gives "No".
    if (const std::optional<bool> d = filterDefaultOnly.peek())
        out.append({ QStringLiteral("default_only"), *d ? QStringLiteral("Yes") : QStringLiteral("No"), {} });
    appliedFilters.assign(std::move(out));
}

// Sends no request. The selection is cleared so that a row the filter now hides does not stay
// chosen for deletion; the rows themselves are unchanged, so refresh() is needed to announce them
// again.
void TemplateController::applyTemplateFilter()
{
    calculateAppliedFilters();
    clearSelection();
    templates.state.rows.refresh();
}

void TemplateController::clearTemplateFilter()
{
    appliedFilters.clear();
    filterForm().clear();
    filterDefaultOnly = std::nullopt;
}

// The default-only filter is not part of filterForm(), so its key is handled here once the form
// has not taken it.
void TemplateController::removeAppliedFilter(const QString& key)
{
    if (!filterForm().remove(key) && key == u"default_only")
        filterDefaultOnly = std::nullopt;
    calculateAppliedFilters();
}

// Applies the filters to the rows held, and a row must pass every filter that is set. Further rows
// that match may still come with a later page, since the server is not told of these filters.
QList<Template> TemplateController::filteredTemplates() const
{
    const QString name = filterNameController.text().trimmed().toLower();
    const QString type = filterType.value().trimmed().toLower();
    const QString status = filterStatus.value().trimmed().toLower();
    const std::optional<bool> defaultOnly = filterDefaultOnly.value();
    const QList<Template>& all = templates.state.rows.value();
    if (name.isEmpty() && type.isEmpty() && status.isEmpty() && !defaultOnly)
        return all;
    QList<Template> out;
    for (const Template& t : all) {
        // The name may match in part while type and status must match whole, case aside: "mail"
        // finds a template named "Welcome mail", but as a type it does not match "EMAIL".
        if (!name.isEmpty() && !t.templateName.toLower().contains(name))
            continue;
        if (!type.isEmpty() && t.templateType.toLower() != type)
            continue;
        if (!status.isEmpty() && t.templateStatus.toLower() != status)
            continue;
        // False is a real choice: it keeps the templates that are not the default. Only an unset
        // value skips this test.
        if (defaultOnly && *defaultOnly != t.isDefault)
            continue;
        out.append(t);
    }
    return out;
}

void TemplateController::toggleSelectionMode()
{
    templates.state.setSelectionMode(!templates.state.selectionMode.peek());
}

void TemplateController::toggleTemplateSelection(qint64 id)
{
    templates.state.toggleKeepingMode(id);
}

// Chooses each held id once, even if a row is listed twice. A selection mode that was on is
// switched on again after the new selection is set; one that was off is left as setSelection()
// leaves it.
void TemplateController::selectAllTemplates()
{
    QList<qint64> ids;
    for (const qint64 id : templates.state.rowIds())
        if (!ids.contains(id))
            ids.append(id);
    const bool selecting = templates.state.selectionMode.peek();
    templates.state.setSelection(std::move(ids));
    if (selecting)
        templates.state.selectionMode = true;
}

void TemplateController::clearSelection()
{
    templates.state.clearSelection();
}

// Uses no member of the controller, so the bulk delete can call it for one id after another. The
// service is a temporary and lives until the awaited call ends; returning the task directly would
// destroy the service while the task still had to run.
QCoro::Task<EndpointReply> TemplateController::removeTemplate(qint64 id)
{
    co_return co_await TemplateService().remove(id, QStringLiteral("Failed to delete template"));
}

BulkTexts TemplateController::deleteTexts()
{
    return { QStringLiteral("deleted"), QStringLiteral("Templates deleted successfully"),
        QStringLiteral("Templates deleted successfully"), QStringLiteral("Failed to delete templates") };
}

// Runs one deletion at a time and answers an empty outcome for an empty list or a second call. The
// error text is set only when some id failed, so an empty `errorMessage` means that none did.
QCoro::Task<BulkOutcome> TemplateController::deleteRows(QList<qint64> ids)
{
    if (isDeleting.peek() || ids.isEmpty())
        co_return BulkOutcome {};
    const core::Lifetime::Guard alive = lifetime().guard();
    isDeleting = true;
    errorMessage = QString();
    const BulkOutcome outcome
        = co_await bulk::deleteRows(templates.state, std::move(ids), &TemplateController::removeTemplate, alive);
    // The outcome is a local and can still be returned after the controller is gone, but its
    // members must not be touched.
    if (!alive)
        co_return outcome;
    if (!outcome.failed.isEmpty())
        errorMessage = bulk::outcomeText(outcome, deleteTexts());
    isDeleting = false;
    co_return outcome;
}

// Turns a chip's label into the form extractVariables() finds again: "Client's Name" becomes
// "{{clients_name}}".
QString TemplateController::placeholderFor(const QString& chipLabel)
{
    QString key = chipLabel.toLower();
    key.remove(u'\'');
    key.replace(u' ', u'_');
    return QStringLiteral("{{") + key + QStringLiteral("}}");
}

// Writes the placeholder into the editor in use. For an email that is the subject if it had the
// focus last and the body otherwise; a WhatsApp template has one target. With another type, or
// while the editor is not up, nothing is inserted.
void TemplateController::insertVariable(const QString& chipLabel)
{
    RichTextEditorKey* target = nullptr;
    if (templateType.peek() == u"EMAIL")
        target = activeField == u"subject" ? &subjectEditorKey : &bodyEditorKey;
    else if (templateType.peek() == u"WHATSAPP")
        target = &whatsappBodyEditorKey;
    if (!target)
        return;
    if (RichTextEditorState* editor = target->currentState())
        editor->insertText(placeholderFor(chipLabel));
}

// Adds a key with an empty value for each distinct placeholder. "Hi {{name}}, {{name}}" adds
// "name" once and "{{}}" adds nothing, as the pattern wants at least one character. Blanks inside
// the braces stay part of the key.
void TemplateController::extractVariables(const QString& text, json::Object& into)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([^}]+)\\}\\}"));
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QString key = it.next().captured(1);
        const boost::json::string k = json::toJsonString(key);
        // Callers pass the same object for several texts, so a key found in an earlier one is kept
        // as it is.
        if (!into.contains(k))
            into[k] = "";
    }
}

// Collects the variables from subject and body into one object, so a placeholder used in both is
// listed once.
json::Object TemplateController::emailSaveBody(const QString& subject, const QString& bodyHtmlContent) const
{
    json::Object variables;
    extractVariables(subject, variables);
    extractVariables(bodyHtmlContent, variables);
    json::Object o { { "template_name", json::toJsonString(templateName.peek().trimmed()) },
        { "template_type", "EMAIL" }, { "is_default", isDefault.peek() },
        { "template_subject", json::toJsonString(subject) }, { "template_body", json::toJsonString(bodyHtmlContent) } };
    o["template_variables"] = std::move(variables);
    return o;
}

// Header, footer and buttons are optional and their keys are left out when empty; name, type,
// default flag, body and variables are sent in either case.
json::Object TemplateController::whatsappSaveBody(
    const QString& header, const QString& bodyHtmlContent, const QString& footer) const
{
    json::Object variables;
    extractVariables(header, variables);
    extractVariables(bodyHtmlContent, variables);
    extractVariables(footer, variables);
    json::Object o { { "template_name", json::toJsonString(templateName.peek().trimmed()) },
        { "template_type", "WHATSAPP" }, { "is_default", isDefault.peek() },
        { "template_body", json::toJsonString(bodyHtmlContent) } };
    o["template_variables"] = std::move(variables);
    if (!header.isEmpty())
        o["template_header"] = json::toJsonString(header);
    if (!footer.isEmpty())
        o["template_footer"] = json::toJsonString(footer);
    // Blank labels are passed over: "Yes", " " and "No" give two quick replies. They are wrapped
    // in one group of type "BUTTONS", which is added only if a label remains.
    json::Array buttons;
    for (const QString& label : buttonLabels.peek()) {
        const QString text = label.trimmed();
        if (text.isEmpty())
            continue;
        json::Object b;
        b["type"] = "QUICK_REPLY";
        b["text"] = json::toJsonString(text);
        buttons.push_back(std::move(b));
    }
    if (!buttons.empty()) {
        json::Object group;
        group["type"] = "BUTTONS";
        group["buttons"] = std::move(buttons);
        o["template_buttons"] = std::move(group);
    }
    return o;
}

QCoro::Task<> TemplateController::saveEmailTemplate()
{
    co_await save(false);
}

QCoro::Task<> TemplateController::saveWhatsAppTemplate()
{
    co_await save(true);
}

// Checks the form, sends it, and on success clears it, reloads the list and leaves the page. A
// failure shows a toast and keeps the form as typed so that it can be sent again.
QCoro::Task<> TemplateController::save(bool whatsapp)
{
    if (isSaving.peek())
        co_return;
    if (templateName.peek().trimmed().isEmpty()) {
        customSnackBar(QStringLiteral("Template name is required"), ToastType::failed);
        co_return;
    }
    RichTextEditorState* body = whatsapp ? whatsappBodyEditorKey.currentState() : bodyEditorKey.currentState();
    // The check is made on the plain text, because the HTML of a body without words can still hold
    // markup.
    const QString plain = body ? body->plainText() : (whatsapp ? whatsappBodyText.peek() : bodyText.peek());
    if (plain.trimmed().isEmpty()) {
        customSnackBar(whatsapp ? QStringLiteral("Body is required") : QStringLiteral("Email body is required"),
            ToastType::failed);
        co_return;
    }
    QPointer<TemplateController> self(this);
    // Raised after the checks, so that their early returns do not leave the form locked. It stays
    // up during the reload too, and a second save is ignored until then.
    isSaving = true;
    json::Object request;
    if (whatsapp) {
        const QString html = body ? body->htmlContent() : whatsappBodyHtml.peek();
        request = whatsappSaveBody(headerController.text().trimmed(), html, footerController.text().trimmed());
    } else {
        RichTextEditorState* subject = subjectEditorKey.currentState();
        const QString subjectPlain = (subject ? subject->plainText() : subjectText.peek()).trimmed();
        request = emailSaveBody(subjectPlain, body ? body->htmlContent() : bodyHtml.peek());
    }
    // Read once before the request, so the call made, the toast and the signal agree on whether
    // this was an edit.
    const std::optional<qint64> editing = editingTemplateId.peek();
    EndpointReply r;
    if (editing)
        r = co_await m_service.update(*editing, std::move(request));
    else
        r = co_await m_service.create(std::move(request));
    if (!self)
        co_return;
    if (r.unanswered()) {
        customSnackBar(r.error, ToastType::failed);
    } else if (r.ok()) {
        customSnackBar(
            editing ? QStringLiteral("Template updated successfully") : QStringLiteral("Template created successfully"),
            ToastType::success);
        clearTemplateForm();
        previewTemplate = std::nullopt;
        co_await refreshTemplates();
        if (!self)
            co_return;
        core::Navigator& nav = core::Navigator::instance();
        // The user may have moved on while the request and the reload ran; going back from another
        // page would close the wrong one.
        if (nav.currentRoute() == (whatsapp ? kTemplateWhatsappRoute : kTemplateEmailRoute))
            nav.back();
        if (!editing)
            Q_EMIT templateCreated();
    } else {
        customSnackBar(QStringLiteral("Failed to save template"), ToastType::failed);
    }
    isSaving = false;
}

void TemplateController::updateWhatsAppPreview()
{
    Q_EMIT whatsappPreviewChanged();
}

// Fills the form before opening its page, so that the page starts with the stored values; absent
// texts become empty. A type other than the two handled here sets the common fields but opens no
// page.
void TemplateController::editTemplate(const Template& t)
{
    templateName = t.templateName;
    templateType = t.templateType;
    editingTemplateId = t.id;
    isDefault = t.isDefault;
    if (t.templateType == u"EMAIL") {
        subjectController.setText(t.templateSubject.value_or(QString()));
        bodyController.setText(t.templateBody.value_or(QString()));
        core::Navigator::instance().to(kTemplateEmailRoute);
    } else if (t.templateType == u"WHATSAPP") {
        headerController.setText(t.templateHeader.value_or(QString()));
        whatsappBodyController.setText(t.templateBody.value_or(QString()));
        footerController.setText(t.templateFooter.value_or(QString()));
        buttonLabels.assign(t.buttonLabels());
        core::Navigator::instance().to(kTemplateWhatsappRoute);
    }
}

// Empties both forms' fields. The stored HTML and plain texts have to go too, since save() falls
// back on them when an editor is not up and would otherwise send the former body.
void TemplateController::clearTemplateForm()
{
    subjectController.clear();
    subjectHtml = QString();
    subjectText = QString();
    bodyController.clear();
    bodyHtml = QString();
    bodyText = QString();
    headerController.clear();
    whatsappBodyController.clear();
    whatsappBodyHtml = QString();
    whatsappBodyText = QString();
    footerController.clear();
    isDefault = false;
    buttonLabels.clear();
}

// Finds the template to preview from the route's "id", given as a number or as text: "42" is
// taken, "4x" is not. Without a usable id the one previewed before is used, and with none at all
// the preview is emptied.
void TemplateController::initTemplatePreview(const QVariant& arguments)
{
    std::optional<qint64> id;
    const QVariant value = arguments.toMap().value(QStringLiteral("id"));
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        id = value.toLongLong();
    } else if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = value.toString().toLongLong(&ok);
        if (ok)
            id = n;
    }
    if (!id)
        id = previewTemplateId.peek();
    if (!id) {
        previewTemplate = std::nullopt;
        previewError = QString();
        return;
    }
    // The template is already on show, so opening the page again sends no request.
    if (id == previewTemplateId.peek() && previewTemplate.peek())
        return;
    previewTemplateId = id;
    QCoro::connect(fetchTemplateById(*id), this, [] {});
}

QCoro::Task<> TemplateController::fetchTemplateById(qint64 id)
{
    if (isPreviewLoading.peek())
        co_return;
    QPointer<TemplateController> self(this);
    isPreviewLoading = true;
    previewError = QString();
    const EndpointReply r = co_await m_service.details(id);
    if (!self)
        co_return;
    // The reason shown depends on how the call failed: the reply's own text when there was no
    // answer or it carries program text, "Server error" for other refusals, and a reading failure
    // when the answer arrived but could not be parsed.
    if (r.unanswered() || r.hasProgramText()) {
        previewError = r.error;
    } else if (!r.ok()) {
        previewError = QStringLiteral("Server error");
    } else {
        QString error;
        if (auto t = Template::fromBytes(r.body, &error))
            previewTemplate = std::move(*t);
        else
            previewError = failure_text::unreadable(error, u"template unreadable:");
    }
    isPreviewLoading = false;
}
