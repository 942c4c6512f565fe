#pragma once

// The scrolling white column a sheet's rows go in (a filter sheet's fields),
// added to the sheet's `column` with all its stretch: the body named
// `name`, 16 px in from the sides and the top, 24 from the bottom, its rows
// `spacing` apart; it scrolls up and down only.

#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

struct SheetRows {
    QWidget* body = nullptr;
    QVBoxLayout* rows = nullptr;
};

inline SheetRows addSheetRows(QWidget* sheet, QVBoxLayout* column, const QString& name, int spacing)
{
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(name);
    body->setAutoFillBackground(true);
    QPalette white = body->palette();
    white.setColor(QPalette::Window, Qt::white);
    body->setPalette(white);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(16, 16, 16, 24);
    rows->setSpacing(spacing);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return { body, rows };
}
