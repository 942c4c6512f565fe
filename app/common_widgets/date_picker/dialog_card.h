#pragma once

// The white card with corners of 16 that a picker dialog (a date, a time,
// a range of dates) stands on, named for the tests that find it.

#include <QPainter>
#include <QString>
#include <QWidget>

class DialogCard : public QWidget {
public:
    explicit DialogCard(const QString& name) { setObjectName(name); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(rect(), 16, 16);
    }
};
