// The Identity tab (the four identity texts) and the Knowledge tab (the
// general-knowledge sections, one edited at a time, documents and links).
// The phone-width Knowledge tab stacks the same cards in one column: there
// the sections card shows nothing without sections, and names the company
// in its line only when the knowledge base does.

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/shown_text.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/brain/brain_controller.h"
#include "core/lifetime.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_screen_desktop.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brain_identity {

// Builds a label above a text field with no gap between them. The field edits the given controller
// in place, so the text lives in that controller and not in the widget returned here.
QWidget* field(const QString& label, TextEditingController* text, const QString& hint, int minLines, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = box::column(box, QMargins(0, 0, 0, 0), 0);
    column->addWidget(brainFieldLabel(label, box));
    // A minLines of 1 also passes 1 as the next argument, while a taller field leaves that
    // argument unset: "Company Name" passes 1 and 1, "What You Sell" passes 3 and no value.
    column->addWidget(brainTextField(text, hint, minLines, minLines == 1 ? std::optional(1) : std::nullopt, {}, box));
    return box;
}

QPushButton* flatButton(const QString& text, QWidget* parent)
{
    return brainStyledButton(text, QString(), 44,
        QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:8px;padding:0 14px;"
                       "color:%3;font-size:13px;font-weight:600;}")
            .arg(tokens::css(tokens::kSurfaceMuted), tokens::css(tokens::kBorderGrey),
                tokens::css(tokens::kTextOnSurface)),
        parent);
}

// Makes a 28 × 28 button around an 18-point icon. The name becomes the object name and is shared
// by the buttons of one role, so a lookup by name alone can match several of them.
QPushButton* iconButton(const QString& icon, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(28, 28);
    b->setFlat(true);
    // Margins of 4 on each side leave 28 - 8 = 20 pixels, enough for the 18-point icon.
    auto* layout = box::column(b, QMargins(4, 4, 4, 4));
    auto* mark = new MaterialIcon(icon, 18, tokens::color(tokens::kSecondaryGrey), b);
    // The icon is a child lying over the button, so it must let the mouse through; otherwise it
    // would be the widget under the pointer instead of the button.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(mark);
    return b;
}

// Reads a value as text for display. A missing key and a JSON null both give an empty string, so
// callers need a single isEmpty() test for "nothing there".
QString textOf(const json::Object& o, const char* key)
{
    const json::Value* v = o.if_contains(key);
    return v && !v->is_null() ? json::displayText(*v) : QString();
}

} // namespace brain_identity

// Lays out four fields bound straight to the controller's own text objects. The tab keeps no copy
// and has no save step: what is typed is at once what the controller holds. The pointer is
// dereferenced while building, so it must not be null.
QWidget* createBrainIdentityTabDesktop(BrainController* c, QWidget* parent)
{
    using brain_identity::field;
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("brainIdentityTab"));
    auto* column = box::column(tab, QMargins(0, 0, 0, 0), 16);
    column->addWidget(dt::label(QStringLiteral("Agent Identity"), 17, 700, tokens::kTextOnSurface, tab));
    auto* line = dt::label(
        QStringLiteral("These four fields are everything your agent uses on every LinkedIn reply. Keep them tight."),
        13, 400, tokens::kSecondaryGrey, tab);
    line->setWordWrap(true);
    column->addWidget(line);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // Company name and booking link both get a stretch of 1, so they share the row's width
    // equally.
    row->addWidget(field(QStringLiteral("Company Name"), &c->companyNameController,
                       QStringLiteral("e.g. Larkspur Analytics \u2014 Certified Salesforce Partner"), 1, tab),
        1);
    row->addWidget(field(QStringLiteral("Booking Link"), &c->meetingLinkController,
                       QStringLiteral("https://cal.com/your-handle/15min"), 1, tab),
        1);
    column->addLayout(row);
    column->addWidget(field(QStringLiteral("What You Sell"), &c->productDescriptionController,
        QStringLiteral("One short paragraph. What is the product, who it's for, why it matters. Plain English."), 3,
        tab));
    column->addWidget(field(QStringLiteral("Hard Rules (optional)"), &c->valuePropositionController,
        QStringLiteral("Things the agent must never do. e.g. Never mention pricing in DMs. Never message before 9am."),
        3, tab));
    return tab;
}

