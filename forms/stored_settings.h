/*
 * Adapts a SettingsStore to the SettingsRecord that Form2 reads and saves through; it holds only a
 * reference, so the store must outlive it.
 */
#pragma once

#include "forms/form2.h"

class SettingsStore;

// The settings dialog's view of the settings store.
class StoredSettings final : public SettingsRecord {
public:
    explicit StoredSettings(SettingsStore& store) : store_(store) {}

    double Ukazokno() const override;
    bool UkazhnedTicked() const override;
    std::u16string ZobrM() const override;
    void write(const Values& values) override;

private:
    SettingsStore& store_;
};
