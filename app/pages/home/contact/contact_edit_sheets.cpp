/*
 * Opens two bottom sheets that edit a contact and starts the coroutines that save them. In both,
 * the content widget is built first, then handed to BottomSheetFrame::open, and the buttons are
 * connected only if that returns a sheet. A click copies the input into a coroutine started on the
 * application's lifetime, so a save can go on after its sheet has closed. For that reason the
 * coroutines hold the sheet through a QPointer and test it after waiting.
 */
#include "pages/home/contact/contact_edit_sheets.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "controller/contact_profile_writes.h"
#include "controller/home_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/contacts/profile/contact_edit_drawers_desktop.h"
#include "pages/contacts/profile/profile_widgets.h"
#include "utils/toast.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr QRgb kSheetMuted = 0xFF677489;

// The button is created without a parent. It gets one when the row it sits in joins the layout of
// the sheet's content.
QPushButton* sheetButton(const QString& text, bool filled, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(filled
            ? QStringLiteral("QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;"
                             "padding:6px 16px;font-weight:600;}QPushButton:disabled{background:#90CAF9;}")
            : QStringLiteral("QPushButton{background:transparent;color:#2196F3;border:1px solid #CBD5E1;"
                             "border-radius:6px;padding:6px 16px;font-weight:600;}"));
    return b;
}

// Holds plain pointers to widgets owned by the sheet's content, so a copy is cheap but must not be
// used after the content is destroyed.
struct SheetField {
    QLineEdit* edit = nullptr;
    QLabel* error = nullptr;
};

// Adds the caption, the input and a hidden error line below it. The error label's object name is
// the field's name plus "Error", so "linkedinField" gets "linkedinFieldError".
SheetField sheetField(
    QVBoxLayout* into, const QString& label, const QString& hint, const QString& value, const char* name)
{
    into->addWidget(profile::label(label, 13, 500, 0xFF1B1B1B));
    SheetField f;
    f.edit = new QLineEdit(value);
    f.edit->setObjectName(QString::fromLatin1(name));
    f.edit->setPlaceholderText(hint);
    f.edit->setMinimumHeight(36);
    into->addWidget(f.edit);
    f.error = profile::label(QString(), 12, 400, 0xFFDB0000);
    f.error->setObjectName(QString::fromLatin1(name) + QStringLiteral("Error"));
    f.error->hide();
    into->addWidget(f.error);
    return f;
}

// An empty text hides the line. Its visibility therefore doubles as the field's validity flag,
// which the save handler reads back.
void showFieldError(const SheetField& f, const QString& text)
{
    f.error->setText(text);
    f.error->setVisible(!text.isEmpty());
}

// The sheet's own state: what a save must not outlive.
struct SocialSheetState : QObject {
    bool saving = false;
};

// The arguments are taken by value because they must survive the suspension at co_await.
// References to the click handler's locals would dangle by then.
QCoro::Task<> saveSocial(QPointer<BottomSheetFrame> sheet, QPointer<QPushButton> save, QPointer<QPushButton> close,
    qint64 id, json::Object body, std::function<void()> onUpdated)
{
    const ApiResponse r = co_await contact_profile_writes::updateContact(id, std::move(body));
    // If the sheet closed during the request, the reply is dropped: no message appears and
    // `onUpdated` is not called.
    if (!sheet)
        co_return;
    // Both buttons are enabled again before the outcome is examined, so each failure path below
    // leaves a usable sheet with the input still in it.
    if (save)
        save->setEnabled(true);
    if (close)
        close->setEnabled(true);
    // A transport error is handled before the status code, and its own text goes into the message.
    if (r.hasTransportError()) {
        customSnackBar(QStringLiteral("Error updating social media links: ") + r.transportError, ToastType::failed);
        co_return;
    }
    if (r.statusCode == 200 || r.statusCode == 201) {
        customSnackBar(QStringLiteral("Social media links updated successfully"), ToastType::success);
        // The opener is told before the sheet is dismissed, and the dismissal carries `true` as
        // its result.
        if (onUpdated)
            onUpdated();
        sheet->dismiss(QVariant(true));
        co_return;
    }
    // Any other status counts as a refusal. The fixed text is handed over as the fallback for the
    // message taken from the reply body.
    customSnackBar(
        contact_drawers::refusalText(r.body, QStringLiteral("Failed to update social media links")), ToastType::failed);
}

} // namespace

