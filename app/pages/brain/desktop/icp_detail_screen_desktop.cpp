/*
 * Builds the page that edits one ICP: a main card with name, description and five tag lists, a
 * side column with the firmographic and committee cards, and an action bar below the scrolling
 * part. The widgets hold little state of their own. Edits go to the page's controller, and the
 * sections subscribe to its values and redraw when these change, with the subscriptions tied to
 * m_lifetime. Opening a page creates its controller in the service locator under a tag taken from
 * the ICP, builds the screen on it and pushes it on the desktop navigation. Saving and deleting
 * run asynchronously, so their callbacks check that the page still exists.
 */
#include "pages/brain/desktop/icp_detail_screen_desktop.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/brain/brain_controller.h"
#include "controller/brain/icp_detail_desktop_controller.h"
#include "core/service_locator.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_icp_dialogs_desktop.h"
#include "pages/brain/desktop/brain_icp_editor_widgets.h"
#include "pages/shell/desktop_nav_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace icp_page {

// The values select a controller list in listOf() and also number the object names of the tag
// sections, from icpTagSection_0 to icpTagSection_4. Reordering them renames those widgets.
enum List { TechStack, GrowthSignals, FundingStage, PainPoints, Exclusions };

// Maps a List value to the controller's own list, by reference, so that callers can change it and
// subscribe to it. The parameter is a plain int, and a value outside the four named cases gives
// the exclusions too.
core::RxList<QString>& listOf(IcpDetailDesktopController* c, int list)
{
    switch (list) {
    case TechStack:
        return c->techStack;
    case GrowthSignals:
        return c->growthSignals;
    case FundingStage:
        return c->fundingStage;
    case PainPoints:
        return c->painPoints;
    default:
        return c->exclusions;
    }
}

// The full-width light-blue button with a "+" and its label.
QPushButton* addButton(const QString& text, const QString& name, std::function<void()> action, QWidget* parent)
{
    auto* b = styledButton(QStringLiteral("+  ") + text, name,
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "font-weight:600;font-size:13px;}")
            .arg(tokens::css(tokens::kSelectedRow), tokens::css(tokens::kBrandBlue)),
        parent);
    b->setMinimumHeight(38);
    // The parent is the context of the connection, so the action is no longer called once the
    // parent is destroyed.
    QObject::connect(b, &QPushButton::clicked, parent, std::move(action));
    return b;
}

QPushButton* iconButton(const QString& glyph, const QString& name, QWidget* parent)
{
    auto* b = styledButton(glyph, name,
        QStringLiteral("QPushButton{border:none;font-size:15px;color:%1;}").arg(tokens::css(tokens::kSecondaryGrey)),
        parent);
    b->setFlat(true);
    b->setFixedSize(28, 28);
    return b;
}

// The title takes the spare width and pushes the trailing widget to the right edge. `trailing` may
// be null, which leaves a title alone.
QWidget* cardHeader(const QString& title, QWidget* trailing, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* l = box::row(row, QMargins(0, 0, 0, 0));
    l->addWidget(dt::label(title, 15, 700, tokens::kTextOnSurface, row), 1);
    if (trailing) {
        // The widget may have been created under another parent, as sideCard() does with its
        // button; the row takes it over here.
        trailing->setParent(row);
        l->addWidget(trailing);
    }
    return row;
}

// A side card's parts: its column, the header button and the body the screen fills.
struct SideCard {
    QWidget* inner = nullptr;
    QVBoxLayout* column = nullptr;
    QPushButton* button = nullptr;
    QWidget* body = nullptr;
};

// A side card under `title`, with the header button `glyph` (named `buttonName`)
// that calls `onButton`, and under it the body, its rows `bodySpacing` apart.
SideCard sideCard(const QString& title, const QString& glyph, const QString& buttonName,
    const std::function<void()>& onButton, int bodySpacing)
{
    SideCard s;
    // Has no parent yet: the caller passes it to brainCard() after adding whatever else belongs in
    // the column.
    s.inner = new QWidget;
    s.column = box::column(s.inner, QMargins(0, 0, 0, 0), 10);
    s.button = iconButton(glyph, buttonName, s.inner);
    QObject::connect(s.button, &QPushButton::clicked, s.button, onButton);
    s.column->addWidget(cardHeader(title, s.button, s.inner));
    s.body = new QWidget(s.inner);
    // This column becomes the body's layout. The fill methods get it back through layout() and
    // cast it to QVBoxLayout, so a different kind of layout here would break them.
    box::column(s.body, QMargins(0, 0, 0, 0), bodySpacing);
    s.column->addWidget(s.body);
    return s;
}

