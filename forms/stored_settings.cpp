/*
 * Forwards each of the dialog's reads to the Nastaveni readers and its one save to the settings
 * store, unchanged.
 */
#include "stored_settings.h"

#include "core/settings.h"
#include "platform/settings_store.h"

double StoredSettings::Ukazokno() const
{
    return Nastaveni::ReadUkazokno(store_);
}

bool StoredSettings::UkazhnedTicked() const
{
    return Nastaveni::ReadUkazhnedTicked(store_);
}

std::u16string StoredSettings::ZobrM() const
{
    return Nastaveni::ReadZobrM(store_);
}

void StoredSettings::write(const Values& values)
{
    store_.write(values);
}
