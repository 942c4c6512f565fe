/*
 * Fills the contact form from a photographed card and sends what the form then holds.
 * captureAndOcr picks a picture, has it read and hands the card to fillFromCard; submitForm
 * validates, sends the object from buildBody and goes back on success. The two share the text
 * controllers and dialCode, which is kept without its plus sign and gets one when a full number is
 * built. After a wait the lifetime guard is tested before a member is touched.
 */
#include "controller/contact_us_data_controller.h"

#include "core/app_form.h"
#include "core/navigator.h"
#include "core/text_editing_controller.h"
#include "service/api_path.h"
#include "service/ocr_service.h"
#include "utils/image_picker.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QTimer>

ContactUsDataController::ContactUsDataController()
    : formKey(new AppForm(this))
    , fullNameController(new TextEditingController(this))
    , companyUrlController(new TextEditingController(this))
    , emailController(new TextEditingController(this))
    , phoneController(new TextEditingController(this))
    , otherInfoController(new TextEditingController(this))
    , m_picker(ImagePicker::platform())
{
}

ContactUsDataController::~ContactUsDataController() = default;

// The old picker is destroyed here, so this must not be called while captureAndOcr waits in
// pickImage.
void ContactUsDataController::setImagePicker(std::unique_ptr<ImagePicker> picker)
{
    m_picker = std::move(picker);
}

// Takes effect at the next read, which builds its OcrService from these two.
void ContactUsDataController::setRecognitionLanguage(QString language, QString dataPath)
{
    m_language = std::move(language);
    m_dataPath = std::move(dataPath);
}

// Overwrites the five text fields and the dial code, whatever was typed before.
void ContactUsDataController::fillFromCard(const CardData& card)
{
    const ContactUsFill fill = ContactUsFill::fromCard(card, QStringLiteral("+") + dialCode.peek().value_or(QString()));
    fullNameController->setText(fill.fullName);
    companyUrlController->setText(fill.companyUrl);
    emailController->setText(fill.email);
    phoneController->setText(fill.phone);
    // "+44" is stored as "44"; buildBody puts the plus sign back.
    dialCode = QString(fill.dialCode).remove(u'+');
    otherInfoController->setText(fill.otherInformation);
}

QCoro::Task<> ContactUsDataController::captureAndOcr(ImageSource source)
{
    auto alive = lifetime().guard();
    isRecognising = true;
    // Cleared first, so a failed read leaves no earlier card behind.
    lastCard = std::nullopt;
    // The card is read at the size it was taken: scaling blurs small print.
    const ImagePickResult picked = co_await m_picker->pickImage(source, 100, QSize(16384, 16384));
    if (!alive)
        co_return;
    // No path with an error is a failure and is told; no path and no error is a cancelled pick and
    // stays silent.
    if (!picked.path) {
        isRecognising = false;
        if (!picked.error.isEmpty())
            customSnackBar(QStringLiteral("Failed to capture image: ") + picked.error, ToastType::failed);
        co_return;
    }
    OcrService ocr(m_language, m_dataPath);
    const OcrOutcome outcome = co_await ocr.recognizeContact(*picked.path);
    // Disposed before the guard is tested, so this is also done when the controller is gone.
    ocr.dispose();
    if (!alive)
        co_return;
    isRecognising = false;
    if (!outcome.card) {
        customSnackBar(QStringLiteral("Failed to capture image: ") + outcome.error, ToastType::failed);
        co_return;
    }
    lastCard = outcome.card;
    fillFromCard(*outcome.card);
}

json::Object ContactUsDataController::buildBody() const
{
    // The session's form id goes first; the stored one serves when it is empty.
    QString formId = Session::formId;
    if (formId.isEmpty())
        formId = SharedPref::readString(QString::fromLatin1(prefkeys::userFormIdKey));
    json::Object body;
    body["full_name"] = json::fromQString(fullNameController->text().trimmed());
    body["email"] = json::fromQString(emailController->text().trimmed());
    body["phone"] = json::fromQString(
        ContactUsFill::fullPhone(QStringLiteral("+") + dialCode.peek().value_or(QString()), phoneController->text()));
    body["company_url"] = json::fromQString(companyUrlController->text().trimmed());
    body["message"] = json::fromQString(otherInfoController->text().trimmed());
    body["form_id"] = json::fromQString(formId);
    return body;
}

QCoro::Task<> ContactUsDataController::submitForm()
{
    // A second tap during a send ends here, before validation runs again.
    if (isSubmitting.peek() || !formKey->validate())
        co_return;
    auto alive = lifetime().guard();
    isSubmitting = true;
    // The entry holds a person's name, address and number: none of it is logged.
    const EndpointReply r = co_await endpoint::create(ApiPath::contactUs(), buildBody(), {});
    if (!alive)
        co_return;
    isSubmitting = false;
    if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "Submit Error:" << r.error;
        co_return;
    }
    qCDebug(lcApp).noquote() << "Contact US Form Submit Email => " << r.status;
    if (r.ok()) {
        const auto answer = json::parseObject(r.body);
        // An accepted status is not enough: the page closes only if the body also has a true
        // "success".
        if (answer && json::Reader(*answer).boolean("success")) {
            customSnackBar(
                QStringLiteral("Your information has been successfully submitted. Thank you!"), ToastType::success);
            // Leaving deletes the page (and this controller) once this coroutine has ended.
            QTimer::singleShot(0, [] { core::Navigator::instance().back(); });
        }
        co_return;
    }
    qCDebug(lcApp).noquote() << "Contact US Form StatusCode => " << r.status;
    customSnackBar(QStringLiteral("Something went wrong. Please try again later"), ToastType::failed);
}
