/*
 * Turns phone numbers, mail addresses, profile names and free text into URLs and hands them to the
 * desktop, or to an opener set in its place. The entry points that take such text build their
 * links and pass them to launchFirst, which drops what isAllowed refuses; attemptFrom then walks
 * the rest until a hand-over reports success. launch and composeEmail call handOver directly and
 * return its answer. The desktop's helper may report afterwards that nothing took a link, and that
 * callback resumes the walk or tells the user. The opener and the presenter are process-wide, so
 * replacing one affects later launches from anywhere.
 */
#include "utils/link_launcher.h"

#include "utils/desktop_hand_off.h"
#include "utils/env.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QDesktopServices>
#include <QMap>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWidget>

namespace {

// Empty until setOpener fills it, which handOver reads as "use the desktop". It returns a
// reference so that setOpener can write through it.
LinkLauncher::Opener& opener()
{
    static LinkLauncher::Opener o;
    return o;
}

LinkLauncher::Unopened& unopenedPresenter()
{
    static LinkLauncher::Unopened u;
    return u;
}

// What a link is told as when nothing opened it: its kind and the value the
// shell offers to copy (none for the messaging app's links, which a toast
// tells by its label).
struct Told {
    // Without a kind, tell shows a toast made from `label`, and `value` goes unused.
    std::optional<LinkType> kind;
    QString value;
    QString label;
};

// For mail and phone links the decoded path alone is kept: "mailto:ann%20b?subject=Hi" gives "ann
// b", without scheme or headers. A web link keeps its encoded form, so the copied text is still a
// valid URL.
Told toldFor(const QUrl& url, const QString& label = {})
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return { LinkType::email, url.path(QUrl::FullyDecoded), label };
    if (scheme == QLatin1String("tel"))
        return { LinkType::phone, url.path(QUrl::FullyDecoded), label };
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return { LinkType::website, url.toString(QUrl::FullyEncoded), label };
    return { std::nullopt, QString(), label.isEmpty() ? QStringLiteral("WhatsApp") : label };
}

void tell(const Told& told)
{
    // With no presenter set, the caller's label wins over the kind's own wording: the web link of
    // clickToChat is then told as "WhatsApp", where tellUnopened would say "link".
    if (told.kind && (unopenedPresenter() || told.label.isEmpty())) {
        LinkLauncher::tellUnopened(*told.kind, told.value);
        return;
    }
    customSnackBar(QStringLiteral("Unable to open ") + told.label, ToastType::failed);
}

// The desktop has one way to open a link; both modes use it. Its helper is
// asked where there is one, and its answer says whether anything took the
// link (Qt's opener reports only that the helper started): `unopened` runs
// when it took nothing.
bool systemOpen(const QUrl& url, std::function<void()> unopened)
{
    if (desktop_hand_off::openLinkThen(url, std::move(unopened)))
        return true;
    // Qt's opener gets no callback, so on this path its return value is final.
    return QDesktopServices::openUrl(url);
}

// A replacement opener receives the mode but not the callback, so its return value alone decides
// whether the next link is tried. The desktop path receives the callback but not the mode.
bool handOver(const QUrl& url, LaunchMode mode, std::function<void()> unopened)
{
    const auto& o = opener();
    return o ? o(url, mode) : systemOpen(url, std::move(unopened));
}

// Tries each link outside the application first, then each in the default
// mode; the first that opens ends the attempt. A link the desktop's helper
// later says nothing took hands on to the next link not yet tried. When
// none opens, it is told (the shell offers to copy an address, a number or
// a web link), unless the screen that asked has gone meanwhile.
struct Attempt {
    QList<std::pair<QUrl, LaunchMode>> tries;
    QList<QUrl> refused; // by the desktop's helper
    QPointer<QWidget> context;
    // `context` turns null when its widget is destroyed; this flag separates a caller that gave no
    // widget from one whose widget has gone since.
    bool hadContext = false;
    Told told;
};

