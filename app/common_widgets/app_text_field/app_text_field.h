#pragma once

// The kit's one-line or multi-line form text field: white box, grey outline,
// blue outline while focused, orange outline and message on error, hint and
// note lines, and a password mode with an eye toggle. The field carries no
// label; screens put theirs above it. It takes part in the validation of the
// form it is given.

#include "common_widgets/app_text_field/input_decorations.h"
#include "core/app_form.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class TextEditingController;

enum class TextInputType { text, name, emailAddress, phone, number, url, multiline };
enum class TextInputAction { done, next, newline };

// Turns the text after an edit into the text to keep.
using InputFormatter = std::function<QString(const QString&)>;

namespace InputFormatters {
// Keeps the digits 0 to 9 only.
InputFormatter digitsOnly();
} // namespace InputFormatters

class AppTextField : public QWidget, public FormFieldBase {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr; // caller-owned; one is made when absent
        QString initialValue; // without a controller
        QString hintText;
        std::optional<QString> noteText;
        std::optional<QString> errorText;
        QString prefixIcon; // Material icon name
        QString prefixText;
        std::optional<TextStyle> prefixStyle;
        ViewBuilder suffixIcon; // in password mode it replaces the eye toggle
        bool isPassword = false;
        TextInputType keyboardType = TextInputType::text;
        TextInputAction textInputAction = TextInputAction::done;
        bool readOnly = false;
        bool enabled = true;
        bool autofocus = false;
        bool showCursor = true;
        int maxLines = 1;
        std::optional<int> minLines;
        std::optional<int> maxLength; // no counter is ever shown
        QList<InputFormatter> inputFormatters;
        Validator validator;
        AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
        std::optional<TextStyle> style;
        std::optional<TextStyle> hintStyle;
        bool filled = true;
        QColor fillColor = Qt::white;
        std::optional<QColor> focusColor;
        double borderRadius = 0; // scaled by r
        QColor borderColor = QColor::fromRgba(tokens::kBorderGrey);
        QColor focusedBorderColor = QColor::fromRgba(tokens::kBrandBlue);
        std::optional<FieldBorder> enabledBorder;
        std::optional<FieldBorder> focusedBorder;
        std::optional<FieldBorder> border;
        std::optional<QMargins> contentPadding; // default 12w at the sides, 12h above and below
        bool isDense = false;
        AppForm* form = nullptr;
        std::function<void()> onTap;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onFieldSubmitted;
    };

    explicit AppTextField(Options options, QWidget* parent = nullptr);
    ~AppTextField() override;

    QString text() const;
    TextEditingController* controller() const;
    // The message forced from outside (shown besides the validator's).
    void setErrorText(std::optional<QString> error);
    std::optional<QString> currentError() const;
    bool isObscured() const;
    void setObscured(bool obscured);
    // The line or multi-line editor inside the box.
    QWidget* editor() const;
    QLineEdit* lineEdit() const;
    QPlainTextEdit* textEdit() const;
    InputDecorator* decorator() const;

    bool validate() override;
    void resetValidation() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
