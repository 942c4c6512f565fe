#pragma once

// The one road by which links leave the application for the system: the
// dialer, the mail program, the messaging app or the browser.
//
// Only links this class builds are handed over: `http`/`https` web addresses
// (with a host), and `tel:`, `mailto:` and the messaging app's link where the
// kind of link says so, each built here with its values percent-encoded.
// Every other scheme (file:, javascript:, custom ones) is refused.
//
// Launching is synchronous; nothing here fails. A link that nothing opened
// is always told, unless the context widget given has gone meanwhile: a
// mail address, a phone number or a web link through `tellUnopened` (the
// shell offers to copy it), the messaging app's links with "Unable to open
// <label>"; an empty value shows "Nothing to open" where a context is
// given. The desktop's opener says only whether its helper started, so the
// helper is asked and its answer told when it comes: a link it says nothing
// took hands on to the next one not yet tried.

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

    // Where a mail, phone or web link opened nothing: its kind and the
    // address, number or link, which the shell offers to copy. Until one is
    // installed a toast says "Unable to open …". Returns the previous one.
    using Unopened = std::function<void(LinkType kind, const QString& value)>;
    static Unopened setUnopened(Unopened unopened);
    // Tells that nothing took the mail address, phone number or web link.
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
    static void clickToChat(const QString& phone, const QString& text = {});
    static void linkedin(const QString& value, QWidget* context);
    static void website(const QString& text, QWidget* context);
    // Any text: a web address, "tel:..." or "mailto:...", or a click-to-chat
    // link of the messaging service. A link nothing opened is told.
    static void open(const QString& text);

    static LinkType detectType(const QString& text);

    // Whether the URL may be handed to the system at all.
    static bool isAllowed(const QUrl& url);
    // Hands an allowed URL to the system; false when it is refused or
    // nothing opened it, for the caller to tell. Where the desktop's helper
    // answers later that nothing took it, that is told here.
    static bool launch(const QUrl& url, LaunchMode mode = LaunchMode::externalApplication);
};