// Draws a role in its own colour: a dot and the text in full strength on a background of the same
// colour at 10 percent opacity.
QWidget* rolePill(const QString& role, QWidget* parent)
{
    const QColor ink = brainRoleColor(role);
    DtCardLook look;
    QColor fill = ink;
    fill.setAlphaF(0.1);
    look.fill = fill;
    look.radius = 10;
    auto [pill, l] = dtCardBox<QHBoxLayout>(look, parent, { 8, 2, 8, 2 }, 5);
    pill->setObjectName(QStringLiteral("icpRolePill"));
    auto* dot = new DtPaintedCard(
        [&] {
            DtCardLook d;
            d.fill = ink;
            d.radius = 3;
            return d;
        }(),
        pill);
    // A side of 6 with the corner radius of 3 set above makes the square a round dot.
    dot->setFixedSize(6, 6);
    l->addWidget(dot);
    auto* text = dt::label(role, 11, 600, tokens::kTextOnSurface, pill);
    // The label is created with a fixed token colour, while the role's colour is known at run
    // time, so it is put in through the palette afterwards.
    QPalette pal = text->palette();
    pal.setColor(QPalette::WindowText, ink);
    text->setPalette(pal);
    l->addWidget(text);
    // Keeps the pill at its hinted size, so a layout with room to spare does not stretch it.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

} // namespace icp_page

// Puts the cards in a scroll area and the action bar under it, so that saving stays in reach
// however long the lists become. The build methods read m_ctrl at once, so the controller must be
// valid here.
IcpDetailScreenDesktop::IcpDetailScreenDesktop(IcpDetailDesktopController* controller, QWidget* parent)
    : QWidget(parent)
    , m_ctrl(controller)
{
    setObjectName(QStringLiteral("icpDetailScreenDesktop"));
    auto* col = box::column(this, QMargins(0, 0, 0, 0), 0);
    auto* scroll = clearScroll(this, QStringLiteral("icpDetailScroll"), ScrollSideways::AsNeeded);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto* row = box::row(content, QMargins(24, 24, 24, 24), 20);
    // The main card takes the width that is left over. With a content width of 1200 that is 1200 -
    // 48 for the margins - 20 for the gap - 360 for the side column = 772. Top alignment keeps the
    // shorter column from being stretched to the height of the other.
    row->addWidget(buildMain(content), 1, Qt::AlignTop);
    auto* side = new QWidget(content);
    side->setFixedWidth(360);
    auto* sideCol = box::column(side, QMargins(0, 0, 0, 0), 16);
    sideCol->addWidget(buildFirmographic(side));
    sideCol->addWidget(buildCommittee(side));
    sideCol->addStretch(1);
    row->addWidget(side, 0, Qt::AlignTop);
    scroll->setWidget(content);
    col->addWidget(scroll, 1);
    col->addWidget(buildActionBar());
}

void IcpDetailScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kShellBackground));
}

