/*
 * Builds a framed card whose title row shows or hides a body holding the caller's cards. A left
 * release on the row reaches toggle(), which flips the flag, updates the body and the arrow, and
 * then reports the new state. The constructor applies the starting state itself, so building a
 * section doesn't call back.
 */
#include "pages/workflow_analysis/widgets/wf_expandable_section.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

class TitleRow : public QWidget {
public:
    TitleRow(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Letting go outside the row cancels the tap, so a press can still be taken back by
        // sliding off.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

WfExpandableSection::WfExpandableSection(QString title, bool expanded, bool alwaysExpanded, QList<QWidget*> cards,
    std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_expanded(expanded)
    , m_onToggle(std::move(onToggle))
{
    setObjectName(QStringLiteral("wfExpandableSection"));
    const auto [card, column] = wf_ui::framedColumn(this, 12, QMargins(12, 4, 12, 8), 0);
    m_header = new TitleRow([this] { toggle(); }, card);
    m_header->setObjectName(QStringLiteral("sectionHeader"));
    m_header->setMinimumHeight(44);
    auto* row = box::row(m_header, QMargins(0, 0, 0, 0));
    QLabel* t = wf_ui::text(m_title, 12, 600, tokens::kSecondaryGrey, m_header);
    QFont f = t->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    t->setFont(f);
    row->addWidget(t, 1);
    // Without this branch m_arrow stays null, which is why its later uses test it first.
    if (!alwaysExpanded) {
        m_arrow = new QLabel(m_header);
        m_arrow->setObjectName(QStringLiteral("sectionArrow"));
        m_arrow->setFont(icons::font(20));
        m_arrow->setStyleSheet(QStringLiteral("color:%1;").arg(tokens::css(tokens::kSecondaryGrey)));
        row->addWidget(m_arrow);
    }
    column->addWidget(m_header);
    m_body = new QWidget(card);
    m_body->setObjectName(QStringLiteral("sectionBody"));
    auto* list = box::column(m_body, QMargins(0, 0, 0, 4), 10);
    // Reparenting hands the cards to the body, which deletes them along with itself. The list must
    // hold no null pointer.
    for (QWidget* c : cards) {
        c->setParent(m_body);
        list->addWidget(c);
    }
    column->addWidget(m_body);
    m_body->setVisible(m_expanded);
    if (m_arrow)
        m_arrow->setText(m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

void WfExpandableSection::toggle()
{
    m_expanded = !m_expanded;
    m_body->setVisible(m_expanded);
    if (m_arrow)
        m_arrow->setText(m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    // Runs last, so a callback that asks isExpanded() already gets the new state.
    if (m_onToggle)
        m_onToggle(m_expanded);
}
