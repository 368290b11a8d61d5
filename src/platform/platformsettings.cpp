/*
 * Gives the single process-wide settings object, made on first use.
 */
#include "platformsettings.h"

PlatformSettings &PlatformSettings::current()
{
    static PlatformSettings settings;
    return settings;
}
