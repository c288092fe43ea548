/*
 * Hands out the text of the `STORMVALE_VERSION` macro as a view.
 */
#include "platform/base/version.h"

std::string_view platform::ProgramVersion() {
    return STORMVALE_VERSION;
}
