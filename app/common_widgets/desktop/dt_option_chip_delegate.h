#pragma once

// An option-chip column (call status, stage, priority): the cell's value
// (DisplayRole) drawn as a DtOptionChip; a click on the chip opens its menu.
// A pick that changes the value (any pick with the config's `reportSame`)
// is reported with the cell's index; the
// model is not changed here (the screen's controller saves and reloads).

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_option_chip.h"

#include <QPersistentModelIndex>

class DtOptionChipDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    explicit DtOptionChipDelegate(DtOptionChipConfig config, QObject* parent = nullptr);

    void setOptions(QList<DtChipOption> options);
    const DtOptionChipConfig& config() const { return m_config; }
    bool handlesClicks() const override { return true; }
    // Where the chip of a cell is drawn.
    QRect chipRect(const QRect& cell, const QString& value) const;

Q_SIGNALS:
    void valueChosen(const QPersistentModelIndex& index, const QString& value);

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    DtOptionChipConfig m_config;
};