// The border of the drop area: dashes of 6 and gaps of 4 along a rounded
// rectangle, 1.5 wide; repainted only when the colour changes.
class BrainDashedBox : public QWidget {
public:
    // The hand cursor covers the whole box because the whole box reacts to a click, not just the
    // icon or the text laid out inside it.
    BrainDashedBox(QColor dash, QWidget* parent)
        : QWidget(parent)
        , m_dash(dash)
    {
        setCursor(Qt::PointingHandCursor);
    }
    void setDash(QColor dash)
    {
        if (dash == m_dash)
            return;
        m_dash = dash;
        update();
    }
    // Called on a completed left click. It may be left unset, in which case clicks do nothing.
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The position is tested on release, so pressing inside, dragging out and letting go there
        // cancels the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap)
            onTap();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset is half of the 1.5 pen width. A stroke is centred on its path, so without it
        // the outer half of the border would be cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QPainterPath path;
        path.addRoundedRect(r, 8, 8);
        p.fillPath(path, tokens::color(tokens::kSurfaceMuted));
        QPen pen(m_dash, 1.5);
        // Qt counts dash lengths in pen widths, not pixels, hence the division: 6 / 1.5 = 4 widths
        // drawn and 4 / 1.5 ≈ 2.67 widths skipped. If the pen width changes, these divisors must
        // change with it.
        pen.setDashPattern({ 6 / 1.5, 4 / 1.5 });
        // Flat caps keep the dashes at their stated length. Square caps would add 0.75 at both
        // ends, turning 6 and 4 into 7.5 and 2.5.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawPath(path);
    }

private:
    QColor m_dash;
};

// The general-knowledge card: the sections in their order, one edited at a time.
class BrainGeneralKnowledge : public QWidget {
public:
    // Subscribes to the knowledge base and then draws once from its present value. The layout must
    // exist before either step, since rebuild() starts by clearing it.
    BrainGeneralKnowledge(BrainController* c, bool compact, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
        , m_compact(compact)
    {
        setObjectName(QStringLiteral("brainGeneralKnowledge"));
        // The compact form paints its own card in paintEvent and so needs inner padding; the wide
        // form paints nothing and sits flush with the tab.
        const int pad = compact ? 16 : 0;
        m_column = box::column(this, QMargins(pad, pad, pad, pad), 16);
        c->knowledgeBase.changes(m_lifetime, [this](const auto&) { rebuild(); });
        rebuild();
    }

    // Opens one section for editing. The key and both texts are set before rebuild(), because
    // block() picks the edited section by comparing keys and binds its fields to m_title and
    // m_body. Starting on a second section replaces the first one's key and texts, so at most one
    // editor is open.
    void startEdit(const QString& key, const QString& title, const QString& body)
    {
        m_edited = key;
        m_title.setText(title);
        m_body.setText(body);
        rebuild();
    }
    void saveEdit()
    {
        // With no section being edited there is no key to save under.
        if (m_edited.isEmpty())
            return;
        // The key is copied and m_edited cleared before the controller is called. If the update
        // changes the knowledge base, the subscription rebuilds the card during that call, and the
        // section must already count as closed by then.
        const QString key = m_edited;
        m_edited.clear();
        // The body goes before the title here, the reverse of startEdit(). Both are strings, so
        // the compiler would not notice a swap.
        m_c->updateKnowledgeSection(key, m_body.text().trimmed(), m_title.text().trimmed());
        // Closes the editor even when the call above brought no change notice, for instance if the
        // text was left as it was.
        rebuild();
    }
    // Leaves the abandoned text in m_title and m_body; startEdit() overwrites both before an
    // editor shows them again.
    void cancelEdit()
    {
        m_edited.clear();
        rebuild();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_compact)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, tokens::color(tokens::kWhite),
            tokens::color(tokens::kBorderGrey));
    }

