#pragma once

// Typing into a compact form's field by its object name, as a user does:
// a click into its editor (the number box of a phone field), then keys.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/phone_number_field/phone_number_field.h"

#include "../support/test_support.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

inline void typeIntoFormField(QWidget* root, const char* field, const QString& text)
{
    QWidget* w = root->findChild<QWidget*>(QString::fromLatin1(field));
    ASSERT_NE(w, nullptr) << field;
    QWidget* editor = nullptr;
    if (auto* phone = qobject_cast<PhoneNumberField*>(w))
        editor = phone->numberInput();
    else if (auto* t = qobject_cast<AppTextField*>(w))
        editor = t->editor();
    ASSERT_NE(editor, nullptr) << field;
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rect().center());
    testing_support::flushEvents();
    testing_support::typeIntoFocus(text);
}
