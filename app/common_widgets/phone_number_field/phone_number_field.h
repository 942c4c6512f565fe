#pragma once

// A telephone number held in two parts: the dialling code, shown in a small
// box ("+91") that opens the country drawer, and the national number, typed
// as digits only. The field never joins or splits numbers; it never writes
// the caller's dial-code value and tells of a new code only through
// `onCountryChanged` ("+" and the digits).
//
// A whole international number the caller could not split (its text begins
// with "+") is shown and kept as it is stored: the code box shows no code,
// the number keeps its blanks and dashes, and it passes as it is until it
// is edited (then it needs "+" and 8 to 15 digits). Picking a country
// turns it into digits for that code.

#include "core/app_form.h"
#include "utils/country_catalogue.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class InputDecorator;
class OutlineFrame;
class QLabel;
class QLineEdit;
class TextEditingController;

class PhoneNumberField : public QWidget, public FormFieldBase {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr; // required: the national number
        QString dialCode; // with or without "+"; read once, now
        std::function<void(const QString&)> onCountryChanged;
        QString hintText;
        Validator validator;
        AppForm* form = nullptr;
        // The phone forms' look, beside AppTextField and CustomPickerField:
        // 16 px text and hint and the pickers' chevron. Otherwise the
        // desktop's 13 px with a small drop arrow.
        bool compact = false;
    };

    explicit PhoneNumberField(Options options, QWidget* parent = nullptr);
    ~PhoneNumberField() override;

    // The country whose code is shown.
    const CountryRecord& country() const { return m_country; }
    // "+" and the shown dialling code.
    QString dialCode() const;
    QString number() const;
    std::optional<QString> errorText() const { return m_error; }

    // The country the field shows for a given starting code: the first of
    // the catalogue with exactly that code, else India.
    static CountryRecord resolve(const QString& dialCode);

    // Opens the country drawer (what a click on the code box does).
    void pickCountry();
    // Shows `code` (digits, "+" optional) as it is: the first country with
    // exactly that code, or the bare code when no country has it. The caller
    // holds the code, so nothing is reported back.
    void showDialCode(const QString& code);

    bool validate() override;
    void resetValidation() override;

    // Whether the number is shown whole, as stored (above).
    bool isWhole() const { return m_whole; }

    QLineEdit* numberInput() const { return m_input; }
    OutlineFrame* codeBox() const { return m_codeBox; }
    QLabel* codeLabel() const { return m_codeLabel; }
    InputDecorator* numberBox() const { return m_numberBox; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void setCountry(const CountryRecord& country);

    Options m_o;
    QPointer<AppForm> m_form; // the form may go first
    QPointer<TextEditingController> m_controller;
    CountryRecord m_country;
    std::optional<QString> m_error;
    OutlineFrame* m_codeBox;
    QLabel* m_codeLabel;
    QLineEdit* m_input;
    InputDecorator* m_numberBox;
    QLabel* m_errorLabel;
    bool m_syncing = false;
    bool m_whole = false;
    bool m_wholeEdited = false;
};
