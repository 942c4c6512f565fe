/*
 * Shows the controller's e-mail templates as a list of cards and, from a card, leads to a details
 * page, a sheet with sample values and an edit form. Navigation carries just the template's id;
 * each page or sheet looks the template up with find() and works on the copy it gets, so a list
 * that changes later does not alter what is already open. The list is the part that watches the
 * controller and redraws itself. The edit form keeps changes in its own fields and editors until
 * SAVE hands them to updateTemplate, and it goes back when that succeeds.
 */
#include "pages/email/compact/email_templates_tab.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"
#include "controller/email/email_main_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/rich_text_editor_key.h"
#include "core/text_editing_controller.h"
#include "pages/shared/email_ui.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"
#include "utils/toast.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

// One global match walks the text from left to right, and each token is rebuilt from its captured
// name, so the results carry their braces and can go on a chip as they are. "Hi {{a}}, {{b}} and
// {{a}}" gives "{{a}}", "{{b}}"; a text without tokens gives an empty list.
QStringList emailExtractVariables(const QString& text)
{
    // ASCII word names only: a name with a space or a dash is no variable.
    static const QRegularExpression token(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
    // A list with a contains() check rather than a set, because a QSet would lose the order of
    // first appearance.
    QStringList out;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QString t = QStringLiteral("{{") + it.next().captured(1) + QStringLiteral("}}");
        if (!out.contains(t))
            out.append(t);
    }
    return out;
}

namespace email_templates {

const QMap<QString, QString>& samples()
{
    // Built on the first call and shared by later ones, which is why a reference can be returned.
    static const QMap<QString, QString> values {
        { QStringLiteral("first_name"), QStringLiteral("Jordan") },
        { QStringLiteral("company"), QStringLiteral("Brightwell Logistics") },
        { QStringLiteral("job_title"), QStringLiteral("Head of Growth") },
        { QStringLiteral("your_name"), QStringLiteral("Priya") },
        { QStringLiteral("your_company"), QStringLiteral("Morvantix") },
        { QStringLiteral("your_title"), QStringLiteral("Account Executive") },
        { QStringLiteral("your_phone"), QStringLiteral("+44 20 7946 0958") },
        { QStringLiteral("your_website"), QStringLiteral("morvantix.example") },
    };
    return values;
}

// The variables offered as chips on the edit page, in this order. The braces are part of each
// entry because the whole string is inserted into the editor.
const QStringList kTokens { QStringLiteral("{{first_name}}"), QStringLiteral("{{company}}"),
    QStringLiteral("{{job_title}}"), QStringLiteral("{{your_name}}"), QStringLiteral("{{your_company}}"),
    QStringLiteral("{{your_title}}"), QStringLiteral("{{your_phone}}"), QStringLiteral("{{your_website}}") };

// Searches the controller's list from the front and returns a copy, so the caller does not depend
// on that list staying as it is. A null controller or an id that is not in the list gives nullopt,
// which callers have to handle before they read the template.
std::optional<EmailAiTemplateModel> find(EmailMainController* c, qint64 id)
{
    if (!c)
        return std::nullopt;
    for (const EmailAiTemplateModel& t : c->templates.peek())
        if (t.id == id)
            return t;
    return std::nullopt;
}

// HTML treats a newline as a plain space, so the line ends of a stored text have to become tags
// before it is rendered or edited. Markup already in the text is left as it stands.
QString withBreaks(const QString& text)
{
    QString out = text;
    // The pair goes first so that it yields one break and no stray carriage return: "a\r\nb"
    // becomes "a<br>b". Replacing "\n" first would leave "a\r<br>b".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return out;
}

// The pills under the name on the details page and in the sheet. The scope pill depends on
// scopeKnown, because isGlobal alone would show "Private" for a template whose scope was not
// given.
QWidget* chipsRow(const EmailAiTemplateModel& t, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 6);
    h->addWidget(email_ui::outlinedPill(QStringLiteral("Email"), row));
    if (t.isDefault)
        h->addWidget(email_ui::pill(QStringLiteral("Default"), tokens::color(tokens::kBrandBlue), row, true));
    if (t.scopeKnown)
        h->addWidget(email_ui::outlinedPill(t.isGlobal ? QStringLiteral("Global") : QStringLiteral("Private"), row));
    h->addStretch(1);
    return row;
}

