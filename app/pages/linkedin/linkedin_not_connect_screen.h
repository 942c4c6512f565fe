#pragma once

// What the LinkedIn area shows a user without an agent: a bar with a back
// arrow and "LinkedIn Automation", and an invitation to connect an account.
// The button runs the connection flow on the controller `controller` finds
// when pressed (the area's controller class or a subclass of it).

#include <QWidget>

#include <functional>

class LinkedinMainController;
class PrimaryButton;

class LinkedinNotConnectScreen : public QWidget {
    Q_OBJECT
public:
    // `onBack` none: the back arrow closes the current route.
    explicit LinkedinNotConnectScreen(std::function<LinkedinMainController*()> controller = {},
        std::function<void()> onBack = {}, QWidget* parent = nullptr);
    PrimaryButton* connectButton() const { return m_connect; }

private:
    PrimaryButton* m_connect = nullptr;
};
