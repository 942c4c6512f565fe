/*
 * Shows one template in a drawer with two views held in a stack: the details with the raw text and
 * its variables marked, and a preview with sample values filled in. The body keeps its own
 * template, from which the details are built at once and the preview on first request. The header
 * has a second stack for its titles, and openPreview() and closePreview() move both stacks
 * together, so index 0 means details and index 1 means preview in each. The static helpers turn
 * template data into display text and need no instance.
 */
#include "pages/templates/template_preview_drawer.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/template_variables.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A part that is missing, empty or made of blanks counts as having no text. Callers dereference
// the optional only after this returned true.
bool templatePartHasText(const std::optional<QString>& part)
{
    return part && !part->trimmed().isEmpty();
}

struct TemplateBadgeColours {
    QRgb fill;
    QRgb text;
};

// The tests run from top to bottom and the first match wins. "Active" is compared whole, because
// "Inactive" contains it and would turn green; it falls through to the grey pair instead.
// "Approved" is green, "Pending approval" amber, and an empty status grey.
TemplateBadgeColours templateStatusPalette(const QString& status)
{
    const QString s = status.trimmed().toLower();
    if (s.contains(u"approve") || s == u"active" || s == u"success")
        return { tokens::kChipGreenFill, tokens::kChipGreenText };
    if (s.contains(u"pending") || s.contains(u"review"))
        return { tokens::kChipAmberFill, tokens::kChipAmberText };
    if (s.contains(u"reject") || s.contains(u"fail"))
        return { tokens::kChipRedFill, tokens::kChipRedText };
    return { tokens::kEditorToolbarFill, tokens::kTextBody };
}

QLabel* templatePreviewBadge(const QString& text, TemplateBadgeColours colours, QWidget* parent)
{
    DtCardLook look;
    look.fill = dt::c(colours.fill);
    look.radius = 4;
    auto* badge = new DtPaintedLabel(text, look, QMargins(8, 3, 8, 3), parent);
    badge->setTextFormat(Qt::PlainText);
    dt::setLabelStyle(badge, 11, 700, dt::c(colours.text));
    // Read back after setLabelStyle() so that the letter spacing is added to the size and weight
    // set there.
    QFont f = badge->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    badge->setFont(f);
    // Maximum keeps the badge from growing wider than its text when a layout has room to spare.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

// A QLabel guesses by default whether its text is rich text. Plain text is forced because names
// and statuses come from the template's data: a name like "<b>Sale</b>" is shown with its tags,
// not in bold.
QLabel* templatePlainLabel(const QString& text, double size, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* l = dt::label(text, size, weight, colour, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A column of content in a scroll area whose content paints nothing.
QWidget* templateScrollingColumn(QWidget* parent, QVBoxLayout** column)
{
    auto* scroll = clearScroll(parent);
    auto* content = new QWidget(scroll);
    *column = box::column(content, { 20, 16, 20, 20 }, 14);
    scroll->setWidget(content);
    // Must stay after setWidget(), which turns the content's background filling on. Set earlier,
    // this would be undone and the content would cover what lies behind it.
    content->setAutoFillBackground(false);
    dt::styleScrollBars(scroll);
    return scroll;
}

// Sets `colour` on every path, so the caller's start value never shows. The test ignores case and
// looks for a part of the text, so "EMAIL" and "Email template" get the same icon, and an unknown
// or empty type gets the general document icon.
QString templateTypeIcon(const QString& type, QRgb* colour)
{
    const QString t = type.toLower();
    if (t.contains(u"whatsapp")) {
        *colour = tokens::kTemplateWhatsappGreen;
        return QStringLiteral("chat_bubble_outline");
    }
    if (t.contains(u"email")) {
        *colour = tokens::kGmailRed;
        return QStringLiteral("mail_outline");
    }
    *colour = tokens::kBrandBlue;
    return QStringLiteral("description");
}

// A painted icon, as large as it is drawn.
class TemplatePreviewIcon : public QWidget {
public:
    TemplatePreviewIcon(QString name, QRgb colour, int size, QWidget* parent)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_colour(colour)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        icons::paint(p, QRectF(rect()), m_name, dt::c(m_colour));
    }

private:
    QString m_name;
    QRgb m_colour;
};

// The card of `fill` with a thin border that shows the template's parts.
DtPaintedCard* templatePartsCard(QColor fill, const QString& name, QWidget* parent)
{
    DtCardLook look;
    look.fill = fill;
    look.border = dt::c(tokens::kBorderGrey);
    look.radius = 8;
    auto* card = new DtPaintedCard(look, parent);
    card->setObjectName(name);
    return card;
}

// "Subject:" and `subject` on one line of the card.
void addTemplateSubject(QVBoxLayout* column, QWidget* subject, QWidget* card)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // Aligned to the top so that the caption stays level with the first line when the subject
    // beside it takes several.
    row->addWidget(
        templatePlainLabel(QStringLiteral("Subject: "), 14, 700, tokens::kTextOnSurface, card), 0, Qt::AlignTop);
    row->addWidget(subject, 1);
    column->addLayout(row);
}

// "No content" on a card that shows none of the template's parts.
void addNoTemplateContent(QVBoxLayout* column, QWidget* card)
{
    column->addWidget(templatePlainLabel(QStringLiteral("No content"), 13, 400, tokens::kSecondaryGrey, card));
}

} // namespace

