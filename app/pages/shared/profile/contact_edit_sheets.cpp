/*
 * Builds the bottom sheets that edit one contact: social links, call activity, basic information,
 * and an overview whose sections lead to the first and the third. Each sheet is a content widget
 * opened in a BottomSheetFrame. Pressing save gathers the fields and starts a coroutine on the
 * application's lifetime, which reaches the sheet again only through QPointers, since the sheet
 * may close during the wait. Social links and basic information go out through
 * contact_profile_writes::updateContact, and their sheets stay open when it fails. Call activity
 * goes through HomeContacts instead, and the overview saves nothing itself.
 */
#include "pages/shared/profile/contact_edit_sheets.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/contact_profile_writes.h"
#include "controller/home_contacts.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/contact_detail_controller.h"
#include "controller/country_controller.h"
#include "core/text_editing_controller.h"
#include "utils/phone_numbers.h"
#include "utils/social_links.h"
#include "utils/methods.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "pages/shared/records/option_pick.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kSheetMuted = tokens::kSecondaryGrey;

// The filled look is for the confirming button and has its own disabled colour, because that
// button is switched off while a save runs. The button is made without a parent and gets one once
// the layout it is added to sits on a widget.
QPushButton* sheetButton(const QString& text, bool filled, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(filled ? QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:6px;"
                                             "padding:6px 16px;font-weight:600;}QPushButton:disabled{background:%2;}")
                                  .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kPrimaryDisabledLight))
                            : QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;"
                                             "border-radius:6px;padding:6px 16px;font-weight:600;}")
                                  .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kSlateBorder)));
    return b;
}

// Plain pointers that own nothing: both widgets belong to the sheet's content, so a copy of this
// pair is good only while that content lives.
struct SheetField {
    QLineEdit* edit = nullptr;
    QLabel* error = nullptr;
};

// Adds label, input and error line to the column, in that order. The error line starts hidden, so
// it takes no room until showFieldError fills it, and it is named after its input: "facebookField"
// gets "facebookFieldError".
SheetField sheetField(
    QVBoxLayout* into, const QString& label, const QString& hint, const QString& value, const char* name)
{
    into->addWidget(profile::label(label, 13, 500, tokens::kTextOnSurface));
    SheetField f;
    f.edit = new QLineEdit(value);
    f.edit->setObjectName(QString::fromLatin1(name));
    f.edit->setPlaceholderText(hint);
    f.edit->setMinimumHeight(36);
    into->addWidget(f.edit);
    f.error = profile::label(QString(), 12, 400, tokens::kDestructiveRed);
    f.error->setObjectName(QString::fromLatin1(name) + QStringLiteral("Error"));
    f.error->hide();
    into->addWidget(f.error);
    return f;
}

// An empty text clears and hides the line. The save handlers therefore call this for a field on
// each press, good or bad, and then read `error->isVisible()` as the verdict; a message from an
// earlier press goes away once the field is right.
void showFieldError(const SheetField& f, const QString& text)
{
    f.error->setText(text);
    f.error->setVisible(!text.isEmpty());
}

// The sheet's own state: what a save must not outlive.
struct SocialSheetState : QObject {
    bool saving = false;
};

// Sends the body and brings the answer back to the sheet. The arguments are taken by value because
// the coroutine goes on after the click handler that started it has returned, when a reference
// into the handler would dangle.
QCoro::Task<> saveSocial(QPointer<BottomSheetFrame> sheet, QPointer<QPushButton> save, QPointer<QPushButton> close,
    qint64 id, json::Object body, std::function<void()> onUpdated)
{
    const EndpointReply r = co_await contact_profile_writes::updateContact(id, std::move(body));
    // A sheet that was closed during the wait ends the work here, so neither a toast nor
    // `onUpdated` follows.
    if (!sheet)
        co_return;
    // Both buttons come back before the answer is looked at, so each failing path below leaves a
    // sheet that can be saved again or closed.
    if (save)
        save->setEnabled(true);
    if (close)
        close->setEnabled(true);
    // No answer is told apart from a refusal: here there is only the error text to show, while a
    // refused request has a body from which refusalText can take the reason.
    if (r.unanswered()) {
        customSnackBar(QStringLiteral("Error updating social media links: ") + r.error, ToastType::failed);
        co_return;
    }
    if (r.ok()) {
        customSnackBar(QStringLiteral("Social media links updated successfully"), ToastType::success);
        if (onUpdated)
            onUpdated();
        // Closes with `true` as the sheet's result, while CLOSE dismisses it without a value. This
        // comes after `onUpdated`, so the refresh has been asked for by the time the sheet goes.
        sheet->dismiss(QVariant(true));
        co_return;
    }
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
    if (!text || text->isEmpty() || !text->toLower().contains(QLatin1String("linkedin")))
        return std::nullopt;
    QString t = *text;
    if (t.startsWith(QLatin1String("https://")))
        t.remove(0, 8);
    else if (t.startsWith(QLatin1String("http://")))
        t.remove(0, 7);
    return t;
}

