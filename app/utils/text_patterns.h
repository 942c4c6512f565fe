#pragma once

// The text patterns the forms check, each over the whole text, nothing trimmed.

#include <QString>

#include <optional>

class QRegularExpression;

namespace patterns {

// A form's rule for a trimmed text that must match `rule`: `whenEmpty` for
// a blank text, `whenInvalid` for one `rule` does not match, nothing for one
// it does (each form keeps its own pattern and words).
std::optional<QString> checkedText(
    const QString& text, const QRegularExpression& rule, const QString& whenEmpty, const QString& whenInvalid);

// A local part (dot-separated atoms, or any text in double quotes), the at
// sign, and a domain: four groups of 1 to 3 digits in square brackets, or
// labels of ASCII letters, digits and hyphens each followed by a dot, then a
// last label of at least two ASCII letters.
bool isValidEmailAddress(const QString& text);
// The e-mail rule of the sign-in, sign-up and password forms: "Please enter
// your email" when empty, "Please enter a valid email" when not an address.
std::optional<QString> emailFieldMessage(const QString& text);
// The e-mail rule of the record forms, on the trimmed text: "Please enter
// email" when empty, "Please enter a valid email" when not an address.
std::optional<QString> recordEmailMessage(const QString& text);

// The e-mail rule of the new contact and member forms, on the trimmed text:
// "Email is required" when empty, "Enter a valid email" when not a name, an
// at sign and a domain ending in two or more letters.
std::optional<QString> requiredEmailMessage(const QString& text);
// The e-mail rule of the lead and compact member forms, on the trimmed text:
// "Please enter your email" when empty, "Please enter a valid email" when
// not one address (no blank, one at sign, a dot after it).
std::optional<QString> oneAddressEmailMessage(const QString& text);

// Labels of ASCII letters, digits and hyphens each followed by a dot, then a
// last label of at least two ASCII letters: no scheme, path, port or blank.
bool isBareDomain(const QString& text);

} // namespace patterns
