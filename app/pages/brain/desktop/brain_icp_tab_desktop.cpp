// The ICP tab: the user's ICPs as cards in a grid or a list, with the
// untrimmed search, the star, the card menu with its confirmed delete and
// the "Create ICP" menu, and below it the targeting rules (stop keywords).

#include "common_widgets/desktop/dt_card_box.h"
#include "utils/shown_text.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_view_toggle.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/brain/brain_controller.h"
#include "core/lifetime.h"
#include "core/list_state.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_icp_dialogs_desktop.h"
#include "pages/brain/desktop/brain_icp_tab_desktop.h"
#include "pages/brain/desktop/brain_screen_desktop.h"
#include "pages/brain/desktop/icp_detail_screen_desktop.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Rows of the ICP grid built at once: a row is a card (248 px) tall.
constexpr int kBrainIcpGridFirstRows = 3;
} // namespace

// Each card counts with its 16 px gap, and the 16 added to the width makes up for the last card,
// which has none after it. 1000 px gives 1016 / 340 = 2 columns, 1004 px gives 3. The result stays
// within 1 to 5, also for a width of 0, so callers can divide by it.
int brainIcpColumns(int width)
{
    return std::clamp((width + 16) / 340, 1, 5);
}

// Keeps the order of the list and looks, ignoring case, in the name, the description, the
// industries and the personas' display labels. One hit in any of them is enough.
QList<UserIcpModel> brainIcpMatches(const QList<UserIcpModel>& icps, const QString& search)
{
    // The query is not trimmed: a single space is a search of its own and keeps only ICPs with a
    // space in one of the searched texts.
    const QString q = search.toLower();
    if (q.isEmpty())
        return icps;
    QList<UserIcpModel> out;
    for (const UserIcpModel& icp : icps) {
        bool hit = icp.name.toLower().contains(q) || icp.description.toLower().contains(q);
        for (const QString& industry : icp.firmographic.industries)
            hit = hit || industry.toLower().contains(q);
        for (const IcpPersona& p : icp.personas)
            hit = hit || p.displayLabel().toLower().contains(q);
        if (hit)
            out.append(icp);
    }
    return out;
}

// Only exactly one is singular; zero reads "0 Persons".
QString brainPersonsLabel(int count)
{
    return count == 1 ? QStringLiteral("1 Person") : QStringLiteral("%1 Persons").arg(count);
}

namespace brain_icp {

// The fixed size policy keeps the pill as wide as its text and padding, where a layout would
// otherwise stretch it.
QWidget* pill(const QString& text, tokens::Colour fill, tokens::Colour ink, QWidget* parent)
{
    auto [p, l] = dtCardBox<QHBoxLayout>(DtCardLook { .fill = QColor(fill), .radius = 10 }, parent, { 8, 2, 8, 2 });
    l->addWidget(dt::label(text, 11, 600, ink, p));
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return p;
}

} // namespace brain_icp