QWidget* IcpDetailScreenDesktop::buildMain(QWidget* parent)
{
    auto* inner = new QWidget;
    auto* col = box::column(inner, QMargins(0, 0, 0, 0), 18);
    auto* name = new QLineEdit(inner);
    name->setObjectName(QStringLiteral("icpNameField"));
    name->setFrame(false);
    name->setPlaceholderText(QStringLiteral("Untitled ICP"));
    QFont f = name->font();
    f.setPixelSize(24);
    f.setWeight(QFont::Bold);
    name->setFont(f);
    name->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    dt::bindText(name, &m_ctrl->nameController);
    col->addWidget(name);
    auto* desc = brainTextField(&m_ctrl->descriptionController,
        QStringLiteral("Describe this ideal customer profile\u2026"), 3, std::nullopt, {}, inner);
    desc->setObjectName(QStringLiteral("icpDescriptionField"));
    col->addWidget(desc);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(20);
    auto* left = new QVBoxLayout;
    left->setSpacing(18);
    left->addWidget(
        buildTagSection(QStringLiteral("layers"), QStringLiteral("Tech stack"), QStringLiteral("e.g. Salesforce, AWS"),
            icp_page::TechStack, tokens::kRoundIconFill, tokens::kBrandBlue, inner));
    left->addWidget(buildTagSection(QStringLiteral("trending_up"), QStringLiteral("Growth signals"),
        QStringLiteral("e.g. Hiring engineers"), icp_page::GrowthSignals, tokens::kApprovedTint, tokens::kSuccessGreen,
        inner));
    auto* right = new QVBoxLayout;
    right->setSpacing(18);
    right->addWidget(buildTagSection(QStringLiteral("payments"), QStringLiteral("Funding stage"),
        QStringLiteral("e.g. Series B, Public"), icp_page::FundingStage, tokens::kRoundIconFill, tokens::kBrandBlue,
        inner));
    right->addWidget(buildTagSection(QStringLiteral("error_outline"), QStringLiteral("Pain points / triggers"),
        QStringLiteral("e.g. Slow checkout"), icp_page::PainPoints, tokens::kBrainDefaultPill, tokens::kChipAmberText,
        inner));
    // Equal stretch shares the width evenly between the two columns. The exclusions follow below
    // them at full width.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    col->addLayout(columns);
    col->addWidget(buildTagSection(QStringLiteral("shield"), QStringLiteral("Exclusion criteria"),
        QStringLiteral("e.g. Pre-seed companies, Agencies"), icp_page::Exclusions, tokens::kChipRedFill,
        tokens::kDangerRed, inner));
    auto* card = brainCard(inner, 24, parent);
    card->setObjectName(QStringLiteral("icpMainCard"));
    return card;
}

// Builds one titled tag editor. `list` is an icp_page::List value, and the start tags, both
// callbacks and the subscription go through listOf() with it, so they stay on the same controller
// list.
QWidget* IcpDetailScreenDesktop::buildTagSection(const QString& icon, const QString& title, const QString& hint,
    int list, tokens::Colour fill, tokens::Colour ink, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("icpTagSection_%1").arg(list));
    auto* col = box::column(box, QMargins(0, 0, 0, 0), 8);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new MaterialIcon(icon, 18, tokens::color(tokens::kSecondaryGrey), box));
    head->addWidget(dt::label(title, 13, 600, tokens::kTextOnSurface, box), 1);
    col->addLayout(head);
    QPointer<IcpDetailScreenDesktop> self(this);
    // The callbacks change the controller's list and not the input. The list's change then comes
    // back through the subscription below, which sets the tags to show.
    auto* input = new BrainTagInput(
        icp_page::listOf(m_ctrl, list).peek(),
        [self, list](const QString& text) {
            if (self)
                self->m_ctrl->addTag(icp_page::listOf(self->m_ctrl, list), text);
        },
        [self, list](const QString& text) {
            if (self)
                self->m_ctrl->removeTag(icp_page::listOf(self->m_ctrl, list), text);
        },
        fill, ink, hint, box);
    col->addWidget(input);
    // Also covers changes made to the list from elsewhere, since the whole tag set is handed over,
    // not a difference.
    icp_page::listOf(m_ctrl, list).changes(m_lifetime, [input](const QList<QString>& tags) { input->setTags(tags); });
    return box;
}

