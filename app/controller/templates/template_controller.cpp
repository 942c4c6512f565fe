#include "controller/templates/template_controller.h"

#include "core/navigator.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kTemplateEmailRoute = QStringLiteral("/add-email-template");
const QString kTemplateWhatsappRoute = QStringLiteral("/add-whatsapp-template");

} // namespace

TemplateController::TemplateController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("templateSearchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        currentPage = 1;
        hasMore = true;
        QCoro::connect(fetchTemplates(), this, [] {});
    });
    connect(
        &subjectEditorKey, &RichTextEditorKey::focusGained, this, [this] { activeField = QStringLiteral("subject"); });
    connect(&bodyEditorKey, &RichTextEditorKey::focusGained, this, [this] { activeField = QStringLiteral("body"); });
    connect(&headerController, &TextEditingController::textChanged, this, [this] { updateWhatsAppPreview(); });
    connect(&footerController, &TextEditingController::textChanged, this, [this] { updateWhatsAppPreview(); });
}

TemplateController::~TemplateController() = default;

void TemplateController::onInit()
{
    QCoro::connect(fetchTemplates(), this, [] {});
}

void TemplateController::onClose()
{
    m_searchDebounce->stop();
    ++m_generation;
    m_firstPageWanted = false;
}

QCoro::Task<> TemplateController::fetchTemplates(bool loadMore)
{
    QPointer<TemplateController> self(this);
    if (loadMore) {
        if (isLoadingMore.peek())
            co_return;
        if (!hasMore.peek()) {
            isLoadingMore = false;
            co_return;
        }
        isLoadingMore = true;
        ++currentPage;
    } else {
        if (isLoading.peek()) {
            m_firstPageWanted = true;
            co_return;
        }
        ++m_generation;
        isLoading = true;
        currentPage = 1;
        hasMore = true;
        templates.clear();
    }
    errorMessage = QString();
    const QString query = searchQuery.peek();
    const quint64 generation = m_generation;
    const int page = currentPage;
    query::Pairs params { { QStringLiteral("page"), QString::number(page) },
        { QStringLiteral("page_size"), QString::number(kPageSize) },
        { QStringLiteral("ordering"), QStringLiteral("-created_on") } };
    if (!query.isEmpty())
        params.append({ QStringLiteral("search"), query });

    const ApiResponse r = co_await m_service.list(std::move(params));
    if (!self || isClosed())
        co_return;
    if (loadMore && generation != m_generation) {
        // A first page replaced the list meanwhile; this page belongs to the old one.
        isLoadingMore = false;
        co_return;
    }
    auto fail = [&](const QString& message) {
        if (loadMore)
            currentPage = std::max(1, currentPage - 1);
        errorMessage = message;
        qCDebug(lcApp).noquote() << "templates page" << page << "failed:" << message;
    };
    if (r.hasTransportError()) {
        fail(r.transportError);
    } else if (r.statusCode != 200) {
        fail(QStringLiteral("Server error"));
    } else if (!loadMore && query != searchQuery.peek()) {
        qCDebug(lcApp) << "templates: a first page for an older search dropped";
    } else {
        QString error;
        std::optional<TemplatesModel> model = TemplatesModel::fromBytes(r.body, &error);
        if (!model) {
            fail(error);
        } else {
            const qsizetype received = model->results.size();
            if (loadMore) {
                templates.append(model->results);
            } else {
                templates.assign(std::move(model->results));
                totalCount = model->count;
            }
            hasMore = received == kPageSize || model->hasNext();
            qCDebug(lcApp) << "templates page" << page << "rows" << received << "hasMore" << hasMore.peek();
        }
    }
    if (loadMore) {
        isLoadingMore = false;
        co_return;
    }
    isLoading = false;
    // A search asked for while this page loaded is served now.
    if (m_firstPageWanted) {
        m_firstPageWanted = false;
        if (query != searchQuery.peek())
            co_await fetchTemplates();
    }
}

QCoro::Task<> TemplateController::refreshTemplates()
{
    currentPage = 1;
    hasMore = true;
    co_await fetchTemplates();
}

QCoro::Task<> TemplateController::onRefresh()
{
    QPointer<TemplateController> self(this);
    co_await refreshTemplates();
    if (!self)
        co_return;
    if (errorMessage.peek().isEmpty())
        refreshController.refreshCompleted();
    else
        refreshController.refreshFailed();
}