// One ICP: its name, star and menu, industries, figures, description and persons.
class IcpCardDesktop : public DtPaintedCard {
public:
    // The card calls these without testing them, so all four must be set.
    struct Actions {
        std::function<void()> open, toggleDefault, edit, remove;
    };
    // The card is built once from the given ICP and has no way to update itself. A changed star,
    // name or description shows only when the tab builds a new card.
    IcpCardDesktop(const UserIcpModel& icp, bool isList, Actions actions, QWidget* parent)
        : DtPaintedCard(lookOf(icp), parent)
        , m_actions(std::move(actions))
    {
        setObjectName(QStringLiteral("icpCard_%1").arg(icp.id));
        setCursor(Qt::PointingHandCursor);
        auto* col = box::column(this, QMargins(16, 14, 16, 12), 10);
        auto* head = new QHBoxLayout;
        head->setSpacing(8);
        head->addWidget(new MaterialIcon(QStringLiteral("apartment"), 22, tokens::color(tokens::kBrandBlue), this));
        auto* name = dt::label(QString(), 15, 700, tokens::kTextOnSurface, this);
        // The shortened text goes to the label and the whole name to the tooltip. Both use the
        // same replacement for an empty name.
        const QString shown = icp.name.isEmpty() ? QStringLiteral("Untitled ICP") : icp.name;
        name->setText(shown_text::elided(name->fontMetrics(), shown, Qt::ElideRight, 200));
        name->setToolTip(plainToolTip(shown));
        name->setObjectName(QStringLiteral("icpCardName"));
        head->addWidget(name, 1);
        if (isList)
            head->addWidget(brain_icp::pill(
                icp.firmographic.employeesLabel(), tokens::kBrainStatusGreyFill, tokens::kSecondaryGrey, this));
        auto* star = new QPushButton(icp.isDefault ? QStringLiteral("\u2605") : QStringLiteral("\u2606"), this);
        star->setObjectName(QStringLiteral("icpStar"));
        star->setFlat(true);
        star->setFixedSize(28, 28);
        star->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:18px;color:%1;}")
                                .arg(tokens::css(icp.isDefault ? tokens::kBrainAmber : tokens::kNeutralGrey)));
        // The button takes its own clicks, so starring an ICP does not also open it through the
        // card's mouseReleaseEvent. The star's look stays as built until the card is replaced.
        connect(star, &QPushButton::clicked, this, [this] { m_actions.toggleDefault(); });
        head->addWidget(star);
        auto* more = new QPushButton(QStringLiteral("\u22EE"), this);
        more->setObjectName(QStringLiteral("icpMore"));
        more->setFlat(true);
        more->setFixedSize(28, 28);
        connect(more, &QPushButton::clicked, this, [this, more] {
            QList<DtMenuItem> items;
            DtMenuItem edit;
            edit.text = QStringLiteral("Edit");
            edit.value = 0;
            DtMenuItem del;
            del.text = QStringLiteral("Delete");
            del.value = 1;
            del.textColor = tokens::color(tokens::kDangerRed);
            items << edit << del;
            if (DtMenu* menu = DtMenu::open(more, items)) {
                // The list may be rebuilt while the menu is open, which deletes this card. A pick
                // made after that must not reach its actions.
                QPointer<IcpCardDesktop> self(this);
                connect(menu, &DtMenu::picked, this, [self](const QVariant& v) {
                    if (!self)
                        return;
                    // Every value other than 0 leads to the delete action, so a further menu item
                    // needs its own branch here before it is added above.
                    if (v.toInt() == 0)
                        self->m_actions.edit();
                    else
                        self->m_actions.remove();
                });
            }
        });
        head->addWidget(more);
        col->addLayout(head);
        // At most the first four industries are shown, with no sign that there are more. Without
        // industries the row is left out, so it takes no spacing.
        if (!icp.firmographic.industries.isEmpty()) {
            auto* tags = new QWidget(this);
            auto* flow = new FlowLayout(tags, 6);
            for (const QString& industry : icp.firmographic.industries.mid(0, 4))
                flow->addWidget(brain_icp::pill(industry, tokens::kBrainPurpleFill, tokens::kPurple, tags));
            col->addWidget(tags);
        }
        if (!isList)
            col->addWidget(brain_icp::pill(icp.firmographic.statLabel(), tokens::kBrainStatusGreyFill,
                               tokens::kSecondaryGrey, this),
                0, Qt::AlignLeft);
        const QString description = icp.description.isEmpty() ? QStringLiteral("No description yet") : icp.description;
        // The grid shows the start of the description, two lines of it: what
        // three lines of the widest card can hold is laid out (and measured
        // at every layout), not a text of megabytes.
        auto* desc
            = dt::label(isList ? description : shown_text::forLabel(description, 3, shown_text::widestOnScreen()), 13,
                400, icp.description.isEmpty() ? tokens::kNeutralGrey : tokens::kTextBody, this);
        desc->setTextFormat(Qt::PlainText);
        // A list row has one line, cut with an ellipsis. A grid card wraps and is capped at two
        // lines: with a line spacing of 16 px, at most 34 px high.
        if (isList) {
            desc->setText(shown_text::elided(desc->fontMetrics(), desc->text(), Qt::ElideRight, 600));
        } else {
            desc->setWordWrap(true);
            desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            desc->setMaximumHeight(desc->fontMetrics().lineSpacing() * 2 + 2);
        }
        col->addWidget(desc);
        // Grid cards have a fixed height, so the stretch takes up what a short description leaves
        // and keeps the dividers and footers of a row on one level.
        if (!isList)
            col->addStretch(1);
        col->addWidget(dt::horizontalDivider(this));
        auto* foot = new QHBoxLayout;
        // Personas without a display label count neither in the number nor in the tooltip: three
        // personas, one of them unlabelled, read "2 Persons".
        QStringList labels;
        for (const IcpPersona& p : icp.personas)
            if (!p.displayLabel().isEmpty())
                labels << p.displayLabel();
        auto* persons = dt::label(QStringLiteral("\U0001F465 ") + brainPersonsLabel(int(labels.size())), 12, 500,
            labels.isEmpty() ? tokens::kNeutralGrey : tokens::kSecondaryGrey, this);
        persons->setObjectName(QStringLiteral("icpPersons"));
        if (!labels.isEmpty())
            persons->setToolTip(plainToolTip(labels.join(QStringLiteral(", "))));
        foot->addWidget(persons);
        foot->addStretch(1);
        if (icp.isDefault)
            foot->addWidget(brain_icp::pill(
                QStringLiteral("\u2605 Default"), tokens::kBrainDefaultPill, tokens::kWarningOrange, this));
        col->addLayout(foot);
    }

