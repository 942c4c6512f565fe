#pragma once

class QWidget;

// The pages of the business sign-up chain, in its order.
QWidget* createRegistrationScreen(); // /registration
QWidget* createOtpRegistrationScreen(); // /otp-registration
QWidget* createCreatePasswordScreen(); // /create-password
QWidget* createCreateFLNameScreen(); // /create-fl-name
QWidget* createCreateIndustryScreen(); // /create-industry
QWidget* createCreateRoleScreen(); // /create-role
QWidget* createCreateCompanyInfoScreen(); // /create-company-info