void openPreview(qint64 id)
{
    core::Navigator::instance().to(QStringLiteral("/email-ai-template-preview"), QVariant(id));
}

// With `replace` the editor takes the place of the current page. The details page uses it because
// it shows a copy made when it was built, and going back to it after a save would show the old
// texts.
void openEdit(qint64 id, bool replace = false)
{
    if (replace)
        core::Navigator::instance().off(QStringLiteral("/email-ai-template-edit"), QVariant(id));
    else
        core::Navigator::instance().to(QStringLiteral("/email-ai-template-edit"), QVariant(id));
}

// One row of the list. A tap on the card opens the details page, as does "View" in its menu, while
// "Edit" goes straight to the form. Subject, scope and date are left out when the template has
// none.
QWidget* templateCard(const EmailAiTemplateModel& t, QWidget* parent)
{
    // The handlers below capture this number and not `t`, which refers to an element of the
    // watcher's local list and is gone once the rows are built.
    const qint64 id = t.id;
    auto* card = new email_ui::Clickable([id] { openPreview(id); }, parent);
    card->setObjectName(QStringLiteral("emailTemplateCard"));
    DtCardLook look;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = 12;
    card->setLook(look);
    auto* col = box::column(card, QMargins(14, 12, 14, 12), 6);
    auto* top = new QHBoxLayout;
    top->addWidget(email_ui::pill(QStringLiteral("Email"), tokens::color(tokens::kBrandBlue), card));
    top->addStretch(1);
    auto* menu = new CommonPopMenu(
        { CommonPopMenuItem { QStringLiteral("View"), QStringLiteral("visibility"), {}, [id] { openPreview(id); } },
            CommonPopMenuItem { QStringLiteral("Edit"), QStringLiteral("edit"), {}, [id] { openEdit(id); } } },
        card);
    menu->setObjectName(QStringLiteral("templateCardMenu"));
    top->addWidget(menu);
    col->addLayout(top);
    auto* name = email_ui::text(t.name, 15, 700, tokens::kTextOnSurface, card);
    name->setObjectName(QStringLiteral("templateName"));
    col->addWidget(name);
    // The subject may hold markup, so it goes through the HTML view instead of a plain label, cut
    // to one line to keep the cards compact.
    if (!t.subject.isEmpty()) {
        AppHtmlViewOptions o;
        o.maxLines = 1;
        o.overflow = TextOverflow::ellipsis;
        o.textColor = tokens::color(tokens::kSecondaryGrey);
        auto* subject = new AppHtmlView(t.subject, o, card);
        subject->setObjectName(QStringLiteral("templateSubject"));
        col->addWidget(subject);
    }
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    if (t.isDefault)
        bottom->addWidget(email_ui::pill(QStringLiteral("Default"), tokens::color(tokens::kBrandBlue), card, true));
    if (t.scopeKnown)
        bottom->addWidget(
            email_ui::outlinedPill(t.isGlobal ? QStringLiteral("Global") : QStringLiteral("Private"), card));
    bottom->addStretch(1);
    if (!t.createdOn.isEmpty())
        bottom->addWidget(
            email_ui::text(QStringLiteral("Created ") + formatDate(t.createdOn), 11, 400, tokens::kNeutralGrey, card));
    col->addLayout(bottom);
    return card;
}

