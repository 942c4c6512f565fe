#pragma once

// Reads a business card: the picture's text, recognised off the UI thread by
// the Tesseract plug-in, and the card's fields picked from it (CardData).

#include "models/card_data/card_data.h"

#include <QString>

#include <QCoroTask>

#include <optional>

struct OcrOutcome {
    std::optional<CardData> card; // none: `error` says why
    QString error;
};

class OcrService {
public:
    // `language` and `dataPath` as Tesseract takes them; the defaults read
    // English with the system's language data.
    explicit OcrService(QString language = QStringLiteral("eng"), QString dataPath = {});

    QCoro::Task<OcrOutcome> recognizeContact(QString imagePath);
    // Nothing is held between cards; kept for the callers' shape.
    void dispose() { }

private:
    QString m_language;
    QString m_dataPath;
};
