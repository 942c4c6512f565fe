#pragma once

// The one header row of the compact edit sheets: the title (on a second line
// when the buttons leave it too little room, its whole text as the tooltip
// too), the "CLOSE" text button and the filled "SAVE" button, which shows
// a small white ring instead of its text while saving. The buttons are named
// "sheetClose" and "sheetSave", the title "sheetTitle"; the sheet connects
// their clicks.

#include <QWidget>

class CircularProgress;
class QLabel;
class QPushButton;

class SheetHeader : public QWidget {
    Q_OBJECT
public:
    explicit SheetHeader(const QString& title, QWidget* parent = nullptr);

    QLabel* title() const { return m_title; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* saveButton() const { return m_save; }
    // Both buttons disabled and the ring shown while saving.
    void setSaving(bool saving);

private:
    QLabel* m_title;
    QPushButton* m_close;
    QPushButton* m_save;
    CircularProgress* m_spinner;
};