// The list itself. It keeps no templates of its own: each run of the watcher empties the column
// and fills it again from the controller, so a change in the list, the loading flag or the
// unreadable count redraws everything.
class TemplatesTab : public QWidget {
public:
    TemplatesTab(EmailMainController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("emailTemplatesTab"));
        auto* outer = box::column(this, QMargins(0, 0, 0, 0));
        QScrollArea* area = nullptr;
        // The column has to exist before the watch is set up, since the watcher fills it through
        // m_rows.
        m_rows = email_ui::scrollColumn(this, &area, QStringLiteral("emailTemplatesScroll"));
        outer->addWidget(area);
        core::watch(m_lifetime, [this] {
            // All three values are read ahead of any branch, so every run reads the same set
            // whichever state it ends up drawing.
            const bool loading = m_c->isTemplatesLoading.value();
            const QList<EmailAiTemplateModel> list = m_c->templates.value();
            const qint64 unreadable = m_c->templatesUnreadable.value();
            email_ui::clear(m_rows);
            // New rows are parented to the widget that carries the column, not to the tab, so they
            // scroll with it.
            QWidget* holder = m_rows->parentWidget();
            // The notice about unreadable templates is held back while loading, when the count may
            // still belong to the previous load. Otherwise it stands above the rows.
            if (QLabel* notice
                = loading ? nullptr : dt::unreadableNotice(unreadable, QStringLiteral("templatesUnreadable"), holder))
                m_rows->addWidget(notice);
            // Three states: spinner, empty text, cards. The empty text also needs an unreadable
            // count of 0: with no readable template and 2 unreadable ones the notice stands alone,
            // because "No templates found" would contradict it.
            if (loading) {
                m_rows->addWidget(
                    new CircularProgress(32, tokens::color(tokens::kBrandBlue), holder), 0, Qt::AlignCenter);
            } else if (list.isEmpty() && unreadable == 0) {
                auto* none
                    = email_ui::text(QStringLiteral("No templates found"), 14, 500, tokens::kSecondaryGrey, holder);
                none->setAlignment(Qt::AlignCenter);
                none->setMinimumHeight(200);
                m_rows->addWidget(none);
            } else {
                for (const EmailAiTemplateModel& t : list)
                    m_rows->addWidget(templateCard(t, holder));
            }
            // Takes up the spare height, so that a few cards stay together at the top instead of
            // spreading over the tab.
            m_rows->addStretch(1);
        });
    }

private:
    // Not owned. The watcher uses it without a null check, so it must be valid when the tab is
    // created and for as long as the watch runs.
    EmailMainController* m_c;
    QVBoxLayout* m_rows;
    // Declared last and therefore destroyed first, before the pointers the watcher uses.
    core::Lifetime m_lifetime { this };
};

// A titled card around `body`. Callers may create `body` without a parent; from here on the card
// owns it and deletes it.
QWidget* sectionCard(const QString& label, QWidget* body, QWidget* parent)
{
    auto* card = email_ui::card(parent);
    auto* col = box::column(card, QMargins(14, 12, 14, 12), 8);
    col->addWidget(email_ui::text(label, 12, 600, tokens::kSecondaryGrey, card));
    body->setParent(card);
    col->addWidget(body);
    return card;
}

// The view for both subject and body. Without samples a variable stays visible as a highlighted
// token; with them the view also gets the map from samples(), keyed by bare name.
AppHtmlView* contentView(const QString& text, bool withSamples, QWidget* parent)
{
    AppHtmlViewOptions o;
    o.highlightVariables = true;
    // The body as its recipient reads it: its markup rendered, never shown.
    o.renderMarkup = true;
    if (withSamples)
        o.variables = samples();
    return new AppHtmlView(withBreaks(text), o, parent);
}

// The template's name and chips, then its subject and body cards (the
// variables shown with sample values when `withSamples`).
void addTemplateCards(QVBoxLayout* body, QWidget* holder, const EmailAiTemplateModel& t, bool withSamples)
{
    auto* header = email_ui::card(holder);
    auto* hc = box::column(header, QMargins(14, 12, 14, 12));
    QLabel* name = email_ui::text(t.name, 16, 600, tokens::kTextOnSurface, header);
    name->setObjectName(QStringLiteral("templateDetailsName"));
    name->setWordWrap(true);
    hc->addWidget(name);
    hc->addWidget(chipsRow(t, header));
    body->addWidget(header);
    // An empty subject or body gets no card, so no bare heading is left behind. The view is
    // created without a parent because sectionCard adopts it.
    if (!t.subject.isEmpty())
        body->addWidget(sectionCard(QStringLiteral("Subject"), contentView(t.subject, withSamples, nullptr), holder));
    if (!t.body.isEmpty())
        body->addWidget(sectionCard(QStringLiteral("Email Body"), contentView(t.body, withSamples, nullptr), holder));
}

