#pragma once

// The one road by which links leave the application for the system: the
// dialer, the mail program, the messaging app or the browser.
//
// Only links this class builds are handed over: `http`/`https` web addresses
// (with a host), and `tel:`, `mailto:` and the messaging app's link where the
// kind of link says so, each built here with its values percent-encoded.
// Every other scheme (file:, javascript:, custom ones) is refused.
//
// Launching is synchronous; nothing here fails. A failure shows
// "Unable to open <label>" (or "Nothing to open" for an empty value) only
// when a context widget is given and is still alive; a mail or phone link
// that opened nothing is told through `tellUnopened`. The desktop's opener
// says only whether its helper started, so for those links its helper is
// asked and its answer told when it comes.

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

enum class LinkType { email, phone, website, linkedin };

// "LinkType.email", ...
QString toString(LinkType type);

enum class LaunchMode { externalApplication, platformDefault };

class LinkLauncher {
public:
    // The system hand-off: opens the URL and reports whether it was opened.
    // Tests replace it to record the exact URL; an empty function restores
    // the system's. Returns the previous one.
    using Opener = std::function<bool(const QUrl& url, LaunchMode mode)>;
    static Opener setOpener(Opener opener);

    // Where a mail or phone link opened nothing: the kind (email or phone)
    // and the address or number, which the shell offers to copy. Until one
    // is installed a toast says "Unable to open …". Returns the previous one.
    using Unopened = std::function<void(LinkType kind, const QString& value)>;
    static Unopened setUnopened(Unopened unopened);
    // Tells that nothing took the mail address or phone number.
    static void tellUnopened(LinkType kind, const QString& value);

    static void phone(const QString& number, QWidget* context);
    static void email(const QString& address, QWidget* context = nullptr);
    // The mail program with a prepared subject and message; an empty address
    // opens it without a recipient. Shows nothing itself: false when no
    // program took the link, for the caller to tell.
    static bool composeEmail(const QString& address, const QString& subject, const QString& body);
    static void whatsapp(const QString& number, QWidget* context, const QString& message = {});
    // The messaging service's click-to-chat web page for `phone` (one
    // leading "+" dropped), with `text` as its message only when not empty.
    // Shows nothing when it cannot be opened.
    static void clickToChat(const QString& phone, const QString& text = {});
    static void linkedin(const QString& value, QWidget* context);
    static void website(const QString& text, QWidget* context);
    // Any text: a web address, "tel:..." or "mailto:...", or a click-to-chat
    // link of the messaging service. Never shows a toast.
    static void open(const QString& text);

    static LinkType detectType(const QString& text);

    // Whether the URL may be handed to the system at all.
    static bool isAllowed(const QUrl& url);
    // Hands an allowed URL to the system; false when it is refused or
    // nothing opened it. Shows nothing.
    static bool launch(const QUrl& url, LaunchMode mode = LaunchMode::externalApplication);
};