// Holds the template and the pointers to the parts that change or are handed out. The widgets
// belong to Qt's parent tree, not to this struct.
struct TemplatePreviewBody::Private {
    TemplatePreviewBody* q = nullptr;
    // Kept for the life of the body, since the preview may be built long after the constructor has
    // returned.
    Template t;
    QStackedWidget* views = nullptr;
    QStackedWidget* titles = nullptr;
    // Null until openPreview() first runs, which uses it to tell whether the view has still to be
    // built.
    QWidget* preview = nullptr;
    QAbstractButton* previewButton = nullptr;
    QAbstractButton* back = nullptr;
    QAbstractButton* close = nullptr;

    QWidget* metaField(const QString& label, QWidget* value, QWidget* parent)
    {
        auto* box = new QWidget(parent);
        auto* col = box::column(box, { 0, 0, 0, 0 }, 4);
        col->addWidget(templatePlainLabel(label, 12, 400, tokens::kSecondaryGrey, box));
        // The value was made under another parent and moves into the box here, so that it lives
        // and goes with its caption.
        value->setParent(box);
        // Left alignment keeps a badge at its own width; without it the layout could stretch it
        // over the grid cell.
        col->addWidget(value, 0, Qt::AlignLeft);
        return box;
    }

    // An empty text becomes a dash, so a field without a value still reads as a field.
    // buildDetail() relies on this when it passes an empty string for a template without
    // variables.
    QWidget* metaText(const QString& text, QWidget* parent)
    {
        return templatePlainLabel(text.isEmpty() ? QStringLiteral("—") : text, 13, 600, tokens::kTextOnSurface, parent);
    }

    // Shows the text with its placeholders left in and marked. formatted() is the counterpart that
    // replaces them with samples.
    AppHtmlView* highlighted(const QString& text, QWidget* parent)
    {
        AppHtmlViewOptions options;
        options.highlightVariables = true;
        return new AppHtmlView(text, options, parent);
    }

    void addRawContent(QVBoxLayout* col, QWidget* parent)
    {
        DtPaintedCard* box
            = templatePartsCard(dt::c(tokens::kSurfaceMuted), QStringLiteral("templateRawContent"), parent);
        auto* inner = box::column(box, { 14, 12, 14, 12 }, 8);
        // Set by whichever part is shown. If it is still false at the end, the card gets the "No
        // content" line instead of staying blank.
        bool any = false;
        if (templatePartHasText(t.templateSubject)) {
            any = true;
            addTemplateSubject(inner, highlighted(*t.templateSubject, box), box);
        }
        if (templatePartHasText(t.templateHeader)) {
            any = true;
            inner->addWidget(templatePlainLabel(QStringLiteral("Header"), 12, 500, tokens::kSecondaryGrey, box));
            inner->addWidget(highlighted(*t.templateHeader, box));
        }
        if (templatePartHasText(t.templateBody)) {
            any = true;
            inner->addWidget(highlighted(*t.templateBody, box));
        }
        if (templatePartHasText(t.templateFooter)) {
            any = true;
            inner->addWidget(templatePlainLabel(QStringLiteral("Footer"), 12, 500, tokens::kSecondaryGrey, box));
            inner->addWidget(highlighted(*t.templateFooter, box));
        }
        if (!any)
            addNoTemplateContent(inner, box);
        col->addWidget(box);
    }

