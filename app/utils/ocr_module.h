#pragma once

// Tesseract, from its plug-in (utils/lazy_module.h): loaded with the first
// card that is read, never at start-up. `service/ocr_service.h` is the way
// in; nothing else uses this.

#include <QString>
#include <QtPlugin>

class QImage;

struct OcrText {
    bool ok = false;
    QString text; // the recognised lines, "\n" between them
    QString error; // why nothing was recognised
};

class OcrModule {
public:
    virtual ~OcrModule() = default;

    // The text of `image` in `language` (Tesseract's code, "eng"), read with
    // the language data in `dataPath` (empty: the system's). Safe to call
    // from any thread: each call has a recogniser of its own.
    virtual OcrText recognize(const QImage& image, const QString& language, const QString& dataPath) const = 0;
};

#define KESTRUM_OCR_MODULE_IID "org.kestrum.OcrModule/1"
Q_DECLARE_INTERFACE(OcrModule, KESTRUM_OCR_MODULE_IID)