// The LinkedIn field is filled from `contact.website` through extractUrl; the other two open
// blank. The result is null when the frame could not be opened, and then no button is connected.
BottomSheetFrame* ContactSocialMediaBottomSheet::show(const ContactDetails& contact, std::function<void()> onUpdated)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("socialMediaSheet"));
    auto* v = box::column(content, QMargins(20, 16, 20, 20), 6);
    auto* head = new QHBoxLayout;
    QLabel* heading = profile::label(QStringLiteral("Social Media"), 17, 600, tokens::kTextOnSurface);
    profile::elide(heading);
    head->addWidget(heading, 1);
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
    // The handlers hold the frame weakly: a save that ends after the sheet was destroyed finds
    // null here instead of a dangling pointer.
    QPointer<BottomSheetFrame> guard(sheet);
    QObject::connect(close, &QPushButton::clicked, close, [guard] {
        if (guard)
            guard->dismiss();
    });
    // These are copied because `contact` is a reference that need not live beyond this call, while
    // the save handler runs later.
    const qint64 id = contact.id;
    QString storedName = contact.name;
    const std::optional<QString> storedEmail = contact.email;
    QObject::connect(save, &QPushButton::clicked, save,
        [=, saveGuard = QPointer<QPushButton>(save), closeGuard = QPointer<QPushButton>(close)] {
            const QString li = normalizeUrl(linkedin.edit->text());
            const QString fb = normalizeUrl(facebook.edit->text());
            const QString tw = normalizeUrl(twitter.edit->text());
            // The three messages are set before the first one is tested, so a single press marks
            // each wrong field at once.
            showFieldError(linkedin, social_links::message(social_links::Kind::LinkedIn, li).value_or(QString()));
            showFieldError(facebook, social_links::message(social_links::Kind::Facebook, fb).value_or(QString()));
            showFieldError(twitter, social_links::message(social_links::Kind::Twitter, tw).value_or(QString()));
            if (linkedin.error->isVisible() || facebook.error->isVisible() || twitter.error->isVisible())
                return;
            // Without a link the body would hold nothing but the unchanged name and e-mail, so no
            // request is made.
            if (li.isEmpty() && fb.isEmpty() && tw.isEmpty()) {
                customSnackBar(QStringLiteral("Please provide at least one social media URL"), ToastType::failed);
                return;
            }
            // The stored first name alone: the last name is its own field, so
            // sending both joined in `name` would double it.
            json::Object body;
            body["name"] = json::fromQString(storedName);
            // A contact without an e-mail gets an explicit null in the body rather than an empty
            // string.
            body["email"] = storedEmail ? json::Value(json::fromQString(*storedEmail)) : json::Value(nullptr);
            // A blank link is left out of the body instead of being sent as empty text, so
            // emptying a field does not ask for a change to that link.
            if (!li.isEmpty())
                body["person_linkedin_url"] = json::fromQString(li);
            if (!fb.isEmpty())
                body["facebook_url"] = json::fromQString(fb);
            if (!tw.isEmpty())
                body["twitter_url"] = json::fromQString(tw);
            // Switched off before the request starts, so a second press cannot send the same
            // change twice; saveSocial switches both back on.
            if (saveGuard)
                saveGuard->setEnabled(false);
            if (closeGuard)
                closeGuard->setEnabled(false);
            // Started on the application's lifetime rather than the sheet's, so closing the sheet
            // does not end a request that is already on its way. That is why saveSocial takes
            // guarded pointers and tests them after its wait.
            core::lifetimeOf(qApp).start(saveSocial(guard, saveGuard, closeGuard, id, std::move(body), onUpdated));
        });
    return sheet;
}

namespace {

// Compares the chosen values with the contact as it was when the sheet opened and sends only what
// differs, one update after the other. The last argument of updateContactStatus says which of the
// two values is meant: true for the call status, false for the call remark.
QCoro::Task<> saveCallActivity(QPointer<BottomSheetFrame> sheet, QPointer<HomeContacts> home, ContactDetails contact,
    std::optional<QString> status, std::optional<QString> remark, QString remarkText, std::function<void()> onUpdated)
{
    // `home` is tested again before each update, because the controller can go away while the one
    // before is awaited.
    if (home && status && *status != contact.callStatus)
        co_await home->updateContactStatus(contact.id, *status, true);
    if (home && remark && *remark != contact.callRemark)
        co_await home->updateContactStatus(contact.id, *remark, false);
    // Trimmed for the comparison as well as for sending: with "call later" stored, typing "call
    // later " changes nothing and sends nothing.
    if (home && remarkText.trimmed() != contact.remarks)
        co_await home->updateRemark(contact.id, remarkText.trimmed());
    // The sheet may have been closed meanwhile, but `onUpdated` runs either way, also when no
    // value differed.
    if (sheet)
        sheet->dismiss();
    if (onUpdated)
        onUpdated();
}

} // namespace