    QWidget* buildDetail(QWidget* parent)
    {
        QVBoxLayout* col = nullptr;
        QWidget* scroll = templateScrollingColumn(parent, &col);
        // The helper returns the scroll area, while new widgets belong on the content inside it.
        // The column's parent widget is that content.
        QWidget* content = col->parentWidget();

        auto* title = new QHBoxLayout;
        title->setSpacing(10);
        QRgb colour = 0;
        const QString icon = templateTypeIcon(t.templateType, &colour);
        title->addWidget(new TemplatePreviewIcon(icon, colour, 22, content));
        QLabel* name = templatePlainLabel(
            t.templateName.isEmpty() ? QStringLiteral("—") : t.templateName, 17, 700, tokens::kTextOnSurface, content);
        name->setObjectName(QStringLiteral("templatePreviewName"));
        // With an ignored width hint, a long name cannot force the drawer's content wider. The
        // name takes whatever room the icon leaves in the row.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        title->addWidget(name, 1);
        col->addLayout(title);

        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(14);
        // The trimmed copy decides between the dash and the text, so a status of blanks shows the
        // dash on the grey badge rather than an empty one.
        const QString status = t.templateStatus.trimmed();
        grid->addWidget(metaField(QStringLiteral("Type"), metaText(humanise(t.templateType), content), content), 0, 0);
        grid->addWidget(metaField(QStringLiteral("Status"),
                            templatePreviewBadge(status.isEmpty() ? QStringLiteral("—") : t.templateStatus.toUpper(),
                                templateStatusPalette(status), content),
                            content),
            0, 1);
        // Comes from the isActive flag and is independent of the status beside it, so "APPROVED"
        // and "Inactive" can stand next to each other.
        grid->addWidget(metaField(QStringLiteral("Active Status"),
                            templatePreviewBadge(t.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"),
                                t.isActive ? TemplateBadgeColours { tokens::kChipGreenFill, tokens::kChipGreenText }
                                           : TemplateBadgeColours { tokens::kEditorToolbarFill, tokens::kTextBody },
                                content),
                            content),
            1, 0);
        grid->addWidget(
            metaField(QStringLiteral("Created On"), metaText(formatCreated(t.createdOn), content), content), 1, 1);
        col->addLayout(grid);

        col->addWidget(templatePlainLabel(QStringLiteral("Variables"), 12, 400, tokens::kSecondaryGrey, content));
        const QStringList keys = collectKeys(t);
        if (keys.isEmpty()) {
            col->addWidget(metaText(QString(), content));
        } else {
            auto* chips = new QWidget(content);
            chips->setObjectName(QStringLiteral("templateVariableChips"));
            auto* flow = new FlowLayout(chips, 6);
            flow->setContentsMargins(0, 0, 0, 0);
            DtCardLook look;
            look.fill = dt::c(tokens::kEditorToolbarFill);
            look.border = dt::c(tokens::kBorderGrey);
            look.radius = 6;
            for (const QString& k : keys) {
                // Shows the readable form of a key, so "first_name" appears as "First Name". The
                // key itself is not kept on the chip.
                auto* chip = new DtPaintedLabel(humanise(k), look, QMargins(8, 3, 8, 3), chips);
                chip->setTextFormat(Qt::PlainText);
                dt::setLabelStyle(chip, 12, 500, dt::c(tokens::kTextBody));
                flow->addWidget(chip);
            }
            col->addWidget(chips);
        }

        auto* section = new QHBoxLayout;
        section->addWidget(
            templatePlainLabel(QStringLiteral("Template Preview"), 15, 600, tokens::kTextOnSurface, content), 1);
        auto* previewButton = new DtSecondaryButton(
            QStringLiteral("visibility"), QStringLiteral("Preview"), [this] { q->openPreview(); }, 34, content);
        previewButton->setObjectName(QStringLiteral("templatePreviewButton"));
        // The local variable hides the member of the same name, hence the `this->`. Without it the
        // line would assign the local to itself and previewButton() would return null.
        this->previewButton = previewButton;
        section->addWidget(previewButton);
        col->addLayout(section);
        addRawContent(col, content);
        col->addStretch(1);
        return scroll;
    }

