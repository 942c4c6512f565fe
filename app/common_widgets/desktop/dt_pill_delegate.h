#pragma once

// A column of pills: the cell's text (DisplayRole) in a bordered pill of the
// colours `colorsOf` gives for it, cut with "…"; "—" or nothing as plain text.
// The pill follows the column's alignment (TextAlignmentRole), as its header does.

#include "common_widgets/desktop/dt_cell_delegate.h"

#include <QRgb>

#include <functional>

struct DtPillColors {
    QRgb fill, border, text;
};

class DtPillDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    using ColorsOf = std::function<DtPillColors(const QString& text)>;
    explicit DtPillDelegate(ColorsOf colorsOf, QObject* parent = nullptr);

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ColorsOf m_colorsOf;
};
