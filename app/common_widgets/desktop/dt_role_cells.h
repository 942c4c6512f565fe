#pragma once

// Two cells a record table draws from its model's roles.
//
// DtRolePillDelegate: the cell's text in a bordered pill, left-aligned, in
// the fill, border and text colours (QRgb) the model gives under three roles.
//
// DtIconActionsDelegate: an Actions cell of icon buttons, each a 28 px tap
// area (15 px in, 4 px apart) showing its 18 px icon and its tooltip; a
// press on one runs `onTap(action, row)`.

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "utils/design_tokens.h"

#include <QList>
#include <QString>

#include <functional>

class DtRolePillDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    DtRolePillDelegate(int fillRole, int borderRole, int textRole, QString cacheName, QObject* parent = nullptr);

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_fillRole;
    int m_borderRole;
    int m_textRole;
    QString m_cacheName;
};

class DtIconActionsDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    struct Action {
        QString icon;
        tokens::Colour color;
        QString tip;
    };

    DtIconActionsDelegate(QList<Action> actions, QObject* parent = nullptr);
    std::function<void(int action, int row)> onTap;
    bool handlesClicks() const override { return true; }

    // Where action `action` of a row's cell is drawn.
    static QRect actionRect(const QRect& cell, int action);

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    QList<Action> m_actions;
};