// The root widget of the pages, with their background and object name. On its own it also serves
// as the blank edit page for an id that was not found.
class PageRoot : public QWidget {
public:
    explicit PageRoot(const QString& name)
    {
        setObjectName(name);
        dtFillBackground(this, tokens::color(tokens::kEmailBackground));
    }
    core::Lifetime lifetime { this };
};

} // namespace email_templates

QWidget* createEmailTemplatesTab(EmailMainController* controller, QWidget* parent)
{
    return new email_templates::TemplatesTab(controller, parent);
}

// Built once from the template as found and never refreshed. When the id is unknown the page still
// gets its app bar and bottom bar, with nothing between them, so the user can always go back.
QWidget* createEmailAiTemplatePreviewScreen(EmailMainController* c, qint64 id)
{
    using namespace email_templates;
    auto* page = new PageRoot(QStringLiteral("emailTemplatePreviewScreen"));
    auto* col = box::column(page, QMargins(0, 0, 0, 0), 0);
    // Created without a parent and handed to the app bar through its actions.
    auto* menu = new CommonPopMenu(
        { CommonPopMenuItem { QStringLiteral("Edit"), QStringLiteral("edit"), {}, [id] { openEdit(id, true); } } });
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Template Details");
    bar.centerTitle = true;
    bar.showBackButton = true;
    bar.actions = { menu };
    col->addWidget(new CustomAppBar(bar, page));
    const std::optional<EmailAiTemplateModel> t = find(c, id);
    QScrollArea* area = nullptr;
    QVBoxLayout* body = email_ui::scrollColumn(page, &area, QStringLiteral("templatePreviewScroll"));
    QWidget* holder = body->parentWidget();
    if (t) {
        addTemplateCards(body, holder, *t, false);
        // The space keeps the two texts apart. Joined directly, a subject ending in "{{na" and a
        // body starting with "me}}" would produce a variable that neither text contains; a space
        // cannot be part of a name, so the pattern does not match across the seam.
        const QStringList vars = emailExtractVariables(t->subject + QLatin1Char(' ') + t->body);
        if (!vars.isEmpty()) {
            auto* chips = new QWidget;
            chips->setObjectName(QStringLiteral("variablesUsed"));
            // As many lines as the chips need: a row of them is wider than a phone.
            auto* ch = new FlowLayout(chips, 6);
            ch->setContentsMargins(0, 0, 0, 0);
            for (const QString& v : vars)
                ch->addWidget(email_ui::pill(v, tokens::color(tokens::kBrandBlue), chips));
            body->addWidget(sectionCard(QStringLiteral("Variables Used"), chips, holder));
        }
        auto* info = new QWidget;
        auto* ic = box::column(info, QMargins(0, 0, 0, 0));
        // Adds one line with the label at the left and the value at the right. It captures the two
        // pointers by value and is used only while the page is being built.
        const auto infoRow = [info, ic](const QString& label, const QString& value) {
            auto* r = new QHBoxLayout;
            r->addWidget(email_ui::text(label, 13, 400, tokens::kSecondaryGrey, info));
            r->addStretch(1);
            r->addWidget(email_ui::text(value, 13, 500, tokens::kTextOnSurface, info));
            ic->addLayout(r);
        };
        // A missing date leaves out its line, so formatDate is not called here with an empty
        // string.
        if (!t->createdOn.isEmpty())
            infoRow(QStringLiteral("Created On"), formatDate(t->createdOn));
        if (!t->updatedAt.isEmpty())
            infoRow(QStringLiteral("Updated On"), formatDate(t->updatedAt));
        body->addWidget(sectionCard(QStringLiteral("Template Info"), info, holder));
    }
    body->addStretch(1);
    col->addWidget(area, 1);
    // Two label and action pairs. "Preview" looks the template up again when pressed, so the sheet
    // shows the list as it is at that moment, which may be newer than this page.
    auto bars = email_ui::bottomBar(
        QStringLiteral("Preview"), [c, id] { showEmailAiTemplatePreviewSheet(c, id); }, QStringLiteral("Edit Template"),
        [id] { openEdit(id, true); }, page);
    col->addWidget(bars.bar);
    return page;
}

