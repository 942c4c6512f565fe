#include "pages/dev/auth_compact_gallery.h"

#include "pages/dev/compact_gallery_entries.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"
#include "utils/shared_pref.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// A gallery's row: the column of entries under the heading, then the frame.
struct GalleryPage {
    QWidget* gallery = nullptr;
    QHBoxLayout* row = nullptr;
    QWidget* list = nullptr;
    QVBoxLayout* column = nullptr;
};

GalleryPage startPage(const QString& objectName, const QString& heading, QWidget* parent)
{
    GalleryPage page;
    page.gallery = new QWidget(parent);
    page.gallery->setObjectName(objectName);
    page.row = box::row(page.gallery, QMargins(16, 16, 16, 16), 16);
    page.list = new QWidget(page.gallery);
    page.column = box::column(page.list, QMargins(0, 0, 0, 0), 6);
    auto* title = new QLabel(heading, page.list);
    title->setTextFormat(Qt::PlainText);
    page.column->addWidget(title);
    return page;
}

enum class ScrollBars { Plain, Thin };

struct Frame {
    QWidget* frame = nullptr;
    QWidget* root = nullptr; // the root view, when one was built
};

// Closes the column of entries and puts the 360 x 724 frame beside it, with
// the root view built in it.
Frame addFrame(const GalleryPage& page, const QString& frameName, const RootViewBuilder& rootView, ScrollBars bars)
{
    page.column->addStretch(1);
    page.row->addWidget(page.list, 0, Qt::AlignTop);
    auto* frame = new QWidget(page.gallery);
    frame->setObjectName(frameName);
    frame->setFixedSize(auth_compact_gallery::kScreenSize);
    auto* fill = box::column(frame, QMargins(0, 0, 0, 0));
    if (bars == ScrollBars::Thin)
        useThinScrollBars(frame);
    QWidget* root = rootView ? rootView(frame) : nullptr;
    // The gallery's frame shows every route itself, the phone-layout ones too.
    core::Navigator::instance().setEmbedder({});
    if (root)
        fill->addWidget(root);
    page.row->addWidget(frame, 0, Qt::AlignTop);
    return { frame, root };
}

} // namespace

namespace auth_compact_gallery {

const QList<Entry>& entries()
{
    const QString email = QStringLiteral("priya.raman@harborpine.example");
    static const QList<Entry> list {
        { QStringLiteral("Sign in"), QStringLiteral("/login"), {} },
        { QStringLiteral("Sign in by code"), QStringLiteral("/otp-login"),
            QVariantMap {
                { QStringLiteral("emailOrPhone"), email }, { QStringLiteral("loginType"), QStringLiteral("email") } } },
        { QStringLiteral("Forgot password"), QStringLiteral("/forgot-password"), {} },
        { QStringLiteral("Reset code"), QStringLiteral("/otp-forgot-password"),
            QVariantMap { { QStringLiteral("email"), email } } },
        { QStringLiteral("New password"), QStringLiteral("/new-password"), {} },
        { QStringLiteral("Sign up"), QStringLiteral("/registration"), {} },
        { QStringLiteral("Sign-up code"), QStringLiteral("/otp-registration"), {} },
        { QStringLiteral("Sign-up password"), QStringLiteral("/create-password"), {} },
        { QStringLiteral("Sign-up name"), QStringLiteral("/create-fl-name"), {} },
        { QStringLiteral("Sign-up industry"), QStringLiteral("/create-industry"), {} },
        { QStringLiteral("Sign-up role"), QStringLiteral("/create-role"), {} },
        { QStringLiteral("Sign-up company"), QStringLiteral("/create-company-info"), {} },
        { QStringLiteral("Onboarding"), QStringLiteral("/onboarding"), {} },
        { QStringLiteral("Success"), QStringLiteral("/success"),
            QVariantMap { { QStringLiteral("title"), QStringLiteral("Forgot Password") },
                { QStringLiteral("message"),
                    QString(QStringLiteral("Password reset link has been sent to  ") + email) },
                { QStringLiteral("buttonText"), QStringLiteral("Go to Login") },
                { QStringLiteral("nextRoute"), QStringLiteral("/login") } } },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return compact_gallery::frameIn(gallery, QStringLiteral("authCompactFrame"));
}

void open(QWidget* gallery, const Entry& entry)
{
    if (!rootView(gallery))
        return;
    // The code page masks the contact by the channel the sign-in page chose.
    if (entry.route == u"/otp-login")
        Session::loginType = entry.arguments.value(QStringLiteral("loginType")).toString();
    core::Navigator::instance().offAll(entry.route, entry.arguments);
}

} // namespace auth_compact_gallery

QWidget* createAuthCompactGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    const GalleryPage page
        = startPage(QStringLiteral("authCompactGallery"), QStringLiteral("Compact sign-in screens"), parent);
    QWidget* gallery = page.gallery;
    QPointer<QWidget> guard(gallery);
    for (const auto& entry : auth_compact_gallery::entries()) {
        auto* button = new DtSecondaryButton(
            QString(), entry.label,
            [guard, entry] {
                if (guard)
                    auth_compact_gallery::open(guard, entry);
            },
            34, page.list);
        button->setObjectName(QStringLiteral("galleryEntry:") + entry.route);
        page.column->addWidget(button);
    }
    QWidget* root = addFrame(page, QStringLiteral("authCompactFrame"), rootView, ScrollBars::Plain).root;
    // The root view starts on the splash; once it has moved on (its route
    // stack shows another page), the first screen opens.
    auto openFirst = [guard] {
        if (guard)
            QMetaObject::invokeMethod(
                guard, [guard] { auth_compact_gallery::open(guard, auth_compact_gallery::entries().first()); },
                Qt::QueuedConnection);
    };
    auto* routes = root ? root->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!routes) {
        openFirst();
        return gallery;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(routes, &QStackedWidget::currentChanged, gallery, [once, openFirst] {
        if (core::Navigator::instance().currentRoute() == u"/splash")
            return;
        // Removing the splash changes the index once more: only the first change counts.
        QObject::disconnect(*once);
        openFirst();
    });
    return gallery;
}

