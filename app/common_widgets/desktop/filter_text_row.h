#pragma once

// A free-text filter: a one-line field bound to a text controller of the
// screen's controller. Typing changes only the controller; nothing applies
// until the body's "Apply".

#include "common_widgets/desktop/filter_row_base.h"

class InputDecorator;
class QLineEdit;
class TextEditingController;

class FilterTextRow : public FilterRowBase {
    Q_OBJECT
public:
    FilterTextRow(const QString& label, TextEditingController* controller, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    InputDecorator* decorator() const { return m_decorator; }

private:
    QLineEdit* m_edit = nullptr;
    InputDecorator* m_decorator = nullptr;
};