// Walks the tries from `next`, and is entered again from the helper's callback. With links A and B
// the tries are A, B, A, B; if the helper takes A and later reports it unopened, the walk resumes
// at index 1 with B. If B is reported too, indexes 2 and 3 are skipped as refused and the failure
// is told.
void attemptFrom(std::shared_ptr<Attempt> a, qsizetype next)
{
    for (qsizetype i = next; i < a->tries.size(); ++i) {
        const auto& [url, mode] = a->tries[i];
        if (a->refused.contains(url))
            continue;
        // The callback holds its own share of the attempt and a copy of the URL, because it may
        // run after this function and launchFirst have returned.
        const auto unopened = [a, url, i] {
            a->refused.append(url);
            attemptFrom(a, i + 1);
        };
        if (handOver(url, mode, unopened))
            return;
    }
    if (a->hadContext && !a->context)
        return;
    tell(a->told);
}

// `links` is in order of preference. What is told on failure comes from `unopened` when given,
// else from the URL if just one link was allowed; with several links there is no single value to
// offer, so only the label is told.
void launchFirst(const QList<QUrl>& links, const QString& label, QWidget* rawContext,
    std::optional<std::pair<LinkType, QString>> unopened = std::nullopt)
{
    auto a = std::make_shared<Attempt>();
    a->context = rawContext;
    a->hadContext = rawContext != nullptr;
    QList<QUrl> allowed;
    for (const QUrl& url : links) {
        if (LinkLauncher::isAllowed(url))
            allowed << url;
        else
            qCWarning(lcApp).noquote() << "Refused to open a link with scheme" << url.scheme();
    }
    // The mode is the outer loop, so every link gets its external try before any link is tried in
    // the default mode.
    for (LaunchMode mode : { LaunchMode::externalApplication, LaunchMode::platformDefault })
        for (const QUrl& url : std::as_const(allowed))
            a->tries.append({ url, mode });
    // A refused link is no value to offer a copy of.
    if (allowed.isEmpty())
        a->told = { std::nullopt, QString(), label };
    else if (unopened)
        a->told = { unopened->first, unopened->second, label };
    else if (allowed.size() == 1)
        a->told = toldFor(allowed.first(), label);
    else
        a->told = { std::nullopt, QString(), label };
    attemptFrom(a, 0);
}

void nothingToOpen(QWidget* context)
{
    if (context)
        customSnackBar(QStringLiteral("Nothing to open"), ToastType::failed);
}

// False for an empty text, after telling (with a context) that there is nothing to open.
bool anythingToOpen(const QString& text, QWidget* context)
{
    if (!text.isEmpty())
        return true;
    nothingToOpen(context);
    return false;
}

// Keeps ASCII digits, and a "+" only where it leads the trimmed text: "+49 (30) 12" gives
// "+493012", while "(+49) 30" gives "4930". Text without digits, a lone "+" included, gives an
// empty string, which callers treat as nothing to open.
QString sanitizePhone(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    QString digits;
    for (QChar c : t)
        if (c >= u'0' && c <= u'9')
            digits += c;
    if (digits.isEmpty())
        return QString();
    return t.startsWith(u'+') ? QStringLiteral("+") + digits : digits;
}

QString linkedinDomain()
{
    return env::value(env::kLinkedinWebDomain).trimmed().toLower();
}

// Lower case, to match the lowered host in open. When it is empty, whatsapp leaves out its web
// link, clickToChat does nothing and open recognises no chat links.
QString clickToChatHost()
{
    return env::value(env::kWhatsappClickToChatHost).trimmed().toLower();
}

// Expects the output of sanitizePhone; the number goes into the URL without further encoding.
QUrl telLink(const QString& cleaned)
{
    return QUrl::fromEncoded(QStringLiteral("tel:%1").arg(cleaned).toUtf8(), QUrl::StrictMode);
}