QWidget* IcpDetailScreenDesktop::buildFirmographic(QWidget* parent)
{
    QPointer<IcpDetailScreenDesktop> self(this);
    const icp_page::SideCard side = icp_page::sideCard(
        QStringLiteral("Firmographic requirements"), QStringLiteral("\u270E"), QStringLiteral("icpFirmographicEdit"),
        [self] {
            if (self)
                showBrainFirmographicDialog(self->m_ctrl);
        },
        6);
    // Both pointers must be set before the first fillFirmographic(), which uses them without a
    // check.
    m_firmEdit = side.button;
    m_firmBody = side.body;
    auto* card = brainCard(side.inner, 18, parent);
    card->setObjectName(QStringLiteral("icpFirmographicCard"));
    // These are the values the summary depends on. A new filter that is shown in the card needs
    // its notifier here as well, or the card keeps the old text until another value changes.
    for (const core::RxNotifier* n :
        { m_ctrl->industries.notifier(), m_ctrl->hq.notifier(), m_ctrl->revenueMin.notifier(),
            m_ctrl->revenueMax.notifier(), m_ctrl->employeesMin.notifier(), m_ctrl->employeesMax.notifier(),
            m_ctrl->revenueUnlimited.notifier(), m_ctrl->employeesUnlimited.notifier() })
        core::onChange(n, m_lifetime, [this] { fillFirmographic(); });
    fillFirmographic();
    return card;
}

// Rebuilds the card's body from the controller: a summary if filters are configured, otherwise a
// note and a button to add some. Nothing is updated in place, so it can run at any time after
// buildFirmographic() has set the members.
void IcpDetailScreenDesktop::fillFirmographic()
{
    auto* body = static_cast<QVBoxLayout*>(m_firmBody->layout());
    brainClearLayout(body);
    const bool configured = m_ctrl->isFirmographicConfigured();
    // The pencil is hidden while there is nothing to edit; the "Add filters" button below then
    // opens the same dialog.
    m_firmEdit->setVisible(configured);
    if (configured) {
        const QStringList industries = m_ctrl->industries.peek();
        // Industries can be empty although other filters are set, hence "Any industry". Two
        // entries such as Retail and Travel read "Retail, Travel".
        auto* first = dt::label(industries.isEmpty() ? QStringLiteral("Any industry") : industries.join(", "), 14, 700,
            tokens::kTextOnSurface, m_firmBody);
        first->setObjectName(QStringLiteral("icpFirmIndustries"));
        first->setWordWrap(true);
        first->setTextFormat(Qt::PlainText);
        body->addWidget(first);
        auto* line = dt::label(m_ctrl->firmographicRevenueEmployees(), 13, 400, tokens::kTextBody, m_firmBody);
        line->setObjectName(QStringLiteral("icpFirmSummary"));
        line->setWordWrap(true);
        body->addWidget(line);
        // An empty list adds no line at all, instead of "HQ in" with nothing behind it.
        if (!m_ctrl->hq.peek().isEmpty()) {
            auto* hq = dt::label(QStringLiteral("HQ in ") + m_ctrl->hq.peek().join(QStringLiteral(", ")), 13, 400,
                tokens::kSecondaryGrey, m_firmBody);
            hq->setObjectName(QStringLiteral("icpFirmHq"));
            hq->setWordWrap(true);
            hq->setTextFormat(Qt::PlainText);
            body->addWidget(hq);
        }
        return;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new MaterialIcon(QStringLiteral("public"), 18, tokens::color(tokens::kNeutralGrey), m_firmBody));
    auto* none = dt::label(QStringLiteral("No filters configured"), 13, 500, tokens::kSecondaryGrey, m_firmBody);
    none->setObjectName(QStringLiteral("icpFirmNone"));
    row->addWidget(none, 1);
    body->addLayout(row);
    QPointer<IcpDetailScreenDesktop> self(this);
    body->addWidget(icp_page::addButton(
        QStringLiteral("Add filters"), QStringLiteral("icpAddFilters"),
        [self] {
            if (self)
                showBrainFirmographicDialog(self->m_ctrl);
        },
        m_firmBody));
}