private:
    // Throws away the card's contents and draws them again from the current knowledge base. An
    // edit in progress survives this, because its key and texts are members of the card and the
    // new fields bind to the same text objects.
    void rebuild()
    {
        brainClearLayout(m_column);
        const json::Object& kb = m_c->knowledgeBase.peek();
        const json::Value* sv = kb.if_contains("sections");
        // A missing "sections" or one that is not an object becomes an empty object, so the code
        // below handles just one kind of "nothing".
        const json::Object sections = sv && sv->is_object() ? sv->get_object() : json::Object();
        // The order comes from "section_order". If that is missing, not an array or empty, the
        // sections' own order in the object is used. A non-empty list also decides what is shown:
        // with the order [a, x] and the sections a and b, a is drawn, x is skipped for lack of an
        // entry, and b is not drawn.
        QStringList order;
        if (const json::Value* ov = kb.if_contains("section_order"); ov && ov->is_array())
            for (const json::Value& k : ov->get_array())
                order << json::displayText(k);
        if (order.isEmpty())
            for (const auto& m : sections)
                order << json::toQString(m.key());
        const QString company = brain_identity::textOf(kb, "company_name");
        if (m_compact) {
            // Visibility is set on each rebuild, so a hidden card comes back once sections arrive.
            // Hiding the whole widget, not just its contents, also removes its gap from the
            // parent's column.
            setVisible(!sections.empty());
            if (sections.empty())
                return;
        }
        m_column->addWidget(brainSectionHeader(QStringLiteral("menu_book"), tokens::kBrandBlue,
            QStringLiteral("General Knowledge"),
            company.isEmpty() && m_compact ? QString()
                : company.isEmpty()
                ? QStringLiteral("The core information about your business that Orrin uses. Click the pencil icon on "
                                 "any section to edit it.")
                : QStringLiteral("The core information about ") + company
                    + QStringLiteral(" that Orrin uses to understand your business. Click the pencil icon on any "
                                     "section to edit it."),
            nullptr, this));
        // Reached only in the wide form, as the compact one has returned above. The header stays
        // and the banner takes the place of the sections.
        if (sections.empty()) {
            m_column->addWidget(emptyBanner());
            return;
        }
        for (const QString& key : order) {
            const json::Value* entry = sections.if_contains(key.toStdString());
            if (!entry || !entry->is_object())
                continue;
            const json::Object& s = entry->get_object();
            // The key stands in for a title that is missing or null. A title that is an empty
            // string is kept as it is.
            const QString title
                = s.contains("title") && !s.at("title").is_null() ? json::displayText(s.at("title")) : key;
            const QString body = brain_identity::textOf(s, "body_md");
            // The strings are copied into the block's click handler, so nothing on screen refers
            // to the local copy of the sections once this method returns.
            m_column->addWidget(block(key, title, body));
        }
    }

    // Draws one section in one of two forms: heading, pencil and a boxed body for reading, or
    // heading, cancel and save buttons and two fields for editing. Switching form is not done in
    // place; the buttons change m_edited and the whole card is rebuilt.
    QWidget* block(const QString& key, const QString& title, const QString& body)
    {
        auto* w = new QWidget(this);
        w->setObjectName(QStringLiteral("brainSection_") + key);
        auto* col = box::column(w, QMargins(0, 0, 0, 0), 8);
        auto* head = new QHBoxLayout;
        auto* name = dt::label(title, 15, 600, tokens::kTextOnSurface, w);
        name->setObjectName(QStringLiteral("brainSectionHeading"));
        head->addWidget(name);
        const bool editing = key == m_edited;
        QPointer<BrainGeneralKnowledge> self(this);
        if (!editing) {
            auto* pencil = brain_identity::iconButton(QStringLiteral("edit"), QStringLiteral("brainSectionEdit"), w);
            // The handler keeps the title and body as drawn. They don't go stale, since a change
            // of the knowledge base rebuilds the card with new handlers.
            QObject::connect(pencil, &QPushButton::clicked, this, [self, key, title, body] {
                if (self)
                    self->startEdit(key, title, body);
            });
            head->addWidget(pencil);
            head->addStretch(1);
            col->addLayout(head);
            auto [box, bl] = dtCardBox(DtCardLook { .fill = tokens::color(tokens::kSurfaceMuted),
                                           .border = tokens::color(tokens::kBorderGrey),
                                           .radius = 8 },
                w, { 14, 12, 14, 12 });
            // The dash is for display only. The pencil's handler holds the real body, so editing
            // an empty section opens an empty field and not one containing a dash.
            auto* text = dt::label(body.isEmpty() ? QStringLiteral("\u2014") : body, 13, 400, tokens::kTextBody, box);
            text->setObjectName(QStringLiteral("brainSectionBody"));
            text->setWordWrap(true);
            // A QLabel guesses the format by default and would render text that looks like HTML.
            // Plain text shows the body's characters, Markdown marks included, exactly as stored.
            text->setTextFormat(Qt::PlainText);
            bl->addWidget(text);
            col->addWidget(box);
        } else {
            auto* close = brain_identity::iconButton(QStringLiteral("close"), QStringLiteral("brainSectionCancel"), w);
            auto* check = brain_identity::iconButton(QStringLiteral("check"), QStringLiteral("brainSectionSave"), w);
            QObject::connect(close, &QPushButton::clicked, this, [self] {
                if (self)
                    self->cancelEdit();
            });
            QObject::connect(check, &QPushButton::clicked, this, [self] {
                if (self)
                    self->saveEdit();
            });
            head->addWidget(close);
            head->addWidget(check);
            head->addStretch(1);
            col->addLayout(head);
            // Bound to the card's member and not to a local object, so the typed title outlives
            // the field when a rebuild replaces it.
            auto* t = brainTextField(
                &m_title, m_compact ? QStringLiteral("Section title") : QStringLiteral("Title"), 1, 1, {}, w);
            t->setObjectName(QStringLiteral("brainSectionTitleField"));
            col->addWidget(t);
            auto* b = brainTextField(&m_body, QString(), m_compact ? 3 : 4, m_compact ? 12 : 14, {}, w);
            b->setObjectName(QStringLiteral("brainSectionBodyField"));
            col->addWidget(b);
        }
        return w;
    }

    QWidget* emptyBanner()
    {
        auto [banner, row] = dtCardBox<QHBoxLayout>(DtCardLook { .fill = tokens::color(tokens::kSelectedRow),
                                                        .border = tokens::color(tokens::kSelectionBandBorder),
                                                        .radius = 8 },
            this, { 14, 10, 14, 10 });
        banner->setObjectName(QStringLiteral("brainEmptyKnowledge"));
        row->addWidget(new MaterialIcon(QStringLiteral("info"), 18, tokens::color(tokens::kBrandBlue), banner));
        auto* text = new QLabel(banner);
        // Rich text is needed for the bold words in the message. The text is a fixed literal;
        // stored text must not be joined into it without escaping.
        text->setTextFormat(Qt::RichText);
        text->setText(QStringLiteral("No knowledge base yet. Run the Onboarding chat and click <b>Generate General "
                                     "Knowledge</b> to fill this tab."));
        text->setWordWrap(true);
        dt::setLabelStyle(text, 13, 400, tokens::color(tokens::kTextBody));
        row->addWidget(text, 1);
        auto* go = styledButton(QStringLiteral("Go to Onboarding \u2192"), QStringLiteral("brainGoToOnboarding"),
            QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;}").arg(tokens::css(tokens::kBrandBlue)),
            banner);
        go->setFlat(true);
        // The handler watches the controller through a QPointer, so a click after the controller
        // is gone does nothing.
        QPointer<BrainController> held(m_c);
        QObject::connect(go, &QPushButton::clicked, banner, [held] {
            if (held)
                held->goToOnboardingTab();
        });
        row->addWidget(go);
        return banner;
    }

    BrainController* m_c;
    bool m_compact;
    QVBoxLayout* m_column = nullptr;
    // Key of the section being edited; empty means that none is.
    QString m_edited;
    TextEditingController m_title;
    TextEditingController m_body;
    // Given to the subscription above. As the last member it is destroyed first, before the texts
    // and the key that a rebuild reads.
    core::Lifetime m_lifetime { this };
};

