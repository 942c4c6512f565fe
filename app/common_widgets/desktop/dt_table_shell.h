#pragma once

// A desktop table without a frozen column: the whole table scrolls sideways
// as one block inside a bordered white box (radius 8, 24 px side margins).
// Its content is `contentWidth` wide but never narrower than the window
// width less 268 (the page margins and the shell's sidebar).

#include <QWidget>

class DtTableFrame;
class DtTableView;
class QAbstractItemModel;

class DtTableShell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWindowAllowance = 48 + 220;

    explicit DtTableShell(int contentWidth = 1426, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    DtTableView* view() const { return m_view; }
    // max(contentWidth, window width - 268).
    int effectiveContentWidth() const;

private:
    void applyWidths();

    int m_contentWidth;
    int m_windowWidth = 0;
    DtTableFrame* m_frame = nullptr;
    DtTableView* m_view = nullptr;
};