QString ContactSocialMediaBottomSheet::normalizeUrl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://")))
        return t;
    return QStringLiteral("https://") + t;
}

std::optional<QString> ContactSocialMediaBottomSheet::extractUrl(const std::optional<QString>& text)
{
    // The search for "linkedin" ignores case, and a link to another site gives nullopt, which
    // leaves the field blank.
    if (!text || text->isEmpty() || !text->toLower().contains(QLatin1String("linkedin")))
        return std::nullopt;
    QString t = *text;
    if (t.startsWith(QLatin1String("https://")))
        t.remove(0, 8);
    else if (t.startsWith(QLatin1String("http://")))
        t.remove(0, 7);
    return t;
}

// The LinkedIn field is filled from the contact's website when that names LinkedIn. The Facebook
// and Twitter fields start blank whatever is stored. Returns null if the sheet could not be
// opened, so the caller has to check the result.
BottomSheetFrame* ContactSocialMediaBottomSheet::show(const ContactDetails& contact, std::function<void()> onUpdated)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("socialMediaSheet"));
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(20, 16, 20, 20);
    v->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->addWidget(profile::label(QStringLiteral("Social Media"), 17, 600, 0xFF1B1B1B), 1);
    QPushButton* close = sheetButton(QStringLiteral("CLOSE"), false, "sheetClose");
    QPushButton* save = sheetButton(QStringLiteral("SAVE"), true, "sheetSave");
    head->addWidget(close);
    head->addWidget(save);
    v->addLayout(head);
    v->addSpacing(8);
    const SheetField linkedin
        = sheetField(v, QStringLiteral("LinkedIn"), QStringLiteral("eg: https://www.linkedin.com/in/priya-raman"),
            extractUrl(contact.website).value_or(QString()), "linkedinField");
    const SheetField facebook = sheetField(v, QStringLiteral("Facebook"),
        QStringLiteral("eg: https://www.facebook.com/harborpine"), QString(), "facebookField");
    const SheetField twitter = sheetField(
        v, QStringLiteral("Twitter"), QStringLiteral("eg: https://x.com/harborpine"), QString(), "twitterField");
    v->addStretch(1);

    BottomSheetOptions o;
    o.height = 440;
    BottomSheetFrame* sheet = BottomSheetFrame::open(content, o);
    if (!sheet)
        return nullptr;
    QPointer<BottomSheetFrame> guard(sheet);
    QObject::connect(close, &QPushButton::clicked, close, [guard] {
        if (guard)
            guard->dismiss();
    });
    // Copied now because `contact` is a reference that may no longer be valid when the button is
    // clicked.
    const qint64 id = contact.id;
    QString storedName = contact.name;
    const std::optional<QString> storedEmail = contact.email;
    QObject::connect(save, &QPushButton::clicked, save,
        [=, saveGuard = QPointer<QPushButton>(save), closeGuard = QPointer<QPushButton>(close)] {
            const QString li = normalizeUrl(linkedin.edit->text());
            const QString fb = normalizeUrl(facebook.edit->text());
            const QString tw = normalizeUrl(twitter.edit->text());
            // All three fields are checked before the handler returns, so every error shows at
            // once and an error corrected since the last click disappears. An empty field is valid
            // by itself.
            showFieldError(linkedin,
                li.isEmpty() || li.contains(QLatin1String("linkedin.com"))
                    ? QString()
                    : QStringLiteral("Please enter a valid LinkedIn URL"));
            showFieldError(facebook,
                fb.isEmpty() || fb.contains(QLatin1String("facebook.com"))
                    ? QString()
                    : QStringLiteral("Please enter a valid Facebook URL"));
            showFieldError(twitter,
                tw.isEmpty() || tw.contains(QLatin1String("twitter.com")) || tw.contains(QLatin1String("x.com"))
                    ? QString()
                    : QStringLiteral("Please enter a valid Twitter/X URL"));
            // isVisible() is also false when a parent is hidden. It serves as a flag here because
            // the handler runs from a click, when the sheet is on screen.
            if (linkedin.error->isVisible() || facebook.error->isVisible() || twitter.error->isVisible())
                return;
            // Reached when no field has an error, which includes the case of three blank fields,
            // so that case needs its own message.
            if (li.isEmpty() && fb.isEmpty() && tw.isEmpty()) {
                customSnackBar(QStringLiteral("Please provide at least one social media URL"), ToastType::failed);
                return;
            }
            // The stored first name alone: the last name is its own field, so
            // sending both joined in `name` would double it.
            json::Object body;
            body["name"] = json::fromQString(storedName);
            // A missing email is sent as an explicit null, whereas a blank link below is left out
            // of the body altogether.
            body["email"] = storedEmail ? json::Value(json::fromQString(*storedEmail)) : json::Value(nullptr);
            if (!li.isEmpty())
                body["person_linkedin_url"] = json::fromQString(li);
            if (!fb.isEmpty())
                body["facebook_url"] = json::fromQString(fb);
            if (!tw.isEmpty())
                body["twitter_url"] = json::fromQString(tw);
            // Disabled before the request starts, so a second click cannot send it twice and Close
            // cannot drop the sheet while the reply is awaited. saveSocial() enables both again.
            if (saveGuard)
                saveGuard->setEnabled(false);
            if (closeGuard)
                closeGuard->setEnabled(false);
            core::lifetimeOf(qApp).start(saveSocial(guard, saveGuard, closeGuard, id, std::move(body), onUpdated));
        });
    return sheet;
}

