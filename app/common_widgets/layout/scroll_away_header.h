#pragma once

// A header over a list that scrolls away with it and comes back as soon as
// the list is scrolled back up (wherever the list stands), as a phone's
// floating header does: each move down a followed list moves the header up
// by as much, out of view at the top of its own strip, and each move up
// moves it back. Its strip shrinks as it goes, so the list below takes the
// room. A list back at its top shows the header whole; a value clamped to
// a list's new range moves nothing.

#include <QPointer>
#include <QWidget>

class QScrollBar;

class ScrollAwayHeader : public QWidget {
    Q_OBJECT
public:
    // Takes `content` over as its child.
    explicit ScrollAwayHeader(QWidget* content, QWidget* parent = nullptr);

    // Moves the header with the scrolls of `bar`.
    void follow(QScrollBar* bar);
    // How much of the content's height is shown, from its foot.
    int shownHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    int contentHeight() const;
    void moveBy(int delta);
    void place();

    QPointer<QWidget> m_content;
    int m_offset = 0;
};
