// The text-recognition plug-in: Tesseract and Leptonica are loaded with it,
// when the first business card is read.

#include "utils/ocr_module.h"

#include <QImage>
#include <QObject>

#include <tesseract/baseapi.h>

#include <memory>

// OpenMP's own interface, as GCC's runtime (which Tesseract uses) gives it.
extern "C" void omp_set_max_active_levels(int levels);

class OcrPlugin : public QObject, public OcrModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTRUM_OCR_MODULE_IID)
    Q_INTERFACES(OcrModule)

public:
    OcrText recognize(const QImage& image, const QString& language, const QString& dataPath) const override
    {
        if (image.isNull())
            return { false, {}, QStringLiteral("The image could not be read") };
        // Tesseract asks OpenMP for teams of four workers by name, for steps
        // of microseconds, and the workers spin between them: a card took
        // about twice as long as on one thread, and on a busy machine many
        // times as long. No level of parallel regions may be active: each
        // runs on the thread that meets it. (The limit is the process's;
        // nothing else in the program uses OpenMP.)
        omp_set_max_active_levels(0);
        tesseract::TessBaseAPI api;
        const QByteArray data = dataPath.toLocal8Bit();
        const QByteArray lang = language.toLatin1();
        if (api.Init(dataPath.isEmpty() ? nullptr : data.constData(), lang.constData(), tesseract::OEM_LSTM_ONLY) != 0)
            return { false, {}, QStringLiteral("No text recognition data for \"%1\"").arg(language) };
        // Photos and scans carry no usable resolution; a card read at 300 dpi
        // keeps Tesseract from guessing (and from saying so on stderr).
        api.SetVariable("user_defined_dpi", "300");
        api.SetPageSegMode(tesseract::PSM_AUTO);
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        api.SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
        const std::unique_ptr<char[]> utf8(api.GetUTF8Text());
        api.End();
        if (!utf8)
            return { false, {}, QStringLiteral("Text recognition failed") };
        return { true, QString::fromUtf8(utf8.get()).trimmed(), {} };
    }
};

#include "ocr_plugin.moc"
