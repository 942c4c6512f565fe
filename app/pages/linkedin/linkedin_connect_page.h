#pragma once

// The provider's hosted sign-in page in an embedded web view, above the
// whole window: a bar with a back arrow and "Connect LinkedIn", the page
// and a spinner while it loads. The page closes itself with the result of
// the first end address it reaches (only on the page's own host or the AI
// service's), or as expired when the provider no longer knows the address
// (a 404, or its page saying so); the back arrow closes it without one. The web view is an
// off-the-record profile without local files or a script bridge, and goes
// only to https addresses (plain http only on the loopback stand-in).

#include "controller/linkedin/linkedin_connect_rules.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class LinkedinConnectPage : public QWidget {
    Q_OBJECT
public:
    LinkedinConnectPage(const QString& address, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    // The address check, as the web view's address watcher runs it.
    void handleUrlChange(const QUrl& address);

    // Opens the page over the window and waits until it closes.
    static QCoro::Task<std::optional<linkedin_connect::Result>> open(QString address);
    // The controller's questions: one whose action removes something (its
    // button red), and one whose action removes nothing (an import).
    static QCoro::Task<bool> confirmRemoval(QString title, QString message, QString action);
    static QCoro::Task<bool> askToProceed(QString title, QString message, QString action);
    // Gives the LinkedIn controller its screens: the confirmation dialogs and
    // this page. Once.
    static void installControllerScreens();

private:
    void setLoading(bool loading);
    // The provider's page says the address is no longer valid: the page
    // closes with the expired result.
    void closeExpired();
    void checkForExpiry(QWidget* view);

    QUrl m_page;
    QUrl m_ai;
    bool m_loading = true;
    bool m_done = false;
    QWidget* m_spinner = nullptr;
};
