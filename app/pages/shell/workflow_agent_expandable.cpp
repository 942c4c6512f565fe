/*
 * Builds a collapsible sidebar section: a head with a chevron, two fixed entries and a list of
 * workflow rows that paint themselves. Clicks on the head go through toggle to setExpanded, which
 * changes the state, turns the chevron and fades the content. The page flags come in through
 * setFlags, which can expand the section but does not collapse it. Both paths end in refreshHead,
 * which derives the head's highlight from the expanded state and the two flags. The rows are
 * rebuilt from the account's workflows by rebuildRows, apart from the fixed entries.
 */
#include "pages/shell/workflow_agent_expandable.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/account_controller.h"
#include "core/observable.h"
#include "pages/shell/desktop_motion.h"
#include "pages/shell/sidebar_item.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Left edge shared by the sub-entries, the divider and the rows. With the further 10 of padding,
// texts under the head start at 28 + 10 = 38.
constexpr int kIndent = 28;
constexpr int kRightInset = 8;
// Used for both the chevron's turn and the content's fade, so that the two run for the same time.
constexpr int kMotionMs = 200;
const QString kFlowIcon = QStringLiteral("assets/svg/flow-chart.svg");
const QString kChatIcon = QStringLiteral("assets/svg/chats_tab.svg");

SidebarItem::Look subEntryLook()
{
    SidebarItem::Look look;
    look.height = 36;
    look.leftInset = kIndent;
    look.iconSize = 15;
    look.fontSize = 12.5;
    look.padding = 10;
    return look;
}

// "WORKFLOWS" in light grey small capitals, then a thin line.
class WorkflowDivider : public QWidget {
public:
    explicit WorkflowDivider(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("workflowDivider"));
        setFixedHeight(24);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QFont f = dt::font(9.5, 600, 1.0);
        p.setFont(f);
        p.setPen(dt::c(tokens::kDisabledText));
        const QString caption = QStringLiteral("WORKFLOWS");
        const int textWidth = QFontMetrics(f).horizontalAdvance(caption);
        const QRect textRect(kIndent + 10, 0, textWidth, height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, caption);
        // QRect::right() is the last pixel inside, left + width - 1. A caption 70 wide covers 38
        // to 107, so the line starts at 115; in a widget 260 wide it is 260 - 8 - 4 - 115 = 133
        // long. The max keeps a narrow widget from giving a negative width.
        const int lineLeft = textRect.right() + 8;
        p.fillRect(QRect(lineLeft, height() / 2, std::max(0, width() - kRightInset - 4 - lineLeft), 1),
            dt::c(tokens::kBorderGrey));
    }
};

} // namespace

// ---- WorkflowListRow ----

WorkflowListRow::WorkflowListRow(ActiveWorkflow workflow, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
    , m_workflow(std::move(workflow))
{
    setObjectName(QStringLiteral("workflowListRow"));
    setFixedHeight(32);
    setCursor(Qt::PointingHandCursor);
    // The name, cut with "…" to the row when painted (the row is never wider
    // than the screen); as much of it as a tooltip shows in the tooltip.
    const QString name = m_workflow.shownName();
    m_initial = name.left(1).toUpper();
    setText(shown_text::forLabel(name, 1, shown_text::widestOnScreen()));
    setToolTip(plainToolTip(name));
    setAccessibleName(shown_text::spoken(name));
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

// Must follow the same rule as m_initial in the constructor, or this answer and the painted letter
// would differ.
QString WorkflowListRow::initialOf(const ActiveWorkflow& workflow)
{
    return workflow.shownName().left(1).toUpper();
}

void WorkflowListRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF band = QRectF(rect()).adjusted(kIndent, 1, -kRightInset, -1);
    // Pressed is asked before hovered: a pressed row is usually under the mouse too and would
    // otherwise get the weaker 0.06.
    const double tint = isDown() ? 0.10 : underMouse() ? 0.06 : 0.03;
    dt::paintBox(p, band, 6, dt::withAlpha(tokens::kBrandBlue, tint), Qt::transparent, 0);

    const int left = int(band.left()) + 10;
    const QFont initialFont = dt::font(12.5, 700);
    p.setFont(initialFont);
    p.setPen(dt::c(tokens::kBrandBlue));
    const QString& initial = m_initial;
    // One width for every initial ("I" as "W"), the letter centred in it, so
    // that the names under one another start in one column.
    const int initialWidth = QFontMetrics(initialFont).horizontalAdvance(QStringLiteral("W"));
    p.drawText(QRect(left, 0, initialWidth, height()), Qt::AlignCenter, initial);

    // Counted back from the band's right edge. In a row 240 wide and 32 high the band ends at 232,
    // so the chevron sits at x = 232 - 18 = 214 and y = (32 - 14) / 2 = 9.
    const QRectF chevron(band.right() - 4 - 14, (height() - 14) / 2.0, 14, 14);
    icons::paint(p, chevron, QStringLiteral("chevron_right"), dt::c(tokens::kDisabledText));

    const QFont wordFont = dt::font(12.5, 400);
    p.setFont(wordFont);
    p.setPen(dt::c(tokens::kSidebarText));
    const int wordLeft = left + initialWidth + 8;
    // The name gets what is left between the initial and the chevron, with a gap of 6. With the
    // chevron at 214 and the name starting at 58 that is 214 - 6 - 58 = 150, and zero when the row
    // is too narrow.
    const QRect wordRect(wordLeft, 0, std::max(0, int(chevron.left()) - 6 - wordLeft), height());
    // Elides text(), which the constructor has already limited, and not the workflow's full name,
    // so a huge name is not measured at each paint.
    p.drawText(wordRect, Qt::AlignVCenter | Qt::AlignLeft,
        shown_text::elided(QFontMetrics(wordFont), text(), Qt::ElideRight, wordRect.width()));
}

// ---- WorkflowAgentExpandable ----

WorkflowAgentExpandable::WorkflowAgentExpandable(AccountController* account, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("workflowAgentExpandable"));
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 2);

    m_head = new SidebarItem(
        kFlowIcon, QStringLiteral("Workflow"), [this] { toggle(); }, false, this);
    SidebarItem::Look headLook;
    headLook.selectedBand = false;
    m_head->setLook(headLook);
    m_chevron = new RotatingChevron(16, kMotionMs, dt::c(tokens::kSecondaryGrey));
    m_head->setTrailing(m_chevron);
    column->addWidget(m_head);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("workflowContent"));
    auto* content = box::column(m_content, QMargins(0, 0, 0, 4), 2);
    // An entry under the head that runs its action, when the shell gave one.
    const auto subEntry = [this](const QString& icon, const QString& text, std::function<void()> Actions::*action) {
        auto* item = new SidebarItem(
            icon, text,
            [this, action] {
                if (m_actions.*action)
                    (m_actions.*action)();
            },
            false, m_content);
        item->setLook(subEntryLook());
        return item;
    };
    m_allWorkflow = subEntry(kFlowIcon, QStringLiteral("All Workflow"), &Actions::openList);
    m_chat = subEntry(kChatIcon, QStringLiteral("Chat"), &Actions::openChat);
    content->addWidget(m_allWorkflow);
    content->addWidget(m_chat);
    // The rows have a widget of their own so that rebuildRows can drop its direct children without
    // touching the two entries above.
    m_rows = new QWidget(m_content);
    m_rowsLayout = box::column(m_rows, QMargins(0, 0, 0, 0), 2);
    content->addWidget(m_rows);
    // Hidden to match m_expanded = false. setExpanded returns early when the state does not
    // change, so the two have to agree from the start.
    m_content->setVisible(false);
    column->addWidget(m_content);

    // The callback uses m_rows and m_rowsLayout, so both are made before this point. Without an
    // account nothing is watched and the list stays empty.
    if (account)
        core::watch(core::lifetimeOf(m_rows), [this, account] {
            rebuildRows(account->sidebarWorkflows.value(), account->sidebarWorkflowsUnreadable.value());
        });
    refreshHead();
}