namespace compact_gallery {

QWidget* buildPage(const QString& objectName, const QString& heading, const QString& frameName,
    const QList<Button>& buttons, const RootViewBuilder& rootView, QWidget* parent)
{
    const GalleryPage page = startPage(objectName, heading, parent);
    QWidget* gallery = page.gallery;
    // The frame's cover (below), put away by any entry, a sheet's included.
    auto cover = std::make_shared<QPointer<QLabel>>();
    for (const Button& entry : buttons) {
        const auto choose = [cover, onClick = entry.onClick] {
            if (*cover)
                (*cover)->hide();
            // A sheet or dialog belongs to the screen it was opened over: the
            // next screen chosen finds none of the last one's left over it.
            if (OverlayHost* host = OverlayHost::instance())
                host->closeAll();
            if (onClick)
                onClick();
        };
        auto* button = new DtSecondaryButton(QString(), entry.label, choose, 34, page.list);
        button->setObjectName(QStringLiteral("galleryEntry:") + entry.label);
        page.column->addWidget(button);
    }
    // Every screen in the frame, its sheets and drawers too, scrolls with the
    // compact screens' thin bar.
    const auto [frame, root] = addFrame(page, frameName, rootView, ScrollBars::Thin);
    page.row->addStretch(1);
    // Signed in, the root view shows the desktop shell, which no phone shows:
    // the frame asks for a screen instead until one is chosen.
    auto* routes = qobject_cast<QStackedWidget*>(root);
    if (!routes && root)
        routes = root->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!routes)
        return gallery;
    auto* label = new QLabel(QStringLiteral("Choose a screen from the list"), frame);
    label->setObjectName(QStringLiteral("galleryChooseScreen"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, tokens::color(tokens::kWhite));
    pal.setColor(QPalette::WindowText, tokens::color(tokens::kSecondaryGrey));
    label->setPalette(pal);
    label->setGeometry(QRect(QPoint(), auth_compact_gallery::kScreenSize));
    *cover = label;
    const auto follow = [label] {
        label->setVisible(core::Navigator::instance().currentRoute() == u"/home");
        label->raise();
    };
    QObject::connect(routes, &QStackedWidget::currentChanged, label, follow);
    follow();
    return gallery;
}

} // namespace compact_gallery