QCoro::Task<> TemplateController::onLoading()
{
    QPointer<TemplateController> self(this);
    co_await fetchTemplates(true);
    if (!self)
        co_return;
    if (errorMessage.peek().isEmpty())
        refreshController.loadComplete();
    else
        refreshController.loadFailed();
}

void TemplateController::onSearchChanged(const QString& text)
{
    searchQuery = text;
    m_searchDebounce->start();
}

void TemplateController::clearSearch()
{
    searchController.clear();
    onSearchChanged(QString());
}

void TemplateController::toggleSearch()
{
    isSearching = false;
}

void TemplateController::calculateAppliedFilters()
{
    QList<AppliedFilter> out;
    const QString name = filterNameController.text().trimmed();
    if (!name.isEmpty())
        out.append({ QStringLiteral("template_name"), name, {} });
    if (!filterType.peek().trimmed().isEmpty())
        out.append({ QStringLiteral("type"), filterType.peek(), {} });
    if (!filterStatus.peek().trimmed().isEmpty())
        out.append({ QStringLiteral("status"), filterStatus.peek(), {} });
    if (const std::optional<bool> d = filterDefaultOnly.peek())
        out.append({ QStringLiteral("default_only"), *d ? QStringLiteral("Yes") : QStringLiteral("No"), {} });
    appliedFilters.assign(std::move(out));
}

void TemplateController::applyTemplateFilter()
{
    calculateAppliedFilters();
    clearSelection();
    templates.refresh();
}

void TemplateController::clearTemplateFilter()
{
    appliedFilters.clear();
    filterNameController.clear();
    filterType = QString();
    filterStatus = QString();
    filterDefaultOnly = std::nullopt;
}

void TemplateController::removeAppliedFilter(const QString& key)
{
    if (key == u"template_name")
        filterNameController.clear();
    else if (key == u"type")
        filterType = QString();
    else if (key == u"status")
        filterStatus = QString();
    else if (key == u"default_only")
        filterDefaultOnly = std::nullopt;
    calculateAppliedFilters();
}

QList<Template> TemplateController::filteredTemplates() const
{
    const QString name = filterNameController.text().trimmed().toLower();
    const QString type = filterType.value().trimmed().toLower();
    const QString status = filterStatus.value().trimmed().toLower();
    const std::optional<bool> defaultOnly = filterDefaultOnly.value();
    const QList<Template>& all = templates.value();
    if (name.isEmpty() && type.isEmpty() && status.isEmpty() && !defaultOnly)
        return all;
    QList<Template> out;
    for (const Template& t : all) {
        if (!name.isEmpty() && !t.templateName.toLower().contains(name))
            continue;
        if (!type.isEmpty() && t.templateType.toLower() != type)
            continue;
        if (!status.isEmpty() && t.templateStatus.toLower() != status)
            continue;
        if (defaultOnly && *defaultOnly != t.isDefault)
            continue;
        out.append(t);
    }
    return out;
}

void TemplateController::toggleSelectionMode()
{
    isSelectionMode = !isSelectionMode.peek();
    if (!isSelectionMode.peek())
        selectedTemplateIds.clear();
}

void TemplateController::toggleTemplateSelection(qint64 id)
{
    if (selectedTemplateIds.peek().contains(id))
        selectedTemplateIds.removeIf([id](qint64 v) { return v == id; });
    else
        selectedTemplateIds.append(id);
}

void TemplateController::selectAllTemplates()
{
    QList<qint64> ids;
    for (const Template& t : templates.peek())
        if (!ids.contains(t.id))
            ids.append(t.id);
    selectedTemplateIds.assign(std::move(ids));
}

void TemplateController::clearSelection()
{
    selectedTemplateIds.clear();
    isSelectionMode = false;
}

QCoro::Task<bool> TemplateController::deleteSelectedTemplates()
{
    if (isDeleting.peek() || selectedTemplateIds.peek().isEmpty())
        co_return false;
    QPointer<TemplateController> self(this);
    isDeleting = true;
    const QList<qint64> ids = selectedTemplateIds.peek();
    int deleted = 0;
    int failed = 0;
    for (const qint64 id : ids) {
        const ApiResponse r = co_await m_service.remove(id);
        if (!self)
            co_return false;
        if (!r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 204)) {
            templates.removeIf([id](const Template& t) { return t.id == id; });
            selectedTemplateIds.removeIf([id](qint64 v) { return v == id; });
            totalCount = std::max<qint64>(0, totalCount.peek() - 1);
            ++deleted;
        } else {
            ++failed;
        }
    }
    if (failed > 0) {
        errorMessage = QStringLiteral("%1 deleted, %2 failed").arg(deleted).arg(failed);
        customSnackBar(errorMessage.peek(), deleted > 0 ? ToastType::warning : ToastType::failed);
    }
    if (selectedTemplateIds.peek().isEmpty())
        isSelectionMode = false;
    isDeleting = false;
    co_return deleted > 0;
}