// Opens nothing when the id is no longer in the list. The content is built in full first and
// handed to the sheet's frame at the end.
void showEmailAiTemplatePreviewSheet(EmailMainController* c, qint64 id)
{
    using namespace email_templates;
    const std::optional<EmailAiTemplateModel> t = find(c, id);
    if (!t)
        return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("emailTemplatePreviewSheet"));
    auto* col = box::column(content, QMargins(16, 12, 16, 16));
    auto* head = new QHBoxLayout;
    head->addWidget(email_ui::text(QStringLiteral("Template Preview"), 16, 700, tokens::kTextOnSurface, content), 1);
    // The frame is looked up when the icon is pressed, not here: the content gets its frame only
    // from the open() call at the end of this function. The "Close" and "Edit Template" buttons do
    // the same for that reason.
    auto* close = new email_ui::Clickable([content] { BottomSheetFrame::enclosing(content)->dismiss(); }, content);
    close->setObjectName(QStringLiteral("previewSheetCloseIcon"));
    close->setFixedSize(28, 28);
    auto* cl = box::row(close, QMargins(0, 0, 0, 0));
    cl->addWidget(new MaterialIcon(QStringLiteral("close"), 18, tokens::color(tokens::kSecondaryGrey), close), 0,
        Qt::AlignCenter);
    head->addWidget(close);
    col->addLayout(head);
    QScrollArea* area = nullptr;
    QVBoxLayout* body = email_ui::scrollColumn(content, &area, QStringLiteral("previewSheetScroll"));
    QWidget* holder = body->parentWidget();
    // The same cards as on the details page, here with the sample values filled in.
    addTemplateCards(body, holder, *t, true);
    body->addStretch(1);
    col->addWidget(area, 1);
    auto bars = email_ui::bottomBar(
        QStringLiteral("Close"), [content] { BottomSheetFrame::enclosing(content)->dismiss(); },
        QStringLiteral("Edit Template"),
        [content, id] {
            // The sheet is dismissed before navigating, so that it does not stay open over the
            // edit page.
            BottomSheetFrame::enclosing(content)->dismiss();
            openEdit(id);
        },
        content);
    col->addWidget(bars.bar);
    BottomSheetOptions o;
    // The sheet takes 88 percent of the active window's height, rounded down: 705 pixels give
    // 620.4 and so 620. With no active window the option keeps its default.
    if (QWidget* w = QApplication::activeWindow())
        o.height = int(w->height() * 0.88);
    BottomSheetFrame::open(content, o);
}

