/*
 * Builds the page without a parent, so the caller must place or delete it; the label is its child
 * and goes with it.
 */
#include "pages/shared/refused_page.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget* refusedPage(const QString& name, const QString& reason)
{
    auto* notice = new QWidget;
    notice->setObjectName(name);
    auto* column = new QVBoxLayout(notice);
    auto* text = dt::label(reason, 14, 500, tokens::kSecondaryGrey, notice);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return notice;
}
