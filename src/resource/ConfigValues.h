#pragma once

// The configuration values the floors under the application read while they load and draw. The
// application's configuration implements it and registers how to reach it (made on first use, as its own
// GetInstance does); the tables and the start-up sprites ask here.
struct IConfigValues {
    virtual int GetLanguage() = 0;
    virtual bool IsLowDevice() = 0;
    virtual bool IsItemPriceScaling() = 0;

protected:
    ~IConfigValues() = default;
};

// Gives the configuration, made on first use; null when it cannot be made.
using ConfigValuesHook = IConfigValues* (*)();
void SetConfigValuesHook(ConfigValuesHook hook);
// The configuration through the registered hook; null without a hook or a configuration.
IConfigValues* GetConfigValues();
