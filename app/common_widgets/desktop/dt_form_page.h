#pragma once

// The parts of a desktop page that adds one record (a company, a contact, a
// deal): the header with its title, "Close" and "Save" ("Saving…" and not
// to be pressed while a save runs), and a field under its drawer label.

#include <QString>

class QPushButton;
class QWidget;

struct DtFormPageHeader {
    QWidget* bar = nullptr;
    QPushButton* close = nullptr;
    QPushButton* save = nullptr;

    // The white bar named `objectName`, a rule under it.
    static DtFormPageHeader make(const QString& objectName, const QString& title);
    void showSaving(bool saving) const;
};

// `field` under its label ("*" after a required one); the label's text is
// the box's "fieldLabel" property.
QWidget* dtLabeledField(const QString& labelText, bool required, QWidget* field);