namespace brain_identity {

// The phone's header puts the icon on a 32 × 32 tile of `tile` and the count in blue.
QWidget* cardHeader(const QString& icon, tokens::Colour iconColour, const QString& title, int count, QWidget* parent,
    std::optional<tokens::Colour> tile = std::nullopt)
{
    auto* row = new QWidget(parent);
    auto* l = box::row(row, QMargins(0, 0, 0, 0), 10);
    if (tile) {
        // Margins of 7 in a 32-pixel box leave 32 - 14 = 18, exactly the icon's size; change one
        // of the three and the others must follow.
        auto [box, bl] = dtCardBox(DtCardLook { .fill = tokens::color(*tile), .radius = 8 }, row, { 7, 7, 7, 7 });
        box->setFixedSize(32, 32);
        bl->addWidget(new MaterialIcon(icon, 18, QColor(iconColour), box));
        l->addWidget(box);
    } else {
        l->addWidget(new MaterialIcon(icon, 22, QColor(iconColour), row));
    }
    // The title's stretch of 1 takes the spare width and pushes the count to the right edge.
    l->addWidget(dt::label(title, 15, 700, tokens::kTextOnSurface, row), 1);
    auto* n = dt::label(QString::number(count), 15, 700, tile ? tokens::kBrandBlue : tokens::kSecondaryGrey, row);
    n->setObjectName(QStringLiteral("brainCardCount"));
    l->addWidget(n);
    return row;
}

// Builds one row of a source list: icon, title, an optional second line and a remove button.
// titleWidth is the pixel limit for the title only; the label below it is not shortened.
QWidget* tile(const QString& icon, tokens::Colour colour, const QString& title, const QString& label,
    std::function<void()> onRemove, QWidget* parent, int titleWidth = 240)
{
    auto [t, row] = dtCardBox<QHBoxLayout>(
        DtCardLook {
            .fill = tokens::color(tokens::kSurfaceMuted), .border = tokens::color(tokens::kBorderGrey), .radius = 8 },
        parent, { 12, 8, 8, 8 });
    t->setObjectName(QStringLiteral("brainTile"));
    row->addWidget(new MaterialIcon(icon, 18, QColor(colour), t));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = dt::label(title, 13, 600, tokens::kTextOnSurface, t);
    // The label is made with the full title first, so that the shortening measures with the font
    // it really has. The tool tip keeps the whole title.
    name->setText(shown_text::elided(name->fontMetrics(), title, Qt::ElideRight, titleWidth));
    name->setToolTip(plainToolTip(title));
    texts->addWidget(name);
    if (!label.isEmpty())
        texts->addWidget(dt::label(label, 12, 400, tokens::kSecondaryGrey, t));
    row->addLayout(texts, 1);
    auto* close = iconButton(QStringLiteral("close"), QStringLiteral("brainTileRemove"), t);
    // Called without a test, so onRemove must hold a function.
    QObject::connect(close, &QPushButton::clicked, t, [onRemove] { onRemove(); });
    row->addWidget(close);
    return t;
}

// An empty list's note: orange, but not the deep orange of a field in error,
// so "nothing here yet" never reads as something gone wrong.
QLabel* emptyHint(const QString& text, QWidget* parent)
{
    auto* l = dt::label(text, 12, 500, tokens::kPendingOrange, parent);
    l->setObjectName(QStringLiteral("brainEmptyHint"));
    l->setAlignment(Qt::AlignCenter);
    // A hint of a sentence or two wraps within its card.
    l->setWordWrap(true);
    return l;
}

// A button that becomes a busy ring (a text mark here) while `busy` is set.
QPushButton* miniButton(const QString& label, const QString& name, core::Rx<bool>& busy, core::Lifetime& lifetime,
    std::function<void()> action, QWidget* parent)
{
    auto* b = flatButton(label, parent);
    b->setObjectName(name);
    // The subscription is tied to the lifetime passed in, not to the button it captures. The
    // button must therefore stay alive as long as that lifetime, and must not be placed in a
    // layout that is cleared and refilled. Disabling it while busy keeps a second click from
    // sending again.
    busy.subscribe(lifetime, [b, label](bool on) {
        b->setEnabled(!on);
        b->setText(on ? QStringLiteral("\u2026") : label);
    });
    QObject::connect(b, &QPushButton::clicked, b, [action] { action(); });
    return b;
}

} // namespace brain_identity