    AppHtmlView* formatted(const QString& html, QWidget* parent)
    {
        auto* view = new AppHtmlView(fillTemplateSamples(html), {}, parent);
        return view;
    }

    QWidget* buildPreview(QWidget* parent)
    {
        QVBoxLayout* col = nullptr;
        QWidget* scroll = templateScrollingColumn(parent, &col);
        QWidget* content = col->parentWidget();
        DtPaintedCard* card = templatePartsCard(Qt::white, QStringLiteral("templateFilledPreview"), content);
        auto* inner = box::column(card, { 16, 14, 16, 14 }, 10);
        bool any = false;
        if (templatePartHasText(t.templateSubject)) {
            any = true;
            // The subject is plain text while the parts below are passed on as HTML, so it is
            // escaped first: "A < B" becomes "A &lt; B" and is shown as typed. Escaping leaves
            // curly braces alone, so the placeholders are still there for fillTemplateSamples().
            addTemplateSubject(inner, formatted(t.templateSubject->toHtmlEscaped(), card), card);
            inner->addWidget(dt::horizontalDivider(card));
        }
        // The list holds pointers, so the optionals are not copied, and its order is the order on
        // the card.
        for (const std::optional<QString>* part : { &t.templateHeader, &t.templateBody, &t.templateFooter }) {
            if (!templatePartHasText(*part))
                continue;
            any = true;
            inner->addWidget(formatted(**part, card));
        }
        if (!any)
            addNoTemplateContent(inner, card);
        col->addWidget(card);
        col->addStretch(1);
        return scroll;
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        header->setFixedHeight(60);
        auto* row = box::row(header, { 12, 0, 12, 0 }, 4);
        // Both titles share one place in the row, so the header keeps its height and "Close" its
        // position when the view changes. The back button sits on the second title and is
        // therefore visible only during the preview.
        titles = new QStackedWidget(header);
        auto* detailTitle = new QWidget(titles);
        auto* dRow = box::row(detailTitle, { 8, 0, 0, 0 });
        dRow->addWidget(
            templatePlainLabel(QStringLiteral("Template Preview"), 17, 700, tokens::kTextOnSurface, detailTitle));
        titles->addWidget(detailTitle);
        auto* previewTitle = new QWidget(titles);
        auto* pRow = box::row(previewTitle, { 0, 0, 0, 0 }, 4);
        auto* back = new DtIconButton(
            QStringLiteral("arrow_back"), 20, dt::c(tokens::kTextOnSurface), [this] { q->closePreview(); },
            previewTitle);
        back->setToolTip(QStringLiteral("Back"));
        back->setObjectName(QStringLiteral("templatePreviewBack"));
        this->back = back;
        pRow->addWidget(back);
        pRow->addWidget(templatePlainLabel(QStringLiteral("Preview"), 17, 700, tokens::kTextOnSurface, previewTitle));
        pRow->addStretch(1);
        titles->addWidget(previewTitle);
        row->addWidget(titles, 1);
        auto* close = new CustomTextButton(
            QStringLiteral("Close"), [this] { closeFilterDrawer(q); }, header);
        close->setObjectName(QStringLiteral("templatePreviewClose"));
        this->close = close;
        row->addWidget(close);
        return header;
    }
};