protected:
    // Qt sends the release to the widget that was pressed even when the pointer has left it. The
    // test against rect() lets the user drag off the card to call the click off.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_actions.open();
    }

private:
    // Static because it runs while the base class is being constructed, before the card's own
    // members exist.
    static DtCardLook lookOf(const UserIcpModel& icp)
    {
        DtCardLook look;
        look.radius = 12;
        look.border = tokens::color(icp.isDefault ? tokens::kBrainAmber : tokens::kBorderGrey);
        look.borderWidth = icp.isDefault ? 2 : 1;
        return look;
    }
    Actions m_actions;
};

// The tab shows what the controller holds and keeps only the view mode, the column count and the
// text being typed. User actions go to the controller, and the handlers set up in the constructor
// bring the changes back: rebuild() for the cards, fillKeywords() for the chips, showTargeting()
// for which part of the targeting rules is visible.
class BrainIcpTab : public QWidget {
public:
    BrainIcpTab(BrainController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("brainIcpTab"));
        // The query lives in the controller, so a tab that is created again starts with the search
        // still in its field and applied to the cards.
        m_search.setText(c->icpSearchQuery.peek());
        auto* col = box::column(this, QMargins(0, 0, 0, 0), 16);
        auto* create = brainStyledButton(QStringLiteral("+  Create ICP  \u25BE"), QStringLiteral("brainCreateIcp"), 40,
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                           "padding:0 16px;font-weight:600;}")
                .arg(tokens::css(tokens::kBrandBlue)),
            this);
        connect(create, &QPushButton::clicked, this, [this, create] { openCreateMenu(create); });
        col->addWidget(brainSectionHeader(QStringLiteral("apartment"), tokens::kBrandBlue,
            QStringLiteral("Ideal Customer Profiles"),
            QStringLiteral("Ideal customer profiles help understand what types of companies you are targeting. Star "
                           "one to set it as the default for Find Leads, Campaigns & Workflows."),
            create, this));
        auto* tools = new QHBoxLayout;
        DtSearchBar::Options so;
        so.controller = &m_search;
        so.hint = QStringLiteral("Search ICPs by name, industry, persona\u2026");
        QPointer<BrainController> held(c);
        // Typing only stores the query; the watch at the end of the constructor sees the change
        // and rebuilds the cards.
        so.onChanged = [held](const QString& text) {
            if (held)
                held->icpSearchQuery = text;
        };
        auto* search = new DtSearchBar(so, this);
        search->setObjectName(QStringLiteral("brainIcpSearch"));
        tools->addWidget(search, 1);
        // The view mode belongs to this tab alone, so a new tab starts as a grid again.
        m_toggle = new DtViewToggle(
            true,
            [this](bool grid) {
                m_grid = grid;
                m_toggle->setGrid(grid);
                rebuild();
            },
            this);
        tools->addWidget(m_toggle);
        col->addLayout(tools);
        m_body = new QWidget(this);
        m_body->setObjectName(QStringLiteral("brainIcpBody"));
        m_bodyLayout = box::column(m_body, QMargins(0, 0, 0, 0));
        col->addWidget(m_body);
        col->addWidget(brainSectionDivider(this));
        // Must come before the subscriptions below: their handlers use the keyword widgets, which
        // are null until this call has made them.
        col->addWidget(buildTargeting());
        c->stopKeywords.subscribe(m_lifetime, [this](const auto&) { fillKeywords(); });
        c->isGeneratingKeywords.subscribe(m_lifetime, [this](bool) { showTargeting(); });
        c->agentsError.changes(m_lifetime, [this](const auto&) { showTargeting(); });
        // Both are needed: the agent decides whether the editor or the failure band is visible,
        // and also what an empty keyword list says.
        c->selectedAgent.changes(m_lifetime, [this](const auto&) {
            showTargeting();
            fillKeywords();
        });
        // The end of a load can turn "Loading keywords…" into "No keywords yet" without any change
        // to the keywords themselves.
        c->isLoading.changes(m_lifetime, [this](bool) { fillKeywords(); });
        showTargeting();
        // The cards follow the list, its load, failure and search: built
        // once for all that one answer sets (the controller holds the
        // reruns while it sets them).
        core::watch(m_lifetime, [this, c] {
            (void)c->userIcps.value();
            (void)c->isLoadingIcps.value();
            (void)c->icpSearchQuery.value();
            (void)c->icpsError.value();
            (void)c->icpsUnreadable.value();
            // rebuild() reads the controller with peek(), so the value() calls above are what make
            // it run again. A further controller value used in rebuild() has to be read there too.
            rebuild();
        });
    }

    bool isGrid() const { return m_grid; }