QList<WorkflowListRow*> WorkflowAgentExpandable::workflowRows() const
{
    // The rows are found in the widget tree and not kept in a list. Rows dropped by rebuildRows
    // are missing here at once, since they lose their parent before they are deleted.
    return m_rows->findChildren<WorkflowListRow*>(QString(), Qt::FindDirectChildrenOnly);
}

void WorkflowAgentExpandable::rebuildRows(const QList<ActiveWorkflow>& workflows, qint64 unreadable)
{
    for (QWidget* child : m_rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        m_rowsLayout->removeWidget(child);
        // deleteLater waits for the event loop, so that a row can still finish its own click if
        // that click led to the rebuild. Taking the parent away now hides the row and keeps it out
        // of workflowRows.
        child->setParent(nullptr);
        child->deleteLater();
    }
    // Both pointed at children that were just dropped; they stay null when there is nothing to
    // show.
    m_divider = nullptr;
    m_unreadable = nullptr;
    // An empty list with 2 unreadable entries still gets the divider and the notice; an empty list
    // with none gets neither.
    if (workflows.isEmpty() && unreadable <= 0)
        return;
    m_divider = new WorkflowDivider(m_rows);
    m_rowsLayout->addWidget(m_divider);
    for (const ActiveWorkflow& workflow : workflows) {
        // The action keeps its own copy of the workflow, because the list is a reference that need
        // not outlive this call.
        auto* row = new WorkflowListRow(
            workflow,
            [this, workflow] {
                if (m_actions.openWorkflow)
                    m_actions.openWorkflow(workflow);
            },
            m_rows);
        m_rowsLayout->addWidget(row);
    }
    // Entries of the preference that could not be read are told, never blank rows.
    m_unreadable = dt::unreadableNotice(unreadable, QStringLiteral("workflowRowsUnreadable"), m_rows);
    if (m_unreadable) {
        m_unreadable->setContentsMargins(kIndent + 10, 0, 0, 0);
        m_rowsLayout->addWidget(m_unreadable);
    }
}

void WorkflowAgentExpandable::setFlags(bool listActive, bool chatActive)
{
    // The flags are stored before setExpanded runs, because it calls refreshHead, which reads
    // them.
    m_listActive = listActive;
    m_chatActive = chatActive;
    m_allWorkflow->setActive(listActive);
    m_chat->setActive(chatActive);
    if ((listActive || chatActive) && !m_expanded)
        setExpanded(true);
    // Still needed after the branch above: when the section is already open, or both flags went
    // off, setExpanded has not run.
    refreshHead();
}

void WorkflowAgentExpandable::toggle()
{
    setExpanded(!m_expanded);
}

void WorkflowAgentExpandable::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_chevron->setOpen(expanded);
    crossFade(m_content, expanded, kMotionMs);
    refreshHead();
}

void WorkflowAgentExpandable::refreshHead()
{
    // An open section keeps its head highlighted even when neither page is current; the head turns
    // grey once it is collapsed and both flags are off.
    const bool highlighted = m_expanded || m_listActive || m_chatActive;
    m_head->setActive(highlighted);
    m_chevron->setColor(dt::c(highlighted ? tokens::kBrandBlue : tokens::kSecondaryGrey));
}
