#pragma once

class QWidget;

// The page of /otp-login: the six-digit code that signs the user in.
QWidget* createOtpLoginScreen();
