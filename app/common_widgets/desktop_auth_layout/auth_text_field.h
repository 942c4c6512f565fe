#pragma once

// The text fields of the sign-in and sign-up pages: white fill, grey hint,
// outlines of 6 px corners (light grey, 1.5 px blue when focused, orange on
// an error), the error text in orange under the field, dark 13 px input.
// Every box is as high as the dial-code box beside the phone field, whether
// or not it carries an eye or a clear button. Nothing typed is ever trimmed.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_text_field/input_decorations.h"

#include <QWidget>

#include <optional>

class QLineEdit;

InputDecoration authInputDecoration(const QString& hint, const QString& prefixIcon = {},
    std::optional<TextStyle> prefixStyle = std::nullopt, const QString& prefixText = {}, ViewBuilder suffix = {});

class AuthTextField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr;
        QString hint;
        Validator validator;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmitted; // Enter in the field
        QString prefixIcon;
        std::optional<TextStyle> prefixStyle;
        QString prefixText;
        ViewBuilder suffix;
        TextInputType keyboardType = TextInputType::text;
        QList<InputFormatter> inputFormatters;
        std::optional<int> maxLength;
        bool obscured = false; // password fields: the text is masked
        AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
        AppForm* form = nullptr;
    };

    explicit AuthTextField(Options options, QWidget* parent = nullptr);
    ~AuthTextField() override;

    AppTextField* field() const { return m_field; }
    QLineEdit* lineEdit() const;
    QString text() const;
    std::optional<QString> currentError() const;

    void setHint(const QString& hint);
    void setPrefixText(const QString& prefixText);
    void setSuffix(ViewBuilder suffix);
    void setObscured(bool obscured);
    bool isObscured() const { return m_o.obscured; }

Q_SIGNALS:
    void focusChanged(bool focused);

private:
    void redecorate();

    Options m_o;
    AppTextField* m_field;
};

namespace core {
template <class T> class Rx;
}

// A masked field whose eye button follows `visible` (shown while true) and
// asks `toggle` to flip it; the field rebuilds whenever `visible` changes.
AuthTextField* authPasswordField(AuthTextField::Options options, const core::Rx<bool>& visible,
    std::function<void()> toggle, QWidget* parent = nullptr);

// The eye button at the end of a password field: an outlined eye while the
// text shows, a crossed-out eye while it is hidden; 18 px, grey.
ViewBuilder authEyeButton(bool textVisible, std::function<void()> onToggle);
