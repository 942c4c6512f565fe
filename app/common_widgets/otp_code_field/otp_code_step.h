#pragma once

// The one code-entry step of the one-time-code pages (sign-in by code, the
// password-reset code, the sign-up code): the mail picture, a title, the
// message naming where the code went, the six-cell code field, the action
// button with its busy state, and the resend block with its change link.
// Typing the sixth digit, pressing the button and pressing Enter in the code
// field each submit the code typed so far. The step knows no controller: the
// page passes its texts, its busy flag and what each action does.

#include "common_widgets/otp_code_field/otp_code_field.h"
#include "core/lifetime.h"
#include "core/observable.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class AuthTextLink;

class OtpCodeStep : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool compact = false; // the mobile look: round picture, 44 x 56 square cells, "or" between the links
        QString title;
        double titleSize = 24; // desktop
        double messageSize = 13; // desktop
        QString lead; // the line before the contact
        QString contact; // plain text; shown bold (desktop) or medium (compact)
        bool spaceBeforeContact = false; // a blank at the start of the contact's line
        int desktopContactWeight = 700; // compact: 500
        QString buttonLabel;
        int buttonRadius = 6; // desktop
        double buttonFontSize = 14; // desktop
        double busyOpacity = 1.0; // desktop
        OtpCodeField::Style desktopCells; // the compact cells are 44 x 56 with square corners
        QString resendLabel;
        QString desktopSeparator; // compact: "or"
        int desktopSeparatorSpace = 0; // px on each side of the desktop separator
        QString changeLabel;
        std::function<void(const QString&)> onSubmit;
        std::function<void()> onResend; // not called while busy
        std::function<void()> onChange;
        const core::Rx<bool>* busy = nullptr;
        // While the countdown is above 0 the resend link gives way to "Resend OTP in " and the time.
        const core::Rx<int>* countdown = nullptr;
        std::function<QString()> countdownText;
        // The code typed so far, shared by the page's layouts so a switch of layout keeps it.
        std::shared_ptr<QString> typed;
        QString buttonObjectName;
        QString resendObjectName;
        QString changeObjectName;
    };

    // The step of a code sent by e-mail to `email`: "Check Your Mail", the
    // 52 px desktop cells, "Verify", "Resend email" and "Change email"
    // (their object names too); the caller adds what they do.
    static Options mailCode(bool compact, std::shared_ptr<QString> typed, const QString& email);

    explicit OtpCodeStep(Options options, QWidget* parent = nullptr);

    OtpCodeField* codeField() const { return m_code; }
    QString enteredCode() const { return m_entered; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void submit();
    void refreshResend();

    Options m_o;
    OtpCodeField* m_code = nullptr;
    QWidget* m_button = nullptr;
    QLabel* m_countdown = nullptr;
    AuthTextLink* m_resend = nullptr;
    QString m_entered;
    core::Lifetime m_lifetime { this };
};