namespace {

// Sends up to three updates one after another, each only if its value differs from the contact as
// it was when the sheet opened. The controller is tested before each one because it may have been
// destroyed during the previous wait.
QCoro::Task<> saveCallActivity(QPointer<BottomSheetFrame> sheet, QPointer<HomeController> home, ContactDetails contact,
    std::optional<QString> status, std::optional<QString> remark, QString remarkText, std::function<void()> onUpdated)
{
    // A status that was never set and never chosen is nullopt and is skipped. The last argument
    // tells the two calls apart: true for the status, false for the remark.
    if (home && status && *status != contact.callStatus)
        co_await home->updateContactStatus(contact.id, *status, true);
    if (home && remark && *remark != contact.callRemark)
        co_await home->updateContactStatus(contact.id, *remark, false);
    // The trimmed text is compared, so adding spaces around an unchanged remark sends nothing.
    if (home && remarkText.trimmed() != contact.remarks)
        co_await home->updateRemark(contact.id, remarkText.trimmed());
    if (sheet)
        sheet->dismiss();
    // Called even when the sheet has already gone, unlike in saveSocial().
    if (onUpdated)
        onUpdated();
}

} // namespace

// The dropdowns write their choices into a shared object and nothing is sent until Save, so
// cancelling discards them. Returns null if the sheet could not be opened.
BottomSheetFrame* CallActivityEditSheet::show(const ContactDetails& contact, std::function<void()> onUpdated)
{
    auto* home = core::find<HomeController>();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("callActivitySheet"));
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(20, 16, 20, 20);
    v->setSpacing(10);
    QLabel* title = profile::label(QStringLiteral("Edit Call Activity"), 17, 600, 0xFF1B1B1B);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    // The chosen values live with the sheet's content.
    struct Chosen : QObject {
        std::optional<QString> status;
        std::optional<QString> remark;
    };
    // Made a child of `content`, so the dropdown callbacks and the save handler can use the plain
    // pointer for as long as those widgets exist.
    auto* chosen = new Chosen;
    chosen->setParent(content);
    // An empty stored value stays nullopt, so the dropdown gets no value and saveCallActivity()
    // sees nothing to send.
    if (!contact.callStatus.isEmpty())
        chosen->status = contact.callStatus;
    if (!contact.callRemark.isEmpty())
        chosen->remark = contact.callRemark;

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Builds one dropdown inside a holder widget. Choosing a value replaces the dropdown with a
    // new one, while the holder keeps its place in the row.
    const auto dropdownHolder = [&](bool isStatus) {
        auto* holder = new QWidget;
        holder->setObjectName(isStatus ? QStringLiteral("callStatusHolder") : QStringLiteral("callRemarkHolder"));
        auto* hl = new QHBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        // The function needs to schedule itself again, so it captures a weak pointer to itself. A
        // shared one would form a cycle and never be freed. The owning reference sits in the
        // handler connected to the holder's `destroyed` signal.
        auto rebuild = std::make_shared<std::function<void()>>();
        *rebuild = [holder, hl, home, chosen, isStatus, weak = std::weak_ptr<std::function<void()>>(rebuild)] {
            // On the first run the layout is empty and the loop does nothing. Later it removes the
            // old dropdown; the layout item has to be deleted separately because takeAt() hands
            // over its ownership.
            while (QLayoutItem* item = hl->takeAt(0)) {
                if (QWidget* w = item->widget())
                    w->deleteLater();
                delete item;
            }
            PriorityDropdown::Options o;
            // The dropdown receives the address of the controller's list, or null when there is no
            // controller.
            o.options = home ? (isStatus ? &home->callStatusList : &home->callRemarkList) : nullptr;
            o.value = isStatus ? chosen->status : chosen->remark;
            o.placeholder = isStatus ? QStringLiteral("Call Status") : QStringLiteral("Call Remark");
            o.subCategory = isStatus ? CustomizationSubCategory::callStatus : CustomizationSubCategory::callRemark;
            o.onChanged = [chosen, isStatus, weak, holder](const QString& value) {
                (isStatus ? chosen->status : chosen->remark) = value;
                // Redrawn after the menu that chose it has gone.
                QTimer::singleShot(0, holder, [weak] {
                    if (auto f = weak.lock())
                        (*f)();
                });
            };
            auto* dd = new PriorityDropdown(o, holder);
            dd->setObjectName(isStatus ? QStringLiteral("callStatusDropdown") : QStringLiteral("callRemarkDropdown"));
            hl->addWidget(dd);
        };
        // The rebuild function lives as long as the holder.
        QObject::connect(holder, &QObject::destroyed, [rebuild] {});
        (*rebuild)();
        return holder;
    };
    row->addWidget(dropdownHolder(true), 1);
    row->addWidget(dropdownHolder(false), 1);
    v->addLayout(row);
    v->addWidget(profile::label(QStringLiteral("Remark"), 13, 500, kSheetMuted));
    auto* remark = new QPlainTextEdit(contact.remarks);
    remark->setObjectName(QStringLiteral("remarkField"));
    remark->setFixedHeight(80);
    v->addWidget(remark);
    auto* buttons = new QHBoxLayout;
    QPushButton* cancel = sheetButton(QStringLiteral("Cancel"), false, "sheetCancel");
    QPushButton* save = sheetButton(QStringLiteral("Save"), true, "sheetSave");
    buttons->addWidget(cancel, 1);
    buttons->addWidget(save, 1);
    v->addLayout(buttons);

    BottomSheetOptions o;
    o.height = 320;
    BottomSheetFrame* sheet = BottomSheetFrame::open(content, o);
    if (!sheet)
        return nullptr;
    // The buttons' handlers hold the sheet weakly, since it can be dismissed by other means.
    QPointer<BottomSheetFrame> guard(sheet);
    QObject::connect(cancel, &QPushButton::clicked, cancel, [guard] {
        if (guard)
            guard->dismiss();
    });
    QPointer<HomeController> homeGuard(home);
    // Capturing by value copies the whole contact even though `contact` is a reference, so the
    // handler still has the original values to compare with.
    QObject::connect(save, &QPushButton::clicked, save, [=] {
        // Prevents a second click from starting another save while this one runs.
        save->setEnabled(false);
        // The choices and the remark are read at the moment of the click and passed as copies, so
        // later edits do not affect this save.
        core::lifetimeOf(qApp).start(saveCallActivity(
            guard, homeGuard, contact, chosen->status, chosen->remark, remark->toPlainText(), onUpdated));
    });
    return sheet;
}
