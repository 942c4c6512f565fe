// The Templates tab (My Templates, AI Generate, Custom Builder), the
// template list and the read-only template page.

#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/lifetime.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_form_rules.h"
#include "pages/vendaro_v2/vendaro_v2_page_parts.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"
#include "pages/vendaro_v2/vendaro_v2_widgets.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vendaro_templates {

namespace rules = vendaro_v2_rules;
namespace parts = vendaro_v2_parts;

// Both the tap on a card and the card's View menu item come through here, so they open the same
// page under the same route name. The page reads the template while it is being built and keeps no
// reference to it, so t has to stay valid only during this call.
void openPreview(const VendaroV2Template& t)
{
    parts::pushPage(createVendaroV2TemplatePreviewScreen(t), QStringLiteral("VendaroV2TemplatePreviewScreen"));
}

// Shared by the list card and the preview page, which pass their own label and colours. Plain text
// format shows angle brackets in a label as typed instead of reading them as markup.
QWidget* statusChip(const QString& label, const QColor& text, const QColor& ground, QWidget* parent)
{
    DtCardLook look;
    look.fill = ground;
    look.radius = 10;
    auto* chip = new DtPaintedLabel(label, look, QMargins(8, 2, 8, 2), parent);
    chip->setTextFormat(Qt::PlainText);
    dt::setLabelStyle(chip, 11, 600, text);
    // Maximum lets the chip shrink but not grow past its size hint, so spare width in the row goes
    // to the stretch and not to the chip.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    chip->setObjectName(QStringLiteral("templateStatus"));
    return chip;
}

QWidget* templateCard(const VendaroV2Template& t, QWidget* parent)
{
    // The tap and menu callbacks run long after this function has returned, while t refers to an
    // element of the caller's list. They capture this copy so that they don't depend on that list
    // still being there.
    const VendaroV2Template copy = t;
    // The final false leaves the pointing-hand cursor off; the card still reacts to a tap anywhere
    // that a child widget doesn't take it.
    auto* card = vendaro_ui::tapCard(
        QStringLiteral("templateCard:") + QString::number(t.id), [copy] { openPreview(copy); }, parent, false);
    auto* col = box::column(card, QMargins(16, 12, 16, 12), 6);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(email_ui::pill(QStringLiteral("Outreach"), tokens::color(tokens::kBrandBlue), card));
    top->addWidget(statusChip(rules::templateStatusLabel(t.templateStatus),
        rules::templateStatusColor(t.templateStatus), rules::templateStatusBackground(t.templateStatus), card));
    top->addStretch(1);
    auto* more = new CommonPopMenu({ CommonPopMenuItem { QStringLiteral("View"), QStringLiteral("visibility"), {},
                                       [copy] { openPreview(copy); } } },
        card);
    more->setObjectName(QStringLiteral("templateMore"));
    top->addWidget(more);
    col->addLayout(top);
    auto* name = email_ui::text(t.templateName, 15, 700, tokens::kTextOnSurface, card);
    // With an Ignored width the layout disregards the label's own size hint, so a long name can't
    // force the card wider than its column. The subject below gets the same treatment.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    col->addWidget(name);
    if (!t.templateSubject.isEmpty()) {
        auto* subject = email_ui::text(t.templateSubject, 13, 400, tokens::kSecondaryGrey, card);
        subject->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        col->addWidget(subject);
    }
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    if (t.isDefault)
        bottom->addWidget(email_ui::pill(QStringLiteral("Default"), tokens::color(tokens::kBrandBlue), card, true));
    if (!t.aiBlocks.isEmpty())
        bottom->addWidget(email_ui::outlinedPill(QStringLiteral("AI Blocks"), card));
    // One item has to take up the slack in this row. Without a date it is a stretch, which keeps
    // the pills at the left; with a date it is the date label, added with stretch factor 1 and
    // aligned right.
    if (t.createdOn.isEmpty()) {
        bottom->addStretch(1);
    } else {
        QLabel* created = email_ui::text(
            QStringLiteral("Created ") + formatDate(t.createdOn), 12, 400, tokens::kSecondaryGrey, card);
        created->setObjectName(QStringLiteral("templateCreated"));
        // Beside both pills on a phone the date gives way, ending in "…",
        // rather than widen the card past the screen.
        profile::elide(created);
        created->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bottom->addWidget(created, 1);
    }
    col->addLayout(bottom);
    return card;
}

