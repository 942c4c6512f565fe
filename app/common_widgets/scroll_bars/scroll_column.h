#pragma once

// The scrolling body of a compact screen or sheet: one column of content in
// a scroll area without frame or sideways bar.

#include <QMargins>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

struct ScrollColumn {
    QScrollArea* scroll = nullptr;
    QWidget* inner = nullptr;
    QVBoxLayout* column = nullptr;
};

// A scroll area under `parent` without frame or sideways bar, named
// `scrollName` (unnamed when empty); its content `innerName`, painted
// `background` (a style-sheet colour), lays out `column` with `margins` and
// `spacing`. The caller fills the column and hands the content to the area
// (`scroll->setWidget(inner)`).
ScrollColumn scrollColumn(const QString& scrollName, const QString& innerName, const QString& background,
    const QMargins& margins, int spacing, QWidget* parent = nullptr);
// The same under the thin scroll bars (`useThinScrollBars`).
ScrollColumn thinScrollColumn(const QString& scrollName, const QString& innerName, const QString& background,
    const QMargins& margins, int spacing, QWidget* parent = nullptr);
