#pragma once

// The desktop page that invites new users, pushed over the invitations
// page: four tabs (a list of e-mail addresses, one WhatsApp number, the
// signup link to copy, a saved list of one kind of record). Every send goes
// through the shared InvitesController; the page checks the input, tells
// the outcome and resets its input. A tab's input is dropped when another
// tab is chosen.

#include <QWidget>

#include <memory>

class QLineEdit;
class QAbstractButton;
class DtTabStrip;

class SendInviteScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit SendInviteScreenDesktop(QWidget* parent = nullptr);
    ~SendInviteScreenDesktop() override;

    DtTabStrip* tabs() const;
    int currentTab() const;
    // What a test reads and clicks on the shown tab.
    QWidget* currentBody() const;

    // "^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$" on the trimmed text.
    static bool isEmailAddress(const QString& text);
    // 10 to 14 digits, whatever else the text holds.
    static bool isWhatsappNumber(const QString& text);
    // "3 invites sent", "1 invite sent".
    static QString sentText(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTab(int index);

    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createSendInviteScreenDesktop(QWidget* parent = nullptr);
