/*
 * Lays out a list page's heading once, in the constructor: title over subtitle in a column on the
 * left, then the caller's buttons in the order given.
 */
#include "common_widgets/desktop/dt_list_header.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DtListHeader::DtListHeader(
    const QString& title, const QString& subtitle, const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(int(actions.size()))
{
    setObjectName(QStringLiteral("dtListHeader"));
    auto* row = box::row(this, { 24, 18, 24, 14 }, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = dt::label(title, 20, 700, tokens::kTextOnSurface, this);
    m_subtitle = dt::label(subtitle, 12, 400, tokens::kSecondaryGrey, this);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // Only this column has a stretch, so it takes the spare width and pushes the buttons to the
    // right edge.
    row->addLayout(texts, 1);
    for (QWidget* action : actions) {
        action->setParent(this);
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
}
