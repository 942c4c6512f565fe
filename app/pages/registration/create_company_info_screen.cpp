#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_step_column.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/icons/material_icon.h"
#include "controller/registration_controller.h"
#include "pages/shared/image_source_sheet.h"
#include "pages/registration/registration_step.h"
#include "pages/shared/sign_in/submit_when_valid.h"
#include "utils/design_tokens.h"
#include "utils/image_read.h"
#include "utils/off_thread.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The picture circle: the upload picture until one is picked, then the
// picture itself with a small camera badge. The desktop circle is 80 px with
// a pale blue fill; the compact one is larger and, while empty, looks like
// the kit's round icon.
class PicturePicker : public QWidget {
public:
    PicturePicker(std::function<void()> onTap, bool compact, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
        , m_compact(compact)
    {
        setObjectName(QStringLiteral("picturePicker"));
        const int side = compact ? qRound(ScreenUtil::r(120)) : 80;
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }
    // The picture is read through the program's checked path, on a worker:
    // a file that claims more pixels than any picture may hold is refused
    // with its reason, and a large one never holds the window.
    void setPath(const QString& path)
    {
        m_path = path;
        m_image = QImage();
        update();
        if (path.isEmpty())
            return;
        struct Read {
            QImage image;
            QString error;
        };
        const QSize box = size() * 2; // sharp at a pixel ratio of two
        QCoro::connect(off_thread::run([path, box] {
            Read read;
            QImageReader reader(path);
            read.image = image_read::scaledDown(reader, box, &read.error);
            return read;
        }),
            this, [this, path](const Read& read) {
                if (path != m_path)
                    return; // another picture was picked meanwhile
                m_image = read.image;
                if (m_image.isNull())
                    customSnackBar(read.error, ToastType::failed);
                update();
            });
    }
    bool showsPicture() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath clip;
        clip.addEllipse(circle);
        if (m_image.isNull()) {
            p.fillPath(clip, tokens::color(m_compact ? tokens::kRoundIconFill : tokens::kAvatarFill));
            // The round icon's picture is 40 % of its circle; the desktop one is 30 px.
            const int icon = m_compact ? qRound(width() * 0.4) : 30;
            const QRect at((width() - icon) / 2, (height() - icon) / 2, icon, icon);
            p.drawPixmap(at,
                SvgGenImage(QStringLiteral("assets/svg/upload.svg"))
                    .render(QSize(icon, icon), tokens::color(tokens::kBrandBlue), devicePixelRatioF()));
        } else {
            p.save();
            p.setClipPath(clip);
            const QSize scaled = m_image.size().scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding);
            const QRectF target(circle.center().x() - scaled.width() / 2.0, circle.center().y() - scaled.height() / 2.0,
                scaled.width(), scaled.height());
            p.drawImage(target, m_image);
            p.restore();
        }
        QColor ring = tokens::color(tokens::kBrandBlue);
        ring.setAlphaF(0.3);
        p.setPen(QPen(ring, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
        if (!m_image.isNull()) {
            // Desktop: radius 12 at the corner; compact: a camera of 16 in a badge 5 px in from the edges.
            const double d = m_compact ? 28 : 24;
            const double inset = m_compact ? 5 : 0;
            const QRectF badge(width() - d - inset, height() - d - inset, d, d);
            p.setPen(Qt::NoPen);
            p.setBrush(tokens::color(tokens::kBrandBlue));
            p.drawEllipse(badge);
            const double pad = (d - (m_compact ? 16 : 14)) / 2;
            icons::paint(p, badge.adjusted(pad, pad, -pad, -pad), QStringLiteral("photo_camera"), Qt::white);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    bool m_compact;
    QString m_path;
    QImage m_image;
};

std::optional<QString> domainRule(const QString& text)
{
    const QString domain = text.trimmed();
    if (domain.isEmpty())
        return QStringLiteral("Please enter company domain");
    if (!patterns::isBareDomain(domain))
        return QStringLiteral("Please enter a valid company domain (e.g. kestrum.com)");
    return std::nullopt;
}

// Both layouts: the picture picker, the title, the two fields (the domain with
// its "https://" while focused) and Next; the desktop one also has "Back".
QWidget* companyInfoContent(const QPointer<RegistrationController>& c, bool compact)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);

    auto* picker = new PicturePicker(
        [c] {
            // The sheet belongs to this page; the controller only picks the file.
            showImageSourceSheet([c](ImageSource source) {
                if (c)
                    QCoro::connect(c->pickImage(source), c.data(), [] {});
            });
        },
        compact, content);
    c->selectedImagePath.subscribe(core::lifetimeOf(picker), [picker](const QString& path) { picker->setPath(path); });
    column->addWidget(picker, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    AuthStepColumn step(column, content, compact);
    step.title(QStringLiteral("Share Your Company Information"));
    column->addSpacing(24);

    step.caption(QStringLiteral("Company Name"));
    AuthTextField::Options name;
    name.controller = c->companyNameController;
    name.hint = QStringLiteral("Please enter company name");
    name.validator = [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Please enter company name");
        return std::nullopt;
    };
    name.form = form;
    auto* nameField = new AuthTextField(std::move(name), content);
    nameField->setObjectName(QStringLiteral("companyNameField"));
    column->addWidget(nameField);
    column->addSpacing(16);

    step.caption(QStringLiteral("Company Domain"));
    AuthTextField::Options domain;
    domain.controller = c->companyDomainController;
    domain.hint = QStringLiteral("Please enter company domain");
    domain.keyboardType = TextInputType::url;
    domain.validator = domainRule;
    domain.prefixStyle = TextStyle { 13, 400, tokens::color(tokens::kTextOnSurface), {} };
    domain.form = form;
    auto* domainField = new AuthTextField(std::move(domain), content);
    domainField->setObjectName(QStringLiteral("companyDomainField"));
    QObject::connect(domainField, &AuthTextField::focusChanged, domainField, [c](bool focused) {
        if (c)
            c->isDomainFocused = focused;
    });
    // While focused the field shows the fixed "https://" and no hint; the user types the bare domain.
    c->isDomainFocused.subscribe(core::lifetimeOf(domainField), [domainField](bool focused) {
        domainField->setPrefixText(focused ? QStringLiteral("https://") : QString());
        domainField->setHint(focused ? QString() : QStringLiteral("Please enter company domain"));
    });
    column->addWidget(domainField);
    column->addSpacing(24);

    auto onNext = [c, form] { submitWhenValid(c, form, &RegistrationController::signUpUser); };
    registration_step::addNext(column, content, compact, onNext, &c->isLoading);
    return content;
}

} // namespace

QWidget* createCreateCompanyInfoScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    return registration_step::stepPage(
        QStringLiteral("createCompanyInfoScreen"), [c](bool compact) { return companyInfoContent(c, compact); },
        [] {
            registration_step::CompactFrame frame;
            frame.backButton = true;
            return frame;
        });
}