QString TemplateController::placeholderFor(const QString& chipLabel)
{
    QString key = chipLabel.toLower();
    key.remove(u'\'');
    key.replace(u' ', u'_');
    return QStringLiteral("{{") + key + QStringLiteral("}}");
}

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

void TemplateController::extractVariables(const QString& text, json::Object& into)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([^}]+)\\}\\}"));
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QString key = it.next().captured(1);
        const boost::json::string k = json::toJsonString(key);
        if (!into.contains(k))
            into[k] = "";
    }
}

json::Object TemplateController::emailSaveBody(const QString& subject, const QString& bodyHtmlContent) const
{
    json::Object variables;
    extractVariables(subject, variables);
    extractVariables(bodyHtmlContent, variables);
    json::Object o;
    o["template_name"] = json::toJsonString(templateName.peek().trimmed());
    o["template_type"] = "EMAIL";
    o["is_default"] = isDefault.peek();
    o["template_subject"] = json::toJsonString(subject);
    o["template_body"] = json::toJsonString(bodyHtmlContent);
    o["template_variables"] = std::move(variables);
    return o;
}

json::Object TemplateController::whatsappSaveBody(
    const QString& header, const QString& bodyHtmlContent, const QString& footer) const
{
    json::Object variables;
    extractVariables(header, variables);
    extractVariables(bodyHtmlContent, variables);
    extractVariables(footer, variables);
    json::Object o;
    o["template_name"] = json::toJsonString(templateName.peek().trimmed());
    o["template_type"] = "WHATSAPP";
    o["is_default"] = isDefault.peek();
    o["template_body"] = json::toJsonString(bodyHtmlContent);
    o["template_variables"] = std::move(variables);
    if (!header.isEmpty())
        o["template_header"] = json::toJsonString(header);
    if (!footer.isEmpty())
        o["template_footer"] = json::toJsonString(footer);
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

QCoro::Task<> TemplateController::save(bool whatsapp)
{
    if (isSaving.peek())
        co_return;
    if (templateName.peek().trimmed().isEmpty()) {
        customSnackBar(QStringLiteral("Template name is required"), ToastType::failed);
        co_return;
    }
    RichTextEditorState* body = whatsapp ? whatsappBodyEditorKey.currentState() : bodyEditorKey.currentState();
    const QString plain = body ? body->plainText() : (whatsapp ? whatsappBodyText.peek() : bodyText.peek());
    if (plain.trimmed().isEmpty()) {
        customSnackBar(whatsapp ? QStringLiteral("Body is required") : QStringLiteral("Email body is required"),
            ToastType::failed);
        co_return;
    }
    QPointer<TemplateController> self(this);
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
    const std::optional<qint64> editing = editingTemplateId.peek();
    ApiResponse r;
    if (editing)
        r = co_await m_service.update(*editing, std::move(request));
    else
        r = co_await m_service.create(std::move(request));
    if (!self)
        co_return;
    if (r.hasTransportError()) {
        customSnackBar(r.transportError, ToastType::failed);
    } else if (r.isOk()) {
        customSnackBar(
            editing ? QStringLiteral("Template updated successfully") : QStringLiteral("Template created successfully"),
            ToastType::success);
        clearTemplateForm();
        previewTemplate = std::nullopt;
        co_await refreshTemplates();
        if (!self)
            co_return;
        core::Navigator& nav = core::Navigator::instance();
        if (nav.currentRoute() == (whatsapp ? kTemplateWhatsappRoute : kTemplateEmailRoute))
            nav.back();
    } else {
        customSnackBar(QStringLiteral("Failed to save template"), ToastType::failed);
    }
    isSaving = false;
}

void TemplateController::updateWhatsAppPreview()
{
    Q_EMIT whatsappPreviewChanged();
}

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
    const ApiResponse r = co_await m_service.details(id);
    if (!self)
        co_return;
    if (r.hasTransportError()) {
        previewError = r.transportError;
    } else if (r.statusCode != 200) {
        previewError = QStringLiteral("Server error");
    } else {
        QString error;
        if (auto t = Template::fromBytes(r.body, &error))
            previewTemplate = std::move(*t);
        else
            previewError = error;
    }
    isPreviewLoading = false;
}
