#include "pages/workflow/chat/widget/chat_bubble_row.h"

#include <QHBoxLayout>

QHBoxLayout* chatBubbleRow(QWidget* bubble, bool onTheRight)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    if (onTheRight)
        row->addStretch(1);
    row->addWidget(bubble);
    if (!onTheRight)
        row->addStretch(1);
    return row;
}
