/*
 * Serves StoredSettings' UTF-16 values from the settings store. The readers delegate to the
 * Nastaveni readers, and write converts each key and text pair, keeping their order, for one store
 * write.
 */
#include "stored_settings.h"

#include "app/settings.h"
#include "platform/linux/qt_core.h"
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
    return ToU16String(Nastaveni::ReadZobrM(store_));
}

void StoredSettings::write(const Values& values)
{
    SettingsStore::Values texts;
    for (const auto& [key, text] : values)
        texts.append({ToQString(key), ToQString(text)});
    store_.write(texts);
}
