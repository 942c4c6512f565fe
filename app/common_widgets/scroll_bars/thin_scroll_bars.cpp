/*
 * Adds the thin scroll bar rules to the style sheet of the given widget, doing nothing for null.
 */
#include "common_widgets/scroll_bars/thin_scroll_bars.h"

#include <QWidget>

void useThinScrollBars(QWidget* root)
{
    if (!root)
        return;
    static const QString css = QStringLiteral(
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 2px 0; border: none; }"
        "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0 2px; border: none; }"
        "QScrollBar::handle { background: rgba(100, 116, 139, 0.45); border-radius: 3px; }"
        "QScrollBar::handle:vertical { min-height: 28px; }"
        "QScrollBar::handle:horizontal { min-width: 28px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
    // Appending keeps the rules root already has, which must be whole rules with selectors for the
    // joined sheet to parse. A repeated call finds the text present and avoids restyling the
    // subtree.
    if (!root->styleSheet().contains(css))
        root->setStyleSheet(root->styleSheet() + css);
}