// A plain menu of three rows. A page is created when its row is tapped, not with the tab, so
// opening the tab costs nothing for pages that are never visited.
class TemplatesTab : public QWidget {
public:
    TemplatesTab(VendaroV2Controller* c, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("vendaroTemplatesTab"));
        auto* col = box::column(this, QMargins(24, 16, 24, 16), 12);
        // The row's callback may run after the controller has been destroyed. The guarded pointer
        // then reads as null and the tap does nothing. The other two pages are created without a
        // controller, so their callbacks capture nothing.
        QPointer<VendaroV2Controller> controller(c);
        auto* mine = parts::menuRow(
            QStringLiteral("mail"), QStringLiteral("My Templates"),
            QStringLiteral("Browse and preview your outreach templates"),
            [controller] {
                if (controller)
                    parts::pushPage(
                        createVendaroV2MyTemplatesScreen(controller), QStringLiteral("VendaroV2MyTemplatesScreen"));
            },
            this);
        mine->setObjectName(QStringLiteral("templatesEntry:My Templates"));
        col->addWidget(mine);
        auto* ai = parts::menuRow(
            QStringLiteral("auto_awesome"), QStringLiteral("AI Generate"),
            QStringLiteral("Generate a new template with AI"),
            [] { parts::pushPage(createVendaroV2AiGenerateScreen(), QStringLiteral("VendaroV2AiGenerateScreen")); },
            this);
        ai->setObjectName(QStringLiteral("templatesEntry:AI Generate"));
        col->addWidget(ai);
        auto* custom = parts::menuRow(
            QStringLiteral("dashboard_customize"), QStringLiteral("Custom Builder"),
            QStringLiteral("Build a template from scratch with blocks"),
            [] {
                parts::pushPage(createVendaroV2CustomBuilderScreen(), QStringLiteral("VendaroV2CustomBuilderScreen"));
            },
            this);
        custom->setObjectName(QStringLiteral("templatesEntry:Custom Builder"));
        col->addWidget(custom);
        col->addStretch(1);
    }
};

// Mirrors the controller's template list. It doesn't start a load when opened: it draws what the
// controller holds at that moment, redraws when the list or the loading flag changes, and calls
// fetchTemplates() from the refresh button.
class MyTemplatesScreen : public parts::Page {
public:
    // The controller must not be null here, because both subscriptions below go through it. Its
    // later destruction is covered by the checks on m_c.
    explicit MyTemplatesScreen(VendaroV2Controller* c)
        : parts::Page(QStringLiteral("VendaroV2MyTemplatesScreen"))
        , m_c(c)
    {
        auto* reload = new DtRefreshButton([this] {
            if (m_c)
                m_c->fetchTemplates();
        });
        reload->setObjectName(QStringLiteral("templatesReload"));
        m_frame = parts::pageFrame(this, QStringLiteral("My Templates"));
        m_frame.column->setSpacing(10);
        reload->setParent(this);
        // The button goes into the outer layout as its second item, not into the column. rebuild()
        // clears the column on each pass, and the button has to survive that.
        m_frame.outer->insertWidget(1, reload, 0, Qt::AlignRight);
        // Both callbacks ignore the value they are handed, and rebuild() reads the current state
        // itself. The list and the loading flag may therefore change in either order, and the last
        // change still leaves the right picture.
        m_c->templates.changes(m_lifetime, [this](const auto&) { rebuild(); });
        m_c->isTemplatesLoading.changes(m_lifetime, [this](bool) { rebuild(); });
        rebuild();
    }

private:
    // Draws the body from scratch, choosing in this order: spinner while loading, notice about
    // unreadable templates, empty text, cards. The order matters, since an empty list means
    // nothing until loading has ended.
    void rebuild()
    {
        auto* col = m_frame.column;
        // New widgets are parented to the widget that carries the column, so they belong to the
        // page body from the start.
        QWidget* body = col->parentWidget();
        // Clearing comes before the null check, so a page whose controller has gone ends up blank
        // instead of keeping cards from an earlier pass.
        email_ui::clear(col);
        if (!m_c)
            return;
        // Loading wins over a list that is already there: during a reload the spinner replaces the
        // old cards. The stretches above and below centre it vertically.
        if (m_c->isTemplatesLoading.peek()) {
            auto* spinner = new CircularProgress(36, tokens::color(tokens::kBrandBlue), body);
            spinner->setObjectName(QStringLiteral("templatesSpinner"));
            col->addStretch(1);
            col->addWidget(spinner, 0, Qt::AlignCenter);
            col->addStretch(1);
            return;
        }
        const QList<VendaroV2Template>& templates = m_c->templates.peek();
        // The notice may be null, which the checks below allow for. When present it stands above
        // the cards, so the readable templates are still listed under it.
        QLabel* unread
            = dt::unreadableNotice(m_c->unreadableTemplates.peek(), QStringLiteral("templatesUnreadable"), body);
        if (unread)
            col->addWidget(unread);
        // An empty list together with a notice means that templates came in but could not be read.
        // Saying "No templates found" would contradict the notice, so the page stops here.
        if (templates.isEmpty() && unread) {
            col->addStretch(1);
            return;
        }
        if (templates.isEmpty()) {
            col->addStretch(1);
            col->addWidget(email_ui::text(QStringLiteral("No templates found"), 14, 500, tokens::kSecondaryGrey, body),
                0, Qt::AlignCenter);
            col->addStretch(1);
            return;
        }
        for (const VendaroV2Template& t : templates)
            col->addWidget(templateCard(t, body));
        col->addStretch(1);
    }