// The whole address is encoded first, then "%40" is turned back, so that "ann@host" still reads as
// an address in the link.
QUrl mailtoLink(const QString& address)
{
    QString encoded = query::encodeComponent(address);
    encoded.replace(QLatin1String("%40"), QLatin1String("@"));
    return QUrl::fromEncoded(QString(QStringLiteral("mailto:") + encoded).toUtf8(), QUrl::StrictMode);
}

// Tolerant parsing, since the text was typed by a person and may hold characters, such as spaces,
// that strict parsing rejects.
QUrl webLink(const QString& text)
{
    return QUrl(text, QUrl::TolerantMode);
}

} // namespace

QString toString(LinkType type)
{
    switch (type) {
    case LinkType::email:
        return QStringLiteral("LinkType.email");
    case LinkType::phone:
        return QStringLiteral("LinkType.phone");
    case LinkType::website:
        return QStringLiteral("LinkType.website");
    case LinkType::linkedin:
        return QStringLiteral("LinkType.linkedin");
    }
    // Reached only by a value outside the enumerators.
    return QString();
}

// Returns the opener that was in place, so a caller can put it back afterwards; setUnopened does
// the same for the presenter.
LinkLauncher::Opener LinkLauncher::setOpener(Opener o)
{
    Opener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

LinkLauncher::Unopened LinkLauncher::setUnopened(Unopened u)
{
    return std::exchange(unopenedPresenter(), std::move(u));
}

// The presenter, when set, takes over entirely and no toast is shown. The toast names only the
// kind, not `value`.
void LinkLauncher::tellUnopened(LinkType kind, const QString& value)
{
    if (const Unopened& u = unopenedPresenter()) {
        u(kind, value);
        return;
    }
    static const QMap<LinkType, QString> labels {
        { LinkType::phone, QStringLiteral("dialer") },
        { LinkType::email, QStringLiteral("email app") },
        { LinkType::website, QStringLiteral("link") },
        { LinkType::linkedin, QStringLiteral("LinkedIn") },
    };
    customSnackBar(QStringLiteral("Unable to open ") + labels.value(kind), ToastType::failed);
}

// True means the link was handed over, not that something opened it: the helper may still report
// otherwise, and the callback then tells the user. On false nothing is told here, so the caller
// has to react.
bool LinkLauncher::launch(const QUrl& url, LaunchMode mode)
{
    if (!isAllowed(url)) {
        qCWarning(lcApp).noquote() << "Refused to open a link with scheme" << url.scheme();
        return false;
    }
    return handOver(url, mode, [told = toldFor(url)] { tell(told); });
}

// The gate for launch and launchFirst. A scheme not named here is refused, so a new kind of link
// needs its own branch before either will open it.
bool LinkLauncher::isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("tel")) {
        // Digits with at most one leading "+", as telLink builds them; a number still holding
        // spaces or dashes is refused.
        static const QRegularExpression number(QStringLiteral("^\\+?[0-9]+$"));
        return number.match(url.path()).hasMatch() && !url.hasQuery() && !url.hasFragment();
    }
    // A recipient, or none when the link carries the mail's headers: the
    // compose form of a contact without an address.
    if (scheme == QLatin1String("mailto"))
        return (!url.path().isEmpty() || url.hasQuery()) && !url.hasFragment();
    if (scheme == QLatin1String("whatsapp"))
        return url.host() == QLatin1String("send") && !url.hasFragment();
    return false;
}

void LinkLauncher::phone(const QString& number, QWidget* context)
{
    const QString cleaned = sanitizePhone(number);
    if (!anythingToOpen(cleaned, context))
        return;
    launchFirst({ telLink(cleaned) }, QStringLiteral("dialer"), context, std::pair { LinkType::phone, cleaned });
}