namespace email_templates {

// The form works on its own copy of the template. Name and default flag live in members, the two
// texts inside the rich text editors, which are reached through their keys. Nothing reaches the
// controller before saveTemplate.
class EditScreen : public PageRoot {
public:
    EditScreen(EmailMainController* c, const EmailAiTemplateModel& t)
        : PageRoot(QStringLiteral("emailTemplateEditScreen"))
        , m_c(c)
        , m_template(t)
        , m_name(t.name, this)
        , m_isDefault(t.isDefault)
    {
        auto* col = box::column(this, QMargins(0, 0, 0, 0), 0);
        PrimaryButton::Options save;
        save.label = QStringLiteral("SAVE");
        save.backgroundColor = Qt::transparent;
        save.labelColor = tokens::color(tokens::kBrandBlue);
        save.spinnerColor = tokens::color(tokens::kBrandBlue);
        save.width = 72;
        save.onPressed = [this] { saveTemplate(); };
        // Kept in a member because saveTemplate switches its spinner on and off.
        m_save = new PrimaryButton(save);
        m_save->setObjectName(QStringLiteral("templateSaveButton"));
        CustomAppBar::Options bar;
        bar.title = QStringLiteral("Edit Email Template");
        bar.centerTitle = true;
        bar.showBackButton = true;
        bar.actions = { m_save };
        col->addWidget(new CustomAppBar(bar, this));
        QScrollArea* area = nullptr;
        QVBoxLayout* body = email_ui::scrollColumn(this, &area, QStringLiteral("templateEditScroll"));
        QWidget* holder = body->parentWidget();
        body->addWidget(email_ui::text(QStringLiteral("Available Variables"), 14, 600, tokens::kTextOnSurface, holder));
        body->addWidget(email_ui::text(QStringLiteral("Click to insert a variable at the cursor position."), 12, 400,
            tokens::kSecondaryGrey, holder));
        auto* chipBox = new QWidget(holder);
        chipBox->setObjectName(QStringLiteral("availableVariables"));
        auto* chips = new FlowLayout(chipBox, 6);
        chips->setContentsMargins(0, 0, 0, 0);
        for (const QString& token : kTokens) {
            // `token` is captured by value, so each chip inserts its own variable long after the
            // loop has ended.
            auto* chip = new email_ui::Clickable([this, token] { insertVariable(token); }, chipBox);
            // Drops two characters at each end for the object name: "{{company}}" has 11, so
            // mid(2, 7) gives "variableChip_company".
            chip->setObjectName(QStringLiteral("variableChip_") + token.mid(2, token.size() - 4));
            // A click on a chip must not take the focus, or the editor would lose it just when the
            // variable is to go in at its cursor.
            chip->setFocusPolicy(Qt::NoFocus);
            DtCardLook look;
            look.fill = tokens::color(tokens::kSelectedRow);
            look.radius = 12;
            chip->setLook(look);
            auto* l = box::row(chip, QMargins(8, 3, 8, 3));
            l->addWidget(email_ui::text(token, 12, 500, tokens::kBrandBlue, chip));
            chips->addWidget(chip);
        }
        body->addWidget(chipBox);
        body->addWidget(email_ui::text(QStringLiteral("Template Name"), 13, 600, tokens::kTextOnSurface, holder));
        AppTextField::Options name;
        name.controller = &m_name;
        name.hintText = QStringLiteral("Enter template name");
        auto* nameField = new AppTextField(name, holder);
        nameField->setObjectName(QStringLiteral("templateNameField"));
        body->addWidget(nameField);
        body->addWidget(email_ui::text(QStringLiteral("Subject"), 13, 600, tokens::kTextOnSurface, holder));
        TemplateRichTextEditor::Options subject;
        subject.initialHtml = t.subject;
        subject.hintText = QStringLiteral("Enter email subject");
        subject.minLines = 1;
        subject.maxLines = 3;
        auto* subjectEditor = new TemplateRichTextEditor(subject, &m_subjectKey, holder);
        subjectEditor->setObjectName(QStringLiteral("templateSubjectEditor"));
        body->addWidget(subjectEditor);
        body->addWidget(email_ui::text(QStringLiteral("Email Body"), 13, 600, tokens::kTextOnSurface, holder));
        TemplateRichTextEditor::Options bodyOptions;
        // The editor takes HTML, where plain newlines would run the paragraphs together.
        bodyOptions.initialHtml = withBreaks(t.body);
        bodyOptions.hintText = QStringLiteral("Enter email body");
        bodyOptions.minLines = 6;
        bodyOptions.maxLines = 16;
        auto* bodyEditor = new TemplateRichTextEditor(bodyOptions, &m_bodyKey, holder);
        // What the editors show of the texts as they came: a text left as it
        // is goes back unchanged (the editor keeps no markup it cannot edit).
        m_subjectShown = subjectEditor->htmlContent();
        // Read back from the editor rather than taken from t.body: a stored "a\nb" goes in with a
        // <br>, so a comparison with the stored text would count an untouched body as edited. It
        // has to be read here, before the user can type.
        m_bodyShown = bodyEditor->htmlContent();
        bodyEditor->setObjectName(QStringLiteral("templateBodyEditor"));
        body->addWidget(bodyEditor);
        auto* check = new DtCheckBox(QStringLiteral("Set as Default Template"), holder, DtCheckBox::Look::Compact);
        check->setObjectName(QStringLiteral("templateDefaultCheck"));
        // Set before the handler is connected, so that only a later toggle writes m_isDefault.
        check->setChecked(m_isDefault);
        QObject::connect(check, &QCheckBox::toggled, this, [this](bool on) { m_isDefault = on; });
        body->addWidget(check);
        body->addStretch(1);
        col->addWidget(area, 1);
        // The editor focused last takes the chips, even while the name field has the focus.
        QObject::connect(&m_subjectKey, &RichTextEditorKey::focusGained, this, [this] { m_active = &m_subjectKey; });
        QObject::connect(&m_bodyKey, &RichTextEditorKey::focusGained, this, [this] { m_active = &m_bodyKey; });
    }

private:
    // Puts the variable into the editor that had the focus last. Until one of the two has been
    // focused there is no target, and a chip does nothing.
    void insertVariable(const QString& token)
    {
        if (!m_active)
            return;
        // The key may have no editor behind it at the moment, so its state is checked on each use
        // and not stored.
        if (RichTextEditorState* s = m_active->currentState())
            s->insertText(token);
    }