BottomSheetFrame* CallActivityEditSheet::show(const ContactDetails& contact, std::function<void()> onUpdated)
{
    // May be null. The dropdowns then have no list of options, and a save sends nothing: it only
    // closes the sheet and runs `onUpdated`.
    auto* home = HomeContacts::find();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("callActivitySheet"));
    auto* v = box::column(content, QMargins(20, 16, 20, 20), 10);
    QLabel* title = profile::label(QStringLiteral("Edit Call Activity"), 17, 600, tokens::kTextOnSurface);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    // The chosen values live with the sheet's content.
    struct Chosen : QObject {
        std::optional<QString> status;
        std::optional<QString> remark;
    };
    auto* chosen = new Chosen;
    chosen->setParent(content);
    // An empty stored value stays nullopt, so the dropdown is given no value and shows its
    // placeholder, and the save skips this value unless one is picked.
    if (!contact.callStatus.isEmpty())
        chosen->status = contact.callStatus;
    if (!contact.callRemark.isEmpty())
        chosen->remark = contact.callRemark;

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Makes the holder for one of the two dropdowns; `isStatus` picks its names, its option list
    // and the half of `chosen` it reads and writes. The dropdown inside is replaced by a new one
    // after each pick, while the holder keeps its place in the row.
    const auto dropdownHolder = [&](bool isStatus) {
        auto* holder = new QWidget;
        holder->setObjectName(isStatus ? QStringLiteral("callStatusHolder") : QStringLiteral("callRemarkHolder"));
        auto* hl = box::row(holder, QMargins(0, 0, 0, 0));
        // The function sits behind a shared pointer because the dropdown it creates must be able
        // to call it again. It keeps only a weak pointer to itself: a strong one would form a
        // cycle, and neither the function nor its captures would ever be freed. The strong
        // reference is held by the connection to the holder's `destroyed` signal.
        auto rebuild = std::make_shared<std::function<void()>>();
        *rebuild = [holder, hl, home, chosen, isStatus, weak = std::weak_ptr<std::function<void()>>(rebuild)] {
            // takeAt hands over the layout item but does not delete the widget in it, so the two
            // are released separately. The widget goes through deleteLater, which leaves it alive
            // until control is back in the event loop.
            while (QLayoutItem* item = hl->takeAt(0)) {
                if (QWidget* w = item->widget())
                    w->deleteLater();
                delete item;
            }
            PriorityDropdown::Options o;
            if (home)
                home->loadCallOptionsOnce();
            // The dropdown gets the address of the controller's own list, not a copy of it.
            o.options = home ? (isStatus ? &home->callStatusList : &home->callRemarkList) : nullptr;
            o.value = isStatus ? chosen->status : chosen->remark;
            o.placeholder = isStatus ? QStringLiteral("Call Status") : QStringLiteral("Call Remark");
            o.subCategory = isStatus ? CustomizationSubCategory::callStatus : CustomizationSubCategory::callRemark;
            // Stores the pick in `chosen`, where both the next rebuild and the save handler read
            // it. The rebuild waits for the next turn of the event loop, since it removes the very
            // dropdown whose callback is running.
            o.onChanged = [chosen, isStatus, weak, holder](const QString& value) {
                (isStatus ? chosen->status : chosen->remark) = value;
                // Redrawn after the menu that chose it has gone.
                QTimer::singleShot(0, holder, [weak] {
                    // The lock fails once the holder has been destroyed and the function freed
                    // with it. Having the holder as the timer's context also drops a call that is
                    // still waiting then.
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
    QPointer<BottomSheetFrame> guard(sheet);
    QObject::connect(cancel, &QPushButton::clicked, cancel, [guard] {
        if (guard)
            guard->dismiss();
    });
    // Guarded because the controller can go away while the sheet is open; saveCallActivity then
    // skips its updates.
    QPointer<HomeContacts> homeGuard(home);
    QObject::connect(save, &QPushButton::clicked, save, [=] {
        // Nothing switches this button on again: saveCallActivity ends by dismissing the sheet, so
        // one press is all a sheet takes.
        save->setEnabled(false);
        // `chosen` and the text box are read now and passed by value, so the coroutine does not
        // depend on the sheet's widgets. Edits made after the press are not part of this save.
        core::lifetimeOf(qApp).start(saveCallActivity(
            guard, homeGuard, contact, chosen->status, chosen->remark, remark->toPlainText(), onUpdated));
    });
    return sheet;
}

namespace {

// The height that tall sheets are measured against. Without an overlay host it falls back to 700,
// which makes a sheet of 85 percent 595 pixels high.
int sheetHostHeight()
{
    OverlayHost* host = OverlayHost::instance();
    return host ? host->height() : 700;
}

// The header row of the edit sheets: the title, CLOSE and SAVE.
struct SheetHead {
    QPushButton* close = nullptr;
    QPushButton* save = nullptr;
};

// Adds the row to the column and returns its two buttons unconnected; the caller wires them once
// its frame has opened.
SheetHead sheetHead(QVBoxLayout* into, const QString& title)
{
    auto* head = new QHBoxLayout;
    QLabel* heading = profile::label(title, 17, 600, tokens::kTextOnSurface);
    profile::elide(heading); // beside CLOSE and SAVE on a phone it ends in "…"
    head->addWidget(heading, 1);
    SheetHead h { sheetButton(QStringLiteral("CLOSE"), false, "sheetClose"),
        sheetButton(QStringLiteral("SAVE"), true, "sheetSave") };
    head->addWidget(h.close);
    head->addWidget(h.save);
    into->addLayout(head);
    return h;
}

// What the basic-information sheet holds while it is open.
struct BasicInfoState : QObject {
    TextEditingController phone;
    // The code as bare digits without "+", such as "91". It stays nullopt for a stored number that
    // could not be split.
    core::Rx<std::optional<QString>> dialCode;
    // The country of the phone field, kept apart from `selectedCountry`, which is the contact's
    // own country and the one that is saved.
    core::Rx<std::optional<QString>> phoneCountry;
    std::optional<QString> selectedCountry;
    // The stored number and how it was split: sent back as stored while
    // neither the number nor its code was changed.
    QString storedPhone;
    // What the phone field held right after it was filled. Together with `loadedDialCode` it
    // decides whether the number counts as untouched.
    QString loadedNumber;
    std::optional<QString> loadedDialCode;
    // Set from the press of SAVE until the answer is back; the save handler returns at once while
    // it is set.
    bool saving = false;
    // Set while the sheet itself rewrites the number, so that the text handler does not treat its
    // own change as another paste.
    bool stripping = false;
};

// Sends the body, then puts the header buttons back and reports the answer. `state` is guarded
// separately from the sheet because it belongs to the content widget.
QCoro::Task<> saveBasicInfo(QPointer<BottomSheetFrame> sheet, QPointer<BasicInfoState> state,
    QPointer<QPushButton> save, QPointer<QPushButton> close, qint64 id, json::Object body,
    std::function<void()> onSaved)
{
    const EndpointReply r = co_await contact_profile_writes::updateContact(id, std::move(body));
    if (!sheet)
        co_return;
    // The flag and the buttons are reset before the answer is sorted out, so that after a failure
    // SAVE works again with the input still in place.
    if (state)
        state->saving = false;
    if (save) {
        save->setEnabled(true);
        save->setText(QStringLiteral("SAVE"));
    }
    if (close)
        close->setEnabled(true);
    if (r.unanswered()) {
        customSnackBar(QStringLiteral("Error updating contact: ") + r.error, ToastType::failed);
        co_return;
    }
    if (r.ok()) {
        customSnackBar(QStringLiteral("Contact updated successfully"), ToastType::success);
        // Here the sheet is dismissed first and the refresh runs afterwards, the reverse of
        // saveSocial.
        sheet->dismiss();
        if (onSaved)
            onSaved();
        co_return;
    }
    customSnackBar(contact_drawers::refusalText(r.body, QStringLiteral("Failed to update contact")), ToastType::failed);
}

// Uses the country controller that is already registered and registers one only when there is
// none, so later openings find the same one.
CountryController* sheetCountries()
{
    if (auto* c = core::find<CountryController>())
        return c;
    return core::put<CountryController>();
}

} // namespace

// Joins code and number without a space: "91" and "9876543210" give "+919876543210". The code must
// come without "+", since one is added here. An empty number stays empty rather than turning into
// a lone code, and without a code the trimmed number is returned as it is.
QString ContactBasicInfoBottomSheet::joinPhone(const std::optional<QString>& dialCode, const QString& number)
{
    const QString n = number.trimmed();
    if (dialCode && !dialCode->isEmpty() && !n.isEmpty())
        return QStringLiteral("+") + *dialCode + n;
    return n;
}

// Cuts at the first space: "Anna Maria Lee" gives "Anna" and "Maria Lee". A single word leaves the
// last name empty, and an empty text gives two empty strings, because value(0) and mid(1) accept a
// list that is too short.
std::pair<QString, QString> ContactBasicInfoBottomSheet::splitName(const QString& fullName)
{
    const QStringList pieces = fullName.trimmed().split(QLatin1Char(' '));
    return { pieces.value(0), pieces.mid(1).join(QLatin1Char(' ')) };
}

// Gives the national part when the change from `before` to `after` is a paste of a number with its
// code, and nullopt when the text should stay as typed. Without a dial code there is nothing to
// strip, so the answer is nullopt straight away.
std::optional<QString> ContactBasicInfoBottomSheet::strippedPaste(
    const QString& before, const QString& after, const std::optional<QString>& dialCode)
{
    if (!dialCode)
        return std::nullopt;
    return phone::nationalOfPastedNumber(before, after, *dialCode);
}

// Fills the state from the contact, builds the fields on top of it and opens the frame. The phone
// number needs the most care: it is split for editing, but goes back exactly as stored when
// neither the number nor its code was changed.
BottomSheetFrame* ContactBasicInfoBottomSheet::show(const ContactDetails& contact, std::function<void()> onSaved)
{
    CountryController* countries = sheetCountries();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("basicInfoSheet"));
    auto* state = new BasicInfoState;
    // Owned by the content, so the state lives as long as the sheet's widgets do; the callbacks
    // below reach it through `stateGuard`.
    state->setParent(content);
    auto* outer = box::column(content, QMargins(20, 16, 20, 12), 8);
    const SheetHead head = sheetHead(outer, QStringLiteral("Basic Information"));
    // Only this part scrolls. The header row stays outside it, so CLOSE and SAVE remain in reach
    // however long the form is.
    auto* body = new QWidget;
    QScrollArea* scroll = clearScrollOf(body, content, ScrollSideways::AsNeeded);
    outer->addWidget(scroll, 1);
    auto* v = box::column(body, QMargins(0, 4, 4, 4), 6);

    // Initial values.
    QString fullName = contact.name;
    // First and last name are edited as one text; splitName parts them again when the sheet is
    // saved.
    if (contact.lastName && !contact.lastName->isEmpty())
        fullName += u' ' + *contact.lastName;
    state->storedPhone = contact.corporatePhone.value_or(QString());
    // A number that cannot be split is shown whole and has no dial code. The default code further
    // down is skipped for it as well, so the validator asks for a code as soon as the number is
    // edited.
    if (const auto split = CountryCodePickerField::parsePhoneNumber(state->storedPhone)) {
        state->dialCode = std::optional<QString>(split->countryCode);
        state->phone.setText(split->number.trimmed());
    } else {
        state->phone.setText(state->storedPhone);
    }
    if (contact.country && !contact.country->isEmpty()) {
        state->selectedCountry = contact.country;
        state->phoneCountry = contact.country;
    }
    // A contact without a country gets the detected one, or "India" when none was detected. This
    // is not just a hint: it is the value that is saved unless another country is picked.
    if (!state->selectedCountry) {
        QString detected = countries ? countries->detectedCountryName.peek() : QString();
        if (detected.isEmpty())
            detected = QStringLiteral("India");
        state->selectedCountry = detected;
    }
    // The code of the country shown, when there is no number whose code it
    // would contradict: the detected country's own, "91" when none is known.
    if (!state->dialCode.peek() && state->storedPhone.trimmed().isEmpty()) {
        std::optional<QString> code
            = countries ? countries->getDialCodeByCountryName(*state->selectedCountry) : std::nullopt;
        // The state holds bare digits and joinPhone adds the "+", so "+91" is cut to "91" here;
        // otherwise the joined number would begin with "++".
        if (code)
            code->remove(u'+');
        state->dialCode = std::optional<QString>(code && !code->isEmpty() ? *code : QStringLiteral("91"));
    }
    if (!state->phoneCountry.peek())
        state->phoneCountry = state->selectedCountry;
    // Taken after the defaults are in place, so a code filled in by the sheet itself does not
    // count as a change by the user.
    state->loadedNumber = state->phone.text();
    state->loadedDialCode = state->dialCode.peek();

    const SheetField name
        = sheetField(v, QStringLiteral("Name *"), QStringLiteral("eg: Priya Raman"), fullName, "basicNameField");
    const SheetField title = sheetField(
        v, QStringLiteral("Job Title"), QStringLiteral("eg: CTO"), contact.title.value_or(QString()), "jobTitleField");
    const SheetField seniority = sheetField(v, QStringLiteral("Seniority"), QStringLiteral("eg: Manager"),
        contact.seniority.value_or(QString()), "seniorityField");
    const SheetField email = sheetField(v, QStringLiteral("Email *"), QStringLiteral("eg: priya.raman@example.com"),
        contact.email.value_or(QString()), "basicEmailField");
    v->addWidget(profile::label(QStringLiteral("Country *"), 13, 500, tokens::kTextOnSurface));
    QPointer<QWidget> contentGuard(content);
    QPointer<BasicInfoState> stateGuard(state);
    // The callback is handed to the field's constructor and so exists before the field does. The
    // shared holder is filled right after construction, and the callback looks the field up there
    // when it runs.
    auto fieldHolder = std::make_shared<QPointer<CustomPickerField>>();
    const auto pickCountry = [countries = QPointer<CountryController>(countries), stateGuard, fieldHolder]() {
        if (!countries || !stateGuard)
            return;
        const std::optional<QStringList> names = option_pick::countryNames(*countries);
        if (!names)
            return;
        // Tied to the state, so a country picked after this sheet has gone is dropped.
        QCoro::connect(CustomBottomSheet::showSingle<QString>(
                           [](const QString& n) { return n; }, *names, QStringLiteral("Select Country")),
            stateGuard.data(), [countries, stateGuard, fieldHolder](std::optional<QString> picked) {
                if (!picked || !stateGuard)
                    return;
                // Stored in the state as well as shown in the field, because the save handler
                // reads the country from the state.
                stateGuard->selectedCountry = *picked;
                if (*fieldHolder)
                    (*fieldHolder)->setValue(*picked);
                // The phone's code follows the picked country, and a country without a known code
                // leaves it alone. A changed code also makes a stored number count as edited: it
                // must then pass the ten-digit rule and is sent with the new code.
                if (countries)
                    if (auto code = countries->getDialCodeByCountryName(*picked); code && !code->isEmpty())
                        stateGuard->dialCode = std::optional<QString>(code->remove(u'+'));
            });
    };
    auto* countryField
        = new CustomPickerField(state->selectedCountry, QStringLiteral("Eg. India"), std::nullopt, pickCountry);
    *fieldHolder = countryField;
    countryField->setObjectName(QStringLiteral("countryPickerField"));
    v->addWidget(countryField);
    const SheetField stateField
        = sheetField(v, QStringLiteral("State"), QStringLiteral("eg: Karnataka"), contact.state, "stateField");
    const SheetField city
        = sheetField(v, QStringLiteral("City"), QStringLiteral("eg: Bangalore"), contact.city, "cityField");
    v->addWidget(profile::label(QStringLiteral("Corporate Phone *"), 13, 500, tokens::kTextOnSurface));
    CountryCodePickerField::Binding binding;
    binding.compact = true;
    // The field works directly on the state's members, so the save handler finds the typed number
    // and the chosen code there without asking the field.
    binding.controller = &state->phone;
    binding.countryCode = &state->dialCode;
    binding.countryName = &state->phoneCountry;
    binding.hint = QStringLiteral("9876543210");
    // The order of the tests matters: an empty number is refused first, an untouched stored number
    // is accepted next, and only a new or edited one has to have a code and ten digits.
    binding.validator = [stateGuard](const QString& value) -> std::optional<QString> {
        if (value.trimmed().isEmpty())
            return QStringLiteral("Please enter phone number");
        if (!stateGuard)
            return std::nullopt;
        // A number sent back as it was stored is not held to the form's rules.
        if (!stateGuard->storedPhone.trimmed().isEmpty() && value == stateGuard->loadedNumber
            && stateGuard->dialCode.peek() == stateGuard->loadedDialCode)
            return std::nullopt;
        if (!stateGuard->dialCode.peek() || stateGuard->dialCode.peek()->isEmpty())
            return QStringLiteral("Please select country code");
        // Only digits are counted, so "98765-43210" passes with 10 and "987654321" is refused with
        // 9.
        QString digits;
        for (QChar c : value)
            if (c.isDigit())
                digits += c;
        if (digits.size() != 10)
            return QStringLiteral("Please enter a valid 10-digit phone number");
        return std::nullopt;
    };
    auto* phoneField = new CountryCodePickerField(binding, body);
    phoneField->setObjectName(QStringLiteral("corporatePhoneField"));
    v->addWidget(phoneField);
    const SheetField other = sheetField(v, QStringLiteral("Other Phone Number"), QStringLiteral("eg: +1234567890"),
        contact.otherPhone, "otherPhoneField");
    v->addStretch(1);

    // A number pasted with its code keeps only the national part.
    QString* lastPhone = new QString(state->phone.text());
    // The connection has no other owner for the string, so it is freed together with the state
    // whose signals use it.
    QObject::connect(state, &QObject::destroyed, [lastPhone] { delete lastPhone; });
    QObject::connect(&state->phone, &TextEditingController::textChanged, state,
        [state, lastPhone](const QString& text, bool fromUser) {
            // The previous text is needed to recognise a paste, and the signal brings only the new
            // one. It is recorded on every change, also those made by code, so that the next
            // comparison starts from what the field really held.
            const QString before = *lastPhone;
            *lastPhone = text;
            if (!fromUser || state->stripping)
                return;
            if (const auto national = strippedPaste(before, text, state->dialCode.peek())) {
                // setText makes the controller report another change, so the flag is raised around
                // it. `lastPhone` already holds the national part by then, and the nested call
                // returns at the flag.
                state->stripping = true;
                *lastPhone = *national;
                state->phone.setText(*national);
                state->stripping = false;
            }
        });

    BottomSheetOptions o;
    // 85 percent of the host's height, so a host of 1000 pixels gives a sheet of 850.
    o.height = int(sheetHostHeight() * 0.85);
    BottomSheetFrame* sheet = BottomSheetFrame::open(content, o);
    if (!sheet)
        return nullptr;
    QPointer<BottomSheetFrame> guard(sheet);
    QObject::connect(head.close, &QPushButton::clicked, head.close, [guard] {
        if (guard)
            guard->dismiss();
    });
    const qint64 id = contact.id;
    QObject::connect(head.save, &QPushButton::clicked, head.save,
        [=, saveGuard = QPointer<QPushButton>(head.save), closeGuard = QPointer<QPushButton>(head.close)] {
            if (!stateGuard || stateGuard->saving)
                return;
            const QString n = name.edit->text().trimmed();
            const QString e = email.edit->text().trimmed();
            showFieldError(name, n.isEmpty() ? QStringLiteral("Please enter name") : QString());
            showFieldError(email,
                e.isEmpty()                             ? QStringLiteral("Please enter email")
                    : !patterns::isValidEmailAddress(e) ? QStringLiteral("Please enter a valid email")
                                                        : QString());
            // Called on its own line and not inside the condition, where a wrong name or e-mail
            // would short-circuit it and the phone number would go unchecked on that press.
            const bool phoneOk = phoneField->validate();
            if (name.error->isVisible() || email.error->isVisible() || !phoneOk) {
                customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
                return;
            }
            const QString number = stateGuard->phone.text().trimmed();
            // The same test as in the validator, and the two must stay in step: a number let
            // through there as untouched has to be sent as stored here, spacing included. Any
            // other number is built by joinPhone from the code and the trimmed text.
            const bool untouched = !stateGuard->storedPhone.trimmed().isEmpty()
                && stateGuard->phone.text() == stateGuard->loadedNumber
                && stateGuard->dialCode.peek() == stateGuard->loadedDialCode;
            const QString phone = untouched ? stateGuard->storedPhone : joinPhone(stateGuard->dialCode.peek(), number);
            const auto [first, last] = splitName(n);
            // Each field is sent, also the blank ones: an emptied job title goes out as "". This
            // differs from the social sheet, which leaves blank links out.
            json::Object body { { "name", json::fromQString(first) }, { "last_name", json::fromQString(last) },
                { "title", json::fromQString(title.edit->text().trimmed()) },
                { "seniority", json::fromQString(seniority.edit->text().trimmed()) }, { "email", json::fromQString(e) },
                { "corporate_phone", json::fromQString(phone) },
                { "other_phone", json::fromQString(other.edit->text().trimmed()) },
                { "country", json::fromQString(stateGuard->selectedCountry.value_or(QString()).trimmed()) },
                { "state", json::fromQString(stateField.edit->text().trimmed()) },
                { "city", json::fromQString(city.edit->text().trimmed()) } };
            // Set together with the disabled buttons and taken back by saveBasicInfo. The "…" on
            // SAVE shows that the request is running.
            stateGuard->saving = true;
            if (saveGuard) {
                saveGuard->setEnabled(false);
                saveGuard->setText(QStringLiteral("…"));
            }
            if (closeGuard)
                closeGuard->setEnabled(false);
            core::lifetimeOf(qApp).start(
                saveBasicInfo(guard, stateGuard, saveGuard, closeGuard, id, std::move(body), onSaved));
        });
    return sheet;
}

namespace {

// One section of the overview sheet: its bordered header and, while it is
// the expanded one, its card of rows.
struct OverviewSection {
    // Compared with the value in `expanded` to tell which section is open. It must differ between
    // sections and must not be empty, since an empty value means that all are closed.
    QString key;
    QString title;
    QList<std::pair<QString, QString>> rows;
    std::function<void()> onEdit; // none: the disabled, empty button
};

// Builds a section's header and its card of rows, and keeps the card in step with `expanded`,
// which the sections of the sheet share. Opening one closes the others without them knowing each
// other: each only compares the new value with its own key.
QWidget* overviewSectionWidget(const OverviewSection& section, core::Rx<QString>* expanded, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("overviewSection"));
    box->setProperty("sectionKey", section.key);
    auto* v = box::column(box, QMargins(0, 0, 0, 0), 4);
    DtCardLook look;
    look.border = QColor::fromRgba(tokens::kBorderGrey);
    look.radius = 8;
    auto* header = new DtPaintedCard(look, box);
    header->setObjectName(QStringLiteral("overviewSectionHeader"));
    header->setCursor(Qt::PointingHandCursor);
    auto* h = box::row(header, QMargins(12, 6, 8, 6));
    auto* toggle = styledButton(section.title, QStringLiteral("sectionToggle"),
        QStringLiteral("QPushButton{border:none;text-align:left;font-weight:600;font-size:14px;"
                       "color:%1;padding:4px 0;}")
            .arg(tokens::css(tokens::kTextOnSurface)),
        header);
    toggle->setFlat(true);
    h->addWidget(toggle, 1);
    // The button is created even without an `onEdit`, but then has no text and is disabled, so the
    // header is laid out the same way in both cases.
    auto* edit = styledButton(section.onEdit ? QStringLiteral("Edit") : QString(), QStringLiteral("sectionEdit"),
        QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;padding:4px 8px;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        header);
    edit->setEnabled(bool(section.onEdit));
    edit->setFlat(true);
    h->addWidget(edit);
    QLabel* arrow = profile::label(QString(), 14, 600, kSheetMuted);
    arrow->setObjectName(QStringLiteral("sectionArrow"));
    h->addWidget(arrow);
    v->addWidget(header);

    auto* card = new DtPaintedCard(look, box);
    card->setObjectName(QStringLiteral("overviewSectionCard"));
    auto* cv = box::column(card, QMargins(12, 10, 12, 10), 8);
    for (const auto& [label, value] : section.rows)
        cv->addWidget(new LabeledValue(label, value, std::nullopt, card));
    v->addWidget(card);

    const QString key = section.key;
    // Brings card and arrow in line with the shared value. It captures copies and pointers only,
    // because it runs long after `section` and this call are gone.
    const auto sync = [card, arrow, key, expanded] {
        const bool open = expanded->peek() == key;
        card->setVisible(open);
        arrow->setText(open ? QStringLiteral("▲") : QStringLiteral("▼"));
    };
    // Run once by hand, since the subscription below reports changes and the card must be right
    // from the start.
    sync();
    // Tied to the section's own widget. The observed value may belong to the home controller and
    // outlive the sheet, so the subscription has to end with the widgets that `sync` touches.
    expanded->changes(core::lifetimeOf(box), [sync](const QString&) { sync(); });
    // Pressing the open section writes an empty key, which closes it; pressing another writes that
    // one's key. From "basic", a press on "social" opens Social Media and closes Basic
    // Information, and a second press leaves both closed.
    QObject::connect(
        toggle, &QPushButton::clicked, box, [expanded, key] { *expanded = expanded->peek() == key ? QString() : key; });
    if (section.onEdit)
        QObject::connect(edit, &QPushButton::clicked, box, [fn = section.onEdit] { fn(); });
    return box;
}

} // namespace

// Shows the contact in sections that fold, one open at a time, and passes editing on to the two
// sheets above. `home` may be null and `onUpdated` may be empty; both cases are handled below.
BottomSheetFrame* EditContactOverviewSheet::show(
    qint64 contactId, HomeContacts* home, const ContactDetails& contact, std::function<void()> onUpdated)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("editContactOverviewSheet"));
    // Without a home controller the sheet keeps the expanded section itself.
    core::Rx<QString>* expanded = nullptr;
    // Whichever holder is used, its value is set to "basic" before the sections are built, so a
    // choice left in the controller by an earlier opening does not carry over.
    if (home) {
        expanded = &home->expandedEditSection;
    } else {
        // Parented to the content, so the value lives as long as the sections that observe it.
        struct Local : QObject {
            core::Rx<QString> section;
        };
        auto* local = new Local;
        local->setParent(content);
        expanded = &local->section;
    }
    *expanded = QStringLiteral("basic");
    auto* outer = box::column(content, QMargins(20, 10, 20, 16), 10);
    auto* handle = new DtPaintedCard(
        [] {
            DtCardLook l;
            l.fill = QColor::fromRgba(tokens::kSlateBorder);
            l.radius = 2;
            return l;
        }(),
        content);
    handle->setFixedSize(40, 4);
    outer->addWidget(handle, 0, Qt::AlignHCenter);
    QLabel* title = profile::label(QStringLiteral("Edit Contact"), 17, 600, tokens::kTextOnSurface);
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);
    QScrollArea* scroll = clearScroll(content, QString(), ScrollSideways::AsNeeded);
    auto* body = new QWidget;
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    auto* v = box::column(body, QMargins(0, 0, 4, 0), 10);

    QPointer<HomeContacts> homeGuard(home);
    // Reloads the profile behind the sheet; this sheet keeps what it opened with.
    const auto reload = [contactId, homeGuard, onUpdated] {
        // A callback from the caller takes the place of the default refresh below; the two are not
        // combined.
        if (onUpdated) {
            onUpdated();
            return;
        }
        // Details and logs are loaded on the controller's own lifetime, so they do not depend on
        // this sheet. They are skipped when no detail controller is registered, and the home list
        // is refreshed independently of that.
        if (auto* c = core::find<ContactDetailController>()) {
            core::lifetimeOf(c).start(c->fetchContactDetails(contactId));
            core::lifetimeOf(c).start(c->fetchContactLogs(contactId));
        }
        if (homeGuard)
            homeGuard->refreshContacts();
    };
    QString fullName = contact.name;
    if (contact.lastName && !contact.lastName->isEmpty())
        fullName += u' ' + *contact.lastName;
    // Some of the contact's fields are optional and others are plain strings; `opt` wraps the
    // plain ones so that both kinds go through the same getDisplayValue.
    const auto shown = [](const std::optional<QString>& value) { return getDisplayValue(value); };
    const auto opt = [](const QString& value) { return std::optional<QString>(value); };
    // The rows are turned into text here, once. The edit callbacks keep their own copy of the
    // contact and pass `reload` on, so a save in either inner sheet refreshes the profile behind
    // this one. The business section has an empty callback and therefore no working Edit button.
    const QList<OverviewSection> sections {
        { QStringLiteral("basic"), QStringLiteral("Basic Information"),
            { { QStringLiteral("Name"), fullName.trimmed() }, { QStringLiteral("Job Title"), shown(contact.title) },
                { QStringLiteral("Seniority"), shown(contact.seniority) },
                { QStringLiteral("Email"), shown(contact.email) },
                { QStringLiteral("Country"), shown(contact.country) },
                { QStringLiteral("State"), shown(opt(contact.state)) },
                { QStringLiteral("City"), shown(opt(contact.city)) }, { QStringLiteral("Source"), contact.source },
                { QStringLiteral("Mobile Phone"), shown(contact.corporatePhone) },
                { QStringLiteral("Other Phone"), shown(opt(contact.otherPhone)) } },
            [contact, reload] { ContactBasicInfoBottomSheet::show(contact, reload); } },
        { QStringLiteral("social"), QStringLiteral("Social Media"),
            { { QStringLiteral("LinkedIn"), shown(opt(contact.personLinkedinUrl)) },
                { QStringLiteral("Facebook"), shown(opt(contact.facebookUrl)) },
                { QStringLiteral("Twitter"), shown(opt(contact.twitterUrl)) } },
            [contact, reload] { ContactSocialMediaBottomSheet::show(contact, reload); } },
        { QStringLiteral("business"), QStringLiteral("Business Details"),
            { { QStringLiteral("Business Name"), shown(opt(contact.businessName)) },
                { QStringLiteral("City"), shown(opt(contact.city)) },
                { QStringLiteral("State"), shown(opt(contact.state)) },
                { QStringLiteral("Country"), shown(contact.country) },
                { QStringLiteral("Departments"), shown(contact.departments) },
                { QStringLiteral("Keywords"), shown(opt(contact.keywords)) } },
            {} },
    };
    for (const OverviewSection& s : sections)
        v->addWidget(overviewSectionWidget(s, expanded, body));
    v->addStretch(1);

    BottomSheetOptions o;
    o.height = int(sheetHostHeight() * 0.85);
    return BottomSheetFrame::open(content, o);
}
