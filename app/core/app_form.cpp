#include "core/app_form.h"

void AppForm::addField(FormFieldBase* field)
{
    if (field && !m_fields.contains(field))
        m_fields.append(field);
}

void AppForm::removeField(FormFieldBase* field)
{
    m_fields.removeAll(field);
}

bool AppForm::validate()
{
    bool ok = true;
    const auto fields = m_fields;
    for (FormFieldBase* f : fields)
        ok = f->validate() && ok;
    return ok;
}

void AppForm::reset()
{
    const auto fields = m_fields;
    for (FormFieldBase* f : fields)
        f->resetValidation();
}