    // Collects the fields, sends them in one updateTemplate call and shows the button as loading
    // until the answer comes. Texts the user did not touch are sent as they were stored.
    void saveTemplate()
    {
        // A second press while a save is under way ends here, so the same edit is not sent twice.
        if (m_saving)
            return;
        m_saving = true;
        m_save->setLoading(true);
        // Returns the stored text when the editor still shows what it showed at the start, and the
        // editor's HTML otherwise. With stored "a\nb" and no typing the result is "a\nb", without
        // the <br> added for display. A key without a state counts as untouched.
        const auto edited = [](const RichTextEditorKey& key, const QString& shown, const QString& stored) {
            const RichTextEditorState* state = key.currentState();
            const QString now = state ? state->htmlContent() : shown;
            return now == shown ? stored : now;
        };
        const QString subject = edited(m_subjectKey, m_subjectShown, m_template.subject);
        const QString body = edited(m_bodyKey, m_bodyShown, m_template.body);
        // The answer may arrive after the page has been closed; the callback checks this pointer
        // before it touches any member.
        QPointer<EditScreen> guard(this);
        QPointer<EmailMainController> c(m_c);
        if (!c)
            return;
        // An untouched name goes back exactly as it came, outer spaces included. A changed one is
        // trimmed: "Intro 2 " is sent as "Intro 2".
        const QString name = m_name.text() == m_template.name ? m_template.name : m_name.text().trimmed();
        QCoro::connect(c->updateTemplate(m_template.id, name, subject, body, m_isDefault), this, [guard](bool ok) {
            if (!guard)
                return;
            guard->m_saving = false;
            guard->m_save->setLoading(false);
            // Success leaves the page; failure keeps it open with the edits in place, so the user
            // can press SAVE again.
            if (ok) {
                customSnackBar(QStringLiteral("Template updated successfully"), ToastType::success);
                core::Navigator::instance().back();
            } else {
                customSnackBar(QStringLiteral("Failed to update template"), ToastType::failed);
            }
        });
    }

    EmailMainController* m_c;
    // The template as it was when the page opened. saveTemplate compares against it and takes the
    // id from it, so it must not follow the edits.
    EmailAiTemplateModel m_template;
    TextEditingController m_name;
    bool m_isDefault;
    bool m_saving = false;
    // The page's handles on the two editors: they give access to the current HTML and report when
    // an editor gains the focus.
    RichTextEditorKey m_subjectKey;
    RichTextEditorKey m_bodyKey;
    // Points to one of the two keys above, or is null before the first focus. It owns nothing.
    RichTextEditorKey* m_active = nullptr;
    // The editors' HTML right after loading, the baseline by which saveTemplate tells an edited
    // text from an untouched one.
    QString m_subjectShown;
    QString m_bodyShown;
    PrimaryButton* m_save;
};

} // namespace email_templates

// An unknown id gives a blank page under the same object name, so EditScreen can rely on having a
// template.
QWidget* createEmailAiTemplateEditScreen(EmailMainController* controller, qint64 templateId)
{
    const std::optional<EmailAiTemplateModel> t = email_templates::find(controller, templateId);
    if (!t)
        return new email_templates::PageRoot(QStringLiteral("emailTemplateEditScreen"));
    return new email_templates::EditScreen(controller, *t);
}
