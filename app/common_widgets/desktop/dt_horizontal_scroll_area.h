#pragma once

// A scroll area for one row of chips or tabs: it scrolls sideways only,
// shows no scroll bar, and turns the vertical wheel into sideways scrolling.

#include <QScrollArea>

class DtHorizontalScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit DtHorizontalScrollArea(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