void LinkLauncher::email(const QString& address, QWidget* context)
{
    const QString trimmed = address.trimmed();
    if (!anythingToOpen(trimmed, context))
        return;
    launchFirst({ mailtoLink(trimmed) }, QStringLiteral("email app"), context, std::pair { LinkType::email, trimmed });
}

// Does not go through launchFirst: it checks the URL itself and reports the result to its caller.
// An empty address gives "mailto:?subject=...", which opens a draft without a recipient. Subject
// and body are encoded separately, so an "&" in either does not start another header.
bool LinkLauncher::composeEmail(const QString& address, const QString& subject, const QString& body)
{
    QString encoded = query::encodeComponent(address.trimmed());
    encoded.replace(QLatin1String("%40"), QLatin1String("@"));
    const QString link = QStringLiteral("mailto:") + encoded + QStringLiteral("?subject=")
        + query::encodeComponent(subject) + QStringLiteral("&body=") + query::encodeComponent(body);
    // Built here from encoded values only; the address may be empty.
    const QUrl url = QUrl::fromEncoded(link.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("mailto") || url.hasFragment())
        return false;
    const Told told = toldFor(url);
    // The second mode is tried only when the first hand-over returns false at once. A later report
    // from the helper is told to the user and does not lead to another try.
    for (LaunchMode mode : { LaunchMode::externalApplication, LaunchMode::platformDefault })
        if (handOver(url, mode, [told] { tell(told); }))
            return true;
    return false;
}

// The app's link comes first and the web link is the fallback. "+49 170 1" with the message "Hi"
// gives "phone=491701&text=Hi" for the app; a message of spaces alone adds no text.
void LinkLauncher::whatsapp(const QString& number, QWidget* context, const QString& message)
{
    QString digits = sanitizePhone(number);
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    if (!anythingToOpen(digits, context))
        return;
    const QString text = message.trimmed();
    const QString encoded = query::encodeComponent(text);
    QString app = QStringLiteral("whatsapp://send?phone=") + digits;
    QString web = QStringLiteral("https://") + clickToChatHost() + u'/' + digits;
    if (!text.isEmpty()) {
        app += QStringLiteral("&text=") + encoded;
        web += QStringLiteral("?text=") + encoded;
    }
    QList<QUrl> links { QUrl::fromEncoded(app.toUtf8(), QUrl::StrictMode) };
    if (!clickToChatHost().isEmpty())
        links << QUrl::fromEncoded(web.toUtf8(), QUrl::StrictMode);
    launchFirst(links, QStringLiteral("WhatsApp"), context);
}

// Opens the web link alone, without trying the app. Unlike whatsapp it does not reduce the number
// to digits, and an empty number or host ends it silently.
void LinkLauncher::clickToChat(const QString& phone, const QString& text)
{
    QString number = phone.trimmed();
    if (number.startsWith(u'+'))
        number.remove(0, 1);
    const QString host = clickToChatHost();
    if (number.isEmpty() || host.isEmpty())
        return;
    // A "+" may stand in a path as it is.
    QString link = QStringLiteral("https://") + host + u'/'
        + query::encodeComponent(number).replace(QLatin1String("%2B"), QLatin1String("+"));
    if (!text.isEmpty())
        link += QStringLiteral("?text=") + query::encodeComponent(text);
    launchFirst({ QUrl::fromEncoded(link.toUtf8(), QUrl::StrictMode) }, QStringLiteral("WhatsApp"), nullptr);
}

