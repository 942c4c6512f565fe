/*
 * Builds the page without a parent, so the caller has to place or delete it.
 */
#include "pages/shell/placeholder_page.h"

#include "utils/design_tokens.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QWidget* createPlaceholderPage(const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("placeholderPage"));
    auto* layout = new QVBoxLayout(page);
    // This stretch and the one at the end share the spare height equally, which keeps the two
    // labels in the vertical middle.
    layout->addStretch();
    auto* heading = new QLabel(title, page);
    // Keeps a title with markup characters from being shown as rich text.
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("placeholderTitle"));
    heading->setAlignment(Qt::AlignCenter);
    QFont f = heading->font();
    f.setPointSizeF(20);
    f.setWeight(QFont::DemiBold);
    heading->setFont(f);
    auto* note = new QLabel(QStringLiteral("This screen is coming in a later version."), page);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(tokens::color(tokens::kSecondaryGrey).name()));
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}