    // Guarded because the page can outlive the controller; rebuild() and the refresh button test
    // it before use.
    QPointer<VendaroV2Controller> m_c;
    parts::PageFrame m_frame;
    // Both subscriptions are registered with this object. As the last member it is destroyed
    // first, while m_frame and m_c still exist.
    core::Lifetime m_lifetime { this };
};

// Wraps content in a captioned card. The content is moved under the new card, so callers may
// create it with any temporary parent, as the preview page does with its body widget.
QWidget* section(const QString& caption, QWidget* content, QWidget* parent)
{
    auto [card, col] = vendaro_ui::cardColumn(parent, 12, QString(), { 16, 12, 16, 14 }, 8);
    col->addWidget(email_ui::text(caption, 13, 700, tokens::kSecondaryGrey, card));
    content->setParent(card);
    col->addWidget(content);
    return card;
}

// Wraps long text over several lines and lets the user select it with the mouse, for instance to
// copy part of a template.
QLabel* bodyText(const QString& text, QWidget* parent)
{
    QLabel* l = email_ui::text(text, 14, 400, tokens::kTextOnSurface, parent);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A snapshot of one template, laid out once in the constructor. It has no controller and no
// subscription, so a later change to the template shows up only when the page is opened again.
class TemplatePreviewScreen : public parts::Page {
public:
    explicit TemplatePreviewScreen(const VendaroV2Template& t)
        : parts::Page(QStringLiteral("VendaroV2TemplatePreviewScreen"))
    {
        m_frame = parts::pageFrame(this, QStringLiteral("Template Details"), {}, true);
        auto* col = m_frame.column;
        QWidget* body = col->parentWidget();
        // Subject and body are searched as one string, so a variable used in either ends up in the
        // same list. The space keeps the last word of the subject from running into the first of
        // the body.
        const QStringList variables = rules::extractVariables(t.templateSubject + QLatin1Char(' ') + t.templateBody);

        auto* head = email_ui::card(body, 12);
        auto* hc = box::column(head, QMargins(16, 14, 16, 14), 8);
        auto* name = email_ui::text(t.templateName, 17, 700, tokens::kTextOnSurface, head);
        name->setWordWrap(true);
        hc->addWidget(name);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        chips->addWidget(email_ui::outlinedPill(QStringLiteral("Outreach"), head));
        // The preview knows two outcomes: a status that previewApproved() turns down is shown as
        // In Review in amber. The list card instead takes its label and colours from the status
        // rules.
        const bool approved = rules::previewApproved(t.templateStatus);
        chips->addWidget(statusChip(approved ? QStringLiteral("Approved") : QStringLiteral("In Review"),
            approved ? tokens::color(tokens::kPositiveGreen) : tokens::color(tokens::kAccentAmber),
            approved ? tokens::color(tokens::kApprovedTint) : tokens::color(tokens::kChipAmberFill), head));
        if (t.isDefault)
            chips->addWidget(email_ui::pill(QStringLiteral("Default"), tokens::color(tokens::kBrandBlue), head, true));
        if (!t.aiBlocks.isEmpty())
            chips->addWidget(email_ui::outlinedPill(QStringLiteral("AI Blocks"), head));
        chips->addStretch(1);
        hc->addLayout(chips);
        col->addWidget(head);

        if (!t.templateSubject.isEmpty())
            col->addWidget(section(QStringLiteral("Subject"), bodyText(t.templateSubject, body), body));
        if (!t.templateBody.isEmpty())
            col->addWidget(section(QStringLiteral("Email Body"), bodyText(t.templateBody, body), body));
        // The section is left out when no variable was found. FlowLayout wraps the pills onto
        // further lines, so a long list doesn't widen the page.
        if (!variables.isEmpty()) {
            auto* wrap = new QWidget(body);
            wrap->setObjectName(QStringLiteral("templateVariables"));
            auto* flow = new FlowLayout(wrap, 6);
            for (const QString& v : variables)
                flow->addWidget(email_ui::pill(v, tokens::color(tokens::kBrandBlue), wrap));
            col->addWidget(section(QStringLiteral("Variables Used"), wrap, body));
        }
        if (!t.aiBlocks.isEmpty()) {
            auto* blocks = new QWidget(body);
            auto* bc = box::column(blocks, QMargins(0, 0, 0, 0), 8);
            // The key is shown in double braces, so a block with the key intro appears as
            // {{intro}}, with its prompt wrapped below.
            for (const auto& [key, prompt] : t.aiBlocks) {
                bc->addWidget(email_ui::text(
                    QStringLiteral("{{") + key + QStringLiteral("}}"), 13, 600, tokens::kBrandBlue, blocks));
                QLabel* p = email_ui::text(prompt, 13, 400, tokens::kSecondaryGrey, blocks);
                p->setWordWrap(true);
                bc->addWidget(p);
            }
            col->addWidget(section(QStringLiteral("AI Blocks"), blocks, body));
        }
        auto* info = new QWidget(body);
        auto* ic = box::column(info, QMargins(0, 0, 0, 0));
        // Adds one caption and value line to the info column; the stretch between them pushes the
        // value to the right edge.
        const auto row = [info, ic](const QString& caption, const QString& value) {
            auto* h = new QHBoxLayout;
            h->addWidget(email_ui::text(caption, 13, 400, tokens::kSecondaryGrey, info));
            h->addStretch(1);
            h->addWidget(email_ui::text(value, 13, 600, tokens::kTextOnSurface, info));
            ic->addLayout(h);
        };
        if (!t.createdOn.isEmpty())
            row(QStringLiteral("Created On"), formatDate(t.createdOn));
        // This line doesn't depend on optional data, so the info card has at least one row even
        // when the creation date is missing. It reports isActive, which is separate from the
        // approval status in the chips above.
        row(QStringLiteral("Status"), t.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        col->addWidget(section(QStringLiteral("Template Info"), info, body));
        col->addStretch(1);
    }

private:
    parts::PageFrame m_frame;
};

} // namespace vendaro_templates

QWidget* createVendaroV2TemplatesTab(VendaroV2Controller* controller, QWidget* parent)
{
    return new vendaro_templates::TemplatesTab(controller, parent);
}

// The controller must not be null, as the page subscribes to it while being built. The page is
// returned without a parent; the Templates tab hands it straight to pushPage().
QWidget* createVendaroV2MyTemplatesScreen(VendaroV2Controller* controller)
{
    return new vendaro_templates::MyTemplatesScreen(controller);
}

QWidget* createVendaroV2TemplatePreviewScreen(const VendaroV2Template& templ)
{
    return new vendaro_templates::TemplatePreviewScreen(templ);
}