QWidget* IcpDetailScreenDesktop::buildCommittee(QWidget* parent)
{
    QPointer<IcpDetailScreenDesktop> self(this);
    // Shared by the "+" in the header and the wide button under the list. It passes no persona and
    // no index, unlike the edit button of a row.
    const auto addPersona = [self] {
        if (self)
            showBrainPersonaDialog(self->m_ctrl);
    };
    const icp_page::SideCard side = icp_page::sideCard(
        QStringLiteral("Buying Committee"), QStringLiteral("+"), QStringLiteral("icpPersonaPlus"), addPersona, 10);
    m_committeeBody = side.body;
    // Goes into the card's column and not into the body, so it survives the clearing in
    // fillCommittee() and stays below the rows.
    side.column->addWidget(
        icp_page::addButton(QStringLiteral("Add persona"), QStringLiteral("icpAddPersona"), addPersona, side.inner));
    auto* card = brainCard(side.inner, 18, parent);
    card->setObjectName(QStringLiteral("icpCommitteeCard"));
    m_ctrl->personas.changes(m_lifetime, [this](const auto&) { fillCommittee(); });
    fillCommittee();
    return card;
}

// Throws away the old rows and builds new ones from the current list. The rows carry list
// positions, so a full rebuild after a change is what keeps those positions right.
void IcpDetailScreenDesktop::fillCommittee()
{
    auto* body = static_cast<QVBoxLayout*>(m_committeeBody->layout());
    brainClearLayout(body);
    // A copy of the list, so the loop does not depend on the controller's list staying unchanged.
    const QList<IcpPersona> personas = m_ctrl->personas.peek();
    QPointer<IcpDetailScreenDesktop> self(this);
    if (personas.isEmpty()) {
        auto* empty = new QWidget(m_committeeBody);
        empty->setObjectName(QStringLiteral("icpNoPersonas"));
        auto* l = box::column(empty, QMargins(0, 8, 0, 8), 4);
        l->addWidget(new MaterialIcon(QStringLiteral("groups"), 26, tokens::color(tokens::kNeutralGrey), empty), 0,
            Qt::AlignHCenter);
        l->addWidget(
            dt::label(QStringLiteral("No personas yet"), 13, 600, tokens::kTextOnSurface, empty), 0, Qt::AlignHCenter);
        auto* hint = dt::label(
            QStringLiteral("Add roles Kestrum should speak to in this ICP"), 12, 400, tokens::kSecondaryGrey, empty);
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        l->addWidget(hint);
        body->addWidget(empty);
        return;
    }
    for (int i = 0; i < personas.size(); ++i) {
        const IcpPersona& p = personas[i];
        auto* row = new QWidget(m_committeeBody);
        row->setObjectName(QStringLiteral("icpPersonaRow"));
        auto* rl = box::column(row, QMargins(0, 4, 0, 4), 6);
        auto* head = new QHBoxLayout;
        auto* name = dt::label(
            p.name.isEmpty() ? QStringLiteral("Untitled persona") : p.name, 14, 700, tokens::kTextOnSurface, row);
        name->setObjectName(QStringLiteral("icpPersonaName"));
        name->setTextFormat(Qt::PlainText);
        head->addWidget(name, 1);
        auto* edit = icp_page::iconButton(QStringLiteral("\u270E"), QStringLiteral("icpPersonaEdit"), row);
        // `p` is captured by value although it is a reference here, so the click handler owns the
        // persona as it was drawn. The index tells the dialog which entry it belongs to.
        connect(edit, &QPushButton::clicked, this, [self, p, i] {
            if (self)
                showBrainPersonaDialog(self->m_ctrl, p, i);
        });
        head->addWidget(edit);
        auto* del = icp_page::iconButton(QStringLiteral("\U0001F5D1"), QStringLiteral("icpPersonaDelete"), row);
        // Removes by position. With three personas, deleting position 0 moves the old 1 and 2 to 0
        // and 1; the list's change then redraws the rows with the new numbers.
        connect(del, &QPushButton::clicked, this, [self, i] {
            if (self)
                self->m_ctrl->removePersona(i);
        });
        head->addWidget(del);
        rl->addLayout(head);
        if (!p.roles.isEmpty()) {
            auto* pills = new QWidget(row);
            auto* flow = new FlowLayout(pills, 6);
            for (const QString& role : p.roles)
                flow->addWidget(icp_page::rolePill(role, pills));
            rl->addWidget(pills);
        }
        body->addWidget(row);
        // Dividers go between rows and not after the last: three personas get two, a single one
        // gets none.
        if (i + 1 < personas.size())
            body->addWidget(dt::horizontalDivider(m_committeeBody));
    }
}

