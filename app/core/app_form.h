#pragma once

// A form: the fields placed in it validate, and reset, together. A field
// registers itself with the form it is given and leaves it when destroyed.

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

// When a field runs its validator by itself.
enum class AutovalidateMode {
    disabled, // only when the form asks
    onUserInteraction, // after every user edit as well
};

// A message, or nothing when the value is valid.
using Validator = std::function<std::optional<QString>(const QString&)>;

class FormFieldBase {
public:
    virtual ~FormFieldBase() = default;
    // Runs the validator, shows or hides its message; true when valid.
    virtual bool validate() = 0;
    // Forgets the message shown.
    virtual void resetValidation() = 0;
};

class AppForm : public QObject {
    Q_OBJECT
public:
    explicit AppForm(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    void addField(FormFieldBase* field);
    void removeField(FormFieldBase* field);
    // Validates every field (all of them, so each shows its message).
    bool validate();
    void reset();

Q_SIGNALS:
    // A field's value changed by the user.
    void changed();

private:
    QList<FormFieldBase*> m_fields;
};
