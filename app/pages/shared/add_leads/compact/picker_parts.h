#pragma once

// The pieces the add-leads pickers share: a person card (check circle,
// initials, name, subtitle, e-mail, Add button), the selection bar and the
// list area's messages.

#include <QString>
#include <QWidget>

#include <functional>

class PrimaryButton;
class QLabel;
class QPushButton;

namespace add_leads_picker {

struct CardState {
    bool added = false;
    bool adding = false;
    bool selected = false;
};

struct CardTexts {
    QString fullName; // "Unknown" is shown when empty
    QString initials;
    QString subtitle; // the non-empty parts joined by " · "
    QString email;
};

// Object name "pickerCard:" + id; its Add button "pickerAdd".
QWidget* personCard(qint64 id, const CardTexts& texts, CardState state, std::function<void()> onToggle,
    std::function<void()> onAdd, QWidget* parent);

// A plain-text label under its own style sheet.
QLabel* styledLabel(const QString& text, const QString& style, QWidget* parent);

// A card's action: the words of its button ("Add") and of the chip once it
// ran ("Added"), and the object names of the button, that chip and the
// spinner shown while it runs.
struct ActionTexts {
    QString button;
    QString done;
    QString buttonName;
    QString doneName;
    QString runningName;
};

// The end of a card's row: a spinner while the action runs, the green
// "✓ <done>" chip once it ran, else the blue button that runs `onRun`.
QWidget* cardAction(const ActionTexts& texts, bool running, bool done, std::function<void()> onRun, QWidget* parent);

// "Add 1 contact", "Add 3 leads".
QString addCountText(qsizetype n, const QString& noun);

// Clear (object "pickerClear") and the primary add button ("pickerAddSelected").
class SelectionBar : public QWidget {
public:
    SelectionBar(std::function<void()> onClear, std::function<void()> onAdd, QWidget* parent);
    void present(qsizetype count, const QString& noun, bool busy);

private:
    QPushButton* m_clear;
    PrimaryButton* m_add;
};

// A centred grey message (object "pickerMessage").
QWidget* centredMessage(const QString& text, QWidget* parent);
// A centred spinner (object "pickerSpinner").
QWidget* centredSpinner(QWidget* parent);

} // namespace add_leads_picker
