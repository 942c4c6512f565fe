#pragma once

// The base of the kit's cell delegates: the row's hover highlight, the row
// divider and, here, a DtCell text. Subclasses draw other content over the
// same background by overriding `paintContent`. Delegates are shared by all
// cells of a column; they keep no per-cell state.

#include <QStyledItemDelegate>

class DtCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kPadding = 12;

    explicit DtCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // True for delegates that act on clicks themselves (check boxes, chips,
    // hover actions): a click on their cells is not a row click.
    virtual bool handlesClicks() const { return false; }

    // The cell's content area (the rect without the horizontal padding).
    static QRect contentRect(const QStyleOptionViewItem& option);
    static bool isHovered(const QStyleOptionViewItem& option, const QModelIndex& index);
    // The fill beneath the cell's content (the hover highlight, the mark of
    // a record just made, or white).
    static QColor background(const QStyleOptionViewItem& option, const QModelIndex& index);

protected:
    virtual void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
