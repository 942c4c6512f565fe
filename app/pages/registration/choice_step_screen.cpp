// The industry and role steps: one design over two fixed lists.

#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/flow_layout.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/icons/material_icon.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/registration/registration_step.h"
#include "utils/design_tokens.h"
#include "utils/static_data.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ChoiceStep {
    QString objectName;
    QString picture;
    QString title;
    QString searchHint;
    QString nextRoute;
    TextEditingController* RegistrationController::*search;
    core::RxList<QString> RegistrationController::*shown;
    core::Rx<QString> RegistrationController::*choice;
    void (RegistrationController::*filter)(const QString&);
    const QStringList& (*all)();
};

class ChoiceChip : public QAbstractButton {
public:
    ChoiceChip(const QString& name, bool chosen, QWidget* parent)
        : QAbstractButton(parent)
        , m_chosen(chosen)
    {
        setObjectName(QStringLiteral("choiceChip"));
        setText(name);
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setProperty("chosen", chosen);
        setFont(TextStyle { 13, chosen ? 500 : 400, {}, {} }.font());
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return { fm.horizontalAdvance(text()) + 24 + 4, fm.height() + 16 + 4 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = m_chosen ? 2 : 1;
        const QRectF box = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        QPainterPath path;
        path.addRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor blue = tokens::color(tokens::kBrandBlue);
        if (m_chosen) {
            QColor fill = blue;
            fill.setAlphaF(0.10);
            p.fillPath(path, fill);
            p.setPen(QPen(blue, 2));
        } else {
            p.fillPath(path, Qt::white);
            p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
        }
        p.drawPath(path);
        p.setPen(m_chosen ? blue : tokens::color(tokens::kTextOnSurface));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_chosen;
};

QWidget* buildChoiceStep(const ChoiceStep& step)
{
    QPointer<RegistrationController> c = registration_step::chainController();
    TextEditingController* search = (*c).*step.search;
    // Opening the step with an empty search shows the whole list.
    if (search->text().isEmpty())
        ((*c).*step.shown).assign(step.all());

    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    column->addWidget(new AuthIconBadge(step.picture, content), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(authTitle(step.title, 24, content));
    column->addSpacing(22);

    auto runFilter = [c, step](const QString& query) {
        if (c)
            ((*c).*step.filter)(query);
    };
    AuthTextField::Options o;
    o.controller = search;
    o.hint = step.searchHint;
    o.prefixIcon = QStringLiteral("search");
    o.onChanged = runFilter;
    o.suffix = [c, step, search, runFilter](QWidget* parent) -> QWidget* {
        auto* clear = new QToolButton(parent);
        clear->setObjectName(QStringLiteral("searchClearButton"));
        clear->setAutoRaise(true);
        clear->setCursor(Qt::PointingHandCursor);
        clear->setFocusPolicy(Qt::NoFocus);
        clear->setFixedSize(28, 28);
        clear->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        auto* x = new MaterialIcon(QStringLiteral("close"), 18, tokens::color(tokens::kSecondaryGrey), clear);
        x->setAttribute(Qt::WA_TransparentForMouseEvents);
        x->move(5, 5);
        QObject::connect(clear, &QToolButton::clicked, clear, [c, step, search, runFilter] {
            if (!c)
                return;
            search->clear();
            ((*c).*step.choice) = QString();
            runFilter(QString());
        });
        return clear;
    };
    auto* field = new AuthTextField(std::move(o), content);
    field->setObjectName(QStringLiteral("choiceSearchField"));
    column->addWidget(field);
    column->addSpacing(16);

    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("choiceChipArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(280);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* chips = new QWidget;
    chips->setAutoFillBackground(false);
    auto* flow = new FlowLayout(chips, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(chips);
    column->addWidget(scroll);
    column->addSpacing(20);

    auto* next = new AuthPrimaryButton(
        QStringLiteral("Next"), [step] { core::Navigator::instance().to(step.nextRoute); }, content);
    next->setObjectName(QStringLiteral("stepNextButton"));
    column->addWidget(next);
    column->addSpacing(12);
    column->addWidget(registration_step::backButton(content), 0, Qt::AlignHCenter);

    core::watch(core::lifetimeOf(chips), [c, step, chips, flow, search, runFilter] {
        if (!c)
            return;
        const QList<QString>& names = ((*c).*step.shown).value();
        const QString chosen = ((*c).*step.choice).value();
        while (QLayoutItem* item = flow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& name : names) {
            auto* chip = new ChoiceChip(name, name == chosen, chips);
            QObject::connect(chip, &QAbstractButton::clicked, chip, [c, step, name, search, runFilter] {
                if (!c)
                    return;
                // Deferred: the tap rebuilds the chips, this one included.
                QMetaObject::invokeMethod(
                    c.data(),
                    [c, step, name, search, runFilter] {
                        if (!c)
                            return;
                        if (((*c).*step.choice).peek() == name) {
                            ((*c).*step.choice) = QString();
                            search->clear();
                            runFilter(QString());
                        } else {
                            ((*c).*step.choice) = name;
                            // Not a user edit: the list stays as it was.
                            search->setText(name);
                        }
                    },
                    Qt::QueuedConnection);
            });
            flow->addWidget(chip);
        }
        flow->invalidate();
    });
    core::watch(core::lifetimeOf(next), [c, step, next] {
        if (c)
            next->setVisible(!((*c).*step.choice).value().isEmpty());
    });
    return registration_step::framedPage(step.objectName, content);
}

} // namespace

QWidget* createCreateIndustryScreen()
{
    return buildChoiceStep({ QStringLiteral("createIndustryScreen"), QStringLiteral("assets/svg/industry.svg"),
        QStringLiteral("Which industry do you\n work in?"), QStringLiteral("Search your industry"),
        QStringLiteral("/create-role"), &RegistrationController::industrySearchController,
        &RegistrationController::filteredIndustries, &RegistrationController::selectedIndustry,
        &RegistrationController::filterIndustries, &StaticData::industries });
}

QWidget* createCreateRoleScreen()
{
    return buildChoiceStep({ QStringLiteral("createRoleScreen"), QStringLiteral("assets/svg/role.svg"),
        QStringLiteral("Describes Your Role"), QStringLiteral("Search your role"),
        QStringLiteral("/create-company-info"), &RegistrationController::roleSearchController,
        &RegistrationController::filteredRoles, &RegistrationController::selectedRole,
        &RegistrationController::filterRoles, &StaticData::roles });
}
