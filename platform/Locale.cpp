/*
 * Takes the first char of localeconv's decimal point, else a full stop.
 */
#include "platform/Locale.h"

#include <clocale>

namespace platform {

char LocaleDecimalSeparator() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && point[0] != '\0' ? point[0] : '.';
}

}  // namespace platform
