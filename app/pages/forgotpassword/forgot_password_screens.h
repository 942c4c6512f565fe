#pragma once

class QWidget;

// /forgot-password: the reset-link request.
QWidget* createForgotPasswordScreen();
// /otp-forgot-password: a six-digit reset code (no page opens it).
QWidget* createOtpForgotPasswordScreen();
// /new-password: a new password and its confirmation.
QWidget* createNewPasswordScreen();