QWidget* IcpDetailScreenDesktop::buildActionBar()
{
    auto [bar, row]
        = dtCardBox<QHBoxLayout>(DtCardLook { .fill = tokens::color(tokens::kWhite) }, this, { 24, 12, 24, 12 }, 12);
    bar->setObjectName(QStringLiteral("icpActionBar"));
    // Starts without a visible colour; showStatus gives the dot the same colour as the status
    // text.
    auto* dot = new MaterialIcon(QStringLiteral("circle"), 10, Qt::transparent, bar);
    row->addWidget(dot);
    auto* status = dt::label(QString(), 13, 600, tokens::kSuccessGreen, bar);
    status->setObjectName(QStringLiteral("icpSaveStatus"));
    row->addWidget(status);
    row->addStretch(1);
    // "Saved" only once the server holds the ICP as shown: a new draft has
    // not been sent, however untouched it is.
    const auto showStatus = [this, status, dot] {
        // Unsaved edits come first in the wording: a new draft that was edited reads "Unsaved
        // changes", an untouched one "Not saved yet", and with both flags false it reads "Saved".
        // The first two share the amber colour.
        const bool dirty = m_ctrl->isDirty.peek();
        const bool isNew = m_ctrl->isNew.peek();
        const bool saved = !dirty && !isNew;
        const tokens::Colour c = saved ? tokens::kSuccessGreen : tokens::kLogAmber;
        status->setText(dirty ? QStringLiteral("Unsaved changes")
                : isNew       ? QStringLiteral("Not saved yet")
                              : QStringLiteral("Saved"));
        QPalette pal = status->palette();
        pal.setColor(QPalette::WindowText, tokens::color(c));
        status->setPalette(pal);
        dot->setColor(tokens::color(c));
        // Once the server holds the ICP, the top bar takes its name.
        if (saved && core::isRegistered<DesktopNavController>())
            core::find<DesktopNavController>()->retitle(this, m_ctrl->name());
    };
    // The wording depends on both flags, so a change of either reruns the same function, which
    // reads the pair afresh.
    m_ctrl->isDirty.subscribe(m_lifetime, [showStatus](bool) { showStatus(); });
    m_ctrl->isNew.changes(m_lifetime, [showStatus](bool) { showStatus(); });

    QPointer<IcpDetailScreenDesktop> self(this);
    auto* del = new QPushButton(QStringLiteral("\U0001F5D1"), bar);
    del->setObjectName(QStringLiteral("icpDelete"));
    del->setCursor(Qt::PointingHandCursor);
    del->setFixedSize(40, 40);
    // Asks for confirmation first; nothing is deleted by the click itself.
    connect(del, &QPushButton::clicked, this, [self] {
        if (self)
            self->confirmDelete();
    });
    row->addWidget(del);
    auto* star = new QPushButton(bar);
    star->setObjectName(QStringLiteral("icpDefaultToggle"));
    star->setCursor(Qt::PointingHandCursor);
    star->setMinimumHeight(40);
    connect(star, &QPushButton::clicked, this, [self] {
        // The callback does nothing because the star is redrawn from isDefault, not from the
        // outcome of this call.
        if (self)
            QCoro::connect(self->m_ctrl->toggleDefault(), self.data(), [] {});
    });
    row->addWidget(star);
    // Deleting and setting the default need an ICP that is stored, so both buttons are disabled
    // and drawn in grey for a new draft. The colours are set by hand because the style sheets have
    // no rule for the disabled state.
    const auto showStored = [this, del, star] {
        const bool stored = !m_ctrl->isNew.peek();
        del->setEnabled(stored);
        del->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:8px;"
                                          "font-size:16px;color:%2;}")
                               .arg(tokens::css(tokens::kBorderGrey),
                                   tokens::css(stored ? tokens::kDestructiveRed : tokens::kBorderGrey)));
        star->setEnabled(stored);
        const bool isDefault = m_ctrl->isDefault.peek();
        star->setText(isDefault ? QStringLiteral("\u2605  Default") : QStringLiteral("\u2606  Set as default"));
        // One argument fills both places of %1, so the border and the text share a colour.
        star->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:8px;"
                                           "padding:0 16px;color:%1;font-weight:600;}")
                                .arg(tokens::css(stored ? tokens::kBrandBlue : tokens::kNeutralGrey)));
    };
    core::onChange(m_ctrl->isNew.notifier(), m_lifetime, showStored);
    core::onChange(m_ctrl->isDefault.notifier(), m_lifetime, showStored);
    // Sets the star's text and both styles for the first time; until then the star is a button
    // without a label.
    showStored();

    auto* save = new BrainPrimaryButton(
        QStringLiteral("save"), QStringLiteral("Save ICP"),
        [self] {
            if (!self)
                return;
            // Must come before save(): a word typed into a tag field but not yet made a tag would
            // otherwise be left out of the saved ICP. The search covers the whole page, so all
            // five tag sections are included.
            for (auto* tags : self->findChildren<BrainTagInput*>())
                tags->takeTyped();
            // The result is not needed here, since the status text follows isDirty and isNew.
            QCoro::connect(self->m_ctrl->save(), self.data(), [](bool) {});
        },
        bar);
    save->setObjectName(QStringLiteral("icpSave"));
    row->addWidget(save);
    // brain() may give null, in which case the button works without a busy state.
    if (BrainController* b = m_ctrl->brain())
        b->isSaving.subscribe(m_lifetime, [save](bool busy) {
            // Blocks a second click while a save is running. The flag belongs to the brain
            // controller, so the button follows whatever save sets it.
            save->setEnabled(!busy);
            save->setBusy(busy);
        });
    return bar;
}