protected:
    // The grid is rebuilt only when the width crosses a column limit: from 990 to 1000 px it stays
    // at two columns and nothing is rebuilt, at 1004 px it becomes three. A list has no columns
    // and is left to its layout.
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        const int columns = brainIcpColumns(width());
        if (m_grid && columns != m_columns)
            rebuild();
    }

private:
    void openCreateMenu(QWidget* anchor)
    {
        // A title's position is the value the menu hands back, so this order and the cases of the
        // switch below must change together; the last title is the default case.
        const QStringList titles { QStringLiteral("Create blank ICP"), QStringLiteral("Build from a questionnaire"),
            QStringLiteral("Generate with AI"), QStringLiteral("Start from a template") };
        QList<DtMenuItem> items;
        for (int i = 0; i < titles.size(); ++i) {
            DtMenuItem item;
            item.text = titles[i];
            item.value = i;
            item.height = 48;
            items << item;
        }
        DtMenuOptions options;
        options.minWidth = 320;
        options.maxWidth = 360;
        options.offsetY = 44;
        DtMenu* menu = DtMenu::open(anchor, items, options);
        // Without a menu there is nothing to connect to.
        if (!menu)
            return;
        QPointer<BrainController> held(m_c);
        connect(menu, &DtMenu::picked, this, [held](const QVariant& v) {
            switch (v.toInt()) {
            case 0:
                openBrainIcpDetail(UserIcpModel());
                break;
            case 1:
                showBrainQuestionnaireDialog(held);
                break;
            case 2:
                showBrainAiGenerateDialog(held);
                break;
            default:
                showBrainTemplateDialog();
                break;
            }
        });
    }

    // The actions hold their own copy of the ICP, because the controller's list may have changed
    // by the time they run. They reach the controller through a guarded pointer, as a card may
    // outlive it.
    QWidget* cardFor(const UserIcpModel& icp, bool isList)
    {
        QPointer<BrainController> held(m_c);
        IcpCardDesktop::Actions a;
        a.open = [icp] { openBrainIcpDetail(icp); };
        // Edit in the menu and a click on the card do the same thing.
        a.edit = a.open;
        // Asks for the opposite of the state the card was built with, so the star of the default
        // ICP takes the default away. The result is not used here; the card changes when the
        // controller's list does.
        a.toggleDefault = [held, icp] {
            if (held)
                QCoro::connect(held->setDefaultUserIcp(icp.id, !icp.isDefault), held.data(), [](bool) {});
        };
        // The answer is tied to the controller and not to the card: a rebuild while the question
        // is open replaces the card, and the confirmed delete still goes through. Only the id is
        // kept for it, and the controller is tested again because the answer comes later.
        a.remove = [held, icp]() {
            QCoro::connect(DtConfirmDialog::ask({ QStringLiteral("Delete ICP"),
                               QStringLiteral("Delete \"") + icp.name + QStringLiteral("\"? This cannot be undone."),
                               QStringLiteral("Delete") }),
                held.data(), [held, id = icp.id](bool yes) {
                    if (yes && held)
                        QCoro::connect(held->deleteUserIcp(id), held.data(), [](bool) {});
                });
        };
        return new IcpCardDesktop(icp, isList, a, m_body);
    }

    // Clears the body and fills it from the controller's present state. The first case that
    // applies ends the method: placeholders while a first load runs, a failure with nothing to
    // show, an unreadable answer with nothing else in it, an empty result, and finally the cards
    // as a list or a grid. A failure or unreadable notice can also stand above the cards.
    void rebuild()
    {
        brainClearLayout(m_bodyLayout);
        const auto& all = m_c->userIcps.peek();
        // Placeholders appear only when there is nothing to keep: a reload leaves the present
        // cards on screen.
        if (m_c->isLoadingIcps.peek() && all.isEmpty()) {
            m_bodyLayout->addWidget(skeleton());
            return;
        }
        // A failed load is told with its Refresh, over the cards it keeps or in their place.
        if (!m_c->icpsError.peek().isEmpty()) {
            QPointer<BrainController> held(m_c);
            // With no cards the failure fills the place of the list and is at least 160 px high;
            // over kept cards it is a band of its natural height, and the method goes on to build
            // them.
            const DtLoadFailure failure = DtLoadFailure::make(
                m_body, all.isEmpty() ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, [held] {
                    if (held)
                        QCoro::connect(held->fetchUserIcps(), held.data(), [] {});
                });
            failure.setText(m_c->icpsError.peek());
            failure.box->setMinimumHeight(all.isEmpty() ? 160 : 0);
            m_bodyLayout->addWidget(failure.box);
            if (all.isEmpty())
                return;
        }
        // ICPs of the answer that could not be read are told, never passed over.
        if (const QString unread = core::ListStateBase::unreadableText(m_c->icpsUnreadable.peek()); !unread.isEmpty()) {
            auto* notice = dt::label(unread, 13, 500, tokens::kTextMuted, m_body);
            notice->setObjectName(QStringLiteral("brainUnreadableIcps"));
            notice->setTextFormat(Qt::PlainText);
            m_bodyLayout->addWidget(notice);
        }
        const QString query = m_c->icpSearchQuery.peek();
        const QList<UserIcpModel> shown = brainIcpMatches(all, query);
        // The notice above already explains the empty list, and "No ICPs yet" would contradict it.
        // With a query the method goes on, so that the search still gets its own answer.
        if (shown.isEmpty() && m_c->icpsUnreadable.peek() > 0 && query.isEmpty())
            return;
        if (shown.isEmpty()) {
            auto* empty = brainInfoBox(QString(),
                query.isEmpty() ? QStringLiteral("No ICPs yet. Run the Onboarding chat to generate them, or click "
                                                 "Create ICP to add one.")
                                : QStringLiteral("No ICPs match your search."),
                m_body);
            empty->setObjectName(QStringLiteral("brainEmptyIcps"));
            m_bodyLayout->addWidget(empty);
            return;
        }
        // The cards are built as they scroll into view: an account of many
        // thousands of ICPs opens as fast as one of a screenful.
        auto* rows = new LazyColumn(m_body);
        rows->setObjectName(QStringLiteral("brainIcpRows"));
        rows->column()->setSpacing(m_grid ? 16 : 12);
        m_bodyLayout->addWidget(rows);
        // One entry for each ICP. The matches are captured by value because rows are built after
        // this method has returned; QList shares its data, so the copy costs little.
        if (!m_grid) {
            rows->reset(int(shown.size()),
                [this, shown](int i, QVBoxLayout* column) { column->addWidget(cardFor(shown[i], true)); });
            return;
        }
        // The body may not have been laid out yet and then reports too small a width; the tab's
        // own width stands in for it.
        const int width = std::max(m_body->width(), this->width());
        m_columns = brainIcpColumns(width);
        // Rows built later must split the matches as the row count below did, even if m_columns
        // has changed since, so they capture this copy.
        const int columns = m_columns;
        // A row of the grid is a card tall: a few fill the view, the rest
        // are built as they come near it.
        rows->setBatches(kBrainIcpGridFirstRows, 1);
        // One entry a row of the grid, its columns as wide as a full row's.
        rows->reset(int((shown.size() + columns - 1) / columns), [this, shown, columns](int row, QVBoxLayout* column) {
            auto* line = new QWidget;
            auto* grid = new QGridLayout(line);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(16);
            for (int c = 0; c < columns; ++c) {
                grid->setColumnStretch(c, 1);
                // Widened before the multiplication, so that the index is not computed in int.
                const qsizetype i = qsizetype(row) * columns + c;
                // Goes on to the next column instead of leaving the loop, because the empty
                // columns still need their stretch; without it a lone last card would spread over
                // the whole row.
                if (i >= shown.size())
                    continue;
                QWidget* card = cardFor(shown[i], false);
                // The same height as the placeholders, so a grid that replaces them keeps its row
                // height.
                card->setFixedHeight(248);
                grid->addWidget(card, 0, c);
            }
            column->addWidget(line);
        });
    }

    // Placeholder cards where the cards will be: two rows of the grid, or four in a list.
    QWidget* skeleton()
    {
        auto* box = new QWidget(m_body);
        box->setObjectName(QStringLiteral("icpListSkeleton"));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(m_grid ? 16 : 12);
        const int columns = m_grid ? brainIcpColumns(std::max(m_body->width(), width())) : 1;
        const int count = m_grid ? 2 * columns : 4;
        for (int i = 0; i < count; ++i) {
            auto [card, col] = dtCardBox(
                DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 12 }, box, { 16, 16, 16, 16 }, 12);
            card->setFixedHeight(248);
            for (const int w : { 160, 90, 220, 260, 120 }) {
                DtCardLook bar;
                bar.fill = tokens::color(tokens::kShimmerBar);
                bar.radius = 4;
                auto* shape = new DtPaintedCard(bar, card);
                shape->setFixedSize(w, 12);
                col->addWidget(shape);
            }
            // Holds the bars together at the top of the fixed height.
            col->addStretch(1);
            grid->addWidget(card, i / columns, i % columns);
        }
        return box;
    }

    // Builds the heading and, below it, both the failure band and the keyword editor. They share
    // one place: showTargeting() decides which is visible, and fillKeywords() puts the chips in.
    QWidget* buildTargeting()
    {
        auto* rules = new QWidget(this);
        rules->setObjectName(QStringLiteral("brainTargetingRules"));
        auto* rulesColumn = box::column(rules, QMargins(0, 0, 0, 0), 12);
        auto* title = new QHBoxLayout;
        title->addWidget(dt::label(QStringLiteral("Targeting Rules"), 17, 700, tokens::kTextOnSurface, rules), 1);
        QPointer<BrainController> held(m_c);
        m_suggest = new DtSecondaryButton(
            QStringLiteral("auto_awesome"), QStringLiteral("AI Suggest Stop Keywords"),
            [held] {
                if (held)
                    QCoro::connect(held->fetchAiStopKeywords(), held.data(), [] {});
            },
            36, rules);
        m_suggest->setObjectName(QStringLiteral("brainSuggestKeywords"));
        title->addWidget(m_suggest);
        m_suggestBusy = dt::label(QStringLiteral("Suggesting\u2026"), 13, 500, tokens::kBrandBlue, rules);
        m_suggestBusy->setObjectName(QStringLiteral("brainSuggestBusy"));
        // Shares the place of the suggest button, which showTargeting() swaps with it while a
        // suggestion runs.
        m_suggestBusy->hide();
        title->addWidget(m_suggestBusy);
        rulesColumn->addLayout(title);
        // Without the agent the keywords belong to there is nothing to edit:
        // an edit would stand in for the list that did not load.
        QPointer<BrainController> retry(m_c);
        m_keywordsFailure = DtLoadFailure::make(rules, DtLoadFailure::Kind::Band, [retry] {
            if (retry)
                QCoro::connect(retry->fetchAgents(), retry.data(), [] {});
        });
        m_keywordsFailure.box->setObjectName(QStringLiteral("brainKeywordsFailed"));
        m_keywordsFailure.setText(QStringLiteral("The stop keywords could not be loaded with the agent."));
        rulesColumn->addWidget(m_keywordsFailure.box);
        m_keywordEditor = new QWidget(rules);
        m_keywordEditor->setObjectName(QStringLiteral("brainKeywordEditor"));
        auto* col = box::column(m_keywordEditor, QMargins(0, 0, 0, 0), 12);
        rulesColumn->addWidget(m_keywordEditor);
        QWidget* box = m_keywordEditor;
        col->addWidget(brainFieldLabel(QStringLiteral("Stop After Keywords"), box));
        m_keywords = new QWidget(box);
        m_keywords->setObjectName(QStringLiteral("brainKeywords"));
        // Belongs to m_keywords through its parent argument; fillKeywords() gets it back with
        // layout().
        new FlowLayout(m_keywords, 8);
        col->addWidget(m_keywords);
        auto* input = new QHBoxLayout;
        // Shared by the field and the Add button. The text is trimmed, so "  pricing " is added as
        // "pricing"; blank text adds nothing and stays in the field. The new chip is not made here
        // but comes when stopKeywords changes.
        const auto add = [this, held] {
            const QString text = m_keyword.text().trimmed();
            if (text.isEmpty() || !held)
                return;
            held->addStopKeyword(text);
            m_keyword.clear();
        };
        // The text passed to the callback is ignored: add reads m_keyword itself, so the field and
        // the button trim and clear in the same way.
        auto* field = brainTextField(
            &m_keyword, QStringLiteral("Type and press Enter\u2026"), 1, 1, [add](const QString&) { add(); }, box);
        field->setObjectName(QStringLiteral("brainKeywordField"));
        input->addWidget(field, 1);
        auto* addButton = new QPushButton(QStringLiteral("Add"), box);
        addButton->setObjectName(QStringLiteral("brainKeywordAdd"));
        addButton->setMinimumHeight(44);
        addButton->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:8px;"
                                                "padding:0 18px;color:%1;font-weight:600;}")
                                     .arg(tokens::css(tokens::kBrandBlue)));
        connect(addButton, &QPushButton::clicked, box, add);
        input->addWidget(addButton);
        col->addLayout(input);
        return rules;
    }

    // Unreadable keywords count as a failure even with an agent selected. An agent error counts
    // only while no agent is selected, so a failed reload that keeps its agent leaves the editor
    // usable. On failure the button and the busy text are both hidden; otherwise exactly one of
    // them shows.
    void showTargeting()
    {
        const bool unread = m_c->stopKeywordsUnreadable();
        const bool failed = unread || (!m_c->selectedAgent.peek() && !m_c->agentsError.peek().isEmpty());
        const bool busy = m_c->isGeneratingKeywords.peek();
        // Set on every call, as the band may go from one cause to the other while it stays
        // visible.
        m_keywordsFailure.setText(unread ? QStringLiteral("The stop keywords could not be read.")
                                         : QStringLiteral("The stop keywords could not be loaded with the agent."));
        m_keywordsFailure.box->setVisible(failed);
        m_keywordEditor->setVisible(!failed);
        m_suggest->setVisible(!failed && !busy);
        m_suggestBusy->setVisible(!failed && busy);
    }

    // Replaces all chips with the controller's present list, or with a single grey pill when it is
    // empty. Needs the layout made in buildTargeting().
    void fillKeywords()
    {
        QLayout* flow = m_keywords->layout();
        brainClearLayout(flow);
        const auto& keywords = m_c->stopKeywords.peek();
        if (keywords.isEmpty()) {
            // The keywords come with the agent: while it is awaited there is
            // nothing to say about them yet.
            const bool awaited = !m_c->selectedAgent.peek() && m_c->isLoading.peek();
            // With no agent and a load running, the pill says that the keywords are loading. With
            // an agent, or once the load has ended, an empty list is said to be empty.
            QWidget* pill = brain_icp::pill(
                awaited ? QStringLiteral("Loading keywords\u2026") : QStringLiteral("No keywords yet"),
                tokens::kBrainStatusGreyFill, tokens::kSecondaryGrey, m_keywords);
            pill->setObjectName(QStringLiteral("brainKeywordsNone"));
            flow->addWidget(pill);
            return;
        }
        QPointer<BrainController> held(m_c);
        // Each chip removes its keyword by text and not by position, so it still means the right
        // one after the list has changed. It does not take itself away: the chips are refilled
        // when stopKeywords changes.
        for (const QString& k : keywords)
            flow->addWidget(new BrainTagChip(
                k, tokens::kSelectedRow, tokens::kBrandBlue,
                [held, k] {
                    if (held)
                        held->removeStopKeyword(k);
                },
                m_keywords));
    }

    // Used without a test in the tab's own methods, so the controller must be alive whenever they
    // run. Callbacks that may come later hold a QPointer to it instead.
    BrainController* m_c;
    TextEditingController m_search;
    TextEditingController m_keyword;
    bool m_grid = true;
    // The columns of the grid last built. brainIcpColumns() is at least 1, so the starting 0
    // differs from every real count, and the first resize in grid mode builds the cards.
    int m_columns = 0;
    DtViewToggle* m_toggle = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_keywords = nullptr;
    QWidget* m_keywordEditor = nullptr;
    DtLoadFailure m_keywordsFailure;
    DtSecondaryButton* m_suggest = nullptr;
    QLabel* m_suggestBusy = nullptr;
    // Passed to every subscription and to the watch, which ties them to this tab.
    core::Lifetime m_lifetime { this };
};

// Callers get a plain QWidget, so the tab's class can stay within this source; the parent, when
// given, owns the result.
QWidget* createBrainIcpTabDesktop(BrainController* c, QWidget* parent)
{
    return new BrainIcpTab(c, parent);
}