TemplatePreviewBody::TemplatePreviewBody(Template t, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // The owner and the template must be in place before the build calls below, which read both.
    // buildHeader() also creates `titles`, which openPreview() and closePreview() use without a
    // null check.
    d->q = this;
    d->t = std::move(t);
    setObjectName(QStringLiteral("templatePreviewBody"));
    auto* col = box::column(this, { 0, 0, 0, 0 }, 0);
    col->addWidget(d->buildHeader());
    col->addWidget(dt::horizontalDivider(this));
    d->views = new QStackedWidget(this);
    // Added first and so gets index 0, the page a QStackedWidget shows to begin with.
    d->views->addWidget(d->buildDetail(d->views));
    col->addWidget(d->views, 1);
}

TemplatePreviewBody::~TemplatePreviewBody() = default;

bool TemplatePreviewBody::isShowingPreview() const
{
    return d->views->currentIndex() == 1;
}

void TemplatePreviewBody::openPreview()
{
    // Built on first use; the detail view is what most openings show.
    if (!d->preview) {
        d->preview = d->buildPreview(d->views);
        // The second page added, so its index is 1, as the lines below and isShowingPreview()
        // expect. A page put in between would break all three.
        d->views->addWidget(d->preview);
    }
    d->views->setCurrentIndex(1);
    d->titles->setCurrentIndex(1);
}

void TemplatePreviewBody::closePreview()
{
    // The preview stays in the stack, so opening it again only switches the page and builds
    // nothing.
    d->views->setCurrentIndex(0);
    d->titles->setCurrentIndex(0);
}

QAbstractButton* TemplatePreviewBody::previewButton() const
{
    return d->previewButton;
}
QAbstractButton* TemplatePreviewBody::backButton() const
{
    return d->back;
}
QAbstractButton* TemplatePreviewBody::closeButton() const
{
    return d->close;
}
QStackedWidget* TemplatePreviewBody::views() const
{
    return d->views;
}

// Lists keys in the order of their first appearance, without repeats. A subject "Hi {{name}}" and
// a body "{{name}}, order {{order_id}}" give "name", "order_id". The pattern allows only word
// characters between the braces, so "{{ name }}" with blanks is not matched.
QStringList TemplatePreviewBody::collectKeys(const Template& t)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    QStringList keys;
    for (const std::optional<QString>* part :
        { &t.templateSubject, &t.templateHeader, &t.templateBody, &t.templateFooter }) {
        if (!*part || (*part)->isEmpty())
            continue;
        auto it = placeholder.globalMatch(**part);
        while (it.hasNext()) {
            const QString k = it.next().captured(1);
            if (!keys.contains(k))
                keys.append(k);
        }
    }
    // Declared variables follow the ones found in the text, so a variable that no part uses still
    // gets its chip.
    for (const QString& k : t.variablesList())
        if (!keys.contains(k))
            keys.append(k);
    return keys;
}

// Runs of underscores and blanks separate the words, and each word gets one capital: "ORDER_update
// sent" becomes "Order Update Sent". Separators at the ends leave no empty words, and a text
// without words gives an empty string, which metaText() shows as a dash.
QString TemplatePreviewBody::humanise(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[_\\s]+"));
    QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    for (QString& p : parts)
        p = p.left(1).toUpper() + p.mid(1).toLower();
    return parts.join(u' ');
}

QString TemplatePreviewBody::formatCreated(const std::optional<QString>& iso)
{
    if (!iso || iso->isEmpty())
        return QStringLiteral("—");
    // Text that does not parse as an ISO date is returned unchanged, so the field still shows what
    // was stored. A valid time is converted by app_clock::local() before formatting, and the fixed
    // English locale keeps the month names independent of the system's language.
    const QDateTime at = QDateTime::fromString(*iso, Qt::ISODateWithMs);
    return at.isValid() ? QLocale(QLocale::English).toString(app_clock::local(at), QStringLiteral("dd MMM yyyy, HH:mm"))
                        : *iso;
}

// The template is taken by value, so it does not depend on the caller's object while the coroutine
// is suspended. It is then moved into a body that has no parent yet and is handed to
// showFilterDrawer().
QCoro::Task<> showTemplatePreviewDrawerDesktop(QWidget* context, Template t)
{
    co_await showFilterDrawer(context, new TemplatePreviewBody(std::move(t)), 560);
}