// Asks, deletes, then leaves the page, with both waits asynchronous. The page may be closed during
// either, so `self` is tested again after both.
void IcpDetailScreenDesktop::confirmDelete()
{
    DtConfirmDialog::Options o;
    o.title = QStringLiteral("Delete ICP");
    o.message = QStringLiteral("Delete \"") + m_ctrl->name() + QStringLiteral("\"? This cannot be undone.");
    o.confirmLabel = QStringLiteral("Delete");
    o.look = DtConfirmDialog::Look::Alert;
    QPointer<IcpDetailScreenDesktop> self(this);
    QCoro::connect(DtConfirmDialog::ask(o), this, [self](bool yes) {
        if (!yes || !self)
            return;
        // Reached after a "yes" alone. If the deletion reports false, the page stays open with its
        // contents.
        QCoro::connect(self->m_ctrl->deleteIcp(), self.data(), [self](bool gone) {
            if (!gone || !self || !core::isRegistered<DesktopNavController>())
                return;
            auto* nav = core::find<DesktopNavController>();
            const QList<QWidget*> pages = nav->stackPages();
            // Another page may have been pushed while the deletion was running. pop() takes no
            // page argument, so it is called just when this page is the last on the stack.
            if (!pages.isEmpty() && pages.constLast() == self.data())
                nav->pop();
        });
    });
}

// Opens the page for an ICP on the desktop navigation and does nothing when no navigation
// controller is registered.
void openBrainIcpDetail(const UserIcpModel& icp)
{
    if (!core::isRegistered<DesktopNavController>())
        return;
    // Trimming is for the test alone: a name of two spaces becomes "Untitled ICP", while a name
    // with text keeps its outer spaces.
    const QString title = icp.name.trimmed().isEmpty() ? QStringLiteral("Untitled ICP") : icp.name;
    // The lambda holds `icp` by reference, which is valid during this call but no longer, so it
    // must not be kept. It has run by the time the finished page is returned.
    QWidget* page = DesktopNavController::buildPage([&icp]() -> QWidget* {
        const QString tag = IcpDetailScreenDesktop::tagFor(icp);
        // The locator takes ownership through the unique_ptr, and the screen gets a plain pointer.
        // The tag tells this controller apart from those of other ICP pages.
        auto* ctrl = core::ServiceLocator::instance().put(
            std::make_unique<IcpDetailDesktopController>(icp), core::PutOptions { tag });
        return new IcpDetailScreenDesktop(ctrl);
    });
    core::find<DesktopNavController>()->push(page, title);
}
