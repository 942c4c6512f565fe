#pragma once

// Row actions that appear while the mouse is over a row (edit, delete, ...):
// small icon buttons drawn at the right of the cell only for the hovered row
// (whichever part of a frozen table is hovered). A click on one emits
// `triggered` with the action's key and the row's index.

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QPersistentModelIndex>

struct DtHoverAction {
    QString key;
    QString icon;
    QString tooltip;
    QColor color = QColor::fromRgba(tokens::kSecondaryGrey);
};

class DtHoverActionsDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    explicit DtHoverActionsDelegate(QList<DtHoverAction> actions, QObject* parent = nullptr);

    bool handlesClicks() const override { return true; }
    // Where action i is drawn in a cell.
    QRect actionRect(const QRect& cell, int i) const;
    const QList<DtHoverAction>& actions() const { return m_actions; }
    // Draws the actions on every row, not only the hovered one (a table
    // whose actions are its own column).
    void setAlwaysShown(bool shown) { m_alwaysShown = shown; }

Q_SIGNALS:
    void triggered(const QString& key, const QPersistentModelIndex& index);

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    int hitTest(const QRect& cell, const QPoint& pos) const;

    QList<DtHoverAction> m_actions;
    bool m_alwaysShown = false;
};