void LinkLauncher::linkedin(const QString& value, QWidget* context)
{
    const QString t = value.trimmed();
    if (!anythingToOpen(t, context))
        return;
    const QString domain = linkedinDomain();
    const QString lower = t.toLower();
    // A full URL is used as it is, text starting with the domain only gains a scheme, and anything
    // else is taken as a profile name and encoded into the "/in/" path. The domain is compared in
    // lower case, but the link is built from `t`, so the path keeps its capitals.
    QString link;
    if (t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://")))
        link = t;
    else if (!domain.isEmpty() && (lower.startsWith(domain) || lower.startsWith(QStringLiteral("www.") + domain)))
        link = QStringLiteral("https://") + t;
    else
        link = QStringLiteral("https://www.") + domain + QStringLiteral("/in/") + query::encodeComponent(t);
    const QUrl url = webLink(link);
    launchFirst({ url }, QStringLiteral("LinkedIn"), context,
        std::pair { LinkType::linkedin, url.toString(QUrl::FullyEncoded) });
}

void LinkLauncher::website(const QString& text, QWidget* context)
{
    const QString t = text.trimmed();
    if (!anythingToOpen(t, context))
        return;
    const bool hasScheme = t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://"));
    const QUrl url = webLink(hasScheme ? t : QStringLiteral("https://") + t);
    launchFirst(
        { url }, QStringLiteral("link"), context, std::pair { LinkType::website, url.toString(QUrl::FullyEncoded) });
}

// Has no widget to pass on, so empty text is ignored silently, while a failed launch is always
// told.
void LinkLauncher::open(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    QUrl url(t, QUrl::TolerantMode);
    const QString chatHost = clickToChatHost();
    // A chat link is taken apart and rebuilt by whatsapp, so that the app is tried before the web
    // page: a path "/49170" with "?text=Hi%20you" becomes the number "49170" and the message "Hi
    // you". Without a number in the path it continues as an ordinary web link.
    if (url.isValid() && !chatHost.isEmpty() && url.host().toLower() == chatHost) {
        const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
        const QString number = segments.isEmpty() ? QString() : segments.first();
        const QString message = QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
        if (!number.isEmpty()) {
            whatsapp(number, nullptr, message);
            return;
        }
    }
    if (!url.isValid() || url.scheme().isEmpty())
        url = webLink(QStringLiteral("https://") + t);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("tel")) {
        // Rebuilt from its digits, so nothing but a number reaches the dialer.
        const QString cleaned = sanitizePhone(url.path());
        if (!cleaned.isEmpty())
            launchFirst(
                { telLink(cleaned) }, QStringLiteral("dialer"), nullptr, std::pair { LinkType::phone, cleaned });
        return;
    }
    if (scheme == QLatin1String("mailto")) {
        // Only the address is carried over; a subject or other headers in the text are dropped.
        const QString address = url.path().trimmed();
        if (!address.isEmpty())
            launchFirst(
                { mailtoLink(address) }, QStringLiteral("email app"), nullptr, std::pair { LinkType::email, address });
        return;
    }
    // A text names a web address or nothing: other schemes (the messaging
    // app's included) are only ever built here, never taken from a text.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qCWarning(lcApp).noquote() << "Refused to open a link with scheme" << scheme;
        return;
    }
    launchFirst({ url }, QStringLiteral("link"), nullptr);
}

LinkType LinkLauncher::detectType(const QString& text)
{
    const QString t = text.trimmed();
    const QString lower = t.toLower();
    if (t.contains(u'@') && !t.contains(u' ') && !t.startsWith(QLatin1String("http")))
        return LinkType::email;
    const QString domain = linkedinDomain();
    if (!domain.isEmpty() && lower.contains(domain))
        return LinkType::linkedin;
    if (lower.startsWith(QLatin1String("http")) || lower.startsWith(QLatin1String("www.")))
        return LinkType::website;
    static const QRegularExpression domainStart(QStringLiteral("^[a-z0-9-]+\\.[a-z]{2,}"));
    static const QRegularExpression phoneChars(QStringLiteral("^[0-9+()\\-\\s]*$"));
    const auto digitCount = std::count_if(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // At least six digits are needed, and nothing but digits, "+", brackets, dashes and spaces:
    // "030 1234" has seven and is a phone number, "12345" is a website.
    if (!domainStart.match(lower).hasMatch() && digitCount > 5 && phoneChars.match(t).hasMatch())
        return LinkType::phone;
    return LinkType::website;
}
