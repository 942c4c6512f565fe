#pragma once

// The frame of a compact member form (a team member, a partner): a white
// screen under an app bar with its title and save action, and a column of
// captioned fields at most 402 px wide in a scroll area; and a captioned
// text field of the form.

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "core/app_form.h"
#include "core/text_editing_controller.h"
#include "pages/contacts/compact_form_parts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace compact_member_form {

// The column the fields go into.
inline QVBoxLayout* buildFrame(QWidget* screen, const QString& objectName, const QString& title, QWidget* save)
{
    screen->setObjectName(objectName);
    screen->setAutoFillBackground(true);
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, Qt::white);
    screen->setPalette(pal);
    CustomAppBar::Options bar;
    bar.title = title;
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = { save };
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBar(std::move(bar)));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    useThinScrollBars(scroll);
    auto* page = new QWidget;
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    body->setMaximumWidth(402);
    centring->addWidget(body, 1, Qt::AlignTop);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(16, 16, 16, 24);
    v->setSpacing(0);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);
    return v;
}

inline AppTextField* text(QVBoxLayout* v, AppForm* form, const QString& caption, TextEditingController* controller,
    const QString& hint, Validator rule, const QString& name, TextInputType type = TextInputType::text,
    bool password = false)
{
    AppTextField::Options o;
    o.controller = controller;
    o.hintText = hint;
    o.validator = std::move(rule);
    o.form = form;
    o.keyboardType = type;
    o.isPassword = password;
    o.borderRadius = 8;
    auto* f = new AppTextField(std::move(o));
    f->setObjectName(name);
    compact_form::addCaptioned(v, caption, f, 14);
    return f;
}

} // namespace compact_member_form