namespace {
const QString kNoDocumentsThisVisit = QStringLiteral(
    "No documents uploaded since this page opened. Earlier uploads stay with the agent but are not listed here.");
} // namespace

class BrainKnowledgeTab : public QWidget {
public:
    // Builds the fixed parts once: fields, buttons and the drop area. Later changes refill only
    // the headers and lists, so text being typed keeps its field.
    BrainKnowledgeTab(BrainController* c, bool compact, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
        , m_compact(compact)
    {
        setObjectName(compact ? QStringLiteral("brainKnowledgeCards") : QStringLiteral("brainKnowledgeTab"));
        auto* column = box::column(this, QMargins(0, 0, 0, 0), compact ? 16 : 0);
        column->addWidget(new BrainGeneralKnowledge(c, compact, this));
        if (compact) {
            column->addWidget(buildDocuments());
            column->addWidget(buildLinks());
        } else {
            column->addWidget(brainSectionDivider(this));
            auto* row = new QHBoxLayout;
            row->setSpacing(16);
            // Top alignment lets the shorter card keep its own height instead of stretching to
            // match its neighbour.
            row->addWidget(buildDocuments(), 1, Qt::AlignTop);
            row->addWidget(buildLinks(), 1, Qt::AlignTop);
            column->addLayout(row);
        }
        c->documents.changes(m_lifetime, [this](const auto&) { fillDocuments(); });
        // A newly picked file runs the same refill as the list, because fillDocuments() also draws
        // the drop area.
        c->pickedDocument.changes(m_lifetime, [this](const auto&) { fillDocuments(); });
        c->webLinks.changes(m_lifetime, [this](const auto&) { fillLinks(); });
        // The fills must come after both build calls, which set the layouts, the drop area and its
        // labels that the fills use without a null check.
        fillDocuments();
        fillLinks();
    }

private:
    static void clear(QLayout* layout) { brainClearLayout(layout); }

    // The parts of a card of one kind of source (documents, web links): its
    // header and the list of those held.
    struct SourceCard {
        // Null until buildSource() sets them. A refill empties these two layouts but keeps them in
        // place, so the pointers stay valid.
        QVBoxLayout* header = nullptr;
        QVBoxLayout* list = nullptr;
    };

    // How a source card shows what it holds.
    struct SourceLook {
        QString headerIcon;
        QString tileIcon;
        tokens::Colour colour;
        QString title;
        // Used by the compact form alone, as the fill of the square behind the header icon.
        tokens::Colour compactTint;
        QString emptyText;
    };

    struct SourceRow {
        QString title;
        QString label;
    };

    // A source card: its header, then what `addParts` lays out to add one, then its list.
    QWidget* buildSource(SourceCard& card, const std::function<void(QWidget*, QVBoxLayout*)>& addParts)
    {
        auto* content = new QWidget;
        auto* col = box::column(content, QMargins(0, 0, 0, 0), 12);
        card.header = new QVBoxLayout;
        col->addLayout(card.header);
        // Runs at once, between the two layouts, which fixes the order on screen: header, inputs,
        // list.
        addParts(content, col);
        card.list = new QVBoxLayout;
        card.list->setSpacing(8);
        col->addLayout(card.list);
        return brainCard(content, m_compact ? 16 : 24, this);
    }

    // The row that adds a source: the field of its optional name and the button that sends it.
    void addSendRow(QVBoxLayout* col, TextEditingController* name, const QString& hint, const QString& label,
        const QString& buttonName, core::Rx<bool>& busy, QCoro::Task<> (BrainController::*send)(), QWidget* content)
    {
        using namespace brain_identity;
        auto* row = new QHBoxLayout;
        row->addWidget(brainTextField(name, hint, 1, 1, {}, content), 1);
        QPointer<BrainController> held(m_c);
        // The controller's method is a coroutine, started here with an empty completion callback:
        // the result reaches the tab through the documents and webLinks subscriptions, and the
        // button's state through `busy`.
        row->addWidget(miniButton(
            label, buttonName, busy, m_lifetime,
            [held, send] {
                if (held)
                    QCoro::connect((held.data()->*send)(), held.data(), [] {});
            },
            content));
        col->addLayout(row);
    }

    // Shows the source's count in its header and its rows, each with its remove.
    void fillSource(const SourceCard& card, const SourceLook& look, const QList<SourceRow>& rows,
        void (BrainController::*remove)(int))
    {
        using namespace brain_identity;
        // Header and list are both redrawn from `rows`, so the count shown cannot differ from the
        // number of tiles.
        clear(card.header);
        clear(card.list);
        card.header->addWidget(cardHeader(look.headerIcon, look.colour, look.title, int(rows.size()), this,
            m_compact ? std::optional(look.compactTint) : std::nullopt));
        if (rows.isEmpty())
            card.list->addWidget(emptyHint(look.emptyText, this));
        QPointer<BrainController> held(m_c);
        for (int i = 0; i < rows.size(); ++i)
            card.list->addWidget(tile(
                look.tileIcon, look.colour, rows[i].title, rows[i].label,
                [held, remove, i] {
                    // The index is the row's place when drawn, so `rows` must match the
                    // controller's list one to one, in the same order; skipping or sorting entries
                    // would remove the wrong one. After removing 0 from three rows, the change
                    // notice redraws the remaining two as 0 and 1.
                    if (held)
                        (held.data()->*remove)(i);
                },
                this, m_compact ? 170 : 240));
    }

    QWidget* buildDocuments()
    {
        return buildSource(m_docs, [this](QWidget* content, QVBoxLayout* col) {
            m_drop = new BrainDashedBox(tokens::color(tokens::kNeutralGrey), content);
            m_drop->setObjectName(QStringLiteral("brainDropArea"));
            m_drop->setMinimumHeight(86);
            auto* dl = new QVBoxLayout(m_drop);
            dl->setAlignment(Qt::AlignCenter);
            m_dropIcon
                = new MaterialIcon(QStringLiteral("cloud_upload"), 26, tokens::color(tokens::kSecondaryGrey), m_drop);
            // Starts empty; fillDocuments() supplies the text, either the prompt or the picked
            // file's name.
            m_dropText = dt::label(QString(), 13, 500, tokens::kSecondaryGrey, m_drop);
            dl->addWidget(m_dropIcon, 0, Qt::AlignHCenter);
            dl->addWidget(m_dropText, 0, Qt::AlignHCenter);
            QPointer<BrainController> held(m_c);
            // A click only chooses a file. The choice shows up through pickedDocument, and sending
            // it is a separate step, done by the Upload button through addDocument().
            m_drop->onTap = [held] {
                if (held)
                    QCoro::connect(held->pickDocument(), held.data(), [] {});
            };
            col->addWidget(m_drop);
            addSendRow(col, &m_c->documentNameController, QStringLiteral("Display name (optional)"),
                QStringLiteral("Upload"), QStringLiteral("brainUpload"), m_c->isUploadingDocument,
                &BrainController::addDocument, content);
        });
    }

    QWidget* buildLinks()
    {
        return buildSource(m_links, [this](QWidget* content, QVBoxLayout* col) {
            col->addWidget(brainTextField(
                &m_c->webLinkUrlController, QStringLiteral("https://yourcompany.com/about"), 1, 1, {}, content));
            addSendRow(col, &m_c->webLinkLabelController, QStringLiteral("Label (optional)"), QStringLiteral("Crawl"),
                QStringLiteral("brainCrawl"), m_c->isCrawling, &BrainController::addWebLink, content);
        });
    }

    // Refreshes the document list and the drop area together, as either the list or the picked
    // file may have changed.
    void fillDocuments()
    {
        const auto& docs = m_c->documents.peek();
        QList<SourceRow> rows;
        for (const auto& doc : docs) {
            // The display name is optional, so an empty one falls back to the file name: an empty
            // name with the file name plan.pdf gives a tile titled plan.pdf.
            const QString name = doc.value(QStringLiteral("name"));
            rows.append({ name.isEmpty() ? doc.value(QStringLiteral("fileName")) : name, QString() });
        }
        // The list holds only what was uploaded since the page opened (the
        // service lists no earlier uploads): the empty hint says so, never
        // that the agent has none.
        fillSource(m_docs,
            { QStringLiteral("description"), QStringLiteral("insert_drive_file"), tokens::kBrandBlue,
                QStringLiteral("Documents"), tokens::kSelectedRow, kNoDocumentsThisVisit },
            rows, &BrainController::removeDocument);
        // Dash, icon and text are set in both cases, picked or not, so that the area returns to
        // its grey prompt once the picked file is cleared.
        const auto& picked = m_c->pickedDocument.peek();
        m_drop->setDash(tokens::color(picked ? tokens::kBrandBlue : tokens::kNeutralGrey));
        m_dropIcon->setIcon(picked ? QStringLiteral("insert_drive_file") : QStringLiteral("cloud_upload"));
        m_dropIcon->setColor(tokens::color(picked ? tokens::kBrandBlue : tokens::kSecondaryGrey));
        const QString text = picked ? picked->name : QStringLiteral("Click to choose file (.pdf, .txt)");
        // Measured before the style is set again, which is fine because size 13 and weight 500 are
        // what the label was made with; only the colour changes below.
        m_dropText->setText(shown_text::elided(m_dropText->fontMetrics(), text, Qt::ElideRight, m_compact ? 220 : 260));
        dt::setLabelStyle(m_dropText, 13, 500, tokens::color(picked ? tokens::kBrandBlue : tokens::kSecondaryGrey));
    }

    void fillLinks()
    {
        // The address is the tile's title and the label its second line, which tile() leaves out
        // when empty.
        QList<SourceRow> rows;
        for (const auto& link : m_c->webLinks.peek())
            rows.append({ link.value(QStringLiteral("url")), link.value(QStringLiteral("label")) });
        fillSource(m_links,
            { QStringLiteral("public"), QStringLiteral("link"), tokens::kSuccessGreen, QStringLiteral("Web Links"),
                tokens::kBrainPaleGreen, QStringLiteral("No web links added yet.") },
            rows, &BrainController::removeWebLink);
    }

    // A plain pointer, read without a check when building and filling. Only the click handlers go
    // through a QPointer.
    BrainController* m_c;
    bool m_compact;
    SourceCard m_docs;
    SourceCard m_links;
    BrainDashedBox* m_drop = nullptr;
    MaterialIcon* m_dropIcon = nullptr;
    QLabel* m_dropText = nullptr;
    // Last member, so destroyed before the card parts above that the fills write to. The busy
    // subscriptions of both send buttons use it too.
    core::Lifetime m_lifetime { this };
};

// The wide form: general knowledge on top, then documents and links side by side.
QWidget* createBrainKnowledgeTabDesktop(BrainController* c, QWidget* parent)
{
    return new BrainKnowledgeTab(c, false, parent);
}

// The compact form of the same widget, with a separate object name, narrower title limits and
// tinted header icons.
QWidget* createBrainKnowledgeCards(BrainController* c, QWidget* parent)
{
    return new BrainKnowledgeTab(c, true, parent);
}
