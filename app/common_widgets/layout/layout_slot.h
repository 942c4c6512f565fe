#pragma once

// A part a widget paints itself, given its room by a layout of the widget's
// own as a child widget would be: one widget painting a row of marks and
// words keeps the row's geometry without a widget per part.

#include <QFontMetrics>
#include <QLayoutItem>
#include <QWidget>

namespace box {

// Laid out as a child widget of that size: `size` its hint and its least
// (a label's, a mark's), at most `most`, growing where `expanding` says, and
// spaced by the layout like a widget (a spacer item is not). Where the
// layout put it is geometry().
class Slot : public QLayoutItem {
public:
    explicit Slot(QSize size, QSize most = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::Orientations expanding = {})
        : m_size(size)
        , m_most(most)
        , m_expanding(expanding)
    {
    }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSize() const override { return m_size; }
    QSize maximumSize() const override { return m_most; }
    Qt::Orientations expandingDirections() const override { return m_expanding; }
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }
    bool isEmpty() const override { return false; }

private:
    QSize m_size;
    QSize m_most;
    Qt::Orientations m_expanding;
    QRect m_rect;
};

// The room a plain label of `text` asks of its layout, measured as the
// label measures it: the text's box at `flags` in an ample rectangle.
inline QSize textRoom(const QFontMetrics& metrics, const QString& text, int flags = Qt::AlignLeft)
{
    return metrics.boundingRect(QRect(0, 0, 2000, 2000), flags, text).size();
}

} // namespace box
