#pragma once

// The business-card capture form's state: the five fields, the dial code and
// country, the card last read, and the two steps that wait: reading a
// picked picture of a card (Tesseract, off the UI thread) and sending the
// contact-us entry with the user's form id. The page is a view over it.

#include "core/controller.h"
#include "core/observable.h"
#include "models/card_data/card_data.h"
#include "utils/image_picker.h"
#include "utils/json.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class AppForm;
class TextEditingController;

class ContactUsDataController : public core::Controller {
    Q_OBJECT
public:
    ContactUsDataController();
    ~ContactUsDataController() override;

    AppForm* formKey = nullptr; // owned
    TextEditingController* fullNameController;
    TextEditingController* companyUrlController;
    TextEditingController* emailController;
    TextEditingController* phoneController;
    TextEditingController* otherInfoController;
    core::Rx<std::optional<QString>> dialCode { QStringLiteral("91") }; // digits, as the phone field binds it
    core::Rx<std::optional<QString>> countryName { QStringLiteral("India") };
    core::Rx<bool> isSubmitting { false };
    core::Rx<bool> isRecognising { false };
    std::optional<CardData> lastCard;

    // Picks a picture of a card from `source` at full size, reads it and
    // fills the form. Cancelling changes nothing; a failure (no camera on
    // this host) is told as "Failed to capture image: " and the reason, the
    // form kept.
    QCoro::Task<> captureAndOcr(ImageSource source);
    // Validates, then posts the entry; closes the page on its success.
    QCoro::Task<> submitForm();

    // The entry as sent.
    json::Object buildBody() const;
    void fillFromCard(const CardData& card);

    void setImagePicker(std::unique_ptr<ImagePicker> picker);
    // Tesseract's language and data folder (tests point them elsewhere).
    void setRecognitionLanguage(QString language, QString dataPath = {});

private:
    std::unique_ptr<ImagePicker> m_picker;
    QString m_language = QStringLiteral("eng");
    QString m_dataPath;
};
